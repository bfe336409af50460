/*
 * Decides what a key press means to the composer, limits the text that is pasted or sent, and
 * supplies the emoji and attachment content. Lengths count UTF-16 units, and sendable, paste and
 * enforceLimit all shorten text through cut. The text stays in the QML field, which paste and
 * enforceLimit reach by property and method name. Key, cutting and insertion rules are static and
 * work before bind; notices and haptics need the services that bind stores and are skipped without
 * them.
 */
#include "features/chat/chat_composer.h"

#include "core/components/avatar_style.h"
#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/services/app_services.h"
#include "platform/haptics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>
#include <algorithm>

ChatComposer::ChatComposer(QObject *parent) : QObject(parent) {}

void ChatComposer::bind(AppServices &services)
{
    m_services = &services;
    // The attachment labels are translated on each read, so announcing the change is enough for
    // QML to fetch them again.
    connect(services.translations(), &Translations::changed, this, &ChatComposer::textsChanged);
}

QStringList ChatComposer::emojis()
{
    return {
        QStringLiteral("😀"),    QStringLiteral("😂"),    QStringLiteral("🤣"), QStringLiteral("😊"),
        QStringLiteral("😍"),    QStringLiteral("🥰"), QStringLiteral("😎"),    QStringLiteral("🤔"),
        QStringLiteral("👍"),    QStringLiteral("👏"),    QStringLiteral("🙏"),    QStringLiteral("\u2764\uFE0F"),
        QStringLiteral("🔥"),    QStringLiteral("🎉"),    QStringLiteral("😢"),    QStringLiteral("😱"),
        QStringLiteral("🤝"), QStringLiteral("💪"),    QStringLiteral("✅"),    QStringLiteral("⚽"),
        QStringLiteral("🌹"),    QStringLiteral("☕"),    QStringLiteral("🚗"),    QStringLiteral("📌"),
    };
}

ChatComposer::KeyAction ChatComposer::keyAction(int key, int modifiers, bool autoRepeat, bool fieldEmpty)
{
    const auto mods = Qt::KeyboardModifiers(modifiers);
    const bool shift = mods & Qt::ShiftModifier;
    // Only the main Enter sends; the keypad's Enter arrives as Key_Enter and
    // breaks the line like Shift+Enter.
    if (key == Qt::Key_Return && !shift && !(mods & Qt::KeypadModifier))
        // A held Enter sends once; its repeats must not pile up line breaks.
        return autoRepeat ? KeyAction::Swallow : KeyAction::Send;
    // Shift+Return and both forms of the keypad's Enter end up in the default branch and go to the
    // field. Ctrl+Return does not get this far: it has already counted as a send.
    switch (key) {
    case Qt::Key_Up:
        // Up only leaves the field for an edit when there is no draft to lose.
        return fieldEmpty && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                   ? KeyAction::EditNewest
                   : KeyAction::PassOn;
    case Qt::Key_PageUp:
        return KeyAction::PageUp;
    case Qt::Key_PageDown:
        return KeyAction::PageDown;
    case Qt::Key_End:
        // The condition groups as (Ctrl or empty field). A plain End in a field with text stays
        // with the field, where it moves the cursor.
        return (mods & Qt::ControlModifier) || fieldEmpty ? KeyAction::ToNewest : KeyAction::PassOn;
    case Qt::Key_Escape:
        return KeyAction::Escape;
    default:
        return KeyAction::PassOn;
    }
}

QString ChatComposer::sendable(const QString &text)
{
    // Trimming first keeps leading blanks from using up the limit; trimming again removes a blank
    // the cut left at the end. With a limit of 5, "  abcd efg" becomes "abcd efg", then "abcd ",
    // then "abcd".
    return cut(text.trimmed(), maxLength()).trimmed();
}

QString ChatComposer::cut(const QString &text, int room)
{
    // The room is negative when paste meets a field already past the limit; it then counts as
    // none.
    room = std::max(0, room);
    if (text.size() <= room)
        return text;
    qsizetype at = room;
    // The early return guarantees that index `at` exists. "a😀" has size 3: with room 2 the cut
    // would fall between the two halves of the emoji, so it moves back to 1 and leaves "a".
    if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        --at;
    return text.left(at);
}

QString ChatComposer::cutNoticeText()
{
    //: %1 is the most characters a message holds.
    return tr("Xabar juda uzun: faqat dastlabki %1 belgi qo'shildi").arg(maxLength());
}

void ChatComposer::tellCut()
{
    if (m_services)
        m_services->notices()->show(cutNoticeText());
}

