<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="uz_UZ">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Zamonaviy messenger platformasi</source>
        <translation>A modern messaging platform</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>AccountScreen</name>
    <message>
        <source>Hisob bilan kirish</source>
        <translation>Sign in to an account</translation>
    </message>
    <message>
        <source>XMPP serveridagi hisobingiz manzili va paroli</source>
        <translation>Address and password of your XMPP account</translation>
    </message>
    <message>
        <source>ism@server.uz</source>
        <extracomment>An example address: &quot;ism&quot; is &quot;name&quot;; keep the @ and a server name.</extracomment>
        <translation>name@server.uz</translation>
    </message>
    <message>
        <source>Hisob manzili</source>
        <translation>Account address</translation>
    </message>
    <message>
        <source>Parol</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Qo&apos;shimcha</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Server (masalan, xmpp.server.uz)</source>
        <translation>Server (e.g. xmpp.server.uz)</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Port (masalan, 5222)</source>
        <translation>Port (e.g. 5222)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Bo&apos;sh qolsa, server manzildagi nomdan topiladi.</source>
        <translation>Left empty, the server is found from the name in the address.</translation>
    </message>
    <message>
        <source>SHA-256 barmoq izi</source>
        <translation>SHA-256 fingerprint</translation>
    </message>
    <message>
        <source>Ishonish</source>
        <translation>Trust</translation>
    </message>
    <message>
        <source>Ulanmoqda...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Kirish</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Hisob yaratilmoqda...</source>
        <translation>Creating the account...</translation>
    </message>
    <message>
        <source>Yangi hisob yaratish</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Hisobdan chiqish</source>
        <translation>Sign out of the account</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Sign out</translation>
    </message>
</context>
<context>
    <name>AccountSignIn</name>
    <message>
        <source>Manzil yoki parol noto&apos;g&apos;ri.</source>
        <translation>Wrong address or password.</translation>
    </message>
    <message>
        <source>Serverga ulanib bo&apos;lmadi: manzilni, tarmoqni va &quot;Qo&apos;shimcha&quot; sozlamalarini tekshiring.</source>
        <translation>Could not reach the server: check the address, the network and the &quot;Advanced&quot; settings.</translation>
    </message>
    <message>
        <source>Server sertifikatini tizim tasdiqlamadi: quyidagi barmoq izi server egasi bergani bilan bir xil bo&apos;lsagina ishoning.</source>
        <translation>The system did not confirm the server&apos;s certificate: trust it only if the fingerprint below is the one the server&apos;s owner gave you.</translation>
    </message>
    <message>
        <source>Server ulanishni rad etdi: manzildagi server nomini tekshiring yoki keyinroq urinib ko&apos;ring.</source>
        <translation>The server refused the connection: check the server name in the address or try again later.</translation>
    </message>
    <message>
        <source>Bu nom band: boshqa nom tanlang.</source>
        <translation>This name is taken: choose another.</translation>
    </message>
    <message>
        <source>Bu server yangi hisob yaratishga ruxsat bermaydi.</source>
        <translation>This server does not allow creating accounts.</translation>
    </message>
    <message>
        <source>Manzilni ism@server.uz ko&apos;rinishida yozing.</source>
        <translation>Write the address as name@server.uz.</translation>
    </message>
    <message>
        <source>Server nomi noto&apos;g&apos;ri: masalan, xmpp.server.uz yoki 192.168.1.10.</source>
        <translation>Wrong server name: for example, xmpp.server.uz or 192.168.1.10.</translation>
    </message>
    <message>
        <source>Port 1 dan 65535 gacha bo&apos;lgan son bo&apos;lsin yoki bo&apos;sh qolsin.</source>
        <translation>The port is a number from 1 to 65535, or left empty.</translation>
    </message>
    <message>
        <source>Bu kompyuterda parollar xizmati ishlamaydi, shuning uchun parol saqlanmagan: uni qayta kiriting.</source>
        <translation>No password service runs on this computer, so the password was not kept: enter it again.</translation>
    </message>
    <message>
        <source>Bu hisobning paroli saqlanmagan: uni qayta kiriting.</source>
        <translation>This account&apos;s password was not kept: enter it again.</translation>
    </message>
    <message>
        <source>Parolni parollar xizmatidan o&apos;qib bo&apos;lmadi: uni qayta kiriting.</source>
        <translation>The password could not be read from the password service: enter it again.</translation>
    </message>
    <message>
        <source>Parol saqlanmadi: parollar xizmati ishlamayapti yoki uni qabul qilmadi, keyingi safar parol yana so&apos;raladi.</source>
        <translation>The password was not kept: the password service is not running or refused it, so it will be asked for again next time.</translation>
    </message>
