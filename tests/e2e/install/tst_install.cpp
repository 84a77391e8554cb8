// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// What `cmake --install` puts on a machine: every file checked for what it is, and the desktop's own
// validators run over the desktop entry and the metainfo.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Chooses which check installedFiles() makes of a file's contents, once its existence and execute
// bits have been tested.
enum class TKind { Program, Text, Picture, Drawing, Manual };

// Runs a command to its end; its exit code (-1 when it did not end normally), what it printed in *Output.
int Run(const QString &Program, const QStringList &Arguments, QString *Output = nullptr)
{
    QProcess P;
    // Standard error is folded into the output, so complaints that man or a validator prints there
    // reach the text the tests search.
    P.setProcessChannelMode(QProcess::MergedChannels);
    P.start(Program, Arguments);
    // False also when the program could not be started, so a tool absent from the machine gives -1
    // and fails a comparison with 0. After the 60 seconds, a process still running is killed as P
    // is destroyed.
    const bool Ended = P.waitForFinished(60000);
    if (Output)
        *Output = QString::fromLocal8Bit(P.readAll());
    return Ended && P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
}

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray Contents(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The mean difference of two pictures of one size, per channel, 0..255.
double MeanDifference(const QImage &A, const QImage &B)
{
    // Both go to the same unpremultiplied format, so that colours under partial transparency are
    // compared on one scale. The loops take their bounds from A, so B must have the same size.
    const QImage X = A.convertToFormat(QImage::Format_ARGB32), Y = B.convertToFormat(QImage::Format_ARGB32);
    double Sum = 0;
    for (int Row = 0; Row < X.height(); ++Row) {
        for (int Column = 0; Column < X.width(); ++Column) {
            const QRgb P = X.pixel(Column, Row), Q = Y.pixel(Column, Row);
            Sum += qAbs(qRed(P) - qRed(Q)) + qAbs(qGreen(P) - qGreen(Q)) + qAbs(qBlue(P) - qBlue(Q)) +
                qAbs(qAlpha(P) - qAlpha(Q));
        }
    }
    // Four channels per pixel: in a picture of two pixels, a single channel that is off by 8 gives
    // 8 / (4 * 2) = 1.
    return Sum / (4.0 * X.width() * X.height());
}

} // namespace

// The macro specialises a Qt template, so it stands at global scope, after the unnamed namespace
// is closed.
Q_DECLARE_METATYPE(TKind)

class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir Prefix;

    QString At(const QString &Relative) const { return QDir(Prefix.path()).filePath(Relative); }

