// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/versionrecord.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Checks the reading of a version record from ELF files by three routes. Probe programs are run
// and their printed version compared; files on disk, among them damaged copies of a probe, are
// read by path; and small images built in memory by TElfImage are read through a buffer, which
// covers word sizes and byte orders the probe does not have. Reading gives an optional version,
// empty when there is no usable record. The type is declared to Qt's meta-type system here so that
// it can be a column of test data.
Q_DECLARE_METATYPE(std::optional<TFileVersion>)

namespace {

// The same version stands as text in getAppVersionOfProbes_data() and as words in
// ProbeRecordStart(); the three must change together with the probe's record.
const std::optional<TFileVersion> ProbeVersion = TFileVersion{10, 0, 2, 345};
const std::optional<TFileVersion> NoRecord;

// A file that cannot be opened gives the same empty result as an empty file, so callers have to
// check the contents.
QByteArray ReadBytes(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    // A partial write counts as failure too; otherwise a row could test a shorter file than it
    // describes.
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Bytes) == Bytes.size();
}

// The record as the build writes it for ProbeVersion, in little-endian order: signature, structure version
// and the file version words; used to find the record in the probe's file.
QByteArray ProbeRecordStart()
{
    QByteArray Bytes(16, '\0');
    qToLittleEndian<quint32>(VersionRecordSignature, Bytes.data());
    qToLittleEndian<quint32>(VersionRecordStrucVersion, Bytes.data() + 4);
    // Each word holds two parts of the version, the first in the upper half: 10.0 becomes
    // 0x000A0000, and 2.345 below becomes 0x00020159.
    qToLittleEndian<quint32>(10u << 16 | 0u, Bytes.data() + 8);
    qToLittleEndian<quint32>(2u << 16 | 345u, Bytes.data() + 12);
    return Bytes;
}

// A minimal ELF image: header, section name table, one more section, section header table.
struct TElfImage
{
    bool Is64 = true;
    bool BigEndian = false;
    bool ExtendedNumbering = false; // section count and name table index kept in section 0
    QByteArray SectionName = VersionRecordSection;
    quint32 SectionType = 1; // SHT_PROGBITS
    QByteArray Contents;

    // Writes in the byte order of the image and never enlarges the array: At plus the size of T
    // must lie within it. Callers name T explicitly because it sets the width of the field,
    // whatever the type of the value.
    template<typename T> void Put(QByteArray &Bytes, qsizetype At, T Value) const
    {
        if (BigEndian)
            qToBigEndian<T>(Value, Bytes.data() + At);
        else
            qToLittleEndian<T>(Value, Bytes.data() + At);
    }

    // Uses the current BigEndian, so set that before calling. High and Low are stored twice, at 8
    // and at 16, and bytes not written stay zero. The last write ends at byte 56, so
    // VersionRecordSize must not be less. The signature is a parameter to let a row store a wrong
    // one.
    QByteArray Record(quint32 Signature, quint32 High, quint32 Low) const
    {
        QByteArray Bytes(VersionRecordSize, '\0');
        Put<quint32>(Bytes, 0, Signature);
        Put<quint32>(Bytes, 4, VersionRecordStrucVersion);
        Put<quint32>(Bytes, 8, High);
        Put<quint32>(Bytes, 12, Low);
        Put<quint32>(Bytes, 16, High);
        Put<quint32>(Bytes, 20, Low);
        Put<quint16>(Bytes, 52, 0x0409);
        Put<quint16>(Bytes, 54, 0x04E4);
        return Bytes;
    }

