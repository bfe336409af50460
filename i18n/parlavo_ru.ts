<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="uz_UZ">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Zamonaviy messenger platformasi</source>
        <translation>Современная платформа для общения</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>AccountScreen</name>
    <message>
        <source>Hisob bilan kirish</source>
        <translation>Вход в аккаунт</translation>
    </message>
    <message>
        <source>XMPP serveridagi hisobingiz manzili va paroli</source>
        <translation>Адрес и пароль аккаунта на XMPP-сервере</translation>
    </message>
    <message>
        <source>ism@server.uz</source>
        <extracomment>An example address: &quot;ism&quot; is &quot;name&quot;; keep the @ and a server name.</extracomment>
        <translation>name@server.uz</translation>
    </message>
    <message>
        <source>Hisob manzili</source>
        <translation>Адрес аккаунта</translation>
    </message>
    <message>
        <source>Parol</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Qo&apos;shimcha</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Server (masalan, xmpp.server.uz)</source>
        <translation>Сервер (напр. xmpp.server.uz)</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Port (masalan, 5222)</source>
        <translation>Порт (напр. 5222)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Bo&apos;sh qolsa, server manzildagi nomdan topiladi.</source>
        <translation>Если оставить пустым, сервер найдётся по имени в адресе.</translation>
    </message>
    <message>
        <source>SHA-256 barmoq izi</source>
        <translation>Отпечаток SHA-256</translation>
    </message>
    <message>
        <source>Ishonish</source>
        <translation>Доверять</translation>
    </message>
    <message>
        <source>Ulanmoqda...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Kirish</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Hisob yaratilmoqda...</source>
        <translation>Создание аккаунта...</translation>
    </message>
    <message>
        <source>Yangi hisob yaratish</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Hisobdan chiqish</source>
        <translation>Выйти из аккаунта</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>AccountSignIn</name>
    <message>
        <source>Manzil yoki parol noto&apos;g&apos;ri.</source>
        <translation>Неверный адрес или пароль.</translation>
    </message>
    <message>
        <source>Serverga ulanib bo&apos;lmadi: manzilni, tarmoqni va &quot;Qo&apos;shimcha&quot; sozlamalarini tekshiring.</source>
        <translation>Не удалось подключиться к серверу: проверьте адрес, сеть и настройки в разделе «Дополнительно».</translation>
    </message>
    <message>
        <source>Server sertifikatini tizim tasdiqlamadi: quyidagi barmoq izi server egasi bergani bilan bir xil bo&apos;lsagina ishoning.</source>
        <translation>Система не подтвердила сертификат сервера: доверяйте ему, только если отпечаток ниже совпадает с тем, что дал владелец сервера.</translation>
    </message>
    <message>
        <source>Server ulanishni rad etdi: manzildagi server nomini tekshiring yoki keyinroq urinib ko&apos;ring.</source>
        <translation>Сервер отклонил подключение: проверьте имя сервера в адресе или попробуйте позже.</translation>
    </message>
    <message>
        <source>Bu nom band: boshqa nom tanlang.</source>
        <translation>Это имя занято: выберите другое.</translation>
    </message>
    <message>
        <source>Bu server yangi hisob yaratishga ruxsat bermaydi.</source>
        <translation>Этот сервер не разрешает создавать аккаунты.</translation>
    </message>
    <message>
        <source>Manzilni ism@server.uz ko&apos;rinishida yozing.</source>
        <translation>Введите адрес в виде name@server.uz.</translation>
    </message>
    <message>
        <source>Server nomi noto&apos;g&apos;ri: masalan, xmpp.server.uz yoki 192.168.1.10.</source>
        <translation>Неверное имя сервера: например, xmpp.server.uz или 192.168.1.10.</translation>
    </message>
    <message>
        <source>Port 1 dan 65535 gacha bo&apos;lgan son bo&apos;lsin yoki bo&apos;sh qolsin.</source>
        <translation>Порт — число от 1 до 65535, или оставьте его пустым.</translation>
    </message>
    <message>
        <source>Bu kompyuterda parollar xizmati ishlamaydi, shuning uchun parol saqlanmagan: uni qayta kiriting.</source>
        <translation>На этом компьютере не работает служба паролей, поэтому пароль не сохранён: введите его снова.</translation>
    </message>
    <message>
        <source>Bu hisobning paroli saqlanmagan: uni qayta kiriting.</source>
        <translation>Пароль этого аккаунта не сохранён: введите его снова.</translation>
    </message>
    <message>
        <source>Parolni parollar xizmatidan o&apos;qib bo&apos;lmadi: uni qayta kiriting.</source>
        <translation>Не удалось прочитать пароль из службы паролей: введите его снова.</translation>
    </message>
    <message>
        <source>Parol saqlanmadi: parollar xizmati ishlamayapti yoki uni qabul qilmadi, keyingi safar parol yana so&apos;raladi.</source>
        <translation>Пароль не сохранён: служба паролей не работает или не приняла его, в следующий раз пароль будет запрошен снова.</translation>
    </message>
</context>
<context>
    <name>AppBootstrap</name>
    <message>
        <source>Sozlamalar faylini yozib bo&apos;lmaydi: o&apos;zgarishlar saqlanmaydi</source>
        <translation>Файл настроек недоступен для записи: изменения не сохранятся</translation>
    </message>
    <message>
        <source>Sozlamalar faylini o&apos;qib bo&apos;lmadi: o&apos;zgarishlar saqlanmaydi</source>
        <translation>Не удалось прочитать файл настроек: изменения не сохранятся</translation>
    </message>
    <message>
        <source>Sozlamalarni saqlab bo&apos;lmadi: disk to&apos;lgan bo&apos;lishi mumkin, keyingi o&apos;zgarishda yana urinib ko&apos;riladi</source>
        <translation>Не удалось сохранить настройки: возможно, диск заполнен. Попробуем снова при следующем изменении</translation>
    </message>
