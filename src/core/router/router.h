#pragma once

#include "core/router/route_table.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

// The page stack of the app. Screens navigate only through go / push / pop;
// the root's StackView mirrors every change the router announces.
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY stackChanged)
    // The chat id of the newest conversation page on the stack, "" when none.
    Q_PROPERTY(QString openChatId READ openChatId NOTIFY stackChanged)
    // Whether the window shows the first page and the rest side by side.
    Q_PROPERTY(bool split READ split WRITE setSplit NOTIFY splitChanged)
    // Whether the page on top offers a way back: not the first page of
    // either pane (beside the list, Esc closes the page instead).
    Q_PROPERTY(bool backShown READ backShown NOTIFY backShownChanged)

public:
    struct Page
    {
        QString path;
        std::optional<QString> extra;
        RouteMatch match;
    };

    explicit Router(QObject *parent);

    static constexpr const char *initialLocation = "/";

    // Replaces the whole stack with the page of `path`.
    Q_INVOKABLE void go(const QString &path);
    // Puts the page of `path` on top; `extra` is the optional text argument.
    Q_INVOKABLE void push(const QString &path, const QVariant &extra = {});
    void push(const QString &path, const std::optional<QString> &extra);
    // Removes the top page; the last page stays.
    Q_INVOKABLE bool pop();
    // Opens a page from the first page (the chat list and its drawer). Side by
    // side, it takes the place of everything beside the first page, and a page
    // already shown there alone stays as it is; otherwise it is a push.
    Q_INVOKABLE void open(const QString &path, const QVariant &extra = {});
    void open(const QString &path, const std::optional<QString> &extra);

    // Tells the root which page a coming `go` is likely to show, so that it
    // can make and draw it ahead of time. Changes nothing on the stack.
    Q_INVOKABLE void preload(const QString &path);

    // The screen file a path shows (the not-found page when nothing matches).
    static QUrl screenUrlOf(const QString &path);

    // The top page as {url, props}, for the root to show at start.
    Q_INVOKABLE QVariantMap topPage() const;

    int depth() const { return int(m_stack.size()); }
    QString currentPath() const { return m_stack.isEmpty() ? QString() : m_stack.last().path; }
    QString rootPath() const { return m_stack.isEmpty() ? QString() : m_stack.first().path; }
    QString openChatId() const;
    bool split() const { return m_split; }
    bool backShown() const { return depth() > (m_split ? 2 : 1); }
    void setSplit(bool split);
    const QList<Page> &stack() const { return m_stack; }
    QStringList paths() const;

signals:
    void stackChanged();
    // For the root's StackView: how the stack changed and what to show.
    void replaced(const QUrl &screen, const QVariantMap &props);
    void pushed(const QUrl &screen, const QVariantMap &props);
    void popped();
    // Everything above the first page gave way to this one (side by side only).
    void besideReplaced(const QUrl &screen, const QVariantMap &props);
    // The page of `preload`, with the props a `go` to it would give.
    void preloadRequested(const QUrl &screen, const QVariantMap &props);
    void splitChanged();
    void backShownChanged();

private:
    static QUrl screenUrl(const RouteMatch &m);
    Page makePage(const QString &path, const std::optional<QString> &extra) const;

    QList<Page> m_stack;
    bool m_split = false;
};
