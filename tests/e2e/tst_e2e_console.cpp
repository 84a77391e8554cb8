// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages' console on the real engine: quiet unless the user turns its logging category on.

#include "e2emain.h"
#include "realwindow.h"

#include "engine/webengine/webengine.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {

// Every message that reaches the program's message handler, which writes to the terminal.
struct TLogged
{
    QString Category;
    QString Text;
};
// Guards Logged, since Qt calls a message handler on whichever thread logs.
QMutex LoggedLock;
// Grows over the whole run and is not emptied between rows, so rows are told apart by their
// markers alone.
QList<TLogged> Logged;
QtMessageHandler TestHandler = nullptr;

// Notes the message, then passes it on to the handler that was installed before, so the test's own
// output still appears.
void Record(QtMsgType Type, const QMessageLogContext &Context, const QString &Text)
{
    {
        // The inner block frees the lock before the message is passed on, so no thread waits on it
        // while the other handler writes.
        const QMutexLocker Locker(&LoggedLock);
        Logged.append({QString::fromLatin1(Context.category), Text});
    }
    TestHandler(Type, Context, Text);
}

// Returns copies taken under the lock, so the caller can walk them while further messages arrive.
QList<TLogged> Matching(const QString &Marker)
{
    const QMutexLocker Locker(&LoggedLock);
    QList<TLogged> Found;
    for (const TLogged &Entry : Logged)
        if (Entry.Text.contains(Marker))
            Found.append(Entry);
    return Found;
}

} // namespace

class TestE2eConsole : public QObject
{
    Q_OBJECT

    TRealWindow W;

private slots:
    void initTestCase()
    {
        QVERIFY(W.Open(true));
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"),
                                  TRealWindow::Timeout);
        // Installed only once the inbox is up: what the program logs while starting is not
        // recorded.
        TestHandler = qInstallMessageHandler(Record);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(TestHandler);
        // A failed check leaves pageConsole() before its own reset, so the rules are cleared here
        // as well.
        QLoggingCategory::setFilterRules(QString());
        W.Close();
    }

    void pageConsole_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("printed");
        const QString On = QStringLiteral("postvane.page.console=true");
        // The quiet rows must stay ahead of their "turned on" twins: Matching() looks for a
        // substring, and "pv-console-log" is also part of "pv-console-log,-turned-on".
        QTest::newRow("log") << "console.log" << QString() << false;
        QTest::newRow("warning") << "console.warn" << QString() << false;
        QTest::newRow("error") << "console.error" << QString() << false;
        QTest::newRow("an error the page throws") << "throw" << QString() << false;
        QTest::newRow("log, turned on") << "console.log" << On << true;
        QTest::newRow("warning, turned on") << "console.warn" << On << true;
        QTest::newRow("error, turned on") << "console.error" << On << true;
        QTest::newRow("the engine's own category turned on") << "console.log"
                                                             << "js=true" << false;
    }

    void pageConsole()
    {
        QFETCH(QString, call);
        QFETCH(QString, rules);
        QFETCH(bool, printed);
        QLoggingCategory::setFilterRules(rules);
        // The row's name made fit for a quoted script string: "the engine's own category turned
        // on" gives "pv-console-the-engines-own-category-turned-on". An apostrophe left in would
        // end the string early.
        const QString Marker = QStringLiteral("pv-console-%1")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()))
                                   .replace(QLatin1Char(' '), QLatin1Char('-'))
                                   .remove(QLatin1Char('\''));
        // Thrown from a timer, the error is uncaught and the script itself still yields true,
        // which the check below needs.
        const QString Script = call == QLatin1String("throw")
            ? QStringLiteral("setTimeout(function () { throw new Error('%1'); }, 0); true").arg(Marker)
            : QStringLiteral("%1('%2'); true").arg(call, Marker);
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), Script).toBool());
        // the console's line comes from the page's process: by a second round trip, and a while, it is in
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("true")).toBool());
        // An expected line can be polled for; the absence of one can only be given time.
        if (printed)
            QTRY_VERIFY_WITH_TIMEOUT(!Matching(Marker).isEmpty(), 5000);
        else
            QTest::qWait(500);
        const QList<TLogged> Found = Matching(Marker);
        QCOMPARE(!Found.isEmpty(), printed);
        for (const TLogged &Entry : Found)
            QCOMPARE(Entry.Category, QStringLiteral("postvane.page.console"));
        QLoggingCategory::setFilterRules(QString());
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eConsole, TWebEngine::PrepareProcess)
#include "tst_e2e_console.moc"
