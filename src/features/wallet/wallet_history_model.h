#pragma once

#include "core/services/services_bound.h"
#include "models/wallet_tx.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Clock;
class WalletNotifier;

// The wallet's transactions as the history card shows them, newest first. A
// top-up arrives as one inserted row on top, so the rows below stay put.
class WalletHistoryModel : public QAbstractListModel, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        // Method, " • " and the time in the chat list's words.
        SubtitleRole,
        // "+" or "−" (U+2212), the grouped amount and " so'm".
        AmountTextRole,
        IncomingRole,
    };
    Q_ENUM(Role)

    explicit WalletHistoryModel(QObject *parent = nullptr);
    WalletHistoryModel(WalletNotifier &wallet, const Clock &clock, QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static bool incoming(const WalletTx &tx) { return tx.amount > 0; }
    static QString amountText(const WalletTx &tx);
    // A title or method as kept, in the language shown.
    static QString translated(const QString &txText);
    static QString subtitle(const WalletTx &tx, const QDateTime &now);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

signals:
    void countChanged();

private:
    void attach(WalletNotifier &wallet, const Clock &clock);
    void sync();

    QPointer<WalletNotifier> m_wallet;
    const Clock *m_clock = nullptr;
    QList<WalletTx> m_rows;
};
