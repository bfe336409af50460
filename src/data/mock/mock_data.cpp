/*
 * Holds a fixed set of people, conversations and chats and turns it into model objects on first
 * use. The public getters of an instance first go through ensureBuilt(), which runs three steps in
 * a set order: users, messages, then chats, which draw on both. Times are written as distances
 * into the past, and _ago() turns them into dates from a single clock reading shared by the whole
 * set. The building happens inside const methods, so the results live in mutable members.
 */
#include "data/mock/mock_data.h"

#include "platform/clock.h"

#include <vector>

namespace {
// Builds one record from a table row. Whether it is the signed-in user follows from the id alone,
// so "me" is reserved for that one person. In the rows below, lastSeen is given just for people
// who are offline.
PvUser makeUser(const char *id, const QString &first, std::optional<QString> last, const char *phone,
                std::optional<QString> username, std::optional<QString> bio, int colorIndex, bool online,
                std::optional<QDateTime> lastSeen = std::nullopt)
{
    PvUser u;
    u.id = QString::fromLatin1(id);
    u.firstName = first;
    u.lastName = std::move(last);
    u.phone = QString::fromLatin1(phone);
    u.username = std::move(username);
    u.bio = std::move(bio);
    u.colorIndex = colorIndex;
    u.isOnline = online;
    u.lastSeen = std::move(lastSeen);
    u.isMe = u.id == QLatin1String("me");
    return u;
}

using S = QString;
const std::nullopt_t none = std::nullopt;
} // namespace

// Keeps a reference and reads nothing yet: the clock must outlive this object, and the seed times
// depend on when the data is first used, not on when this is constructed.
MockData::MockData(const Clock &clock) : m_clock(clock) {}

// The record is a function-local static, created on the first call and kept until the program
// ends, so the reference stays valid without a MockData instance. The same record heads the user
// list and is the fallback of userById().
const PvUser &MockData::builtInMe()
{
    static const PvUser me =
        makeUser("me", S("Rustavel"), none, "998901234567", S("rustavel"), S("Parlavo asoschisi"), 5, true);
    return me;
}

// Turns a distance in days, hours and minutes into a date. For _ago(1, 4, 50) that is 28 hours and
// 50 minutes, or 1730 minutes, so 103,800,000 ms are taken from the base moment.
QDateTime MockData::_ago(int d, int h, int m) const
{
    // Read once and then reused. A fresh reading for each row would let the gaps between messages
    // drift from the ones written in the table.
    if (!m_now)
        m_now = m_clock.now();
    // A day is always 24 hours of elapsed time, whatever the calendar does.
    const qint64 ms = ((qint64(d) * 24 + h) * 60 + m) * 60 * 1000;
    return m_now->addMSecs(-ms);
}

// The dereference relies on the build having called _ago() at least once, since that call is what
// fills m_now. The tables must keep at least one row with a relative time.
QDateTime MockData::now() const
{
    ensureBuilt();
    return *m_now;
}

// The reference points into this object, so it is valid for as long as the object lives; the list
// is not altered once built.
const QList<PvUser> &MockData::users() const
{
    ensureBuilt();
    return m_users;
}

const QList<Chat> &MockData::chats() const
{
    ensureBuilt();
    return m_chats;
}

const QStringList &MockData::messageChatIds() const
{
    ensureBuilt();
    return m_chatIds;
}

// QHash::value returns an empty list for an unknown id and, unlike operator[], does not add an
// entry for it.
QList<Message> MockData::messages(const QString &chatId) const
{
    ensureBuilt();
    return m_messages.value(chatId);
}

// Searches the list in order and returns a copy. It is also called while the chats are being
// built, and reaches the list through users(), so it re-enters ensureBuilt().
PvUser MockData::userById(const QString &id) const
{
    for (const PvUser &u : users()) {
        if (u.id == id)
            return u;
    }
    // A mistyped id in the chat table therefore shows up as the signed-in user rather than as an
    // error.
    return builtInMe();
}

void MockData::ensureBuilt() const
{
    if (m_built)
        return;
    // Set before the work, not after it: buildChats() calls userById(), which calls users() and
    // comes back here. With the flag still false, that would start the build again without end.
    m_built = true;
    // Users must be in place before the chats look them up; with an empty list every participant
    // would resolve to the signed-in user.
    buildUsers();
    // Messages come before chats: a chat's last message is the last of its list.
    buildMessages();
    buildChats();
}

