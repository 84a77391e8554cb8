// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/applications.h"

#include "config/serviceaddresses.h"

const std::vector<TServiceApp> &ServiceApps()
{
    using TPart = TServiceApp::TSignInPart;
    using THost = TServiceApp::THost;
    static const std::vector<TServiceApp> Apps{
        {
            .Id = "mail",
            .PaneName = "crm1",
            .LabelName = "LblMail",
            .Caption = {.English = "Mail", .Spanish = "Correo", .Catalan = "Correo"},
            .Host = THost::Mail,
            .Path = "/mail/#inbox",
            .SettingsKey = "Mail",
            .Shortcut = Qt::Key_1,
            .SignInPart = TPart::SignInPage,
            .Picture = "mail",
            .Cell = {.Bounds = QRect(0, 0, 90, 100),
                     .IconAt = QPoint(13, 7),
                     .DimmedOpacity = 127,
                     .LabelBounds = QRect(0, 66, 90, 23)},
            .Pane = {.Bounds = QRect(90, 0, 926, 547), .CreationOrder = 1},
            .Page = TPageApplication::Mail,
        },
        {
            .Id = "calendar",
            .PaneName = "crm2",
            .LabelName = "lblCalendar",
            .Caption = {.English = "Calendar", .Spanish = "Calendario", .Catalan = "Calendari"},
            .Host = THost::Web,
            .Path = "/calendar/render",
            .SettingsKey = "Calendar",
            .Shortcut = Qt::Key_2,
            .SignInPart = TPart::Probe,
            .Picture = "calendar",
            .Cell = {.Bounds = QRect(0, 101, 90, 100),
                     .IconAt = QPoint(11, 106),
                     .DimmedOpacity = 127,
                     .LabelBounds = QRect(0, 169, 90, 23)},
            .Pane = {.Bounds = QRect(90, 0, 926, 558), .CreationOrder = 2},
            .Page = TPageApplication::Calendar,
        },
        {
            .Id = "contacts",
            .PaneName = "crm3",
            .LabelName = "lblContacts",
            .Caption = {.English = "Contacts", .Spanish = "Contactos", .Catalan = "Contactes"},
            .Host = THost::Web,
            .Path = "/contacts_v1/#contacts",
            .SettingsKey = "Contacts",
            .Shortcut = Qt::Key_3,
            .SignInPart = TPart::Watch,
            .Picture = "contacts",
            .Cell = {.Bounds = QRect(0, 201, 90, 100),
                     .IconAt = QPoint(8, 207),
                     .DimmedOpacity = 127,
                     .LabelBounds = QRect(0, 270, 90, 19)},
            .Pane = {.Bounds = QRect(90, 0, 926, 547), .CreationOrder = 3},
            .Page = TPageApplication::Contacts,
        },
        {
            .Id = "tasks",
            .PaneName = "crm4",
            .LabelName = "lblTasks",
            .Caption = {.English = "Tasks", .Spanish = "Tareas", .Catalan = "Tasques"},
            .Host = THost::Mail,
            .Path = "/tasks/ig",
            .SettingsKey = "Tasks",
            .Shortcut = Qt::Key_4,
            .SignInPart = TPart::None,
            .Picture = "tasks",
            .Cell = {.Bounds = QRect(0, 301, 90, 100),
                     .IconAt = QPoint(10, 307),
                     .DimmedOpacity = 200,
                     .LabelBounds = QRect(0, 368, 90, 23)},
            .Pane = {.Bounds = QRect(90, 30, 926, 517), .CreationOrder = 0},
            .Page = TPageApplication::Tasks,
        },
    };
    return Apps;
}

QString TServiceApp::Address() const
{
    const QString HostName = Host == THost::Mail ? ServiceAddress::MailHost() : ServiceAddress::WebHost();
    return QStringLiteral("https://") + HostName + QLatin1String(Path);
}

QString TServiceApp::Name(const char *Prefix, const char *Suffix) const
{
    QString Capitalised = QString::fromLatin1(Id);
    Capitalised[0] = Capitalised[0].toUpper();
    return QLatin1String(Prefix) + Capitalised + QLatin1String(Suffix);
}

const TServiceApp *AppOfPart(const std::vector<TServiceApp> &Apps, TServiceApp::TSignInPart Part)
{
    for (const TServiceApp &App : Apps)
        if (App.SignInPart == Part)
            return &App;
    return nullptr;
}
