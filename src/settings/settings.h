// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/inifile.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <climits>
#include <optional>
#include <vector>

// Every section and key of the settings file, with its type, default and range: the program reads and writes
// the file through these and nothing else. The file's own rules (content the program does not know is kept, a
// value is written only where it changes) are TIniFile's.

// Which file a setting is read from: the window's own (the account's, see TAccount::IniPath), or the
// program's (pv.ini) for every window.
enum class TSettingScope { Window, Program };

struct TSettingKey
{
    const char *Section;
    const char *Name;
    TSettingScope Scope;
};

// An integer where 0 is false and any other is true; missing or not a whole number: the default.
struct TBoolSetting : TSettingKey
{
    bool Default;
};
// A switch written "1" (on) or "0" (off): anything else, or no key, is off.
struct TSwitchSetting : TSettingKey
{
};
// A whole number (a 32-bit one, as the file's reader takes it): one outside Minimum..Maximum, or none, is the
// default.
struct TIntegerSetting : TSettingKey
{
    int Default;
    int Minimum;
    int Maximum;
};
// Minutes: 0 is never; other whole numbers are brought between Minimum and Maximum (a number too long for the
// reader still counts as past its end); missing, empty or anything else is the default.
struct TMinutesSetting : TSettingKey
{
    std::chrono::minutes Default;
    std::chrono::minutes Minimum;
    std::chrono::minutes Maximum;
};
// One of a few names, in any letter case and with spaces around: the index of Choices; anything else is the
// first (the default).
struct TChoiceSetting : TSettingKey
{
    std::vector<const char *> Choices;
};
// Text as it stands in the file; null when there is no key.
struct TTextSetting : TSettingKey
{
};

namespace Settings {

// [Placement]: the window's outer bounds in the normal state, and whether it was maximised.
inline const TIntegerSetting Top{{"Placement", "Top", TSettingScope::Window}, 0, INT_MIN, INT_MAX};
inline const TIntegerSetting Left{{"Placement", "Left", TSettingScope::Window}, 0, INT_MIN, INT_MAX};
inline const TIntegerSetting Width{{"Placement", "Width", TSettingScope::Window}, 0, INT_MIN, INT_MAX};
inline const TIntegerSetting Height{{"Placement", "Height", TSettingScope::Window}, 0, INT_MIN, INT_MAX};
inline const TBoolSetting Maximized{{"Placement", "Maximized", TSettingScope::Window}, false};
// [Zoom]: each application's zoom in per cent, under its settings key (the application's row names it).
TIntegerSetting Zoom(const char *Application);
inline const char *const ZoomSection = "Zoom";
// [Behaviour]: the tray menu's switches. Autostart is a note of the last choice: the autostart entry decides.
inline const TSwitchSetting Background{{"Behaviour", "Background", TSettingScope::Program}};
inline const TSwitchSetting Autostart{{"Behaviour", "Autostart", TSettingScope::Program}};
inline const TSwitchSetting DoNotDisturb{{"Behaviour", "DoNotDisturb", TSettingScope::Program}};
// [Appearance]: follow the desktop's light or dark style, or keep one.
inline const TChoiceSetting ColorScheme{{"Appearance", "ColorScheme", TSettingScope::Program},
                                        {"system", "light", "dark"}};
// [Engine]: the browser the sign-in host is shown.
inline const TTextSetting SignInUserAgent{{"Engine", "SignInUserAgent", TSettingScope::Program}};
// [Memory]: how long a hidden application waits before it rests.
inline const TMinutesSetting RestHiddenAfter{{"Memory", "RestHiddenAfter", TSettingScope::Program},
                                             std::chrono::minutes(10),
                                             std::chrono::minutes(1),
                                             std::chrono::minutes(24 * 60)};

// Every key the program knows, in the file's order of sections; [Zoom] once per name in ZoomKeys.
struct TKnownKey
{
    QString Section;
    QString Name;
    TSettingScope Scope;
};
std::vector<TKnownKey> All(const QStringList &ZoomKeys);

// The value Text stands for, as the setting reads it from the file (Text null: no key).
std::chrono::minutes ParseMinutes(const TMinutesSetting &Setting, const QString &Text);
int ParseChoice(const TChoiceSetting &Setting, const QString &Text);

} // namespace Settings

// A settings file read once, as it is when made; read and written through the typed settings. Writing changes
// the copy in memory; Save puts it into the file (and throws as TIniFile::UpdateFile does).
class TSettingsFile
{
public:
    explicit TSettingsFile(const QString &Path) : FIni(Path) {}

    bool Read(const TBoolSetting &Setting) const;
    bool Read(const TSwitchSetting &Setting) const;
    int Read(const TIntegerSetting &Setting) const;
    // The stored whole number, within the setting's range; none when the key is missing or holds anything else.
    std::optional<int> Stored(const TIntegerSetting &Setting) const;
    std::chrono::minutes Read(const TMinutesSetting &Setting) const;
    int Read(const TChoiceSetting &Setting) const;
    QString Read(const TTextSetting &Setting) const;

    void Write(const TBoolSetting &Setting, bool Value);
    void Write(const TSwitchSetting &Setting, bool On);
    void Write(const TIntegerSetting &Setting, int Value);
    // Choice: an index of the setting's Choices, written as its name.
    void Write(const TChoiceSetting &Setting, int Choice);
    // 0 for never, else the minutes brought within the setting's range.
    void Write(const TMinutesSetting &Setting, std::chrono::minutes Value);
    void Save();

private:
    QString Text(const TSettingKey &Setting) const;

    TIniFile FIni;
};
