// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/cefinterfaces.h"

#include <QString>
#include <optional>

class TCustomChromium;

// A server or a proxy asks a page of a pane for a user name and password.
struct TCredentialsRequest
{
    TCefWindowHandle Browser = 0; // the browser whose page met the challenge
    bool IsProxy = false;
    QString Host; // the server's host, or the proxy's
    int Port = 0; // the server's port; 0 for a proxy
    QString Realm;
};

struct TCredentials
{
    QString Username;
    QString Password;
};

// Answers the panes' credentials requests; one object answers for every pane of a window.
class ICredentialsProvider
{
public:
    // The credentials to send for Request on Pane, or none to decline.
    virtual std::optional<TCredentials> Credentials(TCustomChromium *Pane, const TCredentialsRequest &Request) = 0;

protected:
    ~ICredentialsProvider() = default;
};
