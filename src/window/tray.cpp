#include "window/tray.h"

#include "pictures/pictures.h"
#include "widgets/image.h"
#include "window/behaviour.h"
#include "window/form1.h"
#include "window/unreadcount.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>

namespace {

QPixmap CountedPixmap(const QIcon &AppIcon, int Size, int Count)
{
    QPixmap Picture(Size, Size);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    AppIcon.paint(&Painter, Picture.rect());
    if (Count <= 0)
        return Picture;

    // A red badge in the top right corner, as wide as the number needs, never wider than the icon.
    const QString Text = Count > 99 ? QStringLiteral("99+") : QString::number(Count);
    const qreal Height = Size * 0.62;
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setBold(true);
    Font.setPixelSize(qMax(6, qRound(Height * 0.78)));
    qreal TextWidth = QFontMetricsF(Font).horizontalAdvance(Text);
    const qreal Width = qMin<qreal>(Size, qMax(Height, TextWidth + Height * 0.45));
    if (TextWidth > Width - Height * 0.2) {
        Font.setPixelSize(qMax(5, qRound(Font.pixelSize() * (Width - Height * 0.2) / TextWidth)));
        TextWidth = QFontMetricsF(Font).horizontalAdvance(Text);
    }
    const QRectF Badge(Size - Width, 0, Width, Height);
    const qreal Edge = qMax<qreal>(1, Size / 24.0);
    QPainterPath Shape;
    Shape.addRoundedRect(Badge.adjusted(Edge / 2, Edge / 2, -Edge / 2, -Edge / 2), Height / 2, Height / 2);
    Painter.setPen(QPen(Qt::white, Edge));
    Painter.setBrush(QColor(0xD9, 0x30, 0x25));
    Painter.drawPath(Shape);
    Painter.setFont(Font);
    Painter.setPen(Qt::white);
    Painter.drawText(Badge, Qt::AlignCenter, Text);
    return Picture;
}

} // namespace

QIcon CountedIcon(const QIcon &AppIcon, std::optional<int> Count)
{
    QIcon Icon;
    for (const int Size : {16, 22, 24, 32, 48, 64})
        Icon.addPixmap(CountedPixmap(AppIcon, Size, Count.value_or(0)));
    return Icon;
}

QString CountToolTip(std::optional<int> Count)
{
    if (!Count)
        return QStringLiteral("TORVEN Postvane");
    return QCoreApplication::translate("TTray", "TORVEN Postvane - %1 unread").arg(*Count);
}

TTray::TTray(TForm1 &Window, const QDBusConnection &Bus)
    : FWindow(Window), FMenu(std::make_unique<QMenu>()), FIcon(new QSystemTrayIcon(&Window)),
      FLauncher(Bus, QStringLiteral("postvane.desktop"))
{
    FIcon->setObjectName(QStringLiteral("TrayIcon"));
    FMenu->setObjectName(QStringLiteral("TrayMenu"));
    const char *Names[] = {"TrayMail", "TrayCalendar", "TrayContacts", "TrayTasks"};
    for (int Cell = 0; Cell < 4; ++Cell) {
        QAction *Action = FMenu->addAction(QString());
        Action->setObjectName(QLatin1String(Names[Cell]));
        connect(Action, &QAction::triggered, this, [this, Cell] {
            FWindow.BringToFront();
            FWindow.ShowCellPane(Cell);
        });
        FPaneActions[static_cast<size_t>(Cell)] = Action;
    }
    FMenu->addSeparator();
    FWindow.Behaviour().AddMenuItems(*FMenu);
    connect(&FWindow.Behaviour(), &TBehaviour::Changed, this,
            [this] { FIcon->setToolTip(FWindow.Behaviour().ToolTip(CountToolTip(FCount))); });
    FMenu->addSeparator();
    QAction *Quit = FMenu->addAction(tr("Quit"));
    Quit->setObjectName(QStringLiteral("TrayQuit"));
    // The placement is saved as closing the window saves it, and the program ends, whatever the switches say.
    connect(Quit, &QAction::triggered, &FWindow, &TForm1::Quit);
    FIcon->setContextMenu(FMenu.get());
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason Reason) {
        if (Reason == QSystemTrayIcon::Trigger)
            FWindow.BringToFront();
    });
    // The signed-in and signed-out looks show and hide the side menu.
    FWindow.PanelMenu->installEventFilter(this);
    UpdateMenu();
    ShowCount();
    // On X11 the toolkit puts the icon into a tray that appears later; elsewhere only a tray that is there
    // now can take it (and asking for one where there is none makes the toolkit complain).
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb"))
        FIcon->show();
}

TTray::~TTray() { FWindow.PanelMenu->removeEventFilter(this); }

void TTray::MailTitleChange(const QString &Title)
{
    const std::optional<int> Count = UnreadCount(Title);
    if (FCountShown && Count == FCount)
        return;
    FCount = Count;
    ShowCount();
}

void TTray::ShowCount()
{
    FCountShown = true;
    FIcon->setIcon(CountedIcon(Pictures::AppIcon(), FCount));
    FIcon->setToolTip(FWindow.Behaviour().ToolTip(CountToolTip(FCount)));
    FLauncher.SetCount(FCount);
}

bool TTray::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FWindow.PanelMenu &&
        (Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent))
        UpdateMenu();
    return QObject::eventFilter(Watched, Event);
}

void TTray::UpdateMenu()
{
    const QLabel *Labels[] = {FWindow.LblMail, FWindow.lblCalendar, FWindow.lblContacts, FWindow.lblTasks};
    const bool SignedInLook = !FWindow.PanelMenu->isHidden();
    for (size_t Cell = 0; Cell < FPaneActions.size(); ++Cell) {
        FPaneActions[Cell]->setText(Labels[Cell]->text());
        FPaneActions[Cell]->setVisible(Cell == 0 || SignedInLook);
    }
}

void TForm1::BringToFront()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::ShowCellPane(int Cell)
{
    // In the signed-out look only the mail pane can be shown.
    if (PanelMenu->isHidden())
        Cell = 0;
    // A mouse lights the cell before its click.
    const TMenuCell X = MenuCells()[static_cast<size_t>(Cell)];
    if (!X.Pane->Visible()) {
        X.Icon->show();
        X.Icon2->hide();
    }
    CellClick(Cell);
}
