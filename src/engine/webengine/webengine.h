// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/browserengine.h"
#include "engine/cefinterfaces.h"
#include "engine/webengine/graphicspath.h"
#include "engine/webengine/signinidentity.h"

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <vector>

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class TChromium;
class TSignInUserAgent;

// The engine over Qt WebEngine: one disk-based profile shared by every pane of a window, started when the
// first pane is created. It must outlive the panes (the window is destroyed first). The windows of several
// accounts each have one of these: the profiles are separate (cookies, cache, notifications), while the
// Chromium underneath, its browser and GPU work, is the process's one.
class TWebEngine final : public IBrowserEngine
{
public:
    TWebEngine();
    ~TWebEngine() override;
    TWebEngine(const TWebEngine &) = delete;
    TWebEngine &operator=(const TWebEngine &) = delete;

    void SetCachePath(const QString &Path) override;
    // The profile's name among the process's profiles: one per account ("postvane" for the default one).
    // Set it before the engine starts.
    void SetProfileName(const QString &Name) { FProfileName = Name; }
    void SetLocale(const QString &Locale) override;
    void SetSignInUserAgent(const QString &Value) override;
    TCustomChromium *CreatePane(QWidget *Parent) override;
    QString CacheProblem() const override { return FCacheProblem; }

    // Chooses how the pages reach the screen; call it before the application object exists. Where there is
    // no hardware rendering, or the user asks for it with QT_QUICK_BACKEND=software, the pages are painted in
    // software and shown without OpenGL, which keeps a graphics driver (tens of MB, more without a GPU) out of
    // the process (bench/results/levers.md has the figures); otherwise the toolkit's OpenGL path is kept, and
    // with it the engine's GPU compositing, video decoding and WebGL. ChooseGraphicsPath has the rule.
    // A Qt Quick backend or an X11 GL integration named in the environment is kept. Hidden pages keep their
    // once-a-second timers however long they are hidden (HiddenPageTimers).
    static void PrepareProcess();
    // The same, with the render nodes given rather than read from the machine.
    static void PrepareProcess(const QList<TRenderNode> &Nodes);

    // Starts the engine now rather than with the first pane; does nothing once it runs. Throws
    // EEngineError when it cannot start.
    void Start();

    // The shared profile; null until the engine has started.
    QWebEngineProfile *Profile() const { return FProfile.get(); }

    // The engine's default user agent without the toolkit's own product token, so that the pages see
    // the plain Chromium of the engine's version.
    static QString PlainUserAgent(const QString &EngineUserAgent);

private:
    // Closes the profile once the panes have gone, and waits a little for the engine to write the cookies
    // that changed since it last did.
    void Shutdown();

    // The sign-in identity in force: the requests' headers, the pages' script, and the engine's own client
    // hints, which are left out while another browser is named.
    void ApplySignInIdentity();

    // Spell checking in the pages' language (see SetLocale) and English.
    void ApplySpelling();

    // Every download of the profile: a resumed one goes back to the pane that runs it, a new one to the
    // pane whose page asked for it.
    void OnDownloadRequested(QWebEngineDownloadRequest *Request);

    QString FCachePath;
    QString FProfileName = QStringLiteral("postvane");
    QString FDictionaries; // where the engine's spelling dictionaries are; empty when nowhere
    QString FLocale;
    QString FCacheProblem;
    QDateTime FLastCookieChange; // UTC; invalid while none changed
    TSignInAgentSetting FSignInAgent;
    std::unique_ptr<QWebEngineProfile> FProfile;
    TSignInUserAgent *FSignInInterceptor = nullptr; // the profile's
    TCefWindowHandle FLastHandle = 0;
    std::vector<QPointer<TChromium>> FPanes;
};