void MockData::buildUsers() const
{
    // The first _ago() call in this list fixes the base moment for the whole data set, the
    // messages included.
    m_users = {
        builtInMe(),
        makeUser("u1", S("Borimat"), S("aka"), "998901112233", S("borimat_uz"), none, 0, true),
        makeUser("u2", S("Lavisa"), S("opa"), "998932223344", S("lavisa"), S("Shifokor"), 7, true),
        makeUser("u3", S("Tavrun"), S("(ish)"), "998943334455", S("tavrunov"), none, 4, false, _ago(0, 0, 25)),
        makeUser("u4", S("Oydira"), none, "998974445566", S("oydira_o"), S("Dizayner"), 6, false, _ago(0, 1, 10)),
        makeUser("u5", S("Ustoz"), S("Tarvonov"), "998905556677", none, none, 1, false, _ago(0, 3)),
        makeUser("u6", S("Ilvon"), S("(kursdosh)"), "998916667788", S("ilvon_dev"), none, 3, true),
        makeUser("u7", S("Yasmira"), S("opa"), "998337778899", none, none, 2, false, _ago(1, 2)),
        makeUser("u8", S("Ota"), none, "998908880011", none, none, 4, false, _ago(0, 5)),
        makeUser("u9", S("Ona"), none, "998908880022", none, none, 7, true),
        makeUser("u10", S("Delvira"), none, "998908880033", none, none, 6, false, _ago(0, 0, 40)),
        makeUser("u11", S("Bahovar"), none, "998908880044", none, none, 5, true),
        makeUser("u12", S("Sarvan"), none, "998908880055", none, none, 0, false, _ago(2)),
    };
}

