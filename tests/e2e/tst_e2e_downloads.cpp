// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Downloads on the real engine against the fake provider: attachments of the mail pane (and of its
// pop-ups) land byte for byte where the save dialog says, replacing an existing file whole; a cancelled
// dialog, another pane, an unwritable target and a connection cut mid-way write nothing and never claim
// success; the window's own behaviour around a download stays as it was.

#include "e2emain.h"
#include "realwindow.h"
#include "testfiles.h"

#include "widgets/savedialog.h"
#include "widgets/statusbar.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <QWebEngineView>

class TestE2eDownloads : public QObject
{
    Q_OBJECT

    TRealWindow W;
    std::unique_ptr<QTemporaryDir> Dir;
    QStringList Texts;                   // every text panel 0 took since the last Clear(), in order
    QStringList Offered;                 // the file names the mail pane's handler was offered
    QList<TCefWindowHandle> OfferedFrom; // and the browsers that offered them
    int Unanswered = 0;                  // offers that came with no answer ready for the dialog

    FakeProvider &Provider() { return TRealWindow::Provider(); }
    const QString &Mail() { return Provider().hosts().mail; }
    QString Path(const QString &Name) const { return Dir->filePath(Name); }

    [[nodiscard]] bool OpenSignedIn()
    {
        if (!W.Open(true))
            return false;
        connect(W.Child<TStatusBar>(QStringLiteral("StatusBar1")), &TStatusBar::PanelTextChanged, this,
                [this](int Index, const QString &Text) {
                    if (Index == 0)
                        Texts << Text;
                });
        auto Original = W.Pane(1)->OnGetDownloadHandler;
        W.Pane(1)->OnGetDownloadHandler = [this, Original](const TCustomChromium::TDownloadOffer &Offer) {
            Offered << Offer.FileName;
            OfferedFrom << Offer.Browser;
            // An offer the test did not expect would show the real dialog and wait for a user forever.
            if (!W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->HasNextAnswer()) {
                ++Unanswered;
                W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(std::nullopt);
            }
            return Original(Offer);
        };
        return QTest::qWaitFor([this] { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); },
                               TRealWindow::Timeout) &&
            QTest::qWaitFor([this] { return W.Form->windowTitle() == "TORVEN POSTVANE - Inbox - Fake Mail"; },
                            TRealWindow::Timeout) &&
            QTest::qWaitFor([this] { return IndicatorIdle(); }, TRealWindow::Timeout);
    }

    bool IndicatorIdle() const
    {
        return !W.Child<QTimer>(QStringLiteral("Timer1"))->isActive() &&
            W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden();
    }

    // A download's last word: complete or failed.
    bool Ended() const
    {
        return !Texts.isEmpty() &&
            (Texts.last() == QLatin1String("Download complete") || Texts.last().startsWith("Download failed: "));
    }

    // What the page does when the user clicks the link with that id.
    static void Click(QWebEnginePage *Page, const QString &Id)
    {
        Page->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(Id));
    }
    void Click(const QString &Id) { Click(TRealWindow::Page(W.Pane(1)), Id); }
    void Go(const QString &PathAndQuery)
    {
        TRealWindow::Page(W.Pane(1))->runJavaScript(QStringLiteral("location.assign('%1')").arg(PathAndQuery));
    }

    QByteArray ServerSha256(const QString &Name, qint64 Size)
    {
        return Provider().control(QStringLiteral("/attachment-sha256?name=%1&size=%2").arg(Name).arg(Size)).trimmed();
    }
    static QByteArray Sha256(const QString &FileName)
    {
        QFile File(FileName);
        QCryptographicHash Hash(QCryptographicHash::Sha256);
        return File.open(QIODevice::ReadOnly) && Hash.addData(&File) ? Hash.result().toHex() : QByteArray();
    }
    static QStringList Entries(const QString &Folder)
    {
        return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Files anywhere a download could have gone without the program: the engine's default folder and
    // the working folder (which holds the engine's cache only).
    QStringList Elsewhere() const
    {
        QStringList Found = Entries(W.Engine->Profile()->downloadPath());
        for (const QString &Entry : Entries(W.WorkDir->path()))
            if (Entry != QLatin1String("cache"))
                Found << Entry;
        return Found;
    }

    // The progress texts between "Downloading..." and the end run up to Size / 1000, never backwards.
    static void VerifyProgress(const QStringList &Progress, qint64 Size)
    {
        QVERIFY(!Progress.isEmpty());
        qint64 Last = -1;
        for (const QString &Text : Progress) {
            QVERIFY2(Text.startsWith("Downloading ... ") && Text.endsWith(" Kb"), qPrintable(Text));
            const qint64 Kb = Text.mid(16, Text.size() - 19).toLongLong();
            QVERIFY2(Kb >= Last, qPrintable(Progress.join(" | ")));
            Last = Kb;
        }
        QCOMPARE(Last, Size / 1000);
    }

private slots:
    void init()
    {
        Texts.clear();
        Offered.clear();
        OfferedFrom.clear();
        Unanswered = 0;
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
    }
    void cleanup()
    {
        const int Missed = Unanswered;
        W.Close();
        Dir.reset();
        QCOMPARE(Missed, 0);
    }

    void attachmentLandsByteForByte_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("999 bytes") << "att-small" << "note.txt" << qint64(999);
        QTest::newRow("4 MB") << "att-big" << "big.bin" << qint64(4000000);
        QTest::newRow("2 MB, paced") << "att-paced" << "paced.bin" << qint64(2000000);
        // clang-format on
    }

    void attachmentLandsByteForByte()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QVERIFY(OpenSignedIn());
        const QString Chosen = Path(QStringLiteral("saved-") + name);
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Chosen);
        Texts.clear();

        Click(link);
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), TRealWindow::Timeout);

        QCOMPARE(Offered, QStringList{name}); // the dialog proposed the engine's suggested name
        QCOMPARE(Sha256(Chosen), ServerSha256(name, size));
        QCOMPARE(QFileInfo(Chosen).size(), size);
        QCOMPARE(Entries(Dir->path()), QStringList{QFileInfo(Chosen).fileName()});
        QCOMPARE(Elsewhere(), QStringList());
        // the click's load start and end, then the download's own texts
        QVERIFY2(Texts.size() >= 5, qPrintable(Texts.join(" | ")));
        QCOMPARE(Texts.mid(0, 3), (QStringList{"Loading...", "", "Downloading..."}));
        QCOMPARE(Texts.last(), QStringLiteral("Download complete"));
        VerifyProgress(Texts.mid(3, Texts.size() - 4), size);
        // the window is as it was: idle, signed in, on the inbox
        QVERIFY(IndicatorIdle());
        QVERIFY(W.SignIn().SignedIn() && !W.Child(QStringLiteral("PanelMenu"))->isHidden());
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));
        QVERIFY(W.Pane(1)->Address().contains(QStringLiteral("/mail/")));
    }

    void existingFileIsReplacedWhole()
    {
        QVERIFY(OpenSignedIn());
        const QString Chosen = Path(QStringLiteral("note.txt"));
        QVERIFY(WriteFile(Chosen, QByteArray(10000, 'x')));
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Chosen);
        Texts.clear();

        Click(QStringLiteral("att-small"));
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), TRealWindow::Timeout);

        QCOMPARE(Texts.last(), QStringLiteral("Download complete"));
        QCOMPARE(QFileInfo(Chosen).size(), 999);
        QCOMPARE(Sha256(Chosen), ServerSha256(QStringLiteral("note.txt"), 999));
        QCOMPARE(Entries(Dir->path()), QStringList{QStringLiteral("note.txt")});
    }

    void popupAttachmentIsSavedToo()
    {
        QVERIFY(OpenSignedIn());
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), "window.open('/mail/popup', 'pv'); true").toBool());
        QWebEngineView *Popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((Popup = TRealWindow::Popup(QStringLiteral("Popup - Fake Mail"))),
                                 TRealWindow::Timeout);
        const QString Chosen = Path(QStringLiteral("popup.txt"));
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Chosen);
        Texts.clear();

        Click(Popup->page(), QStringLiteral("popup-att"));
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), TRealWindow::Timeout);

        QCOMPARE(Texts.last(), QStringLiteral("Download complete"));
        QCOMPARE(Offered, QStringList{QStringLiteral("popup.txt")});
        QVERIFY(OfferedFrom.first() != W.Pane(1)->BrowserHandle());
        QCOMPARE(Sha256(Chosen), ServerSha256(QStringLiteral("popup.txt"), 999));
    }

    void cancelledDialogWritesNothing()
    {
        QVERIFY(OpenSignedIn());
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(std::nullopt);
        Texts.clear();

        Click(QStringLiteral("att-big"));
        QTRY_VERIFY_WITH_TIMEOUT(Texts.contains(QStringLiteral("Downloading...")), TRealWindow::Timeout);
        // time enough for a transfer that should not happen
        QTest::qWait(1000);

        QCOMPARE(Offered, QStringList{QStringLiteral("big.bin")});
        QCOMPARE(Texts.last(), QStringLiteral("Downloading..."));
        QCOMPARE(Entries(Dir->path()), QStringList());
        QCOMPARE(Elsewhere(), QStringList());
        QVERIFY(IndicatorIdle());
    }

    void otherPaneWritesNothing()
    {
        QVERIFY(OpenSignedIn());
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Path(QStringLiteral("other.txt")));
        Texts.clear();

        W.Pane(4)->Load(QStringLiteral("https://%1/mail/att/other.txt?size=999").arg(Mail()));
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), QStringLiteral("/mail/att/other.txt")) == 1,
                                 TRealWindow::Timeout);
        QTest::qWait(1000);

        QCOMPARE(Offered, QStringList());
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->FileName,
                 QString()); // the dialog was never involved
        QCOMPARE(Texts, QStringList());
        QCOMPARE(Entries(Dir->path()), QStringList());
        QCOMPARE(Elsewhere(), QStringList());
    }

    void failedDownloadSaysSoAndWritesNothing_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target"); // relative to the test's folder, unless absolute
        QTest::addColumn<QString>("reason"); // empty: any
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        // These targets cannot be written by root either.
        QTest::newRow("under a regular file") << "att-small" << "plain/note.txt" << "Not a directory";
        QTest::newRow("folder that does not exist") << "att-small" << "missing/note.txt"
                                                    << "No such file or directory";
        QTest::newRow("name too long") << "att-small" << QString(300, QLatin1Char('n')) << "File name too long";
        QTest::newRow("/proc") << "att-small" << "/proc/note.txt" << QString();
        QTest::newRow("connection cut mid-way, over an existing file")
            << "att-cut" << "plain" << "the server ended the transfer early";
        // clang-format on
    }

    void failedDownloadSaysSoAndWritesNothing()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QVERIFY(OpenSignedIn());
        QVERIFY(WriteFile(Path(QStringLiteral("plain")), "keep"));
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(QDir(Dir->path()).filePath(target));
        Texts.clear();

        Click(link);
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), TRealWindow::Timeout);
        // and it stays so: nothing the engine does afterwards claims success
        QTest::qWait(500);

        QVERIFY2(Texts.last().startsWith(QStringLiteral("Download failed: ")), qPrintable(Texts.join(" | ")));
        if (!reason.isEmpty())
            QCOMPARE(Texts.last(), QStringLiteral("Download failed: ") + reason);
        QVERIFY(!Texts.contains(QStringLiteral("Download complete")));
        QVERIFY(Texts.contains(QStringLiteral("Downloading...")));
        // the part folder goes once the engine has let go of it (it may restart a cut transfer on its own
        // before it takes the cancel)
        QTRY_COMPARE_WITH_TIMEOUT(Entries(Dir->path()), QStringList{QStringLiteral("plain")}, 6000);
        QCOMPARE(ReadFile(Path(QStringLiteral("plain"))), QByteArray("keep"));
        QCOMPARE(Elsewhere(), QStringList());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/note.txt")));
    }

    void twoDownloadsAtOnce()
    {
        QVERIFY(OpenSignedIn());
        const QString Slow = Path(QStringLiteral("slow.bin"));
        const QString Small = Path(QStringLiteral("note.txt"));
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Slow);
        Texts.clear();

        Go(QStringLiteral("/mail/att/slow.bin?size=3000000&chunk=100000&delay_ms=150"));
        QTRY_VERIFY_WITH_TIMEOUT(Offered.size() == 1, TRealWindow::Timeout);
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Small);
        Click(QStringLiteral("att-small"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Small), TRealWindow::Timeout);
        QVERIFY2(!QFileInfo::exists(Slow), "the slow download was over before the second one ended");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Slow), TRealWindow::Timeout);

        QCOMPARE(Offered, (QStringList{"slow.bin", "note.txt"}));
        QCOMPARE(Sha256(Small), ServerSha256(QStringLiteral("note.txt"), 999));
        QCOMPARE(Sha256(Slow), ServerSha256(QStringLiteral("slow.bin"), 3000000));
        QCOMPARE(Entries(Dir->path()), (QStringList{"note.txt", "slow.bin"}));
        QCOMPARE(Texts.last(), QStringLiteral("Download complete"));
        QVERIFY(!Texts.join('|').contains(QStringLiteral("failed")));
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eDownloads, TWebEngine::PrepareProcess)
#include "tst_e2e_downloads.moc"
