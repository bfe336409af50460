#pragma once

#include <QObject>
#include <QString>
#include <QSysInfo>

// Facts about the product itself, shown by the splash, the drawer and the
// settings' about dialog.
class Product : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString siteAddress READ siteAddress CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    // The line of the devices screen for the computer the app runs on.
    Q_PROPERTY(QString thisDevice READ thisDevice NOTIFY textsChanged)

public:
    static constexpr const char *nameText = "Parlavo";
    static constexpr const char *siteAddressText = "parlavo.uz";
    // The build's version, the one `--version` prints.
    static constexpr const char *versionText = PARLAVO_VERSION;
    static constexpr const char *buildText = "1";

    explicit Product(QObject *parent = nullptr) : QObject(parent) {}

    static QString name() { return QString::fromLatin1(nameText); }
    static QString siteAddress() { return QString::fromLatin1(siteAddressText); }
    static QString version() { return QString::fromLatin1(versionText); }
    static QString build() { return QString::fromLatin1(buildText); }
    // The system as people call it: "Linux", "FreeBSD", "Windows", "macOS".
    static QString systemName() { return systemNameOf(QSysInfo::kernelType(), QSysInfo::productType()); }
    static QString systemNameOf(const QString &kernelType, const QString &productType);
    // "Parlavo Linux 0.1.0 • onlayn"
    static QString thisDevice() { return thisDeviceOf(systemName()); }
    static QString thisDeviceOf(const QString &system);

signals:
    // Another language's texts are in force.
    void textsChanged();
};
