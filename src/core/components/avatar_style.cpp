#include "core/components/avatar_style.h"

#include "core/services/app_services.h"
#include "data/mock/mock_data.h"
#include "models/pv_user.h"
#include "state/avatar_face.h"
#include "state/chats_notifier.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

AvatarStyle::AvatarStyle(AppServices &services, QObject *parent) : QObject(parent), m_services(services) {}

QColor AvatarStyle::paletteColor(int colorIndex)
{
    static const std::array<QColor, 8> colours = {
        QColor(0xE5, 0x48, 0x4D), QColor(0xF7, 0x6B, 0x15), QColor(0xDF, 0xA5, 0x11), QColor(0x22, 0xB3, 0x66),
        QColor(0x12, 0xA5, 0x94), QColor(0x2E, 0x7C, 0xF6), QColor(0x8E, 0x4E, 0xC6), QColor(0xE9, 0x3D, 0x82),
    };
    return colours[size_t(((colorIndex % 8) + 8) % 8)];
}

QColor AvatarStyle::towardsWhite(const QColor &base, double amount)
{
    const auto up = [amount](int c) { return qRound(c + (255 - c) * amount); };
    return QColor(up(base.red()), up(base.green()), up(base.blue()), base.alpha());
}

QVariantMap AvatarStyle::toMap(const AvatarFace &face)
{
    return {
        {QStringLiteral("kind"), AvatarFace::kindName(face.kind)},
        {QStringLiteral("colorIndex"), face.colorIndex},
        {QStringLiteral("text"), face.text},
        {QStringLiteral("online"), face.online},
    };
}

QVariantMap AvatarStyle::faceOf(const PvUser &user)
{
    return toMap(AvatarFace::forUser(user));
}

QVariantMap AvatarStyle::faceOfUserId(const QString &userId) const
{
    return toMap(AvatarFace::forUser(m_services.mockData().userById(userId)));
}

QVariantMap AvatarStyle::faceOfChatId(const QString &chatId, int) const
{
    const Chat *chat = m_services.chats()->find(chatId);
    return toMap(chat ? AvatarFace::forChat(*chat) : AvatarFace::forUser(std::nullopt));
}

double AvatarStyle::zoomed(double scale, int wheelAngle)
{
    const double next = scale * std::pow(wheelStep, wheelAngle / 120.0);
    return std::clamp(next, minZoom, maxZoom);
}
