// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file reader on arbitrary bytes: reading must not fail, and what is written must read back
// after the file is written and read again, while a key that was not written keeps its value.
//
// Input: a section name, a key name and a value (FuzzedDataProvider strings), an integer (from the end of
// the input), then the file's contents.
#include "fuzzcheck.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

const QString Missing = QStringLiteral("\x01missing");

QString TakeString(FuzzedDataProvider &Provider, size_t MaxLength)
{
    const std::string Bytes = Provider.ConsumeRandomLengthString(MaxLength);
    return QString::fromUtf8(Bytes.data(), qsizetype(Bytes.size()));
}

bool SameName(const QString &A, const QString &B) { return A.trimmed().compare(B.trimmed(), Qt::CaseInsensitive) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Writing the file syncs it to disk; in memory that costs nothing, which keeps the run fast.
    static const QTemporaryDir Dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/postvane-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/postvane-fuzz-XXXXXX"));
    const QString Path = Dir.filePath(QStringLiteral("fuzz.ini"));

    FuzzedDataProvider Provider(Data, Size);
    const QString Section = TakeString(Provider, 24);
    const QString Key = TakeString(Provider, 24);
    const QString NumberKey = Key + QStringLiteral("_n");
    const QString Value = TakeString(Provider, 128);
    const int Number = Provider.ConsumeIntegral<int>();
    const std::string Contents = Provider.ConsumeRemainingBytesAsString();
    {
        QFile File(Path);
        Check(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(File.write(Contents.data(), qint64(Contents.size())) == qint64(Contents.size()));
    }

    TIniFile Ini(Path);
    const QString Before = Ini.ReadString(Section, Key, QString());
    Check(Ini.ReadInteger(Section, Key, 7) == ParseIniInteger(Before).value_or(7));
    (void)Ini.ReadBool(Section, Key, true);
    const QString Kept = Ini.ReadString(QStringLiteral("Placement"), QStringLiteral("Top"), Missing);

    // A name or value that the file cannot hold is refused; each write stands on its own.
    bool StringWritten = false;
    bool NumberWritten = false;
    try {
        Ini.WriteString(Section, Key, Value);
        StringWritten = true;
    } catch (const std::invalid_argument &) {}
    try {
        Ini.WriteInteger(Section, NumberKey, Number);
        NumberWritten = true;
    } catch (const std::invalid_argument &) {}
    if (StringWritten)
        Check(Ini.ReadString(Section, Key, Missing) == Value);
    if (NumberWritten)
        Check(Ini.ReadInteger(Section, NumberKey, ~Number) == Number);
    Ini.UpdateFile();

    const TIniFile Reread(Path);
    if (StringWritten)
        Check(Reread.ReadString(Section, Key, Missing) == Value);
    if (NumberWritten)
        Check(Reread.ReadInteger(Section, NumberKey, ~Number) == Number);
    const bool InPlacement = SameName(Section, QStringLiteral("Placement"));
    const bool Overwritten = InPlacement &&
        ((StringWritten && SameName(Key, QStringLiteral("Top"))) ||
         (NumberWritten && SameName(NumberKey, QStringLiteral("Top"))));
    if (!Overwritten)
        Check(Reread.ReadString(QStringLiteral("Placement"), QStringLiteral("Top"), Missing) == Kept);
    return 0;
}