</context>
<context>
    <name>AppBootstrap</name>
    <message>
        <source>Sozlamalar faylini yozib bo&apos;lmaydi: o&apos;zgarishlar saqlanmaydi</source>
        <translation>The settings file cannot be written: changes will not be kept</translation>
    </message>
    <message>
        <source>Sozlamalar faylini o&apos;qib bo&apos;lmadi: o&apos;zgarishlar saqlanmaydi</source>
        <translation>The settings file could not be read: changes will not be kept</translation>
    </message>
    <message>
        <source>Sozlamalarni saqlab bo&apos;lmadi: disk to&apos;lgan bo&apos;lishi mumkin, keyingi o&apos;zgarishda yana urinib ko&apos;riladi</source>
        <translation>Settings could not be saved: the disk may be full. They will be tried again with the next change</translation>
    </message>
</context>
<context>
    <name>AvatarViewer</name>
    <message>
        <source>Rasmni ko&apos;rish</source>
        <translation>View photo</translation>
    </message>
</context>
<context>
    <name>BalanceCard</name>
    <message>
        <source>Parlavo Hamyon</source>
        <translation>Parlavo Wallet</translation>
    </message>
    <message>
        <source>Joriy balans</source>
        <translation>Current balance</translation>
    </message>
</context>
<context>
    <name>BubbleFile</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>BubbleForward</name>
    <message>
        <source>Yo&apos;naltirilgan: %1</source>
        <translation>Forwarded from %1</translation>
    </message>
</context>
<context>
    <name>Chat</name>
    <message>
        <source>Saqlangan xabarlar</source>
        <translation>Saved Messages</translation>
    </message>
    <message>
        <source>Guruh</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>ChatAlerts</name>
    <message>
        <source>Yangi xabar</source>
        <comment>a notification that hides the text</comment>
        <translation>New message</translation>
    </message>
    <message numerus="yes">
        <source>%n ta yangi xabar</source>
        <comment>a notification that stands for several messages of one chat</comment>
        <translation>
            <numerusform>%n new message</numerusform>
            <numerusform>%n new messages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChatComposer</name>
    <message>
        <source>Xabar juda uzun: faqat dastlabki %1 belgi qo&apos;shildi</source>
        <extracomment>%1 is the most characters a message holds.</extracomment>
        <translation>The message is too long: only its first %1 characters were added</translation>
    </message>
    <message>
        <source>Galereya</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Fayl</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Joylashuv</source>
        <translation>Location</translation>
    </message>
</context>
<context>
    <name>ChatInputBar</name>
    <message>
        <source>Tahrirlashni bekor qilish</source>
        <translation>Cancel editing</translation>
    </message>
    <message>
        <source>Javobni bekor qilish</source>
        <translation>Cancel reply</translation>
    </message>
    <message>
        <source>Klaviatura</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>Xabar</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Biriktirish</source>
        <translation>Attach</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Yuborish</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Ovozli xabar</source>
        <translation>Voice message</translation>
    </message>
</context>
<context>
    <name>ChatListActions</name>
    <message>
        <source>Pin&apos;dan olish</source>
        <translation>Unpin</translation>
    </message>
    <message>
        <source>Pin qilish</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>Ovozni yoqish</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>Ovozsiz qilish</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>O&apos;qildi deb belgilash</source>
        <translation>Mark as read</translation>
    </message>
    <message>
        <source>Arxivlash</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Chatni o&apos;chirish</source>
        <translation>Delete chat</translation>
    </message>
    <message>
        <source>%1 arxivlandi</source>
        <extracomment>%1 is the chat&apos;s name.</extracomment>
        <translation>%1 archived</translation>
    </message>
    <message>
        <source>%1 bilan suhbat o&apos;chirilsinmi?</source>
        <extracomment>%1 is the chat&apos;s name.</extracomment>
        <translation>Delete the chat with %1?</translation>
    </message>
    <message>
        <source>Bekor</source>
        <comment>undo</comment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ulanmoqda...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Yangi suhbat</source>
        <translation>New chat</translation>
    </message>
    <message>
        <source>Server bu hisobning parolini qabul qilmadi: qayta kiring.</source>
        <translation>The server did not accept this account&apos;s password: sign in again.</translation>
    </message>
    <message>
        <source>Server sertifikati ishonilganidan boshqa, shuning uchun ulanilmadi: qayta kiring va uni tekshiring.</source>
        <translation>The server&apos;s certificate is not the one you trusted, so no connection was made: sign in again and check it.</translation>
    </message>
    <message>
        <source>Qayta kirish</source>
        <translation>Sign in again</translation>
    </message>
</context>
<context>
    <name>ChatListModel</name>
    <message>
        <source>Siz: %1</source>
        <extracomment>The preview of the user&apos;s own last message; %1 is the message.</extracomment>
        <translation>You: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The preview of a group&apos;s last message: %1 is the sender&apos;s name, %2 the message.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n ta o&apos;qilmagan</source>
        <comment>unread messages</comment>
        <translation>
            <numerusform>%n unread</numerusform>
            <numerusform>%n unread</numerusform>
        </translation>
    </message>
    <message>
        <source>oxirgi xabar: %1</source>
        <extracomment>Read out for a chat: %1 is its last message, or that someone is typing.</extracomment>
        <translation>last message: %1</translation>
    </message>
    <message>
        <source>yozmoqda...</source>
        <translation>typing...</translation>
    </message>
