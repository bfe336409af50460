/*
 * Builds the balance text and the holder's name anew at each reading and stores neither. bind()
 * passes the sources' change signals on as its own; without a source the text is empty.
 */
#include "features/wallet/wallet_summary.h"

#include "core/i18n/translations.h"
#include "core/services/app_services.h"
#include "core/utils/sum_format.h"
#include "state/me_provider.h"
#include "state/wallet_notifier.h"

WalletSummary::WalletSummary(QObject *parent) : QObject(parent) {}

void WalletSummary::bind(AppServices &services)
{
    m_wallet = services.wallet();
    m_me = services.me();
    connect(m_wallet, &WalletNotifier::stateChanged, this, &WalletSummary::balanceChanged);
    connect(m_me, &MeProvider::stateChanged, this, &WalletSummary::holderChanged);
    // The balance text is formatted on reading, so this signal alone refreshes it.
    connect(services.translations(), &Translations::changed, this, &WalletSummary::balanceChanged);
}

QString WalletSummary::balanceText() const
{
    return m_wallet ? formatSom(m_wallet->balance()) : QString();
}

QString WalletSummary::holderName() const
{
    return m_me ? m_me->fullName().toUpper() : QString();
}
