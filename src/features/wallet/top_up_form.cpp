/*
 * Turns field edits, chip taps and method taps into one text, amount and method, and hands them to
 * the wallet on confirm. edit(), choosePreset() and a successful topUp() all go through setText(),
 * which derives the amount from the text, so the two are never set apart. Until bind() has
 * supplied the wallet, editing and choosing work but topUp() refuses.
 */
#include "features/wallet/top_up_form.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/services/app_services.h"
#include "core/utils/sum_format.h"
#include "platform/haptics.h"
#include "state/wallet_notifier.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <algorithm>

TopUpForm::TopUpForm(QObject *parent) : QObject(parent) {}

void TopUpForm::bind(AppServices &services)
{
    m_wallet = services.wallet();
    m_notices = services.notices();
    // Held as a plain pointer, unlike the two above, so the haptics object has to outlive the
    // form.
    m_haptics = &services.haptics();
    // The confirm text is notified by amountChanged, so that signal is sent although the amount is
    // the same; textsChanged makes the method rows be read again.
    connect(services.translations(), &Translations::changed, this, [this] {
        emit amountChanged();
        emit textsChanged();
    });
}

const QList<TopUpForm::PayMethod> &TopUpForm::payMethods()
{
    // Built once, so the card's label is only marked for translation here; shownLabel() looks it
    // up under the same "WalletTx" context at each reading.
    static const QList<PayMethod> list = {
        {QStringLiteral("payme"), QStringLiteral("Payme"), QColor::fromRgb(0x00BBB4),
         QStringLiteral("account_balance_wallet")},
        {QStringLiteral("click"), QStringLiteral("Click"), QColor::fromRgb(0x0073FF), QStringLiteral("bolt")},
        {QStringLiteral("uzum"), QStringLiteral("Uzum"), QColor::fromRgb(0x7000FF), QStringLiteral("shopping_bag")},
        {QStringLiteral("card"), QStringLiteral(QT_TRANSLATE_NOOP("WalletTx", "Bank kartasi")),
         QColor::fromRgb(0x667085), QStringLiteral("credit_card")},
    };
    return list;
}

const QList<qint64> &TopUpForm::presetAmounts()
{
    static const QList<qint64> list = {10000, 25000, 50000, 100000, 200000};
    return list;
}

QString TopUpForm::confirmTextFor(qint64 amount)
{
    //: The top-up button: %1 is the amount with its currency.
    return amount >= minimumAmount ? tr("%1 to'ldirish").arg(formatSom(amount)) : tr("To'ldirish");
}

QString TopUpForm::doneTextFor(qint64 amount, const QString &methodLabel)
{
    //: %1 is the amount with its currency, %2 the payment method.
    return tr("%1 (%2) hisobingizga qo'shildi").arg(formatSom(amount), shownLabel(methodLabel));
}

QString TopUpForm::shownLabel(const QString &label)
{
    // A label with no translation comes back unchanged, which is how a brand name passes through.
    return QCoreApplication::translate("WalletTx", label.toUtf8().constData());
}

QColor TopUpForm::tileTop(const QColor &color)
{
    // Each channel moves 15 % of its distance to 255: for 0x00BBB4, red goes from 0 to 38, green
    // from 187 to 197, blue from 180 to 191.
    const auto mix = [](int c) { return qRound(c + (255 - c) * 0.15); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()), color.alpha());
}

int TopUpForm::selectedPreset() const
{
    // Compares amounts, not taps: typing 25000 selects index 1 just as its chip does.
    return int(presetAmounts().indexOf(m_amount));
}

QVariantList TopUpForm::presetRows() const
{
    QVariantList rows;
    for (const qint64 value : presetAmounts())
        rows.append(QVariantMap{{QStringLiteral("value"), double(value)}, {QStringLiteral("label"), formatSum(value)}});
    return rows;
}

QVariantList TopUpForm::methodRows() const
{
    QVariantList rows;
    for (const PayMethod &m : payMethods()) {
        rows.append(QVariantMap{{QStringLiteral("id"), m.id},
                                {QStringLiteral("label"), shownLabel(m.label)},
                                {QStringLiteral("icon"), m.icon},
                                {QStringLiteral("color"), m.color},
                                {QStringLiteral("tileTop"), tileTop(m.color)}});
    }
    return rows;
}

void TopUpForm::setText(const QString &text, bool force)
{
    const bool changed = text != m_text;
    m_text = text;
    // Forced when the field holds something else (a refused or filtered
    // edit), so that it takes this text back.
    if (changed || force)
        emit textChanged();
    // Runs after textChanged, so a handler of that signal still sees the previous amount.
    const qint64 amount = amountOf(m_text);
    if (amount != m_amount) {
        m_amount = amount;
        emit amountChanged();
    }
}

int TopUpForm::edit(const QString &fieldText)
{
    const std::optional<QString> formatted = formatInput(fieldText);
    // No value means too many digits, and the current text stays. With "500" held, an edit to
    // "500a" formats back to "500": m_text is unchanged but the field differs, so the signal is
    // forced.
    const QString next = formatted.value_or(m_text);
    setText(next, next != fieldText);
    return int(m_text.size());
}

void TopUpForm::choosePreset(int index)
{
    if (index < 0 || index >= presetAmounts().size())
        return;
    if (m_haptics)
        m_haptics->selectionClick();
    // Forced so that a tap on the chip already in force still makes the field take the text.
    setText(formatSum(presetAmounts().at(index)), true);
}

void TopUpForm::chooseMethod(const QString &id, bool fromRow)
{
    const auto &methods = payMethods();
    // An unknown id stops here, so m_method is always one of the list's ids and methodLabel()
    // finds its label.
    if (std::none_of(methods.cbegin(), methods.cend(), [&](const PayMethod &m) { return m.id == id; }))
        return;
    // Comes before the equality check: a tap on the row already selected still clicks but sends no
    // signal.
    if (fromRow && m_haptics)
        m_haptics->selectionClick();
    if (id == m_method)
        return;
    m_method = id;
    emit selectedMethodChanged();
}

QString TopUpForm::methodLabel() const
{
    for (const PayMethod &m : payMethods()) {
        if (m.id == m_method)
            return m.label;
    }
    return {};
}

bool TopUpForm::topUp()
{
    if (m_amount < minimumAmount) {
        if (m_notices)
            m_notices->show(tr("Minimal summa — %1").arg(formatSom(minimumAmount)));
        return false;
    }
    if (!m_wallet)
        return false;
    if (m_haptics)
        m_haptics->mediumImpact();
    // One copy serves both the wallet and the success line, so they agree even if a handler
    // changes the form during the wallet call.
    const qint64 amount = m_amount;
    const QString label = methodLabel();
    if (!m_wallet->topUp(amount, label)) {
        if (m_notices)
            m_notices->show(tr("Bu summa hisobga sig'maydi"));
        return false;
    }
    // Set before toppedUp, which is also the notify signal of doneText; the field is emptied in
    // between, which brings the amount to 0.
    m_doneText = doneTextFor(amount, label);
    setText(QString(), true);
    emit toppedUp();
    return true;
}
