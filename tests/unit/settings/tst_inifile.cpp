// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/inifile.h"

#include "ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <csignal>
#include <random>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Exercises TIniFile on real files in a temporary folder that init makes anew for each test row
// and cleanup removes. The tests put exact bytes on disk, change them through Write calls followed
// by UpdateFile, and compare the bytes, the folder's entries and sometimes the inode afterwards.
// Where a folder must be closed to the writer, the test process prepares it and the saving happens
// in a function handed to OrdinaryUser, which brings back a result or a process to kill. ReadBytes
// gives an empty array when the file cannot be opened, so a comparison with expected text fails
// for a missing file too.
QByteArray ReadBytes(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper only: a failure marks the test as failed, but the
// caller goes on. The file is flushed and closed when File goes out of scope, before the caller
// opens the path again.
void WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

// Tells a file written in place, which keeps its inode, from one replaced by a new file under the
// same name. It gives 0 when stat fails, so two failures would compare as equal.
ino_t Inode(const QString &Path)
{
    struct stat Status = {};
    return ::stat(QFile::encodeName(Path).constData(), &Status) == 0 ? Status.st_ino : 0;
}

// Hidden and system entries are included so that a leftover temporary file shows up even if its
// name starts with a dot.
QStringList Entries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Qt Test finds the private slots by name and calls init and cleanup around each row, so rows
// share no files.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stringsRoundTrip_data();
    void stringsRoundTrip();
    void numbersRoundTrip();
    void writeKeepsTheRestOfTheFile_data();
    void writeKeepsTheRestOfTheFile();
    void lookup_data();
    void lookup();
    void integers_data();
    void integers();
    void missingFileReadsDefaultsAndIsCreated();
    void byteOrderMarkAndInvalidBytes();
    void namesThatCannotBeStored_data();
    void namesThatCannotBeStored();
    void readOnlyFileIsLeftAlone();
    void unreadableFileIsLeftAlone();
    void unwritableFolder_data();
    void unwritableFolder();
    void permissionsAreKept();
    void writableFileInAFolderTheUserCannotWriteTo_data();
    void writableFileInAFolderTheUserCannotWriteTo();
    void writtenInPlaceAKillNeverLeavesTheFileShort();
    void writtenInPlaceAShorterTextEndsTheFile_data();
    void writtenInPlaceAShorterTextEndsTheFile();

private:
    // The folder "folder" with File in it, holding Text: both the user's, the folder closed to the user.
    void LockedFolderWithFile(const QString &File, const QByteArray &Text);

    // Owned here and remade for each row; cleanup has to open the permissions before letting it
    // go.
    std::unique_ptr<QTemporaryDir> FDir;
    // init sets the path but creates no file, so a test that does not call WriteBytes starts
    // without one.
    QString FPath;
};

// A failed check here makes Qt Test skip the test function, so tests may use FDir without looking
// again.
void TestIniFile::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FPath = FDir->filePath(QStringLiteral("pv.ini"));
}

