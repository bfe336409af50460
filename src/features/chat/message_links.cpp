#include "features/chat/message_links.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {

// A candidate runs from its scheme to the next space or character that
// cannot stand in an address unescaped. It starts a word: at the start, after
// a space or an opening bracket or quote mark, never inside something that
// looks like markup (href="…", >…<), which stays the characters typed.
const QRegularExpression &candidate()
{
    static const QRegularExpression re(QStringLiteral(R"((?:^|(?<=[\s(\[«“]))(?:https?://|mailto:)[^\s<>"'`\\]+)"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Punctuation that ends a sentence is not part of the address it follows;
// a closing bracket is, when the address opened it.
qsizetype trimmedLength(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0) {
        const QChar c = s.at(n - 1);
        if (QStringLiteral(".,;:!?").contains(c)) {
            --n;
        } else if (c == QLatin1Char(')') && s.left(n).count(QLatin1Char('(')) < s.left(n).count(QLatin1Char(')'))) {
            --n;
        } else {
            break;
        }
    }
    return n;
}

QString escaped(const QString &s)
{
    QString out = s.toHtmlEscaped();
    out.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return out;
}

} // namespace

bool MessageLinks::isSafe(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !u.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return u.path().contains(QLatin1Char('@')) && u.host().isEmpty();
    return false;
}

QList<MessageLinks::Piece> MessageLinks::split(const QString &text)
{
    QList<Piece> out;
    qsizetype plainFrom = 0;
    auto it = candidate().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString url = m.captured().left(trimmedLength(m.captured()));
        if (!isSafe(url))
            continue;
        if (m.capturedStart() > plainFrom)
            out.append({text.mid(plainFrom, m.capturedStart() - plainFrom), false});
        out.append({url, true});
        plainFrom = m.capturedStart() + url.size();
    }
    if (plainFrom < text.size())
        out.append({text.mid(plainFrom), false});
    return out;
}

QString MessageLinks::toHtml(const QString &text, const QColor &linkColor)
{
    const QList<Piece> pieces = split(text);
    if (std::none_of(pieces.cbegin(), pieces.cend(), [](const Piece &p) { return p.link; }))
        return {};
    // pre-wrap keeps runs of spaces as typed, as the plain text shows them.
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    for (const Piece &p : pieces) {
        if (!p.link) {
            html += escaped(p.text);
            continue;
        }
        const QString href = QString::fromLatin1(QUrl(p.text, QUrl::StrictMode).toEncoded()).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\" style=\"color: %2\">%3</a>")
                    .arg(href, linkColor.name(QColor::HexRgb), escaped(p.text));
    }
    return html + QStringLiteral("</span>");
}

bool MessageLinks::open(const QString &url) const
{
    return isSafe(url) && QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}
