// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program as a screen reader and a keyboard-only user meet it: the desktop's real accessibility
// stack (at-spi2-core's bus launcher and registry) on a private session bus, a display with a window manager,
// the fake provider. Over AT-SPI: the program's application, its one frame, the side menu's page tabs in the
// user's language, which is selected, a tab pressed and the pane changing, the status bar's text, the mail
// page's document and its heading; with the pages' accessibility turned off by the user, the window still
// read and nothing of the pages. With the keyboard alone (no assistive technology on): Tab to the menu,
// Down and Enter to the calendar, typing into the calendar page's field, F6 round the parts, the focus mark
// drawn in the dark look; and the engine started without the pages' accessibility.

#include "accessibilitybus.h"
#include "desktopsession.h"
#include "e2emain.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrlQuery>

namespace {

const QString PageTab = QStringLiteral("page tab");
const QString Mail = QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail");
const QString Calendar = QStringLiteral("TORVEN POSTVANE - Calendar - Fake");
constexpr const char *PageAccessibility = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

} // namespace

class TestE2eAccessibility : public QObject, protected TDesktopSession
{
    Q_OBJECT

    TAccessibilityBus Accessibility;
    // The window's placement, so that the side menu is where the screenshots look.
    const QByteArray Placement = "[Placement]\nMaximized=0\nTop=100\nLeft=150\nWidth=900\nHeight=650\n";

    // Starts the program as a new user in Language, with Settings in its pv.ini and the pages' accessibility
    // variable as the user set it (null: not set), and waits for the signed-in inbox; its main window, and
    // what the program said at its start of the pages' accessibility (its log, on its standard error).
    void StartSignedIn(QProcess &Program, qulonglong &Window, QString &Decision, const QString &Language,
                       const QByteArray &Settings = {}, const QByteArray &PageSetting = {})
    {
        const TUser User = NewUser(Placement + Settings);
        QProcessEnvironment Env = Desktop.Environment();
        Env.insert(User.Folders());
        for (const char *Name :
             {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", PageAccessibility})
            Env.remove(QLatin1String(Name));
        Env.insert(QStringLiteral("LANG"), Language);
        if (!PageSetting.isNull())
            Env.insert(QLatin1String(PageAccessibility), QString::fromLatin1(PageSetting));
        Env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("qt.webenginecontext.info=false;postvane.accessibility.info=true"));
        Program.setProcessEnvironment(Env);
        Program.setWorkingDirectory(User.Dir);
        Program.start(QStringLiteral(POSTVANE_EXE), {});
        QVERIFY(Program.waitForStarted(10000));
        Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), Mail, 60000);
        QByteArray Log;
        const QRegularExpression Said(QStringLiteral("assistive technology [^\n]*"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !(Decision = Said.match(QString::fromLocal8Bit(Log += Program.readAllStandardError())).captured(0))
                 .isEmpty(),
            10000);
    }

    // The program's application on the accessibility bus, once it has joined; none if it does not in time.
    static std::optional<TAtspiNode> JoinedApplication(const TAtspiClient &Client, const QProcess &Program)
    {
        std::optional<TAtspiNode> Application;
        [[maybe_unused]] const bool Joined = QTest::qWaitFor(
            [&] { return (Application = Client.ApplicationOf(Program.processId())).has_value(); }, 20000);
        return Application;
    }

