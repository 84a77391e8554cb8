// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tray.h"

#include "pictures/pictures.h"
#include "window/applications.h"
#include "window/behaviour.h"
#include "window/signin.h"
#include "window/unreadcount.h"
#include "window/windowfront.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>
#include <algorithm>
#include <array>
#include <map>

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

// The tray's sizes, and their doubles for screens of twice the density.
constexpr std::array TraySides{16, 22, 24, 32, 44, 48, 64, 128};

// The counted icon drawn afresh at each size when that size is first asked for, and kept: a tray at one
// device pixel per window pixel never asks for the doubles, so they are never drawn there. It offers the
// tray's sizes, and no size above the largest of them, as a set of pixmaps of those sizes would.
class TCountedIconEngine final : public QIconEngine
{
public:
    TCountedIconEngine(QIcon AppIcon, int Count) : FAppIcon(std::move(AppIcon)), FCount(Count) {}

    QIconEngine *clone() const override { return new TCountedIconEngine(FAppIcon, FCount); }
    QString key() const override { return QStringLiteral("postvane-counted"); }

    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override
    {
        QList<QSize> Sizes;
        if (Mode == QIcon::Normal && State == QIcon::Off)
            for (const int Side : TraySides)
                Sizes.append(QSize(Side, Side));
        return Sizes;
    }

    QSize actualSize(const QSize &Size, QIcon::Mode, QIcon::State) override
    {
        const int Side = qMin(qMin(Size.width(), Size.height()), TraySides.back());
        return Side > 0 ? QSize(Side, Side) : QSize();
    }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        const qreal Ratio = Painter->device() ? Painter->device()->devicePixelRatio() : 1;
        Painter->drawPixmap(Rect, pixmap(Rect.size() * Ratio, Mode, State));
    }

    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        const QSize Actual = actualSize(Size, Mode, State);
        if (Actual.isEmpty())
            return {};
        const int Side = Actual.width();
        QPixmap Picture;
        if (const auto Kept = FDrawn.find(Side); Kept != FDrawn.end())
            Picture = Kept->second;
        else {
            Picture = CountedPixmap(FAppIcon, Side, FCount);
            // Only the tray's own sizes are kept, so that odd sizes asked once do not pile up.
            if (std::find(TraySides.begin(), TraySides.end(), Side) != TraySides.end())
                FDrawn.emplace(Side, Picture);
        }
        return Pictures::IconInMode(Picture, Mode);
    }

private:
    QIcon FAppIcon;
    int FCount;
    std::map<int, QPixmap> FDrawn; // by side
};

} // namespace

QIcon CountedIcon(const QIcon &AppIcon, std::optional<int> Count)
{
    return QIcon(new TCountedIconEngine(AppIcon, Count.value_or(0)));
}

QString CountToolTip(std::optional<int> Count)
{
    if (!Count)
        return QStringLiteral("TORVEN Postvane");
    return QCoreApplication::translate("TTray", "TORVEN Postvane - %1 unread").arg(*Count);
}

QString AccountCaption(const QString &Account)
{
    return Account.isEmpty() ? QCoreApplication::translate("TTray", "Default account") : Account;
}

TTray::TTray(TBehaviour &Behaviour, const QDBusConnection &Bus, QObject *Parent)
    : QObject(Parent), FBehaviour(Behaviour), FMenu(std::make_unique<QMenu>()), FIcon(new QSystemTrayIcon(this)),
      FLauncher(Bus, QStringLiteral("postvane.desktop")),
      FNotice(Bus,
              {QStringLiteral("TORVEN Postvane"), QStringLiteral("postvane"), Pictures::AppIcon().pixmap(48).toImage(),
               QString()})
{
    FNotice.OnActivated = [this](const QString &, const QString &ActivationToken) {
        for (TEntry &Entry : FWindows)
            if (Entry.Window == FNoticeWindow)
                Entry.Window->BringToFront(ActivationToken);
    };
    FIcon->setObjectName(QStringLiteral("TrayIcon"));
    FMenu->setObjectName(QStringLiteral("TrayMenu"));
    FAccountsEnd = FMenu->addSeparator();
    for (const TServiceApp &App : ServiceApps()) {
        const int Cell = static_cast<int>(FPaneActions.size());
        QAction *Action = FMenu->addAction(QString());
        Action->setObjectName(App.Name("Tray"));
        connect(Action, &QAction::triggered, this, [this, Cell] {
            if (TEntry *Entry = Target()) {
                Entry->Window->BringToFront(QString());
                Entry->Window->ShowCellPane(Cell);
            }
        });
        FPaneActions.push_back(Action);
    }
    FMenu->addSeparator();
    FBehaviour.AddMenuItems(*FMenu);
    connect(&FBehaviour, &TBehaviour::Changed, this, [this] { FIcon->setToolTip(ToolTip()); });
    FMenu->addSeparator();
    QAction *Preferences = FMenu->addAction(tr("Preferences…"));
    Preferences->setObjectName(QStringLiteral("TrayPreferences"));
    // The dialog, over the window the user was in last.
    connect(Preferences, &QAction::triggered, this, [this] {
        if (TEntry *Entry = Target())
            Entry->Window->ShowPreferences();
    });
    QAction *Quit = FMenu->addAction(tr("Quit"));
    Quit->setObjectName(QStringLiteral("TrayQuit"));
    // The placement is saved as closing the window saves it, and the program ends, whatever the switches say.
    connect(Quit, &QAction::triggered, this, [this] {
        if (OnQuit)
            OnQuit();
    });
    FIcon->setContextMenu(FMenu.get());
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason Reason) {
        if (TEntry *Entry = Target(); Entry && Reason == QSystemTrayIcon::Trigger)
            Entry->Window->BringToFront(QString());
    });
    UpdateMenu();
    ShowCount();
    // On X11 the toolkit puts the icon into a tray that appears later; elsewhere only a tray that is there
    // now can take it (and asking for one where there is none makes the toolkit complain).
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb"))
        FIcon->show();
}

