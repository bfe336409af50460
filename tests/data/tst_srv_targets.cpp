/*
 * Feeds hand-made record lists to order() and compares the hosts it returns with an expected list.
 * The random source is passed in as a function, so every weighted choice can be repeated: the
 * table rows script their draws through draws(), while everyRecordOnce() computes them from a
 * seed.
 */
#include "data/xmpp/srv_targets.h"

#include <QTest>

// Where a domain's service records say to connect, in the order to try:
// chosen without asking any name server.

using namespace SrvTargets;

namespace {

using Hosts = QList<HostPort>;

// Answers the draws given, in turn; then always 0.
std::function<quint32(quint32)> draws(QList<quint32> values)
{
    // The lambda is mutable because takeFirst() shortens its own captured copy. A scripted value
    // of n or more is cut to n - 1, so 50 with n = 41 gives 40.
    return [values](quint32 n) mutable {
        const quint32 v = values.isEmpty() ? 0 : values.takeFirst();
        return v < n ? v : n - 1;
    };
}

} // namespace

// Lets the record list travel in a QVariant, as test data columns do.
Q_DECLARE_METATYPE(QList<SrvTargets::Record>)

class TestSrvTargets : public QObject
{
    Q_OBJECT

private slots:
    void theOrderToTry_data()
    {
        QTest::addColumn<QList<Record>>("records");
        QTest::addColumn<QList<quint32>>("random");
        QTest::addColumn<Hosts>("expected");

        QTest::newRow("no records: the domain itself")
            << QList<Record>{} << QList<quint32>{} << Hosts{{"chat.uz", 5222}};
        QTest::newRow("a lone '.': no service at all")
            << QList<Record>{{".", 5222, 0, 0}} << QList<quint32>{} << Hosts{};
        // The expected names also lack the final dot the records carry.
        QTest::newRow("lowest priority first, whatever the weight")
            << QList<Record>{{"b.chat.uz.", 5223, 20, 100}, {"a.chat.uz.", 5222, 10, 0}} << QList<quint32>{}
            << Hosts{{"a.chat.uz", 5222}, {"b.chat.uz", 5223}};
        // Weights 10 and 30: a draw in [0, 40]; up to 10 picks the first.
        QTest::newRow("a low draw picks the lighter one")
            << QList<Record>{{"x", 1, 5, 10}, {"y", 2, 5, 30}} << QList<quint32>{7} << Hosts{{"x", 1}, {"y", 2}};
        // 11 is past x's 10 but within the running sum of 40, so y goes first.
        QTest::newRow("a high draw picks the heavier one")
            << QList<Record>{{"x", 1, 5, 10}, {"y", 2, 5, 30}} << QList<quint32>{11} << Hosts{{"y", 2}, {"x", 1}};
        // The zero-weight record is listed second yet counted first: its running sum is 0, which a
        // draw of 1 passes.
        QTest::newRow("weight 0 only on a draw of 0") << QList<Record>{{"heavy", 1, 0, 50}, {"zero", 2, 0, 0}}
                                                      << QList<quint32>{1} << Hosts{{"heavy", 1}, {"zero", 2}};
        QTest::newRow("weight 0 on a draw of 0") << QList<Record>{{"heavy", 1, 0, 50}, {"zero", 2, 0, 0}}
                                                 << QList<quint32>{0} << Hosts{{"zero", 2}, {"heavy", 1}};
        // Here "." has company, so it is skipped alone, like the empty name and port 0.
        QTest::newRow("records that lead nowhere are left out")
            << QList<Record>{{".", 5222, 0, 0}, {"", 5222, 0, 0}, {"ok", 0, 0, 0}, {"ok", 5269, 1, 0}}
            << QList<quint32>{} << Hosts{{"ok", 5269}};
    }

    void theOrderToTry()
    {
        QFETCH(QList<Record>, records);
        QFETCH(QList<quint32>, random);
        QTEST(order(records, QStringLiteral("chat.uz"), draws(random)), "expected");
    }

    // Every record is tried once, whatever the draws.
    void everyRecordOnce()
    {
        const QList<Record> records = {{"a", 1, 0, 1}, {"b", 2, 0, 2}, {"c", 3, 0, 3}, {"d", 4, 1, 0}};
        for (quint32 seed = 0; seed < 50; ++seed) {
            const Hosts hosts = order(records, QStringLiteral("chat.uz"), [&](quint32 n) { return (seed * 7) % n; });
            QCOMPARE(hosts.size(), 4);
            // Priority 1 puts d after the three of priority 0, whatever they drew.
            QCOMPARE(hosts.constLast(), (HostPort{"d", 4}));
        }
    }
};

QTEST_APPLESS_MAIN(TestSrvTargets)
#include "tst_srv_targets.moc"
