// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/colorscheme.h"

#include "settings/settings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");
constexpr int PreferDark = 1;

// The portal's Read wraps the value in one variant more than its newer ReadOne does: unwrap them all.
QVariant Unwrapped(QVariant Value)
{
    for (int Depth = 0; Depth < 4 && Value.canConvert<QDBusVariant>(); ++Depth)
        Value = Value.value<QDBusVariant>().variant();
    return Value;
}

// The color-scheme value, or -1 for anything that is not one.
int SchemeValue(const QVariant &Value)
{
    const QVariant Plain = Unwrapped(Value);
    if (Plain.typeId() != QMetaType::UInt && Plain.typeId() != QMetaType::Int)
        return -1;
    bool Ok = false;
    const int Scheme = Plain.toInt(&Ok);
    return Ok && Scheme >= 0 && Scheme <= 2 ? Scheme : -1;
}

} // namespace

TColorSchemeChoice ParseColorSchemeChoice(const QString &Text)
{
    // The setting's choices are in the enumeration's order.
    return static_cast<TColorSchemeChoice>(Settings::ParseChoice(Settings::ColorScheme, Text));
}

TColorSchemeChoice ReadColorSchemeChoice(const QString &FileName)
{
    return static_cast<TColorSchemeChoice>(TSettingsFile(FileName).Read(Settings::ColorScheme));
}

TColorScheme::TColorScheme(const QDBusConnection &Bus, TColorSchemeChoice Choice, QObject *Parent)
    : QObject(Parent), FBus(Bus), FChoice(Choice)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (qGuiApp)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] { Update(); });
#endif
    Ask();
    Update();
}

void TColorScheme::SetChoice(TColorSchemeChoice Choice)
{
    FChoice = Choice;
    Update();
}

void TColorScheme::Ask()
{
    if (!FBus.isConnected()) {
        FAnswered = true;
        return;
    }
    // The signal's arguments are read from the message: a slot taking the message alone needs no D-Bus type
    // registered before the first call, which a slot taking a variant would.
    FBus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(SettingChanged(QDBusMessage)));
    QDBusMessage Read =
        QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface, QStringLiteral("Read"));
    Read.setArguments({AppearanceNamespace, ColorSchemeKey});
    auto *Watcher = new QDBusPendingCallWatcher(FBus.asyncCall(Read), this);
    connect(Watcher, &QDBusPendingCallWatcher::finished, this, &TColorScheme::PortalAnswered);
}

void TColorScheme::PortalAnswered(QDBusPendingCallWatcher *Call)
{
    Call->deleteLater();
    const QDBusPendingReply<QDBusVariant> Reply = *Call;
    // A value the signal brought in the meantime is newer than this answer.
    if (Reply.isValid() && FPortalValue < 0)
        FPortalValue = SchemeValue(QVariant::fromValue(Reply.value()));
    FAnswered = true;
    Update();
    emit AnswerReceived();
}

void TColorScheme::SettingChanged(const QDBusMessage &Message)
{
    const QVariantList Arguments = Message.arguments();
    if (Arguments.size() != 3 || Arguments[0].toString() != AppearanceNamespace ||
        Arguments[1].toString() != ColorSchemeKey)
        return;
    FPortalValue = SchemeValue(Arguments[2]);
    Update();
}

bool TColorScheme::WaitForAnswer(int TimeoutMs)
{
    if (FAnswered)
        return true;
    QEventLoop Loop;
    connect(this, &TColorScheme::AnswerReceived, &Loop, &QEventLoop::quit);
    QTimer::singleShot(TimeoutMs, &Loop, &QEventLoop::quit);
    Loop.exec();
    return FAnswered;
}

bool TColorScheme::ToolkitPrefersDark() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return qGuiApp && QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    return false;
#endif
}

void TColorScheme::Update()
{
    bool Dark = false;
    switch (FChoice) {
    case TColorSchemeChoice::Light:
        break;
    case TColorSchemeChoice::Dark:
        Dark = true;
        break;
    case TColorSchemeChoice::System:
        Dark = FPortalValue >= 0 ? FPortalValue == PreferDark : ToolkitPrefersDark();
        break;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The toolkit (and the engine, which follows it) is told the same, so that the two never disagree.
    if (qGuiApp && Dark != ToolkitPrefersDark())
        QGuiApplication::styleHints()->setColorScheme(Dark ? Qt::ColorScheme::Dark : Qt::ColorScheme::Light);
#endif
    if (Dark == FDark)
        return;
    FDark = Dark;
    emit DarkChanged(Dark);
}