void ChatComposer::paste(QObject *field)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!field || !clipboard)
        return;
    const QString text = clipboard->text();
    if (text.isEmpty())
        return;
    const int length = field->property("length").toInt();
    const int start = field->property("selectionStart").toInt();
    const int end = field->property("selectionEnd").toInt();
    // The selection is about to go, so its length counts as free. With a limit of 100, a length of
    // 98 and 10 to 20 selected, 88 remain and 12 characters fit.
    const QString piece = cut(text, maxLength() - (length - (end - start)));
    if (piece.size() < text.size())
        tellCut();
    // Leaving before the removal keeps the selected text when nothing can take its place.
    if (piece.isEmpty())
        return;
    // Removing first leaves `start` valid as the insertion point and keeps the field within the
    // limit between the two calls.
    if (end > start)
        QMetaObject::invokeMethod(field, "remove", Q_ARG(int, start), Q_ARG(int, end));
    QMetaObject::invokeMethod(field, "insert", Q_ARG(int, start), Q_ARG(QString, piece));
    field->setProperty("cursorPosition", start + int(piece.size()));
}

void ChatComposer::enforceLimit(QObject *field)
{
    if (!field)
        return;
    const QString text = field->property("text").toString();
    if (text.size() <= maxLength())
        return;
    // Should setting the text lead back into this method, the length check above ends the second
    // pass.
    field->setProperty("text", cut(text, maxLength()));
    field->setProperty("cursorPosition", field->property("length"));
    tellCut();
}

// Returns an index into `text` and inserts nothing itself. Any position outside 0 to length makes
// the whole selection invalid and gives the end of the text.
int ChatComposer::emojiInsertion(const QString &text, int selectionStart, int selectionEnd)
{
    const int length = int(text.size());
    if (selectionStart < 0 || selectionEnd < 0 || selectionStart > length || selectionEnd > length)
        return length;
    // The two ends may come in either order. In "😀" position 1 lies inside the pair and becomes 0.
    int at = qMin(selectionStart, selectionEnd);
    // Never split a surrogate pair.
    if (at > 0 && at < length && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        --at;
    return at;
}

namespace {
struct Attachment
{
    const char *label;
    const char *icon;
    // Invalid: the palette's primary colour.
    QColor color;
};
// One table feeds both attachments and attachmentTints, so their entries match by index. The
// labels are only marked for translation here; the context must stay "ChatComposer" for tr to find
// them.
const Attachment attachmentKinds[] = {
    {QT_TRANSLATE_NOOP("ChatComposer", "Galereya"), "photo", QColor(0x8E, 0x4E, 0xC6)},
    {QT_TRANSLATE_NOOP("ChatComposer", "Kamera"), "photo_camera", QColor(0xE5, 0x48, 0x4D)},
    {QT_TRANSLATE_NOOP("ChatComposer", "Fayl"), "insert_drive_file", QColor()},
    {QT_TRANSLATE_NOOP("ChatComposer", "Joylashuv"), "location_on", QColor(0x22, 0xB3, 0x66)},
};
} // namespace

QVariantList ChatComposer::attachments()
{
    QVariantList out;
    for (const Attachment &a : attachmentKinds) {
        out.append(
            QVariantMap{{QStringLiteral("label"), tr(a.label)}, {QStringLiteral("icon"), QString::fromUtf8(a.icon)}});
    }
    return out;
}

QVariantList ChatComposer::attachmentTints(const QColor &primary)
{
    QVariantList out;
    for (const Attachment &a : attachmentKinds) {
        const QColor color = a.color.isValid() ? a.color : primary;
        out.append(QVariantMap{{QStringLiteral("color"), color},
                               {QStringLiteral("topColor"), AvatarStyle::towardsWhite(color, 0.2)}});
    }
    return out;
}

QColor ChatComposer::fieldFill(bool dark)
{
    return dark ? QColor(0x24, 0x2F, 0x3D) : QColor(0xF1, 0xF4, 0xF9);
}

// The caller must send the returned text, not its own. The haptic plays only when something is
// left to send, and the text comes back even without services.
QString ChatComposer::takeForSend(const QString &text)
{
    const QString out = sendable(text);
    if (!out.isEmpty() && m_services)
        m_services->haptics().lightImpact();
    return out;
}

void ChatComposer::attachmentsOpened()
{
    if (m_services)
        m_services->haptics().selectionClick();
}

void ChatComposer::soon(const QString &label)
{
    if (m_services)
        m_services->notices()->soon(label);
}
