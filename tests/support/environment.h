// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

// Sets the environment variable Name to Value, or unsets it when Value is null (an empty value is set).
inline void SetEnvironmentVariable(const char *Name, const QByteArray &Value)
{
    if (Value.isNull())
        qunsetenv(Name);
    else
        qputenv(Name, Value);
}

// The same for a path, in the file system's encoding.
inline void SetEnvironmentVariable(const char *Name, const QString &Value)
{
    SetEnvironmentVariable(Name, Value.isNull() ? QByteArray() : QFile::encodeName(Value));
}

// Unsets the variables that choose the user's language (as gettext reads them): the program's texts come in
// English, whatever the machine's locale.
inline void UnsetLanguageVariables()
{
    for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(Name);
}

// Environment variables a test changes, as they were when this was made: Restore puts them back, one that was
// unset unset again.
class TKeptEnvironment
{
public:
    TKeptEnvironment(std::initializer_list<const char *> Names)
    {
        for (const char *Name : Names)
            FValues.emplace_back(Name, qgetenv(Name));
    }

    void Restore() const
    {
        for (const auto &[Name, Value] : FValues)
            SetEnvironmentVariable(Name, Value);
    }

private:
    std::vector<std::pair<const char *, QByteArray>> FValues;
};
