/*
 * Pins down the sample records of MockData: how many there are, in which order, and how far their
 * times lie behind the clock they were seeded from. Apart from the builtInMe check, the tests
 * construct their own MockData over a clock they control, so expected times are distances in
 * seconds and not calendar dates. Seeding is lazy: the first access to the records reads the
 * clock, and later calls reuse that moment. A change to the sample tables usually has to be
 * matched here.
 */
#include "data/mock/mock_data.h"
#include "platform/manual_time.h"

#include <QTest>

namespace {
// Counts clock reads, to prove the seed moment is read once.
class CountingClock : public Clock
{
public:
    QDateTime now() const override
    {
        // A const method can only do this because the counter is mutable.
        ++reads;
        return QDateTime(QDate(2024, 5, 15), QTime(12, 0));
    }
    // Goes through now(), so a read in microseconds is counted as well.
    qint64 nowMicros() const override { return now().toMSecsSinceEpoch() * 1000; }
    mutable int reads = 0;
};
} // namespace

class TstMockData : public QObject
{
    Q_OBJECT

private slots:
    void sizesAndOrder()
    {
        ManualTime time;
        const MockData seed(time);
        QCOMPARE(seed.users().size(), 13);
        QStringList chatIds;
        for (const Chat &c : seed.chats())
            chatIds << c.id;
        // The chat list has an order of its own: c1 and c0, the two pinned chats, come first,
        // while messageChatIds() below puts c0 last.
        QCOMPARE(chatIds, QStringList({"c1", "c0", "c5", "c9", "c3", "c2", "c4", "c8", "c6", "c7"}));
        QCOMPARE(seed.messageChatIds(), QStringList({"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c0"}));
        int total = 0;
        for (const QString &id : seed.messageChatIds()) {
            const QList<Message> list = seed.messages(id);
            total += list.size();
            // Starts at 1 to compare neighbours, so an empty or one-message list passes. Equal
            // times are allowed, since c7 has such a pair.
            for (qsizetype i = 1; i < list.size(); ++i)
                QVERIFY2(list.at(i - 1).time <= list.at(i).time, qPrintable(list.at(i).id));
            for (const Message &m : list) {
                QCOMPARE(m.chatId, id);
                QCOMPARE(m.status, MessageStatus::Read);
            }
        }
        // Catches a message lost or added somewhere, which the checks inside the loop would not
        // notice.
        QCOMPARE(total, 58);
    }

    void timesAreOffsetsFromOneMoment()
    {
        ManualTime time;
        const MockData seed(time);
        // The manual clock is not advanced in this test, so this is the same moment the records
        // were seeded from.
        const QDateTime now = time.now();
        QDateTime newest, oldest;
        QString newestId, oldestId;
        for (const QString &id : seed.messageChatIds()) {
            for (const Message &m : seed.messages(id)) {
                QVERIFY(m.time < now);
                // An invalid QDateTime marks "nothing seen yet", so the first message sets both
                // ends. The strict comparison keeps the earlier one in list order on a tie.
                if (!newest.isValid() || m.time > newest) {
                    newest = m.time;
                    newestId = m.id;
                }
                if (!oldest.isValid() || m.time < oldest) {
                    oldest = m.time;
                    oldestId = m.id;
                }
            }
        }
        QCOMPARE(newestId, QStringLiteral("c5m5"));
        // secsTo() counts forward from the message to now, so a past time gives a positive number:
        // 15 * 60 is 900 seconds.
        QCOMPARE(newest.secsTo(now), 15 * 60);
        QCOMPARE(oldestId, QStringLiteral("c0m1"));
        QCOMPARE(oldest.secsTo(now), 4 * 86400);
        // Reading through the optional needs u7 to have a lastSeen; u1 is the opposite case, a
        // user with none.
        QCOMPARE(seed.userById("u7").lastSeen->secsTo(now), 26 * 3600);
        QCOMPARE(seed.userById("u1").lastSeen, std::nullopt);
        QCOMPARE(seed.now(), now);
    }

