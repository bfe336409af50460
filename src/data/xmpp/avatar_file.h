#pragma once

#include <QByteArray>
#include <QString>

// The pictures people publish, kept as files of our own making: a stranger's
// bytes are checked against the hash they were announced by, decoded within
// bounds as one of a few plain image formats, and only a fresh round copy of
// a fixed size is written. Nothing of the original is ever shown.
namespace AvatarFile {

// The largest picture taken, as published and as its base64 text.
constexpr qsizetype maxBytes = 256 * 1024;
constexpr qsizetype maxBase64 = (maxBytes + 2) / 3 * 4;
// The largest width or height decoded; the kept copy's side.
constexpr int maxSide = 4096;
constexpr int side = 256;

// The folder of one account's pictures, in the user's cache: what is there
// can always be fetched again, and goes with the account.
QString accountFolder(const QString &address);
// Where the copy of the picture with this hash is kept in `folder`.
QString pathFor(const QString &folder, const QString &hash);
// That path when the file is there, else empty.
QString existing(const QString &folder, const QString &hash);
// The bytes of base64 text (line breaks and spaces allowed); empty when the
// text is not base64 or longer than a picture may be.
QByteArray fromBase64(const QString &text);
// Keeps a round copy of the picture in `data` under its hash and returns its
// path; empty when the bytes are not the picture of `hash`, too large, not
// an image of a plain format, or the file cannot be written. Slow: call it
// off the UI thread.
QString keep(const QByteArray &data, const QString &hash, const QString &folder);

} // namespace AvatarFile
