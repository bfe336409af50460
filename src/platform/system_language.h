#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The language the desktop session asks programs to speak, as the C library
// reads it for messages: the first entry of LANGUAGE, else LC_ALL, else
// LC_MESSAGES, else LANG; the first one set and not empty wins.
namespace SystemLanguage {
// An environment variable's value, or empty when it is not set.
using Lookup = std::function<QByteArray(const char *name)>;

// The lower-case language part of that setting ("ru" of "ru_RU.UTF-8",
// "uz" of "uz_UZ@latin"); empty when nothing is set, "c" for the C locale.
QString code(const Lookup &env);
// The same, read from this process's environment.
QString code();
} // namespace SystemLanguage