// Expands a compact table into Message objects. Nothing sorts the rows, so each chat's rows must
// be written oldest first: the stored order is the display order and decides the chat's last
// message. Rows with equal times, such as c7m5 and c7m6, stay as written.
void MockData::buildMessages() const
{
    struct Row
    {
        // Plain pointers suffice, as the rows hold string literals, which live as long as the
        // program.
        const char *id;
        const char *sender;
        // Days, hours and minutes before the base moment, handed to _ago(); larger means older. In
        // c1, the first row lies 29 hours back and the last one 31 minutes.
        int d, h, m;
        MessageType type;
        // The id of the message being answered, in the same chat, or null: c1m4 answers c1m3.
        const char *replyTo;
        QString text;
        // This field and the next have defaults, so most rows leave them out. Values are matched
        // by position, which is why c6m3 spells out false here to reach the forwarding source
        // after it.
        bool edited = false;
        const char *forwardedFrom = nullptr;
    };
    const auto T = MessageType::Text;
    const auto P = MessageType::Photo;
    const auto V = MessageType::Voice;
    const auto F = MessageType::File;
    // A vector of pairs rather than a hash, because the order of the chats here becomes the order
    // of messageChatIds().
    const std::vector<std::pair<const char *, std::vector<Row>>> table = {
        {"c1",
         {
             {"c1m1", "me", 1, 5, 0, T, nullptr, S("Assalomu alaykum, Borimat aka! Yaxshimisiz?")},
             {"c1m2", "u1", 1, 4, 50, T, nullptr, S("Vaalaykum assalom! Rahmat, o'zingiz yaxshimisiz? Ishlar qalay?")},
             {"c1m3", "me", 1, 4, 45, T, nullptr,
              S("Yaxshi, rahmat. Yangi loyiha ustida ishlayapmiz — messenger qilyapmiz 😊")},
             {"c1m4", "u1", 1, 4, 40, T, "c1m3", S("Zo'r-ku! Qachon ko'ramiz?")},
             {"c1m5", "me", 1, 4, 30, T, nullptr, S("Tez orada birinchi versiyani yuboraman")},
             {"c1m6", "u1", 0, 0, 32, T, nullptr, S("Ertaga choyxonaga chiqasizmi? Ulfatlar yig'ilyapti")},
             {"c1m7", "u1", 0, 0, 31, T, nullptr, S("Soat 7 da, odatdagi joyda")},
         }},
        {"c2",
         {
             {"c2m1", "u2", 0, 6, 0, T, nullptr, S("Rustavel, onangizning dorilarini oldingizmi?")},
             {"c2m2", "me", 0, 5, 55, T, nullptr, S("Ha, opa. Hammasini oldim, kecha berib qo'ydim")},
             {"c2m3", "u2", 0, 5, 50, T, nullptr, S("Barakalla. Bosimini ham o'lchab turing")},
             {"c2m4", "me", 0, 5, 45, T, nullptr, S("Albatta. Ertalab 120/80 edi")},
             {"c2m5", "u2", 0, 5, 40, T, nullptr, S("Juda yaxshi 👍")},
         }},
        {"c3",
         {
             {"c3m1", "u9", 0, 8, 0, T, nullptr, S("Bolalarim, yakshanba kuni hammamiz dadamlarnikiga boramiz")},
             {"c3m2", "u10", 0, 7, 45, T, nullptr, S("Men soat 10 da yetib boraman 🚗")},
             {"c3m3", "u8", 0, 7, 30, T, nullptr, S("Palov men damlayman, hech kim aralashmasin 😄")},
             {"c3m4", "me", 0, 7, 0, T, nullptr, S("Men qatiq va non olib boraman")},
             {"c3m5", "u9", 0, 2, 20, T, "c3m2", S("Delvira, sen salat qilasan-a?")},
             {"c3m6", "u10", 0, 2, 0, T, nullptr, S("Xo'p, ona 😊")},
             {"c3m7", "u8", 0, 1, 30, T, nullptr, S("Hammaga aytdim, kechikmanglar!")},
             {"c3m8", "u9", 0, 0, 55, T, nullptr, S("Ha aytgancha, Yasmira opangiz ham keladi")},
             {"c3m9", "u10", 0, 0, 50, T, nullptr, S("Juda soz! Ko'rishguncha 👋")},
         }},
        {"c4",
         {
             {"c4m1", "u3", 0, 4, 0, T, nullptr, S("Hisobotni bugun tashlab yuborasizmi?")},
             {"c4m2", "me", 0, 3, 50, T, nullptr, S("Ha, tushgacha tayyor bo'ladi")},
             {"c4m3", "u3", 0, 3, 40, T, nullptr, S("Direktor so'rayapti, tezroq bo'lsin iltimos")},
             {"c4m4", "me", 0, 3, 35, T, "c4m3", S("Tushundim, 30 daqiqada yuboraman")},
             {"c4m5", "me", 0, 3, 0, T, nullptr, S("Yubordim, pochtangizni tekshiring 📎")},
         }},
        {"c5",
         {
             {"c5m1", "me", 2, 3, 0, T, nullptr, S("Oydira, logotip dizayni qanday ketyapti?")},
             {"c5m2", "u4", 2, 2, 0, T, nullptr, S("Uch xil variant tayyorladim, ertaga ko'rsataman")},
             {"c5m3", "me", 2, 1, 0, T, "c5m2", S("Zo'r! Ko'k rangda bo'lsin degandim")},
             {"c5m4", "u4", 1, 6, 0, T, nullptr, S("Ha, esimda. Brend kitobga qarab qilyapman")},
             {"c5m5", "u4", 0, 0, 15, P, nullptr, S("Variantlarni yubordim, qarab chiqing")},
         }},
        {"c6",
         {
             {"c6m1", "u5", 1, 8, 0, T, nullptr, S("Ertaga dars soat 9 da boshlanadi, kechikmang")},
             {"c6m2", "me", 1, 7, 0, T, nullptr, S("Xo'p, ustoz. Kitobni olib kelaymi?")},
             {"c6m3", "u5", 1, 6, 0, T, nullptr, S("\"Ilm olish har bir musulmon uchun farzdir\""), false,
              "Hikmatlar kanali"},
             {"c6m4", "u5", 1, 5, 0, T, nullptr, S("Ha, 5-bobni o'qib keling")},
             {"c6m5", "me", 1, 4, 0, T, nullptr, S("Albatta, rahmat ustoz 🙏")},
         }},
        {"c7",
         {
             {"c7m1", "u6", 3, 2, 0, T, nullptr,
              S("Qt Quick bo'yicha zo'r qo'llanma topdim, hammasi tushunarli yozilgan 😎")},
             {"c7m2", "me", 3, 1, 0, T, nullptr, S("Qani, tashla")},
             {"c7m3", "u6", 3, 0, 0, F, nullptr, S("Mana, QObject holat saqlagichlari haqida ajoyib maqola")},
             {"c7m4", "me", 2, 20, 0, T, nullptr, S("Rahmat! O'qib chiqaman")},
             {"c7m5", "u6", 0, 9, 0, P, nullptr, S("Kechagi kod skrinshotini yubordim")},
             {"c7m6", "u6", 0, 9, 0, T, nullptr, S("Xatosini topsang ayt 😅")},
             {"c7m7", "me", 0, 8, 0, T, nullptr, S("47-qatorda null check yo'q ekan"), true},
         }},
        {"c8",
         {
             {"c8m1", "u7", 1, 10, 0, V, nullptr, S("Rustavel, to'y haqida gaplashamiz")},
             {"c8m2", "me", 1, 9, 0, T, nullptr, S("Opa, hozir majlisdaman. Keyin qo'ng'iroq qilaman")},
             {"c8m3", "u7", 1, 9, 0, T, nullptr, S("Mayli, kutaman")},
             {"c8m4", "u7", 1, 2, 0, P, nullptr, S("Sizga rasmlarni yubordim, qarang")},
         }},
        {"c9",
         {
             {"c9m1", "u11", 0, 12, 0, T, nullptr, S("Shanba futbol bormi? ⚽")},
             {"c9m2", "u6", 0, 11, 0, T, nullptr, S("Men boraman!")},
             {"c9m3", "u12", 0, 10, 0, T, nullptr, S("Maydonni kim band qiladi?")},
             {"c9m4", "u11", 0, 10, 0, T, "c9m3", S("Men qilaman, 18:00 ga")},
             {"c9m5", "me", 0, 9, 0, T, nullptr, S("Men ham boraman, formani yuvib qo'yaman 😄")},
             {"c9m6", "u12", 0, 2, 0, T, nullptr, S("Zo'r, jamoa yig'ildi!")},
             {"c9m7", "u11", 0, 0, 45, T, nullptr, S("Suv olib kelishni unutmanglar")},
         }},
        {"c0",
         {
             {"c0m1", "me", 4, 0, 0, T, nullptr, S("parlavo.uz — domen band qilindi ✅")},
             {"c0m2", "me", 3, 0, 0, T, nullptr,
              S("TZ: Qt Quick holat saqlagichlari + Qt Quick StackView + SQLite + Qt WebSockets")},
             {"c0m3", "me", 1, 0, 0, T, nullptr, S("Brend ranglar: #2E7CF6 / #DCEBFF / #22B366")},
             {"c0m4", "me", 0, 20, 0, T, nullptr, S("Eslatma: keystore zaxirasini olish!")},
         }},
    };

    for (const auto &[chatId, rows] : table) {
        const QString cid = QString::fromLatin1(chatId);
        QList<Message> list;
        for (const Row &r : rows) {
            Message m;
            m.id = QString::fromLatin1(r.id);
            m.chatId = cid;
            // Stored as a bare id without a lookup, so nothing here checks that the sender is
            // among the users.
            m.senderId = QString::fromLatin1(r.sender);
            m.text = r.text;
            m.time = _ago(r.d, r.h, r.m);
            // Unread counts do not come from this status. They are given per chat in buildChats():
            // c1 has 2 although its messages are all marked read.
            m.status = MessageStatus::Read;
            m.type = r.type;
            if (r.replyTo)
                m.replyToId = QString::fromLatin1(r.replyTo);
            m.edited = r.edited;
            if (r.forwardedFrom)
                m.forwardedFrom = QString::fromLatin1(r.forwardedFrom);
            list.append(m);
        }
        // The hash below has no dependable order, so the table's order is recorded separately.
        m_chatIds.append(cid);
        m_messages.insert(cid, list);
    }
}