</context>
<context>
    <name>ChatListScreen</name>
    <message>
        <source>Menyuni ochish</source>
        <translation>Open menu</translation>
    </message>
    <message>
        <source>Qidirish...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>Qidiruvni yopish</source>
        <translation>Close search</translation>
    </message>
    <message>
        <source>Qidirish</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Chatlar</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>Birinchi suhbatni boshlang</source>
        <translation>Start your first conversation</translation>
    </message>
    <message>
        <source>Kontaktlaringizni taklif qiling</source>
        <translation>Invite your contacts</translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Yangi suhbat</source>
        <translation>New chat</translation>
    </message>
    <message>
        <source>Chatni o&apos;chirish</source>
        <translation>Delete chat</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ChatScreen</name>
    <message>
        <source>Qo&apos;ng&apos;iroq</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Menyu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Qidiruv</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Chat ichida qidiruv</source>
        <translation>Search in the chat</translation>
    </message>
    <message>
        <source>Chatni tozalash</source>
        <translation>Clear chat</translation>
    </message>
    <message>
        <source>Tozalash</source>
        <translation>Clearing the chat</translation>
    </message>
    <message>
        <source>Chat topilmadi</source>
        <translation>Chat not found</translation>
    </message>
    <message>
        <source>Eng yangi xabarga</source>
        <translation>To the newest message</translation>
    </message>
    <message>
        <source>Xabarni o&apos;chirish</source>
        <translation>Delete message</translation>
    </message>
    <message>
        <source>Bu xabar o&apos;chirilsinmi?</source>
        <translation>Delete this message?</translation>
    </message>
    <message>
        <source>Hammadan o&apos;chirish</source>
        <translation>Delete for everyone</translation>
    </message>
</context>
<context>
    <name>ChatScreenActions</name>
    <message>
        <source>Yangi xabar, %1: %2</source>
        <extracomment>Read out when a message arrives: %1 is the sender&apos;s name, %2 the message.</extracomment>
        <translation>New message, %1: %2</translation>
    </message>
    <message>
        <source>yozmoqda...</source>
        <translation>typing...</translation>
    </message>
    <message>
        <source>bulut xotira</source>
        <comment>the saved messages&apos; status line</comment>
        <translation>cloud storage</translation>
    </message>
    <message numerus="yes">
        <source>%n a&apos;zo, %1 onlayn</source>
        <comment>group status</comment>
        <extracomment>A group&apos;s status line: %n is the count of members, %1 how many of them are online.</extracomment>
        <translation>
            <numerusform>%n member, %1 online</numerusform>
            <numerusform>%n members, %1 online</numerusform>
        </translation>
    </message>
    <message>
        <source>onlayn</source>
        <translation>online</translation>
    </message>
    <message>
        <source>Ovozni yoqish</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>Ovozsiz qilish</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Qayta yuborish</source>
        <translation>Send again</translation>
    </message>
    <message>
        <source>Javob berish</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>Nusxalash</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Yo&apos;naltirish</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Tahrirlash</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Pin qilish</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Siz</source>
        <comment>the user, as the author of a message</comment>
        <translation>You</translation>
    </message>
    <message>
        <source>Nusxalandi</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Pin</source>
        <comment>pinning a message</comment>
        <translation>Pinning</translation>
    </message>
    <message>
        <source>Tahrirlash</source>
        <comment>the bar over the field while a message is edited</comment>
        <translation>Editing</translation>
    </message>
    <message>
        <source>Bu qurilmadan o&apos;chirish</source>
        <translation>Delete on this device</translation>
    </message>
    <message>
        <source>Hammadan o&apos;chirish</source>
        <translation>Delete for everyone</translation>
    </message>
</context>
<context>
    <name>ChatSettingsScreen</name>
    <message>
        <source>Chat sozlamalari</source>
        <translation>Chat settings</translation>
    </message>
    <message>
        <source>Matn o&apos;lchami</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Salom! Bu xabar shunday ko&apos;rinadi 😊</source>
        <translation>Hi! This is how a message will look 😊</translation>
    </message>
    <message>
        <source>Chat fon rasmi</source>
        <translation>Chat background</translation>
    </message>
    <message>
        <source>Bubble burchagi</source>
        <translation>Bubble corners</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>ChatSwipeRow</name>
    <message>
        <source>yozmoqda...</source>
        <translation>typing...</translation>
    </message>
    <message>
        <source>O&apos;qildi</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Arxiv</source>
        <translation>Archive</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shu yordamni ko&apos;rsatadi va chiqadi.</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>Versiyani ko&apos;rsatadi va chiqadi.</source>
        <translation>Shows the version and exits.</translation>
    </message>
    <message>
        <source>Parlavo — messenjer.</source>
        <translation>Parlavo — a messenger.</translation>
    </message>
    <message>
        <source>Ishlatish: parlavo [parametrlar]
%1

Parametrlar:
</source>
        <extracomment>The head of --help: %1 is what the program is.</extracomment>
        <translation>Usage: parlavo [options]
%1

Options:
</translation>
    </message>
    <message>
        <source>noma&apos;lum parametr: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>kutilmagan argument: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>parlavo: %1
