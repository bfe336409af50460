#include "data/xmpp/pending_requests.h"

#include <QTest>

// The XMPP backend's own list of requests waiting for an answer: what it
// tells the user, what it lets go under a flood, and what a new session
// keeps only once the server tells it again.

class TestPendingRequests : public QObject
{
    Q_OBJECT

    static QString jid(int n) { return QStringLiteral("u%1@example.uz").arg(n); }

private slots:
    void eachAddressOnceAndTheNewestKept()
    {
        PendingRequests p;
        QVERIFY(p.add(jid(1)).isNew);
        const PendingRequests::Added again = p.add(jid(1));
        QVERIFY(!again.isNew);
        QVERIFY(again.dropped.isEmpty());
        QVERIFY(!p.add({}).isNew);
        for (int n = 2; n <= PendingRequests::maxPending; ++n)
            QVERIFY(p.add(jid(n)).dropped.isEmpty());
        // Full: the oldest makes room, and a repeat of a held one changes nothing.
        QVERIFY(p.add(jid(5)).dropped.isEmpty());
        const PendingRequests::Added over = p.add(jid(1000));
        QVERIFY(over.isNew);
        QCOMPARE(over.dropped, jid(1));
        QCOMPARE(p.all().size(), PendingRequests::maxPending);
        QVERIFY(!p.contains(jid(1)));
        QVERIFY(p.remove(jid(2)));
        QVERIFY(!p.remove(jid(2)));
    }

    // Told again by the new session: kept; not told: over. One that comes
    // new in that session stands too.
    void aNewSessionKeepsOnlyWhatTheServerTellsAgain()
    {
        PendingRequests p;
        p.add(jid(1));
        p.add(jid(2));
        p.add(jid(3));
        p.newSession();
        QVERIFY(!p.add(jid(2)).isNew);
        QVERIFY(p.add(jid(4)).isNew);
        QCOMPARE(p.dropUnconfirmed(), (QStringList{jid(1), jid(3)}));
        QCOMPARE(p.all(), (QStringList{jid(2), jid(4)}));
        // Nothing is left unconfirmed for a later check.
        QVERIFY(p.dropUnconfirmed().isEmpty());
        QCOMPARE(p.all().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPendingRequests)
#include "tst_pending_requests.moc"