</context>
<context>
    <name>AvatarViewer</name>
    <message>
        <source>Rasmni ko&apos;rish</source>
        <translation>Просмотр фото</translation>
    </message>
</context>
<context>
    <name>BalanceCard</name>
    <message>
        <source>Parlavo Hamyon</source>
        <translation>Кошелёк Parlavo</translation>
    </message>
    <message>
        <source>Joriy balans</source>
        <translation>Текущий баланс</translation>
    </message>
</context>
<context>
    <name>BubbleFile</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
</context>
<context>
    <name>BubbleForward</name>
    <message>
        <source>Yo&apos;naltirilgan: %1</source>
        <translation>Переслано от %1</translation>
    </message>
</context>
<context>
    <name>Chat</name>
    <message>
        <source>Saqlangan xabarlar</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Guruh</source>
        <translation>Группа</translation>
    </message>
</context>
<context>
    <name>ChatAlerts</name>
    <message>
        <source>Yangi xabar</source>
        <comment>a notification that hides the text</comment>
        <translation>Новое сообщение</translation>
    </message>
    <message numerus="yes">
        <source>%n ta yangi xabar</source>
        <comment>a notification that stands for several messages of one chat</comment>
        <translation>
            <numerusform>%n новое сообщение</numerusform>
            <numerusform>%n новых сообщения</numerusform>
            <numerusform>%n новых сообщений</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChatComposer</name>
    <message>
        <source>Xabar juda uzun: faqat dastlabki %1 belgi qo&apos;shildi</source>
        <extracomment>%1 is the most characters a message holds.</extracomment>
        <translation>Сообщение слишком длинное: вставлены только первые %1 символов</translation>
    </message>
    <message>
        <source>Galereya</source>
        <translation>Галерея</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Fayl</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Joylashuv</source>
        <translation>Геопозиция</translation>
    </message>
</context>
<context>
    <name>ChatInputBar</name>
    <message>
        <source>Tahrirlashni bekor qilish</source>
        <translation>Отменить редактирование</translation>
    </message>
    <message>
        <source>Javobni bekor qilish</source>
        <translation>Отменить ответ</translation>
    </message>
    <message>
        <source>Klaviatura</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation>Эмодзи</translation>
    </message>
    <message>
        <source>Xabar</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Biriktirish</source>
        <translation>Прикрепить</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Yuborish</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Ovozli xabar</source>
        <translation>Голосовое сообщение</translation>
    </message>
</context>
<context>
    <name>ChatListActions</name>
    <message>
        <source>Pin&apos;dan olish</source>
        <translation>Открепить</translation>
    </message>
    <message>
        <source>Pin qilish</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>Ovozni yoqish</source>
        <translation>Включить звук</translation>
    </message>
    <message>
        <source>Ovozsiz qilish</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>O&apos;qildi deb belgilash</source>
        <translation>Отметить как прочитанное</translation>
    </message>
    <message>
        <source>Arxivlash</source>
        <translation>Архивировать</translation>
    </message>
    <message>
        <source>Chatni o&apos;chirish</source>
        <translation>Удалить чат</translation>
    </message>
    <message>
        <source>%1 arxivlandi</source>
        <extracomment>%1 is the chat&apos;s name.</extracomment>
        <translation>Чат «%1» в архиве</translation>
    </message>
    <message>
        <source>%1 bilan suhbat o&apos;chirilsinmi?</source>
        <extracomment>%1 is the chat&apos;s name.</extracomment>
        <translation>Удалить чат «%1»?</translation>
    </message>
    <message>
        <source>Bekor</source>
        <comment>undo</comment>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Ulanmoqda...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Yangi suhbat</source>
        <translation>Новый чат</translation>
    </message>
    <message>
        <source>Server bu hisobning parolini qabul qilmadi: qayta kiring.</source>
        <translation>Сервер не принял пароль этой учётной записи: войдите снова.</translation>
    </message>
    <message>
        <source>Server sertifikati ishonilganidan boshqa, shuning uchun ulanilmadi: qayta kiring va uni tekshiring.</source>
        <translation>Сертификат сервера не тот, которому вы доверяли, поэтому подключение не выполнено: войдите снова и проверьте его.</translation>
    </message>
    <message>
        <source>Qayta kirish</source>
        <translation>Войти снова</translation>
    </message>
</context>
<context>
    <name>ChatListModel</name>
    <message>
        <source>Siz: %1</source>
        <extracomment>The preview of the user&apos;s own last message; %1 is the message.</extracomment>
        <translation>Вы: %1</translation>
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
            <numerusform>%n непрочитанное</numerusform>
            <numerusform>%n непрочитанных</numerusform>
            <numerusform>%n непрочитанных</numerusform>
        </translation>
    </message>
    <message>
        <source>oxirgi xabar: %1</source>
        <extracomment>Read out for a chat: %1 is its last message, or that someone is typing.</extracomment>
        <translation>последнее сообщение: %1</translation>
    </message>
    <message>
        <source>yozmoqda...</source>
        <translation>печатает...</translation>
    </message>
