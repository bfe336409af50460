/*
 * Opens a conversation in a running TestApp, finds the parts of its page and sends it keyboard and
 * mouse input. openChat() comes first, since the other helpers look for items on that page or act
 * on them. Lookups answer with null, an invalid QVariant or a marker text when an item is not
 * visible, so a test can check for absence as well. Input helpers end with a settle() that gives
 * the page time to react.
 */
#pragma once

#include "features/chats/chat_list_driver.h"
#include "state/messages_notifier.h"

#include <QQmlProperty>

// Real-input helpers for the conversation screen tests.
namespace chat_screen_driver {
using namespace chat_list_driver;

inline bool openChat(TestApp &app, const QString &chatId)
{
    if (!openChatList(app))
        return false;
    app.container().router()->push(QStringLiteral("/chat/") + chatId, std::optional<QString>());
    // Moves app time by the mock repository's delay, so the messages can arrive without a real
    // wait.
    app.advance(MockChatRepository::messagesDelayMs);
    // The page slides in in real time: wait for it to rest, however slow the machine.
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    // Needs both the right screen and a page stack at rest, as clicks on a sliding page would
    // miss. Gives false after 20 seconds, or if there is no page stack.
    return QTest::qWaitFor(
        [&] {
            return app.currentScreen() == QLatin1String("ChatScreen") && stack && !stack->property("busy").toBool();
        },
        20000);
}

inline QQuickItem *entry(TestApp &app, const QString &messageId)
{
    return app.findVisible(QStringLiteral("entry_") + messageId);
}

// The bubble box of a message on screen, or null.
inline QQuickItem *bubble(TestApp &app, const QString &messageId)
{
    QQuickItem *e = entry(app, messageId);
    return e ? findIn(e, QStringLiteral("bubbleBox")) : nullptr;
}

// An invalid QVariant means that the entry or the named item was not found; converted, it reads as
// an empty text, 0 or false.
inline QVariant inEntry(TestApp &app, const QString &messageId, const QString &name, const char *property)
{
    QQuickItem *e = entry(app, messageId);
    QQuickItem *item = e ? findIn(e, name) : nullptr;
    return item ? item->property(property) : QVariant();
}

inline QQuickItem *field(TestApp &app)
{
    return app.findVisible(QStringLiteral("messageField"));
}

// The marker keeps a missing composer apart from an empty one.
inline QString fieldText(TestApp &app)
{
    QQuickItem *f = field(app);
    return f ? f->property("text").toString() : QStringLiteral("<no field>");
}

inline QObject *actions(TestApp &app)
{
    QQuickItem *screen = app.findVisible(QStringLiteral("ChatScreen"));
    if (!screen)
        return nullptr;
    const auto all = screen->findChildren<QObject *>();
    // Matches by class name, so the tests need no header for the type; the first match is used.
    for (QObject *child : all) {
        if (child->inherits("ChatScreenActions"))
            return child;
    }
    return nullptr;
}

inline QVariant action(TestApp &app, const char *property)
{
    QObject *a = actions(app);
    return a ? a->property(property) : QVariant();
}

inline MessagesNotifier &messages(TestApp &app, const QString &chatId)
{
    return *app.container().messages(chatId);
}

// The result points into the conversation's list and is no copy: read it before anything changes
// the messages.
inline const Message *message(TestApp &app, const QString &chatId, const QString &id)
{
    for (const Message &m : messages(app, chatId).state()) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

inline QStringList menuKeys(TestApp &app)
{
    QStringList keys;
    // Keys come out in this fixed order, whatever the order on screen, so a comparison tells which
    // entries are shown, not how they are arranged.
    for (const char *key : {"reply", "copy", "forward", "edit", "pin", "delete"}) {
        if (app.findVisible(QStringLiteral("msgMenu_") + QLatin1String(key)))
            keys << QLatin1String(key);
    }
    return keys;
}

inline void rightClick(TestApp &app, QQuickItem *item)
{
    // Clicks go to the window, so the item's centre is first turned into scene coordinates.
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(app.window(), Qt::RightButton, Qt::NoModifier, at);
    TestApp::settle(350);
}

// Types into the composer and presses Enter.
inline void sendText(TestApp &app, const QString &text)
{
    // Sets no focus itself: the composer must already have it. advance(0) then runs what is due
    // without moving app time.
    app.typeText(text);
    app.key(Qt::Key_Return);
    app.advance(0);
    TestApp::settle(100);
}

// Drags a bubble sideways by dx, from a point inside it.
inline void swipeBubble(TestApp &app, QQuickItem *box, qreal dx)
{
    // Beside the text, in the bubble's padding: a drag on the text selects it.
    const QPointF start = box->mapToScene(QPointF(5, box->height() / 2));
    QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
    // Sixteen small moves, 16 ms apart, make a drag and not a jump: with dx = 80 each step is 5
    // pixels. The release is at the last step's point, so it adds no movement.
    const int steps = 16;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(app.window(), (start + QPointF(dx * i / steps, 0)).toPoint(), 16);
    QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, (start + QPointF(dx, 0)).toPoint(), 16);
    TestApp::settle(250);
}

} // namespace chat_screen_driver
