// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "pictures/pictures.h"
#include "widgets/image.h"
#include "widgets/theme.h"
#include "window/sidemenu.h"

#include <QApplication>
#include <QProgressBar>

void TForm1::SetDarkLook(bool Dark)
{
    if (Dark == FDarkLook)
        return;
    // The light look is the one the program started with: it is put back as it was, never redrawn. It is
    // kept on the application, which every window shares: a window made while the look is dark, or the
    // last one left of several, puts back the same palette as the first window would.
    static const char *const LightPaletteKey = "postvaneLightPalette";
    if (Dark && !qApp->property(LightPaletteKey).isValid())
        qApp->setProperty(LightPaletteKey, QApplication::palette());
    FDarkLook = Dark;
    const TTheme &Theme = TTheme::Of(Dark);
    if (Dark)
        QApplication::setPalette(DarkPalette());
    else if (const QVariant Light = qApp->property(LightPaletteKey); Light.isValid())
        QApplication::setPalette(Light.value<QPalette>());
    // The toolkit hands a new application palette to child widgets only; the windows (and with them their
    // children) are told here.
    QEvent PaletteChange(QEvent::ApplicationPaletteChange);
    for (QWidget *Window : QApplication::topLevelWidgets())
        QCoreApplication::sendEvent(Window, &PaletteChange);

    PanelMenu->SetTheme(Theme);

    // A style sheet takes the palette's colours when it is applied: applied again, it takes the new ones.
    ProgressBar1->setStyleSheet(ProgressBar1->styleSheet());
}
