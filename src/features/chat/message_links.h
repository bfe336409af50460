#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Links in message text. A message is shown as typed; only http, https and
// mailto addresses become links. The text is escaped piece by piece and the
// links are marked around the escaped pieces, so nothing a sender types can
// become markup or a link of another kind.
class MessageLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    struct Piece
    {
        QString text;
        bool link = false;
        bool operator==(const Piece &) const = default;
    };
    // The text cut into plain runs and links, in order; joined they give the
    // text back exactly.
    static QList<Piece> split(const QString &text);
    // Whether `url` may be opened: http or https with a host, or mailto with
    // an address.
    static bool isSafe(const QString &url);
    // Rich text for the text with its links marked in `linkColor`, or "" when
    // it has none (and is then shown as plain text).
    static QString toHtml(const QString &text, const QColor &linkColor);

    Q_INVOKABLE QString html(const QString &text, const QColor &linkColor) const { return toHtml(text, linkColor); }
    // Hands a safe link to the desktop's handler; anything else is ignored.
    Q_INVOKABLE bool open(const QString &url) const;
};
