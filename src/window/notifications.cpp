// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/notifications.h"

#include "engine/browserengine.h"
#include "pictures/pictures.h"
#include "window/applications.h"
#include "window/windowfront.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>

namespace {

bool SameOrigin(const QUrl &A, const QUrl &B)
{
    const auto DefaultPort = [](const QUrl &Url) {
        return Url.scheme() == QLatin1String("https") ? 443 : Url.scheme() == QLatin1String("http") ? 80 : -1;
    };
    return A.isValid() && B.isValid() && !A.host().isEmpty() && A.scheme() == B.scheme() &&
        A.host().compare(B.host(), Qt::CaseInsensitive) == 0 && A.port(DefaultPort(A)) == B.port(DefaultPort(B));
}

} // namespace

TPageNotifications::TPageNotifications(INotificationWindow &Window, IBrowserEngine &Engine, const QDBusConnection &Bus,
                                       const QString &Account)
    : FWindow(Window), FEngine(Engine),
      FDesktop(Bus,
               {QStringLiteral("TORVEN Postvane"), QStringLiteral("postvane"), Pictures::AppIcon().pixmap(48).toImage(),
                Account.isEmpty() ? QString() : Account + QStringLiteral(": ")})
{
    FDesktop.OnActivated = [this](const QString &Key, const QString &Token) { Activated(Key, Token); };
    FDesktop.OnClosed = [this](const QString &Key) { Closed(Key); };
    // A page's flood is folded into one notification per pane (TNotificationBound): it leads to the pane.
    FDesktop.OnSummaryActivated = [this](int Cell, const QString &Token) {
        // A summary carries a cell instead of a key: FShown is not consulted and no page is told
        // of a click.
        FWindow.BringToFront(Token);
        FWindow.ShowCellPane(Cell);
    };
    FEngine.OnNotification = [this](std::unique_ptr<IWebNotification> Notification) {
        Present(std::move(Notification));
    };
}

// The engine is only referenced here and its handler captures this object, so the handler must not
// stay behind.
TPageNotifications::~TPageNotifications() { FEngine.OnNotification = nullptr; }

// The panes' addresses are read at the time of the call. A result of 0 means either a match on the
// first pane or no match.
int TPageNotifications::SourceCell(const QString &Origin) const
{
    const QUrl From(Origin);
    const int Cells = static_cast<int>(ServiceApps().size());
    for (int Cell = 0; Cell < Cells; ++Cell)
        if (SameOrigin(QUrl(FWindow.PaneAddress(Cell)), From))
            return Cell;
    return 0;
}

void TPageNotifications::Present(std::unique_ptr<IWebNotification> Notification)
{
    // An unset Muted counts as not muted.
    if (Muted && Muted()) {
        // Closed from the event loop, as the desktop's answer would come: never within the engine's call.
        const std::shared_ptr<IWebNotification> Held = std::move(Notification);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [Held] { Held->Closed(); }, Qt::QueuedConnection);
        return;
    }
    // A tag makes a notification take the place of the earlier one of its origin with the same tag.
    const QString Key = Notification->Tag().isEmpty()
        ? QStringLiteral("#%1").arg(++FUntagged)
        : Notification->Origin() + QLatin1Char('\n') + Notification->Tag();
    // Stays usable after the pointer is moved into FShown below, and tells this notification from
    // a later one under the same key.
    IWebNotification *Raw = Notification.get();
    Raw->OnWithdrawn = [this, Key, Raw] {
        const auto It = FShown.find(Key);
        if (It == FShown.end() || It->second.Notification.get() != Raw)
            return; // replaced already
        FDesktop.Withdraw(Key);
        // The notification is let go from the event loop: this very call is one of its own.
        const std::shared_ptr<IWebNotification> Gone = std::move(It->second.Notification);
        // The entry's pointer is already empty here, so erasing it does not destroy the
        // notification whose handler is running.
        FShown.erase(It);
        // The empty call only carries Gone: the notification is destroyed with it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [Gone] {}, Qt::QueuedConnection);
    };
    const int Cell = SourceCell(Raw->Origin());
    // The cell is fixed on arrival, so a pane that navigates later does not change where a click
    // leads. An earlier entry with this key is overwritten.
    FShown[Key] = TShown{std::move(Notification), Cell};
    FDesktop.Show(Key, Raw->Title(), Raw->Message(), Cell);
    Raw->Shown();
}

// A click leaves the entry in FShown; a close or a withdrawal removes it.
void TPageNotifications::Activated(const QString &Key, const QString &ActivationToken)
{
    const auto It = FShown.find(Key);
    if (It == FShown.end())
        return;
    It->second.Notification->Clicked();
    FWindow.BringToFront(ActivationToken);
    FWindow.ShowCellPane(It->second.Cell);
}

void TPageNotifications::Closed(const QString &Key)
{
    const auto It = FShown.find(Key);
    if (It == FShown.end())
        return;
    const std::unique_ptr<IWebNotification> Notification = std::move(It->second.Notification);
    // Erased before the page is told: a withdrawal raised from within Closed() then finds no entry
    // and returns.
    FShown.erase(It);
    Notification->Closed();
}
