/*
 * Reads the balance from preferences at start and writes it back on each accepted top-up, beside a
 * history that is rebuilt from seed rows in every run. Amounts typed as text are reduced to their
 * digits and then take the same path as numeric ones, so the range check, the write and the signal
 * sit in one place.
 */
#include "state/wallet_notifier.h"

#include "platform/clock.h"
#include "platform/preferences_store.h"
#include "state/pref_keys.h"

#include <QCoreApplication>

WalletNotifier::WalletNotifier(PreferencesStore &prefs, const Clock &clock, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_clock(clock)
{
    // A stored value of another type reads as absent, hence as the default.
    m_state.balance = m_prefs.getInt(PrefKeys::walletBalance).value_or(defaultBalance);
    m_state.txs = _seed(m_clock.now());
}

QList<WalletTx> WalletNotifier::_seed(const QDateTime &now)
{
    const auto hoursAgo = [&](int h) { return now.addSecs(-qint64(h) * 3600); };
    // Newest first, at 27, 77 and 146 hours back: the order topUp() keeps by putting its row in
    // front.
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("WalletTx", "Hisob to'ldirish")), QStringLiteral("Payme"), 50000,
         hoursAgo(27)},
        {QStringLiteral(QT_TRANSLATE_NOOP("WalletTx", "Parlavo Premium (1 oy)")),
         QStringLiteral(QT_TRANSLATE_NOOP("WalletTx", "Hamyon")), -25000, hoursAgo(77)},
        {QStringLiteral(QT_TRANSLATE_NOOP("WalletTx", "Hisob to'ldirish")), QStringLiteral("Click"), 100000,
         hoursAgo(146)},
    };
}

bool WalletNotifier::topUp(qint64 amount, const QString &method)
{
    qint64 next = 0;
    // Checked before the write below, so a refused amount never reaches preferences.
    if (qAddOverflow(m_state.balance, amount, &next))
        return false;
    m_prefs.setInt(PrefKeys::walletBalance, next);
    WalletState state;
    state.balance = next;
    state.txs.reserve(m_state.txs.size() + 1);
    state.txs.append(
        {QStringLiteral(QT_TRANSLATE_NOOP("WalletTx", "Hisob to'ldirish")), method, amount, m_clock.now()});
    state.txs.append(m_state.txs);
    m_state = std::move(state);
    emit stateChanged();
    return true;
}

bool WalletNotifier::topUpDigits(const QString &amountText, const QString &method)
{
    QString digits;
    for (const QChar c : amountText) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    bool ok = false;
    // "50 000" has become 50000 here; text without a digit fails the conversion and is refused.
    const qint64 amount = digits.toLongLong(&ok);
    return ok && topUp(amount, method);
}
