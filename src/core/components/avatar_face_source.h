#pragma once

#include "core/components/avatar_face.h"
#include "core/services/services_bound.h"
#include "models/pv_user.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ChatsNotifier;
class Contacts;

// The face of an avatar that is given a chat id, a user id or a user record
// instead of its roles. A chat's face follows the chat list: it changes when
// the chat's avatar does, and only then.
class AvatarFaceSource : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The first non-empty of these decides the face; with none it is nobody's ("?").
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY sourceChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY sourceChanged)
    Q_PROPERTY(QVariant user READ user WRITE setUser NOTIFY sourceChanged)
    Q_PROPERTY(AvatarKinds::AvatarKind kind READ kind NOTIFY faceChanged)
    Q_PROPERTY(int colorIndex READ colorIndex NOTIFY faceChanged)
    Q_PROPERTY(QString text READ text NOTIFY faceChanged)
    Q_PROPERTY(bool online READ online NOTIFY faceChanged)
    Q_PROPERTY(QUrl image READ image NOTIFY faceChanged)

public:
    explicit AvatarFaceSource(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    QVariant user() const { return m_user; }
    void setUser(const QVariant &user);

    AvatarKind kind() const { return m_face.kind; }
    int colorIndex() const { return m_face.colorIndex; }
    QString text() const { return m_face.text; }
    bool online() const { return m_face.online; }
    QUrl image() const { return m_face.image; }

signals:
    void sourceChanged();
    void faceChanged();

private:
    void refresh();

    AppServices *m_services = nullptr;
    QPointer<ChatsNotifier> m_chats;
    QPointer<Contacts> m_contacts;
    QString m_chatId;
    QString m_userId;
    QVariant m_user;
    AvatarFace m_face = AvatarFace::forUser(std::nullopt);
};
