// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/placement.h"

#include "platform/appdata.h"
#include "settings/settings.h"

#include <QEvent>
#include <QWindow>
#include <QWidget>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr Qt::WindowStates NotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The settings file next to the running executable, named after it: its extension, if any, becomes ".ini".
QString IniPathBesideExecutable()
{
    const QFileInfo Executable(QCoreApplication::applicationFilePath());
    return Executable.dir().filePath(Executable.completeBaseName() + QStringLiteral(".ini"));
}

// The smallest outer size a stored placement gives the window: room for the caption, the reload button, a
// piece of the pane and the status bar.
constexpr QSize MinimumOuterSize(200, 150);
// The top strip of the window's outer bounds that holds its title bar, and how much of its width must be on
// a screen for the user to take hold of it.
constexpr int TitleBarDepth = 30;
constexpr int TitleBarGrip = 100;

// Lengths along one axis, in 64 bits: stored values may be anything a 32-bit integer holds.
qint64 Overlap(qint64 Start, qint64 Length, qint64 OtherStart, qint64 OtherLength)
{
    return qMax<qint64>(0, qMin(Start + Length, OtherStart + OtherLength) - qMax(Start, OtherStart));
}

qint64 Gap(qint64 Start, qint64 Length, qint64 OtherStart, qint64 OtherLength)
{
    return std::max<qint64>({0, OtherStart - (Start + Length), Start - (OtherStart + OtherLength)});
}

// The available areas of the screens, the primary one first.
QList<QRect> ScreenAreas()
{
    QList<QRect> Areas;
    for (const QScreen *Screen : QGuiApplication::screens())
        Areas.append(Screen->availableGeometry());
    return Areas;
}

} // namespace

QRect FitWindowBounds(QPoint TopLeft, QSize Size, Qt::Orientations StoredSides, const QList<QRect> &Screens)
{
    // With no screen to measure against, nothing tells where the window would be lost: only the edges are
    // kept within what a rectangle holds.
    if (Screens.isEmpty()) {
        const auto Room = [](int Start) {
            return Start > 0 ? std::numeric_limits<int>::max() - Start + 1 : std::numeric_limits<int>::max();
        };
        return QRect(TopLeft, QSize(qMin(Size.width(), Room(TopLeft.x())), qMin(Size.height(), Room(TopLeft.y()))));
    }
    const qint64 Left = TopLeft.x(), Top = TopLeft.y();
    const qint64 Width = Size.width(), Height = Size.height();

    // The landing screen: the one the window covers most; when it covers none, the nearest one (where the
    // window went when its own screen is gone).
    const QRect *Landing = nullptr;
    qint64 Covered = 0;
    double Nearest = 0;
    for (const QRect &Screen : Screens) {
        const qint64 Area = Overlap(Left, qMax<qint64>(Width, 1), Screen.x(), Screen.width()) *
            Overlap(Top, qMax<qint64>(Height, 1), Screen.y(), Screen.height());
        const double DX = double(Gap(Left, qMax<qint64>(Width, 1), Screen.x(), Screen.width()));
        const double DY = double(Gap(Top, qMax<qint64>(Height, 1), Screen.y(), Screen.height()));
        const double Distance = DX * DX + DY * DY;
        if (!Landing || Area > Covered || (Covered == 0 && Area == 0 && Distance < Nearest)) {
            Landing = &Screen;
            Covered = Area;
            Nearest = Distance;
        }
    }

    const auto Limited = [](qint64 Length, int Minimum, int Available) {
        return qMin<qint64>(qMax<qint64>(Length, Minimum), Available); // the screen wins over the minimum
    };
    const bool WidthStored = StoredSides & Qt::Horizontal, HeightStored = StoredSides & Qt::Vertical;
    const bool SizeFits = (!WidthStored || Width == Limited(Width, MinimumOuterSize.width(), Landing->width())) &&
        (!HeightStored || Height == Limited(Height, MinimumOuterSize.height(), Landing->height()));
    bool TitleBarOnAScreen = false;
    for (const QRect &Screen : Screens) {
        TitleBarOnAScreen = TitleBarOnAScreen ||
            (Top >= Screen.y() && Top + TitleBarDepth <= qint64(Screen.y()) + Screen.height() &&
             Overlap(Left, Width, Screen.x(), Screen.width()) >= qMin<qint64>(Width, TitleBarGrip));
    }
    if (SizeFits && TitleBarOnAScreen)
        return QRect(TopLeft, Size);

    const qint64 NewWidth = WidthStored ? Limited(Width, MinimumOuterSize.width(), Landing->width()) : Width;
    const qint64 NewHeight = HeightStored ? Limited(Height, MinimumOuterSize.height(), Landing->height()) : Height;
    // Into the landing screen; a window larger than it (a size the file did not give) keeps its top-left
    // corner, and with it the title bar, on the screen.
    const qint64 NewLeft =
        qMax<qint64>(Landing->x(), qMin<qint64>(Left, qint64(Landing->x()) + Landing->width() - NewWidth));
    const qint64 NewTop =
        qMax<qint64>(Landing->y(), qMin<qint64>(Top, qint64(Landing->y()) + Landing->height() - NewHeight));
    return QRect(int(NewLeft), int(NewTop), int(NewWidth), int(NewHeight));
}

