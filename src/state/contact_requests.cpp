/*
 * Holds people in display order and announces each row change to the attached views. PvUser::id is
 * the key throughout: add uses it to turn away empty ids and duplicates, and remove uses it to
 * find the row to drop.
 */
#include "state/contact_requests.h"

QVariant ContactRequests::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PvUser &p = m_people.at(index.row());
    switch (role) {
    case AddressRole:
        return p.id;
    case ColorIndexRole:
        return p.colorIndex;
    case InitialsRole:
        return p.initials();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactRequests::roleNames() const
{
    return {{AddressRole, "address"}, {ColorIndexRole, "colorIndex"}, {InitialsRole, "initials"}};
}

int ContactRequests::rowOf(const QString &address) const
{
    for (qsizetype i = 0; i < m_people.size(); ++i) {
        if (m_people.at(i).id == address)
            return int(i);
    }
    return -1;
}

void ContactRequests::add(const PvUser &person)
{
    if (person.id.isEmpty() || contains(person.id))
        return;
    // The last row leaves in a removal of its own before the insert, so with 100 held the views
    // see 99 rows and then 100, never 101. countChanged follows once, after both steps.
    if (count() >= maxHeld) {
        beginRemoveRows({}, count() - 1, count() - 1);
        m_people.removeLast();
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    m_people.prepend(person);
    endInsertRows();
    emit countChanged();
}

bool ContactRequests::remove(const QString &address)
{
    const int row = rowOf(address);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_people.removeAt(row);
    endRemoveRows();
    emit countChanged();
    return true;
}