    QByteArray Build() const
    {
        const int HeaderSize = Is64 ? 64 : 52;
        const int EntrySize = Is64 ? 64 : 40;
        // The explicit length keeps the embedded zero bytes. Names then start at fixed offsets:
        // the empty name at 0, ".shstrtab" at 1 and SectionName at 11, which are the offsets given
        // to Section() below.
        const QByteArray Names = QByteArray("\0.shstrtab\0", 11) + SectionName + '\0';
        const qsizetype NamesAt = HeaderSize;
        const qsizetype ContentsAt = NamesAt + Names.size();
        const qsizetype TableAt = ContentsAt + Contents.size();

        // Room for three section entries, all zero. Section 0 stays that way unless extended
        // numbering uses it.
        QByteArray Image(TableAt + 3 * EntrySize, '\0');
        // The literal is split because E and F are hexadecimal digits and would otherwise be read
        // as part of the \x escape.
        Image.replace(0, 4,
                      "\x7F"
                      "ELF");
        Image[4] = Is64 ? 2 : 1;
        Image[5] = BigEndian ? 2 : 1;
        Image[6] = 1;
        Put<quint16>(Image, 16, 2); // ET_EXEC
        Put<quint32>(Image, 20, 1);
        // Addresses and offsets are 8 bytes wide in a 64-bit header and 4 in a 32-bit one, so this
        // field and those after it also move.
        if (Is64)
            Put<quint64>(Image, 0x28, quint64(TableAt));
        else
            Put<quint32>(Image, 0x20, quint32(TableAt));
        Put<quint16>(Image, Is64 ? 0x34 : 0x28, quint16(HeaderSize));
        Put<quint16>(Image, Is64 ? 0x3A : 0x2E, quint16(EntrySize));
        // With extended numbering the header holds 0 and 0xFFFF as markers, and the real count and
        // name table index are looked up in section 0.
        Put<quint16>(Image, Is64 ? 0x3C : 0x30, ExtendedNumbering ? 0 : 3);
        Put<quint16>(Image, Is64 ? 0x3E : 0x32, ExtendedNumbering ? 0xFFFF : 1);
        Image.replace(NamesAt, Names.size(), Names);
        Image.replace(ContentsAt, Contents.size(), Contents);

        // Fills one entry of the section table. Only the fields set here differ from zero; name
        // and type have the same place in both classes, the others do not.
        auto Section = [&](int Index, quint32 Name, quint32 Type, quint64 Offset, quint64 Size, quint32 Link) {
            const qsizetype At = TableAt + Index * EntrySize;
            Put<quint32>(Image, At, Name);
            Put<quint32>(Image, At + 4, Type);
            if (Is64) {
                Put<quint64>(Image, At + 24, Offset);
                Put<quint64>(Image, At + 32, Size);
                Put<quint32>(Image, At + 40, Link);
            } else {
                Put<quint32>(Image, At + 16, quint32(Offset));
                Put<quint32>(Image, At + 20, quint32(Size));
                Put<quint32>(Image, At + 24, Link);
            }
        };
        // Size carries the section count, 3, and Link the index of the name table, 1.
        if (ExtendedNumbering)
            Section(0, 0, 0, 0, 3, 1);
        Section(1, 1, 3 /* SHT_STRTAB */, quint64(NamesAt), quint64(Names.size()), 0);
        Section(2, 11, SectionType, quint64(ContentsAt), quint64(Contents.size()), 0);
        return Image;
    }
};

} // namespace

// Found by QCOMPARE through argument-dependent lookup, for readable failures.
char *toString(const std::optional<TFileVersion> &Version)
{
    // Qt Test releases the returned text with delete[], so both results are allocated by qstrdup
    // rather than pointing to a literal or a temporary.
    if (!Version)
        return qstrdup("no record");
    return qstrdup(QByteArray::number(Version->Major) + '.' + QByteArray::number(Version->Minor) + '.' +
                   QByteArray::number(Version->Release) + '.' + QByteArray::number(Version->Build));
}

class TestVersionRecord : public QObject
{
    Q_OBJECT

private slots:
    void getAppVersionOfProbes_data();
    void getAppVersionOfProbes();
    void readsProbeFiles();
    void damagedFiles_data();
    void damagedFiles();
    void elfLayouts_data();
    void elfLayouts();
};

void TestVersionRecord::getAppVersionOfProbes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("record") << PROBE_WITH_RECORD << QStringList() << "[10.0.2.345]";
    QTest::newRow("record, no application object") << PROBE_WITH_RECORD << QStringList{"--no-app"} << "[10.0.2.345]";
    QTest::newRow("no record") << PROBE_WITHOUT_RECORD << QStringList() << "[]";
    QTest::newRow("no record, no application object") << PROBE_WITHOUT_RECORD << QStringList{"--no-app"} << "[]";
}

void TestVersionRecord::getAppVersionOfProbes()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QProcess Probe;
    Probe.start(program, arguments);
    // Also fails when the program could not be started, and the error string then tells why.
    QVERIFY2(Probe.waitForFinished(30000), qPrintable(Probe.errorString()));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(Probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(Probe.readAllStandardOutput()).trimmed(), expected);
}

void TestVersionRecord::readsProbeFiles()
{
    QCOMPARE(ReadVersionRecord(QStringLiteral(PROBE_WITH_RECORD)), ProbeVersion);
    // The reader's own constants are in this file and in the probe without a record; neither has the section.
    QCOMPARE(ReadVersionRecord(QStringLiteral(PROBE_WITHOUT_RECORD)), NoRecord);
    QCOMPARE(ReadVersionRecord(QCoreApplication::applicationFilePath()), NoRecord);
}

