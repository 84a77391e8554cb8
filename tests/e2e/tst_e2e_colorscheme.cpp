// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The light or dark look of the program as a user starts it, on a display and a session bus of its own
// with a fake desktop portal, against the fake provider: what the pages' prefers-color-scheme answers, from
// their first load on, and the side menu's colour following the desktop.

#include "e2emain.h"
#include "fakedesktopbus.h"
#include "programrun.h"
#include "virtualdisplay.h"

#include <algorithm>

#include <QDBusConnection>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

constexpr uint PreferDark = 1, PreferLight = 2;

// What a page reported of its prefers-color-scheme: its address, whether dark matched, and when.
struct TSchemeReport
{
    QString Page;
    bool Dark;
    QString When;
};

} // namespace

class TestColorSchemeE2e : public QObject
{
    Q_OBJECT

    TVirtualDisplay Display;
    TPrivateBus Bus;
    TFakePortal Portal;
    FakeProvider &Provider() { return FakeProvider::shared(); }

    QList<TSchemeReport> Reports()
    {
        QList<TSchemeReport> Found;
        for (const QString &Host : {Provider().hosts().mail, Provider().hosts().web, Provider().hosts().account})
            for (const QJsonValue &Request : Provider().requestsTo(Host, QStringLiteral("/scheme-report"))) {
                const QUrlQuery Query(QUrl(Request.toObject().value(QStringLiteral("path")).toString()));
                Found.push_back({Query.queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded),
                                 Query.queryItemValue(QStringLiteral("dark")) == QLatin1String("1"),
                                 Query.queryItemValue(QStringLiteral("when"))});
            }
        return Found;
    }

    // The pages whose first report is in: their paths.
    QStringList ReportedPaths()
    {
        QStringList Paths;
        for (const TSchemeReport &Report : Reports())
            if (Report.When == QLatin1String("load"))
                Paths << QUrl(Report.Page).path();
        return Paths;
    }

    bool AllReported(const QStringList &Expected)
    {
        const QStringList Paths = ReportedPaths();
        return std::all_of(Expected.begin(), Expected.end(), [&](const QString &Path) { return Paths.contains(Path); });
    }

    // The side menu's background below its cells, as the display shows it.
    QColor MenuBackground(qulonglong Window)
    {
        const QString Info = Display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(Window)});
        const auto Value = [&](const char *Key) {
            return QRegularExpression(QLatin1String(Key) + QStringLiteral(":\\s*(-?\\d+)"))
                .match(Info)
                .captured(1)
                .toInt();
        };
        const QString Shot = QDir::temp().filePath(QStringLiteral("postvane-menu.png"));
        if (!Display.Screenshot(Shot))
            return {};
        const QImage Image(Shot);
        QFile::remove(Shot);
        return Image.pixelColor(Value("Absolute upper-left X") + 45, Value("Absolute upper-left Y") + 30 + 450);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Display.Start());
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
    }
    void cleanupTestCase()
    {
        Bus.Stop();
        Display.Stop();
    }
    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/clear-log"));
        Provider().control(QStringLiteral("/scheme-reports?on=1"));
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Provider().control(QStringLiteral("/inbox-popup?on=1"));
    }
    void cleanup() { Portal.Stop(); }

    // Every application's page and the inbox's pop-up match the desktop's preference from their first
    // load; the side menu has the same look. When the desktop switches, the menu follows at once, and the
    // pages where the engine lets them.
    void pagesAndMenuFollowTheDesktop_data()
    {
        QTest::addColumn<uint>("AtStart");
        QTest::addColumn<uint>("Switched");
        QTest::newRow("dark, then light") << PreferDark << PreferLight;
        QTest::newRow("light, then dark") << PreferLight << PreferDark;
    }
    void pagesAndMenuFollowTheDesktop()
    {
        QFETCH(uint, AtStart);
        QFETCH(uint, Switched);
        const bool Dark = AtStart == PreferDark;
        QVERIFY(Portal.Start(AtStart));
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("scheme-XXXXXX")));
        WorkDir.setAutoRemove(false); // goes with the private HOME, after the program has ended
        QProcess Program;
        Program.setProcessEnvironment(Display.Environment());
        Program.setWorkingDirectory(WorkDir.path());
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(QStringLiteral(POSTVANE_EXE), {});
        QVERIFY(Program.waitForStarted(10000));
        auto End = qScopeGuard([&Program] { Terminate(Program); });

        const QStringList Expected{QStringLiteral("/mail/"), QStringLiteral("/calendar/render"),
                                   QStringLiteral("/contacts_v1/"), QStringLiteral("/tasks/ig"),
                                   QStringLiteral("/mail/popup")};
        QTRY_VERIFY_WITH_TIMEOUT(AllReported(Expected), 120000);
        qInfo("every page has reported");
        for (const TSchemeReport &Report : Reports()) {
            QVERIFY2(Report.Dark == Dark, qPrintable(Report.Page + QStringLiteral(" reported the other scheme")));
            QCOMPARE(Report.When, QStringLiteral("load"));
        }

        const qulonglong Window = Display.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - "));
        QVERIFY(Window != 0);
        // The pop-up opens over the window's top-left corner: moved aside, it leaves the side menu in sight.
        const qulonglong Popup = Display.WaitForWindow(QStringLiteral("^Popup - Fake Mail$"));
        QVERIFY(Popup != 0);
        Display.Run(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowmove"), QString::number(Popup), QStringLiteral("800"), QStringLiteral("600")});
        const QColor DarkMenu(0x20, 0x21, 0x24);
        QTRY_COMPARE_WITH_TIMEOUT(MenuBackground(Window), Dark ? DarkMenu : QColor(Qt::white), 10000);

        Provider().control(QStringLiteral("/clear-log"));
        Portal.SetColorScheme(Switched);
        QTRY_COMPARE_WITH_TIMEOUT(MenuBackground(Window), Dark ? QColor(Qt::white) : DarkMenu, 10000);
        // The engine took the scheme at its start and keeps it until the next one.
        QTest::qWait(3000);
        QCOMPARE(Reports().size(), 0);
        End.dismiss();
        QCOMPARE(Terminate(Program), 0);
    }
};

POSTVANE_E2E_MAIN(TestColorSchemeE2e)
#include "tst_e2e_colorscheme.moc"
