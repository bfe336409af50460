// Run by tests/wayland.sh inside a headless Weston: the app's window maps on
// a real Wayland compositor (no XWayland) and the chat list draws into it.
#include "features/chats/chat_list_driver.h"
#include "support/test_app.h"

#include <QGuiApplication>
#include <QTest>

using namespace chat_list_driver;

class WaylandStart : public QObject
{
    Q_OBJECT

private slots:
    void windowMapsAndTheChatListDraws()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(app.window()->isExposed());
        QVERIFY(row(app, QStringLiteral("c1")));

        const QImage frame = app.window()->grabWindow();
        QVERIFY(!frame.isNull());
        // The rows draw: the frame holds far more than a background.
        QSet<QRgb> colours;
        for (int y = 0; y < frame.height(); y += 4) {
            for (int x = 0; x < frame.width(); x += 4)
                colours.insert(frame.pixel(x, y));
        }
        QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));
    }
};

QTEST_MAIN(WaylandStart)
#include "wayland_start.moc"
