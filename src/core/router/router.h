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

    // The screen file a path shows (the not-found page when nothing matches).
    static QUrl screenUrlOf(const QString &path);

    // The top page as {url, props}, for the root to show at start.
    Q_INVOKABLE QVariantMap topPage() const;

    int depth() const { return int(m_stack.size()); }
    QString currentPath() const { return m_stack.isEmpty() ? QString() : m_stack.last().path; }
    const QList<Page> &stack() const { return m_stack; }
    QStringList paths() const;

signals:
    void stackChanged();
    // For the root's StackView: how the stack changed and what to show.
    void replaced(const QUrl &screen, const QVariantMap &props);
    void pushed(const QUrl &screen, const QVariantMap &props);
    void popped();

private:
    static QUrl screenUrl(const RouteMatch &m);
    Page makePage(const QString &path, const std::optional<QString> &extra) const;

    QList<Page> m_stack;
};