parlavo --help ko&apos;rsatmalarni ko&apos;rsatadi.
</source>
        <extracomment>%1 is what was wrong with the command line.</extracomment>
        <translation>parlavo: %1
parlavo --help shows how to use it.
</translation>
    </message>
</context>
<context>
    <name>ContactRequestList</name>
    <message>
        <source>Kontakt so&apos;rovlari: %1</source>
        <extracomment>The chat list&apos;s row that opens the pending contact requests, for a screen reader; %1 is how many.</extracomment>
        <translation>Contact requests: %1</translation>
    </message>
</context>
<context>
    <name>ContactRequestsRow</name>
    <message>
        <source>Kontakt so&apos;rovlari</source>
        <translation>Contact requests</translation>
    </message>
</context>
<context>
    <name>ContactRequestsScreen</name>
    <message>
        <source>Kontakt so&apos;rovlari</source>
        <translation>Contact requests</translation>
    </message>
    <message>
        <source>Sizni kontaktlariga qo&apos;shmoqchi</source>
        <translation>Wants to add you as a contact</translation>
    </message>
    <message>
        <source>Qabul qilish</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Rad etish</source>
        <translation>Decline</translation>
    </message>
</context>
<context>
    <name>DataStorageScreen</name>
    <message>
        <source>Ma&apos;lumotlar va xotira</source>
        <translation>Data and storage</translation>
    </message>
</context>
<context>
    <name>DeleteMessageDialog</name>
    <message>
        <source>Xabarni o&apos;chirish</source>
        <translation>Delete message</translation>
    </message>
    <message>
        <source>Bu xabar o&apos;chirilsinmi?</source>
        <translation>Delete this message?</translation>
    </message>
    <message>
        <source>Bekor</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Ochish</source>
        <comment>open the chat</comment>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>DevicesScreen</name>
    <message>
        <source>Qurilmalar</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Bu qurilma</source>
        <translation>This device</translation>
    </message>
    <message>
        <source>Boshqa barcha seanslarni yakunlash</source>
        <translation>End other sessions</translation>
    </message>
</context>
<context>
    <name>DrawerActions</name>
    <message>
        <source>Yangi guruh</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroqlar</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>Saqlangan xabarlar</source>
        <translation>Saved Messages</translation>
    </message>
    <message>
        <source>Hamyon</source>
        <translation>Wallet</translation>
    </message>
    <message>
        <source>Sozlamalar</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Do&apos;stni taklif qilish</source>
        <translation>Invite a friend</translation>
    </message>
    <message>
        <source>Taklif havolasi</source>
        <translation>Invite link</translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>Kunduzgi rejim</source>
        <translation>Light mode</translation>
    </message>
</context>
<context>
    <name>Fmt</name>
    <message>
        <source>Kecha</source>
        <comment>the day before today</comment>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>dd.MM.yy</source>
        <extracomment>Date of a chat&apos;s last message older than yesterday (QDateTime format).</extracomment>
        <translation>dd/MM/yy</translation>
    </message>
    <message>
        <source>Bugun</source>
        <comment>date chip: today</comment>
        <translation>Today</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <extracomment>Date chip of another year (QDate format: the month&apos;s name in the form that follows a day number).</extracomment>
        <translation>MMMM d, yyyy</translation>
    </message>
    <message>
        <source>d MMMM</source>
        <extracomment>Date chip of this year (QDate format: the month&apos;s name in the form that follows a day number).</extracomment>
        <translation>MMMM d</translation>
    </message>
    <message>
        <source>yaqinda onlayn edi</source>
        <comment>last seen</comment>
        <translation>last seen recently</translation>
    </message>
    <message>
        <source>hozirgina onlayn edi</source>
        <comment>last seen</comment>
        <translation>last seen just now</translation>
    </message>
    <message numerus="yes">
        <source>%n daqiqa oldin onlayn edi</source>
        <comment>last seen</comment>
        <translation>
            <numerusform>last seen %n minute ago</numerusform>
            <numerusform>last seen %n minutes ago</numerusform>
        </translation>
    </message>
    <message>
        <source>bugun %1 da onlayn edi</source>
        <extracomment>Last seen today; %1 is the time (14:05).</extracomment>
        <translation>last seen today at %1</translation>
    </message>
    <message>
        <source>kecha %1 da onlayn edi</source>
        <extracomment>Last seen yesterday; %1 is the time (14:05).</extracomment>
        <translation>last seen yesterday at %1</translation>
    </message>
</context>
<context>
    <name>LanguageScreen</name>
    <message>
        <source>Til</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>MessageEntry</name>
    <message>
        <source>O&apos;qilmagan xabarlar</source>
        <translation>Unread messages</translation>
    </message>
    <message>
        <source>tahrirlangan</source>
        <translation>edited</translation>
    </message>
