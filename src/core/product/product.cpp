#include "core/product/product.h"

QString Product::systemNameOf(const QString &kernelType, const QString &productType)
{
    // Distributions name themselves in productType ("debian", "fedora"); the
    // kernel is what the user recognises as the system.
    if (kernelType == QLatin1String("linux"))
        return QStringLiteral("Linux");
    if (kernelType == QLatin1String("freebsd"))
        return QStringLiteral("FreeBSD");
    if (kernelType == QLatin1String("winnt") || productType == QLatin1String("windows"))
        return QStringLiteral("Windows");
    if (productType == QLatin1String("macos") || productType == QLatin1String("osx"))
        return QStringLiteral("macOS");
    // Must come before the capitalising below, which needs a first character.
    if (kernelType.isEmpty())
        return QStringLiteral("Desktop");
    // Other kernels just get a capital first letter: "openbsd" becomes "Openbsd".
    QString name = kernelType;
    name[0] = name[0].toUpper();
    return name;
}

QString Product::thisDeviceOf(const QString &system)
{
    //: This computer on the devices page: %1 is the product, %2 the system, %3 the version.
    return tr("%1 %2 %3 \u2022 onlayn").arg(name(), system, version());
}
