/*
 * Keeps the stack of resolved pages and announces each change so that a view can follow. The stack
 * is changed first, then the specific signal goes out, then stackChanged, so a listener to either
 * reads the new state. The stack is never left empty: it starts with one page, go() swaps in one
 * page and pop() refuses the last.
 */
#include "core/router/router.h"

#include <QUrl>

Router::Router(QObject *parent) : QObject(parent)
{
    m_stack.append(makePage(QString::fromLatin1(initialLocation), std::nullopt));
    // backShown is derived from both the depth and the split, so a change of either has to notify
    // it.
    connect(this, &Router::stackChanged, this, &Router::backShownChanged);
    connect(this, &Router::splitChanged, this, &Router::backShownChanged);
}

QUrl Router::screenUrl(const RouteMatch &m)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Parlavo/") + m.screen);
}

QUrl Router::screenUrlOf(const QString &path)
{
    return screenUrl(RouteTable::match(path));
}

Router::Page Router::makePage(const QString &path, const std::optional<QString> &extra) const
{
    return {path, extra, RouteTable::match(path, extra)};
}

void Router::go(const QString &path)
{
    m_stack = {makePage(path, std::nullopt)};
    emit replaced(screenUrl(m_stack.last().match), m_stack.last().match.props);
    emit stackChanged();
}

void Router::preload(const QString &path)
{
    const Page page = makePage(path, std::nullopt);
    emit preloadRequested(screenUrl(page.match), page.match.props);
}

void Router::push(const QString &path, const QVariant &extra)
{
    // No extra is not the same as empty text: "/user/:id" leaves `fromChatId` out in the first
    // case and sets it to "" in the second.
    push(path, extra.isValid() && !extra.isNull() ? std::optional<QString>(extra.toString()) : std::nullopt);
}

void Router::push(const QString &path, const std::optional<QString> &extra)
{
    m_stack.append(makePage(path, extra));
    emit pushed(screenUrl(m_stack.last().match), m_stack.last().match.props);
    emit stackChanged();
}

bool Router::pop()
{
    if (m_stack.size() <= 1)
        return false;
    m_stack.removeLast();
    emit popped();
    emit stackChanged();
    return true;
}

void Router::open(const QString &path, const QVariant &extra)
{
    open(path, extra.isValid() && !extra.isNull() ? std::optional<QString>(extra.toString()) : std::nullopt);
}

void Router::open(const QString &path, const std::optional<QString> &extra)
{
    // With just the first page on the stack nothing stands beside it to replace, so even in split
    // mode this is a push.
    if (!m_split || m_stack.size() < 2) {
        push(path, extra);
        return;
    }
    if (m_stack.size() == 2 && m_stack.last().path == path && m_stack.last().extra == extra)
        return;
    // Cuts back to the first page before adding: "/chats", "/chat/1", "/user/1" with "/chat/2"
    // opened becomes "/chats", "/chat/2".
    m_stack.resize(1);
    m_stack.append(makePage(path, extra));
    emit besideReplaced(screenUrl(m_stack.last().match), m_stack.last().match.props);
    emit stackChanged();
}

void Router::setSplit(bool split)
{
    if (m_split == split)
        return;
    m_split = split;
    emit splitChanged();
}

QString Router::openChatId() const
{
    // Searched from the top down, so a chat lying under a profile page is still found and the
    // newest one wins.
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (it->match.pattern == QLatin1String("/chat/:id"))
            return it->match.props.value(QStringLiteral("chatId")).toString();
    }
    return {};
}

QStringList Router::paths() const
{
    QStringList out;
    for (const auto &p : m_stack)
        out << p.path;
    return out;
}

QVariantMap Router::topPage() const
{
    const auto &m = m_stack.last().match;
    return {{QStringLiteral("url"), screenUrl(m)}, {QStringLiteral("props"), m.props}};
}
