/*
 * Builds and searches XML elements as plain values; the setters return the element itself, so a
 * nested stanza can be written as one chained expression.
 */
#include "data/xmpp/xml_element.h"

XmlElement::XmlElement(QString elementName, QString ns) : name(std::move(elementName))
{
    if (!ns.isEmpty())
        set(QStringLiteral("xmlns"), ns);
}

QString XmlElement::attribute(const QString &key) const
{
    for (const auto &[k, v] : attributes) {
        if (k == key)
            return v;
    }
    return {};
}

XmlElement &XmlElement::set(const QString &key, const QString &value)
{
    for (auto &[k, v] : attributes) {
        if (k == key) {
            v = value;
            return *this;
        }
    }
    attributes.append({key, value});
    return *this;
}

XmlElement &XmlElement::add(XmlElement c)
{
    children.append(std::move(c));
    return *this;
}

XmlElement &XmlElement::withText(QString t)
{
    text = std::move(t);
    return *this;
}

// The result points into children, so it is valid only until that list changes or the element is
// gone. An empty namespaceUri matches every namespace.
const XmlElement *XmlElement::child(const QString &childName, const QString &namespaceUri) const
{
    for (const XmlElement &c : children) {
        if (c.name == childName && (namespaceUri.isEmpty() || c.ns() == namespaceUri))
            return &c;
    }
    return nullptr;
}
