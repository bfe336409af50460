/*
 * Checks which chats sortedChats() keeps, how it orders them, and how filterChats() narrows the
 * result by name. Rows describe chats as short text: parse() turns it into Chat values and ids()
 * turns a result back into text, so a failure shows two readable strings. Times count back from a
 * fixed moment, so results do not depend on when the tests run.
 */
#include "state/sorted_chats.h"

#include <QTest>

namespace {
// "id:minutes-ago[:pin][:arch][:empty]" -> a chat; an empty one has no message yet.
QList<Chat> parse(const QString &spec)
{
    const QDateTime now(QDate(2024, 5, 15), QTime(12, 0));
    QList<Chat> out;
    // Spaces separate chats and colons separate fields, so an id can hold neither. Each item needs
    // at least an id and minutes, because parts.at(1) is read without a check.
    for (const QString &item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        Chat c;
        c.id = parts.at(0);
        c.type = ChatType::Group;
        c.title = parts.at(0);
        // Minutes ago become negative seconds: "a:30" gives 11:30, while "b:-60" gives 13:00, an
        // hour ahead of the fixed noon.
        c.lastMessage.time = now.addSecs(-60 * parts.at(1).toInt());
        // Flags are looked for from the third field on, so an id such as "pin" is not taken for
        // one. An empty chat still gets a time; the missing message id is what marks it.
        if (!parts.mid(2).contains(QStringLiteral("empty")))
            c.lastMessage.id = parts.at(0) + QStringLiteral("_last");
        c.pinned = parts.mid(2).contains(QStringLiteral("pin"));
        c.archived = parts.mid(2).contains(QStringLiteral("arch"));
        out.append(c);
    }
    return out;
}

QString ids(const QList<Chat> &chats)
{
    QStringList out;
    for (const Chat &c : chats)
        out << c.id;
    return out.join(QLatin1Char(' '));
}
} // namespace

class TstSortedChats : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("newest first") << "a:30 b:10 c:20"
                                      << "b c a";
        // The pinned d (40 minutes) and b (50) come first, then the unpinned c (1) and a (5).
        QTest::newRow("pinned first, each group by time") << "a:5 b:50:pin c:1 d:40:pin"
                                                          << "d b c a";
        QTest::newRow("old pinned above new unpinned") << "a:1 b:9999:pin"
                                                       << "b a";
        QTest::newRow("archived left out") << "a:1:arch b:2 c:3:pin:arch"
                                           << "b";
        QTest::newRow("a chat without messages left out, pinned or not") << "a:1:empty b:2 c:0:pin:empty"
                                                                         << "b";
        QTest::newRow("equal times keep state order") << "x:10 y:10 z:10"
                                                      << "x y z";
        // Together with the row above, this shows that ties keep the given order and are not
        // settled by id, which calls for a stable sort.
        QTest::newRow("equal times, reversed state order") << "z:10 y:10 x:10"
                                                           << "z y x";
        QTest::newRow("equal pinned times keep state order") << "b:5:pin a:5:pin c:1"
                                                             << "b a c";
        QTest::newRow("future time sorts first") << "a:1 b:-60"
                                                 << "b a";
    }
    void order()
    {
        QFETCH(QString, state);
        // QTEST fetches the "expected" column itself and compares it with the first argument.
        QTEST(ids(sortedChats(parse(state))), "expected");
    }

    void microsecondDifferenceDecides()
    {
        QList<Chat> chats = parse("a:10 b:10");
        // Both chats start at 11:50:00.000 and b moves one millisecond later. Comparing whole
        // seconds would make them equal and leave "a b".
        chats[1].lastMessage.time = chats[1].lastMessage.time.addMSecs(1);
        QCOMPARE(ids(sortedChats(chats)), QStringLiteral("b a"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty keeps all, in order") << ""
                                                   << "Oila Do'stlar Guruh Ёлка";
        QTest::newRow("case-insensitive") << "OILA"
                                          << "Oila";
        QTest::newRow("untitled group by its fallback") << "GURUH"
                                                        << "Guruh";
        QTest::newRow("non-Latin, case-insensitive") << "ёЛ"
                                                     << "Ёлка";
        QTest::newRow("substring anywhere") << "tl"
                                            << "Do'stlar";
        QTest::newRow("trailing space is part of the text") << "oila "
                                                            << "";
        QTest::newRow("no match") << "xyz"
                                  << "";
    }
    void filter()
    {
        QFETCH(QString, query);
        // The minutes rise from 1 to 4, so the sorted order is the order written here.
        QList<Chat> chats = parse("Oila:1 Do'stlar:2 Guruh:3 Ёлка:4");
        // With no title, displayName() has to use its fallback, and the filter must match that
        // shown name.
        chats[2].title.reset();
        QStringList names;
        for (const Chat &c : filterChats(sortedChats(chats), query))
            names << c.displayName();
        QTEST(names.join(QLatin1Char(' ')), "expected");
    }
};

QTEST_GUILESS_MAIN(TstSortedChats)
#include "tst_sorted_chats.moc"
