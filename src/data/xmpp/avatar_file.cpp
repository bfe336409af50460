/*
 * Turns published picture data into small round PNG files, one per hash, in a folder per account.
 * Text goes through fromBase64 to bytes, and keep checks, decodes, crops and writes them; existing
 * later finds the result by the same path rule. Failures come back as an empty string or empty
 * bytes, without a reason. Nothing is held in memory between calls.
 */
#include "data/xmpp/avatar_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

namespace AvatarFile {

namespace {
// Formats whose decoders read pixels only: nothing that fetches, scripts or expands.
bool plainFormat(const QByteArray &format)
{
    static const QList<QByteArray> formats = {"png", "jpeg", "jpg", "gif", "webp", "bmp"};
    return formats.contains(format.toLower());
}
} // namespace

QString accountFolder(const QString &address)
{
    // Named by a digest: an address is someone's text, not a file name.
    const QByteArray digest = QCryptographicHash::hash(address.toLower().toUtf8(), QCryptographicHash::Sha256);
    // The address is lowercased before hashing, so its spellings in different case share one
    // folder. 32 hex digits are half of the SHA-256 digest.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("avatars/") + QString::fromLatin1(digest.toHex().left(32)));
}

QString pathFor(const QString &folder, const QString &hash)
{
    return QDir(folder).filePath(hash + QStringLiteral(".png"));
}

QString existing(const QString &folder, const QString &hash)
{
    if (folder.isEmpty() || hash.isEmpty())
        return {};
    const QString path = pathFor(folder, hash);
    return QFileInfo(path).isFile() ? path : QString();
}

QByteArray fromBase64(const QString &text)
{
    QByteArray ascii;
    ascii.reserve(qMin(text.size(), maxBase64));
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        // The limit counts characters kept, not spaces: 349528 of them, which is 262144 bytes
        // rounded up to whole groups of three, times four.
        if (c.unicode() > 0x7f || ascii.size() >= maxBase64)
            return {};
        ascii.append(char(c.unicode()));
    }
    const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

QString keep(const QByteArray &data, const QString &hash, const QString &folder)
{
    // The hash must be lowercase hex, as toHex writes it. Passing this check also means the file
    // name made from it below is plain hex digits.
    if (folder.isEmpty() || data.isEmpty() || data.size() > maxBytes ||
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex()) != hash)
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Bounds the pixels a small file may unpack to (megabytes).
    reader.setAllocationLimit(maxSide * maxSide * 4 / (1024 * 1024));
    if (!reader.canRead() || !plainFormat(reader.format()))
        return {};
    // The size is asked for before the pixels are read, so an oversized picture is refused without
    // being decoded. A format that can't tell its size up front is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        return {};
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};

    // The middle square, scaled to the kept size and cut to a circle.
    const int s = qMin(picture.width(), picture.height());
    // A 300 by 200 picture gives s = 200 and is cut from x = 50, y = 0.
    const QImage square = picture.copy((picture.width() - s) / 2, (picture.height() - s) / 2, s, s)
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    {
        // The brush paints the square as a texture from the origin, so the circle lines up with it
        // and the corners stay transparent. The painter must end before the image is saved, hence
        // the block.
        QPainter p(&round);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(square));
        p.drawEllipse(QRectF(0, 0, side, side));
    }

    if (!QDir().mkpath(folder))
        return {};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = pathFor(folder, hash);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves no half picture for existing to find.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !round.save(&out, "PNG") || !out.commit())
        return {};
    return path;
}

} // namespace AvatarFile
