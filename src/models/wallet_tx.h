#pragma once

#include <QDateTime>
#include <QString>

// One wallet transaction. Amounts are whole so'm: positive in, negative out.
struct WalletTx
{
    QString title;
    QString method;
    qint64 amount = 0;
    QDateTime time;
};