    // The pixels of the dark look's highlight (the focus mark) in the side menu's strip of Window; -1 when no
    // picture could be taken.
    int MarkPixels(qulonglong Window)
    {
        const QString Shot = QDir::temp().filePath(QStringLiteral("postvane-focus.png"));
        Desktop.Run(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(Window), Shot});
        const QImage Image(Shot);
        QFile::remove(Shot);
        if (Image.isNull())
            return -1;
        int Count = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < qMin(90, Image.width()); ++X)
                Count += Image.pixelColor(X, Y) == QColor(0x3D, 0x7A, 0xCC);
        return Count;
    }

    // The user presses Keys (xdotool's names) in Window.
    void Key(qulonglong Window, const QStringList &Keys)
    {
        Desktop.Run(QStringLiteral("xdotool"),
                    QStringList{QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Window),
                                QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                        Keys);
    }

    // What the calendar page's field last reported holding.
    QString Typed()
    {
        const QJsonArray Reports = Provider().requestsTo(Provider().hosts().web, QStringLiteral("/calendar/typed"));
        if (Reports.isEmpty())
            return QString();
        const QUrlQuery Query(QUrl(Reports.last().toObject().value(QStringLiteral("path")).toString()));
        return Query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
    }

    // The tree under Node, one line per object, for a failure's message.
    QString Dump(const TAtspiClient &Client, const TAtspiNode &Node, int Depth = 0)
    {
        QString Text = QString(Depth * 2, QLatin1Char(' ')) + Client.RoleName(Node) + QStringLiteral(" \"") +
            Client.Name(Node) + QStringLiteral("\"\n");
        if (Depth < 30)
            for (const TAtspiNode &Child : Client.Children(Node))
                Text += Dump(Client, Child, Depth + 1);
        return Text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY2(Accessibility.Start(), qPrintable(Accessibility.ErrorString()));
        QVERIFY(Desktop.Start(true));
    }
    void cleanupTestCase()
    {
        Accessibility.Stop();
        Desktop.Stop();
    }
    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Provider().control(QStringLiteral("/clear-log"));
    }

    // A screen reader is on: the program joins the accessibility bus as one frame, its menu a list of page
    // tabs in the user's language, the shown application's selected; pressing a tab shows its application;
    // the status bar says what it shows; the mail page's content is there to read, on both engines.
    void screenReaderReadsTheWindow_data()
    {
        QTest::addColumn<QString>("Language");
        QTest::addColumn<QStringList>("Tabs");
        QTest::newRow("English") << "en_US.UTF-8" << QStringList{"Mail", "Calendar", "Contacts", "Tasks"};
        QTest::newRow("Spanish") << "es_ES.UTF-8" << QStringList{"Correo", "Calendario", "Contactos", "Tareas"};
    }
    void screenReaderReadsTheWindow()
    {
        QFETCH(QString, Language);
        QFETCH(QStringList, Tabs);
        QVERIFY(Accessibility.SetEnabled(true));
        QProcess Program;
        qulonglong Window = 0;
        QString Decision;
        StartSignedIn(Program, Window, Decision, Language);
        if (QTest::currentTestFailed())
            return;
        auto End = qScopeGuard([&Program] { Terminate(Program); });

        // the program saw the screen reader by itself; the older engine is told to build the pages' tree
        QCOMPARE(Decision,
                 QStringLiteral("assistive technology active; page accessibility at the engine's start: ") +
                     (QT_VERSION < QT_VERSION_CHECK(6, 6, 0) ? QStringLiteral("1") : QStringLiteral("unset")));

        const TAtspiClient Client(Accessibility.Address());
        QVERIFY(Client.Connected());
        const std::optional<TAtspiNode> Application = JoinedApplication(Client, Program);
        QVERIFY2(Application, "the program did not join the accessibility bus");
        QTRY_COMPARE_WITH_TIMEOUT(Client.NamesOf(*Application, PageTab), Tabs, 10000);
        const QList<TAtspiNode> Cells = Client.FindAll(*Application, PageTab);
        const auto Selected = [&] {
            QStringList Names;
            for (const TAtspiNode &Cell : Cells)
                if (Client.HasState(Cell, TAtspiClient::StateSelected))
                    Names << Client.Name(Cell);
            return Names;
        };
        QCOMPARE(Selected(), QStringList{Tabs.at(0)});

        // one frame, named after the window's caption, and nothing beside it
        const QList<TAtspiNode> TopLevels = Client.Children(*Application);
        QVERIFY2(TopLevels.size() == 1, qPrintable(Dump(Client, *Application, 0)));
        QCOMPARE(Client.RoleName(TopLevels.at(0)), QStringLiteral("frame"));
        QCOMPARE(Client.Name(TopLevels.at(0)), Mail);

        // the mail page's document, with the fake inbox's heading in it
        const auto Headings = [&] {
            QStringList Names;
            for (const TAtspiNode &Document : Client.FindAll(*Application, QStringLiteral("web document")))
                Names += Client.NamesOf(Document, QStringLiteral("heading"));
            return Names;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(Headings().contains(QStringLiteral("Inbox")), qPrintable(Dump(Client, *Application)),
                                  20000);

        // the calendar's tab pressed: its application shows, its tab is the selected one, the frame renamed
        const QStringList Actions = Client.ActionNames(Cells.at(1));
        QVERIFY2(!Actions.isEmpty(), "the tab has no action");
        Provider().control(QStringLiteral("/page-delay?ms=3000"));
        QVERIFY(Client.DoAction(Cells.at(1), 0));
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), Calendar, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Selected(), QStringList{Tabs.at(1)}, 5000);
        QCOMPARE(Client.Name(TopLevels.at(0)), Calendar);

        // the status bar says what it shows: a reload of the slowed calendar is loading, then it is quiet
        const QList<TAtspiNode> StatusBars = Client.FindAll(*Application, QStringLiteral("status bar"));
        QCOMPARE(StatusBars.size(), 1);
        Key(Window, {QStringLiteral("F5")});
        QTRY_COMPARE_WITH_TIMEOUT(Client.Name(StatusBars.at(0)), QStringLiteral("Loading..."), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Client.Name(StatusBars.at(0)), QString(), 20000);

        End.dismiss();
        QCOMPARE(Terminate(Program), 0);
    }

    // The user turned the pages' accessibility off: a screen reader still reads the window, and nothing of
    // the pages, on both engines.
    void pagesTurnedOffByTheUser()
    {
        QVERIFY(Accessibility.SetEnabled(true));
        QProcess Program;
        qulonglong Window = 0;
        QString Decision;
        StartSignedIn(Program, Window, Decision, QStringLiteral("en_US.UTF-8"), {}, "0");
        if (QTest::currentTestFailed())
            return;
        auto End = qScopeGuard([&Program] { Terminate(Program); });
        // the older engine takes any value as on: the program takes the variable away
        QCOMPARE(Decision,
                 QStringLiteral("assistive technology active; page accessibility at the engine's start: ") +
                     (QT_VERSION < QT_VERSION_CHECK(6, 6, 0) ? QStringLiteral("unset") : QStringLiteral("0")));
        const TAtspiClient Client(Accessibility.Address());
        const std::optional<TAtspiNode> Application = JoinedApplication(Client, Program);
        QVERIFY2(Application, "the program did not join the accessibility bus");
        QTRY_COMPARE_WITH_TIMEOUT(Client.NamesOf(*Application, PageTab).size(), 4, 10000);
        // (6.4 shows each page's document, empty; 6.8 none at all)
        for (const TAtspiNode &Document : Client.FindAll(*Application, QStringLiteral("web document")))
            QVERIFY2(Client.Children(Document).isEmpty(), qPrintable(Dump(Client, Document)));
        QVERIFY2(Client.FindAll(*Application, QStringLiteral("heading")).isEmpty(),
                 qPrintable(Dump(Client, *Application)));
        End.dismiss();
        QCOMPARE(Terminate(Program), 0);
    }

    // No assistive technology on: the engine starts without the pages' accessibility and the program stays
    // off the accessibility bus; the keyboard alone goes from the start to the menu, to the calendar and into
    // its page, and F6 round the parts, the focus mark showing in the dark look.
    void keyboardAloneWithoutAssistiveTechnology()
    {
        QVERIFY(Accessibility.SetEnabled(false));
        QProcess Program;
        qulonglong Window = 0;
        QString Decision;
        StartSignedIn(Program, Window, Decision, QStringLiteral("en_US.UTF-8"), "\n[Appearance]\nColorScheme=dark\n");
        if (QTest::currentTestFailed())
            return;
        auto End = qScopeGuard([&Program] { Terminate(Program); });
        QCOMPARE(Decision,
                 QStringLiteral("assistive technology not active; page accessibility at the engine's start: unset"));

        // from the start (the keyboard in the inbox), Tab goes through the page's links and on to the menu,
        // whose mark shows on the mail cell
        QCOMPARE(MarkPixels(Window), 0);
        bool InMenu = false;
        for (int Presses = 0; Presses < 12 && !InMenu; ++Presses) {
            Key(Window, {QStringLiteral("Tab")});
            InMenu = QTest::qWaitFor([&] { return MarkPixels(Window) > 100; }, 1000);
        }
        QVERIFY2(InMenu, "Tab never reached the side menu");

        // Down and Enter choose the calendar, and the keyboard goes on into its page's field
        Key(Window, {QStringLiteral("Down")});
        Key(Window, {QStringLiteral("Return")});
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), Calendar, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(MarkPixels(Window), 0, 5000);
        Key(Window, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QTRY_COMPARE_WITH_TIMEOUT(Typed(), QStringLiteral("abc"), 10000);

        // F6 goes round: to the menu, and back into the page, where typing goes on
        Key(Window, {QStringLiteral("F6")});
        QTRY_VERIFY_WITH_TIMEOUT(MarkPixels(Window) > 100, 5000);
        Key(Window, {QStringLiteral("F6")});
        QTRY_COMPARE_WITH_TIMEOUT(MarkPixels(Window), 0, 5000);
        // (back in by the keyboard, the page selects the field's text, as a browser does)
        Key(Window, {QStringLiteral("End"), QStringLiteral("d")});
        QTRY_COMPARE_WITH_TIMEOUT(Typed(), QStringLiteral("abcd"), 10000);
        QCOMPARE(Title(Window), Calendar);

        // nothing joined the accessibility bus
        const TAtspiClient Client(Accessibility.Address());
        QVERIFY(Client.Connected());
        QVERIFY(!Client.ApplicationOf(Program.processId()).has_value());

        End.dismiss();
        QCOMPARE(Terminate(Program), 0);
    }
};

POSTVANE_E2E_MAIN(TestE2eAccessibility)
#include "tst_e2e_accessibility.moc"
