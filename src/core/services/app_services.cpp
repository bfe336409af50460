/*
 * Ties an AppServices to a QML engine by keeping its address in a dynamic property of the engine,
 * where both of() overloads look it up.
 */
#include "core/services/app_services.h"

#include "core/i18n/translations.h"

#include <QQmlEngine>

namespace {
constexpr char servicesProperty[] = "_parlavoServices";
}

void AppServices::install(QQmlEngine &engine, AppServices &services)
{
    engine.setProperty(servicesProperty, QVariant::fromValue(static_cast<void *>(&services)));
    // Made now, so the first frame is already in the chosen language.
    QObject::connect(services.translations(), &Translations::changed, &engine, &QQmlEngine::retranslate);
}

AppServices &AppServices::of(QQmlEngine *engine)
{
    void *services = engine ? engine->property(servicesProperty).value<void *>() : nullptr;
    if (!services)
        qFatal("AppServices: no services installed on this QML engine (call AppServices::install first)");
    return *static_cast<AppServices *>(services);
}

AppServices &AppServices::of(const QObject *qmlObject)
{
    // An object without a QML engine gives null here and so ends in the qFatal above.
    return of(qmlEngine(qmlObject));
}
