// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakechromium.h"

#include <QPointer>
#include <QPrinter>

namespace {

constexpr TCefWindowHandle PopupHandleOffset = 1000;

} // namespace

TFakeChromium::TFakeChromium(QWidget *Parent, TCefWindowHandle Handle) : TCustomChromium(Parent), FHandle(Handle)
{
    auto *Window = new QWidget(this);
    Window->setFocusPolicy(Qt::StrongFocus);
    SetBrowserWindow(Window, Handle);
}

void TFakeChromium::Load(const QString &Address)
{
    if (Journal)
        *Journal << objectName() + QLatin1Char(' ') + Address;
    Loaded << Address;
    Url = Address;
}

TCefWindowHandle TFakeChromium::HandleFrom(TFrom From) const
{
    switch (From) {
    case TFrom::NoBrowser:
        return 0;
    case TFrom::Popup:
        return FHandle + PopupHandleOffset;
    default:
        return FHandle;
    }
}

void TFakeChromium::LoadStart(TFrom From)
{
    if (From == TFrom::MainFrame)
        Failed = false;
    if (From != TFrom::SubFrame)
        DoLoadStart(HandleFrom(From));
}

void TFakeChromium::LoadEnd(TFrom From, int HttpStatusCode)
{
    if (From != TFrom::SubFrame)
        DoLoadEnd(HandleFrom(From), HttpStatusCode);
}

void TFakeChromium::Arrive(const QString &Address)
{
    Url = Address;
    LoadStart();
    LoadEnd();
}

void TFakeChromium::FailToArrive(const QString &Address)
{
    Url = Address;
    LoadStart();
    Failed = true;
    LoadEnd(TFrom::MainFrame, 0);
}

void TFakeChromium::Find(const QString &Text, bool Backward)
{
    Searches << Text + (Backward ? QStringLiteral(" <") : QString());
}

void TFakeChromium::Print(QPrinter *Printer, TCefWindowHandle Browser)
{
    Prints.append({Browser, Printer ? Printer->outputFileName() : QString()});
}

bool TFakeChromium::ReloadIfFailed()
{
    if (!Failed)
        return false;
    Failed = false;
    ++FailedReloads;
    return true;
}

void TFakeChromium::TitleChange(const QString &Title, TFrom From) { DoTitleChange(HandleFrom(From), Title); }

bool TFakeChromium::AuthCredentials(bool IsProxy, QString *Username, QString *Password)
{
    const std::optional<TCredentials> Answer = DoAuthCredentials(
        {FHandle, IsProxy, QStringLiteral("mail.example"), IsProxy ? 0 : 443, QStringLiteral("New mail feed")});
    if (Username)
        *Username = Answer ? Answer->Username : QString();
    if (Password)
        *Password = Answer ? Answer->Password : QString();
    return Answer.has_value();
}

std::pair<bool, ICefDownloadHandlerRef> TFakeChromium::GetDownloadHandler(const QString &FileName, TFrom From,
                                                                          qint64 ContentLength)
{
    const bool Answered = OnGetDownloadHandler != nullptr;
    return {
        Answered,
        DoGetDownloadHandler({HandleFrom(From), QStringLiteral("application/octet-stream"), FileName, ContentLength})};
}

TCustomChromium *TFakeEngine::CreatePane(QWidget *Parent)
{
    if (Panes.empty()) {
        if (FailToStart)
            throw EEngineError("The browser engine cannot start: its helper process is missing.");
        CachePathAtStart = CachePath;
    }
    auto *Pane = new TFakeChromium(Parent, static_cast<TCefWindowHandle>(Panes.size() + 1));
    Pane->Journal = &Journal;
    Panes.push_back(Pane);
    if (OnPaneCreated)
        OnPaneCreated(Pane);
    return Pane;
}
