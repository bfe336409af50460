#pragma once

#include "core/services/services_bound.h"
#include "features/auth/phone_format.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Router;

// The phone screen's state: the chosen country and the grouped number as
// shown, whether it may go on, and going on to the code step.
class PhoneEntry : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList countries READ countries NOTIFY textsChanged)
    Q_PROPERTY(int countryIndex READ countryIndex NOTIFY countryChanged)
    Q_PROPERTY(QString flag READ flag NOTIFY countryChanged)
    Q_PROPERTY(QString countryName READ countryName NOTIFY countryChanged)
    Q_PROPERTY(QString code READ code NOTIFY countryChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY countryChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    explicit PhoneEntry(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    // {flag, name, code} per country, in the sheet's order.
    static QVariantList countries();
    int countryIndex() const { return m_country; }
    const PhoneCountry &country() const { return PhoneFormat::countries().at(m_country); }
    QString flag() const { return country().flag; }
    QString countryName() const { return PhoneFormat::countryName(country()); }
    QString code() const { return country().code; }
    QString hint() const { return country().hint; }
    QString text() const { return m_text; }
    bool valid() const { return m_valid; }

    // The field's text after an edit; `text` becomes its grouped form (and
    // is announced even when unchanged, so the field drops refused characters).
    Q_INVOKABLE void edit(const QString &typed);
    // Another country: the digits typed are grouped anew for it.
    Q_INVOKABLE void chooseCountry(int index);
    QString fullNumber() const { return PhoneFormat::fullNumber(m_text, country()); }
    // Pushes the code step with the full number, when the number is long enough.
    Q_INVOKABLE bool next();

signals:
    // Another language's texts are in force.
    void textsChanged();
    void countryChanged();
    void textChanged();
    void validChanged();

private:
    void setText(const QString &text);

    QPointer<Router> m_router;
    int m_country = 0;
    QString m_text;
    bool m_valid = false;
};
