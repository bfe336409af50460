/*
 * Gives parentless objects a QObject parent, whose destruction then deletes them.
 */
#include "core/components/owned_items.h"

OwnedItems::OwnedItems(QObject *parent) : QObject(parent) {}

void OwnedItems::adopt(QObject *object)
{
    if (object && !object->parent())
        object->setParent(this);
}