</context>
<context>
    <name>ChatListScreen</name>
    <message>
        <source>Menyuni ochish</source>
        <translation>Открыть меню</translation>
    </message>
    <message>
        <source>Qidirish...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Qidiruvni yopish</source>
        <translation>Закрыть поиск</translation>
    </message>
    <message>
        <source>Qidirish</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Chatlar</source>
        <translation>Чаты</translation>
    </message>
    <message>
        <source>Birinchi suhbatni boshlang</source>
        <translation>Начните первый разговор</translation>
    </message>
    <message>
        <source>Kontaktlaringizni taklif qiling</source>
        <translation>Пригласите свои контакты</translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>Yangi suhbat</source>
        <translation>Новый чат</translation>
    </message>
    <message>
        <source>Chatni o&apos;chirish</source>
        <translation>Удалить чат</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>ChatScreen</name>
    <message>
        <source>Qo&apos;ng&apos;iroq</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>Menyu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Qidiruv</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Chat ichida qidiruv</source>
        <translation>Поиск по чату</translation>
    </message>
    <message>
        <source>Chatni tozalash</source>
        <translation>Очистить чат</translation>
    </message>
    <message>
        <source>Tozalash</source>
        <translation>Очистка чата</translation>
    </message>
    <message>
        <source>Chat topilmadi</source>
        <translation>Чат не найден</translation>
    </message>
    <message>
        <source>Eng yangi xabarga</source>
        <translation>К последнему сообщению</translation>
    </message>
    <message>
        <source>Xabarni o&apos;chirish</source>
        <translation>Удалить сообщение</translation>
    </message>
    <message>
        <source>Bu xabar o&apos;chirilsinmi?</source>
        <translation>Удалить это сообщение?</translation>
    </message>
    <message>
        <source>Hammadan o&apos;chirish</source>
        <translation>Удалить у всех</translation>
    </message>
</context>
<context>
    <name>ChatScreenActions</name>
    <message>
        <source>Yangi xabar, %1: %2</source>
        <extracomment>Read out when a message arrives: %1 is the sender&apos;s name, %2 the message.</extracomment>
        <translation>Новое сообщение, %1: %2</translation>
    </message>
    <message>
        <source>yozmoqda...</source>
        <translation>печатает...</translation>
    </message>
    <message>
        <source>bulut xotira</source>
        <comment>the saved messages&apos; status line</comment>
        <translation>облачное хранилище</translation>
    </message>
    <message numerus="yes">
        <source>%n a&apos;zo, %1 onlayn</source>
        <comment>group status</comment>
        <extracomment>A group&apos;s status line: %n is the count of members, %1 how many of them are online.</extracomment>
        <translation>
            <numerusform>%n участник, %1 в сети</numerusform>
            <numerusform>%n участника, %1 в сети</numerusform>
            <numerusform>%n участников, %1 в сети</numerusform>
        </translation>
    </message>
    <message>
        <source>onlayn</source>
        <translation>в сети</translation>
    </message>
    <message>
        <source>Ovozni yoqish</source>
        <translation>Включить звук</translation>
    </message>
    <message>
        <source>Ovozsiz qilish</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>Qayta yuborish</source>
        <translation>Отправить снова</translation>
    </message>
    <message>
        <source>Javob berish</source>
        <translation>Ответить</translation>
    </message>
    <message>
        <source>Nusxalash</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Yo&apos;naltirish</source>
        <translation>Переслать</translation>
    </message>
    <message>
        <source>Tahrirlash</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Pin qilish</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Siz</source>
        <comment>the user, as the author of a message</comment>
        <translation>Вы</translation>
    </message>
    <message>
        <source>Nusxalandi</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Pin</source>
        <comment>pinning a message</comment>
        <translation>Закрепление</translation>
    </message>
    <message>
        <source>Tahrirlash</source>
        <comment>the bar over the field while a message is edited</comment>
        <translation>Редактирование</translation>
    </message>
    <message>
        <source>Bu qurilmadan o&apos;chirish</source>
        <translation>Удалить на этом устройстве</translation>
    </message>
    <message>
        <source>Hammadan o&apos;chirish</source>
        <translation>Удалить у всех</translation>
    </message>
</context>
<context>
    <name>ChatSettingsScreen</name>
    <message>
        <source>Chat sozlamalari</source>
        <translation>Настройки чатов</translation>
    </message>
    <message>
        <source>Matn o&apos;lchami</source>
        <translation>Размер текста</translation>
    </message>
    <message>
        <source>Salom! Bu xabar shunday ko&apos;rinadi 😊</source>
        <translation>Привет! Так будет выглядеть сообщение 😊</translation>
    </message>
    <message>
        <source>Chat fon rasmi</source>
        <translation>Фон чата</translation>
    </message>
    <message>
        <source>Bubble burchagi</source>
        <translation>Скругление пузырей</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 пкс</translation>
    </message>
</context>
<context>
    <name>ChatSwipeRow</name>
    <message>
        <source>yozmoqda...</source>
        <translation>печатает...</translation>
    </message>
    <message>
        <source>O&apos;qildi</source>
        <translation>Прочитано</translation>
    </message>
    <message>
        <source>Arxiv</source>
        <translation>Архив</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shu yordamni ko&apos;rsatadi va chiqadi.</source>
        <translation>Показывает эту справку и выходит.</translation>
    </message>
    <message>
        <source>Versiyani ko&apos;rsatadi va chiqadi.</source>
        <translation>Показывает версию и выходит.</translation>
    </message>
    <message>
        <source>Parlavo — messenjer.</source>
        <translation>Parlavo — мессенджер.</translation>
    </message>
    <message>
        <source>Ishlatish: parlavo [parametrlar]
%1

