#pragma once

// Every QML singleton of the app, served from the services installed on the
// engine that asks (by main, a test or a tool). The holders themselves know
// nothing of QML engines, so nothing below the app reaches up for its state.

#include "core/components/avatar_style.h"
#include "core/components/notice_host.h"
#include "core/components/typing_dots_motion.h"
#include "core/i18n/translations.h"
#include "core/product/product.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "core/theme/app_theme.h"
#include "state/me_provider.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace QmlSingletons {
// The services own `object`; the engine must never collect it.
template <typename T> T *servicesOwned(T *object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

// One per engine, collected with it.
template <typename T> T *engineOwned(T *object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
    return object;
}
} // namespace QmlSingletons

// Also the QML type of the theme mode property that the settings expose.
struct ThemeModeNotifierSingleton
{
    Q_GADGET
    QML_FOREIGN(ThemeModeNotifier)
    QML_NAMED_ELEMENT(ThemeModeNotifier)
    QML_SINGLETON

public:
    static ThemeModeNotifier *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::servicesOwned(AppServices::of(engine).themeMode());
    }
};

struct TextScaleNotifierSingleton
{
    Q_GADGET
    QML_FOREIGN(TextScaleNotifier)
    QML_NAMED_ELEMENT(TextScaleNotifier)
    QML_SINGLETON

public:
    static TextScaleNotifier *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::servicesOwned(AppServices::of(engine).textScale());
    }
};

struct MeProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(MeProvider)
    QML_NAMED_ELEMENT(MeProvider)
    QML_SINGLETON

public:
    static MeProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::servicesOwned(AppServices::of(engine).me());
    }
};

struct NoticeHostSingleton
{
    Q_GADGET
    QML_FOREIGN(NoticeHost)
    QML_NAMED_ELEMENT(NoticeHost)
    QML_SINGLETON

public:
    static NoticeHost *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::servicesOwned(AppServices::of(engine).notices());
    }
};

struct AppThemeSingleton
{
    Q_GADGET
    QML_FOREIGN(AppTheme)
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON

public:
    static AppTheme *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::servicesOwned(AppServices::of(engine).theme());
    }
};

struct RouterSingleton
{
    Q_GADGET
    QML_FOREIGN(Router)
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON

public:
    static Router *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::servicesOwned(AppServices::of(engine).router());
    }
};

struct AvatarStyleSingleton
{
    Q_GADGET
    QML_FOREIGN(AvatarStyle)
    QML_NAMED_ELEMENT(AvatarStyle)
    QML_SINGLETON

public:
    static AvatarStyle *create(QQmlEngine *, QJSEngine *) { return QmlSingletons::engineOwned(new AvatarStyle); }
};

struct TypingDotsMotionSingleton
{
    Q_GADGET
    QML_FOREIGN(TypingDotsMotion)
    QML_NAMED_ELEMENT(TypingDotsMotion)
    QML_SINGLETON

public:
    static TypingDotsMotion *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::engineOwned(new TypingDotsMotion);
    }
};

struct ProductSingleton
{
    Q_GADGET
    QML_FOREIGN(Product)
    QML_NAMED_ELEMENT(Product)
    QML_SINGLETON

public:
    static Product *create(QQmlEngine *engine, QJSEngine *)
    {
        auto *product = new Product;
        QObject::connect(AppServices::of(engine).translations(), &Translations::changed, product,
                         &Product::textsChanged);
        return QmlSingletons::engineOwned(product);
    }
};
