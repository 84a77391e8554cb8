// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Download saving on fake panes: which panes answer a download and how, and the sink's file and texts,
// with the test in the engine's place (it writes the bytes into the file the sink names).

#include "ordinaryuser.h"
#include "testfiles.h"
#include "windowfixture.h"

#include "widgets/savedialog.h"
#include "widgets/statusbar.h"
#include "window/downloadsink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using TFrom = TFakeChromium::TFrom;

namespace {

// The process number of a run that has ended.
qint64 EndedRun()
{
    const pid_t Child = ::fork();
    if (Child == 0)
        ::_exit(0);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return Child;
}

} // namespace

class TestDownloads : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QTemporaryDir> WorkingDir; // the program's working directory, with its cache folder
    QString StartingDir;
    QStringList Texts; // every text panel 0 took, in order

    QString Path(const QString &Name) const { return Dir->filePath(Name); }
    QString CacheFolder() const { return WorkingDir->filePath(QStringLiteral("cache")); }
    QString Record() const { return CacheFolder() + QStringLiteral("/unfinished-downloads"); }

    // Everything in the cache folder but the engine's own files (there are none with the fake engine).
    QStringList CacheEntries() const
    {
        return QDir(CacheFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A record line as the program writes it.
    static QByteArray RecordLine(qint64 Pid, const QString &Folder)
    {
        return QByteArray::number(Pid) + ' ' + QFile::encodeName(Folder).toPercentEncoding("/") + '\n';
    }

    // Everything in the folder, hidden entries included.
    QStringList Entries() const
    {
        return QDir(Dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The mail pane is offered fileName and the dialog answers Answer; the engine's part up to the start
    // of the transfer. Returns the sink, or null when the dialog was cancelled.
    ICefDownloadHandlerRef Offer(const QString &fileName, std::optional<QString> Answer, TFrom From = TFrom::MainFrame)
    {
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(std::move(Answer));
        const auto [Result, Handler] = W.Mail()->GetDownloadHandler(fileName, From);
        [&] { QVERIFY(Result); }();
        return Handler;
    }

private slots:
    void init()
    {
        WorkingDir = std::make_unique<QTemporaryDir>();
        QVERIFY(WorkingDir->isValid());
        StartingDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(WorkingDir->path()));
        W.Build();
        W.Mail()->LoadEnd();
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
        Texts.clear();
        connect(W.Child<TStatusBar>(QStringLiteral("StatusBar1")), &TStatusBar::PanelTextChanged, this,
                [this](int Index, const QString &Text) {
                    if (Index == 0)
                        Texts << Text;
                });
    }
    void cleanup()
    {
        W.TearDown();
        // A test may have closed a folder to the test's user; the temporary folder must still go away.
        QFile::setPermissions(Path(QStringLiteral("files")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Dir.reset();
        QDir::setCurrent(StartingDir);
        WorkingDir.reset();
    }

    void mailPaneAnswersEveryRequest_data()
    {
        QTest::addColumn<TFrom>("from");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << TFrom::MainFrame << true;
        QTest::newRow("cancelled") << TFrom::MainFrame << false;
        QTest::newRow("pop-up, confirmed") << TFrom::Popup << true;
        QTest::newRow("pop-up, cancelled") << TFrom::Popup << false;
    }

    void mailPaneAnswersEveryRequest()
    {
        QFETCH(TFrom, from);
        QFETCH(bool, confirm);
        const QString Chosen = Path(QStringLiteral("chosen.bin"));

        const ICefDownloadHandlerRef Handler =
            Offer(QStringLiteral("report.pdf"), confirm ? std::optional(Chosen) : std::nullopt, from);

        QCOMPARE(Handler != nullptr, confirm);
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->FileName,
                 confirm ? Chosen : QStringLiteral("report.pdf"));
        QCOMPARE(Texts, QStringList{QStringLiteral("Downloading...")});
        // answering writes nothing: the file is made when the engine starts the transfer
        QCOMPARE(Entries(), QStringList());
        if (Handler)
            QCOMPARE(static_cast<TCefStreamDownloadHandler *>(Handler.get())->FileName(), Chosen);
    }

    void dialogOpensWhereTheLastDownloadWent()
    {
        const QString Downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // a cancelled dialog keeps what it was opened with: the suggested name, in the download folder
        QVERIFY(!Offer(QStringLiteral("report.pdf"), std::nullopt));
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->FileName, QStringLiteral("report.pdf"));
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->InitialDir, Downloads);
        QVERIFY(Offer(QStringLiteral("a.bin"), Path(QStringLiteral("kept.bin"))));
        QVERIFY(!Offer(QStringLiteral("next.pdf"), std::nullopt));
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->FileName, QStringLiteral("next.pdf"));
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->InitialDir, Dir->path());
        // cancelling does not move it
        QVERIFY(!Offer(QStringLiteral("again.pdf"), std::nullopt));
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->InitialDir, Dir->path());
    }

    void otherPanesAnswerNothing_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<TFrom>("from");
        QTest::newRow("calendar") << 2 << TFrom::MainFrame;
        QTest::newRow("contacts") << 3 << TFrom::MainFrame;
        QTest::newRow("tasks") << 4 << TFrom::MainFrame;
        QTest::newRow("pop-up of the calendar") << 2 << TFrom::Popup;
    }

    void otherPanesAnswerNothing()
    {
        QFETCH(int, pane);
        QFETCH(TFrom, from);
        W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->SetNextAnswer(Path(QStringLiteral("chosen.bin")));

        const auto [Result, Handler] = W.Pane(pane)->GetDownloadHandler(QStringLiteral("report.pdf"), from);

        QVERIFY(!Result);
        QVERIFY(!Handler);
        QCOMPARE(W.Child<TSaveDialog>(QStringLiteral("SaveDialog1"))->FileName,
                 QString()); // the dialog was not involved
        QCOMPARE(Texts, QStringList());
    }

    void progressTexts_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing yet") << qint64(0) << "Downloading ... 0 Kb";
        QTest::newRow("999 bytes") << qint64(999) << "Downloading ... 0 Kb";
        QTest::newRow("1000 bytes") << qint64(1000) << "Downloading ... 1 Kb";
        QTest::newRow("1 234 567 bytes") << qint64(1234567) << "Downloading ... 1234 Kb";
        QTest::newRow("above 4 GiB") << qint64(5'000'000'999) << "Downloading ... 5000000 Kb";
    }

    void progressTexts()
    {
        QFETCH(qint64, received);
        QFETCH(QString, text);
        TStatusBar StatusBar(nullptr);
        StatusBar.AddPanel(150);
        TCefStreamDownloadHandler Sink(&StatusBar, Path(QStringLiteral("file.bin")), CacheFolder());
        Sink.DataReceived(received);
        QCOMPARE(StatusBar.PanelText(0), text);
    }

    void finishedFileReplacesTheChosenOneInOneStep_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file, longer than the download") << true;
    }

    void finishedFileReplacesTheChosenOneInOneStep()
    {
        QFETCH(bool, existing);
        const QString Chosen = Path(QStringLiteral("note.txt"));
        if (existing) {
            QVERIFY(WriteFile(Chosen, QByteArray(5000, 'x')));
            QVERIFY(QFile::setPermissions(Chosen, QFile::ReadOwner | QFile::WriteOwner));
        }
        const QByteArray Content(999, 'd');
        const ICefDownloadHandlerRef Sink = Offer(QStringLiteral("note.txt"), Chosen);
        QVERIFY(Sink);

        const QString Part = Sink->Start();
        QVERIFY(!Part.isEmpty());
        // the engine's file sits in a folder of its own beside the chosen one, which is untouched meanwhile
        QCOMPARE(QFileInfo(QFileInfo(Part).absolutePath()).absolutePath(), Dir->path());
        QVERIFY(WriteFile(Part, Content));
        Sink->DataReceived(Content.size());
        QCOMPARE(QFileInfo::exists(Chosen), existing);
        if (existing)
            QCOMPARE(ReadFile(Chosen), QByteArray(5000, 'x'));

        Sink->DownloadComplete();
        QCOMPARE(ReadFile(Chosen), Content);
        QCOMPARE(Entries(), QStringList{QStringLiteral("note.txt")});
        if (existing) // a replaced file keeps its access rights: a private one stays private
            QCOMPARE(QFileInfo(Chosen).permissions() & 0x0077, QFile::Permissions());
        QCOMPARE(Texts, (QStringList{"Downloading...", "Downloading ... 0 Kb", "Download complete"}));
    }

    void failedDownloadLeavesTheChosenFileAsItWas_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("released"); // the engine lets go without a word, as when the program ends
        QTest::newRow("new file") << false << false;
        QTest::newRow("existing file") << true << false;
        QTest::newRow("released mid-way") << true << true;
    }

    void failedDownloadLeavesTheChosenFileAsItWas()
    {
        QFETCH(bool, existing);
        QFETCH(bool, released);
        const QString Chosen = Path(QStringLiteral("big.bin"));
        if (existing)
            QVERIFY(WriteFile(Chosen, QByteArray(5000, 'x')));
        ICefDownloadHandlerRef Sink = Offer(QStringLiteral("big.bin"), Chosen);
        QVERIFY(Sink);
        const QString Part = Sink->Start();
        QVERIFY(WriteFile(Part, QByteArray(300000, 'd')));
        Sink->DataReceived(300000);

        if (released) {
            Sink.reset();
        } else {
            Sink->DownloadFailed(QStringLiteral("the server ended the transfer early"));
            // nothing the engine says afterwards turns it into a success
            Sink->DataReceived(2000000);
            Sink->DownloadComplete();
        }

        QCOMPARE(Entries(), existing ? QStringList{QStringLiteral("big.bin")} : QStringList());
        if (existing)
            QCOMPARE(ReadFile(Chosen), QByteArray(5000, 'x'));
        QStringList Expected{"Downloading...", "Downloading ... 300 Kb"};
        if (!released)
            Expected << "Download failed: the server ended the transfer early";
        QCOMPARE(Texts, Expected);
    }

    // The engine may still be at work in the part folder for a moment after a failure (it restarts a cut
    // transfer on its own before it takes the cancel). The folder stays in the record until it is gone, and
    // goes as soon as it comes free; one that never does is the next start's to remove.
    void partFolderStillInUseGoesOnceFree_data()
    {
        QTest::addColumn<bool>("comesFree");
        QTest::newRow("comes free a moment later") << true;
        QTest::newRow("never comes free in this run") << false;
    }

    void partFolderStillInUseGoesOnceFree()
    {
        QFETCH(bool, comesFree);
        const QString Chosen = Path(QStringLiteral("big.bin"));
        QVERIFY(WriteFile(Chosen, QByteArray(5000, 'x')));
        ICefDownloadHandlerRef Sink = Offer(QStringLiteral("big.bin"), Chosen);
        QVERIFY(Sink);
        const QString Part = Sink->Start();
        const QString PartFolder = QFileInfo(Part).absolutePath();
        QVERIFY(WriteFile(Part, QByteArray(300000, 'd')));
        // what the engine is making in it: not a file, so the folder cannot be emptied yet
        const QString InUse = PartFolder + QStringLiteral("/in-use");
        QVERIFY(QDir().mkdir(InUse));

        Sink->DownloadFailed(QStringLiteral("the server ended the transfer early"));
        Sink.reset();
        QCOMPARE(Texts.last(), QStringLiteral("Download failed: the server ended the transfer early"));
        QCOMPARE(ReadFile(Chosen), QByteArray(5000, 'x'));
        QVERIFY(ReadFile(Record()).contains(QFile::encodeName(PartFolder)));
        if (comesFree) {
            QTest::qWait(300);
            QVERIFY(QFileInfo::exists(PartFolder));
            QVERIFY(QDir().rmdir(InUse));
            QTRY_COMPARE(Entries(), QStringList{QStringLiteral("big.bin")});
            QVERIFY(!QFileInfo::exists(Record()));
            return;
        }
        // tried for a few seconds, then left for the next start, still in the record
        QTest::qWait(6000);
        QVERIFY(QFileInfo::exists(InUse));
        QVERIFY(ReadFile(Record()).contains(QFile::encodeName(PartFolder)));
        QVERIFY(QDir().rmdir(InUse));
        W.Build(); // the next start
        QCOMPARE(Entries(), QStringList{QStringLiteral("big.bin")});
        QVERIFY(!QFileInfo::exists(Record()));
    }

    void unwritableTargetFailsAtOnce_data()
    {
        QTest::addColumn<QString>("target"); // relative to the test's folder, unless absolute
        QTest::addColumn<QString>("reason"); // empty: any
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        // These fail for root too, whose writes permission bits do not stop.
        QTest::newRow("under a regular file") << "plain/note.txt" << "Not a directory";
        QTest::newRow("folder that does not exist") << "missing/note.txt" << "No such file or directory";
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << "File name too long";
        QTest::newRow("an existing folder") << "folder" << "Is a directory";
        QTest::newRow("/proc") << "/proc/note.txt" << QString();
        // clang-format on
    }

    void unwritableTargetFailsAtOnce()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QVERIFY(WriteFile(Path(QStringLiteral("plain")), "keep"));
        QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("folder")));
        const QStringList Before = Entries();
        const QString Chosen = QDir(Dir->path()).filePath(target);

        const ICefDownloadHandlerRef Sink = Offer(QStringLiteral("note.txt"), Chosen);
        QVERIFY(Sink);
        QCOMPARE(Sink->Start(), QString());
        Sink->DownloadComplete(); // the engine does not start; were it to report, it changes nothing

        QCOMPARE(Texts.size(), 2);
        QCOMPARE(Texts.first(), QStringLiteral("Downloading..."));
        QVERIFY2(Texts.last().startsWith(QStringLiteral("Download failed: ")), qPrintable(Texts.last()));
        QVERIFY(Texts.last().size() > QStringLiteral("Download failed: ").size());
        if (!reason.isEmpty())
            QCOMPARE(Texts.last(), QStringLiteral("Download failed: ") + reason);
        QCOMPARE(Entries(), Before);
        QCOMPARE(ReadFile(Path(QStringLiteral("plain"))), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/note.txt")));
    }

    void severalDownloadsAtOnceEachHaveTheirOwnFile()
    {
        const ICefDownloadHandlerRef First = Offer(QStringLiteral("a.bin"), Path(QStringLiteral("a.bin")));
        const QString FirstPart = First->Start();
        const ICefDownloadHandlerRef Second = Offer(QStringLiteral("b.bin"), Path(QStringLiteral("b.bin")));
        const QString SecondPart = Second->Start();
        QVERIFY(!FirstPart.isEmpty() && !SecondPart.isEmpty());
        QVERIFY(FirstPart != SecondPart);

        QVERIFY(WriteFile(FirstPart, QByteArray(1500, 'a')));
        First->DataReceived(1500);
        QVERIFY(WriteFile(SecondPart, QByteArray(2500, 'b')));
        Second->DataReceived(2500);
        Second->DownloadComplete();
        First->DownloadFailed(QStringLiteral("cancelled"));

        QCOMPARE(ReadFile(Path(QStringLiteral("b.bin"))), QByteArray(2500, 'b'));
        QCOMPARE(Entries(), QStringList{QStringLiteral("b.bin")});
        // one panel for both: it shows whichever spoke last
        QCOMPARE(Texts,
                 (QStringList{"Downloading...", "Downloading ... 1 Kb", "Downloading ... 2 Kb", "Download complete",
                              "Download failed: cancelled"}));
    }

    void finishedFileAsAnOrdinaryUser_data()
    {
        QTest::addColumn<bool>("closedFolder"); // the folder of the file that receives the bytes
        QTest::addColumn<bool>("existing");     // that file is there before
        QTest::addColumn<bool>("throughALink"); // the chosen name is a symbolic link to that file
        QTest::addColumn<QString>("ending");    // the last text in panel 0
        QTest::newRow("existing file in a folder closed to the user") << true << true << false << "Download complete";
        QTest::newRow("new file in a folder closed to the user")
            << true << false << false << "Download failed: Permission denied";
        QTest::newRow("link to a file") << false << true << true << "Download complete";
        QTest::newRow("link to a file in a folder closed to the user") << true << true << true << "Download complete";
        QTest::newRow("link to a file not there yet") << false << false << true << "Download complete";
    }

    // The user's files: "files/note.txt", the file that receives the bytes, and the link "note-link.txt" to
    // it; the steps of a download as the user's own process takes them, in the engine's place.
    void finishedFileAsAnOrdinaryUser()
    {
        QFETCH(bool, closedFolder);
        QFETCH(bool, existing);
        QFETCH(bool, throughALink);
        QFETCH(QString, ending);
        const QString Files = Path(QStringLiteral("files"));
        const QString Target = Files + QStringLiteral("/note.txt");
        const QString Link = Path(QStringLiteral("note-link.txt"));
        QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("files")));
        if (existing) {
            QVERIFY(WriteFile(Target, QByteArray(5000, 'x')));
            QVERIFY(QFile::setPermissions(Target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
            QVERIFY(OrdinaryUser::Give(Target));
        }
        if (throughALink) {
            QVERIFY(QFile::link(QStringLiteral("files/note.txt"), Link)); // relative, as users make them
            QVERIFY(OrdinaryUser::Give(Link));
        }
        for (const QString &Folder : {Dir->path(), WorkingDir->path()})
            QVERIFY(OrdinaryUser::Give(Folder));
        QVERIFY(closedFolder ? OrdinaryUser::Lock(Files) : OrdinaryUser::Give(Files));
        const QByteArray Content(2500, 'd');

        TStatusBar StatusBar(nullptr);
        StatusBar.AddPanel(150);
        QStringList ChildTexts;
        connect(&StatusBar, &TStatusBar::PanelTextChanged, this,
                [&ChildTexts](int, const QString &Text) { ChildTexts << Text; });
        const std::optional<QByteArray> Output = OrdinaryUser::Run([&] {
            if (OrdinaryUser::MayCreateIn(Files) == closedFolder)
                return QByteArray("the folder's permissions are not what the test needs");
            TCefStreamDownloadHandler Sink(&StatusBar, throughALink ? Link : Target, CacheFolder());
            const QString Part = Sink.Start();
            if (!Part.isEmpty()) {
                if (QFileInfo(Part).absolutePath().startsWith(Files) == closedFolder)
                    return QByteArray("the part file is not where it belongs");
                if (!ReadFile(Record()).contains(QFile::encodeName(QFileInfo(Part).absolutePath())))
                    return QByteArray("the record does not name the part folder");
                if (!WriteFile(Part, Content))
                    return QByteArray("cannot write the part file");
                Sink.DataReceived(Content.size());
                Sink.DownloadComplete();
            }
            return ChildTexts.join(QLatin1Char('\n')).toUtf8();
        });

        QVERIFY(Output);
        const QStringList Shown = QString::fromUtf8(*Output).split(QLatin1Char('\n'));
        QCOMPARE(Shown.last(), ending);
        const bool Complete = ending == QStringLiteral("Download complete");
        QCOMPARE(ReadFile(Target), Complete ? Content : existing ? QByteArray(5000, 'x') : QByteArray());
        if (Complete && existing) // written over or replaced: the file stays the user's, with its rights
            QCOMPARE(QFileInfo(Target).permissions() & 0x0077, QFile::ReadGroup);
        // the link stays a link to the file, and nothing else is left beside either
        QCOMPARE(QFileInfo(Link).isSymLink(), throughALink);
        if (throughALink)
            QCOMPARE(QFile::symLinkTarget(Link), Target);
        QCOMPARE(QDir(Files).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 Complete || existing ? QStringList{QStringLiteral("note.txt")} : QStringList());
        QStringList Beside{QStringLiteral("files")};
        if (throughALink)
            Beside << QStringLiteral("note-link.txt");
        QCOMPARE(Entries(), Beside);
        QVERIFY2(CacheEntries().isEmpty(), qPrintable(CacheEntries().join(QLatin1Char(' '))));
    }

    void killedRunLeavesNothingAtTheNextStart()
    {
        const QString Chosen = Path(QStringLiteral("big.bin"));
        QVERIFY(WriteFile(Chosen, "the user's file"));
        std::fflush(nullptr);
        const pid_t Child = ::fork();
        if (Child == 0) {
            // a run in the middle of a download, killed
            TCefStreamDownloadHandler Sink(nullptr, Chosen, CacheFolder());
            const QString Part = Sink.Start();
            WriteFile(Part, QByteArray(300000, 'd'));
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        int Status = 0;
        QCOMPARE(::waitpid(Child, &Status, 0), Child);
        QVERIFY(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL);
        const QStringList Left = Entries();
        QCOMPARE(Left.size(), 2); // the user's file and the part folder beside it
        QVERIFY(Left.contains(QStringLiteral("big.bin")));

        W.Build(); // the next start
        QCOMPARE(Entries(), QStringList{QStringLiteral("big.bin")});
        QCOMPARE(ReadFile(Chosen), QByteArray("the user's file"));
        QVERIFY(!QFileInfo::exists(Record()));
    }

    void leftoversRemovedAreOnlyOurs_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder
        QTest::addColumn<QString>(
            "contents"); // "file": a part file; "folder": a folder; "link": the name is a link to a folder
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("runAlive"); // the run the record names still runs
        QTest::addColumn<bool>("removed");
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("part folder of an ended run") << ".postvane-download-AbC123" << "file" << true << false << true;
        QTest::newRow("empty part folder") << ".postvane-download-AbC123" << "" << true << false << true;
        QTest::newRow("part folder of a run still running") << ".postvane-download-AbC123" << "file" << true << true << false;
        QTest::newRow("part folder the record does not name") << ".postvane-download-AbC123" << "file" << false << false << false;
        QTest::newRow("another name") << "photos" << "file" << true << false << false;
        QTest::newRow("a longer name") << ".postvane-download-AbC1234" << "file" << true << false << false;
        QTest::newRow("holding a folder") << ".postvane-download-AbC123" << "folder" << true << false << false;
        QTest::newRow("a link to a folder") << ".postvane-download-AbC123" << "link" << true << false << false;
        // clang-format on
    }

    void leftoversRemovedAreOnlyOurs()
    {
        QFETCH(QString, name);
        QFETCH(QString, contents);
        QFETCH(bool, recorded);
        QFETCH(bool, runAlive);
        QFETCH(bool, removed);
        const QString Folder = Path(name);
        if (contents == QStringLiteral("link")) {
            QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("kept")));
            QVERIFY(WriteFile(Path(QStringLiteral("kept/part")), "kept"));
            QVERIFY(QFile::link(Path(QStringLiteral("kept")), Folder));
        } else {
            QVERIFY(QDir(Dir->path()).mkdir(name));
            if (contents == QStringLiteral("file"))
                QVERIFY(WriteFile(Folder + QStringLiteral("/part"), QByteArray(1000, 'd')));
            if (contents == QStringLiteral("folder"))
                QVERIFY(QDir(Folder).mkdir(QStringLiteral("inside")));
        }
        const QStringList Before = Entries();
        const qint64 Run = runAlive ? qint64(::getppid()) : EndedRun();
        const QByteArray Line = RecordLine(Run, Folder);
        QVERIFY(QDir().mkpath(CacheFolder()));
        QVERIFY(WriteFile(Record(),
                          "garbage\n" + (recorded ? Line : QByteArray()) +
                              RecordLine(EndedRun(), Path(QStringLiteral("gone")))));

        W.Build(); // the next start

        QStringList After = Before;
        if (removed)
            After.removeAll(name);
        QCOMPARE(Entries(), After);
        if (contents == QStringLiteral("link"))
            QCOMPARE(ReadFile(Path(QStringLiteral("kept/part"))), QByteArray("kept"));
        // the record keeps what a running run may still need, and nothing else
        QCOMPARE(ReadFile(Record()), recorded && runAlive ? Line : QByteArray());
    }
};

QTEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
