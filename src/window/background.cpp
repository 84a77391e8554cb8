// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "window/behaviour.h"
#include "window/tray.h"
#include "window/windowhost.h"

#include <QCoreApplication>
#include <QShortcut>

void TForm1::BindQuit()
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, [this] {
        if (FHost)
            FHost->QuitAll();
        else
            Quit();
    });
}

bool TForm1::HidesOnClose() const
{
    // Among other accounts' windows, closing one closes it only: the program goes on in the others.
    if (FHost && !FQuitting && FHost->OthersOpen(*this))
        return false;
    return CloseOutcome(FBehaviour->Background(), FQuitting) == TCloseOutcome::Hide;
}

void TForm1::RunInBackground()
{
    hide();
    const ITrayWindow &TrayWindow = *this;
    FTray->WindowHidden(TrayWindow);
}

void TForm1::Quit()
{
    FQuitting = true;
    // A hidden window is gone for the user already: only its placement is kept, as closing keeps it.
    if (isHidden())
        FormClose(this);
    else
        close();
    QCoreApplication::quit();
}
