#include "app/page_stack.h"

#include "core/router/router.h"
#include "core/services/app_services.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

PageStack::PageStack(QObject *parent) : QObject(parent) {}

PageStack::~PageStack() = default;

void PageStack::bind(AppServices &services)
{
    bind(services.router(), nullptr);
}

void PageStack::bind(Router *router, QQmlEngine *engine)
{
    m_router = router;
    m_engine = engine;
    connect(router, &Router::replaced, this, &PageStack::onReplaced);
    connect(router, &Router::pushed, this, &PageStack::onPushed);
    connect(router, &Router::popped, this, &PageStack::onPopped);
    connect(router, &Router::besideReplaced, this, &PageStack::onBesideReplaced);
    connect(router, &Router::preloadRequested, this, &PageStack::onPreloadRequested);
}

void PageStack::setHost(QQuickItem *host)
{
    if (m_host == host)
        return;
    m_host = host;
    emit hostChanged();
}

void PageStack::setPreloadHost(QQuickItem *host)
{
    if (m_preloadHost == host)
        return;
    m_preloadHost = host;
    emit preloadHostChanged();
}

void PageStack::setWide(bool wide)
{
    if (m_wide == wide)
        return;
    m_wide = wide;
    emit wideChanged();
    arrange();
}

void PageStack::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
    bury();
}

QList<QQuickItem *> PageStack::pages() const
{
    QList<QQuickItem *> out;
    out.reserve(m_pages.size());
    for (const auto &page : m_pages)
        out << page.data();
    return out;
}

QList<QQuickItem *> PageStack::beside() const
{
    const QList<QQuickItem *> all = pages();
    return all.isEmpty() ? all : all.mid(1);
}

void PageStack::start()
{
    if (!m_router || !m_pages.isEmpty())
        return;
    const QVariantMap top = m_router->topPage();
    QQuickItem *page =
        make(top.value(QStringLiteral("url")).toUrl(), top.value(QStringLiteral("props")).toMap(), m_host);
    if (!page)
        return;
    m_pages = {page};
    m_split = false;
    emit changed();
    emit pushed(page, false);
    m_inView = 1;
    arrange();
}

QQuickItem *PageStack::make(const QUrl &screen, const QVariantMap &props, QQuickItem *parent)
{
    QQmlEngine *engine = m_engine ? m_engine.data() : qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent *&component = m_components[screen];
    if (!component)
        component = new QQmlComponent(engine, screen, this);
    if (!component->isReady()) {
        qWarning().noquote() << component->errorString();
        return nullptr;
    }
    QQmlContext *context = qmlContext(this);
    QObject *object = component->beginCreate(context ? context : engine->rootContext());
    auto *page = qobject_cast<QQuickItem *>(object);
    if (!page) {
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    // The host frees what is left at the window's end, after the views let go.
    page->setParent(m_host ? static_cast<QObject *>(m_host.data()) : this);
    page->setParentItem(parent);
    component->setInitialProperties(page, props);
    component->completeCreate();
    return page;
}

// The page made ahead if it is the one asked for, else a new one.
QQuickItem *PageStack::take(const QUrl &screen, const QVariantMap &props)
{
    QQuickItem *ready = std::exchange(m_preloaded, nullptr);
    const bool fits = ready && m_preloadedScreen == screen && m_preloadedProps == props;
    setPreloading(false);
    if (ready && !fits)
        ready->deleteLater();
    if (!fits)
        return make(screen, props, m_host);
    // Sized by the views from now on, as every other page.
    ready->resetWidth();
    ready->resetHeight();
    return ready;
}

void PageStack::setPreloading(bool preloading)
{
    QObject::disconnect(m_frames);
    if (m_preloading == preloading)
        return;
    m_preloading = preloading;
    emit preloadingChanged();
}

void PageStack::onPreloadRequested(const QUrl &screen, const QVariantMap &props)
{
    if (m_preloaded || !m_preloadHost)
        return;
    QQuickItem *page = make(screen, props, m_preloadHost);
    if (!page)
        return;
    page->setSize(m_preloadHost->size());
    m_preloaded = page;
    m_preloadedScreen = screen;
    m_preloadedProps = props;
    m_preloadFrames = 0;
    setPreloading(true);
    // Frames begun since the page was shown: once the second begins, the
    // first has been made and drawn with it, and the page waits hidden.
    if (QQuickWindow *window = m_preloadHost->window()) {
        m_frames = connect(window, &QQuickWindow::afterAnimating, this, [this] {
            if (++m_preloadFrames >= 2)
                setPreloading(false);
        });
    }
}

void PageStack::onReplaced(const QUrl &screen, const QVariantMap &props)
{
    QQuickItem *page = take(screen, props);
    if (!page)
        return;
    const QList<QPointer<QQuickItem>> old = std::exchange(m_pages, {page});
    // The entry flow and sign-out fill the window: the list's column goes at
    // once, the new page slides in over the old ones.
    emit listCleared();
    m_split = false;
    emit changed();
    if (m_inView > 0)
        emit replaced(page);
    else
        emit pushed(page, false);
    m_inView = 1;
    retire(old);
    // Once the router has told the layout where the new first page goes.
    QMetaObject::invokeMethod(this, &PageStack::arrange, Qt::QueuedConnection);
}

void PageStack::onPushed(const QUrl &screen, const QVariantMap &props)
{
    QQuickItem *page = make(screen, props, m_host);
    if (!page)
        return;
    m_pages.append(page);
    emit changed();
    // Onto an empty view (beside the list) it shows at once, as StackView does by default.
    emit pushed(page, m_inView > 0);
    ++m_inView;
}

void PageStack::onPopped()
{
    if (m_pages.isEmpty())
        return;
    const QPointer<QQuickItem> page = m_pages.takeLast();
    emit changed();
    if (m_inView > 1) {
        emit popped();
        --m_inView;
    } else {
        emit cleared(true);
        m_inView = 0;
    }
    retire({page});
}

void PageStack::onBesideReplaced(const QUrl &screen, const QVariantMap &props)
{
    if (m_pages.isEmpty())
        return;
    QQuickItem *page = make(screen, props, m_host);
    if (!page)
        return;
    const QList<QPointer<QQuickItem>> old = m_pages.mid(1);
    m_pages = {m_pages.first(), page};
    emit changed();
    if (m_inView > 0)
        emit replaced(page);
    else
        emit pushed(page, false);
    m_inView = 1;
    retire(old);
}

// Puts every page where the layout wants it, without transitions.
void PageStack::arrange()
{
    if (m_split == m_wide || m_pages.isEmpty())
        return;
    emit listCleared();
    emit cleared(false);
    m_inView = 0;
    const QList<QQuickItem *> all = pages();
    if (m_wide)
        emit listPushed(all.first());
    // One page at a time: a StackView given several items at once takes in
    // only the top one and does not follow the others' lives, so it touched
    // the list under the chat after the list was deleted (when the window
    // closed after a move from wide to narrow).
    for (QQuickItem *page : all.mid(m_wide ? 1 : 0)) {
        emit pushed(page, false);
        ++m_inView;
    }
    m_split = m_wide;
    emit changed();
}

void PageStack::retire(const QList<QPointer<QQuickItem>> &pages)
{
    for (const auto &page : pages) {
        if (page)
            m_leaving.append(page);
    }
    bury();
}

void PageStack::bury()
{
    if (m_busy)
        return;
    for (const auto &page : std::exchange(m_leaving, {})) {
        if (page)
            page->deleteLater();
    }
}
