#pragma once
// What every benchmark reads off the running process and its window.

#include <QFile>
#include <QQuickItem>
#include <QString>
#include <unistd.h>

// Resident memory of this process in KiB.
inline qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The first item under `root` (itself included) named `name`; with
// `visibleOnly`, the first one shown.
inline QQuickItem *findItem(QQuickItem *root, const QString &name, bool visibleOnly = false)
{
    if (root->objectName() == name && (!visibleOnly || root->isVisible()))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *hit = findItem(child, name, visibleOnly))
            return hit;
    }
    return nullptr;
}
