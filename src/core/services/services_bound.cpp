#include "core/services/services_bound.h"

#include "core/services/app_services.h"

#include <QObject>

void ServicesBound::classBegin()
{
    // Every ServicesBound is also the QObject the engine made.
    bind(AppServices::of(dynamic_cast<const QObject *>(this)));
}
