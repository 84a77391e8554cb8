#pragma once

#include "engine/browserengine.h"
#include "engine/cefinterfaces.h"

#include <memory>

class QWebEngineProfile;

// The engine over Qt WebEngine: one disk-based profile shared by every pane, started when the first pane
// is created. It must outlive the panes (the window is destroyed first).
class TWebEngine final : public IBrowserEngine
{
public:
    TWebEngine();
    ~TWebEngine() override;
    TWebEngine(const TWebEngine &) = delete;
    TWebEngine &operator=(const TWebEngine &) = delete;

    void SetCachePath(const QString &Path) override;
    void SetLocale(const QString &Locale) override;
    TCustomChromium *CreatePane(QWidget *Parent) override;

    // Starts the engine now rather than with the first pane; does nothing once it runs. Throws
    // EEngineError when it cannot start.
    void Start();

    // The shared profile; null until the engine has started.
    QWebEngineProfile *Profile() const { return FProfile.get(); }

    // The engine's default user agent without the toolkit's own product token, so that the pages see
    // the plain Chromium of the engine's version.
    static QString PlainUserAgent(const QString &EngineUserAgent);

private:
    QString FCachePath;
    QString FLocale;
    std::unique_ptr<QWebEngineProfile> FProfile;
    TCefWindowHandle FLastHandle = 0;
};
