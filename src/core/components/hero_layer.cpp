/*
 * Follows a StackView through its notify signals and flies copies of matching heroes from the
 * outgoing page to the incoming one. A change of the current item by one level of depth records a
 * pending pair of pages, which takes off once the stack is also busy, whichever signal comes
 * first. Taking off hides the originals and lets a single 0-to-1 animation move all copies
 * together. Landing, at the animation's end or ahead of the next flight, shows the originals again
 * and discards the copies.
 */
#include "core/components/hero_layer.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>

HeroLayer::HeroLayer(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { step(v.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, &HeroLayer::landAll);
}

HeroLayer::~HeroLayer()
{
    // The heroes belong to the pages, which may outlive this layer, so their hidden mark has to be
    // taken back here. The copies are children of the layer and are deleted with it.
    m_animation.stop();
    for (Flight &f : m_flights) {
        if (f.from)
            f.from->setProperty("heroHidden", false);
        if (f.to)
            f.to->setProperty("heroHidden", false);
    }
}

void HeroLayer::setStackView(QQuickItem *stack)
{
    if (m_stack == stack)
        return;
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    m_stack = stack;
    if (m_stack) {
        // StackView is not public C++ API: follow it through its notify signals.
        connect(m_stack, SIGNAL(currentItemChanged()), this, SLOT(pageChanged()));
        connect(m_stack, SIGNAL(busyChanged()), this, SLOT(busyChanged()));
        // Gives the first change something to compare with: the page already on show and its
        // depth.
        m_lastPage = qvariant_cast<QQuickItem *>(m_stack->property("currentItem"));
        m_lastDepth = m_stack->property("depth").toInt();
    }
    emit stackViewChanged();
}

void HeroLayer::setFlyer(QQmlComponent *flyer)
{
    if (m_flyer == flyer)
        return;
    m_flyer = flyer;
    emit flyerChanged();
}

void HeroLayer::setDuration(int ms)
{
    if (m_duration == ms)
        return;
    m_duration = ms;
    emit durationChanged();
}

QHash<QString, QQuickItem *> HeroLayer::heroesIn(QQuickItem *page)
{
    QHash<QString, QQuickItem *> found;
    if (!page)
        return found;
    QList<QQuickItem *> todo{page};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeFirst();
        // isVisible() is also false below a hidden ancestor, so a page that is not shown yet
        // yields no heroes. Skipping an item skips its whole subtree, as its children are never
        // queued.
        if (!item->isVisible())
            continue;
        const QString tag = item->property("heroTag").toString();
        if (!tag.isEmpty() && !found.contains(tag))
            found.insert(tag, item);
        // Appending at the end makes the walk breadth-first, so among items with the same tag the
        // one nearest the page wins.
        todo += item->childItems();
    }
    return found;
}

QStringList HeroLayer::sharedTags(const QStringList &from, const QStringList &to)
{
    // For example, from {a, b} and to {b, c, a, b} give {b, a}.
    const QSet<QString> have(from.begin(), from.end());
    QStringList shared;
    for (const QString &tag : to) {
        if (have.contains(tag) && !shared.contains(tag))
            shared << tag;
    }
    return shared;
}

void HeroLayer::pageChanged()
{
    if (!m_stack)
        return;
    auto *page = qvariant_cast<QQuickItem *>(m_stack->property("currentItem"));
    const int depth = m_stack->property("depth").toInt();
    QQuickItem *previous = m_lastPage;
    const int previousDepth = m_lastDepth;
    // Updated before the check below, so a replacement that flies nothing still becomes the base
    // for the next comparison.
    m_lastPage = page;
    m_lastDepth = depth;
    m_pendingFrom = nullptr;
    m_pendingTo = nullptr;
    // Only a push or a pop moves heroes; replacing the stack does not.
    if (previous && page && previous != page && qAbs(depth - previousDepth) == 1) {
        m_pendingFrom = previous;
        m_pendingTo = page;
        startPending();
    }
}

void HeroLayer::busyChanged()
{
    startPending();
}

