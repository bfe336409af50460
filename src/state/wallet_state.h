/*
 * A balance and its history in one value, replaced together.
 */
#pragma once

#include "models/wallet_tx.h"

#include <QList>

struct WalletState
{
    qint64 balance = 0;
    // Newest first.
    QList<WalletTx> txs;
};