void TestIniFile::cleanup()
{
    // A test may have made the folder or the file read-only; the temporary folder must still go away.
    QFile::setPermissions(FDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Many tests create no "folder"; setPermissions then returns false, which is ignored. Where it
    // exists, removing the file inside needs write and search permission on it.
    QFile::setPermissions(FDir->filePath(QStringLiteral("folder")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner);
    // The destructor of QTemporaryDir deletes the folder with its contents, so this has to come
    // after the permissions are opened.
    FDir.reset();
}

// Reading trims blanks and takes off one pair of quotes, as the rows of lookup_data show. Values
// that have blanks at the ends or quotes of their own therefore come back whole only if the writer
// protects them.
void TestIniFile::stringsRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("Mail");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks at the ends") << QStringLiteral("  padded\t");
    QTest::newRow("own pair of double quotes") << QStringLiteral("\"quoted\"");
    QTest::newRow("own pair of single quotes") << QStringLiteral("'single'");
    QTest::newRow("lone quote") << QStringLiteral("\"");
    QTest::newRow("unmatched quotes") << QStringLiteral("\"a'");
    QTest::newRow("separators inside") << QStringLiteral("a=b;c [d] #e");
    QTest::newRow("non-ASCII") << QStringLiteral(u"Calendari · Tasques € ñ 日本");
}

void TestIniFile::stringsRoundTrip()
{
    QFETCH(QString, value);
    {
        TIniFile Ini(FPath);
        Ini.WriteString(QStringLiteral("Placement"), QStringLiteral("Caption"), value);
        // Read once from the object that wrote and, further down, from a new one, which covers
        // both the text in memory and the file. The default "?" is no row's value, so a lost key
        // is not mistaken for an empty one.
        QCOMPARE(Ini.ReadString(QStringLiteral("Placement"), QStringLiteral("Caption"), QStringLiteral("?")), value);
        Ini.UpdateFile();
    }
    const TIniFile Reread(FPath);
    QCOMPARE(Reread.ReadString(QStringLiteral("Placement"), QStringLiteral("Caption"), QStringLiteral("?")), value);
}

void TestIniFile::numbersRoundTrip()
{
    {
        TIniFile Ini(FPath);
        Ini.WriteBool(QStringLiteral("Placement"), QStringLiteral("Maximized"), true);
        // INT_MIN and INT_MAX are the ends of the range; the minus sign and all ten digits have to
        // survive.
        Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), INT_MIN);
        Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Left"), INT_MAX);
        Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Width"), -1);
        Ini.WriteBool(QStringLiteral("Other"), QStringLiteral("Flag"), false);
        Ini.UpdateFile();
    }
    // In a new file, sections and keys stand in the order they were first written, one blank line
    // separates sections, booleans are 1 and 0, and lines end in LF.
    QCOMPARE(ReadBytes(FPath),
             QByteArray("[Placement]\nMaximized=1\nTop=-2147483648\nLeft=2147483647\nWidth=-1\n\n[Other]\nFlag=0\n"));
    const TIniFile Ini(FPath);
    // Each default differs from the stored value, so a read that fell back to it would fail.
    QCOMPARE(Ini.ReadBool(QStringLiteral("Placement"), QStringLiteral("Maximized"), false), true);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 0), INT_MIN);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Left"), 0), INT_MAX);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Width"), 0), -1);
    QCOMPARE(Ini.ReadBool(QStringLiteral("Other"), QStringLiteral("Flag"), true), false);
}

// The same text runs with both line ends, because lines that the program adds must follow the ones
// the file already uses.
void TestIniFile::writeKeepsTheRestOfTheFile_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CRLF") << QByteArray("\r\n");
}

void TestIniFile::writeKeepsTheRestOfTheFile()
{
    QFETCH(QByteArray, lineEnd);
    // The traps in this text are a section name in another case, a remark after a value, a line
    // that is no key, a second [Placement], and a last line without a line end.
    const QByteArray Before("; written by hand\n"
                            "[Window]\n"
                            "Theme = dark\n"
                            "\n"
                            "[placement]\n"
                            "  top = 10   ; old\n"
                            "junk without equals sign\n"
                            "Left=20\n"
                            "; about the next section\n"
                            "\n"
                            "[Extra]\n"
                            "A=1\n"
                            "[Placement]\n"
                            "Width=999");
    // Whatever follows "=" is replaced whole, so "  top = 10   ; old" becomes "  top =42": indent
    // and spelling stay, the remark goes. Width is new and lands after Left, the last key of the
    // first matching section, ahead of the comment and the blank line. The later Width=999 stays,
    // and its line gains a line end because [New] follows it.
    const QByteArray After("; written by hand\n"
                           "[Window]\n"
                           "Theme = dark\n"
                           "\n"
                           "[placement]\n"
                           "  top =42\n"
                           "junk without equals sign\n"
                           "Left=20\n"
                           "Width=640\n"
                           "; about the next section\n"
                           "\n"
                           "[Extra]\n"
                           "A=1\n"
                           "[Placement]\n"
                           "Width=999\n"
                           "\n"
                           "[New]\n"
                           "Key=value\n");
    // QByteArray::replace changes the array it is called on, so it works on a copy of the const
    // text.
    WriteBytes(FPath, QByteArray(Before).replace("\n", lineEnd));

    TIniFile Ini(FPath);
    Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 42);
    // Names match without regard to case, so this goes into [placement] instead of starting a
    // section [PLACEMENT].
    Ini.WriteInteger(QStringLiteral("PLACEMENT"), QStringLiteral("Width"), 640);
    Ini.WriteString(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("value"));
    Ini.UpdateFile();

    QCOMPARE(ReadBytes(FPath), QByteArray(After).replace("\n", lineEnd));
}

