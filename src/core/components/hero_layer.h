#pragma once

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;

// Shared-element flights over a StackView: when a page is pushed or popped,
// every item carrying a `heroTag` found on both the outgoing and the incoming
// page is hidden and a copy of it flies from the old place to the new one,
// in step with the page slide.
class HeroLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *stackView READ stackView WRITE setStackView NOTIFY stackViewChanged)
    // Makes the flying copy; it receives the hero's faceKind, colorIndex, text and size.
    Q_PROPERTY(QQmlComponent *flyer READ flyer WRITE setFlyer NOTIFY flyerChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(int flightCount READ flightCount NOTIFY flightsChanged)

public:
    explicit HeroLayer(QQuickItem *parent = nullptr);
    ~HeroLayer() override;

    QQuickItem *stackView() const { return m_stack; }
    void setStackView(QQuickItem *stack);
    QQmlComponent *flyer() const { return m_flyer; }
    void setFlyer(QQmlComponent *flyer);
    int duration() const { return m_duration; }
    void setDuration(int ms);
    int flightCount() const { return int(m_flights.size()); }

    // The visible tagged items under `page`, the first one of each tag.
    static QHash<QString, QQuickItem *> heroesIn(QQuickItem *page);
    // Tags present on both pages, in the order of `to`'s tag list.
    static QStringList sharedTags(const QStringList &from, const QStringList &to);

    // Moves every flight to its end at once.
    Q_INVOKABLE void landAll();

signals:
    void stackViewChanged();
    void flyerChanged();
    void durationChanged();
    void flightsChanged();

private slots:
    void pageChanged();
    void busyChanged();

private:
    struct Flight
    {
        QPointer<QQuickItem> from;
        QPointer<QQuickItem> to;
        QPointer<QQuickItem> toPage;
        QPointer<QQuickItem> copy;
        QRectF start;
        QRectF end;
    };

    void startPending();
    void start(QQuickItem *fromPage, QQuickItem *toPage);
    void step(double t);
    QRectF restingRect(QQuickItem *item, QQuickItem *page) const;

    QPointer<QQuickItem> m_stack;
    QPointer<QQmlComponent> m_flyer;
    int m_duration = 300;
    QPointer<QQuickItem> m_lastPage;
    int m_lastDepth = 0;
    // A push or pop seen but not yet flown: flights begin with the slide.
    QPointer<QQuickItem> m_pendingFrom;
    QPointer<QQuickItem> m_pendingTo;
    QList<Flight> m_flights;
    QVariantAnimation m_animation;
};
