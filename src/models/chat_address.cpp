#include "models/chat_address.h"

#include <QList>

namespace ChatAddress {

namespace {

// Characters no name part may hold (RFC 7622), besides spaces and controls.
bool forbiddenInName(QChar c)
{
    return QStringView(u"\"&'/:<>@").contains(c);
}

bool plain(QChar c)
{
    return !c.isSpace() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
           !c.isNonCharacter();
}

} // namespace

QString normalized(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > maxLength)
        return {};
    const qsizetype at = t.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == t.size() - 1)
        return {};
    const QStringView name = QStringView(t).left(at);
    const QStringView server = QStringView(t).mid(at + 1);
    for (const QChar c : name) {
        if (!plain(c) || forbiddenInName(c))
            return {};
    }
    // A server is a name of labels: letters, digits and hyphens between dots.
    for (const QStringView label : server.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return {};
        for (const QChar c : label) {
            if (!(c.isLetterOrNumber() || c == QLatin1Char('-')))
                return {};
        }
    }
    return t.toLower();
}

} // namespace ChatAddress
