#pragma once

#include "core/services/services_bound.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class Router;

// The pages of the router's stack as items, first to last: the one owner of
// the window's pages. It makes each page from its route's screen, keeps the
// page made ahead of a coming `go` (the chat list while the splash shows),
// and tells the window's two StackViews, one step at a time, what to show:
// the whole stack in one view, or the first page in the list's column and
// the rest beside it. The same items move between the views when the window
// crosses the wide width, so a page keeps its typed text, scroll position
// and reply mode. A page taken off the stack is freed once no view is busy
// (its slide out has ended).
class PageStack : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Where pages wait while no view shows them (hidden).
    Q_PROPERTY(QQuickItem *host READ host WRITE setHost NOTIFY hostChanged)
    // Where the page made ahead is laid out and drawn once, out of sight.
    Q_PROPERTY(QQuickItem *preloadHost READ preloadHost WRITE setPreloadHost NOTIFY preloadHostChanged)
    // Whether the layout wants the first page beside the rest.
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
    // Whether a view is in a transition.
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    // Whether the page made ahead is being drawn for the first time.
    Q_PROPERTY(bool preloading READ preloading NOTIFY preloadingChanged)
    Q_PROPERTY(QList<QQuickItem *> pages READ pages NOTIFY changed)
    Q_PROPERTY(QQuickItem *first READ first NOTIFY changed)
    Q_PROPERTY(QList<QQuickItem *> beside READ beside NOTIFY changed)
    // Whether the views show the first page in the list's column and the rest beside it.
    Q_PROPERTY(bool split READ split NOTIFY changed)

public:
    explicit PageStack(QObject *parent = nullptr);
    ~PageStack() override;
    void bind(AppServices &services) override;
    // For tests: follows `router`, making pages in `engine`.
    void bind(Router *router, QQmlEngine *engine);

    QQuickItem *host() const { return m_host; }
    void setHost(QQuickItem *host);
    QQuickItem *preloadHost() const { return m_preloadHost; }
    void setPreloadHost(QQuickItem *host);
    bool wide() const { return m_wide; }
    void setWide(bool wide);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    bool preloading() const { return m_preloading; }

    QList<QQuickItem *> pages() const;
    QQuickItem *first() const { return m_pages.isEmpty() ? nullptr : m_pages.first().data(); }
    QList<QQuickItem *> beside() const;
    bool split() const { return m_split; }
    // Pages taken off the stack that wait for the views to come to rest.
    qsizetype leavingCount() const { return m_leaving.size(); }

    // Shows the router's top page; once the views exist.
    Q_INVOKABLE void start();

signals:
    void changed();
    void hostChanged();
    void preloadHostChanged();
    void wideChanged();
    void busyChanged();
    void preloadingChanged();

    // The steps for the views. The list's column, always at once:
    void listCleared();
    void listPushed(QQuickItem *page);
    // The page view (the whole window, or the pane beside the list):
    void pushed(QQuickItem *page, bool animated);
    void popped();
    void replaced(QQuickItem *page);
    void cleared(bool animated);

private:
    void onReplaced(const QUrl &screen, const QVariantMap &props);
    void onPushed(const QUrl &screen, const QVariantMap &props);
    void onPopped();
    void onBesideReplaced(const QUrl &screen, const QVariantMap &props);
    void onPreloadRequested(const QUrl &screen, const QVariantMap &props);

    QQuickItem *make(const QUrl &screen, const QVariantMap &props, QQuickItem *parent);
    QQuickItem *take(const QUrl &screen, const QVariantMap &props);
    void setPreloading(bool preloading);
    void arrange();
    void retire(const QList<QPointer<QQuickItem>> &pages);
    void bury();

    QPointer<Router> m_router;
    QPointer<QQmlEngine> m_engine;
    QHash<QUrl, QQmlComponent *> m_components;
    QPointer<QQuickItem> m_host;
    QPointer<QQuickItem> m_preloadHost;
    QList<QPointer<QQuickItem>> m_pages;
    QList<QPointer<QQuickItem>> m_leaving;
    // How many pages the page view holds, as this object told it.
    qsizetype m_inView = 0;
    bool m_wide = false;
    bool m_split = false;
    bool m_busy = false;

    QPointer<QQuickItem> m_preloaded;
    QUrl m_preloadedScreen;
    QVariantMap m_preloadedProps;
    bool m_preloading = false;
    int m_preloadFrames = 0;
    QMetaObject::Connection m_frames;
};