void TestIniFile::lookup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray Placement("[Placement]\nTop=1\n");
    // One row per line, as written (the formatter would break between adjacent literals).
    // clang-format off
    QTest::newRow("exact") << Placement << "Placement" << "Top" << "1";
    QTest::newRow("names in another case") << Placement << "PLACEMENT" << "tOP" << "1";
    // The key asked for has blanks as well: names are trimmed both in the file and in the call.
    QTest::newRow("blanks around names and value")
        << QByteArray(" [ Placement ] \n\t Top \t=\t 7 \t\n") << "Placement" << " Top " << "7";
    QTest::newRow("first key wins") << QByteArray("[P]\nTop=1\ntop=2\n") << "P" << "Top" << "1";
    QTest::newRow("first section wins") << QByteArray("[P]\nA=1\n[p]\nA=2\nB=3\n") << "P" << "A" << "1";
    // A key that stands only in the repeated section is not found. This agrees with writing, which
    // also uses the first section of that name.
    QTest::newRow("repeated section is not searched") << QByteArray("[P]\nA=1\n[p]\nB=3\n") << "P" << "B" << "default";
    QTest::newRow("key of another section") << QByteArray("[P]\n[Q]\nTop=1\n") << "P" << "Top" << "default";
    QTest::newRow("key before any section") << QByteArray("Top=1\n[P]\n") << "P" << "Top" << "default";
    QTest::newRow("commented key") << QByteArray("[P]\n;Top=1\n# Top=2\n") << "P" << "Top" << "default";
    QTest::newRow("value with =") << QByteArray("[P]\nK=a=b\n") << "P" << "K" << "a=b";
    QTest::newRow("empty value") << QByteArray("[P]\nK=\n") << "P" << "K" << "";
    // Blanks outside the quotes are trimmed first, then one pair of quotes is removed, so the
    // blanks inside them survive.
    QTest::newRow("double quotes removed") << QByteArray("[P]\nK= \" a \" \n") << "P" << "K" << " a ";
    QTest::newRow("single quotes removed") << QByteArray("[P]\nK='a'\n") << "P" << "K" << "a";
    // Only the outer pair goes: ""a"" is read as "a" with its quotes.
    QTest::newRow("one pair only") << QByteArray("[P]\nK=\"\"a\"\"\n") << "P" << "K" << "\"a\"";
    QTest::newRow("unmatched quotes kept") << QByteArray("[P]\nK=\"a'\n") << "P" << "K" << "\"a'";
    // Without a closing bracket the section name runs to the end of the line.
    QTest::newRow("header without ]") << QByteArray("[P\nK=v\n") << "P" << "K" << "v";
    QTest::newRow("CR LF") << QByteArray("[P]\r\nK=v\r\n") << "P" << "K" << "v";
    // clang-format on
    QTest::newRow("U+FEFF starting a later line is part of the key")
        << QByteArray("[P]\n\xEF\xBB\xBFK=v\n") << "P" << QStringLiteral(u"\uFEFFK") << "v";
}

// The default is the word "default", so a key that was not found differs from one with an empty
// value.
void TestIniFile::lookup()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    WriteBytes(FPath, content);
    QCOMPARE(TIniFile(FPath).ReadString(section, key, QStringLiteral("default")), expected);
}

