// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "devtools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

#include <memory>

// Drives one page of the engine over the DevTools protocol: the page is found through the HTTP
// target list, then JSON messages are exchanged over a WebSocket. Attach has to succeed before
// Call, because it opens the socket Call sends on. Call numbers its messages, and the handler
// connected here files each reply under its number in FAnswers, where the waiting Call finds it;
// messages without an id are dropped. Both methods wait by running the event loop, so other events
// of the test are delivered meanwhile.
TDevTools::TDevTools(QObject *Parent) : QObject(Parent)
{
    // Loopback only: no proxy of the environment in between.
    FSocket.setProxy(QNetworkProxy::NoProxy);
    connect(&FSocket, &QWebSocket::textMessageReceived, this, [this](const QString &Text) {
        const QJsonObject Message = QJsonDocument::fromJson(Text.toUtf8()).object();
        if (Message.contains(QLatin1String("id")))
            FAnswers.insert(Message.value(QLatin1String("id")).toInt(), Message);
    });
}

QString TDevTools::LoopbackEndpoint()
{
    // Port 0 lets the system choose a free port. The probe closes on return, which frees the port
    // for the engine but does not reserve it.
    QTcpServer Probe;
    if (!Probe.listen(QHostAddress::LocalHost, 0))
        return QString();
    return QStringLiteral("127.0.0.1:%1").arg(Probe.serverPort());
}

bool TDevTools::Attach(const QString &Endpoint, const QString &UrlPrefix, int TimeoutMs)
{
    QNetworkAccessManager Network;
    Network.setProxy(QNetworkProxy::NoProxy);
    QElapsedTimer Clock;
    Clock.start();
    QString Target;
    // The page may not be listed yet, so the list is fetched again after a 200 ms pause until a
    // match turns up or the time is over.
    while (Target.isEmpty() && Clock.elapsed() < TimeoutMs) {
        std::unique_ptr<QNetworkReply> Reply(
            Network.get(QNetworkRequest(QUrl(QStringLiteral("http://%1/json/list").arg(Endpoint)))));
        if (!QTest::qWaitFor([&Reply] { return Reply->isFinished(); }, TimeoutMs)) {
            FError = QStringLiteral("the DevTools endpoint %1 does not answer").arg(Endpoint);
            return false;
        }
        const QJsonArray Targets = QJsonDocument::fromJson(Reply->readAll()).array();
        // Set on each round before the search, so that Error() already holds the latest reason if
        // the loop ends without a target.
        FError = QStringLiteral("no page at %1 on the DevTools endpoint %2 (%3)")
                     .arg(UrlPrefix, Endpoint, Reply->errorString());
        for (const QJsonValue &Value : Targets) {
            const QJsonObject Entry = Value.toObject();
            if (Entry.value(QLatin1String("type")).toString() == QLatin1String("page") &&
                Entry.value(QLatin1String("url")).toString().startsWith(UrlPrefix))
                Target = Entry.value(QLatin1String("webSocketDebuggerUrl")).toString();
        }
        if (Target.isEmpty())
            QTest::qWait(200);
    }
    if (Target.isEmpty())
        return false;
    FSocket.open(QUrl(Target));
    if (!QTest::qWaitFor([this] { return FSocket.state() == QAbstractSocket::ConnectedState; }, TimeoutMs)) {
        FError = QStringLiteral("cannot connect to %1: %2").arg(Target, FSocket.errorString());
        return false;
    }
    return true;
}

std::optional<QJsonObject> TDevTools::Call(const QString &Method, const QJsonObject &Params, int TimeoutMs)
{
    const int Id = ++FLastId;
    const QJsonObject Message{
        {QStringLiteral("id"), Id}, {QStringLiteral("method"), Method}, {QStringLiteral("params"), Params}};
    FSocket.sendTextMessage(QString::fromUtf8(QJsonDocument(Message).toJson(QJsonDocument::Compact)));
    if (!QTest::qWaitFor([this, Id] { return FAnswers.contains(Id); }, TimeoutMs)) {
        FError = Method + QStringLiteral(": no answer");
        return std::nullopt;
    }
    // Taking the answer out keeps FAnswers from holding on to replies that have been handed over.
    const QJsonObject Answer = FAnswers.take(Id);
    if (Answer.contains(QLatin1String("error"))) {
        FError = Method + QStringLiteral(": ") +
            QString::fromUtf8(
                     QJsonDocument(Answer.value(QLatin1String("error")).toObject()).toJson(QJsonDocument::Compact));
        return std::nullopt;
    }
    // A reply without a result gives an empty object, which still counts as success, unlike
    // std::nullopt.
    return Answer.value(QLatin1String("result")).toObject();
}
