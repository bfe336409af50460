/*
 * Builds and searches plain XML elements, and cleans text for sending. The setters return the
 * element itself so that calls can be chained.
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
    // A missing attribute and an empty one look the same to the caller.
    return {};
}

XmlElement &XmlElement::set(const QString &key, const QString &value)
{
    // An existing key is overwritten in place, so set() never adds a second attribute of the same
    // name.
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

// The pointer leads into `children`, so it is valid only while that list is unchanged.
const XmlElement *XmlElement::child(const QString &childName, const QString &namespaceUri) const
{
    for (const XmlElement &c : children) {
        if (c.name == childName && (namespaceUri.isEmpty() || c.ns() == namespaceUri))
            return &c;
    }
    return nullptr;
}

QString XmlElement::carried(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        // Characters beyond U+FFFF are two units and are kept as a pair; a lone surrogate falls
        // through and is dropped below.
        if (c.isHighSurrogate() && k + 1 < text.size() && text.at(k + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++k);
            continue;
        }
        const char16_t u = c.unicode();
        // "a\r\nb\rc" becomes "a\nb\nc": before "\n" the "\r" is skipped, and a lone one is
        // replaced.
        if (u == 0xD) {
            // A parser reads "\r\n" and a lone "\r" as "\n".
            if (k + 1 < text.size() && text.at(k + 1) == QLatin1Char('\n'))
                continue;
            clean += QLatin1Char('\n');
            continue;
        }
        const bool allowed =
            u == 0x9 || u == 0xA || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u != 0xFFFE && u != 0xFFFF);
        if (allowed)
            clean += c;
    }
    return clean;
}