void HeroLayer::startPending()
{
    // Both pages are shown only once the slide has begun; without a slide
    // (an immediate change) nothing flies.
    if (!m_stack || !m_stack->property("busy").toBool() || !m_pendingFrom || !m_pendingTo)
        return;
    QQuickItem *from = m_pendingFrom;
    QQuickItem *to = m_pendingTo;
    // Cleared before the start, so that a further signal during the same slide cannot fly this
    // pair twice.
    m_pendingFrom = nullptr;
    m_pendingTo = nullptr;
    start(from, to);
}

QRectF HeroLayer::restingRect(QQuickItem *item, QQuickItem *page) const
{
    // Pages rest at the StackView's origin, wherever the slide has moved them now.
    const QRectF inPage = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
    // The rectangle is relative to the page, so the page's slide offset drops out. A hero at (16,
    // 20) with the stack at (0, 48) in this layer rests at (16, 68), even while its page is still
    // 400 to the side.
    const QPointF origin = m_stack ? m_stack->mapToItem(this, QPointF(0, 0)) : QPointF();
    return inPage.translated(origin);
}

void HeroLayer::start(QQuickItem *fromPage, QQuickItem *toPage)
{
    // One animation serves all flights, so those still under way must end before new ones are
    // added.
    landAll();
    const auto fromHeroes = heroesIn(fromPage);
    const auto toHeroes = heroesIn(toPage);
    const QStringList tags = sharedTags(fromHeroes.keys(), toHeroes.keys());
    if (tags.isEmpty() || !m_flyer)
        return;

    for (const QString &tag : tags) {
        Flight f;
        f.from = fromHeroes.value(tag);
        f.to = toHeroes.value(tag);
        f.toPage = toPage;
        f.start = restingRect(f.from, fromPage);
        f.end = restingRect(f.to, toPage);
        QVariantMap face;
        for (const char *name : {"faceKind", "colorIndex", "text", "image"})
            face.insert(QString::fromLatin1(name), f.to->property(name));
        // A bound component may only be created in the context it was declared in.
        QObject *obj = m_flyer->createWithInitialProperties(face, m_flyer->creationContext());
        auto *copy = qobject_cast<QQuickItem *>(obj);
        // The component may yield nothing or an object that is not an item. This tag is then
        // skipped while its heroes are still visible, since they are hidden only further down.
        if (!copy) {
            delete obj;
            continue;
        }
        // Ours to free: a layer that goes mid-flight takes its copies along.
        copy->setParent(this);
        copy->setParentItem(this);
        f.copy = copy;
        f.from->setProperty("heroHidden", true);
        f.to->setProperty("heroHidden", true);
        m_flights << f;
    }
    // Puts the copies in their starting places and sizes before the animation first ticks.
    step(0);
    emit flightsChanged();
    m_animation.setDuration(m_duration);
    m_animation.start();
}

void HeroLayer::step(double t)
{
    for (Flight &f : m_flights) {
        // The incoming page may still be laying itself out: follow its hero.
        if (f.to && f.toPage)
            f.end = restingRect(f.to, f.toPage);
        if (!f.copy)
            continue;
        // The easing is already in t, so plain interpolation is enough: widths 40 and 100 at t =
        // 0.5 give 70. Height plays no part, as a copy takes a single size.
        const double size = f.start.width() + (f.end.width() - f.start.width()) * t;
        f.copy->setProperty("size", size);
        f.copy->setX(f.start.x() + (f.end.x() - f.start.x()) * t);
        f.copy->setY(f.start.y() + (f.end.y() - f.start.y()) * t);
    }
}

void HeroLayer::landAll()
{
    if (m_flights.isEmpty())
        return;
    m_animation.stop();
    for (Flight &f : m_flights) {
        if (f.from)
            f.from->setProperty("heroHidden", false);
        if (f.to)
            f.to->setProperty("heroHidden", false);
        if (f.copy)
            f.copy->deleteLater();
    }
    m_flights.clear();
    emit flightsChanged();
}
