#include "app/app_bootstrap.h"

#include "core/components/notice_host.h"
#include "core/services/app_services.h"
#include "platform/caret_rest.h"
#include "platform/window_geometry.h"
#include "platform/window_geometry_keeper.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QResource>
#include <QUrl>
#include <QWindow>

namespace AppBootstrap {

QString appId()
{
    return QStringLiteral(PARLAVO_APP_ID);
}

namespace {

// The fonts are stored uncompressed in the executable, so FreeType reads
// them where they lie: only the tables and glyphs in use are ever paged in,
// and the heap holds no copy of each file.
void addBundledFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()));
        return;
    }
    QFontDatabase::addApplicationFont(path);
}

} // namespace

void prepareApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Parlavo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Parlavo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Parlavo"));
    // The desktop groups the window under the installed .desktop entry by
    // this name (Wayland's app id) and shows the icon in task switchers.
    QGuiApplication::setDesktopFileName(appId());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/branding/icon-256.png")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    for (const char *file : {"manrope-regular", "manrope-medium", "manrope-semibold", "manrope-bold",
                             "manrope-extrabold", "MaterialIconsRound-Regular", "MaterialIconsOutlined-PushPin"}) {
        addBundledFont(QStringLiteral(":/assets/fonts/%1.otf").arg(QLatin1String(file)));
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

QObject *loadMainWindow(QQmlApplicationEngine &engine, AppServices &services)
{
    const WindowGeometry placed =
        WindowGeometry::place(WindowGeometry::Saved::read(services.prefs()), WindowGeometry::availableScreens());
    // Given before the window is complete, so it is first shown in its place
    // instead of jumping there.
    QVariantMap initial{{QStringLiteral("width"), placed.rect.width()},
                        {QStringLiteral("height"), placed.rect.height()},
                        {QStringLiteral("minimumWidth"), placed.minimum().width()},
                        {QStringLiteral("minimumHeight"), placed.minimum().height()}};
    if (placed.positioned) {
        initial.insert(QStringLiteral("x"), placed.rect.x());
        initial.insert(QStringLiteral("y"), placed.rect.y());
    }
    if (placed.maximized)
        initial.insert(QStringLiteral("visibility"), int(QWindow::Maximized));
    engine.setInitialProperties(initial);
    QObject *root = loadRoot(engine);
    if (auto *window = qobject_cast<QWindow *>(root)) {
        new WindowGeometryKeeper(window, placed, services.prefs(), services.scheduler());
        new CaretRest(window, services.scheduler());
    }
    return root;
}

QString storageNoticeText(PreferencesStore::Persistence persistence)
{
    switch (persistence) {
    case PreferencesStore::Persistence::Saved:
        break;
    case PreferencesStore::Persistence::ReadOnly:
        return QCoreApplication::translate("AppBootstrap",
                                           "Sozlamalar faylini yozib bo'lmaydi: o'zgarishlar saqlanmaydi");
    case PreferencesStore::Persistence::Unavailable:
        return QCoreApplication::translate("AppBootstrap",
                                           "Sozlamalar faylini o'qib bo'lmadi: o'zgarishlar saqlanmaydi");
    }
    return {};
}

QString saveFailedText()
{
    return QCoreApplication::translate("AppBootstrap", "Sozlamalarni saqlab bo'lmadi: disk to'lgan bo'lishi mumkin, "
                                                       "keyingi o'zgarishda yana urinib ko'riladi");
}

void announceStorage(PreferencesStore &prefs, NoticeHost &notices)
{
    const QString text = storageNoticeText(prefs.persistence());
    if (!text.isEmpty())
        notices.show(text);
    prefs.setSaveFailedHandler([host = QPointer<NoticeHost>(&notices)] {
        if (host)
            host->show(saveFailedText());
    });
}

} // namespace AppBootstrap
