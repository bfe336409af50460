/*
 * Checks how message text is cut into plain pieces and links, how that becomes HTML, and which
 * addresses may be opened. The split cases rebuild the input from the pieces, so a piece that is
 * dropped, doubled or altered fails even if the right links were found. Finding a link and judging
 * an address are separate steps, each with its own table.
 */
#include "features/chat/message_links.h"

#include <QTest>

class TstMessageLinks : public QObject
{
    Q_OBJECT

private slots:
    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("none") << "salom dunyo" << QStringList{};
        QTest::newRow("https") << "qarang: https://parlavo.uz/yangi?a=1&b=2 ajoyib"
                               << QStringList{"https://parlavo.uz/yangi?a=1&b=2"};
        QTest::newRow("http and mailto") << "http://a.uz va mailto:aziza@parlavo.uz"
                                         << QStringList{"http://a.uz", "mailto:aziza@parlavo.uz"};
        // The full stop after an address belongs to the sentence, so it stays in the plain text
        // that follows.
        QTest::newRow("sentence end") << "Manzil: https://a.uz/x." << QStringList{"https://a.uz/x"};
        // Brackets are matched: in "X_(y))" the first closing bracket pairs with the one inside
        // the address and stays, while the second closes the sentence's own bracket and is left
        // out.
        QTest::newRow("in brackets") << "(https://a.uz/wiki/X_(y)) va (https://b.uz)"
                                     << QStringList{"https://a.uz/wiki/X_(y)", "https://b.uz"};
        QTest::newRow("capital scheme") << "HTTPS://A.UZ" << QStringList{"HTTPS://A.UZ"};
        QTest::newRow("javascript") << "javascript:alert(1) data:text/html,x file:///etc/passwd" << QStringList{};
        QTest::newRow("scheme alone") << "https:// va http://" << QStringList{};
        QTest::newRow("mailto without address") << "mailto:hech kim" << QStringList{};
        QTest::newRow("inside a word") << "xhttps://a.uz" << QStringList{};
        // An address directly after ">" is not linked, nor is one directly after a quote in the
        // next row, just as one glued to a letter is not.
        QTest::newRow("markup anchor") << "<a href=\"javascript:x\">https://bank.uz</a>" << QStringList{};
        QTest::newRow("markup href") << "<a href=\"https://evil.uz\">bank.uz</a>" << QStringList{};
        QTest::newRow("quote in address ends it") << "https://a.uz/\"onmouseover=\"x" << QStringList{"https://a.uz/"};
    }
    void links()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        const QList<MessageLinks::Piece> pieces = MessageLinks::split(text);
        QString joined;
        QStringList found;
        for (const MessageLinks::Piece &p : pieces) {
            joined += p.text;
            if (p.link)
                found << p.text;
        }
        QCOMPARE(found, links);
        // Nothing is lost or added.
        QCOMPARE(joined, text);
        // toHtml gives an empty string for a text without links, so an empty result means "no
        // links here" and not "empty message".
        QCOMPARE(MessageLinks::toHtml(text, Qt::blue).isEmpty(), links.isEmpty());
    }

    // Every character shows as typed: markup around and inside a link stays text.
    void htmlEscapesEverythingButTheLinks()
    {
        const QString html = MessageLinks::toHtml(QStringLiteral("<b>qalin</b> & https://a.uz/?q=<x>\n  ikki  bo'sh"),
                                                  QColor(0x11, 0x22, 0x33));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;qalin&lt;/b&gt; &amp; ")));
        QVERIFY(html.contains(
            QStringLiteral("<a href=\"https://a.uz/?q=\" style=\"color: #112233\">https://a.uz/?q=</a>")));
        QVERIFY(html.contains(QStringLiteral("&lt;x&gt;<br/>  ikki  bo'sh")));
        QCOMPARE(html.count(QStringLiteral("<a ")), 1);
        QVERIFY(!html.contains(QStringLiteral("<b>")));
    }

    void onlySafeLinksOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("safe");
        QTest::newRow("https") << "https://parlavo.uz" << true;
        QTest::newRow("mailto") << "mailto:a@b.uz" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // Three slashes leave the host empty; the scheme alone is not enough for https.
        QTest::newRow("no host") << "https:///x" << false;
        // Two slashes after mailto: make the next part a host, which a mail address does not have,
        // so the otherwise allowed scheme is refused.
        QTest::newRow("mailto with host") << "mailto://evil.uz/a@b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlySafeLinksOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, safe);
        QCOMPARE(MessageLinks::isSafe(url), safe);
    }
};

QTEST_GUILESS_MAIN(TstMessageLinks)
#include "tst_message_links.moc"