// Joins the users and messages built before into chat records. The list keeps the order written
// here, which differs from that of the message table: c0 is second here and last there.
void MockData::buildChats() const
{
    auto user = [this](const char *id) { return userById(QString::fromLatin1(id)); };
    auto chat = [&](const char *id, ChatType type, const char *userId, std::optional<QString> title,
                    QList<PvUser> members, int unread, bool pinned, bool muted) {
        Chat c;
        c.id = QString::fromLatin1(id);
        c.type = type;
        // Groups get one too, next to their member list: c9 has u11, who is also among its
        // members.
        c.user = user(userId);
        c.title = std::move(title);
        c.members = std::move(members);
        // Needs at least one message, because constLast() must not be called on an empty list. A
        // chat added below therefore needs rows in the message table under the same id.
        c.lastMessage = m_messages.value(c.id).constLast();
        c.unreadCount = unread;
        c.pinned = pinned;
        c.muted = muted;
        return c;
    };
    // Private and saved chats carry no title, groups do. The emoji in the c3 title is written as
    // escapes because it contains zero-width joiners (U+200D), which would be invisible if typed
    // directly.
    m_chats = {
        chat("c1", ChatType::Private, "u1", none, {}, 2, true, false),
        chat("c0", ChatType::Saved, "me", none, {}, 0, true, false),
        chat("c5", ChatType::Private, "u4", none, {}, 1, false, false),
        chat("c9", ChatType::Group, "u11", S("Do'stlar 🎉"), {user("u11"), user("u6"), user("u12"), user("me")}, 12,
             false, true),
        chat("c3", ChatType::Group, "u9", QStringLiteral("Oila davrasi \U0001F468\u200D\U0001F469\u200D\U0001F467"),
             {user("u8"), user("u9"), user("u10"), user("me")}, 5, false, true),
        chat("c2", ChatType::Private, "u2", none, {}, 0, false, false),
        chat("c4", ChatType::Private, "u3", none, {}, 0, false, false),
        chat("c8", ChatType::Private, "u7", none, {}, 0, false, false),
        chat("c6", ChatType::Private, "u5", none, {}, 0, false, false),
        chat("c7", ChatType::Private, "u6", none, {}, 0, false, false),
    };
}