void TestIniFile::integers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    // Has to equal the default that integers() passes to ReadInteger. No accepted row yields 4242,
    // so that result means the text was refused.
    const int Default = 4242;

    QTest::newRow("decimal") << QByteArray("123") << 123;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("minus") << QByteArray("-5") << -5;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("blanks around") << QByteArray("  12 ") << 12;
    QTest::newRow("quoted") << QByteArray("\"12\"") << 12;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
    // One past INT_MAX gives the default; the value is neither wrapped around nor cut to the
    // limit.
    QTest::newRow("one too large") << QByteArray("2147483648") << Default;
    QTest::newRow("one too small") << QByteArray("-2147483649") << Default;
    QTest::newRow("far too large") << QByteArray("99999999999999999999999") << Default;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("0X hex") << QByteArray("0X1f") << 31;
    QTest::newRow("x hex") << QByteArray("x1f") << 31;
    QTest::newRow("X hex") << QByteArray("X1F") << 31;
    // The sign goes before the prefix: -$10 is minus 16, while "$-1" further down is refused.
    QTest::newRow("negative hex") << QByteArray("-$10") << -16;
    QTest::newRow("hex 0x7FFFFFFF") << QByteArray("0x7FFFFFFF") << INT_MAX;
    // Hex digits are taken as a 32-bit pattern: 0x80000000 has just the top bit set and reads as
    // INT_MIN, 0xFFFFFFFF reads as -1. 0x100000000 needs a 33rd bit and gives the default.
    QTest::newRow("hex 0x80000000 is a pattern") << QByteArray("0x80000000") << INT_MIN;
    QTest::newRow("hex 0xFFFFFFFF is -1") << QByteArray("0xFFFFFFFF") << -1;
    QTest::newRow("hex over 32 bits") << QByteArray("0x100000000") << Default;
    // The limit is on the value and not on the number of digits: twelve digits here still read as
    // 1.
    QTest::newRow("hex leading zeros") << QByteArray("$000000000001") << 1;
    QTest::newRow("empty") << QByteArray("") << Default;
    QTest::newRow("sign only") << QByteArray("-") << Default;
    QTest::newRow("prefix only") << QByteArray("0x") << Default;
    QTest::newRow("dollar only") << QByteArray("$") << Default;
    QTest::newRow("trailing letters") << QByteArray("12abc") << Default;
    QTest::newRow("blank inside") << QByteArray("1 2") << Default;
    QTest::newRow("sign after prefix") << QByteArray("$-1") << Default;
    QTest::newRow("two signs") << QByteArray("--1") << Default;
    // Without a prefix the text is decimal, so the F makes it invalid.
    QTest::newRow("hex digits without prefix") << QByteArray("1F") << Default;
    QTest::newRow("decimal point") << QByteArray("1.0") << Default;
    QTest::newRow("non-ASCII digits") << QByteArray("\xd9\xa1\xd9\xa2") << Default;
    QTest::newRow("fullwidth digits") << QByteArray("\xef\xbc\x91") << Default;
    // The length is given because the array contains a zero byte; without it the text would end
    // after two bytes.
    QTest::newRow("garbage bytes") << QByteArray("\xff\xfe\x00\x01\x80", 5) << Default;
    // 1 << 20 is 1,048,576 nines, so overflow has to be noticed however long the number is.
    QTest::newRow("1 MB line") << QByteArray(1 << 20, '9') << Default;
}

void TestIniFile::integers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    WriteBytes(FPath, "[Placement]\nTop=" + value + "\n");
    const TIniFile Ini(FPath);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 4242), expected);
    // A nonzero number reads as true. A refused text gives ReadBool's default, true, which agrees
    // with 4242 being nonzero.
    QCOMPARE(Ini.ReadBool(QStringLiteral("Placement"), QStringLiteral("Top"), true), expected != 0);
}

// A missing file is no error: construction and reading work, each read gives the default passed to
// it, and UpdateFile creates the file.
void TestIniFile::missingFileReadsDefaultsAndIsCreated()
{
    TIniFile Ini(FPath);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 77), 77);
    QCOMPARE(Ini.ReadBool(QStringLiteral("Placement"), QStringLiteral("Maximized"), false), false);
    QCOMPARE(Ini.ReadString(QStringLiteral("Placement"), QStringLiteral("Top"), QStringLiteral("d")),
             QStringLiteral("d"));
    Ini.WriteBool(QStringLiteral("Placement"), QStringLiteral("Maximized"), false);
    Ini.UpdateFile();
    // The value false is stored although it equals the default used in the read above: a written
    // key always appears in this file.
    QCOMPARE(ReadBytes(FPath), QByteArray("[Placement]\nMaximized=0\n"));
    // The settings file must be the sole entry, so saving leaves no temporary file behind.
    QCOMPARE(Entries(FDir->path()), QStringList{QStringLiteral("pv.ini")});
}

