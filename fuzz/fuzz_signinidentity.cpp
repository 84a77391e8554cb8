// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file's SignInUserAgent on arbitrary values: a value taken is printable ASCII of at most
// TSignInAgentSetting::Longest characters, and the identity derived from it gives a header value without
// line breaks and a script for the host.
#include "fuzzcheck.h"
#include "engine/webengine/signinidentity.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString Value = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const TSignInAgentSetting Setting = TSignInAgentSetting::Read(Value);
    if (Setting.Kind == TSignInAgentSetting::TKind::Custom) {
        Check(Setting.UserAgent == Value && Value.size() <= TSignInAgentSetting::Longest);
        for (const QChar C : Value)
            Check(C.unicode() >= 0x20 && C.unicode() < 0x7f);
    }
    const std::optional<TBrowserIdentity> Identity = Setting.Identity();
    Check(Identity.has_value() == (Setting.Kind != TSignInAgentSetting::TKind::Off));
    if (!Identity)
        return 0;
    if (Setting.Kind == TSignInAgentSetting::TKind::Custom)
        Check(Identity->UserAgent == Setting.UserAgent);
    const QByteArray Brands = Identity->BrandsHeader();
    Check(!Brands.contains('\n') && !Brands.contains('\r') && !Brands.contains('\0'));
    Check(!Identity->Script(QStringLiteral("accounts.example.org")).isEmpty());
    return 0;
}
