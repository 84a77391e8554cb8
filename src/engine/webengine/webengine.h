#pragma once

#include "engine/browserengine.h"
#include "engine/cefinterfaces.h"

#include <QPointer>
#include <memory>
#include <vector>

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class TChromium;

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

    // Chooses how the pages reach the screen; call it before the application object exists. Unless the
    // environment names a Qt Quick backend (QT_QUICK_BACKEND), the pages are painted in software and shown
    // without OpenGL, which keeps a graphics driver (tens of MB, more without a GPU) out of the process;
    // bench/results/levers.md has the figures. An X11 GL integration named in QT_XCB_GL_INTEGRATION is kept.
    static void PrepareProcess();

    // Starts the engine now rather than with the first pane; does nothing once it runs. Throws
    // EEngineError when it cannot start.
    void Start();

    // The shared profile; null until the engine has started.
    QWebEngineProfile *Profile() const { return FProfile.get(); }

    // The engine's default user agent without the toolkit's own product token, so that the pages see
    // the plain Chromium of the engine's version.
    static QString PlainUserAgent(const QString &EngineUserAgent);

private:
    // Spell checking in the pages' language (see SetLocale) and English.
    void ApplySpelling();

    // Every download of the profile: a resumed one goes back to the pane that runs it, a new one to the
    // pane whose page asked for it.
    void OnDownloadRequested(QWebEngineDownloadRequest *Request);

    QString FCachePath;
    QString FDictionaries; // where the engine's spelling dictionaries are; empty when nowhere
    QString FLocale;
    std::unique_ptr<QWebEngineProfile> FProfile;
    TCefWindowHandle FLastHandle = 0;
    std::vector<QPointer<TChromium>> FPanes;
};
