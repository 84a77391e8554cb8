// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/webnotification.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;
class TCustomChromium;

// The engine cannot start (its helper process or its resources are missing, ...).
class EEngineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The browser engine as the window needs it: it creates the panes and holds the settings that the
// engine reads when it starts.
class IBrowserEngine
{
public:
    virtual ~IBrowserEngine() = default;

    // Where the engine keeps its cache and cookies; a relative path is taken from the working directory
    // when the engine starts.
    virtual void SetCachePath(const QString &Path) = 0;
    // The language the pages are asked for ("es", "ca"); empty leaves the engine's own.
    virtual void SetLocale(const QString &Locale) = 0;

    // The browser the sign-in host is shown, as the settings file's [Engine] SignInUserAgent gives it: empty
    // for the built-in one, "off" for the engine's own, or a user agent string (see TSignInAgentSetting for
    // what is ignored). It applies from the next request and the next document on, on a running engine too.
    virtual void SetSignInUserAgent(const QString &Value) { (void)Value; }

    // Why the engine keeps nothing on disk (the cache folder cannot be made or written), for the user;
    // empty while it keeps its cache and cookies there, and before it has started.
    virtual QString CacheProblem() const { return QString(); }

    // Creates a pane with its browser, as a child of Parent. The first pane created starts the engine
    // with the settings in force at that moment; throws EEngineError when it cannot start.
    virtual TCustomChromium *CreatePane(QWidget *Parent) = 0;

    // Called with every pane the engine creates, before its creator connects to it: an observer set here
    // hears each of the pane's events before the window's handlers react to it.
    std::function<void(TCustomChromium *Pane)> OnPaneCreated;

    // Handed every notification the pages raise; unset, they are dropped. The window that sets it clears
    // it before it goes, since the engine outlives the window.
    TNotificationPresenter OnNotification;
};