    void clockIsReadOnceAndRecordsStay()
    {
        // Declared before the seed so that it is still alive when the first access reads it.
        CountingClock clock;
        const MockData seed(clock);
        QCOMPARE(clock.reads, 0); // nothing before first use
        const QDateTime first = seed.messages("c1").constFirst().time;
        QCOMPARE(clock.reads, 1);
        // CountingClock returns one fixed moment, so equal times alone would not reveal a second
        // read. The counter checked below does.
        QCOMPARE(seed.messages("c1").constFirst().time, first);
        QCOMPARE(seed.chats().size(), 10);
        QCOMPARE(clock.reads, 1);
    }

    void chosenRecords()
    {
        ManualTime time;
        const MockData seed(time);
        // An id that is not found gives a default Chat, so a missing record fails the comparison
        // that follows.
        const auto chat = [&](const QString &id) {
            for (const Chat &c : seed.chats()) {
                if (c.id == id)
                    return c;
            }
            return Chat{};
        };
        QCOMPARE(chat("c7").lastMessage.id, QStringLiteral("c7m7"));
        QVERIFY(chat("c7").lastMessage.edited);
        QCOMPARE(chat("c6").lastMessage.id, QStringLiteral("c6m5"));
        // The family emoji is three emoji held together by U+200D joiners. Escapes keep the
        // invisible joiners in view; losing one would split it into separate figures.
        QCOMPARE(chat("c3").displayName(), QStringLiteral("Oila davrasi \U0001F468\u200D\U0001F469\u200D\U0001F467"));
        QCOMPARE(chat("c9").members.size(), 4);
        QCOMPARE(chat("c9").unreadCount, 12);
        QVERIFY(chat("c9").muted);
        QVERIFY(chat("c1").pinned && chat("c0").pinned);
        QCOMPARE(chat("c0").type, ChatType::Saved);
        QCOMPARE(chat("c5").lastMessage.type, MessageType::Photo);
        QCOMPARE(seed.messages("c8").constFirst().type, MessageType::Voice);
        QCOMPARE(seed.messages("c7").at(2).type, MessageType::File);
        // Positions count from zero in the time-ordered list, so at(3) is the fourth message of
        // c1.
        QCOMPARE(seed.messages("c1").at(3).replyToId, std::optional<QString>("c1m3"));
        QCOMPARE(seed.messages("c6").at(2).forwardedFrom, std::optional<QString>("Hikmatlar kanali"));
        QCOMPARE(seed.messages("c6").at(2).text, QStringLiteral("\"Ilm olish har bir musulmon uchun farzdir\""));
        QVERIFY(seed.messages("c0").constFirst().text.startsWith(QStringLiteral("parlavo.uz — ")));
        QVERIFY(seed.messages("c0").at(1).text.startsWith(QStringLiteral("TZ: ")));
        // Three separators mean four joined parts.
        QCOMPARE(seed.messages("c0").at(1).text.count(QStringLiteral(" + ")), 3);
        QVERIFY(seed.messages("c7").constFirst().text.endsWith(QStringLiteral(" 😎")));
        // Neighbours with equal times keep their table order.
        QCOMPARE(seed.messages("c7").at(4).time, seed.messages("c7").at(5).time);
    }

    void userById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("known") << "u12"
                               << "Sarvan";
        // An unknown id gives the user's own record instead of an empty one, so callers get a
        // usable name.
        QTest::newRow("unknown falls back to me") << "nobody"
                                                  << "Rustavel";
        QTest::newRow("me") << "me"
                            << "Rustavel";
        QTest::newRow("empty id") << ""
                                  << "Rustavel";
    }
    void userById()
    {
        QFETCH(QString, id);
        ManualTime time;
        const MockData seed(time);
        QTEST(seed.userById(id).firstName, "firstName");
    }

    void builtInMe()
    {
        // Called on the class, with no clock or seeded records needed.
        const PvUser &me = MockData::builtInMe();
        QCOMPARE(me.id, QStringLiteral("me"));
        QCOMPARE(me.phone, QStringLiteral("998901234567"));
        QCOMPARE(me.username, std::optional<QString>("rustavel"));
        QCOMPARE(me.bio, std::optional<QString>("Parlavo asoschisi"));
        QCOMPARE(me.colorIndex, 5);
        QVERIFY(me.isMe && me.isOnline && !me.lastName && !me.lastSeen);
    }
};

QTEST_GUILESS_MAIN(TstMockData)
#include "tst_mock_data.moc"
