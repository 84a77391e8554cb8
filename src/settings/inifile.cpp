// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool IsQuote(QChar C) { return C == QLatin1Char('"') || C == QLatin1Char('\''); }

bool HasQuotePair(const QString &Value)
{
    return Value.size() >= 2 && IsQuote(Value.front()) && Value.front() == Value.back();
}

bool HasLineBreak(const QString &Text) { return Text.contains(QLatin1Char('\n')) || Text.contains(QLatin1Char('\r')); }

QString CheckedSection(const QString &Section)
{
    QString Name = Section.trimmed();
    if (Name.isEmpty() || HasLineBreak(Name) || Name.contains(QLatin1Char(']')))
        throw std::invalid_argument("TIniFile: section name cannot be stored in an ini file");
    return Name;
}

QString CheckedIdent(const QString &Ident)
{
    QString Name = Ident.trimmed();
    if (Name.isEmpty() || HasLineBreak(Name) || Name.contains(QLatin1Char('=')) || Name.startsWith(QLatin1Char('[')) ||
        Name.startsWith(QLatin1Char(';')) || Name.startsWith(QLatin1Char('#')))
        throw std::invalid_argument("TIniFile: key name cannot be stored in an ini file");
    return Name;
}

// The value as it is written after "=": quoted when reading it back would otherwise drop blanks at its ends
// or a pair of quotes that belongs to it.
QString EncodedValue(const QString &Value)
{
    if (HasLineBreak(Value))
        throw std::invalid_argument("TIniFile: a value cannot contain a line break");
    if (Value.trimmed() != Value || HasQuotePair(Value))
        return QLatin1Char('"') + Value + QLatin1Char('"');
    return Value;
}

// A line's text. Unlike QString::fromUtf8, this keeps a U+FEFF at the start of the line: only the file's
// first bytes can be a byte order mark, and a key may begin with that character.
QString DecodeLine(const QByteArray &Raw)
{
    QStringDecoder Decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return Decoder.decode(Raw);
}

QString SystemReason(int ErrorCode) { return qt_error_string(ErrorCode); }

} // namespace

TIniFile::TIniFile(const QString &FileName) : FFileName(FileName)
{
    QFile File(FFileName);
    if (!File.open(QIODevice::ReadOnly)) {
        if (File.exists())
            FReadError = File.errorString();
        return;
    }
    QByteArray Data = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        FReadError = File.errorString();
        return;
    }
    // Some tools add a second byte order mark to a file that has one; none of them is part of the text, and
    // the file is written without any.
    while (Data.startsWith(Utf8Bom))
        Data.remove(0, Utf8Bom.size());

    QList<QByteArray> Raw = Data.split('\n');
    // A file that ends with a line break does not have an empty last line.
    if (!Raw.isEmpty() && Raw.back().isEmpty())
        Raw.removeLast();
    if (!Raw.isEmpty() && Raw.front().endsWith('\r')) {
        FLineEnd = "\r\n";
        // The file is written with a line break after every line; an unterminated last one gets the file's.
        if (!Data.endsWith('\n') && !Raw.back().endsWith('\r'))
            Raw.back() += '\r';
    }
    FLines.reserve(size_t(Raw.size()));
    for (const QByteArray &Line : Raw)
        FLines.push_back(ParseLine(Line));
}

TIniFile::TLine TIniFile::ParseLine(const QByteArray &Raw)
{
    TLine Line;
    Line.Raw = Raw;
    const QString Text = DecodeLine(Raw).trimmed();
    if (Text.isEmpty() || Text.startsWith(QLatin1Char(';')) || Text.startsWith(QLatin1Char('#')))
        return Line;
    if (Text.startsWith(QLatin1Char('['))) {
        const qsizetype Close = Text.indexOf(QLatin1Char(']'));
        Line.Kind = TLine::TKind::Section;
        Line.Name = Text.mid(1, Close < 0 ? -1 : Close - 1).trimmed();
        return Line;
    }
    const qsizetype Eq = Text.indexOf(QLatin1Char('='));
    if (Eq <= 0)
        return Line;
    Line.Name = Text.left(Eq).trimmed();
    if (Line.Name.isEmpty())
        return Line;
    Line.Kind = TLine::TKind::Key;
    Line.Value = Text.mid(Eq + 1).trimmed();
    return Line;
}

