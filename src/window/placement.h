// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// The window system's command message: which command, and the system's own bits in the low four.
struct TWMSysCommand
{
    quint32 CmdType;
};
inline constexpr quint32 SC_MINIMIZE = 0xF020;
inline constexpr quint32 SC_MAXIMIZE = 0xF030;
inline constexpr quint32 SC_CLOSE = 0xF060;
inline constexpr quint32 SC_RESTORE = 0xF120;

// Whether the window system lets a program know where its window is. A Wayland client can neither read nor
// set its window's position: what the toolkit reports there is made up.
enum class TWindowPosition { Known, Unknown };
// The window system's answer for the toolkit's platform PlatformName (QGuiApplication::platformName()):
// unknown on Wayland ("wayland", "wayland-egl", ...), known everywhere else.
TWindowPosition WindowPositionOn(const QString &PlatformName);

// Where a window is and how large, kept in the [Placement] section of its settings file: applied once as the
// window is made (Load), written when it closes and when it is maximised (Save). The window tells it of its
// moves, resizes and state changes, after its own handling of them; the placement keeps the bounds the window
// is restored to, which the toolkit does not report while the window is maximised or minimised. Where the
// window's position is unknown, Top and Left are neither applied nor written: the file keeps them as they
// are, for the next run under a window system that knows positions; Width, Height and Maximized are read,
// applied and written as everywhere.
class TPlacement final : public QObject
{
    Q_OBJECT

public:
    TPlacement(QWidget &Window, const QString &SettingsFile,
               TWindowPosition Position = WindowPositionOn(QGuiApplication::platformName()));

    const QString &SettingsFile() const { return FSettingsFile; }
    // Applies the stored placement: bounds that fit the screens as they are, others brought back onto one.
    void Load();
    // Writes the placement into the settings file; never fails.
    void Save();
    // The window system's command: the maximise command saves the placement before the window is maximised,
    // then the window system's own handling follows.
    void SysCommand(TWMSysCommand &Msg);

    // What the window reports, after its own handling.
    void BoundsChanged();       // moved, resized or shown
    void StateChanged();        // maximised, minimised, restored
    void NativeWindowChanged(); // the toolkit re-created the native window

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void DefaultSysCommand(const TWMSysCommand &Msg);
    // Where the toolkit draws the window's frame itself (Wayland), the frame is known once the window is
    // first exposed, with no move or resize to tell: the outer size asked for is reached then.
    void WatchExposure();
    // The window's bounds including its frame, in screen pixels.
    QRect OuterBounds() const;
    QSize FrameSize() const;
    void SetOuterSize(const QSize &Outer);
    // The outer bounds the window has in its normal state: while minimised or maximised, those it is restored
    // to.
    QRect RestoredOuterBounds() const;

    QWidget &FWindow;
    const QString FSettingsFile;
    const TWindowPosition FPosition;
    QObject *FWatchedWindow = nullptr; // the native window watched by WatchExposure
    // The window state as the placement last took note of it: a maximise command is handled while the window
    // still counts as not maximised.
    Qt::WindowStates FState = Qt::WindowNoState;
    QMargins FNormalFrameMargins; // the window's frame in the normal state, as last seen
    QSize FWantedOuterSize;       // the outer size to reach once the window manager has framed the window
    QSize FRequestedClientSize;   // the client size asked for with it
    bool FMaximizing = false;
    QElapsedTimer FRecreatedMaximised; // since the native window was re-created while maximised
};

// The user's roaming application-data folder, without a trailing separator; empty when unknown.
QString GetAppDataFolder();
// The settings file: pv.ini in the program's folder under the application data when that folder exists,
// else the file beside the executable.
QString ChooseIniPath();

// The outer bounds a window takes for the placement TopLeft and Size read from the settings file, on screens
// whose available areas are Screens. StoredSides are the sides whose length the file gave; the others are the
// window's own. Bounds that fit are used exactly: each stored length between a small minimum and the landing
// screen's (the screen the window covers most, else the nearest one), and enough of the title bar on a
// screen to take hold of it. Others are brought back the way the window system restores a placement: the
// stored lengths into those limits, then the window moved as little as it takes into the landing screen.
QRect FitWindowBounds(QPoint TopLeft, QSize Size, Qt::Orientations StoredSides, const QList<QRect> &Screens);