Parametrlar:
</source>
        <extracomment>The head of --help: %1 is what the program is.</extracomment>
        <translation>Использование: parlavo [параметры]
%1

Параметры:
</translation>
    </message>
    <message>
        <source>noma&apos;lum parametr: %1</source>
        <translation>неизвестный параметр: %1</translation>
    </message>
    <message>
        <source>kutilmagan argument: %1</source>
        <translation>неожиданный аргумент: %1</translation>
    </message>
    <message>
        <source>parlavo: %1
parlavo --help ko&apos;rsatmalarni ko&apos;rsatadi.
</source>
        <extracomment>%1 is what was wrong with the command line.</extracomment>
        <translation>parlavo: %1
parlavo --help покажет справку.
</translation>
    </message>
</context>
<context>
    <name>ContactRequestList</name>
    <message>
        <source>Kontakt so&apos;rovlari: %1</source>
        <extracomment>The chat list&apos;s row that opens the pending contact requests, for a screen reader; %1 is how many.</extracomment>
        <translation>Запросы в контакты: %1</translation>
    </message>
</context>
<context>
    <name>ContactRequestsRow</name>
    <message>
        <source>Kontakt so&apos;rovlari</source>
        <translation>Запросы в контакты</translation>
    </message>
</context>
<context>
    <name>ContactRequestsScreen</name>
    <message>
        <source>Kontakt so&apos;rovlari</source>
        <translation>Запросы в контакты</translation>
    </message>
    <message>
        <source>Sizni kontaktlariga qo&apos;shmoqchi</source>
        <translation>Хочет добавить вас в контакты</translation>
    </message>
    <message>
        <source>Qabul qilish</source>
        <translation>Принять</translation>
    </message>
    <message>
        <source>Rad etish</source>
        <translation>Отклонить</translation>
    </message>
</context>
<context>
    <name>DataStorageScreen</name>
    <message>
        <source>Ma&apos;lumotlar va xotira</source>
        <translation>Данные и память</translation>
    </message>
</context>
<context>
    <name>DeleteMessageDialog</name>
    <message>
        <source>Xabarni o&apos;chirish</source>
        <translation>Удалить сообщение</translation>
    </message>
    <message>
        <source>Bu xabar o&apos;chirilsinmi?</source>
        <translation>Удалить это сообщение?</translation>
    </message>
    <message>
        <source>Bekor</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Ochish</source>
        <comment>open the chat</comment>
        <translation>Открыть</translation>
    </message>
</context>
<context>
    <name>DevicesScreen</name>
    <message>
        <source>Qurilmalar</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Bu qurilma</source>
        <translation>Это устройство</translation>
    </message>
    <message>
        <source>Boshqa barcha seanslarni yakunlash</source>
        <translation>Завершить другие сеансы</translation>
    </message>
</context>
<context>
    <name>DrawerActions</name>
    <message>
        <source>Yangi guruh</source>
        <translation>Новая группа</translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroqlar</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Saqlangan xabarlar</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Hamyon</source>
        <translation>Кошелёк</translation>
    </message>
    <message>
        <source>Sozlamalar</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Do&apos;stni taklif qilish</source>
        <translation>Пригласить друга</translation>
    </message>
    <message>
        <source>Taklif havolasi</source>
        <translation>Ссылка-приглашение</translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation>Ночной режим</translation>
    </message>
    <message>
        <source>Kunduzgi rejim</source>
        <translation>Дневной режим</translation>
    </message>
</context>
<context>
    <name>Fmt</name>
    <message>
        <source>Kecha</source>
        <comment>the day before today</comment>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>dd.MM.yy</source>
        <extracomment>Date of a chat&apos;s last message older than yesterday (QDateTime format).</extracomment>
        <translation>dd.MM.yy</translation>
    </message>
    <message>
        <source>Bugun</source>
        <comment>date chip: today</comment>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <extracomment>Date chip of another year (QDate format: the month&apos;s name in the form that follows a day number).</extracomment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>d MMMM</source>
        <extracomment>Date chip of this year (QDate format: the month&apos;s name in the form that follows a day number).</extracomment>
        <translation>d MMMM</translation>
    </message>
    <message>
        <source>yaqinda onlayn edi</source>
        <comment>last seen</comment>
        <translation>был(а) недавно</translation>
    </message>
    <message>
        <source>hozirgina onlayn edi</source>
        <comment>last seen</comment>
        <translation>был(а) только что</translation>
    </message>
    <message numerus="yes">
        <source>%n daqiqa oldin onlayn edi</source>
        <comment>last seen</comment>
        <translation>
            <numerusform>был(а) %n минуту назад</numerusform>
            <numerusform>был(а) %n минуты назад</numerusform>
            <numerusform>был(а) %n минут назад</numerusform>
        </translation>
    </message>
    <message>
        <source>bugun %1 da onlayn edi</source>
        <extracomment>Last seen today; %1 is the time (14:05).</extracomment>
        <translation>был(а) сегодня в %1</translation>
    </message>
    <message>
        <source>kecha %1 da onlayn edi</source>
        <extracomment>Last seen yesterday; %1 is the time (14:05).</extracomment>
        <translation>был(а) вчера в %1</translation>
    </message>
</context>
<context>
    <name>LanguageScreen</name>
    <message>
        <source>Til</source>
        <translation>Язык</translation>
    </message>
</context>
<context>
    <name>MessageEntry</name>
    <message>
        <source>O&apos;qilmagan xabarlar</source>
        <translation>Непрочитанные сообщения</translation>
    </message>
    <message>
        <source>tahrirlangan</source>
        <translation>изменено</translation>
    </message>
