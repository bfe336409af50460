#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <utility>

// One XML element of the chat protocol, as the network layer hands it over:
// a name, its attributes (the namespace is the `xmlns` attribute), the text
// it holds directly and its child elements. Plain data, so that stanzas are
// built and read on the UI thread while the connection lives on its own.
struct XmlElement
{
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    QList<XmlElement> children;

    XmlElement() = default;
    explicit XmlElement(QString elementName, QString ns = {});

    QString attribute(const QString &key) const;
    XmlElement &set(const QString &key, const QString &value);
    XmlElement &add(XmlElement child);
    XmlElement &withText(QString t);
    // The first child with this name (and namespace, when given), or null.
    const XmlElement *child(const QString &childName, const QString &ns = {}) const;
    QString ns() const { return attribute(QStringLiteral("xmlns")); }

    // A text as it arrives at the other end: XML 1.0 has no place for most
    // control characters (one in a typed text would end the stream, so they
    // are left out), and every line break arrives as "\n".
    static QString carried(const QString &text);
};

Q_DECLARE_METATYPE(XmlElement)