std::optional<qsizetype> TIniFile::FindSection(const QString &Section) const
{
    const QString Name = Section.trimmed();
    for (qsizetype I = 0; I < qsizetype(FLines.size()); ++I) {
        const TLine &Line = FLines[size_t(I)];
        if (Line.Kind == TLine::TKind::Section && Line.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return I;
    }
    return std::nullopt;
}

std::optional<qsizetype> TIniFile::FindKey(qsizetype SectionLine, const QString &Ident) const
{
    const QString Name = Ident.trimmed();
    for (qsizetype I = SectionLine + 1; I < qsizetype(FLines.size()); ++I) {
        const TLine &Line = FLines[size_t(I)];
        if (Line.Kind == TLine::TKind::Section)
            break;
        if (Line.Kind == TLine::TKind::Key && Line.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return I;
    }
    return std::nullopt;
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const auto SectionLine = FindSection(Section);
    if (!SectionLine)
        return Default;
    const auto KeyLine = FindKey(*SectionLine, Ident);
    if (!KeyLine)
        return Default;
    const QString &Value = FLines[size_t(*KeyLine)].Value;
    return HasQuotePair(Value) ? Value.mid(1, Value.size() - 2) : Value;
}

int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    return ParseIniInteger(ReadString(Section, Ident, QString())).value_or(Default);
}

bool TIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    const QString SectionName = CheckedSection(Section);
    const QString KeyName = CheckedIdent(Ident);
    const QByteArray Encoded = EncodedValue(Value).toUtf8();
    const QByteArray Cr = FLineEnd.startsWith('\r') ? QByteArray("\r") : QByteArray();

    const auto SectionLine = FindSection(SectionName);
    if (!SectionLine) {
        if (!FLines.empty() && !DecodeLine(FLines.back().Raw).trimmed().isEmpty())
            FLines.push_back(ParseLine(Cr));
        FLines.push_back(ParseLine('[' + SectionName.toUtf8() + ']' + Cr));
        FLines.push_back(ParseLine(KeyName.toUtf8() + '=' + Encoded + Cr));
        return;
    }

    if (const auto KeyLine = FindKey(*SectionLine, KeyName)) {
        // The key keeps its own spelling and everything up to "="; only the value changes.
        TLine &Line = FLines[size_t(*KeyLine)];
        const QByteArray OwnCr = Line.Raw.endsWith('\r') ? QByteArray("\r") : QByteArray();
        Line = ParseLine(Line.Raw.left(Line.Raw.indexOf('=') + 1) + Encoded + OwnCr);
        return;
    }

    // A new key goes after the section's last key, ahead of any comment or blank line that leads into the
    // next section.
    qsizetype InsertAt = *SectionLine + 1;
    for (qsizetype I = InsertAt; I < qsizetype(FLines.size()); ++I) {
        if (FLines[size_t(I)].Kind == TLine::TKind::Section)
            break;
        if (FLines[size_t(I)].Kind == TLine::TKind::Key)
            InsertAt = I + 1;
    }
    FLines.insert(FLines.begin() + InsertAt, ParseLine(KeyName.toUtf8() + '=' + Encoded + Cr));
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::UpdateFile() const
{
    const QFileInfo Existing(FFileName);
    if (Existing.exists()) {
        if (!Existing.isFile())
            throw EIniFileError(FFileName, SystemReason(EISDIR));
        // Writing what was read would drop the contents that could not be read.
        if (!FReadError.isNull())
            throw EIniFileError(FFileName, FReadError);
        // Replacing the file by renaming would ignore its permissions, so a read-only file is refused here.
        // These are the file's own permission bits (WriteUser says what this process may do instead, and is
        // always set for the superuser).
        constexpr auto AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!(Existing.permissions() & AnyWrite))
            throw EIniFileError(FFileName, QStringLiteral("the file is read-only"));
#ifdef Q_OS_UNIX
        if (::access(QFile::encodeName(FFileName).constData(), W_OK) != 0)
            throw EIniFileError(FFileName, SystemReason(errno));
#else
        if (!Existing.isWritable())
            throw EIniFileError(FFileName, SystemReason(EACCES));
#endif
    }

    QByteArray Data;
    for (const TLine &Line : FLines) {
        Data += Line.Raw;
        Data += '\n';
    }

    QSaveFile File(FFileName);
    if (!File.open(QIODevice::WriteOnly)) {
#ifdef Q_OS_UNIX
        // A file the user may write, in a folder where this process may not create the new file, is written
        // over in place: not in one step, but never shorter than it was until the new text is all there.
        // (The folder of the file a link leads to: that is where the new file would have been made.)
        const QByteArray Folder = QFile::encodeName(QFileInfo(Existing.canonicalFilePath()).absolutePath());
        if (Existing.exists() && ::access(Folder.constData(), W_OK) != 0) {
            WriteInPlace(Data);
            return;
        }
#endif
        throw EIniFileError(FFileName, File.errorString());
    }
#ifdef Q_OS_UNIX
    // QSaveFile copies the permission bits; the owner is kept too where this process may set it.
    if (Existing.exists() && (Existing.ownerId() != ::geteuid() || Existing.groupId() != ::getegid())) {
        [[maybe_unused]] const int Ignored = ::fchown(File.handle(), Existing.ownerId(), Existing.groupId());
    }
#endif
    if (File.write(Data) != Data.size()) {
        const QString Reason = File.errorString();
        File.cancelWriting();
        throw EIniFileError(FFileName, Reason);
    }
    if (!File.commit())
        throw EIniFileError(FFileName, File.errorString());
}

