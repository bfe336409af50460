#include "features/wallet/wallet_summary.h"

#include "core/services/app_services.h"
#include "state/me_provider.h"
#include "state/wallet_notifier.h"

WalletSummary::WalletSummary(QObject *parent) : QObject(parent) {}

WalletSummary::WalletSummary(AppServices &services, QObject *parent) : QObject(parent)
{
    bind(services);
}

void WalletSummary::classBegin()
{
    if (!m_wallet)
        bind(AppServices::of(this));
}

void WalletSummary::bind(AppServices &services)
{
    m_wallet = services.wallet();
    m_me = services.me();
    connect(m_wallet, &WalletNotifier::stateChanged, this, &WalletSummary::balanceChanged);
    connect(m_me, &MeProvider::stateChanged, this, &WalletSummary::holderChanged);
}

QString WalletSummary::balanceText() const
{
    return m_wallet ? m_wallet->balanceText() + QStringLiteral(" so'm") : QString();
}

QString WalletSummary::holderName() const
{
    return m_me ? m_me->fullName().toUpper() : QString();
}
