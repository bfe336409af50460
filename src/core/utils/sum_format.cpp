#include "core/utils/sum_format.h"

#include <QCoreApplication>

QString formatSum(qint64 n)
{
    // The magnitude as unsigned: -2^63 has no positive qint64 counterpart.
    const quint64 magnitude = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

QString formatSom(qint64 n)
{
    //: An amount of money: %1 is the grouped number.
    return QCoreApplication::translate("SumFormat", "%1 so'm").arg(formatSum(n));
}
