#include "data/store/memory_message_store.h"
#include "platform/manual_time.h"
#include "state/account_session.h"
#include "state/contact_requests.h"
#include "support/scripted_account.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The account's pending contact requests as the screens read them: newest
// first, each person once, never more than the bound, and an answer reaches
// the backend only for a request the list holds.

namespace {

PvUser asker(int n)
{
    return SampleAccount::person(QStringLiteral("user%1").arg(n), QStringLiteral("User%1").arg(n), false);
}

QStringList addresses(const ContactRequests &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), ContactRequests::AddressRole).toString();
    return out;
}

struct Session
{
    ManualTime time;
    ScriptedBackend *backend = new ScriptedBackend(QStringLiteral("men@example.uz"));
    AccountSession session{std::unique_ptr<Backend>(backend), std::make_unique<MemoryMessageStore>(), nullptr, time};
    ContactRequests &requests = *session.requests();
};

} // namespace

class TestContactRequests : public QObject
{
    Q_OBJECT

private slots:
    void newestFirstEachOnceAndBounded()
    {
        ContactRequests model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &ContactRequests::countChanged);

        model.add(asker(1));
        model.add(asker(2));
        model.add(asker(1));
        model.add(PvUser{});
        QCOMPARE(addresses(model), (QStringList{asker(2).id, asker(1).id}));
        QCOMPARE(count.size(), 2);
        const QModelIndex top = model.index(0);
        QCOMPARE(model.data(top, ContactRequests::InitialsRole).toString(), QStringLiteral("U"));
        QCOMPARE(model.data(top, ContactRequests::ColorIndexRole).toInt(), asker(2).colorIndex);

        // A flood keeps the newest; rows come and go one at a time, never a reset.
        for (int n = 3; n <= ContactRequests::maxHeld + 50; ++n)
            model.add(asker(n));
        QCOMPARE(model.count(), ContactRequests::maxHeld);
        QCOMPARE(addresses(model).first(), asker(ContactRequests::maxHeld + 50).id);
        QCOMPARE(addresses(model).last(), asker(51).id);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(inserted.size(), ContactRequests::maxHeld + 50);

        QVERIFY(model.remove(asker(60).id));
        QVERIFY(!model.remove(asker(60).id));
        QVERIFY(!model.contains(asker(60).id));
        QCOMPARE(model.count(), ContactRequests::maxHeld - 1);
    }

    // What the backend tells goes to the list; an answer leaves it at once and
    // reaches the backend once, and nothing the list does not hold is answered.
    void theSessionFollowsTheBackendAndAnswersOnce()
    {
        Session s;
        emit s.backend->contactRequested(asker(1));
        emit s.backend->contactRequested(asker(2));
        emit s.backend->contactRequested(asker(3));
        QCOMPARE(addresses(s.requests), (QStringList{asker(3).id, asker(2).id, asker(1).id}));

        s.session.answerContactRequest(asker(2).id, true);
        s.session.answerContactRequest(asker(2).id, true);
        s.session.answerContactRequest(asker(3).id, false);
        s.session.answerContactRequest(QStringLiteral("never@example.uz"), false);
        QCOMPARE(s.backend->accepted, QStringList{asker(2).id});
        QCOMPARE(s.backend->declined, QStringList{asker(3).id});
        QCOMPARE(addresses(s.requests), QStringList{asker(1).id});

        // Withdrawn, or answered on another device.
        emit s.backend->contactRequestEnded(asker(1).id);
        QCOMPARE(s.requests.count(), 0);
        s.session.answerContactRequest(asker(1).id, true);
        QVERIFY(s.backend->accepted == QStringList{asker(2).id});
    }
};

QTEST_GUILESS_MAIN(TestContactRequests)
#include "tst_contact_requests.moc"
