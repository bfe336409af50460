#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class NoticeHost;
class Router;
class SessionNotifier;

// The profile step: the placeholder letter and the "Boshlash" rule follow the
// first name; finishing signs in and leaves the entry flow for good.
class ProfileSetup : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString letter READ letter NOTIFY firstNameChanged)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY firstNameChanged)
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)

public:
    explicit ProfileSetup(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    // A name is at most this many UTF-16 units: long enough for any real
    // name, short enough for every place that shows it.
    static constexpr int nameLimit = 64;
    static int maxNameLength() { return nameLimit; }
    // `name` trimmed and cut to the limit at a character boundary (never
    // through an emoji or a letter with its marks).
    static QString cappedName(const QString &name);

    // The first character of the trimmed name, upper-cased; "?" while blank.
    static QString letterFor(const QString &firstName);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &name);
    QString letter() const { return letterFor(m_firstName); }
    bool canFinish() const { return !m_firstName.trimmed().isEmpty(); }

    // Signs in with the trimmed names and the phone as received, then shows
    // the chat list as the only page. Does nothing while the first name is blank.
    Q_INVOKABLE bool finish(const QString &firstName, const QString &lastName);
    // The photo placeholder and its camera badge.
    Q_INVOKABLE void pickPhoto();

signals:
    void phoneChanged();
    void firstNameChanged();

private:
    QPointer<SessionNotifier> m_session;
    QPointer<Router> m_router;
    QPointer<NoticeHost> m_notices;
    QString m_phone;
    QString m_firstName;
};
