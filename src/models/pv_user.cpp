#include "models/pv_user.h"

namespace {
// The first character, kept whole when it is outside the basic plane.
QString firstCharacter(const QString &s)
{
    if (s.isEmpty())
        return {};
    return s.left(s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1);
}
} // namespace

QString PvUser::initials() const
{
    return (firstCharacter(firstName) + firstCharacter(lastName.value_or(QString()))).toUpper();
}

QString PvUser::fullName() const
{
    if (lastName && !lastName->isEmpty())
        return firstName + QLatin1Char(' ') + *lastName;
    return firstName;
}
