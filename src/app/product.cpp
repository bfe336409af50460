/*
 * Gives QML one process-wide object, built without a parent on first request.
 */
#include "app/product.h"

#include "state/app_container.h"

Product *Product::create(QQmlEngine *, QJSEngine *)
{
    static Product *instance = nullptr;
    if (!instance)
        instance = new Product(nullptr);
    return AppContainer::exposeToQml(instance);
}