</context>
<context>
    <name>MessageListModel</name>
    <message>
        <source>Siz</source>
        <comment>the user, as the author of a message</comment>
        <translation>You</translation>
    </message>
    <message>
        <source>hujjat.pdf</source>
        <extracomment>The file name of a file message that came without one.</extracomment>
        <translation>document.pdf</translation>
    </message>
    <message>
        <source>Rasm</source>
        <extracomment>A photo read out with its caption (%1).</extracomment>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Rasm: %1</source>
        <translation>Photo: %1</translation>
    </message>
    <message>
        <source>Ovozli xabar</source>
        <translation>Voice message</translation>
    </message>
    <message>
        <source>Fayl: %1</source>
        <extracomment>A file read out with its name (%1).</extracomment>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>tahrirlangan</source>
        <comment>message</comment>
        <translation>edited</translation>
    </message>
    <message>
        <source>yuborilmoqda</source>
        <comment>message status</comment>
        <translation>sending</translation>
    </message>
    <message>
        <source>yuborildi</source>
        <comment>message status</comment>
        <translation>sent</translation>
    </message>
    <message>
        <source>yetkazildi</source>
        <comment>message status</comment>
        <translation>delivered</translation>
    </message>
    <message>
        <source>o&apos;qildi</source>
        <comment>message status</comment>
        <translation>read</translation>
    </message>
    <message>
        <source>yuborilmadi</source>
        <comment>message status</comment>
        <translation>not sent</translation>
    </message>
</context>
<context>
    <name>MessageStore</name>
    <message>
        <source>Xabarlar bazasi shikastlangan ekan: u chetga olib qo&apos;yildi va yangisi ochildi.</source>
        <translation>The message database was damaged: it was set aside and a new one was opened.</translation>
    </message>
    <message>
        <source>Xabarlar bazasi ilovaning yangiroq versiyasiga tegishli: u chetga olib qo&apos;yildi va yangisi ochildi.</source>
        <translation>The message database belongs to a newer version of the app: it was set aside and a new one was opened.</translation>
    </message>
    <message>
        <source>Xabarlar bazasi faqat o&apos;qish uchun ekan: u chetga olib qo&apos;yildi, xabarlar uning nusxasida davom etadi.</source>
        <translation>The message database is read-only: it was set aside and messages go on in a copy of it.</translation>
    </message>
    <message>
        <source>Xabarlar papkasiga yozib bo&apos;lmaydi: bu safar yangi xabarlar saqlanmaydi.</source>
        <translation>The message folder cannot be written: new messages will not be kept this time.</translation>
    </message>
    <message>
        <source>Xabarlar bazasi boshqa dasturda band: bu safar yangi xabarlar saqlanmaydi.</source>
        <translation>The message database is in use by another program: new messages will not be kept this time.</translation>
    </message>
    <message>
        <source>Diskda joy qolmadi: yangi xabarlar saqlanmayapti.</source>
        <translation>The disk is full: new messages are not being kept.</translation>
    </message>
    <message>
        <source>Xabarni saqlab bo&apos;lmadi.</source>
        <translation>The message could not be saved.</translation>
    </message>
</context>
<context>
    <name>MessageWords</name>
    <message>
        <source>Rasm</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Ovozli xabar</source>
        <translation>Voice message</translation>
    </message>
    <message>
        <source>Fayl</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>NewChatForm</name>
    <message>
        <source>Manzil ism@server.uz ko&apos;rinishida bo&apos;lsin</source>
        <translation>The address should look like name@server.uz</translation>
    </message>
    <message>
        <source>Yangi suhbat</source>
        <translation>New chat</translation>
    </message>
</context>
<context>
    <name>NewChatScreen</name>
    <message>
        <source>Yangi chat</source>
        <translation>New chat</translation>
    </message>
    <message>
        <source>Suhbatdoshingizning manzilini yozing</source>
        <translation>Enter the other person&apos;s address</translation>
    </message>
    <message>
        <source>ism@server.uz</source>
        <extracomment>An example address: &quot;ism&quot; is &quot;name&quot;; keep the @ and a server name.</extracomment>
        <translation>name@server.uz</translation>
    </message>
    <message>
        <source>Manzil</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Chatni boshlash</source>
        <translation>Start chat</translation>
    </message>
</context>
<context>
    <name>NotFoundScreen</name>
    <message>
        <source>Sahifa topilmadi</source>
        <translation>Page not found</translation>
    </message>
    <message>
        <source>Bosh sahifaga</source>
        <translation>Go home</translation>
    </message>
</context>
<context>
    <name>NoticeHost</name>
    <message>
        <source>%1 — keyingi bosqichda</source>
        <extracomment>A feature not there yet: %1 is its name.</extracomment>
        <translation>%1 — coming soon</translation>
    </message>
</context>
<context>
    <name>NotificationsScreen</name>
    <message>
        <source>Bildirishnomalar va ovozlar</source>
        <translation>Notifications and sounds</translation>
    </message>
</context>
<context>
    <name>OnboardingController</name>
    <message>
        <source>Tez</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Xabarlaringiz dunyodagi eng tez
serverlar orqali yetkaziladi</source>
        <translation>Your messages travel through
