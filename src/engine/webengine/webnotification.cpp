// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/webnotification.h"

#include <QWebEngineNotification>

TWebEngineNotification::TWebEngineNotification(std::unique_ptr<QWebEngineNotification> Notification)
    : FNotification(std::move(Notification))
{
    // Queued: the window lets go of this object when it hears of the withdrawal, which must not happen
    // while the engine's notification is still emitting its signal.
    QObject::connect(
        FNotification.get(), &QWebEngineNotification::closed, FNotification.get(),
        [this] {
            // A copy: the handler may let go of this object, and with it of OnWithdrawn.
            if (const auto Handler = OnWithdrawn)
                Handler();
        },
        Qt::QueuedConnection);
}

TWebEngineNotification::~TWebEngineNotification() = default;

QString TWebEngineNotification::Origin() const
{
    return FNotification->origin()
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo |
                  QUrl::StripTrailingSlash)
        .toString();
}

QString TWebEngineNotification::Title() const { return FNotification->title(); }

QString TWebEngineNotification::Message() const { return FNotification->message(); }

QString TWebEngineNotification::Tag() const { return FNotification->tag(); }

void TWebEngineNotification::Shown() { FNotification->show(); }

void TWebEngineNotification::Clicked() { FNotification->click(); }

void TWebEngineNotification::Closed() { FNotification->close(); }
