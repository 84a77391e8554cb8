// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "platform/appdata.h"
#include "settings/inifile.h"
#include "window/tray.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString Section = QStringLiteral("Placement");
constexpr Qt::WindowStates NotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The settings file next to the running executable, named after it: its extension, if any, becomes ".ini".
QString IniPathBesideExecutable()
{
    const QFileInfo Executable(QCoreApplication::applicationFilePath());
    return Executable.dir().filePath(Executable.completeBaseName() + QStringLiteral(".ini"));
}

// A stored integer, if the file holds a valid one; otherwise the window's current value stays.
std::optional<int> StoredInteger(const TIniFile &Ini, const QString &Ident)
{
    return ParseIniInteger(Ini.ReadString(Section, Ident, QString()));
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

QString TForm1::ProgramSettingsFile() const { return FAccount.IsDefault() ? FIniPath : ChooseIniPath(); }

void TForm1::LoadPlacement()
{
    FIniPath = FAccount.IniPath(ChooseIniPath());
    if (FAccount.IsDefault())
        IniPath = FIniPath;

    const TIniFile Ini(FIniPath);
    const bool Maximized = Ini.ReadBool(Section, QStringLiteral("Maximized"), false);
    const std::optional<int> Top = StoredInteger(Ini, QStringLiteral("Top"));
    const std::optional<int> Left = StoredInteger(Ini, QStringLiteral("Left"));
    const std::optional<int> Width = StoredInteger(Ini, QStringLiteral("Width"));
    const std::optional<int> Height = StoredInteger(Ini, QStringLiteral("Height"));
    if (Top || Left || Width || Height) {
        // Stored bounds that would lose the window (off every screen, larger than the screen, too small to
        // see) are brought back; those that fit are used as they are.
        const QSize Outer = OuterBounds().size();
        Qt::Orientations StoredSides;
        StoredSides.setFlag(Qt::Horizontal, Width.has_value());
        StoredSides.setFlag(Qt::Vertical, Height.has_value());
        const QRect Bounds = FitWindowBounds(QPoint(Left.value_or(x()), Top.value_or(y())),
                                             QSize(Width.value_or(Outer.width()), Height.value_or(Outer.height())),
                                             StoredSides, ScreenAreas());
        if (Top || Left || Bounds.topLeft() != pos())
            move(Bounds.topLeft());
        // A side neither stored nor changed keeps its client length.
        const bool NewWidth = Width || Bounds.width() != Outer.width();
        const bool NewHeight = Height || Bounds.height() != Outer.height();
        if (NewWidth || NewHeight)
            SetOuterSize(QSize(NewWidth ? Bounds.width() : -1, NewHeight ? Bounds.height() : -1));
    }
    // Maximised last: moving or resizing a window takes it out of the maximised state. The bounds set
    // above are the ones it is restored to.
    if (Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    FPlacementState = windowState();
}

void TForm1::SaveIni()
{
    try {
        TIniFile Ini(FIniPath);
        if (FPlacementState & Qt::WindowMaximized && !(FPlacementState & Qt::WindowMinimized)) {
            Ini.WriteBool(Section, QStringLiteral("Maximized"), true);
        } else {
            // A minimised window counts as not maximised: it is stored at the bounds it is restored to.
            const QRect Restored = RestoredOuterBounds();
            Ini.WriteBool(Section, QStringLiteral("Maximized"), false);
            Ini.WriteInteger(Section, QStringLiteral("Top"), Restored.top());
            Ini.WriteInteger(Section, QStringLiteral("Left"), Restored.left());
            Ini.WriteInteger(Section, QStringLiteral("Width"), Restored.width());
            Ini.WriteInteger(Section, QStringLiteral("Height"), Restored.height());
        }
        Ini.UpdateFile();
    } catch (...) {
        // A settings file that cannot be written never disturbs closing or maximising.
    }
}

void TForm1::WMSysCommand(TWMSysCommand &Msg)
{
    if (Msg.CmdType == SC_MAXIMIZE)
        SaveIni();
    DefaultSysCommand(Msg);
}

void TForm1::DefaultSysCommand(const TWMSysCommand &Msg)
{
    // The window system's own handling; the low four bits of a command are the system's.
    switch (Msg.CmdType & 0xFFF0) {
    case SC_MAXIMIZE:
        if (!(windowState() & Qt::WindowMaximized)) {
            FMaximizing = true;
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            FMaximizing = false;
        }
        break;
    case SC_MINIMIZE:
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    case SC_RESTORE:
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case SC_CLOSE:
        close();
        break;
    default:
        break;
    }
}

QRect TForm1::OuterBounds() const { return frameGeometry(); }

QSize TForm1::FrameSize() const { return frameGeometry().size() - size(); }

void TForm1::SetOuterSize(const QSize &Outer)
{
    // Until the window manager has framed the window its frame is unknown: the client takes the outer
    // size for now, and is corrected once the frame is known. A side given as -1 keeps its client size.
    const QSize Frame = FrameSize();
    FRequestedClientSize = QSize(Outer.width() >= 0 ? Outer.width() - Frame.width() : width(),
                                 Outer.height() >= 0 ? Outer.height() - Frame.height() : height());
    FWantedOuterSize = Frame.isNull() ? Outer : QSize();
    resize(FRequestedClientSize);
}

QRect TForm1::RestoredOuterBounds() const
{
    // Outside the normal state, the bounds the window is restored to, in the frame it had in the normal
    // state: when the maximise command arrives, the window manager may already have changed the frame for
    // the maximised look.
    if ((windowState() | FPlacementState) & NotNormal) {
        // A window not yet seen in the normal state (shown minimised from the start) has the frame it has now.
        const QRect Frame = frameGeometry(), Client = geometry();
        const QMargins Now(Client.left() - Frame.left(), Client.top() - Frame.top(), Frame.right() - Client.right(),
                           Frame.bottom() - Client.bottom());
        QRect Bounds = normalGeometry().marginsAdded(FNormalFrameMargins.isNull() ? Now : FNormalFrameMargins);
        // An outer size not reached yet is reached when the window first shows in the normal state.
        if (FWantedOuterSize.isValid())
            Bounds.setSize(FWantedOuterSize);
        return Bounds;
    }
    return OuterBounds();
}

void TForm1::TrackNormalBounds()
{
    if ((windowState() & NotNormal) || (FPlacementState & NotNormal))
        return;
    // The first time the window shows, framed, in the normal state at the client size asked for, the
    // frame is known: the outer size is reached now.
    if (FWantedOuterSize != QSize() && size() == FRequestedClientSize && !FrameSize().isNull()) {
        const QSize Wanted = std::exchange(FWantedOuterSize, QSize());
        SetOuterSize(Wanted);
    }
    const QRect Frame = frameGeometry(), Client = geometry();
    FNormalFrameMargins = QMargins(Client.left() - Frame.left(), Client.top() - Frame.top(),
                                   Frame.right() - Client.right(), Frame.bottom() - Client.bottom());
}

bool TForm1::event(QEvent *Event)
{
    // The panes' first drawing makes the toolkit re-create the window's native window, and the new one
    // reports the normal state shortly after: a maximised window is to stay maximised.
    if (Event->type() == QEvent::WinIdChange && (FPlacementState & Qt::WindowMaximized))
        FRecreatedMaximised.start();
    return QWidget::event(Event);
}

void TForm1::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    // The tray's application entries act on the window the user was in last.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && FTray)
        FTray->WindowActivated(*this);
    if (Event->type() != QEvent::WindowStateChange)
        return;
    constexpr qint64 RecreationSettles = 2000; // ms
    const bool AfterRecreation = FRecreatedMaximised.isValid() && FRecreatedMaximised.elapsed() < RecreationSettles;
    FRecreatedMaximised.invalidate();
    if (AfterRecreation && !(windowState() & Qt::WindowMaximized)) {
        FMaximizing = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        FMaximizing = false;
        return;
    }
    // The user (or the window manager) maximised the shown window: the maximise command, as the window
    // system sends it, arrives while the window still counts as not maximised.
    if (isVisible() && !FMaximizing && !(FPlacementState & Qt::WindowMaximized) &&
        (windowState() & Qt::WindowMaximized)) {
        TWMSysCommand Msg{SC_MAXIMIZE};
        WMSysCommand(Msg);
    }
    FPlacementState = windowState();
    // Back in the normal state: the window manager may have restored the bounds before saying so.
    TrackNormalBounds();
}

void TForm1::moveEvent(QMoveEvent *Event)
{
    QWidget::moveEvent(Event);
    TrackNormalBounds();
}

void TForm1::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    TrackNormalBounds();
}
