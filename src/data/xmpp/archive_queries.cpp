/*
 * Builds the request for one page of the message archive and reads the element that closes the
 * answer. The form in the request filters messages, while the result set beside it picks the page
 * among them. What fin reads from one answer can feed the next Page, since its last id fits there
 * as after. No state is kept between calls.
 */
#include "data/xmpp/archive_queries.h"

#include "data/xmpp/xmpp_namespaces.h"

namespace ArchiveQueries {

namespace {

XmlElement field(const QString &var, const QString &value)
{
    return XmlElement(QStringLiteral("field"))
        .set(QStringLiteral("var"), var)
        .add(XmlElement(QStringLiteral("value")).withText(value));
}

} // namespace

XmlElement query(const Page &page)
{
    XmlElement form(QStringLiteral("x"), XmppNs::dataForms);
    form.set(QStringLiteral("type"), QStringLiteral("submit"));
    form.add(field(QStringLiteral("FORM_TYPE"), XmppNs::mam).set(QStringLiteral("type"), QStringLiteral("hidden")));
    if (!page.with.isEmpty())
        form.add(field(QStringLiteral("with"), page.with));
    if (page.end.isValid())
        form.add(field(QStringLiteral("end"), page.end.toUTC().toString(Qt::ISODateWithMs)));
    XmlElement set(QStringLiteral("set"), XmppNs::resultSets);
    set.add(XmlElement(QStringLiteral("max")).withText(QString::number(page.max)));
    // A set after wins over before. With both empty and last false, no position is sent, which
    // asks for the oldest page.
    if (!page.after.isEmpty())
        set.add(XmlElement(QStringLiteral("after")).withText(page.after));
    else if (!page.before.isEmpty() || page.last)
        // An empty "before" asks for the last page.
        set.add(XmlElement(QStringLiteral("before")).withText(page.before));
    return XmlElement(QStringLiteral("iq"))
        .set(QStringLiteral("type"), QStringLiteral("set"))
        .add(XmlElement(QStringLiteral("query"), XmppNs::mam).add(form).add(set));
}

Fin fin(const XmlElement &answer)
{
    // Without a fin element, complete keeps its default of true, so found has to be read first.
    Fin f;
    const XmlElement *end = answer.child(QStringLiteral("fin"), XmppNs::mam);
    if (!end)
        return f;
    f.found = true;
    f.complete = end->attribute(QStringLiteral("complete")) == QStringLiteral("true");
    if (const XmlElement *set = end->child(QStringLiteral("set"), XmppNs::resultSets)) {
        if (const XmlElement *last = set->child(QStringLiteral("last")))
            f.last = last->text;
    }
    return f;
}

} // namespace ArchiveQueries
