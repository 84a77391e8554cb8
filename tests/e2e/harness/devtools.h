// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QWebSocket>

#include <optional>

// A client of the engine's DevTools protocol, for tests that drive what a page cannot (the engine's virtual
// security keys, for one). The engine opens its DevTools endpoint only when QTWEBENGINE_REMOTE_DEBUGGING names
// one before it starts: LoopbackEndpoint() picks a free loopback port for that.
class TDevTools final : public QObject
{
    Q_OBJECT

public:
    explicit TDevTools(QObject *Parent = nullptr);

    // "127.0.0.1:PORT" with a port free at the moment.
    static QString LoopbackEndpoint();

    // Connects to the page target whose address starts with UrlPrefix, listed at Endpoint ("host:port");
    // false, with Error() saying why, when there is none within TimeoutMs.
    [[nodiscard]] bool Attach(const QString &Endpoint, const QString &UrlPrefix, int TimeoutMs);
    // Runs Method with Params and waits for its answer: the result, or nothing, with Error() saying why.
    [[nodiscard]] std::optional<QJsonObject> Call(const QString &Method, const QJsonObject &Params = {},
                                                  int TimeoutMs = 20000);
    QString Error() const { return FError; }

private:
    QWebSocket FSocket;
    int FLastId = 0;
    QHash<int, QJsonObject> FAnswers;
    QString FError;
};
