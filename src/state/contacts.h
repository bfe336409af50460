#pragma once

#include "models/pv_user.h"

#include <QHash>
#include <QObject>

// The people one account knows, as its backend reports them. Whoever is not
// known yet shows as their own id: never as the signed-in user.
class Contacts : public QObject
{
    Q_OBJECT

public:
    explicit Contacts(QObject *parent = nullptr) : QObject(parent) {}

    // The person with this id, or a stand-in named by the id.
    PvUser user(const QString &id) const;
    std::optional<PvUser> find(const QString &id) const;
    bool contains(const QString &id) const { return m_users.contains(id); }

    // Adds the person or replaces what was known of them.
    void put(const PvUser &user);

    // A record for someone nobody has described: the id is all there is.
    static PvUser stranger(const QString &id);

signals:
    // One person was added or changed.
    void changed(const QString &id);

private:
    QHash<QString, PvUser> m_users;
};