</context>
<context>
    <name>MessageListModel</name>
    <message>
        <source>Siz</source>
        <comment>the user, as the author of a message</comment>
        <translation>Вы</translation>
    </message>
    <message>
        <source>hujjat.pdf</source>
        <extracomment>The file name of a file message that came without one.</extracomment>
        <translation>документ.pdf</translation>
    </message>
    <message>
        <source>Rasm</source>
        <extracomment>A photo read out with its caption (%1).</extracomment>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Rasm: %1</source>
        <translation>Фото: %1</translation>
    </message>
    <message>
        <source>Ovozli xabar</source>
        <translation>Голосовое сообщение</translation>
    </message>
    <message>
        <source>Fayl: %1</source>
        <extracomment>A file read out with its name (%1).</extracomment>
        <translation>Файл: %1</translation>
    </message>
    <message>
        <source>tahrirlangan</source>
        <comment>message</comment>
        <translation>изменено</translation>
    </message>
    <message>
        <source>yuborilmoqda</source>
        <comment>message status</comment>
        <translation>отправляется</translation>
    </message>
    <message>
        <source>yuborildi</source>
        <comment>message status</comment>
        <translation>отправлено</translation>
    </message>
    <message>
        <source>yetkazildi</source>
        <comment>message status</comment>
        <translation>доставлено</translation>
    </message>
    <message>
        <source>o&apos;qildi</source>
        <comment>message status</comment>
        <translation>прочитано</translation>
    </message>
    <message>
        <source>yuborilmadi</source>
        <comment>message status</comment>
        <translation>не отправлено</translation>
    </message>
</context>
<context>
    <name>MessageStore</name>
    <message>
        <source>Xabarlar bazasi shikastlangan ekan: u chetga olib qo&apos;yildi va yangisi ochildi.</source>
        <translation>База сообщений оказалась повреждена: она отложена в сторону, открыта новая.</translation>
    </message>
    <message>
        <source>Xabarlar bazasi ilovaning yangiroq versiyasiga tegishli: u chetga olib qo&apos;yildi va yangisi ochildi.</source>
        <translation>База сообщений создана более новой версией приложения: она отложена в сторону, открыта новая.</translation>
    </message>
    <message>
        <source>Xabarlar bazasi faqat o&apos;qish uchun ekan: u chetga olib qo&apos;yildi, xabarlar uning nusxasida davom etadi.</source>
        <translation>База сообщений доступна только для чтения: она отложена в сторону, сообщения продолжаются в её копии.</translation>
    </message>
    <message>
        <source>Xabarlar papkasiga yozib bo&apos;lmaydi: bu safar yangi xabarlar saqlanmaydi.</source>
        <translation>Папка сообщений недоступна для записи: в этот раз новые сообщения не сохранятся.</translation>
    </message>
    <message>
        <source>Xabarlar bazasi boshqa dasturda band: bu safar yangi xabarlar saqlanmaydi.</source>
        <translation>База сообщений занята другой программой: в этот раз новые сообщения не сохранятся.</translation>
    </message>
    <message>
        <source>Diskda joy qolmadi: yangi xabarlar saqlanmayapti.</source>
        <translation>На диске не осталось места: новые сообщения не сохраняются.</translation>
    </message>
    <message>
        <source>Xabarni saqlab bo&apos;lmadi.</source>
        <translation>Не удалось сохранить сообщение.</translation>
    </message>
</context>
<context>
    <name>MessageWords</name>
    <message>
        <source>Rasm</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Ovozli xabar</source>
        <translation>Голосовое сообщение</translation>
    </message>
    <message>
        <source>Fayl</source>
        <translation>Файл</translation>
    </message>
</context>
<context>
    <name>NewChatForm</name>
    <message>
        <source>Manzil ism@server.uz ko&apos;rinishida bo&apos;lsin</source>
        <translation>Адрес должен быть в виде name@server.uz</translation>
    </message>
    <message>
        <source>Yangi suhbat</source>
        <translation>Новый чат</translation>
    </message>
</context>
<context>
    <name>NewChatScreen</name>
    <message>
        <source>Yangi chat</source>
        <translation>Новый чат</translation>
    </message>
    <message>
        <source>Suhbatdoshingizning manzilini yozing</source>
        <translation>Введите адрес собеседника</translation>
    </message>
    <message>
        <source>ism@server.uz</source>
        <extracomment>An example address: &quot;ism&quot; is &quot;name&quot;; keep the @ and a server name.</extracomment>
        <translation>name@server.uz</translation>
    </message>
    <message>
        <source>Manzil</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Chatni boshlash</source>
        <translation>Начать чат</translation>
    </message>
</context>
<context>
    <name>NotFoundScreen</name>
    <message>
        <source>Sahifa topilmadi</source>
        <translation>Страница не найдена</translation>
    </message>
    <message>
        <source>Bosh sahifaga</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>NoticeHost</name>
    <message>
        <source>%1 — keyingi bosqichda</source>
        <extracomment>A feature not there yet: %1 is its name.</extracomment>
        <translation>%1 — в следующей версии</translation>
    </message>
</context>
<context>
    <name>NotificationsScreen</name>
    <message>
        <source>Bildirishnomalar va ovozlar</source>
        <translation>Уведомления и звуки</translation>
    </message>
</context>
<context>
    <name>OnboardingController</name>
    <message>
        <source>Tez</source>
        <translation>Быстро</translation>
    </message>
    <message>
        <source>Xabarlaringiz dunyodagi eng tez
serverlar orqali yetkaziladi</source>
        <translation>Сообщения доставляются через
