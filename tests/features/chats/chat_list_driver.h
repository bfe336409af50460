/*
 * Turns steps such as opening the list, swiping a row or typing into real window events, and reads
 * back what the list shows. openChatList comes first: it starts the app, goes to the list and
 * waits until rows can be found by their "chatRow_" name plus chat id. The helpers keep no state
 * of their own, but openChatList changes the application-wide long-press interval, which longPress
 * reads to time its hold.
 */
#pragma once

#include "core/router/router.h"
#include "data/repositories/mock_chat_repository.h"
#include "support/test_app.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <algorithm>

// Real-input helpers shared by the chat list screen tests.
namespace chat_list_driver {

// Entries in extra replace defaults with the same key: passing theme_mode 0 overrides the 1 set
// here.
inline QVariantMap signedIn(QVariantMap extra = {})
{
    QVariantMap prefs{{"logged_in", true}, {"onboarding_seen", true}, {"theme_mode", qint64(1)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        prefs.insert(it.key(), it.value());
    return prefs;
}

inline bool openChatList(TestApp &app)
{
    // Long presses in tests need not take the desktop's full interval.
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(250);
    if (!app.start())
        return false;
    app.container().router()->go(QStringLiteral("/chats"));
    app.advance(MockChatRepository::chatsDelayMs);
    // The page slides in in real time: wait for it to rest with its rows laid
    // out, however slow the machine.
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    // Polls until all conditions hold at once, so a fast machine goes on early; 20 seconds is only
    // the limit, after which this returns false.
    return QTest::qWaitFor(
        [&] {
            return app.currentScreen() == QLatin1String("ChatListScreen") && stack &&
                   !stack->property("busy").toBool() && app.findVisible(QStringLiteral("chatRow_c1"));
        },
        20000);
}

inline QQuickItem *row(TestApp &app, const QString &chatId)
{
    return app.findVisible(QStringLiteral("chatRow_") + chatId);
}

inline QStringList shownOrder(TestApp &app)
{
    QQuickItem *list = app.findVisible(QStringLiteral("chatList"));
    if (!list)
        return {};
    // The view's rows are children of its content item, not of the list itself.
    auto *content = qvariant_cast<QQuickItem *>(list->property("contentItem"));
    QList<QQuickItem *> rows;
    for (QQuickItem *child : content->childItems()) {
        if (child->isVisible() && child->objectName().startsWith(QLatin1String("chatRow_")))
            rows << child;
    }
    // Child order says nothing about position on screen, so the rows are sorted from top to bottom
    // by y.
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    QStringList ids;
    // Drops the eight characters of "chatRow_", so "chatRow_c1" gives "c1".
    for (QQuickItem *r : rows)
        ids << r->objectName().mid(8);
    return ids;
}

// Depth first, starting with the item itself, and the first match wins. Hidden items match too,
// and item must not be null.
inline QQuickItem *findIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *hit = findIn(child, name))
            return hit;
    }
    return nullptr;
}

// A missing row or item gives an invalid QVariant. Its toString() is empty, so comparing with an
// empty string cannot tell a missing item from an empty text.
inline QVariant inRow(TestApp &app, const QString &chatId, const QString &name, const char *property)
{
    QQuickItem *r = row(app, chatId);
    QQuickItem *item = r ? findIn(r, name) : nullptr;
    return item ? item->property(property) : QVariant();
}

// Types text one code point at a time, so characters outside the basic
// plane arrive whole.
inline void typeCodePoints(TestApp &app, const QString &text)
{
    for (const char32_t cp : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        // The text carries the character, as no key code fits every code point; U+1F600 is two
        // UTF-16 units but goes out in one event.
        QTest::sendKeyEvent(QTest::Press, app.window(), Qt::Key_unknown, ch, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, app.window(), Qt::Key_unknown, ch, Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

// A visible text item showing exactly `text`.
inline bool visibleText(TestApp &app, const QString &text)
{
    // Climbs to the topmost parent so the search covers the whole item tree and not just one
    // branch.
    QQuickItem *root = app.window()->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    QList<QQuickItem *> stack{root};
    while (!stack.isEmpty()) {
        QQuickItem *item = stack.takeLast();
        // Skipping here also leaves out the children, which matters for opacity: a child of a
        // fully transparent parent still reports its own opacity of 1.
        if (!item->isVisible() || item->opacity() <= 0)
            continue;
        // Message text is a read-only TextEdit (selectable); the composer is not shown text.
        const bool shown =
            item->inherits("QQuickText") || (item->inherits("QQuickTextEdit") && item->property("readOnly").toBool());
        if (shown && item->property("text").toString() == text)
            return true;
        stack << item->childItems();
    }
    return false;
}

inline void longPress(TestApp &app, QQuickItem *item)
{
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, at);
    // Holds for the current interval plus a margin: 400 ms with the 250 that openChatList sets.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 150);
    QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, at);
    TestApp::settle(350);
}

inline void swipe(TestApp &app, QQuickItem *item, qreal dx)
{
    // Clear of the left edge, where a pull opens the drawer instead.
    const qreal x = dx > 0 ? 60 : item->width() - 20;
    const QPointF start = item->mapToScene(QPointF(x, item->height() / 2));
    QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
    const int steps = 16;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(app.window(), (start + QPointF(dx * i / steps, 0)).toPoint(), 16);
    QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, (start + QPointF(dx, 0)).toPoint(), 16);
    QCoreApplication::processEvents();
}

inline qreal swipePosition(QQuickItem *row)
{
    auto *swipe = qvariant_cast<QObject *>(row->property("swipe"));
    // -99 lies outside the -1 to 1 of a SwipeDelegate's position, so a row without a swipe is not
    // mistaken for one at rest at 0.
    return swipe ? swipe->property("position").toReal() : -99;
}

} // namespace chat_list_driver