void TestIniFile::byteOrderMarkAndInvalidBytes()
{
    // None of this is valid UTF-8: the bytes ff and fe never occur in it, and c3 must be followed
    // by a continuation byte, which "(" is not.
    const QByteArray Odd("Odd=\xff\xfe\xc3(\n");
    // Two byte order marks stand in front; both must be skipped, or the first line would not be
    // recognised as the header of [Placement].
    WriteBytes(FPath, "\xEF\xBB\xBF\xEF\xBB\xBF[Placement]\n" + Odd + "Name=\xc3\xb1\xff\nTop=5\n");
    TIniFile Ini(FPath);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 0), 5);
    // The bytes c3 b1 decode to ñ, and the stray ff becomes one U+FFFD.
    QCOMPARE(Ini.ReadString(QStringLiteral("Placement"), QStringLiteral("Name"), QString()),
             QStringLiteral(u"ñ\uFFFD"));
    // Changing Top must not rewrite its neighbours from decoded text: that would turn the ff in
    // Name into the three bytes of U+FFFD.
    Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 6);
    Ini.UpdateFile();
    // No byte order mark is written; a line the program did not write keeps its bytes.
    QCOMPARE(ReadBytes(FPath), "[Placement]\n" + Odd + "Name=\xc3\xb1\xff\nTop=6\n");
}

// Each row would be read back as something else if it were written. A key "a=b" with value "v"
// gives the line a=b=v, which reads as key "a" with value "b=v"; a line break would split one
// entry into two lines.
void TestIniFile::namesThatCannotBeStored_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // One row per line, as written (the formatter would break between adjacent literals).
    // clang-format off
    QTest::newRow("empty section") << " " << "K" << "v";
    QTest::newRow("] in section") << "a]b" << "K" << "v";
    QTest::newRow("line break in section") << "a\nb" << "K" << "v";
    QTest::newRow("empty key") << "S" << "" << "v";
    QTest::newRow("= in key") << "S" << "a=b" << "v";
    QTest::newRow("key like a header") << "S" << "[K" << "v";
    QTest::newRow("key like a comment") << "S" << ";K" << "v";
    QTest::newRow("line break in value") << "S" << "K" << "a\r\nb";
    // clang-format on
}

void TestIniFile::namesThatCannotBeStored()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    WriteBytes(FPath, "[S]\nK=old\n");
    TIniFile Ini(FPath);
    // The refusal comes from WriteString itself and not from the later save. The object stays
    // usable, and UpdateFile after it must leave the bytes as they were.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Ini.WriteString(section, key, value));
    Ini.UpdateFile();
    QCOMPARE(ReadBytes(FPath), QByteArray("[S]\nK=old\n"));
}