самые быстрые серверы в мире</translation>
    </message>
    <message>
        <source>Xavfsiz</source>
        <translation>Безопасно</translation>
    </message>
    <message>
        <source>Yozishmalaringiz shifrlangan —
faqat siz va suhbatdoshingiz o&apos;qiydi</source>
        <translation>Переписка зашифрована —
её читаете только вы и собеседник</translation>
    </message>
    <message>
        <source>Bepul</source>
        <translation>Бесплатно</translation>
    </message>
    <message>
        <source>Parlavo doim bepul.
Reklama yo&apos;q, cheklov yo&apos;q</source>
        <translation>Parlavo всегда бесплатен.
Без рекламы и ограничений</translation>
    </message>
    <message>
        <source>Boshlash</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Keyingisi</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>OnboardingScreen</name>
    <message>
        <source>Parlavo bilan tanishuv</source>
        <translation>Знакомство с Parlavo</translation>
    </message>
    <message>
        <source>O&apos;tkazib yuborish</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>OtpEntry</name>
    <message>
        <source>%1 raqamiga SMS yubordik</source>
        <extracomment>%1 is the phone number the code went to.</extracomment>
        <translation>Мы отправили SMS на %1</translation>
    </message>
</context>
<context>
    <name>OtpScreen</name>
    <message>
        <source>Kodni kiriting</source>
        <translation>Введите код</translation>
    </message>
    <message>
        <source>Tasdiqlash kodi</source>
        <translation>Код подтверждения</translation>
    </message>
    <message>
        <source>Kodni qayta yuborish</source>
        <translation>Отправить код ещё раз</translation>
    </message>
    <message>
        <source>Demo rejim: istalgan 5 raqamni kiriting</source>
        <translation>Демо-режим: введите любые 5 цифр</translation>
    </message>
</context>
<context>
    <name>ParlavoApp</name>
    <message>
        <source>Chatni tanlang</source>
        <translation>Выберите чат</translation>
    </message>
</context>
<context>
    <name>PhoneFormat</name>
    <message>
        <source>O&apos;zbekiston</source>
        <translation>Узбекистан</translation>
    </message>
    <message>
        <source>Rossiya</source>
        <translation>Россия</translation>
    </message>
    <message>
        <source>Qozog&apos;iston</source>
        <translation>Казахстан</translation>
    </message>
    <message>
        <source>Qirg&apos;iziston</source>
        <translation>Киргизия</translation>
    </message>
    <message>
        <source>Tojikiston</source>
        <translation>Таджикистан</translation>
    </message>
    <message>
        <source>Turkmaniston</source>
        <translation>Туркменистан</translation>
    </message>
    <message>
        <source>Turkiya</source>
        <translation>Турция</translation>
    </message>
    <message>
        <source>AQSH</source>
        <translation>США</translation>
    </message>
</context>
<context>
    <name>PhoneScreen</name>
    <message>
        <source>Telefon raqamingiz</source>
        <translation>Ваш номер телефона</translation>
    </message>
    <message>
        <source>Tasdiqlash kodi SMS orqali yuboriladi</source>
        <translation>Код подтверждения придёт по SMS</translation>
    </message>
    <message>
        <source>Davlatni tanlash: %1</source>
        <translation>Выбор страны: %1</translation>
    </message>
    <message>
        <source>Telefon raqami</source>
        <translation>Номер телефона</translation>
    </message>
    <message>
        <source>Davom etish</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Davlatni tanlang</source>
        <translation>Выберите страну</translation>
    </message>
    <message>
        <source>Hisob bilan kirish</source>
        <translation>Войти через аккаунт</translation>
    </message>
</context>
<context>
    <name>PlaceholderScreen</name>
    <message>
        <source>Bu sahifa tayyorlanmoqda</source>
        <translation>Эта страница ещё готовится</translation>
    </message>
</context>
<context>
    <name>PrivacyScreen</name>
    <message>
        <source>Maxfiylik va xavfsizlik</source>
        <translation>Приватность и безопасность</translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>%1 %2 %3 • onlayn</source>
        <extracomment>This computer on the devices page: %1 is the product, %2 the system, %3 the version.</extracomment>
        <translation>%1 %2 %3 • в сети</translation>
    </message>
</context>
<context>
    <name>ProfileSetup</name>
    <message>
        <source>Rasm yuklash</source>
        <translation>Загрузка фото</translation>
    </message>
</context>
<context>
    <name>ProfileSetupScreen</name>
    <message>
        <source>Profilingiz</source>
        <translation>Ваш профиль</translation>
    </message>
    <message>
        <source>Ismingizni kiriting va rasm qo&apos;ying</source>
        <translation>Введите имя и добавьте фото</translation>
    </message>
    <message>
        <source>Rasm yuklash</source>
        <translation>Загрузить фото</translation>
    </message>
    <message>
        <source>Ism (majburiy)</source>
        <translation>Имя (обязательно)</translation>
    </message>
    <message>
        <source>Familiya (ixtiyoriy)</source>
        <translation>Фамилия (необязательно)</translation>
    </message>
    <message>
        <source>Boshlash</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>PvAppBar</name>
    <message>
        <source>Orqaga</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>PvConfirmDialog</name>
    <message>
        <source>Bekor</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ResendCountdown</name>
    <message>
        <source>Qayta yuborish: %1</source>
        <extracomment>%1 is the time left before a new code may be asked for (0:42).</extracomment>
        <translation>Отправить снова через %1</translation>
    </message>
    <message>
        <source>Kod qayta yuborildi (demo)</source>
        <translation>Код отправлен снова (демо)</translation>
    </message>
