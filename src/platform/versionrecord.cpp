// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/versionrecord.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>

#include <string>
#include <vector>
#endif

namespace {

// Bounds for the tables read whole, far above what a linker writes, so that a damaged header cannot make
// the reader allocate the size it claims.
constexpr quint64 MaxSectionTableSize = 16 * 1024 * 1024;

class TElfReader
{
public:
    explicit TElfReader(QIODevice &Device) : FDevice(Device), FSize(quint64(Device.size())) {}

    std::optional<TFileVersion> Read()
    {
        const QByteArray Ident = ReadAt(0, 16);
        if (Ident.size() != 16 ||
            !Ident.startsWith("\x7F"
                              "ELF"))
            return std::nullopt;
        const char Class = Ident[4];
        const char Data = Ident[5];
        if ((Class != 1 && Class != 2) || (Data != 1 && Data != 2))
            return std::nullopt;
        F64 = Class == 2;
        FBigEndian = Data == 2;

        const QByteArray Header = ReadAt(0, F64 ? 64 : 52);
        if (Header.isEmpty())
            return std::nullopt;
        const quint64 TableOffset = F64 ? U64(Header, 0x28) : U32(Header, 0x20);
        const quint16 EntrySize = U16(Header, F64 ? 0x3A : 0x2E);
        quint64 Count = U16(Header, F64 ? 0x3C : 0x30);
        quint64 NamesIndex = U16(Header, F64 ? 0x3E : 0x32);
        if (TableOffset == 0 || EntrySize < (F64 ? 64 : 40))
            return std::nullopt;

        // Section 0 carries the real count and string table index when they do not fit the header.
        const QByteArray First = ReadAt(TableOffset, EntrySize);
        if (First.isEmpty())
            return std::nullopt;
        if (Count == 0)
            Count = SectionSize(First);
        if (NamesIndex == 0xFFFF)
            NamesIndex = U32(First, F64 ? 40 : 24);
        if (Count == 0 || NamesIndex >= Count || Count > MaxSectionTableSize / EntrySize)
            return std::nullopt;

        const QByteArray Table = ReadAt(TableOffset, Count * EntrySize);
        if (Table.isEmpty())
            return std::nullopt;
        const QByteArray Names = Table.mid(qsizetype(NamesIndex * EntrySize), EntrySize);
        const quint64 NamesOffset = SectionOffset(Names);
        const quint64 NamesSize = SectionSize(Names);

        // The name is compared with its terminating zero, so that a longer name does not match.
        const QByteArray Wanted(VersionRecordSection, sizeof(VersionRecordSection));
        for (quint64 I = 1; I < Count; ++I) {
            const QByteArray Section = Table.mid(qsizetype(I * EntrySize), EntrySize);
            const quint64 NameOffset = U32(Section, 0);
            if (NameOffset > NamesSize || quint64(Wanted.size()) > NamesSize - NameOffset)
                continue;
            if (ReadAt(NamesOffset + NameOffset, quint64(Wanted.size())) != Wanted)
                continue;
            constexpr quint32 NoBits = 8;
            if (U32(Section, 4) == NoBits || SectionSize(Section) < quint64(VersionRecordSize))
                return std::nullopt;
            return ParseRecord(ReadAt(SectionOffset(Section), VersionRecordSize));
        }
        return std::nullopt;
    }

private:
    // Exactly Length bytes at Offset, or nothing.
    QByteArray ReadAt(quint64 Offset, quint64 Length)
    {
        if (Offset > FSize || Length > FSize - Offset || !FDevice.seek(qint64(Offset)))
            return QByteArray();
        QByteArray Bytes = FDevice.read(qint64(Length));
        return quint64(Bytes.size()) == Length ? Bytes : QByteArray();
    }

    quint16 U16(const QByteArray &Bytes, qsizetype At) const
    {
        return FBigEndian ? qFromBigEndian<quint16>(Bytes.constData() + At)
                          : qFromLittleEndian<quint16>(Bytes.constData() + At);
    }
    quint32 U32(const QByteArray &Bytes, qsizetype At) const
    {
        return FBigEndian ? qFromBigEndian<quint32>(Bytes.constData() + At)
                          : qFromLittleEndian<quint32>(Bytes.constData() + At);
    }
    quint64 U64(const QByteArray &Bytes, qsizetype At) const
    {
        return FBigEndian ? qFromBigEndian<quint64>(Bytes.constData() + At)
                          : qFromLittleEndian<quint64>(Bytes.constData() + At);
    }
    quint64 SectionOffset(const QByteArray &Section) const { return F64 ? U64(Section, 24) : U32(Section, 16); }
    quint64 SectionSize(const QByteArray &Section) const { return F64 ? U64(Section, 32) : U32(Section, 20); }

    std::optional<TFileVersion> ParseRecord(const QByteArray &Record) const
    {
        if (Record.size() != VersionRecordSize || U32(Record, 0) != VersionRecordSignature ||
            U32(Record, 4) != VersionRecordStrucVersion)
            return std::nullopt;
        const quint32 High = U32(Record, 8);
        const quint32 Low = U32(Record, 12);
        return TFileVersion{quint16(High >> 16), quint16(High & 0xFFFF), quint16(Low >> 16), quint16(Low & 0xFFFF)};
    }

    QIODevice &FDevice;
    const quint64 FSize;
    bool F64 = false;
    bool FBigEndian = false;
};

} // namespace

std::optional<TFileVersion> ReadElfVersionRecord(QIODevice &Device)
{
    if (!Device.isOpen() || !Device.isReadable() || Device.isSequential())
        return std::nullopt;
    return TElfReader(Device).Read();
}

std::optional<TFileVersion> ReadVersionRecord(const QString &FileName)
{
#ifdef Q_OS_WIN
    const std::wstring Path = QDir::toNativeSeparators(FileName).toStdWString();
    DWORD Ignored = 0;
    const DWORD Size = GetFileVersionInfoSizeW(Path.c_str(), &Ignored);
    if (Size == 0)
        return std::nullopt;
    std::vector<unsigned char> Buffer(Size);
    if (!GetFileVersionInfoW(Path.c_str(), 0, Size, Buffer.data()))
        return std::nullopt;
    void *Root = nullptr;
    UINT RootSize = 0;
    if (!VerQueryValueW(Buffer.data(), L"\\", &Root, &RootSize) || !Root || RootSize < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto *Info = static_cast<const VS_FIXEDFILEINFO *>(Root);
    return TFileVersion{HIWORD(Info->dwFileVersionMS), LOWORD(Info->dwFileVersionMS), HIWORD(Info->dwFileVersionLS),
                        LOWORD(Info->dwFileVersionLS)};
#else
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ReadElfVersionRecord(File);
#endif
}
