/*
 * Keeps its own copy of the wallet's transactions and turns each wallet state change into inserted
 * rows on top or a full replacement. The second constructor and bind() both go through attach(),
 * which takes the present list and then follows the wallet through sync(). Texts are built from
 * the copy when data() is asked, so a language change needs only dataChanged.
 */
#include "features/wallet/wallet_history_model.h"

#include "core/i18n/translations.h"
#include "core/services/app_services.h"
#include "core/utils/fmt.h"
#include "core/utils/sum_format.h"
#include "platform/clock.h"
#include "state/wallet_notifier.h"

namespace {
bool sameTx(const WalletTx &a, const WalletTx &b)
{
    return a.amount == b.amount && a.time == b.time && a.title == b.title && a.method == b.method;
}
} // namespace

WalletHistoryModel::WalletHistoryModel(QObject *parent) : QAbstractListModel(parent) {}

WalletHistoryModel::WalletHistoryModel(WalletNotifier &wallet, const Clock &clock, QObject *parent)
    : QAbstractListModel(parent)
{
    attach(wallet, clock);
}

void WalletHistoryModel::bind(AppServices &services)
{
    attach(*services.wallet(), services.clock());
    connect(services.translations(), &Translations::changed, this, [this] {
        // An empty list has no last row to name. The incoming flag is left out of the roles
        // because it does not depend on the language.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole, SubtitleRole, AmountTextRole});
    });
}

void WalletHistoryModel::attach(WalletNotifier &wallet, const Clock &clock)
{
    m_wallet = &wallet;
    m_clock = &clock;
    // Sends no row signals, so attach() has to run before a view has read the model.
    m_rows = wallet.state().txs;
    connect(&wallet, &WalletNotifier::stateChanged, this, &WalletHistoryModel::sync);
}

QString WalletHistoryModel::translated(const QString &txText)
{
    // The app's own titles and methods are kept as written and shown in the
    // language of the moment; a payment service's name stays as it is.
    return QCoreApplication::translate("WalletTx", txText.toUtf8().constData());
}

QString WalletHistoryModel::amountText(const WalletTx &tx)
{
    return (incoming(tx) ? QStringLiteral("+") : QStringLiteral("\u2212")) + formatSom(tx.amount);
}

QString WalletHistoryModel::subtitle(const WalletTx &tx, const QDateTime &now)
{
    return translated(tx.method) + QStringLiteral(" • ") + Fmt::chatListTime(tx.time, now);
}

int WalletHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WalletHistoryModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which keeps the at() below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WalletTx &tx = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return translated(tx.title);
    case SubtitleRole:
        // Read at each request, so the time words are as fresh as the view's last reading.
        return subtitle(tx, m_clock ? m_clock->now() : QDateTime::currentDateTime());
    case AmountTextRole:
        return amountText(tx);
    case IncomingRole:
        return incoming(tx);
    default:
        return {};
    }
}

QHash<int, QByteArray> WalletHistoryModel::roleNames() const
{
    return {
        {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {AmountTextRole, "amountText"}, {IncomingRole, "incoming"}};
}

void WalletHistoryModel::sync()
{
    if (!m_wallet)
        return;
    const QList<WalletTx> &next = m_wallet->state().txs;
    // The wallet only ever puts new rows on top; anything else is taken as a
    // new history.
    const qsizetype added = next.size() - m_rows.size();
    // With 3 rows held and 4 in the wallet, added is 1 and old row 0 is compared with new row 1,
    // and so on. A shorter list gives a negative value and is never compared; an empty model
    // passes without comparing, so its first rows are a plain insertion.
    bool prepended = added >= 0;
    for (qsizetype i = 0; prepended && i < m_rows.size(); ++i)
        prepended = sameTx(m_rows.at(i), next.at(i + added));
    if (prepended) {
        if (added == 0)
            return;
        // The range is inclusive: two new rows are 0 to 1. m_rows may change only between the
        // begin and end calls, or views would see a count that does not match the signals.
        beginInsertRows({}, 0, int(added - 1));
        m_rows = next;
        endInsertRows();
    } else {
        // Removal and insertion are separate steps, each skipped when its side is empty, since a
        // range from 0 to -1 is not valid.
        if (!m_rows.isEmpty()) {
            beginRemoveRows({}, 0, int(m_rows.size() - 1));
            m_rows.clear();
            endRemoveRows();
        }
        if (!next.isEmpty()) {
            beginInsertRows({}, 0, int(next.size() - 1));
            m_rows = next;
            endInsertRows();
        }
    }
    // Also sent when a replacement leaves the same number of rows; only an unchanged history
    // returns before it.
    emit countChanged();
}