the fastest servers in the world</translation>
    </message>
    <message>
        <source>Xavfsiz</source>
        <translation>Secure</translation>
    </message>
    <message>
        <source>Yozishmalaringiz shifrlangan —
faqat siz va suhbatdoshingiz o&apos;qiydi</source>
        <translation>Your chats are encrypted —
only you and the other person read them</translation>
    </message>
    <message>
        <source>Bepul</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Parlavo doim bepul.
Reklama yo&apos;q, cheklov yo&apos;q</source>
        <translation>Parlavo is always free.
No ads, no limits</translation>
    </message>
    <message>
        <source>Boshlash</source>
        <translation>Get started</translation>
    </message>
    <message>
        <source>Keyingisi</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>OnboardingScreen</name>
    <message>
        <source>Parlavo bilan tanishuv</source>
        <translation>Welcome to Parlavo</translation>
    </message>
    <message>
        <source>O&apos;tkazib yuborish</source>
        <translation>Skip</translation>
    </message>
</context>
<context>
    <name>OtpEntry</name>
    <message>
        <source>%1 raqamiga SMS yubordik</source>
        <extracomment>%1 is the phone number the code went to.</extracomment>
        <translation>We sent an SMS to %1</translation>
    </message>
</context>
<context>
    <name>OtpScreen</name>
    <message>
        <source>Kodni kiriting</source>
        <translation>Enter the code</translation>
    </message>
    <message>
        <source>Tasdiqlash kodi</source>
        <translation>Confirmation code</translation>
    </message>
    <message>
        <source>Kodni qayta yuborish</source>
        <translation>Send the code again</translation>
    </message>
    <message>
        <source>Demo rejim: istalgan 5 raqamni kiriting</source>
        <translation>Demo mode: enter any 5 digits</translation>
    </message>
</context>
<context>
    <name>ParlavoApp</name>
    <message>
        <source>Chatni tanlang</source>
        <translation>Select a chat</translation>
    </message>
</context>
<context>
    <name>PhoneFormat</name>
    <message>
        <source>O&apos;zbekiston</source>
        <translation>Uzbekistan</translation>
    </message>
    <message>
        <source>Rossiya</source>
        <translation>Russia</translation>
    </message>
    <message>
        <source>Qozog&apos;iston</source>
        <translation>Kazakhstan</translation>
    </message>
    <message>
        <source>Qirg&apos;iziston</source>
        <translation>Kyrgyzstan</translation>
    </message>
    <message>
        <source>Tojikiston</source>
        <translation>Tajikistan</translation>
    </message>
    <message>
        <source>Turkmaniston</source>
        <translation>Turkmenistan</translation>
    </message>
    <message>
        <source>Turkiya</source>
        <translation>Türkiye</translation>
    </message>
    <message>
        <source>AQSH</source>
        <translation>USA</translation>
    </message>
</context>
<context>
    <name>PhoneScreen</name>
    <message>
        <source>Telefon raqamingiz</source>
        <translation>Your phone number</translation>
    </message>
    <message>
        <source>Tasdiqlash kodi SMS orqali yuboriladi</source>
        <translation>A confirmation code will come by SMS</translation>
    </message>
    <message>
        <source>Davlatni tanlash: %1</source>
        <translation>Choose the country: %1</translation>
    </message>
    <message>
        <source>Telefon raqami</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Davom etish</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Davlatni tanlang</source>
        <translation>Choose a country</translation>
    </message>
    <message>
        <source>Hisob bilan kirish</source>
        <translation>Sign in with an account</translation>
    </message>
</context>
<context>
    <name>PlaceholderScreen</name>
    <message>
        <source>Bu sahifa tayyorlanmoqda</source>
        <translation>This page is on its way</translation>
    </message>
</context>
<context>
    <name>PrivacyScreen</name>
    <message>
        <source>Maxfiylik va xavfsizlik</source>
        <translation>Privacy and security</translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>%1 %2 %3 • onlayn</source>
        <extracomment>This computer on the devices page: %1 is the product, %2 the system, %3 the version.</extracomment>
        <translation>%1 %2 %3 • online</translation>
    </message>
</context>
<context>
    <name>ProfileSetup</name>
    <message>
        <source>Rasm yuklash</source>
        <translation>Photo upload</translation>
    </message>
</context>
<context>
    <name>ProfileSetupScreen</name>
    <message>
        <source>Profilingiz</source>
        <translation>Your profile</translation>
    </message>
    <message>
        <source>Ismingizni kiriting va rasm qo&apos;ying</source>
        <translation>Enter your name and add a photo</translation>
    </message>
    <message>
        <source>Rasm yuklash</source>
        <translation>Upload a photo</translation>
    </message>
    <message>
        <source>Ism (majburiy)</source>
        <translation>First name (required)</translation>
    </message>
    <message>
        <source>Familiya (ixtiyoriy)</source>
        <translation>Last name (optional)</translation>
    </message>
    <message>
        <source>Boshlash</source>
        <translation>Get started</translation>
    </message>