QString GetAppDataFolder() { return RoamingAppDataFolder(); }

QString ChooseIniPath()
{
    // The program's folder under the user's application data is used when it exists; it is never created.
    const QString AppData = GetAppDataFolder();
    const QString Folder = AppData + QStringLiteral("/TORVEN Postvane/");
    return !AppData.isEmpty() && QFileInfo(Folder).isDir() ? Folder + QStringLiteral("pv.ini")
                                                           : IniPathBesideExecutable();
}

TWindowPosition WindowPositionOn(const QString &PlatformName)
{
    return PlatformName.startsWith(QLatin1String("wayland")) ? TWindowPosition::Unknown : TWindowPosition::Known;
}

TPlacement::TPlacement(QWidget &Window, const QString &SettingsFile, TWindowPosition Position)
    : QObject(&Window), FWindow(Window), FSettingsFile(SettingsFile), FPosition(Position)
{
    setObjectName(QStringLiteral("Placement"));
}

void TPlacement::Load()
{
    // A stored integer where the file holds a valid one; otherwise the window's current value stays.
    const TSettingsFile Settings(FSettingsFile);
    const bool Maximized = Settings.Read(Settings::Maximized);
    // A stored position cannot be applied where the window's position is unknown; the size is fitted to
    // the screen the window is said to be on.
    const bool PositionKnown = FPosition == TWindowPosition::Known;
    const std::optional<int> Top = PositionKnown ? Settings.Stored(Settings::Top) : std::nullopt;
    const std::optional<int> Left = PositionKnown ? Settings.Stored(Settings::Left) : std::nullopt;
    const std::optional<int> Width = Settings.Stored(Settings::Width);
    const std::optional<int> Height = Settings.Stored(Settings::Height);
    if (Top || Left || Width || Height) {
        // Stored bounds that would lose the window (off every screen, larger than the screen, too small to
        // see) are brought back; those that fit are used as they are.
        const QSize Outer = OuterBounds().size();
        Qt::Orientations StoredSides;
        StoredSides.setFlag(Qt::Horizontal, Width.has_value());
        StoredSides.setFlag(Qt::Vertical, Height.has_value());
        const QRect Bounds = FitWindowBounds(QPoint(Left.value_or(FWindow.x()), Top.value_or(FWindow.y())),
                                             QSize(Width.value_or(Outer.width()), Height.value_or(Outer.height())),
                                             StoredSides, ScreenAreas());
        if (PositionKnown && (Top || Left || Bounds.topLeft() != FWindow.pos()))
            FWindow.move(Bounds.topLeft());
        // A side neither stored nor changed keeps its client length.
        const bool NewWidth = Width || Bounds.width() != Outer.width();
        const bool NewHeight = Height || Bounds.height() != Outer.height();
        if (NewWidth || NewHeight)
            SetOuterSize(QSize(NewWidth ? Bounds.width() : -1, NewHeight ? Bounds.height() : -1));
    }
    // Maximised last: moving or resizing a window takes it out of the maximised state. The bounds set
    // above are the ones it is restored to.
    if (Maximized)
        FWindow.setWindowState(FWindow.windowState() | Qt::WindowMaximized);
    FState = FWindow.windowState();
}

void TPlacement::Save()
{
    try {
        TSettingsFile Settings(FSettingsFile);
        if (FState & Qt::WindowMaximized && !(FState & Qt::WindowMinimized)) {
            Settings.Write(Settings::Maximized, true);
        } else {
            // A minimised window counts as not maximised: it is stored at the bounds it is restored to.
            const QRect Restored = RestoredOuterBounds();
            Settings.Write(Settings::Maximized, false);
            // Where the position is unknown the toolkit's is made up: the stored one stays as it is.
            if (FPosition == TWindowPosition::Known) {
                Settings.Write(Settings::Top, Restored.top());
                Settings.Write(Settings::Left, Restored.left());
            }
            Settings.Write(Settings::Width, Restored.width());
            Settings.Write(Settings::Height, Restored.height());
        }
        Settings.Save();
    } catch (...) {
        // A settings file that cannot be written never disturbs closing or maximising.
    }
}

void TPlacement::SysCommand(TWMSysCommand &Msg)
{
    if (Msg.CmdType == SC_MAXIMIZE)
        Save();
    DefaultSysCommand(Msg);
}

