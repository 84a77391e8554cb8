// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/print.h"

#include "engine/customchromium.h"
#include "widgets/printdialog.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QShortcut>

TPagePrinting::TPagePrinting(QWidget &Window, std::function<TCustomChromium *()> VisiblePane,
                             std::function<void(const QString &)> Report)
    : QObject(&Window), FWindow(Window), FReport(std::move(Report)), PrintDialog1(new TPrintDialog(&Window))
{
    setObjectName(QStringLiteral("PagePrinting"));
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &Window), &QShortcut::activated, this,
            [this, VisiblePane = std::move(VisiblePane)] {
                if (TCustomChromium *Pane = VisiblePane())
                    PrintPage(Pane, Pane->BrowserHandle());
            });
}

TPagePrinting::~TPagePrinting() = default;

void TPagePrinting::AddPane(TCustomChromium *Pane)
{
    connect(Pane, &TCustomChromium::printRequested, this,
            [this, Pane](TCefWindowHandle Browser) { PrintPage(Pane, Browser); });
    connect(Pane, &TCustomChromium::printFinished, this, [this](bool Ok) {
        FPrinter.reset();
        // The window's own wording, in its translations.
        if (!Ok)
            FReport(QCoreApplication::translate("TForm1", "Printing failed"));
    });
}

void TPagePrinting::PrintPage(TCustomChromium *Pane, TCefWindowHandle Browser)
{
    // One print at a time: the engine prints one page into one printer.
    if (FPrinter)
        return;
    auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!PrintDialog1->Execute(&FWindow, *Printer))
        return;
    FPrinter = std::move(Printer);
    Pane->Print(FPrinter.get(), Browser);
}