private slots:
    // Runs before all other tests, which read the tree it fills; when it fails, Qt Test does not
    // run them.
    void initTestCase()
    {
        QVERIFY(Prefix.isValid());
        QString Output;
        // --prefix replaces the prefix the build was configured with, so the files land in the
        // temporary folder.
        QCOMPARE(Run(QStringLiteral(POSTVANE_CMAKE),
                     {QStringLiteral("--install"), QStringLiteral(POSTVANE_BUILD_DIR), QStringLiteral("--prefix"),
                      Prefix.path()},
                     &Output),
                 0);
        qInfo("%s", qPrintable(Output));
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<TKind>("kind");
        QTest::addColumn<int>("size"); // of a picture, in pixels
        QTest::newRow("program") << "bin/postvane" << TKind::Program << 0;
        QTest::newRow("desktop entry") << "share/applications/postvane.desktop" << TKind::Text << 0;
        QTest::newRow("metainfo") << "share/metainfo/com.torven.postvane.metainfo.xml" << TKind::Text << 0;
        // Both %1 of the path take the number: 48 gives hicolor/48x48/apps/postvane.png.
        for (const int Size : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("icon %d", Size)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/postvane.png").arg(Size) << TKind::Picture << Size;
        // A drawing has no pixel size of its own; 256 is the size it is rendered at, and picks the
        // PNG it is compared with.
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/postvane.svg" << TKind::Drawing << 256;
        QTest::newRow("manual page") << "share/man/man1/postvane.1.gz" << TKind::Manual << 0;
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        QFETCH(TKind, kind);
        QFETCH(int, size);
        const QFileInfo File(At(path));
        QVERIFY(File.isFile());
        // Compared for equality, so the program needs all three execute bits and every other file
        // must have none.
        QCOMPARE(File.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
                 kind == TKind::Program ? (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther) : QFile::Permissions());
        switch (kind) {
        case TKind::Program:
            // the installed program, not the one that keeps its cache where it is started
            QCOMPARE(Contents(File.filePath()), Contents(QStringLiteral(POSTVANE_INSTALLED_EXE)));
            break;
        case TKind::Text:
            // Being non-empty is enough here, as validators(), desktopEntry() and the metainfo
            // test read these files' contents.
            QVERIFY(File.size() > 0);
            break;
        case TKind::Picture: {
            const QImage Icon(File.filePath());
            // An icon that cannot be loaded has size 0x0 and fails here, before any pixel is read.
            QCOMPARE(Icon.size(), QSize(size, size));
            QVERIFY(Icon.hasAlphaChannel());
            // the rounded tile: clear corners, a solid middle
            QCOMPARE(qAlpha(Icon.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(Icon.pixel(size / 2, size / 2)), 255);
            if (size == 48) // the same drawing as the window's own icon
                QCOMPARE(Icon.convertToFormat(QImage::Format_ARGB32),
                         QImage(QStringLiteral(POSTVANE_SOURCE_DIR "/resources/appicon.png"))
                             .convertToFormat(QImage::Format_ARGB32));
            break;
        }
        case TKind::Drawing: {
            QSvgRenderer Svg(File.filePath());
            QVERIFY(Svg.isValid());
            QCOMPARE(Svg.viewBox(), QRect(0, 0, 48, 48));
            // drawn at a size, it is the picture of that size
            QImage Drawn(size, size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised memory; without this, leftovers would show through
            // the clear corners and count in the difference.
            Drawn.fill(Qt::transparent);
            QPainter Painter(&Drawn);
            // Without a target rectangle the drawing fills the whole image, so its 48 units are
            // stretched to 256 pixels.
            Svg.render(&Painter);
            Painter.end();
            const QImage Picture(At(QStringLiteral("share/icons/hicolor/%1x%1/apps/postvane.png").arg(size)));
            const double Difference = MeanDifference(Drawn, Picture);
            qInfo("drawn at %d pixels, it differs from the picture by %.2f in 255 on average", size, Difference);
            // A mean is used rather than equality because smoothed edges may differ between
            // renderers; 3 in 255 is about 1.2 percent.
            QVERIFY2(Difference < 3.0, qPrintable(QString::number(Difference)));
            break;
        }
        case TKind::Manual: {
            QString Shown;
            // -l formats the given file instead of searching the manual path, so a page installed
            // on the system is not picked up.
            QCOMPARE(Run(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), File.filePath()},
                         &Shown),
                     0);
            QVERIFY2(!Shown.contains(QStringLiteral("warning")), qPrintable(Shown));
            QVERIFY2(Shown.contains(QStringLiteral("TORVEN Postvane " POSTVANE_VERSION)), qPrintable(Shown));
            break;
        }
        }
    }

    void validators_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // %1: the prefix
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{"%1/share/applications/postvane.desktop"};
        // --no-net keeps the result from depending on whether the addresses in the metainfo can be
        // reached.
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--no-net",
                                                 "%1/share/metainfo/com.torven.postvane.metainfo.xml"};
        QTest::newRow("metainfo with its desktop entry and icons")
            << "appstreamcli" << QStringList{"validate-tree", "--no-net", "%1"};
    }

    void validators()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // Changes the row's own copy of the list; arguments without %1, such as "validate", stay
        // as they are.
        for (QString &Argument : arguments)
            Argument.replace(QStringLiteral("%1"), Prefix.path());
        QString Output;
        // Exit code 0 does not rule out milder remarks, so the output is searched too:
        // "postvane.desktop: warning: ..." matches, with or without the leading name, while a line
        // starting with "I:" does not.
        QCOMPARE(Run(program, arguments, &Output), 0);
        // not even a hint; only appstream's infos may differ between its releases (a tag that is new in one
        // is unknown to the other)
        QVERIFY2(!QRegularExpression(QStringLiteral("(^|\\n)(\\S+: )?(hint|warning|error|[WEP]):"),
                                     QRegularExpression::CaseInsensitiveOption)
                      .match(Output)
                      .hasMatch(),
                 qPrintable(Output));
    }

    void desktopEntry_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("started by name, with the address it is handed") << "Exec=postvane %u";
        QTest::newRow("the handler of mailto: links") << "MimeType=x-scheme-handler/mailto;";
        QTest::newRow("the installed icon") << "Icon=postvane";
        QTest::newRow("the window's class") << "StartupWMClass=postvane";
        QTest::newRow("a program with a window") << "Terminal=false";
    }

    void desktopEntry()
    {
        QFETCH(QString, line);
        const QStringList Lines = QString::fromUtf8(Contents(At(QStringLiteral("share/applications/postvane.desktop"))))
                                      .split(QLatin1Char('\n'));
        // Looks for a whole line, so "Exec=postvane %u" with anything added to it would not count.
        QVERIFY2(Lines.contains(line), qPrintable(Lines.join(QLatin1Char('\n'))));
    }

    void metainfoNamesThisVersionAndTheEntry()
    {
        const QString Metainfo =
            QString::fromUtf8(Contents(At(QStringLiteral("share/metainfo/com.torven.postvane.metainfo.xml"))));
        // the newest release comes first
        const QString Newest =
            QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(Metainfo).captured(1);
        // With no release element the captured text is empty, and the comparison fails.
        QCOMPARE(Newest, QStringLiteral(POSTVANE_VERSION));
        QVERIFY(Metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">postvane.desktop</launchable>")));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
