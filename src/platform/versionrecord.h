// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QIODevice;

// The executable's version record: the four parts of its file version, as Windows keeps them in the fixed
// part of a version resource (major and minor in the most significant 32-bit word, release and build in the
// least significant one).
//
// On Windows the record is the executable's VERSIONINFO resource. On ELF systems it lives in a section of its
// own, VersionRecordSection, added by the CMake function postvane_add_version_record
// (cmake/VersionRecord.cmake), laid out like the Windows fixed file information in the file's byte order:
//
//   offset  size  field
//        0     4  signature 0xFEEF04BD
//        4     4  structure version 0x00010000
//        8     4  file version, most significant word (major << 16 | minor)
//       12     4  file version, least significant word (release << 16 | build)
//       16     4  product version, most significant word
//       20     4  product version, least significant word
//       24    28  flags mask, flags, OS, type, subtype, date (two words): not read
//       52     2  language 0x0409
//       54     2  code page 0x04E4
struct TFileVersion
{
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;

    friend bool operator==(const TFileVersion &A, const TFileVersion &B)
    {
        return A.Major == B.Major && A.Minor == B.Minor && A.Release == B.Release && A.Build == B.Build;
    }
    friend bool operator!=(const TFileVersion &A, const TFileVersion &B) { return !(A == B); }
};

// The name of the ELF section; cmake/VersionRecord.cmake writes the same name.
inline constexpr char VersionRecordSection[] = ".pvversion";
inline constexpr quint32 VersionRecordSignature = 0xFEEF04BD;
inline constexpr quint32 VersionRecordStrucVersion = 0x00010000;
inline constexpr int VersionRecordSize = 56;

// The file version recorded in the executable FileName; empty when the file cannot be read, is not an
// executable of this platform's format, carries no record, or its record is damaged.
std::optional<TFileVersion> ReadVersionRecord(const QString &FileName);

// The same for an ELF image read from Device (open for reading, random access); used where the image is not
// a file of its own.
std::optional<TFileVersion> ReadElfVersionRecord(QIODevice &Device);
