<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="uz_UZ">
<context>
    <name>Fmt</name>
    <message>
        <source>Kecha</source>
        <comment>the day before today</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd.MM.yy</source>
        <extracomment>Date of a chat&apos;s last message older than yesterday (QDateTime format).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bugun</source>
        <comment>date chip: today</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <extracomment>Date chip of another year (QDate format: the month&apos;s name in the form that follows a day number).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d MMMM</source>
        <extracomment>Date chip of this year (QDate format: the month&apos;s name in the form that follows a day number).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yaqinda onlayn edi</source>
        <comment>last seen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hozirgina onlayn edi</source>
        <comment>last seen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n daqiqa oldin onlayn edi</source>
        <comment>last seen</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>bugun %1 da onlayn edi</source>
        <extracomment>Last seen today; %1 is the time (14:05).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kecha %1 da onlayn edi</source>
        <extracomment>Last seen yesterday; %1 is the time (14:05).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageScreen</name>
    <message>
        <source>Til</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsActions</name>
    <message>
        <source>Bio qo&apos;shish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yorug&apos;</source>
        <comment>theme</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tungi</source>
        <comment>theme</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tizim</source>
        <comment>theme: follow the desktop</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tizim sozlamasiga ergashish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yorug&apos; rejim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versiya %1 (build %2)</source>
        <extracomment>%1 is the version number, %2 the build&apos;s.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hisobdan chiqib bo&apos;lmadi: sozlamalar faylini yozib bo&apos;lmadi, disk to&apos;lgan bo&apos;lishi mumkin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubSettings</name>
    <message>
        <source>%1 px</source>
        <extracomment>Text size in pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hamma</source>
        <comment>privacy: who may</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <comment>privacy: who may</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oxirgi faollik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avatar ko&apos;rinishi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroqlar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guruhga qo&apos;shish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bloklanganlar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ikki bosqichli parol (2FA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktiv seanslar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kesh hajmi</source>
        <extracomment>Megabytes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avto-yuklab olish (mobil)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rasmlar</source>
        <comment>auto-download: photos</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avto-yuklab olish (Wi-Fi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammasi</source>
        <comment>auto-download: every kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shaxsiy chatlar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guruhlar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xabar matni ko&apos;rinsin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ovoz</source>
        <comment>notifications: sound</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
