#include "window/form1.h"

#include "platform/appdata.h"
#include "settings/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

} // namespace

QString GetAppDataFolder()
{
    return RoamingAppDataFolder();
}

void TForm1::LoadPlacement()
{
    // The program's folder under the user's application data is used when it exists; it is never created.
    const QString AppData = GetAppDataFolder();
    const QString Folder = AppData + QStringLiteral("/TORVEN Postvane/");
    IniPath = !AppData.isEmpty() && QFileInfo(Folder).isDir() ? Folder + QStringLiteral("pv.ini")
                                                               : IniPathBesideExecutable();

    const TIniFile Ini(IniPath);
    const bool Maximized = Ini.ReadBool(Section, QStringLiteral("Maximized"), false);
    const std::optional<int> Top = StoredInteger(Ini, QStringLiteral("Top"));
    const std::optional<int> Left = StoredInteger(Ini, QStringLiteral("Left"));
    const std::optional<int> Width = StoredInteger(Ini, QStringLiteral("Width"));
    const std::optional<int> Height = StoredInteger(Ini, QStringLiteral("Height"));
    if (Top || Left)
        move(Left.value_or(x()), Top.value_or(y()));
    if (Width || Height)
        SetOuterSize(QSize(Width.value_or(-1), Height.value_or(-1)));
    // Maximised last: moving or resizing a window takes it out of the maximised state. The bounds set
    // above are the ones it is restored to.
    if (Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    FPlacementState = windowState();
}

void TForm1::SaveIni()
{
    try {
        TIniFile Ini(IniPath);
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

QRect TForm1::OuterBounds() const
{
    return frameGeometry();
}

QSize TForm1::FrameSize() const
{
    return frameGeometry().size() - size();
}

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
    if ((windowState() | FPlacementState) & NotNormal)
        return normalGeometry().marginsAdded(FNormalFrameMargins);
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
