#pragma once

#include "core/services/services_bound.h"
#include "models/pv_user.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;
class Contacts;
class NoticeHost;
class Router;

// What another person's profile shows and does: the user looked up once from
// the seed data, the avatar's flight tag, the presence line, the detail rows
// that apply, the header buttons and the menu. One per profile page.
class UserProfile : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userChanged)
    // Empty when the profile was not opened from a chat.
    Q_PROPERTY(QString fromChatId READ fromChatId WRITE setFromChatId NOTIFY userChanged)
    Q_PROPERTY(PvUser user READ user NOTIFY userChanged)
    Q_PROPERTY(QString heroTag READ heroTag NOTIFY userChanged)
    Q_PROPERTY(QString presence READ presence NOTIFY userChanged)
    Q_PROPERTY(bool online READ online NOTIFY userChanged)
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY userChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY textsChanged)
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY textsChanged)
    Q_PROPERTY(QVariantList mediaTabs READ mediaTabs NOTIFY textsChanged)

public:
    struct DetailRow
    {
        QString key; // "phone" or "address", "username", "bio"
        QString icon;
        QString title;
        QString subtitle;
        bool titleInPrimary = false;
    };
    struct Labelled
    {
        QString key;
        QString icon;
        QString label;
        // What the coming-soon notice names; not always the label.
        QString notice;
    };

    explicit UserProfile(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static QString heroTagFor(const QString &userId, const QString &fromChatId);
    static QString presenceOf(const PvUser &user, const QDateTime &now);
    static QList<DetailRow> detailRowsOf(const PvUser &user);
    // The word under an address on a chat server.
    static QString addressLabel() { return tr("Manzil"); }
    static QList<Labelled> actionList();
    static QList<Labelled> menuList();
    static QList<Labelled> tabList();

    QString userId() const { return m_userId; }
    void setUserId(const QString &id);
    QString fromChatId() const { return m_fromChatId; }
    void setFromChatId(const QString &id);
    PvUser user() const { return m_user; }
    QString heroTag() const { return heroTagFor(m_userId, m_fromChatId); }
    QString presence() const;
    bool online() const { return m_user.isOnline; }
    QVariantList detailRows() const;
    QVariantList actions() const;
    QVariantList menuItems() const;
    QVariantList mediaTabs() const;

    // A header button by its key; "message" returns to the chat it came from.
    Q_INVOKABLE void runAction(const QString &key);
    Q_INVOKABLE void runMenuItem(const QString &key);

signals:
    // Another language's texts are in force.
    void textsChanged();
    void userChanged();

private:
    void lookUp();
    void soonFor(const QList<Labelled> &list, const QString &key);

    QPointer<Contacts> m_contacts;
    const Clock *m_clock = nullptr;
    QPointer<NoticeHost> m_notices;
    QPointer<Router> m_router;
    QString m_userId;
    QString m_fromChatId;
    PvUser m_user;
};
