#pragma once

#include "core/services/services_bound.h"
#include "features/auth/code_input.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Router;

// The code step: what the hidden field accepts, the state of each of the
// five cells, and going on to the profile step once five digits stand.
class OtpEntry : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY phoneChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(int filled READ filled NOTIFY codeChanged)

public:
    static constexpr int length = CodeInput::length;
    enum Cell { Filled, Next, Empty };
    Q_ENUM(Cell)

    explicit OtpEntry(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static QString filter(const QString &before, const QString &typed) { return CodeInput::filter(before, typed); }
    static Cell cellFor(int index, int filled);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString subtitle() const;
    QString code() const { return m_code; }

    // The field's text after an edit; `code` is announced even when unchanged
    // so the field drops refused characters. Five new digits go on at once.
    Q_INVOKABLE void edit(const QString &typed);
    int filled() const { return int(m_code.size()); }
    // Cell `index` with `filled` digits typed (pass `filled` so a binding follows it).
    Q_INVOKABLE static int cell(int index, int filled) { return cellFor(index, filled); }

signals:
    void phoneChanged();
    void codeChanged();

private:
    void _verify();

    QPointer<Router> m_router;
    QString m_phone;
    QString m_code;
};