void TestIniFile::readOnlyFileIsLeftAlone()
{
    const QByteArray Before("[Placement]\nTop=1\n");
    WriteBytes(FPath, Before);
    // The folder stays writable, so the system would allow a new file to be moved over this one.
    // UpdateFile has to respect the file's own permissions.
    QVERIFY(QFile::setPermissions(FPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    TIniFile Ini(FPath);
    Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 2);
    try {
        Ini.UpdateFile();
        // Reached only if UpdateFile did not throw.
        QFAIL("a read-only settings file was replaced");
    } catch (const EIniFileError &Error) {
        // The error carries the path both by itself and within its message, so a caller can show
        // either.
        QCOMPARE(Error.FileName(), FPath);
        QVERIFY2(QString::fromUtf8(Error.what()).contains(FPath), Error.what());
    }
    QCOMPARE(ReadBytes(FPath), Before);
    // A refused save must not leave a temporary file either.
    QCOMPARE(Entries(FDir->path()), QStringList{QStringLiteral("pv.ini")});
}

void TestIniFile::unreadableFileIsLeftAlone()
{
    WriteBytes(FPath, "[Placement]\nTop=1\n");
    // Write permission without read permission: the save could go through although the old
    // contents are unknown.
    QVERIFY(QFile::setPermissions(FPath, QFile::WriteOwner));
    TIniFile Ini(FPath);
    // Reading the 1 shows that permissions do not bind this user, so the case cannot be set up.
    // Otherwise the read gives its default 0 and throws nothing.
    if (Ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 0) == 1)
        QSKIP("this user may read a file without read permission (superuser)");
    Ini.WriteBool(QStringLiteral("Placement"), QStringLiteral("Maximized"), true);
    // Saving now would drop Top=1, which the object never got to see, so UpdateFile has to refuse.
    QVERIFY_THROWS_EXCEPTION(EIniFileError, Ini.UpdateFile());
    // ReadBytes needs the read permission back.
    QVERIFY(QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(ReadBytes(FPath), QByteArray("[Placement]\nTop=1\n"));
}

void TestIniFile::unwritableFolder_data()
{
    QTest::addColumn<QString>("relativePath");
    // True where the folder's permissions have to be taken away first; in the other rows the path
    // itself makes saving impossible.
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("folder without write permission") << "locked/pv.ini" << true;
    QTest::newRow("folder is a regular file") << "plain/pv.ini" << false;
    QTest::newRow("folder does not exist") << "absent/pv.ini" << false;
    QTest::newRow("path is a folder") << "locked" << false;
}

void TestIniFile::unwritableFolder()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, readOnlyFolder);
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("locked")));
    WriteBytes(FDir->filePath(QStringLiteral("plain")), "not a folder\n");
    const QString Locked = FDir->filePath(QStringLiteral("locked"));
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(Locked, QFile::ReadOwner | QFile::ExeOwner));
        // The superuser may write here whatever the permissions say. A real attempt finds that
        // out, and the probe is removed before the test is skipped.
        QFile Probe(Locked + QStringLiteral("/probe"));
        if (Probe.open(QIODevice::WriteOnly)) {
            Probe.remove();
            QSKIP("this user may write into a folder without write permission (superuser)");
        }
    }
    // Taken after the setup, so the comparison below shows only what UpdateFile did: the missing
    // folder "absent" must not be created, for one.
    const QStringList Before = Entries(FDir->path());

    TIniFile Ini(FDir->filePath(relativePath));
    Ini.WriteBool(QStringLiteral("Placement"), QStringLiteral("Maximized"), true);
    QVERIFY_THROWS_EXCEPTION(EIniFileError, Ini.UpdateFile());
    QCOMPARE(Entries(FDir->path()), Before);
    // The list of the outer folder does not show what lies inside "locked", so that is checked
    // separately.
    QCOMPARE(Entries(Locked), QStringList());
}

void TestIniFile::permissionsAreKept()
{
    WriteBytes(FPath, "[Placement]\nTop=1\n");
    // On Unix, Qt reports the current user's rights in the User flags next to the Owner flags, so
    // both are needed for the comparison. The group's read right is there because a replacement
    // file would easily lose it.
    const auto Mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(FPath, Mode));
    TIniFile Ini(FPath);
    Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 2);
    Ini.UpdateFile();
    QCOMPARE(QFile::permissions(FPath), Mode);
    QCOMPARE(TIniFile(FPath).ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 0), 2);
}

void TestIniFile::writableFileInAFolderTheUserCannotWriteTo_data()
{
    // Closing the folder decides how the file is saved, and a read-only file decides whether it is
    // saved at all.
    QTest::addColumn<bool>("lockedFolder");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QByteArray>("outcome");
    QTest::newRow("folder open to the user: replaced in one step") << false << false << QByteArray("saved");
    QTest::newRow("folder closed to the user: written in place") << true << false << QByteArray("saved");
    QTest::newRow("read-only file in a folder closed to the user") << true << true << QByteArray("refused");
}

