#pragma once

#include <QObject>
#include <QString>

// Facts about the product itself, shown by the splash, the drawer and the
// settings' about dialog.
class Product : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString siteAddress READ siteAddress CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    static constexpr const char *nameText = "Parlavo";
    static constexpr const char *siteAddressText = "parlavo.uz";
    static constexpr const char *versionText = "0.1.0";
    static constexpr const char *buildText = "1";

    explicit Product(QObject *parent = nullptr) : QObject(parent) {}

    static QString name() { return QString::fromLatin1(nameText); }
    static QString siteAddress() { return QString::fromLatin1(siteAddressText); }
    static QString version() { return QString::fromLatin1(versionText); }
    static QString build() { return QString::fromLatin1(buildText); }
};
