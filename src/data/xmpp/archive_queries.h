#pragma once

#include "data/xmpp/xml_element.h"

#include <QDateTime>
#include <QString>

// Requests to the user's message archive (XEP-0313), one page at a time.
namespace ArchiveQueries {

struct Page
{
    QString with = {};   // one chat; empty: every chat
    QString before = {}; // the page just older than this archive id
    QDateTime end = {};  // or, the newest page up to this moment
    QString after = {};  // or, the page just newer than this archive id
    bool last = true;    // with none of them: the newest page (false: the oldest)
    int max = 50;
};

// The query stanza; its id and query id are set by whoever sends it.
XmlElement query(const Page &page);

// The end of an answer: whether the archive has no more in that direction,
// and the archive id of the page's last message, to go on from.
struct Fin
{
    bool found = false;
    bool complete = true;
    QString last;
};
Fin fin(const XmlElement &answer);

} // namespace ArchiveQueries
