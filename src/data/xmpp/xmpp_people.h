#pragma once

#include "data/xmpp/xml_element.h"
#include "models/pv_user.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The people of one account as the server tells of them: the roster's names
// and subscriptions, who is online with how many devices, when they were
// last seen and which picture they published. Pure bookkeeping over parsed
// stanzas, so what a stranger may or may not do is tested without a server;
// the backend sends what it is told to and reports the people that changed.
class XmppPeople
{
public:
    // What a presence stanza asks of the backend.
    struct Presence
    {
        // The person as they stand now, when anything shown of them changed.
        std::optional<PvUser> changed = std::nullopt;
        // Gone offline without saying when: ask the server (jabber:iq:last).
        bool askLastSeen = false;
        // A picture announced that is not kept here yet: fetch it by this hash.
        QString fetchAvatar = {};
        // A request to see the user's presence from someone the user added:
        // answer it with "subscribed".
        bool approve = false;
    };

    // Names are cut here: a roster entry is someone else's text.
    static constexpr int maxNameLength = 128;
    // A name as someone wrote it, made one line: trimmed, inner whitespace
    // collapsed to single spaces, cut to maxNameLength without splitting a character.
    static QString oneLineName(const QString &text);
    // Devices counted per person; more say nothing new.
    static constexpr int maxResources = 16;

    explicit XmppPeople(QString ownJid = {}) : m_own(std::move(ownJid)) {}
    void setOwnJid(const QString &ownJid) { m_own = ownJid; }

    // One <item/> of a roster answer or push. The person, unless the item
    // removes them or names nobody.
    std::optional<PvUser> applyRosterItem(const XmlElement &item);
    // The user asked for this person: a request of theirs is welcome.
    void addedByUser(const QString &jid) { m_added.insert(jid); }
    bool inRoster(const QString &jid) const { return m_roster.contains(jid); }
    // The user added this person or asked to see them: their request needs no answer.
    bool wanted(const QString &jid) const;

    // Any <presence/> stanza, at `now`.
    Presence applyPresence(const XmlElement &stanza, const QDateTime &now);

    // The picture a person published (XEP-0084), as their server tells of it
    // in a <metadata/> of `from`: believed only from a roster contact's own
    // bare address. An empty one takes the picture down. Only `changed` and
    // `fetchAvatar` are set.
    Presence applyAvatarMetadata(const QString &from, const XmlElement &metadata);

    // The server's answer to the last-seen question: `seconds` ago; none
    // when it did not know.
    std::optional<PvUser> applyLastSeen(const QString &jid, std::optional<qint64> seconds, const QDateTime &now);
    // The picture with this hash is kept at `path` now. Nothing changes for
    // a picture the person no longer announces, or one that could not be
    // had (an empty path).
    std::optional<PvUser> applyAvatar(const QString &jid, const QString &hash, const QString &path);
    // The hash the person announced last, so a late picture of an old one is dropped.
    QString announcedAvatar(const QString &jid) const { return m_entries.value(jid).announcedHash; }

    // The connection is gone: nobody is known to be online any more.
    QList<PvUser> allOffline(const QDateTime &now);

    // The person with this address as known now: the roster's name, or the
    // part of the address before the "@".
    PvUser person(const QString &jid) const;

    // "name@server" without a resource, in lower case, or empty when `text`
    // is no such address.
    static QString bareAddress(const QString &text);
    // The avatar colour of the person with this address.
    static int colorIndexOf(const QString &jid);
    // A picture's hash as announced: forty hex digits, lower-cased; empty
    // when it is anything else.
    static QString avatarHash(const QString &text);

private:
    struct Entry
    {
        QString name;
        bool subscribedTo = false; // the user sees their presence
        bool asked = false;        // the user asked to see it
        QSet<QString> resources;
        bool presenceKnown = false;
        std::optional<QDateTime> lastSeen;
        std::optional<QString> avatar; // the kept picture's path
        QString keptHash;
        QString announcedHash;
    };

    QString m_own;
    QHash<QString, Entry> m_entries;
    QSet<QString> m_roster;
    QSet<QString> m_added;
};