TTray::~TTray() = default;

void TTray::AddWindow(ITrayWindow &Window, const TSignIn &SignIn, const QString &Account)
{
    QAction *Item = new QAction(AccountCaption(Account), FMenu.get());
    Item->setObjectName(QStringLiteral("TrayAccount:") + Account);
    connect(Item, &QAction::triggered, this, [&Window] { Window.BringToFront(QString()); });
    const auto Place = std::find_if(FWindows.begin(), FWindows.end(), [&Account](const TEntry &Entry) {
        return !Entry.Account.isEmpty() && (Account.isEmpty() || Account < Entry.Account);
    });
    FWindows.insert(Place, TEntry{&Window, &SignIn, Account, std::nullopt, Item});
    // The signed-in and signed-out looks show and hide the side menu.
    connect(&SignIn, &TSignIn::stateChanged, Item, [this] { UpdateMenu(); });
    UpdateMenu();
    ShowCount();
}

void TTray::RemoveWindow(const ITrayWindow &Window)
{
    const auto It = std::find_if(FWindows.begin(), FWindows.end(),
                                 [&Window](const TEntry &Entry) { return Entry.Window == &Window; });
    if (It == FWindows.end())
        return;
    delete It->Item;
    FWindows.erase(It);
    if (FLastActive == &Window)
        FLastActive = nullptr;
    if (FNoticeWindow == &Window)
        FNoticeWindow = nullptr;
    UpdateMenu();
    ShowCount();
}

void TTray::WindowActivated(const ITrayWindow &Window)
{
    if (FLastActive == &Window)
        return;
    FLastActive = &Window;
    UpdateMenu();
}

void TTray::MailTitleChange(const ITrayWindow &Window, const QString &Title)
{
    for (TEntry &Entry : FWindows)
        if (Entry.Window == &Window)
            Entry.Count = UnreadCount(Title);
    ShowCount();
}

void TTray::WindowHidden(const ITrayWindow &Window)
{
    if (QSystemTrayIcon::isSystemTrayAvailable() || FNoticeShown || FBehaviour.DoNotDisturb())
        return;
    // Held back under do not disturb, it is still said at the first hiding after.
    FNoticeShown = true;
    FNoticeWindow = &Window;
    FNotice.Show(QStringLiteral("background"), tr("TORVEN Postvane keeps running"),
                 tr("Its window is closed, and your notifications still come. Start TORVEN Postvane again, or "
                    "choose this notification, to bring the window back."));
}

std::optional<int> TTray::Count() const
{
    std::optional<int> Sum;
    for (const TEntry &Entry : FWindows)
        if (Entry.Count)
            Sum = Sum.value_or(0) + *Entry.Count;
    return Sum;
}

QString TTray::ToolTip() const
{
    QString Text = CountToolTip(Count());
    // Each account's count, once there is more than the default account's window to tell apart.
    if (FWindows.size() > 1 || (FWindows.size() == 1 && !FWindows.front().Account.isEmpty()))
        for (const TEntry &Entry : FWindows)
            Text += QLatin1Char('\n') +
                (Entry.Count ? tr("%1: %2 unread").arg(AccountCaption(Entry.Account)).arg(*Entry.Count)
                             : AccountCaption(Entry.Account));
    return FBehaviour.ToolTip(Text);
}

void TTray::ShowCount()
{
    const std::optional<int> Sum = Count();
    if (!FCountShown || Sum != FShownCount) {
        FIcon->setIcon(CountedIcon(Pictures::ScalableAppIcon(), Sum));
        FLauncher.SetCount(Sum);
    }
    FCountShown = true;
    FShownCount = Sum;
    FIcon->setToolTip(ToolTip());
}

TTray::TEntry *TTray::Target()
{
    for (TEntry &Entry : FWindows)
        if (Entry.Window == FLastActive)
            return &Entry;
    return FWindows.empty() ? nullptr : &FWindows.front();
}

void TTray::UpdateMenu()
{
    const bool Accounts = FWindows.size() > 1;
    for (const TEntry &Entry : FWindows) {
        FMenu->removeAction(Entry.Item);
        FMenu->insertAction(FAccountsEnd, Entry.Item);
        Entry.Item->setVisible(Accounts);
        Entry.Item->setCheckable(Accounts);
        Entry.Item->setChecked(Entry.Window == FLastActive);
    }
    FAccountsEnd->setVisible(Accounts);
    const TEntry *Entry = Target();
    const bool SignedInLook = Entry && Entry->SignIn->SignedInLook();
    for (size_t Cell = 0; Cell < FPaneActions.size(); ++Cell) {
        FPaneActions[Cell]->setText(Entry ? Entry->Window->CellCaption(static_cast<int>(Cell)) : QString());
        FPaneActions[Cell]->setVisible(Entry && (Cell == 0 || SignedInLook));
    }
}
