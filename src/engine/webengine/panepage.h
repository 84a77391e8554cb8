#pragma once

#include "engine/cefinterfaces.h"

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <functional>

// A page of a pane's browser or of one of its pop-up windows, with the browser window handle it reports.
class TPanePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    TPanePage(QWebEngineProfile *Profile, QObject *Parent, TCefWindowHandle Handle);

    TCefWindowHandle Handle() const { return FHandle; }
    // The HTTP error status of the current main-frame load, once the engine has reported one; 0 otherwise.
    int LastHttpStatus() const { return FLastHttpStatus; }

    // When the page last came back by itself after its renderer ended abnormally.
    QElapsedTimer LastRecovery;

    // Opens a pop-up window for a page's window.open() or target=_blank link; returns its page.
    std::function<QWebEnginePage *(WebWindowType)> OnCreateWindow;

protected:
    QWebEnginePage *createWindow(WebWindowType Type) override;

private:
    TCefWindowHandle FHandle;
    int FLastHttpStatus = 0;
};
