#include "features/chat/chat_screen_driver.h"

#include <QTest>

using namespace chat_screen_driver;

namespace {

// Every QML warning about a binding loop while the test runs.
QStringList loops;
QtMessageHandler previous = nullptr;

void catchLoops(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("Binding loop")))
        loops << message;
    previous(type, context, message);
}

// The widest thing in a bubble's column: its lines of text, the time line, a quote or a picture.
qreal widestContent(QQuickItem *box)
{
    QQuickItem *content = nullptr;
    for (QQuickItem *c : box->childItems()) {
        if (c->inherits("QQuickColumn"))
            content = c;
    }
    if (!content)
        return -1;
    qreal widest = 0;
    for (QQuickItem *c : content->childItems()) {
        if (c->isVisible())
            widest = std::max(widest, c->width());
    }
    return widest;
}

} // namespace

class TstBubbleLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { previous = qInstallMessageHandler(catchLoops); }
    void cleanupTestCase() { qInstallMessageHandler(previous); }
    void init() { loops.clear(); }

    // A bubble is as wide as its longest line (with its padding), never
    // wider than three quarters of the screen; a wrapped text keeps no more
    // slack than the space its line broke at.
    void bubblesHugTheirLongestLine()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        const qreal limit = app.window()->width() * 0.75;
        int wrapped = 0;
        for (const Message &m : messages(app, "c1").state()) {
            QQuickItem *box = bubble(app, m.id);
            QQuickItem *text = box ? findIn(entry(app, m.id), "messageText") : nullptr;
            if (!text || !text->isVisible())
                continue;
            QVERIFY2(box->width() <= limit + 0.5, qPrintable(m.id));
            QVERIFY2(text->width() - text->property("contentWidth").toReal() < 6,
                     qPrintable(QStringLiteral("%1: %2 wide, lines %3")
                                    .arg(m.id)
                                    .arg(text->width())
                                    .arg(text->property("contentWidth").toReal())));
            QVERIFY2(qAbs(box->width() - 24 - widestContent(box)) < 1, qPrintable(m.id));
            if (text->property("lineCount").toInt() > 1)
                ++wrapped;
        }
        QVERIFY(wrapped > 0); // the seed's conversation has wrapped messages to look at
    }

    // Long texts and resizes across the wide layout re-lay the bubbles out
    // without a binding loop, and the bubbles follow the new width.
    void resizesAndLongTextsMakeNoBindingLoop()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        QString longText;
        for (int i = 0; i < 400; ++i)
            longText += QStringLiteral("so'z%1 ").arg(i);
        messages(app, "c0").send(longText + QString(3000, QLatin1Char('w')));
        messages(app, "c0").send(QStringLiteral("qisqa"));
        app.advance(0);
        TestApp::settle(300);
        for (int width : {700, 880, 560, 420, 1200}) {
            app.window()->resize(width, 820);
            TestApp::settle(150);
            const QList<Message> &list = messages(app, "c0").state();
            QQuickItem *box = bubble(app, list.constLast().id);
            QVERIFY(box);
            QVERIFY2(box->width() < 120, qPrintable(QString::number(box->width())));
        }
        QVERIFY2(loops.isEmpty(), qPrintable(loops.join('\n')));
    }
};

QTEST_MAIN(TstBubbleLayout)
#include "tst_bubble_layout.moc"
