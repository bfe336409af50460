/*
 * Drives a chat with synthesized mouse and key events and checks the outcome in item properties,
 * the clipboard, the preferences and the reply action. Each test builds its own TestApp and opens
 * a chat before looking anything up, because the lookups go by message id within that open chat.
 * After a send or a resize the tests let the window settle or wait for the item, and only then
 * find items and compute positions. Points are mapped to scene coordinates, since the events go to
 * the window and not to an item.
 */
#include "features/chat/chat_screen_driver.h"
#include "state/text_scale_notifier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextDocument>

using namespace chat_screen_driver;

namespace {

// Null covers both a message without an entry and an entry without a text item, so a caller needs
// one check before using the result.
QQuickItem *textOf(TestApp &app, const QString &messageId)
{
    QQuickItem *e = entry(app, messageId);
    return e ? findIn(e, QStringLiteral("messageText")) : nullptr;
}

// A resize is only a request to the window system, so the width is read back after settling; false
// means the window did not take it.
bool resizeTo(TestApp &app, int width)
{
    app.window()->resize(width, 820);
    TestApp::settle(150);
    return app.window()->width() == width;
}

} // namespace

class TstDesktopMessages : public QObject
{
    Q_OBJECT

private slots:
    // The mouse drags across a bubble's text to select it; Ctrl+C copies it.
    void dragSelectsAndCtrlCCopies()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        QQuickItem *text = textOf(app, "c1m7");
        QVERIFY(text);
        // Both points lie one pixel inside the text at half its height, so press and release land
        // on it and the drag spans the whole line.
        const QPointF from = text->mapToScene(QPointF(1, text->height() / 2));
        const QPointF to = text->mapToScene(QPointF(text->width() - 1, text->height() / 2));
        QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        // Ten moves of a tenth each, 16 ms apart, make it a drag and not a jump: across 200 px the
        // points advance by 19.8 px. The division is on reals, so rounding happens only in
        // toPoint.
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(app.window(), (from + (to - from) * i / 10).toPoint(), 16);
        QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, to.toPoint(), 16);
        TestApp::settle(200);
        QCOMPARE(text->property("selectedText").toString(), QStringLiteral("Soat 7 da, odatdagi joyda"));
        // A drag over the text selects: it does not swipe to reply.
        QCOMPARE(action(app, "replyToId").toString(), QString());

        // Emptied first, so the comparison below can only pass if Ctrl+C itself wrote the text.
        QGuiApplication::clipboard()->clear();
        app.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Soat 7 da, odatdagi joyda"));
    }

    // Links are shown as links; everything else, markup included, as typed.
    void linksShowAndMarkupStaysText()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        sendText(app, "qarang <b>https://parlavo.uz</b> va https://parlavo.uz/yordam");
        TestApp::settle(300);
        // The sent message's id is not known beforehand; once the send has settled, the message is
        // the last in the chat's state.
        const QString id = messages(app, "c0").state().constLast().id;
        QQuickItem *text = textOf(app, id);
        QVERIFY(text);
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::RichText));
        // The document's plain text is the message exactly.
        auto *doc = qvariant_cast<QQuickTextDocument *>(text->property("textDocument"));
        QVERIFY(doc);
        // In rich text an unescaped <b> would be taken as a tag and vanish from the plain text, so
        // equality shows that the markup was escaped.
        QCOMPARE(doc->textDocument()->toPlainText(),
                 QStringLiteral("qarang <b>https://parlavo.uz</b> va https://parlavo.uz/yordam"));
        // Only the address outside the markup is a link, to itself.
        QSet<QString> links;
        // Probes a 4 px grid starting 2 px in; in a 200 px wide text x runs 2, 6, up to 198. A
        // link larger than one cell cannot slip between the points, and the set folds its many
        // hits into one.
        for (qreal y = 2; y < text->height(); y += 4) {
            for (qreal x = 2; x < text->width(); x += 4) {
                QString link;
                // Called by name through the meta-object, so the argument types must stay qreal;
                // on a mismatch the call fails, link stays empty and the comparison below fails.
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                          Q_ARG(qreal, y));
                if (!link.isEmpty())
                    links.insert(link);
            }
        }
        QCOMPARE(links, QSet<QString>{QStringLiteral("https://parlavo.uz/yordam")});

        // Neither the script scheme nor the address inside the attribute counts as a link, so this
        // message stays plain text, unlike the one before.
        sendText(app, "javascript:alert(1) <a href=\"https://x.uz\">bank</a>");
        TestApp::settle(300);
        QQuickItem *hostile = textOf(app, messages(app, "c0").state().constLast().id);
        QVERIFY(hostile);
        QCOMPARE(hostile->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(hostile->property("text").toString(),
                 QStringLiteral("javascript:alert(1) <a href=\"https://x.uz\">bank</a>"));
    }

    // In a wide window a right click opens the message's entries as a menu
    // at the pointer; choosing one does what the sheet's entry does.
    void rightClickInAWideWindowOpensAMenuAtThePointer()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        QVERIFY(resizeTo(app, 1200));
        // Looked up after the resize, because the click point below must come from the wide
        // layout.
        QTRY_VERIFY(bubble(app, "c1m7"));
        QQuickItem *box = bubble(app, "c1m7");
        const QPoint at = box->mapToScene(QPointF(20, box->height() / 2)).toPoint();
        QTest::mouseClick(app.window(), Qt::RightButton, Qt::NoModifier, at);
        TestApp::settle(350);
        QVERIFY(!app.findVisible("messageMenuSheet"));
        QQuickItem *reply = app.findVisible("msgMenuItem_reply");
        QVERIFY(reply);
        QVERIFY(app.findVisible("msgMenuItem_copy") && app.findVisible("msgMenuItem_forward") &&
                app.findVisible("msgMenuItem_pin"));
        QVERIFY(!app.findVisible("msgMenuItem_delete"));
        // At the pointer, not across the window (lifted where it would not
        // fit below the pointer).
        const QPointF menuAt = reply->mapToScene(QPointF(0, 0));
        // Narrower than 400 px in a 1200 px window rules out entries stretched across it. With the
        // pointer at (500, 700), the first entry must start between x 460 and 540 and between y
        // 400 and 760, bounds excluded.
        QVERIFY(reply->width() < 400);
        QVERIFY2(qAbs(menuAt.x() - at.x()) < 40 && menuAt.y() < at.y() + 60 && menuAt.y() > at.y() - 300,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(menuAt.x()).arg(menuAt.y()).arg(at.x()).arg(at.y())));
        app.click(reply);
        TestApp::settle(300);
        QCOMPARE(action(app, "replyToId").toString(), QStringLiteral("c1m7"));

        // The Menu key on a focused message text opens the same menu.
        QQuickItem *text = textOf(app, "c1m7");
        // Key events go to the item with active focus, so the text must hold it before the Menu
        // key is sent.
        text->forceActiveFocus();
        app.key(Qt::Key_Menu);
        TestApp::settle(300);
        QVERIFY(app.findVisible("msgMenuItem_reply"));
    }

    void ctrlPlusMinusZeroStepTheTextSize()
    {
        // Starts just under the largest size, so one press reaches 22 and the next ones test the
        // limit.
        TestApp app(signedIn({{"msg_text_size", 21.0}}));
        QVERIFY(openChat(app, "c1"));
        TextScaleNotifier &scale = *app.container().textScale();
        app.key(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(scale.size(), 22.0);
        app.key(Qt::Key_Plus, Qt::ControlModifier); // the largest stays
        app.key(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(scale.size(), 22.0);
        QCOMPARE(app.prefs().getDouble("msg_text_size"), std::optional<double>(22.0));
        // At one per step, ten presses lead from 22 to 12; the remaining two must leave the
        // smallest size alone.
        for (int i = 0; i < 12; ++i)
            app.key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(scale.size(), 12.0);
        // Ctrl+0 goes to the default of 15, not back to the 21 this test began with.
        app.key(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(scale.size(), 15.0);
        QCOMPARE(app.prefs().getDouble("msg_text_size"), std::optional<double>(15.0));
        TestApp::settle(100);
        // The font is set in points, at 0.75 point per unit of size: 15 gives 11.25 pt, and 11.25
        // / 0.75 is 15 again.
        QCOMPARE(textOf(app, "c1m7")->property("font").value<QFont>().pointSizeF() / 0.75, 15.0);
    }
};

QTEST_MAIN(TstDesktopMessages)
#include "tst_desktop_messages.moc"