</context>
<context>
    <name>SettingsActions</name>
    <message>
        <source>Bio qo&apos;shish</source>
        <translation>Добавить о себе</translation>
    </message>
    <message>
        <source>Yorug&apos;</source>
        <comment>theme</comment>
        <translation>Светлый</translation>
    </message>
    <message>
        <source>Tungi</source>
        <comment>theme</comment>
        <translation>Ночной</translation>
    </message>
    <message>
        <source>Tizim</source>
        <comment>theme: follow the desktop</comment>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Tizim sozlamasiga ergashish</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Yorug&apos; rejim</source>
        <translation>Светлый режим</translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation>Ночной режим</translation>
    </message>
    <message>
        <source>Versiya %1 (build %2)</source>
        <extracomment>%1 is the version number, %2 the build&apos;s.</extracomment>
        <translation>Версия %1 (сборка %2)</translation>
    </message>
    <message>
        <source>Hisobdan chiqib bo&apos;lmadi: sozlamalar faylini yozib bo&apos;lmadi, disk to&apos;lgan bo&apos;lishi mumkin</source>
        <translation>Не удалось выйти из аккаунта: файл настроек недоступен для записи, возможно, диск заполнен</translation>
    </message>
    <message>
        <source>Hisobdan chiqmoqchimisiz?</source>
        <translation>Выйти из аккаунта?</translation>
    </message>
    <message>
        <source>%1 hisobidan chiqmoqchimisiz? Uning shu kompyuterdagi xabarlari o&apos;chiriladi, serverdagilari qoladi.</source>
        <translation>Выйти из аккаунта %1? Его сообщения на этом компьютере будут удалены, на сервере останутся.</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Sozlamalar</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Hisob</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <source>Telefon raqam</source>
        <translation>Номер телефона</translation>
    </message>
    <message>
        <source>Raqamni o&apos;zgartirish</source>
        <translation>Смена номера</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Bio</source>
        <translation>О себе</translation>
    </message>
    <message>
        <source>Hamyon</source>
        <translation>Кошелёк</translation>
    </message>
    <message>
        <source>to&apos;ldirish</source>
        <translation>пополнить</translation>
    </message>
    <message>
        <source>Chat sozlamalari</source>
        <translation>Настройки чатов</translation>
    </message>
    <message>
        <source>Tungi rejim</source>
        <translation>Ночной режим</translation>
    </message>
    <message>
        <source>Maxfiylik va xavfsizlik</source>
        <translation>Приватность и безопасность</translation>
    </message>
    <message>
        <source>Bildirishnomalar va ovozlar</source>
        <translation>Уведомления и звуки</translation>
    </message>
    <message>
        <source>Ma&apos;lumotlar va xotira</source>
        <translation>Данные и память</translation>
    </message>
    <message>
        <source>Til</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Qurilmalar</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Yordam</source>
        <translation>Помощь</translation>
    </message>
    <message>
        <source>Savol berish</source>
        <translation>Задать вопрос</translation>
    </message>
    <message>
        <source>Yordam markazi</source>
        <translation>Центр помощи</translation>
    </message>
    <message>
        <source>Parlavo haqida</source>
        <translation>О Parlavo</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>onlayn</source>
        <translation>в сети</translation>
    </message>
    <message>
        <source>Orqaga</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Profilni tahrirlash</source>
        <translation>Редактировать профиль</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Parlavo allaqachon ishlayapti: ikkinchi nusxa ochilmaydi.</source>
        <translation>Parlavo уже запущен: вторая копия не откроется.</translation>
    </message>
</context>
<context>
    <name>SubSettings</name>
    <message>
        <source>%1 px</source>
        <extracomment>Text size in pixels.</extracomment>
        <translation>%1 пкс</translation>
    </message>
    <message>
        <source>Hamma</source>
        <comment>privacy: who may</comment>
        <translation>Все</translation>
    </message>
    <message>
        <source>Kontaktlar</source>
        <comment>privacy: who may</comment>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>Oxirgi faollik</source>
        <translation>Последняя активность</translation>
    </message>
    <message>
        <source>Avatar ko&apos;rinishi</source>
        <translation>Фото профиля</translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroqlar</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Guruhga qo&apos;shish</source>
        <translation>Добавление в группы</translation>
    </message>
    <message>
        <source>Bloklanganlar</source>
        <translation>Заблокированные</translation>
    </message>
    <message>
        <source>Ikki bosqichli parol (2FA)</source>
        <translation>Двухэтапная проверка (2FA)</translation>
    </message>
    <message>
        <source>Aktiv seanslar</source>
        <translation>Активные сеансы</translation>
    </message>
    <message>
        <source>Kesh hajmi</source>
        <extracomment>Megabytes.</extracomment>
        <translation>Размер кэша</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>Avto-yuklab olish (mobil)</source>
        <translation>Автозагрузка (моб. сеть)</translation>
    </message>
    <message>
        <source>Rasmlar</source>
        <comment>auto-download: photos</comment>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Avto-yuklab olish (Wi-Fi)</source>
        <translation>Автозагрузка (Wi-Fi)</translation>
    </message>
    <message>
        <source>Hammasi</source>
        <comment>auto-download: every kind of file</comment>
        <translation>Всё</translation>
    </message>
    <message>
        <source>Shaxsiy chatlar</source>
        <translation>Личные чаты</translation>
    </message>
    <message>
        <source>Guruhlar</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Xabar matni ko&apos;rinsin</source>
        <translation>Показывать текст</translation>
    </message>
    <message>
        <source>Ovoz</source>
        <comment>notifications: sound</comment>
        <translation>Звук</translation>
    </message>
