#include "window/form1.h"

#include "window/behaviour.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QSystemTrayIcon>

void TForm1::BindQuit()
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &TForm1::Quit);
}

bool TForm1::HidesOnClose() const
{
    return CloseOutcome(FBehaviour->Background(), QSystemTrayIcon::isSystemTrayAvailable(), FQuitting) ==
        TCloseOutcome::Hide;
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
