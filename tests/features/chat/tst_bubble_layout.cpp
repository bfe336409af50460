#include "features/chat/chat_screen_driver.h"

#include <QPointer>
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

    // A bubble holds the content of its message's kind and the parts the
    // message has (a forwarded mark, a quote), and nothing of the others.
    void aBubbleShowsOnlyItsKindAndParts_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<QString>("messageId");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("text") << "c1"
                              << "c1m1" << QStringList{"messageText"};
        QTest::newRow("reply") << "c1"
                               << "c1m4" << QStringList{"quoteBlock", "messageText"};
        QTest::newRow("forwarded") << "c6"
                                   << "c6m3" << QStringList{"forwardedMark", "messageText"};
        QTest::newRow("photo") << "c7"
                               << "c7m5" << QStringList{"photoPlaceholder", "photoCaption"};
        QTest::newRow("file") << "c7"
                              << "c7m3" << QStringList{"fileName"};
        QTest::newRow("voice") << "c8"
                               << "c8m1" << QStringList{"waveform"};
    }
    void aBubbleShowsOnlyItsKindAndParts()
    {
        QFETCH(QString, chatId);
        QFETCH(QString, messageId);
        QFETCH(QStringList, shown);
        TestApp app(signedIn());
        QVERIFY(openChat(app, chatId));
        QQuickItem *e = entry(app, messageId);
        QVERIFY(e);
        for (const char *name : {"messageText", "photoPlaceholder", "photoCaption", "waveform", "fileName",
                                 "quoteBlock", "forwardedMark"}) {
            QQuickItem *part = findIn(e, QLatin1String(name));
            QVERIFY2((part != nullptr && part->isVisible()) == shown.contains(QLatin1String(name)), name);
        }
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

    // A chat that slides out keeps its bubbles as they are until it is
    // freed: its view gives the page back a size of its own (none) at the end
    // of the slide, and the bubbles are not laid out again for it (with long
    // texts, that was most of the time going back took).
    void aLeavingChatKeepsItsBubbles()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        QPointer<QQuickItem> text = findIn(entry(app, messages(app, "c1").state().constLast().id), "messageText");
        QVERIFY(text);
        int changes = 0;
        QObject::connect(text, &QQuickItem::widthChanged, [&changes] { ++changes; });
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(text.isNull());
        QCOMPARE(changes, 0);
    }
};

QTEST_MAIN(TstBubbleLayout)
#include "tst_bubble_layout.moc"