void TestIniFile::writableFileInAFolderTheUserCannotWriteTo()
{
    QFETCH(bool, lockedFolder);
    QFETCH(bool, readOnlyFile);
    QFETCH(QByteArray, outcome);
    const QString Folder = FDir->filePath(QStringLiteral("folder"));
    const QString File = Folder + QStringLiteral("/pv.ini");
    const QByteArray Before("; the user's notes\r\n[Placement]\r\nTop=1\r\n");
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("folder")));
    WriteBytes(File, Before);
    const auto FileMode =
        readOnlyFile ? QFile::ReadOwner | QFile::ReadGroup : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(File, FileMode));
    QVERIFY(OrdinaryUser::Give(FDir->path()));
    QVERIFY(OrdinaryUser::Give(File));
    QVERIFY(lockedFolder ? OrdinaryUser::Lock(Folder) : OrdinaryUser::Give(Folder));
    // Compared at the end: another number means a new file took this one's place, the same number
    // means it was written in place.
    const ino_t InodeBefore = Inode(File);

    const std::optional<QByteArray> Output = OrdinaryUser::Run([&] {
        // Checked as the user who will save. If the folder is open when it should be closed, or
        // the reverse, the text returned matches neither outcome and the comparison below fails
        // with it.
        if (OrdinaryUser::MayCreateIn(Folder) == lockedFolder)
            return QByteArray("the folder's permissions are not what the test needs");
        TIniFile Ini(File);
        Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 2);
        try {
            Ini.UpdateFile();
        } catch (const EIniFileError &) {
            return QByteArray("refused");
        }
        return QByteArray("saved");
    });

    QVERIFY(Output);
    QCOMPARE(*Output, outcome);
    // Just the digit of Top may differ: the comment and the CR LF line ends stay.
    QCOMPARE(ReadBytes(File),
             outcome == "saved" ? QByteArray("; the user's notes\r\n[Placement]\r\nTop=2\r\n") : Before);
    QCOMPARE(Entries(Folder), QStringList{QStringLiteral("pv.ini")});
    // the file stays the user's, with its permissions
    QCOMPARE(QFileInfo(File).ownerId(), OrdinaryUser::Uid());
    // The User flags depend on who asks, and this process need not be the file's owner, so they
    // are masked out; FileMode has none of them.
    QCOMPARE(QFile::permissions(File) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), FileMode);
    // replaced by a new file where the folder allows it, so that a crash never leaves half a file
    if (outcome == "saved")
        QCOMPARE(Inode(File) != InodeBefore, !lockedFolder);
}

// The file has to be in place before the folder is closed. The checks return from this helper
// only, so callers ask currentTestFailed() before they go on.
void TestIniFile::LockedFolderWithFile(const QString &File, const QByteArray &Text)
{
    const QString Folder = QFileInfo(File).absolutePath();
    QVERIFY(QDir().mkdir(Folder));
    WriteBytes(File, Text);
    // QTemporaryDir makes its folder for the owner alone, and the other user has to pass through
    // it to reach the file.
    QVERIFY(OrdinaryUser::Give(FDir->path()));
    QVERIFY(OrdinaryUser::Give(File));
    QVERIFY(OrdinaryUser::Lock(Folder));
    // If the folder were open to the user, saving would replace the file, and the tests of writing
    // in place would exercise the wrong path.
    const std::optional<QByteArray> Closed =
        OrdinaryUser::Run([&] { return QByteArray(OrdinaryUser::MayCreateIn(Folder) ? "open" : "closed"); });
    QCOMPARE(Closed, std::optional<QByteArray>("closed"));
}