</context>
<context>
    <name>PvAppBar</name>
    <message>
        <source>Orqaga</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>PvConfirmDialog</name>
    <message>
        <source>Bekor</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ResendCountdown</name>
    <message>
        <source>Qayta yuborish: %1</source>
        <extracomment>%1 is the time left before a new code may be asked for (0:42).</extracomment>
        <translation>Send again in %1</translation>
    </message>
    <message>
        <source>Kod qayta yuborildi (demo)</source>
        <translation>The code was sent again (demo)</translation>
    </message>
</context>
<context>
    <name>SettingsActions</name>
    <message>
        <source>Bio qo&apos;shish</source>
        <translation>Add a bio</translation>
    </message>
    <message>
        <source>Yorug&apos;</source>
        <comment>theme</comment>
        <translation>Light</translation>
    </message>
    <message>
        <source>Tungi</source>
        <comment>theme</comment>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Tizim</source>
        <comment>theme: follow the desktop</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>Tizim sozlamasiga ergashish</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>Yorug&apos; rejim</source>
        <translation>Light mode</translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>Versiya %1 (build %2)</source>
        <extracomment>%1 is the version number, %2 the build&apos;s.</extracomment>
        <translation>Version %1 (build %2)</translation>
    </message>
    <message>
        <source>Hisobdan chiqib bo&apos;lmadi: sozlamalar faylini yozib bo&apos;lmadi, disk to&apos;lgan bo&apos;lishi mumkin</source>
        <translation>Could not sign out: the settings file could not be written, the disk may be full</translation>
    </message>
    <message>
        <source>Hisobdan chiqmoqchimisiz?</source>
        <translation>Sign out?</translation>
    </message>
    <message>
        <source>%1 hisobidan chiqmoqchimisiz? Uning shu kompyuterdagi xabarlari o&apos;chiriladi, serverdagilari qoladi.</source>
        <translation>Sign out of %1? Its messages on this computer are deleted; those on the server stay.</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Sozlamalar</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Hisob</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Telefon raqam</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Raqamni o&apos;zgartirish</source>
        <translation>Changing the number</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Bio</source>
        <translation>Bio</translation>
    </message>
    <message>
        <source>Hamyon</source>
        <translation>Wallet</translation>
    </message>
    <message>
        <source>to&apos;ldirish</source>
        <translation>top up</translation>
    </message>
    <message>
        <source>Chat sozlamalari</source>
        <translation>Chat settings</translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>Maxfiylik va xavfsizlik</source>
        <translation>Privacy and security</translation>
    </message>
    <message>
        <source>Bildirishnomalar va ovozlar</source>
        <translation>Notifications and sounds</translation>
    </message>
    <message>
        <source>Ma&apos;lumotlar va xotira</source>
        <translation>Data and storage</translation>
    </message>
    <message>
        <source>Til</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Qurilmalar</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Yordam</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Savol berish</source>
        <translation>Ask a question</translation>
    </message>
    <message>
        <source>Yordam markazi</source>
        <translation>Help centre</translation>
    </message>
    <message>
        <source>Parlavo haqida</source>
        <translation>About Parlavo</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>onlayn</source>
        <translation>online</translation>
    </message>
    <message>
        <source>Orqaga</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Profilni tahrirlash</source>
        <translation>Edit profile</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Parlavo allaqachon ishlayapti: ikkinchi nusxa ochilmaydi.</source>
        <translation>Parlavo is already running: a second copy does not open.</translation>
    </message>
</context>
<context>
    <name>SubSettings</name>
    <message>
        <source>%1 px</source>
        <extracomment>Text size in pixels.</extracomment>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Hamma</source>
        <comment>privacy: who may</comment>
        <translation>Everybody</translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <comment>privacy: who may</comment>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Oxirgi faollik</source>
        <translation>Last seen</translation>
    </message>
    <message>
        <source>Avatar ko&apos;rinishi</source>
        <translation>Profile photo</translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroqlar</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>Guruhga qo&apos;shish</source>
        <translation>Adding to groups</translation>
    </message>
    <message>
        <source>Bloklanganlar</source>
        <translation>Blocked users</translation>
    </message>
    <message>
        <source>Ikki bosqichli parol (2FA)</source>
        <translation>Two-step verification (2FA)</translation>
    </message>
    <message>
        <source>Aktiv seanslar</source>
        <translation>Active sessions</translation>
    </message>
    <message>
        <source>Kesh hajmi</source>
        <extracomment>Megabytes.</extracomment>
        <translation>Cache size</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Avto-yuklab olish (mobil)</source>
        <translation>Download on mobile</translation>
    </message>
    <message>
        <source>Rasmlar</source>
        <comment>auto-download: photos</comment>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Avto-yuklab olish (Wi-Fi)</source>
        <translation>Download on Wi-Fi</translation>
    </message>
    <message>
        <source>Hammasi</source>
        <comment>auto-download: every kind of file</comment>
        <translation>All</translation>
    </message>
    <message>
        <source>Shaxsiy chatlar</source>
        <translation>Private chats</translation>
    </message>
    <message>
        <source>Guruhlar</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Xabar matni ko&apos;rinsin</source>
        <translation>Show message text</translation>
    </message>
    <message>
        <source>Ovoz</source>
        <comment>notifications: sound</comment>
        <translation>Sound</translation>
    </message>
