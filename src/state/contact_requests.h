#pragma once

#include "models/pv_user.h"

#include <QAbstractListModel>
#include <QList>

// The contact requests of the account that wait for the user's answer,
// newest first, each person once. Rows come and go one at a time, so the
// list on screen keeps its place while requests arrive.
class ContactRequests : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        AddressRole = Qt::UserRole + 1,
        ColorIndexRole,
        InitialsRole,
    };

    // However many the backend reports, no more are held.
    static constexpr int maxHeld = 100;

    explicit ContactRequests(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_people.size()); }
    const QList<PvUser> &people() const { return m_people; }
    bool contains(const QString &address) const { return rowOf(address) >= 0; }

    // A request not held yet goes on top; the oldest gives way beyond maxHeld.
    void add(const PvUser &person);
    // True when it was held.
    bool remove(const QString &address);

signals:
    void countChanged();

private:
    int rowOf(const QString &address) const;

    QList<PvUser> m_people;
};