void TestIniFile::writtenInPlaceAKillNeverLeavesTheFileShort()
{
    // The user's own lines, large enough that writing them takes a while, after the key the program writes.
    QByteArray Notes;
    // Each line is 245 bytes (18 + 4 + 1 + 220 + 2), so the notes come to 980,000 bytes.
    for (int I = 0; I < 4000; ++I)
        Notes +=
            "; the user's note " + QByteArray::number(I).rightJustified(4, '0') + ' ' + QByteArray(220, 'n') + "\r\n";
    // The two texts differ in one digit and have the same length, 980,020 bytes, so anything else
    // found after a kill is a damaged file.
    const auto Text = [&](char Top) { return QByteArray("[Placement]\r\nTop=") + Top + "\r\n" + Notes; };
    const QString File = FDir->filePath(QStringLiteral("folder/pv.ini"));
    LockedFolderWithFile(File, Text('1'));
    if (QTest::currentTestFailed())
        return;

    // A fixed seed repeats the same series of random numbers in each run.
    std::mt19937 Random(20261214);
    std::uniform_int_distribution<int> Delay(0, 30);
    for (int Round = 0; Round < 25; ++Round) {
        // Through this pipe the child reports its first finished save, so that the kill falls
        // among later saves and not into its start.
        int Started[2];
        QVERIFY(::pipe(Started) == 0);
        // The program writes the placement over and over, as at each close, until it is killed.
        const pid_t Child = OrdinaryUser::Start([&] {
            ::close(Started[0]);
            TIniFile Ini(File);
            for (int Write = 0;; ++Write) {
                // Alternates between 1 and 2, so successive saves differ.
                Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 1 + Write % 2);
                try {
                    Ini.UpdateFile();
                } catch (const EIniFileError &) {
                    ::_exit(6);
                }
                // One byte after the first save is enough. _exit ends the child at once without
                // running destructors, so it does not delete the temporary folder that the parent
                // still uses.
                if (Write == 0 && ::write(Started[1], "w", 1) != 1)
                    ::_exit(7);
            }
        });
        ::close(Started[1]);
        QVERIFY(Child > 0);
        char Byte = 0;
        // The parent has closed its own writing end, so if the child dies early, read returns 0
        // instead of waiting forever.
        const bool Writing = ::read(Started[0], &Byte, 1) == 1;
        ::close(Started[0]);
        // A pause of 0 to 30 milliseconds lets the kill land at a different point of the writing
        // from round to round.
        QTest::qSleep(Delay(Random));
        ::kill(Child, SIGKILL);
        int Status = 0;
        // Waiting for the child makes sure that nothing is still writing when the file is read.
        QCOMPARE(::waitpid(Child, &Status, 0), Child);
        // Checked only now because a failed check leaves the function; done earlier, it would
        // leave the child running.
        QVERIFY2(Writing, "the writer did not get to write");
        // The file is not restored between rounds: the next child starts from whatever this kill
        // left.
        const QByteArray After = ReadBytes(File);
        QVERIFY2(After == Text('1') || After == Text('2'),
                 qPrintable(QStringLiteral("round %1: the file holds %2 bytes, %3 at first")
                                .arg(Round)
                                .arg(After.size())
                                .arg(Text('1').size())));
    }
}

void TestIniFile::writtenInPlaceAShorterTextEndsTheFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // Top written as 7
    // The new text is 5 bytes shorter. Written over the old one without cutting the file, it would
    // leave the old last 5 bytes, "tes" and the line end, after its own end.
    QTest::newRow("shorter by a value") << QByteArray("[Placement]\r\nTop=123456\r\n; notes\r\n")
                                        << QByteArray("[Placement]\r\nTop=7\r\n; notes\r\n");
    // Here the rest would be "234567" and the line end, 7 bytes that would follow directly on
    // Top=7.
    QTest::newRow("last line is the key")
        << QByteArray("[Placement]\nLeft=1\nTop=-1234567\n") << QByteArray("[Placement]\nLeft=1\nTop=7\n");
    QTest::newRow("longer") << QByteArray("[Placement]\nTop=1\n") << QByteArray("[Placement]\nTop=7\n");
    // The file grows: a blank line, the section and the key go after the user's comment.
    QTest::newRow("a new key") << QByteArray("; only notes\n") << QByteArray("; only notes\n\n[Placement]\nTop=7\n");
}

void TestIniFile::writtenInPlaceAShorterTextEndsTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString File = FDir->filePath(QStringLiteral("folder/pv.ini"));
    LockedFolderWithFile(File, before);
    if (QTest::currentTestFailed())
        return;
    const ino_t InodeBefore = Inode(File);
    const std::optional<QByteArray> Output = OrdinaryUser::Run([&] {
        TIniFile Ini(File);
        Ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 7);
        try {
            Ini.UpdateFile();
        } catch (const EIniFileError &Error) {
            // Handing back the message puts the reason for a failed save into the output of the
            // comparison below.
            return QByteArray(Error.what());
        }
        return QByteArray("saved");
    });
    QCOMPARE(Output, std::optional<QByteArray>("saved"));
    QCOMPARE(ReadBytes(File), after);
    // The same inode shows that the file really was written in place, the case these rows are
    // about.
    QCOMPARE(Inode(File), InodeBefore);
    QCOMPARE(Entries(QFileInfo(File).absolutePath()), QStringList{QStringLiteral("pv.ini")});
}

// Creates a QCoreApplication, so no display is needed. The include after it is required because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
