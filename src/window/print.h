// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/cefinterfaces.h"

#include <QObject>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TCustomChromium;
class TPrintDialog;

// Printing a page: Ctrl+P prints the visible pane's page, a page's own window.print() its own; the user
// chooses the printer first. One print at a time; a print that fails is reported (Report).
class TPagePrinting final : public QObject
{
    Q_OBJECT

public:
    TPagePrinting(QWidget &Window, std::function<TCustomChromium *()> VisiblePane,
                  std::function<void(const QString &)> Report);
    ~TPagePrinting() override;

    void AddPane(TCustomChromium *Pane);
    // Asks where to print, then prints the page of the browser Browser in Pane.
    void PrintPage(TCustomChromium *Pane, TCefWindowHandle Browser);

private:
    QWidget &FWindow;
    std::function<void(const QString &)> FReport;
    TPrintDialog *PrintDialog1;
    std::unique_ptr<QPrinter> FPrinter; // the print under way, if any
};