</context>
<context>
    <name>SumFormat</name>
    <message>
        <source>%1 so&apos;m</source>
        <extracomment>An amount of money: %1 is the grouped number.</extracomment>
        <translation>%1 UZS</translation>
    </message>
</context>
<context>
    <name>TopUpDoneSheet</name>
    <message>
        <source>To&apos;ldirildi!</source>
        <translation>Topped up!</translation>
    </message>
    <message>
        <source>Demo rejim — real to&apos;lov keyingi bosqichda</source>
        <translation>Demo mode — real payments come later</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TopUpForm</name>
    <message>
        <source>%1 to&apos;ldirish</source>
        <extracomment>The top-up button: %1 is the amount with its currency.</extracomment>
        <translation>Top up %1</translation>
    </message>
    <message>
        <source>To&apos;ldirish</source>
        <translation>Top up</translation>
    </message>
    <message>
        <source>%1 (%2) hisobingizga qo&apos;shildi</source>
        <extracomment>%1 is the amount with its currency, %2 the payment method.</extracomment>
        <translation>%1 (%2) added to your balance</translation>
    </message>
    <message>
        <source>Minimal summa — %1</source>
        <translation>The minimum amount is %1</translation>
    </message>
    <message>
        <source>Bu summa hisobga sig&apos;maydi</source>
        <translation>This amount does not fit in the balance</translation>
    </message>
</context>
<context>
    <name>UserProfile</name>
    <message>
        <source>onlayn</source>
        <translation>online</translation>
    </message>
    <message>
        <source>Mobil</source>
        <comment>phone number kind</comment>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Bio</source>
        <translation>Bio</translation>
    </message>
    <message>
        <source>Xabar</source>
        <comment>profile action: write</comment>
        <translation>Message</translation>
    </message>
    <message>
        <source>Chat ochish</source>
        <translation>Opening the chat</translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroq</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Video</source>
        <comment>profile action: video call</comment>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video qo&apos;ng&apos;iroq</source>
        <translation>Video call</translation>
    </message>
    <message>
        <source>Ovozsiz</source>
        <comment>profile action: mute</comment>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Ovozsiz qilish</source>
        <translation>Muting</translation>
    </message>
    <message>
        <source>Bloklash</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Shikoyat qilish</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Shikoyat</source>
        <translation>Reporting</translation>
    </message>
    <message>
        <source>Yorlik yaratish</source>
        <translation>Add a shortcut</translation>
    </message>
    <message>
        <source>Yorlik</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Rasmlar</source>
        <comment>shared media tab</comment>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Umumiy rasmlar yo&apos;q</source>
        <translation>No shared photos</translation>
    </message>
    <message>
        <source>Fayllar</source>
        <comment>shared media tab</comment>
        <translation>Files</translation>
    </message>
    <message>
        <source>Umumiy fayllar yo&apos;q</source>
        <translation>No shared files</translation>
    </message>
    <message>
        <source>Havolalar</source>
        <comment>shared media tab</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Umumiy havolalar yo&apos;q</source>
        <translation>No shared links</translation>
    </message>
    <message>
        <source>Bloklash</source>
        <comment>the feature, in a coming-soon notice</comment>
        <translation>Blocking</translation>
    </message>
    <message>
        <source>Manzil</source>
        <translation>Address</translation>
    </message>
</context>
<context>
    <name>UserProfileScreen</name>
    <message>
        <source>Menyu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Rasmni ko&apos;rish</source>
        <translation>View photo</translation>
    </message>
    <message>
        <source>Umumiy media</source>
        <translation>Shared media</translation>
    </message>
</context>
<context>
    <name>WalletScreen</name>
    <message>
        <source>Hamyon</source>
        <translation>Wallet</translation>
    </message>
    <message>
        <source>Hisobni to&apos;ldirish</source>
        <translation>Top up the balance</translation>
    </message>
    <message>
        <source>Summa kiriting</source>
        <translation>Enter an amount</translation>
    </message>
    <message>
        <source>so&apos;m</source>
        <translation>UZS</translation>
    </message>
    <message>
        <source>To&apos;lov usuli</source>
        <translation>Payment method</translation>
    </message>
    <message>
        <source>Tranzaksiyalar tarixi</source>
        <translation>Transaction history</translation>
    </message>
    <message>
        <source>Hozircha tranzaksiyalar yo&apos;q</source>
        <translation>No transactions yet</translation>
    </message>
</context>
<context>
    <name>WalletTx</name>
    <message>
        <source>Hisob to&apos;ldirish</source>
        <translation>Top-up</translation>
    </message>
    <message>
        <source>Parlavo Premium (1 oy)</source>
        <translation>Parlavo Premium (1 month)</translation>
    </message>
    <message>
        <source>Hamyon</source>
        <translation>Wallet</translation>
    </message>
    <message>
        <source>Bank kartasi</source>
        <translation>Bank card</translation>
    </message>
</context>
</TS>
