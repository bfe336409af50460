#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MeProvider;
class WalletNotifier;

// What the wallet's balance card says: the balance and whose wallet it is.
class WalletSummary : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The grouped balance followed by " so'm".
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged)
    // The signed-in user's full name in capitals.
    Q_PROPERTY(QString holderName READ holderName NOTIFY holderChanged)

public:
    explicit WalletSummary(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    QString balanceText() const;
    QString holderName() const;

signals:
    void balanceChanged();
    void holderChanged();

private:
    QPointer<WalletNotifier> m_wallet;
    QPointer<MeProvider> m_me;
};
