// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/webengine/chromium.h"
#include "engine/webengine/webengine.h"
#include "fakeprovider.h"
#include "widgets/image.h"
#include "window/form1.h"
#include "windowchild.h"

#include <QApplication>
#include <QDir>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>
#include <memory>

// The main window on the real engine, run in a fresh working folder (so with a fresh "cache"), against
// the fake provider.
class TRealWindow
{
public:
    static constexpr int Timeout = 20000;

    // A fresh one for every window, under the test's private HOME, which goes only after the engine
    // has shut down.
    std::unique_ptr<QTemporaryDir> WorkDir;
    QString PreviousDir;
    std::unique_ptr<TWebEngine> Engine;
    std::unique_ptr<TForm1> Form;
    // Run by Open after the provider was reset, before the window exists (e.g. to take the provider down);
    // and right after the window was built, before any event reaches it (e.g. to answer its dialogs).
    std::function<void()> BeforeStart;
    std::function<void(TForm1 &)> AfterCreate;

    static FakeProvider &Provider() { return FakeProvider::shared(); }

    // Builds and shows the window; SignedInAlready gives the engine a valid session cookie first.
    // Prepare may put things into the working folder before the engine starts there.
    [[nodiscard]] bool Open(bool SignedInAlready, const std::function<bool(const QDir &)> &Prepare = {})
    {
        WorkDir = std::make_unique<QTemporaryDir>(QDir::home().filePath(QStringLiteral("work-XXXXXX")));
        WorkDir->setAutoRemove(false);
        if (Prepare && !Prepare(QDir(WorkDir->path())))
            return false;
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/clear-log"));
        if (BeforeStart)
            BeforeStart();
        PreviousDir = QDir::currentPath();
        if (!QDir::setCurrent(WorkDir->path()))
            return false;
        Engine = std::make_unique<TWebEngine>();
        InitializeMainUnit(*Engine);
        if (SignedInAlready) {
            // The store applies it before the engine's first request.
            Engine->Start();
            Engine->Profile()->cookieStore()->setCookie(Provider().signInCookie());
        }
        Form = std::make_unique<TForm1>(*Engine);
        if (AfterCreate)
            AfterCreate(*Form);
        Form->show();
        return QTest::qWaitForWindowExposed(Form.get());
    }

    void Close()
    {
        Form.reset();
        Engine.reset();
        if (!PreviousDir.isEmpty())
            QDir::setCurrent(PreviousDir);
    }

    // A control of the window by its name.
    template<class T = QWidget> T *Child(const QString &Name) const { return WindowChild<T>(Form.get(), Name); }
    // A click on the picture control Name (a menu cell's hit area, the reload button).
    void Click(const QString &Name) const
    {
        TImage *Image = Child<TImage>(Name);
        Image->OnClick(Image);
    }
    // crm1 .. crm4 by number
    TCustomChromium *Pane(int Number) const { return Child<TCustomChromium>(QStringLiteral("crm%1").arg(Number)); }
    const TSignIn &SignIn() const { return Form->SignIn(); }

    static QWebEnginePage *Page(TCustomChromium *Pane) { return static_cast<TChromium *>(Pane)->Page(); }

    static QVariant Evaluate(TCustomChromium *Pane, const QString &Script)
    {
        auto Result = std::make_shared<std::optional<QVariant>>();
        Page(Pane)->runJavaScript(Script, [Result](const QVariant &Value) { *Result = Value; });
        if (!QTest::qWaitFor([&Result] { return Result->has_value(); }, Timeout))
            return {};
        return Result->value_or(QVariant());
    }

    // A pop-up window the panes opened (a top-level view other than a pane's), with Title if one is given.
    static QWebEngineView *Popup(const QString &Title = {})
    {
        for (QWidget *Window : QApplication::topLevelWidgets())
            if (auto *View = qobject_cast<QWebEngineView *>(Window);
                View && (Title.isEmpty() || View->windowTitle() == Title))
                return View;
        return nullptr;
    }

    // The requests the provider saw for host and path (query left out).
    static int Requests(const QString &Host, const QString &Path)
    {
        return int(Provider().requestsTo(Host, Path).size());
    }
};
