#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// A path resolved against the route table: which screen to build and with
// which properties.
struct RouteMatch
{
    int route = -1;    // position in the table, -1 when nothing matched
    QString pattern;   // e.g. "/chat/:id"
    QString screen;    // QML file, relative to the module root
    QVariantMap props; // properties handed to the screen
    bool found() const { return route >= 0; }
};

namespace RouteTable {
// The sixteen route patterns, in table order.
const QStringList &patterns();
// Resolves `path` and the optional extra text into a screen and its properties.
RouteMatch match(const QString &path, const std::optional<QString> &extra = std::nullopt);
} // namespace RouteTable
