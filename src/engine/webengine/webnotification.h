// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/webnotification.h"

#include <QPointer>
#include <memory>

// Adapts the engine's notification to IWebNotification: the window's calls go straight to it, and
// its closed signal comes back, queued, as OnWithdrawn.
class QWebEngineNotification;

// A page's notification over Qt WebEngine's.
class TWebEngineNotification final : public IWebNotification
{
public:
    explicit TWebEngineNotification(std::unique_ptr<QWebEngineNotification> Notification);
    // Defined in the .cpp, where QWebEngineNotification is complete, as unique_ptr needs to delete
    // it.
    ~TWebEngineNotification() override;
    TWebEngineNotification(const TWebEngineNotification &) = delete;
    TWebEngineNotification &operator=(const TWebEngineNotification &) = delete;

    QString Origin() const override;
    QString Title() const override;
    QString Message() const override;
    QString Tag() const override;
    void Shown() override;
    void Clicked() override;
    void Closed() override;

private:
    // Also the context of the queued withdrawal: destroying it drops one still pending.
    std::unique_ptr<QWebEngineNotification> FNotification;
};
