#pragma once

#include "core/services/services_bound.h"
#include "features/wallet/amount_input.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Haptics;
class NoticeHost;
class WalletNotifier;

// The wallet's top-up form: the amount field with its digit filter and
// grouping, the preset chips, the payment method and the confirm action.
// Lives as long as the wallet screen, so every visit starts empty on "payme".
class TopUpForm : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // What the amount field shows: grouped digits, or empty. The field puts
    // its caret at the end whenever it takes this text.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // The amount in the field. Exact as a JS number: the field holds at most
    // fifteen digits.
    Q_PROPERTY(double amount READ amountAsDouble NOTIFY amountChanged)
    // Above 0: the field's border takes the accent.
    Q_PROPERTY(bool hasAmount READ hasAmount NOTIFY amountChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY amountChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY amountChanged)
    // Index of the preset whose value equals the amount, or -1.
    Q_PROPERTY(int selectedPreset READ selectedPreset NOTIFY amountChanged)
    // Maps of value and label, in chip order.
    Q_PROPERTY(QVariantList presets READ presetRows CONSTANT)
    // Maps of id, label, icon, color and tileTop (the gradient's light end).
    Q_PROPERTY(QVariantList methods READ methodRows NOTIFY textsChanged)
    Q_PROPERTY(QString selectedMethod READ selectedMethod NOTIFY selectedMethodChanged)
    // The success sheet's line for the last top-up done here.
    Q_PROPERTY(QString doneText READ doneText NOTIFY toppedUp)

public:
    struct PayMethod
    {
        QString id;
        QString label;
        QColor color;
        QString icon; // icon ligature
    };

    static constexpr qint64 minimumAmount = 1000;
    static constexpr int maxDigits = AmountInput::maxDigits;

    explicit TopUpForm(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static const QList<PayMethod> &payMethods();
    static const QList<qint64> &presetAmounts();
    static std::optional<QString> formatInput(const QString &input) { return AmountInput::format(input); }
    static qint64 amountOf(const QString &text) { return AmountInput::amountOf(text); }
    static QString confirmTextFor(qint64 amount);
    static QString doneTextFor(qint64 amount, const QString &methodLabel);
    // The method's colour mixed 15 % toward white.
    static QColor tileTop(const QColor &color);
    // A method's label as shown; the stored one is as written (a transaction
    // keeps it, and shows it in the language of the moment).
    static QString shownLabel(const QString &label);

    QString text() const { return m_text; }
    qint64 amountValue() const { return m_amount; }
    double amountAsDouble() const { return double(m_amount); }
    bool hasAmount() const { return m_amount > 0; }
    bool canConfirm() const { return m_amount >= minimumAmount; }
    QString confirmText() const { return confirmTextFor(m_amount); }
    int selectedPreset() const;
    QVariantList presetRows() const;
    QVariantList methodRows() const;
    QString selectedMethod() const { return m_method; }
    QString doneText() const { return m_doneText; }

    // The field's text changed by the user (typing, pasting, deleting). A
    // refused edit puts the previous text back. Returns where the caret
    // goes: the end, wherever the user edited.
    Q_INVOKABLE int edit(const QString &fieldText);
    // A chip tap.
    Q_INVOKABLE void choosePreset(int index);
    // A tap on a method's row (with a selection click) or on its mark (without).
    Q_INVOKABLE void chooseMethod(const QString &id, bool fromRow = true);
    // Adds the amount to the wallet. Refuses with a notice below the minimum
    // or when the balance cannot take it; then the field keeps the amount.
    Q_INVOKABLE bool topUp();

signals:
    // Another language's texts are in force.
    void textsChanged();
    void textChanged();
    void amountChanged();
    void selectedMethodChanged();
    // The top-up is done and the field emptied: time for the success sheet.
    void toppedUp();

private:
    void setText(const QString &text, bool force);
    QString methodLabel() const;

    QPointer<WalletNotifier> m_wallet;
    QPointer<NoticeHost> m_notices;
    Haptics *m_haptics = nullptr;
    QString m_text;
    qint64 m_amount = 0;
    QString m_method = QStringLiteral("payme");
    QString m_doneText;
};
