/*
 * Checks and cleans what was typed for signing in, keeping no state between calls. Addresses and
 * hosts go through the same isDomain() test, which splits at the dots and tries each label.
 * Neither isValid() nor isValidHost() trims its input, so callers pass text already cleaned;
 * portOf() trims for itself.
 */
#include "features/auth/account_address.h"

#include <QRegularExpression>
#include <QStringList>

namespace AccountAddress {

namespace {

// One label of a domain: letters (any script), digits and inner hyphens.
bool isLabel(const QString &label)
{
    // One character, up to 61 inner ones and a last one allow 63 at most. The optional group lets
    // "a" pass, while "-a" and "a-" fail.
    static const QRegularExpression shape(QStringLiteral(R"(^[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?$)"));
    return shape.match(label).hasMatch();
}

bool isDomain(const QString &domain)
{
    if (domain.isEmpty() || domain.size() > maxDomain)
        return false;
    // Empty parts are kept, so "a..b" and "a." yield an empty label, which isLabel() refuses.
    const QStringList labels = domain.split(QLatin1Char('.'));
    for (const QString &label : labels) {
        if (!isLabel(label))
            return false;
    }
    return true;
}

} // namespace

QString normalized(const QString &typed)
{
    return typed.trimmed().toLower();
}

bool isValid(const QString &address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Covers no "@" (-1), an empty name (0) and a second "@".
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')))
        return false;
    const QString name = address.left(at);
    // Spaces, controls and the characters a name may not hold on these servers.
    static const QRegularExpression forbidden(QStringLiteral(R"([\s\p{Cc}"&'/:<>@])"));
    if (name.size() > maxName || name.contains(forbidden))
        return false;
    return isDomain(address.mid(at + 1));
}

QString nameOf(const QString &address)
{
    return address.section(QLatin1Char('@'), 0, 0);
}

bool isValidHost(const QString &host)
{
    if (host.isEmpty())
        return true;
    // An IPv6 address, bare or in brackets.
    static const QRegularExpression ipv6(QStringLiteral(R"(^\[?[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*\]?$)"));
    return isDomain(host) || ipv6.match(host).hasMatch();
}

std::optional<quint16> portOf(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return quint16(0);
    // Five digits at most keep toInt() from overflowing; "99999" and a typed "0" then fail the
    // range check.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace AccountAddress
