#include "window/tray.h"

#include "pictures/pictures.h"
#include "window/applications.h"
#include "window/behaviour.h"
#include "window/signin.h"
#include "window/unreadcount.h"
#include "window/windowfront.h"

#include <QCoreApplication>
#include <QGuiApplication>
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

TTray::TTray(QWidget &Window, ITrayWindow &Front, const TSignIn &SignIn, TBehaviour &Behaviour,
             const QDBusConnection &Bus)
    : FWindow(Window), FFront(Front), FSignIn(SignIn), FBehaviour(Behaviour), FMenu(std::make_unique<QMenu>()),
      FIcon(new QSystemTrayIcon(&Window)), FLauncher(Bus, QStringLiteral("postvane.desktop"))
{
    FIcon->setObjectName(QStringLiteral("TrayIcon"));
    FMenu->setObjectName(QStringLiteral("TrayMenu"));
    for (const TServiceApp &App : ServiceApps()) {
        const int Cell = static_cast<int>(FPaneActions.size());
        QAction *Action = FMenu->addAction(QString());
        Action->setObjectName(App.Name("Tray"));
        connect(Action, &QAction::triggered, this, [this, Cell] {
            FFront.BringToFront();
            FFront.ShowCellPane(Cell);
        });
        FPaneActions.push_back(Action);
    }
    FMenu->addSeparator();
    FBehaviour.AddMenuItems(*FMenu);
    connect(&FBehaviour, &TBehaviour::Changed, this,
            [this] { FIcon->setToolTip(FBehaviour.ToolTip(CountToolTip(FCount))); });
    FMenu->addSeparator();
    QAction *Quit = FMenu->addAction(tr("Quit"));
    Quit->setObjectName(QStringLiteral("TrayQuit"));
    // The placement is saved as closing the window saves it, and the program ends, whatever the switches say.
    connect(Quit, &QAction::triggered, this, [this] { FFront.Quit(); });
    FIcon->setContextMenu(FMenu.get());
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason Reason) {
        if (Reason == QSystemTrayIcon::Trigger)
            FFront.BringToFront();
    });
    // The signed-in and signed-out looks show and hide the side menu.
    connect(&FSignIn, &TSignIn::stateChanged, this, &TTray::UpdateMenu);
    UpdateMenu();
    ShowCount();
    // On X11 the toolkit puts the icon into a tray that appears later; elsewhere only a tray that is there
    // now can take it (and asking for one where there is none makes the toolkit complain).
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb"))
        FIcon->show();
}

TTray::~TTray() = default;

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
    FIcon->setToolTip(FBehaviour.ToolTip(CountToolTip(FCount)));
    FLauncher.SetCount(FCount);
}

void TTray::UpdateMenu()
{
    const bool SignedInLook = FSignIn.SignedInLook();
    for (size_t Cell = 0; Cell < FPaneActions.size(); ++Cell) {
        FPaneActions[Cell]->setText(FFront.CellCaption(static_cast<int>(Cell)));
        FPaneActions[Cell]->setVisible(Cell == 0 || SignedInLook);
    }
}
