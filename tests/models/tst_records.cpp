/*
 * Checks the plain data records behind chats: how a user's initials and full name are formed,
 * which name a chat displays, and what copyWith() changes or keeps. The name tests are table
 * driven, with user() building the PvUser that both of them need. The copy tests set fields away
 * from their defaults first, so a value lost on the way would show.
 */
#include "models/chat.h"
#include "models/message.h"
#include "models/pv_user.h"

#include <QTest>

namespace {
// The id is fixed because the name checks don't depend on it. `last` keeps the difference between
// no last name and an empty one.
PvUser user(const QString &first, std::optional<QString> last)
{
    PvUser u;
    u.id = QStringLiteral("u");
    u.firstName = first;
    u.lastName = std::move(last);
    return u;
}
} // namespace

class TstRecords : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<std::optional<QString>>("last");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("fullName");
        // A typed empty optional is needed because the type streamed into a row must match its
        // column's type; std::nullopt alone would not.
        const std::optional<QString> none;
        QTest::newRow("first and last") << "Ustoz" << std::optional<QString>("Tarvonov") << "UT"
                                        << "Ustoz Tarvonov";
        QTest::newRow("no last name") << "Ota" << none << "O"
                                      << "Ota";
        // The initial is the first character as it stands, even a bracket; it isn't the first
        // letter.
        QTest::newRow("suffix in brackets") << "Tavrun" << std::optional<QString>("(ish)") << "T("
                                            << "Tavrun (ish)";
        QTest::newRow("empty last name") << "Ona" << std::optional<QString>("") << "O"
                                         << "Ona";
        // The two sides differ: an empty last name adds no space, as in the row above, while an
        // empty first name still leaves the joining space in front.
        QTest::newRow("empty first name") << "" << std::optional<QString>("aka") << "A"
                                          << " aka";
        QTest::newRow("lower case") << "lavisa" << std::optional<QString>("opa") << "LO"
                                    << "lavisa opa";
        QTest::newRow("non-Latin") << "ёлка" << std::optional<QString>("ясно") << "ЁЯ"
                                   << "ёлка ясно";
        // The emoji takes two UTF-16 units in a QString, so taking only the first unit would leave
        // half a character.
        QTest::newRow("astral first char") << "😀x" << none << "😀"
                                           << "😀x";
    }
    void names()
    {
        QFETCH(QString, first);
        QFETCH(std::optional<QString>, last);
        const PvUser u = user(first, last);
        QTEST(u.initials(), "initials");
        QTEST(u.fullName(), "fullName");
    }

    void displayName_data()
    {
        // The enum travels through the table as an int and is cast back to ChatType in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        QTest::newRow("saved") << int(ChatType::Saved) << std::optional<QString>("x") << "Saqlangan xabarlar";
        QTest::newRow("group with title")
            << int(ChatType::Group) << std::optional<QString>("Do'stlar 🎉") << "Do'stlar 🎉";
        QTest::newRow("group without title") << int(ChatType::Group) << none << "Guruh";
        // Only an absent title falls back to `Guruh`; a title that is present but empty is
        // returned as it is.
        QTest::newRow("group with empty title") << int(ChatType::Group) << std::optional<QString>("") << "";
        QTest::newRow("private follows the user") << int(ChatType::Private) << none << "Borimat aka";
    }
    void displayName()
    {
        QFETCH(int, type);
        QFETCH(std::optional<QString>, title);
        Chat c;
        c.type = ChatType(type);
        c.title = title;
        // Set for each row, so the saved and group rows also show that the user's name isn't used
        // there.
        c.user = user(QStringLiteral("Borimat"), QStringLiteral("aka"));
        QTEST(c.displayName(), "expected");
    }

    void chatCopyWithKeepsWhatIsLeftOut()
    {
        Chat c;
        c.id = QStringLiteral("c1");
        c.title = QStringLiteral("T");
        c.lastMessage.id = QStringLiteral("m1");
        c.unreadCount = 3;
        c.pinned = true;

        // With no argument nothing is overridden, so the result is a plain copy.
        const Chat same = c.copyWith();
        QCOMPARE(same.id, c.id);
        QCOMPARE(same.lastMessage.id, QStringLiteral("m1"));
        QCOMPARE(same.unreadCount, 3);
        QVERIFY(same.pinned);

        Message newer;
        newer.id = QStringLiteral("m2");
        // Designated initialisers must follow the order in which the fields are declared, so
        // `lastMessage` has to stay before `muted`. Fields left out keep the values of `c`.
        const Chat changed = c.copyWith({.lastMessage = newer, .muted = true});
        QCOMPARE(changed.lastMessage.id, QStringLiteral("m2"));
        QVERIFY(changed.muted);
        QCOMPARE(changed.unreadCount, 3);
        QVERIFY(changed.pinned);
        QCOMPARE(changed.title, std::optional<QString>("T"));
        QCOMPARE(c.lastMessage.id, QStringLiteral("m1")); // the original is untouched
    }

    void messageCopyWithChangesOnlyWhatIsGiven()
    {
        Message m;
        m.id = QStringLiteral("m");
        m.text = QStringLiteral("a");
        m.replyToId = QStringLiteral("r");
        m.forwardedFrom = QStringLiteral("f");
        m.type = MessageType::Photo;
        const Message e = m.copyWith({.text = QStringLiteral("b"), .edited = true});
        QCOMPARE(e.text, QStringLiteral("b"));
        QVERIFY(e.edited);
        // `m` never had its status set, so this checks both the default, Sending, and that the
        // copy keeps it.
        QCOMPARE(e.status, MessageStatus::Sending);
        QCOMPARE(e.replyToId, m.replyToId);
        QCOMPARE(e.forwardedFrom, m.forwardedFrom);
        QCOMPARE(e.type, MessageType::Photo);
        QCOMPARE(m.copyWith().text, QStringLiteral("a"));
    }

    void statusOrderFollowsProgress()
    {
        // The comparisons rest on the order in which the enumerators are declared, so reordering
        // them breaks this test.
        QVERIFY(MessageStatus::Sending < MessageStatus::Sent);
        QVERIFY(MessageStatus::Sent < MessageStatus::Read);
        // Pins the numeric value, so inserting a message type ahead of File fails here.
        QCOMPARE(int(MessageType::File), 3);
    }
};

// The guiless main creates only a QCoreApplication, which is enough because these tests open no
// window.
QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