void TestVersionRecord::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    const QByteArray Probe = ReadBytes(QStringLiteral(PROBE_WITH_RECORD));
    // Stops here if the probe could not be read, since every offset below is taken from its
    // contents.
    QVERIFY(Probe.startsWith("\x7F"
                             "ELF"));
    // The first match is used for all the cuts below. A missing record would give -1, and the rows
    // would then cut at the wrong place.
    const qsizetype RecordAt = Probe.indexOf(ProbeRecordStart());
    QVERIFY(RecordAt > 0);
    // Read as a 64-bit little-endian header, so these rows need a probe built for such a platform.
    const quint64 TableAt = qFromLittleEndian<quint64>(Probe.constData() + 0x28);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("#!/bin/sh\necho 10.0.2.345\n");
    QTest::newRow("magic only") << Probe.left(4);
    // Byte 40 is 0x28, where the offset of the section table would begin: the file ends just
    // before it.
    QTest::newRow("half a header") << Probe.left(40);
    QTest::newRow("header only") << Probe.left(64);
    QTest::newRow("cut before the record") << Probe.left(RecordAt);
    // The signature and both file version words are still there, 16 bytes in all, but an
    // incomplete record must not be used.
    QTest::newRow("cut inside the record") << Probe.left(RecordAt + 20);
    QTest::newRow("cut before the section table") << Probe.left(qsizetype(TableAt));
    QTest::newRow("cut inside the section table") << Probe.left(Probe.size() - 1);
    QByteArray Signature = Probe;
    // One flipped bit is enough: the section is still found, but what it holds is no longer a
    // record.
    Signature[RecordAt] = char(Signature[RecordAt] ^ 0x01);
    QTest::newRow("damaged signature") << Signature;
    QByteArray Table = Probe;
    qToLittleEndian<quint64>(quint64(Probe.size()) + 1, Table.data() + 0x28);
    QTest::newRow("section table beyond the end") << Table;
    QByteArray Class = Probe;
    // Only 1 and 2, for 32-bit and 64-bit, are valid here.
    Class[4] = 3;
    QTest::newRow("unknown class") << Class;
}

void TestVersionRecord::damagedFiles()
{
    QFETCH(QByteArray, contents);
    // Removes the file when it goes out of scope, so it must live until the record has been read.
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("program"));
    QVERIFY(WriteBytes(Path, contents));
    QCOMPARE(ReadVersionRecord(Path), NoRecord);
}

void TestVersionRecord::elfLayouts_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<std::optional<TFileVersion>>("expected");
    // 65535 fills its 16 bits: Low is 0x0003FFFF, which shows a sign extension or a carry into the
    // neighbouring 3.
    const std::optional<TFileVersion> Version = TFileVersion{1, 2, 3, 65535};
    const quint32 High = 1u << 16 | 2u;
    const quint32 Low = 3u << 16 | 65535u;

    for (const bool Is64 : {true, false}) {
        for (const bool BigEndian : {false, true}) {
            TElfImage Image;
            Image.Is64 = Is64;
            Image.BigEndian = BigEndian;
            // Follows the assignment of BigEndian, because the record is encoded at once and
            // Build() copies it unchanged.
            Image.Contents = Image.Record(VersionRecordSignature, High, Low);
            QTest::addRow("%d-bit %s", Is64 ? 64 : 32, BigEndian ? "big-endian" : "little-endian")
                << Image.Build() << Version;
        }
    }
    // The rows below each change one thing in this 64-bit little-endian image, which by itself is
    // readable.
    TElfImage Image;
    Image.Contents = Image.Record(VersionRecordSignature, High, Low);
    TElfImage Extended = Image;
    Extended.ExtendedNumbering = true;
    QTest::newRow("extended section numbering") << Extended.Build() << Version;
    TElfImage Longer = Image;
    // The expected name is a prefix of this one, so comparing only its length would wrongly accept
    // the section.
    Longer.SectionName += "x";
    QTest::newRow("longer section name") << Longer.Build() << NoRecord;
    TElfImage Other = Image;
    Other.SectionName = ".rodata";
    QTest::newRow("record in another section") << Other.Build() << NoRecord;
    TElfImage NoBits = Image;
    // SHT_NOBITS: such a section occupies no space in the file, so the bytes at its offset are not
    // its own, even if they look like a record.
    NoBits.SectionType = 8;
    QTest::newRow("section without contents") << NoBits.Build() << NoRecord;
    TElfImage Short = Image;
    Short.Contents.chop(1);
    QTest::newRow("record one byte short") << Short.Build() << NoRecord;
    TElfImage WrongOrder = Image;
    // Only the signature is swapped; the rest follows the header's byte order, which alone decides
    // how the record is read.
    WrongOrder.Contents = Image.Record(qbswap(VersionRecordSignature), High, Low);
    QTest::newRow("signature in the other byte order") << WrongOrder.Build() << NoRecord;
}

void TestVersionRecord::elfLayouts()
{
    QFETCH(QByteArray, image);
    QFETCH(std::optional<TFileVersion>, expected);
    // The buffer works directly on image, which therefore has to outlive it.
    QBuffer Buffer(&image);
    QVERIFY(Buffer.open(QIODevice::ReadOnly));
    QCOMPARE(ReadElfVersionRecord(Buffer), expected);
}

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_versionrecord.moc"
