// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark's start-up and load log on fake panes: what it writes when asked to, that it leaves the window's own
// handling alone, and that it does nothing when not asked to.

#include "config/servicehosts.h"
#include "windowfixture.h"

#include "app/benchlog.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using TFrom = TFakeChromium::TFrom;

class TestBenchLog : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    QTemporaryDir Dir;

    QString LogPath() const { return Dir.filePath(QStringLiteral("bench.log")); }
    QStringList Lines() const
    {
        QFile File(LogPath());
        if (!File.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The log is attached to the engine before the window is built, as the program does.
    void Build()
    {
        W.Build([](TFakeEngine &Engine) { AttachBenchLog(Engine); });
    }

private slots:
    void init()
    {
        QVERIFY(Dir.isValid());
        QFile::remove(LogPath());
    }
    void cleanup()
    {
        qunsetenv("POSTVANE_BENCH_LOG");
        W.TearDown();
    }

    void ownMainFrameLoadEndsAreLoggedAsTheyEnd()
    {
        qputenv("POSTVANE_BENCH_LOG", QFile::encodeName(LogPath()));
        // The engine starts while the window is built.
        const double Before = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        Build();

        W.Calendar()->Arrive(QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/feed/atom"));
        W.Mail()->Url = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox");
        W.Mail()->LoadEnd(TFrom::MainFrame, 200);
        // neither pop-ups nor sub-frames are the pane's page
        W.Mail()->LoadEnd(TFrom::Popup);
        W.Mail()->LoadEnd(TFrom::SubFrame);
        W.Tasks()->Url = QStringLiteral("https://" POSTVANE_MAIL_HOST "/tasks/ig");
        W.Tasks()->LoadEnd(TFrom::NoFrame, 404);
        W.Tasks()->LoadStart(TFrom::Popup);
        LogBenchEvent("window-shown");

        const QStringList Lines = this->Lines();
        const QStringList Expected = {
            QStringLiteral("engine-started"),
            QStringLiteral("load-start crm2 - https://" POSTVANE_MAIL_HOST "/mail/feed/atom"),
            QStringLiteral("load-end crm2 200 https://" POSTVANE_MAIL_HOST "/mail/feed/atom"),
            QStringLiteral("load-end crm1 200 https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox"),
            QStringLiteral("load-end crm4 404 https://" POSTVANE_MAIL_HOST "/tasks/ig"),
            QStringLiteral("window-shown"),
        };
        QCOMPARE(Lines.size(), Expected.size());
        double Previous = Before - 0.001;
        for (int I = 0; I < Lines.size(); ++I) {
            const QString Time = Lines[I].section(QLatin1Char(' '), 0, 0);
            QCOMPARE(Lines[I].section(QLatin1Char(' '), 1), Expected[I]);
            QVERIFY2(Time.contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6}$"))), qPrintable(Time));
            QVERIFY(Time.toDouble() >= Previous);
            Previous = Time.toDouble();
        }
        QVERIFY(Previous <= QDateTime::currentMSecsSinceEpoch() / 1000.0 + 0.001);
        // the window's own handlers still ran: the probe answered and the visible pane's load ended
        QVERIFY(!W.SignIn().FirstCheck());
        QVERIFY(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
    }

    void unwritableLogCostsOnlyItsLines()
    {
        // a folder where the file should be
        qputenv("POSTVANE_BENCH_LOG", QFile::encodeName(Dir.path()));
        Build();
        W.Mail()->LoadEnd();
        QVERIFY(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
    }

    void withoutTheVariableNothingIsWritten()
    {
        Build();
        W.Calendar()->Arrive(QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/feed/atom"));
        W.Mail()->LoadEnd();
        LogBenchEvent("window-shown");
        QVERIFY(!QFile::exists(LogPath()));
        QVERIFY(!W.SignIn().FirstCheck());
        QVERIFY(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
    }
};

QTEST_MAIN(TestBenchLog)
#include "tst_benchlog.moc"
