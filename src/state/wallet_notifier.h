#pragma once

#include "state/wallet_state.h"

#include <QObject>

class PreferencesStore;
class Clock;

// The demonstration wallet: a balance kept between runs and a history that
// lives for the run only, starting from three seed rows.
class WalletNotifier : public QObject
{
    Q_OBJECT
    // As a JS number the balance is exact only up to 2^53; screens show it
    // through the wallet's own helpers, which are exact.
    Q_PROPERTY(double balance READ balanceAsDouble NOTIFY stateChanged)

public:
    static constexpr qint64 defaultBalance = 125000;

    WalletNotifier(PreferencesStore &prefs, const Clock &clock, QObject *parent = nullptr);

    const WalletState &state() const { return m_state; }

    // Adds a "Hisob to'ldirish" row and the amount. Refuses, changing nothing,
    // when the new balance would leave the 64-bit range.
    Q_INVOKABLE bool topUp(qint64 amount, const QString &method);
    // The same, for an amount typed as text: non-digits are ignored; digits
    // that do not fit in 64 bits are refused.
    Q_INVOKABLE bool topUpDigits(const QString &amountText, const QString &method);

    qint64 balance() const { return m_state.balance; }
    double balanceAsDouble() const { return double(m_state.balance); }

signals:
    void stateChanged();

private:
    static QList<WalletTx> _seed(const QDateTime &now);

    PreferencesStore &m_prefs;
    const Clock &m_clock;
    WalletState m_state;
};
