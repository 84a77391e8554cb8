// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

// The settings file: a Windows-style ini file ("[Section]" headers and "Key=Value" lines).
//
// The whole file is read once, on construction; reads and writes work on that copy, and UpdateFile writes
// it back. A missing or unreadable file reads as empty; an unreadable one is not written over.
//
// - Section and key names are compared without regard to letter case, blanks around them ignored. When a
//   name occurs more than once, the first occurrence wins; a repeated section's keys are not looked at.
// - Lines starting with ";" or "#" are comments. Comments, blank lines, lines that are neither a header nor
//   a key, and every section and key the program does not write are written back byte for byte, in place.
// - Values: blanks around a value are ignored, and one pair of matching quotes ("..." or '...') around it is
//   removed, as Windows does; that is how a value with blanks at its ends is kept. WriteString adds such a
//   pair when the value would not read back otherwise.
// - Integers (ReadInteger): an optional sign, then decimal digits, or hexadecimal digits after "$", "x" or
//   "0x" (letter in either case). Hexadecimal digits give a 32-bit pattern taken as signed, so "0xFFFFFFFF"
//   reads as -1 and "0x80000000" as -2147483648, as the classic runtime reads them; more than 32 bits, a
//   decimal value out of the 32-bit signed range, or any other text yields the default.
// - Encoding: read as UTF-8, byte order marks at the start of the file skipped, invalid bytes read as
//   U+FFFD (the lines they are on are still written back unchanged unless the program writes to them);
//   written as UTF-8 without a byte order mark. New lines take the line ending of the file's first line.
// - Keys before the first section header belong to no section and are never found.
// - UpdateFile replaces the file in one step (a new file beside it, renamed over it), so a crash or a full
//   disk leaves the old file intact. Where the folder does not let this process create that new file, a file
//   it may write is written over in place instead, never truncated first: a shorter text goes on disk followed
//   by a line of blanks (which reading passes over) and the file is cut to it only once that is on disk, so a
//   kill part-way never leaves the file empty or shorter than it was. A file the user made read-only
//   (no write permission at all, or none for this process) is left alone: UpdateFile throws instead, also for the
//   superuser, who could otherwise replace it. The file's permission bits, and its owner where this process may set
//   them, are kept.
class TIniFile
{
public:
    explicit TIniFile(const QString &FileName);

    QString FileName() const { return FFileName; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    // Read as an integer: any non-zero value is true.
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;

    // The writers throw std::invalid_argument for a name or value the file could not give back: an empty
    // name, a line break anywhere, "]" in a section name, "=" in a key, a key starting with "[", ";" or "#".
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Ident, int Value);
    // Written as "1" or "0".
    void WriteBool(const QString &Section, const QString &Ident, bool Value);

    // Writes the file; throws EIniFileError when it cannot.
    void UpdateFile() const;

private:
    struct TLine
    {
        QByteArray Raw; // the line as it was read, without its "\n", with its "\r" if it had one
        enum class TKind { Other, Section, Key } Kind = TKind::Other;
        QString Name;  // section or key name, trimmed
        QString Value; // for a key: its value, trimmed, quotes not yet removed
    };

    static TLine ParseLine(const QByteArray &Raw);
    // Writes Data over the file without replacing it, never leaving it shorter than it was before Data is
    // all on disk; throws EIniFileError when it cannot.
    void WriteInPlace(QByteArray Data) const;
    std::optional<qsizetype> FindSection(const QString &Section) const;
    std::optional<qsizetype> FindKey(qsizetype SectionLine, const QString &Ident) const;

    QString FFileName;
    QString FReadError; // why an existing file could not be read; null when it was read or is missing
    std::vector<TLine> FLines;
    QByteArray FLineEnd = "\n";
};

// Writing the settings file failed; the message names the file and the system's reason.
class EIniFileError : public std::runtime_error
{
public:
    EIniFileError(const QString &FileName, const QString &Reason);

    QString FileName() const { return FFileName; }
    QString Reason() const { return FReason; }

private:
    QString FFileName;
    QString FReason;
};

// The integer in Text as ReadInteger reads it (blanks and quotes already removed); empty if it is none.
std::optional<qint32> ParseIniInteger(const QString &Text);
