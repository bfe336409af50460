#include "app/app_bootstrap.h"

#include "core/components/notice_host.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

namespace AppBootstrap {

void prepareApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Parlavo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Parlavo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Parlavo"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    for (const char *file : {"manrope-regular", "manrope-medium", "manrope-semibold", "manrope-bold",
                             "manrope-extrabold", "MaterialIconsRound-Regular", "MaterialIconsOutlined-PushPin"}) {
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/%1.otf").arg(QLatin1String(file)));
    }
    // Emoji must come from the colour font, never from a monochrome fallback
    // such as DejaVu, so it is the first substitute of the text family.
    QFont::insertSubstitution(QStringLiteral("Manrope"), QStringLiteral("Noto Color Emoji"));
    QFont font(QStringLiteral("Manrope"));
    font.setFamilies({QStringLiteral("Manrope"), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(15);
    QGuiApplication::setFont(font);
}

QString rootUrl()
{
    return QStringLiteral("qrc:/qt/qml/Parlavo/app/ParlavoApp.qml");
}

QObject *loadRoot(QQmlApplicationEngine &engine)
{
    // Qt 6.4 does not look in the module resource root by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(rootUrl()));
    return engine.rootObjects().isEmpty() ? nullptr : engine.rootObjects().constFirst();
}

QString storageNoticeText(PreferencesStore::Persistence persistence)
{
    switch (persistence) {
    case PreferencesStore::Persistence::Saved:
        break;
    case PreferencesStore::Persistence::ReadOnly:
        return QStringLiteral("Sozlamalar faylini yozib bo'lmaydi: o'zgarishlar saqlanmaydi");
    case PreferencesStore::Persistence::Unavailable:
        return QStringLiteral("Sozlamalar faylini o'qib bo'lmadi: o'zgarishlar saqlanmaydi");
    }
    return {};
}

void announceStorage(const PreferencesStore &prefs, NoticeHost &notices)
{
    const QString text = storageNoticeText(prefs.persistence());
    if (!text.isEmpty())
        notices.show(text);
}

} // namespace AppBootstrap
