// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// The user's choice in the settings file, [Appearance] ColorScheme: follow the desktop, or keep one look.
enum class TColorSchemeChoice { System, Light, Dark };

// "system", "light" or "dark", in any letter case, blanks around it ignored; anything else is System.
TColorSchemeChoice ParseColorSchemeChoice(const QString &Text);
// The choice in the settings file FileName; System when the file, the section or the key is missing.
TColorSchemeChoice ReadColorSchemeChoice(const QString &FileName);

// Whether the user wants the dark look: the settings file's choice, else what the desktop prefers. The
// desktop's preference is the XDG desktop portal's appearance setting (org.freedesktop.portal.Settings,
// org.freedesktop.appearance / color-scheme: 1 prefers dark, 0 and 2 do not), read without blocking and
// followed through the portal's SettingChanged signal. Without a portal, or without a bus, the toolkit's own
// view is taken where it has one (Qt 6.5 on), else the light look; nothing is printed either way. Where the
// toolkit can be told the scheme (Qt 6.8 on), it is told the same, so that the two agree.
class TColorScheme final : public QObject
{
    Q_OBJECT

public:
    TColorScheme(const QDBusConnection &Bus, TColorSchemeChoice Choice, QObject *Parent = nullptr);

    bool Dark() const { return FDark; }
    TColorSchemeChoice Choice() const { return FChoice; }
    void SetChoice(TColorSchemeChoice Choice);
    // Whether the portal's first answer (or its absence) is in.
    bool Answered() const { return FAnswered; }
    // Runs the event loop until the portal has answered, at most TimeoutMs; for a caller that must know the
    // preference before it goes on (the engine takes it at its start). Returns Answered().
    bool WaitForAnswer(int TimeoutMs);

signals:
    // The look to use has changed.
    void DarkChanged(bool Dark);
    // The portal's first answer (or the lack of one) is in.
    void AnswerReceived();

public slots:
    // The portal's SettingChanged signal: namespace, key, value.
    void SettingChanged(const QDBusMessage &Message);

private:
    void Ask();
    void PortalAnswered(QDBusPendingCallWatcher *Call);
    void Update();
    bool ToolkitPrefersDark() const;

    QDBusConnection FBus;
    TColorSchemeChoice FChoice;
    int FPortalValue = -1; // the portal's color-scheme; -1 while unknown
    bool FAnswered = false;
    bool FDark = false;
};
