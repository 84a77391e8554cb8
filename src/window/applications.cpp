// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/applications.h"

#include "config/serviceaddresses.h"
#include "pictures/pictures.h"

const std::vector<TServiceApp> &ServiceApps()
{
    using TPart = TServiceApp::TSignInPart;
    static const std::vector<TServiceApp> Apps{
        {"mail", "crm1", "LblMail", "Mail", "Correo", "Correo", ServiceAddress::Inbox, "Mail", Qt::Key_1,
         TPart::SignInPage, QRect(0, 0, 90, 100), QPoint(13, 7), Pictures::MailIcon, 127, QRect(0, 66, 90, 23),
         QRect(90, 0, 926, 547), 1, TPageApplication::Mail},
        {"calendar", "crm2", "lblCalendar", "Calendar", "Calendario", "Calendari", ServiceAddress::Calendar, "Calendar",
         Qt::Key_2, TPart::Probe, QRect(0, 101, 90, 100), QPoint(11, 106), Pictures::CalendarIcon, 127,
         QRect(0, 169, 90, 23), QRect(90, 0, 926, 558), 2, TPageApplication::Calendar},
        {"contacts", "crm3", "lblContacts", "Contacts", "Contactos", "Contactes", ServiceAddress::Contacts, "Contacts",
         Qt::Key_3, TPart::Watch, QRect(0, 201, 90, 100), QPoint(8, 207), Pictures::ContactsIcon, 127,
         QRect(0, 270, 90, 19), QRect(90, 0, 926, 547), 3, TPageApplication::Contacts},
        {"tasks", "crm4", "lblTasks", "Tasks", "Tareas", "Tasques", ServiceAddress::Tasks, "Tasks", Qt::Key_4,
         TPart::None, QRect(0, 301, 90, 100), QPoint(10, 307), Pictures::TasksIcon, 200, QRect(0, 368, 90, 23),
         QRect(90, 30, 926, 517), 0, TPageApplication::Tasks},
    };
    return Apps;
}

QString TServiceApp::Name(const char *Prefix, const char *Suffix) const
{
    QString Capitalised = QString::fromLatin1(Id);
    Capitalised[0] = Capitalised[0].toUpper();
    return QLatin1String(Prefix) + Capitalised + QLatin1String(Suffix);
}