void TPlacement::DefaultSysCommand(const TWMSysCommand &Msg)
{
    // The window system's own handling; the low four bits of a command are the system's.
    switch (Msg.CmdType & 0xFFF0) {
    case SC_MAXIMIZE:
        if (!(FWindow.windowState() & Qt::WindowMaximized)) {
            FMaximizing = true;
            FWindow.setWindowState((FWindow.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            FMaximizing = false;
        }
        break;
    case SC_MINIMIZE:
        FWindow.setWindowState(FWindow.windowState() | Qt::WindowMinimized);
        break;
    case SC_RESTORE:
        FWindow.setWindowState(FWindow.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case SC_CLOSE:
        FWindow.close();
        break;
    default:
        break;
    }
}

QRect TPlacement::OuterBounds() const { return FWindow.frameGeometry(); }

QSize TPlacement::FrameSize() const { return FWindow.frameGeometry().size() - FWindow.size(); }

void TPlacement::SetOuterSize(const QSize &Outer)
{
    // Until the window manager has framed the window its frame is unknown: the client takes the outer
    // size for now, and is corrected once the frame is known. A side given as -1 keeps its client size.
    const QSize Frame = FrameSize();
    FRequestedClientSize = QSize(Outer.width() >= 0 ? Outer.width() - Frame.width() : FWindow.width(),
                                 Outer.height() >= 0 ? Outer.height() - Frame.height() : FWindow.height());
    FWantedOuterSize = Frame.isNull() ? Outer : QSize();
    FWindow.resize(FRequestedClientSize);
}

QRect TPlacement::RestoredOuterBounds() const
{
    // Outside the normal state, the bounds the window is restored to, in the frame it had in the normal
    // state: when the maximise command arrives, the window manager may already have changed the frame for
    // the maximised look.
    if ((FWindow.windowState() | FState) & NotNormal) {
        // A window not yet seen in the normal state (shown minimised from the start) has the frame it has now.
        const QRect Frame = FWindow.frameGeometry(), Client = FWindow.geometry();
        const QMargins Now(Client.left() - Frame.left(), Client.top() - Frame.top(), Frame.right() - Client.right(),
                           Frame.bottom() - Client.bottom());
        QRect Bounds = FWindow.normalGeometry().marginsAdded(FNormalFrameMargins.isNull() ? Now : FNormalFrameMargins);
        // An outer size not reached yet is reached when the window first shows in the normal state.
        if (FWantedOuterSize.isValid())
            Bounds.setSize(FWantedOuterSize);
        return Bounds;
    }
    return OuterBounds();
}

void TPlacement::WatchExposure()
{
    QWindow *Native = FWindow.windowHandle();
    if (FPosition != TWindowPosition::Unknown || !FWantedOuterSize.isValid() || !Native || Native == FWatchedWindow)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = Native;
    Native->installEventFilter(this);
    connect(Native, &QObject::destroyed, this, [this, Native] {
        if (FWatchedWindow == Native)
            FWatchedWindow = nullptr;
    });
}

bool TPlacement::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FWatchedWindow && Event->type() == QEvent::Expose && FWindow.windowHandle() &&
        FWindow.windowHandle()->isExposed())
        QMetaObject::invokeMethod(this, &TPlacement::BoundsChanged, Qt::QueuedConnection);
    return QObject::eventFilter(Watched, Event);
}

void TPlacement::BoundsChanged()
{
    WatchExposure();
    if ((FWindow.windowState() & NotNormal) || (FState & NotNormal))
        return;
    // The first time the window shows, framed, in the normal state at the client size asked for, the
    // frame is known: the outer size is reached now.
    if (FWantedOuterSize != QSize() && FWindow.size() == FRequestedClientSize && !FrameSize().isNull()) {
        const QSize Wanted = std::exchange(FWantedOuterSize, QSize());
        SetOuterSize(Wanted);
    }
    const QRect Frame = FWindow.frameGeometry(), Client = FWindow.geometry();
    FNormalFrameMargins = QMargins(Client.left() - Frame.left(), Client.top() - Frame.top(),
                                   Frame.right() - Client.right(), Frame.bottom() - Client.bottom());
}

void TPlacement::NativeWindowChanged()
{
    // The panes' first drawing makes the toolkit re-create the window's native window, and the new one
    // reports the normal state shortly after: a maximised window is to stay maximised.
    if (FState & Qt::WindowMaximized)
        FRecreatedMaximised.start();
}

void TPlacement::StateChanged()
{
    constexpr qint64 RecreationSettles = 2000; // ms
    const bool AfterRecreation = FRecreatedMaximised.isValid() && FRecreatedMaximised.elapsed() < RecreationSettles;
    FRecreatedMaximised.invalidate();
    if (AfterRecreation && !(FWindow.windowState() & Qt::WindowMaximized)) {
        FMaximizing = true;
        FWindow.setWindowState(FWindow.windowState() | Qt::WindowMaximized);
        FMaximizing = false;
        return;
    }
    // The user (or the window manager) maximised the shown window: the maximise command, as the window
    // system sends it, arrives while the window still counts as not maximised.
    if (FWindow.isVisible() && !FMaximizing && !(FState & Qt::WindowMaximized) &&
        (FWindow.windowState() & Qt::WindowMaximized)) {
        TWMSysCommand Msg{SC_MAXIMIZE};
        SysCommand(Msg);
    }
    FState = FWindow.windowState();
    // Back in the normal state: the window manager may have restored the bounds before saying so.
    BoundsChanged();
}
