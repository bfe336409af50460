#pragma once

#include "models/pv_user.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>

class AppServices;
struct AvatarFace;

// How an avatar circle is painted: the eight gradient colours, the lightened
// top of the gradient and the face (kind, colour, text, online) of a person
// or chat, for avatars that are given a user or a user id instead of roles.
class AvatarStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double minZoom MEMBER m_minZoom CONSTANT)
    Q_PROPERTY(double maxZoom MEMBER m_maxZoom CONSTANT)

public:
    static constexpr double topLightening = 0.18;
    // How far the full-screen viewer enlarges or shrinks the avatar.
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 5.0;
    static constexpr double wheelStep = 1.2;

    // The faces of user and chat ids come from `services`, which outlive it.
    explicit AvatarStyle(AppServices &services, QObject *parent = nullptr);

    // The gradient palette entry for a colour index, wrapping both ways (-1 is the last).
    Q_INVOKABLE static QColor paletteColor(int colorIndex);
    // `base` moved `amount` of the way towards white, channels rounded.
    static QColor towardsWhite(const QColor &base, double amount);
    // The colour at the top of an avatar's gradient.
    Q_INVOKABLE static QColor topColor(const QColor &base) { return towardsWhite(base, topLightening); }

    // {kind: "person"|"group"|"saved", colorIndex, text, online}
    static QVariantMap toMap(const AvatarFace &face);
    Q_INVOKABLE static QVariantMap faceOf(const PvUser &user);
    // A seed user, falling back to the signed-in user's record like every user lookup.
    Q_INVOKABLE QVariantMap faceOfUserId(const QString &userId) const;
    // A chat of the chat list; `revision` is the list's revision, passed so
    // that a binding follows changes. Nobody's face until the chat is known.
    Q_INVOKABLE QVariantMap faceOfChatId(const QString &chatId, int revision = 0) const;

    // The viewer's zoom after a wheel turn (positive angle enlarges), kept within the limits.
    Q_INVOKABLE static double zoomed(double scale, int wheelAngle);

private:
    AppServices &m_services;
    double m_minZoom = minZoom;
    double m_maxZoom = maxZoom;
};
