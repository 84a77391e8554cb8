// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QString Name(const char *Text) { return QString::fromLatin1(Text); }

} // namespace

namespace Settings {

TIntegerSetting Zoom(const char *Application)
{
    return {{ZoomSection, Application, TSettingScope::Window}, 100, 25, 500};
}

std::vector<TKnownKey> All(const QStringList &ZoomKeys)
{
    const auto Known = [](const TSettingKey &Key) { return TKnownKey{Name(Key.Section), Name(Key.Name), Key.Scope}; };
    std::vector<TKnownKey> Keys;
    for (const TSettingKey *Key : std::initializer_list<const TSettingKey *>{&Top, &Left, &Width, &Height, &Maximized})
        Keys.push_back(Known(*Key));
    for (const QString &Key : ZoomKeys)
        Keys.push_back({Name(ZoomSection), Key, TSettingScope::Window});
    for (const TSettingKey *Key : std::initializer_list<const TSettingKey *>{
             &Background, &Autostart, &DoNotDisturb, &ColorScheme, &SignInUserAgent, &RestHiddenAfter})
        Keys.push_back(Known(*Key));
    return Keys;
}

std::chrono::minutes ParseMinutes(const TMinutesSetting &Setting, const QString &Text)
{
    if (Text.isNull())
        return Setting.Default;
    qint64 Minutes = 0;
    if (const std::optional<qint32> Value = ParseIniInteger(Text)) {
        Minutes = *Value;
    } else {
        // A decimal number too long for the reader still says which end it means.
        static const QRegularExpression LongNumber(QStringLiteral("^([+-]?)[0-9]+$"));
        const QRegularExpressionMatch Match = LongNumber.match(Text);
        if (!Match.hasMatch())
            return Setting.Default;
        Minutes = Match.captured(1) == QLatin1String("-") ? -1 : Setting.Maximum.count() + 1;
    }
    if (Minutes == 0)
        return std::chrono::minutes::zero();
    return std::chrono::minutes(std::clamp<qint64>(Minutes, Setting.Minimum.count(), Setting.Maximum.count()));
}

int ParseChoice(const TChoiceSetting &Setting, const QString &Text)
{
    const QString Plain = Text.trimmed().toLower();
    for (size_t Index = 0; Index < Setting.Choices.size(); ++Index)
        if (Plain == QLatin1String(Setting.Choices[Index]))
            return static_cast<int>(Index);
    return 0;
}

} // namespace Settings

QString TSettingsFile::Text(const TSettingKey &Setting) const
{
    return FIni.ReadString(Name(Setting.Section), Name(Setting.Name), QString());
}

bool TSettingsFile::Read(const TBoolSetting &Setting) const
{
    return FIni.ReadBool(Name(Setting.Section), Name(Setting.Name), Setting.Default);
}

bool TSettingsFile::Read(const TSwitchSetting &Setting) const { return Text(Setting) == QLatin1String("1"); }

std::optional<int> TSettingsFile::Stored(const TIntegerSetting &Setting) const
{
    const std::optional<qint32> Value = ParseIniInteger(Text(Setting));
    if (!Value || *Value < Setting.Minimum || *Value > Setting.Maximum)
        return std::nullopt;
    return *Value;
}

int TSettingsFile::Read(const TIntegerSetting &Setting) const { return Stored(Setting).value_or(Setting.Default); }

std::chrono::minutes TSettingsFile::Read(const TMinutesSetting &Setting) const
{
    return Settings::ParseMinutes(Setting, Text(Setting));
}

int TSettingsFile::Read(const TChoiceSetting &Setting) const { return Settings::ParseChoice(Setting, Text(Setting)); }

QString TSettingsFile::Read(const TTextSetting &Setting) const { return Text(Setting); }

void TSettingsFile::Write(const TBoolSetting &Setting, bool Value)
{
    FIni.WriteBool(Name(Setting.Section), Name(Setting.Name), Value);
}

void TSettingsFile::Write(const TSwitchSetting &Setting, bool On)
{
    FIni.WriteString(Name(Setting.Section), Name(Setting.Name), On ? QStringLiteral("1") : QStringLiteral("0"));
}

void TSettingsFile::Write(const TIntegerSetting &Setting, int Value)
{
    FIni.WriteInteger(Name(Setting.Section), Name(Setting.Name), Value);
}

void TSettingsFile::Write(const TChoiceSetting &Setting, int Choice)
{
    const auto Index = std::size_t(qBound(0, Choice, int(Setting.Choices.size()) - 1));
    FIni.WriteString(Name(Setting.Section), Name(Setting.Name), QString::fromLatin1(Setting.Choices[Index]));
}

void TSettingsFile::Write(const TMinutesSetting &Setting, std::chrono::minutes Value)
{
    const std::chrono::minutes Kept =
        Value.count() <= 0 ? std::chrono::minutes::zero() : std::clamp(Value, Setting.Minimum, Setting.Maximum);
    FIni.WriteInteger(Name(Setting.Section), Name(Setting.Name), int(Kept.count()));
}

void TSettingsFile::Save() { FIni.UpdateFile(); }
