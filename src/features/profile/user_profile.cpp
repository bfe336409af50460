#include "features/profile/user_profile.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "core/utils/fmt.h"
#include "platform/clock.h"
#include "state/contacts.h"

namespace {
QVariantMap toMap(const UserProfile::Labelled &l)
{
    return {{QStringLiteral("key"), l.key}, {QStringLiteral("icon"), l.icon}, {QStringLiteral("label"), l.label}};
}
} // namespace

UserProfile::UserProfile(QObject *parent) : QObject(parent) {}

void UserProfile::bind(AppServices &services)
{
    m_contacts = services.contacts();
    connect(m_contacts, &Contacts::changed, this, [this](const QString &id) {
        if (id == m_userId)
            lookUp();
    });
    m_clock = &services.clock();
    m_notices = services.notices();
    m_router = services.router();
    connect(services.translations(), &Translations::changed, this, [this] {
        emit userChanged();
        emit textsChanged();
    });
    lookUp();
}

void UserProfile::setUserId(const QString &id)
{
    if (id == m_userId)
        return;
    m_userId = id;
    lookUp();
}

void UserProfile::setFromChatId(const QString &id)
{
    if (id == m_fromChatId)
        return;
    m_fromChatId = id;
    // The chat id has no part in finding the user, so no lookup is needed; the signal is for
    // heroTag, which is built from it.
    emit userChanged();
}

void UserProfile::lookUp()
{
    // Before bind the cached user keeps its old value, yet the signal still goes out because
    // userId and heroTag have changed.
    if (m_contacts)
        m_user = m_contacts->user(m_userId);
    emit userChanged();
}

QString UserProfile::heroTagFor(const QString &userId, const QString &fromChatId)
{
    // User "7" opened from chat "c3" gives "avatar-c3", and without a chat "avatar-user-7". The
    // page the avatar flies from has to use the same tag.
    return fromChatId.isEmpty() ? QStringLiteral("avatar-user-") + userId : QStringLiteral("avatar-") + fromChatId;
}

QString UserProfile::presenceOf(const PvUser &user, const QDateTime &now)
{
    return user.isOnline ? tr("onlayn") : Fmt::lastSeen(user.lastSeen, now);
}

QString UserProfile::presence() const
{
    // The system time stands in until bind has supplied the clock.
    return presenceOf(m_user, m_clock ? m_clock->now() : QDateTime::currentDateTime());
}

QList<UserProfile::DetailRow> UserProfile::detailRowsOf(const PvUser &user)
{
    QList<DetailRow> rows;
    // Someone on a chat server is reached by their address, not a phone number.
    if (user.address)
        rows.append(
            {QStringLiteral("address"), QStringLiteral("alternate_email"), *user.address, addressLabel(), true});
    else
        rows.append({QStringLiteral("phone"), QStringLiteral("phone"), Fmt::phone(user.phone),
                     tr("Mobil", "phone number kind")});
    if (user.username && !user.address)
        rows.append({QStringLiteral("username"), QStringLiteral("alternate_email"), u'@' + *user.username,
                     tr("Username"), true});
    if (user.bio)
        rows.append({QStringLiteral("bio"), QStringLiteral("info"), *user.bio, tr("Bio")});
    return rows;
}

QVariantList UserProfile::detailRows() const
{
    QVariantList out;
    for (const DetailRow &r : detailRowsOf(m_user)) {
        out.append(QVariantMap{{QStringLiteral("key"), r.key},
                               {QStringLiteral("icon"), r.icon},
                               {QStringLiteral("title"), r.title},
                               {QStringLiteral("subtitle"), r.subtitle},
                               {QStringLiteral("titleInPrimary"), r.titleInPrimary}});
    }
    return out;
}

QList<UserProfile::Labelled> UserProfile::actionList()
{
    return {
        {"message", "chat_bubble", tr("Xabar", "profile action: write"), tr("Chat ochish")},
        {"call", "call", tr("Qo'ng'iroq"), tr("Qo'ng'iroq")},
        {"video", "videocam", tr("Video", "profile action: video call"), tr("Video qo'ng'iroq")},
        {"mute", "volume_off", tr("Ovozsiz", "profile action: mute"), tr("Ovozsiz qilish")},
    };
}

QList<UserProfile::Labelled> UserProfile::menuList()
{
    return {
        {"block", {}, tr("Bloklash"), tr("Bloklash", "the feature, in a coming-soon notice")},
        {"report", {}, tr("Shikoyat qilish"), tr("Shikoyat")},
        {"shortcut", {}, tr("Yorlik yaratish"), tr("Yorlik")},
    };
}

QList<UserProfile::Labelled> UserProfile::tabList()
{
    return {
        {"photos", "photo_library", tr("Rasmlar", "shared media tab"), tr("Umumiy rasmlar yo'q")},
        {"files", "description", tr("Fayllar", "shared media tab"), tr("Umumiy fayllar yo'q")},
        {"links", "link", tr("Havolalar", "shared media tab"), tr("Umumiy havolalar yo'q")},
    };
}

QVariantList UserProfile::actions() const
{
    QVariantList out;
    for (const Labelled &l : actionList())
        out.append(toMap(l));
    return out;
}

QVariantList UserProfile::menuItems() const
{
    QVariantList out;
    for (const Labelled &l : menuList())
        out.append(toMap(l));
    return out;
}

QVariantList UserProfile::mediaTabs() const
{
    QVariantList out;
    for (const Labelled &l : tabList()) {
        QVariantMap m = toMap(l);
        // toMap leaves the notice out; for tabs that text is handed to the page as the line for an
        // empty tab.
        m.insert(QStringLiteral("empty"), l.notice);
        out.append(m);
    }
    return out;
}

void UserProfile::runAction(const QString &key)
{
    // Without a chat to return to, "message" falls through to the table and shows its notice,
    // "Chat ochish".
    if (key == QLatin1String("message") && !m_fromChatId.isEmpty()) {
        if (m_router)
            m_router->pop();
        return;
    }
    soonFor(actionList(), key);
}

void UserProfile::runMenuItem(const QString &key)
{
    soonFor(menuList(), key);
}

void UserProfile::soonFor(const QList<Labelled> &list, const QString &key)
{
    // A key that is not in the list ends the loop without any effect.
    for (const Labelled &l : list) {
        if (l.key == key) {
            if (m_notices)
                m_notices->soon(l.notice);
            return;
        }
    }
}
