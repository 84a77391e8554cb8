// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "widgets/printdialog.h"
#include "widgets/statusbar.h"

#include <QPrinter>
#include <QShortcut>

void TForm1::BindPrint()
{
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this, [this] {
        if (TCustomChromium *Pane = VisiblePane())
            PrintPage(Pane, Pane->BrowserHandle());
    });
    for (const TAppRow &Row : FRows) {
        TCustomChromium *Pane = Row.Pane;
        connect(Pane, &TCustomChromium::printRequested, this,
                [this, Pane](TCefWindowHandle Browser) { PrintPage(Pane, Browser); });
        connect(Pane, &TCustomChromium::printFinished, this, [this](bool Ok) {
            FPrinter.reset();
            if (!Ok)
                StatusBar1->SetPanelText(0, tr("Printing failed"));
        });
    }
}

void TForm1::PrintPage(TCustomChromium *Pane, TCefWindowHandle Browser)
{
    // One print at a time: the engine prints one page into one printer.
    if (FPrinter)
        return;
    auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!PrintDialog1->Execute(this, *Printer))
        return;
    FPrinter = std::move(Printer);
    Pane->Print(FPrinter.get(), Browser);
}