#ifdef Q_OS_UNIX
void TIniFile::WriteInPlace(QByteArray Data) const
{
    const int Fd = ::open(QFile::encodeName(FFileName).constData(), O_WRONLY | O_CLOEXEC);
    if (Fd < 0)
        throw EIniFileError(FFileName, SystemReason(errno));
    const auto Fail = [this, Fd](int Error) {
        ::close(Fd);
        throw EIniFileError(FFileName, SystemReason(Error));
    };
    struct stat Status = {};
    if (::fstat(Fd, &Status) != 0)
        Fail(errno);
    const qint64 Held = qint64(Status.st_size);
    // A shorter text is first written followed by a line of blanks, which reading passes over: the file
    // keeps its length until the new text is on disk, and is then cut to it.
    const qint64 Wanted = Data.size();
    if (Wanted < Held)
        Data += QByteArray(Held - Wanted, ' ');
    for (qint64 Done = 0; Done < Data.size();) {
        const ssize_t Written = ::pwrite(Fd, Data.constData() + Done, size_t(Data.size() - Done), off_t(Done));
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            Fail(Written < 0 ? errno : ENOSPC);
        Done += Written;
    }
    if (::fsync(Fd) != 0)
        Fail(errno);
    if (Wanted < Held) {
        if (::ftruncate(Fd, off_t(Wanted)) != 0 || ::fsync(Fd) != 0)
            Fail(errno);
    }
    if (::close(Fd) != 0)
        throw EIniFileError(FFileName, SystemReason(errno));
}
#endif

EIniFileError::EIniFileError(const QString &FileName, const QString &Reason)
    : std::runtime_error(
          QStringLiteral("Cannot write the settings file \"%1\": %2").arg(FileName, Reason).toStdString()),
      FFileName(FileName), FReason(Reason)
{}

std::optional<qint32> ParseIniInteger(const QString &Text)
{
    const qsizetype N = Text.size();
    qsizetype I = 0;
    bool Negative = false;
    if (I < N && (Text[I] == QLatin1Char('+') || Text[I] == QLatin1Char('-'))) {
        Negative = Text[I] == QLatin1Char('-');
        ++I;
    }
    bool Hex = false;
    if (I < N && (Text[I] == QLatin1Char('$') || Text[I] == QLatin1Char('x') || Text[I] == QLatin1Char('X'))) {
        Hex = true;
        ++I;
    } else if (I + 1 < N && Text[I] == QLatin1Char('0') &&
               (Text[I + 1] == QLatin1Char('x') || Text[I + 1] == QLatin1Char('X'))) {
        Hex = true;
        I += 2;
    }
    if (I == N)
        return std::nullopt;

    const quint64 Limit = Hex ? 0xFFFFFFFFu : (Negative ? 0x80000000u : 0x7FFFFFFFu);
    const unsigned Base = Hex ? 16 : 10;
    quint64 Acc = 0;
    for (; I < N; ++I) {
        const char16_t C = Text[I].unicode();
        unsigned Digit;
        if (C >= u'0' && C <= u'9')
            Digit = unsigned(C - u'0');
        else if (Hex && C >= u'a' && C <= u'f')
            Digit = unsigned(C - u'a' + 10);
        else if (Hex && C >= u'A' && C <= u'F')
            Digit = unsigned(C - u'A' + 10);
        else
            return std::nullopt;
        Acc = Acc * Base + Digit;
        if (Acc > Limit)
            return std::nullopt;
    }
    if (Hex) {
        // The digits are a 32-bit pattern; a sign negates that pattern, as the classic runtime does.
        const quint32 Pattern = Negative ? 0u - quint32(Acc) : quint32(Acc);
        return qint32(Pattern);
    }
    return qint32(Negative ? -qint64(Acc) : qint64(Acc));
}
