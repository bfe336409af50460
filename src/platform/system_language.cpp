/*
 * Reduces the first non-empty language setting to its bare language part, reading variables
 * through a lookup the caller supplies.
 */
#include "platform/system_language.h"

#include <QtGlobal>

namespace SystemLanguage {

namespace {
QString languagePart(const QByteArray &locale)
{
    // language[_territory][.codeset][@modifier]
    qsizetype end = 0;
    // With no separator, as in "C", the whole value is kept.
    while (end < locale.size() && locale.at(end) != '_' && locale.at(end) != '.' && locale.at(end) != '@')
        ++end;
    return QString::fromLatin1(locale.left(end)).toLower();
}
} // namespace

QString code(const Lookup &env)
{
    // LANGUAGE is a list of preferences ("ru:en"); its first entry counts.
    const QByteArray list = env("LANGUAGE");
    // Without a colon the whole list is the entry; ":en" yields an empty one, so the locale
    // variables decide.
    const QByteArray first = list.left(list.indexOf(':') < 0 ? list.size() : list.indexOf(':'));
    if (!first.isEmpty())
        return languagePart(first);
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = env(name);
        if (!value.isEmpty())
            return languagePart(value);
    }
    return {};
}

QString code()
{
    return code([](const char *name) { return qgetenv(name); });
}

} // namespace SystemLanguage