</context>
<context>
    <name>SumFormat</name>
    <message>
        <source>%1 so&apos;m</source>
        <extracomment>An amount of money: %1 is the grouped number.</extracomment>
        <translation>%1 сум</translation>
    </message>
</context>
<context>
    <name>TopUpDoneSheet</name>
    <message>
        <source>To&apos;ldirildi!</source>
        <translation>Пополнено!</translation>
    </message>
    <message>
        <source>Demo rejim — real to&apos;lov keyingi bosqichda</source>
        <translation>Демо-режим — настоящая оплата в следующей версии</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TopUpForm</name>
    <message>
        <source>%1 to&apos;ldirish</source>
        <extracomment>The top-up button: %1 is the amount with its currency.</extracomment>
        <translation>Пополнить на %1</translation>
    </message>
    <message>
        <source>To&apos;ldirish</source>
        <translation>Пополнить</translation>
    </message>
    <message>
        <source>%1 (%2) hisobingizga qo&apos;shildi</source>
        <extracomment>%1 is the amount with its currency, %2 the payment method.</extracomment>
        <translation>%1 (%2) зачислено на ваш счёт</translation>
    </message>
    <message>
        <source>Minimal summa — %1</source>
        <translation>Минимальная сумма — %1</translation>
    </message>
    <message>
        <source>Bu summa hisobga sig&apos;maydi</source>
        <translation>Такая сумма не поместится на счёт</translation>
    </message>
</context>
<context>
    <name>UserProfile</name>
    <message>
        <source>onlayn</source>
        <translation>в сети</translation>
    </message>
    <message>
        <source>Mobil</source>
        <comment>phone number kind</comment>
        <translation>Мобильный</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Bio</source>
        <translation>О себе</translation>
    </message>
    <message>
        <source>Xabar</source>
        <comment>profile action: write</comment>
        <translation>Написать</translation>
    </message>
    <message>
        <source>Chat ochish</source>
        <translation>Открытие чата</translation>
    </message>
    <message>
        <source>Qo&apos;ng&apos;iroq</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>Video</source>
        <comment>profile action: video call</comment>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Video qo&apos;ng&apos;iroq</source>
        <translation>Видеозвонок</translation>
    </message>
    <message>
        <source>Ovozsiz</source>
        <comment>profile action: mute</comment>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>Ovozsiz qilish</source>
        <translation>Отключение звука</translation>
    </message>
    <message>
        <source>Bloklash</source>
        <translation>Заблокировать</translation>
    </message>
    <message>
        <source>Shikoyat qilish</source>
        <translation>Пожаловаться</translation>
    </message>
    <message>
        <source>Shikoyat</source>
        <translation>Жалоба</translation>
    </message>
    <message>
        <source>Yorlik yaratish</source>
        <translation>Создать ярлык</translation>
    </message>
    <message>
        <source>Yorlik</source>
        <translation>Ярлык</translation>
    </message>
    <message>
        <source>Rasmlar</source>
        <comment>shared media tab</comment>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Umumiy rasmlar yo&apos;q</source>
        <translation>Общих фото нет</translation>
    </message>
    <message>
        <source>Fayllar</source>
        <comment>shared media tab</comment>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Umumiy fayllar yo&apos;q</source>
        <translation>Общих файлов нет</translation>
    </message>
    <message>
        <source>Havolalar</source>
        <comment>shared media tab</comment>
        <translation>Ссылки</translation>
    </message>
    <message>
        <source>Umumiy havolalar yo&apos;q</source>
        <translation>Общих ссылок нет</translation>
    </message>
    <message>
        <source>Bloklash</source>
        <comment>the feature, in a coming-soon notice</comment>
        <translation>Блокировка</translation>
    </message>
    <message>
        <source>Manzil</source>
        <translation>Адрес</translation>
    </message>
</context>
<context>
    <name>UserProfileScreen</name>
    <message>
        <source>Menyu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Rasmni ko&apos;rish</source>
        <translation>Просмотр фото</translation>
    </message>
    <message>
        <source>Umumiy media</source>
        <translation>Общие медиа</translation>
    </message>
</context>
<context>
    <name>WalletScreen</name>
    <message>
        <source>Hamyon</source>
        <translation>Кошелёк</translation>
    </message>
    <message>
        <source>Hisobni to&apos;ldirish</source>
        <translation>Пополнение счёта</translation>
    </message>
    <message>
        <source>Summa kiriting</source>
        <translation>Введите сумму</translation>
    </message>
    <message>
        <source>so&apos;m</source>
        <translation>сум</translation>
    </message>
    <message>
        <source>To&apos;lov usuli</source>
        <translation>Способ оплаты</translation>
    </message>
    <message>
        <source>Tranzaksiyalar tarixi</source>
        <translation>История операций</translation>
    </message>
    <message>
        <source>Hozircha tranzaksiyalar yo&apos;q</source>
        <translation>Операций пока нет</translation>
    </message>
</context>
<context>
    <name>WalletTx</name>
    <message>
        <source>Hisob to&apos;ldirish</source>
        <translation>Пополнение счёта</translation>
    </message>
    <message>
        <source>Parlavo Premium (1 oy)</source>
        <translation>Parlavo Premium (1 месяц)</translation>
    </message>
    <message>
        <source>Hamyon</source>
        <translation>Кошелёк</translation>
    </message>
    <message>
        <source>Bank kartasi</source>
        <translation>Банковская карта</translation>
    </message>
</context>
</TS>
