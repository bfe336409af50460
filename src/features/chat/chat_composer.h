#pragma once

#include "core/services/services_bound.h"
#include "models/message_limits.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rules of the message composer: what a key does, what is sent, where an
// emoji goes, and the fixed content of its emoji panel and attachment sheet.
// The text itself lives in the field.
class ChatComposer : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList emojis READ emojis CONSTANT)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
    // Maps of label and icon for the attachment sheet, which reads them by
    // place: a new language relabels its buttons instead of making them anew.
    Q_PROPERTY(QVariantList attachments READ attachments NOTIFY textsChanged)

public:
    enum class KeyAction {
        PassOn,  // the field handles the key (a line break for Shift+Enter and keypad Enter)
        Swallow, // nothing happens and the field does not see the key
        Send,
        EditNewest, // Up in an empty field: edit the newest own text message
        PageUp,
        PageDown,
        ToNewest,
        Escape,
    };
    Q_ENUM(KeyAction)

    // The most a field grows before it scrolls.
    static constexpr int maxFieldHeight = 132;

    explicit ChatComposer(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static QStringList emojis();

    Q_INVOKABLE static KeyAction keyAction(int key, int modifiers, bool autoRepeat, bool fieldEmpty);
    // What a send hands on: the text without white space at either end, at
    // most MessageLimits::maxTextLength long; "" sends nothing.
    Q_INVOKABLE static QString sendable(const QString &text);
    static int maxLength() { return MessageLimits::maxTextLength; }
    // `text` cut to at most `room` characters, never inside a surrogate pair.
    static QString cut(const QString &text, int room);
    // "Xabar juda uzun: …": what a paste beyond the limit says.
    static QString cutNoticeText();

    // Pastes the clipboard's text into `field` (a TextArea) in place of its
    // selection, cut to what the limit leaves room for, with a notice when
    // cut: a megabyte pasted never reaches the field's layout.
    Q_INVOKABLE void paste(QObject *field);
    // Text that came in another way (dropped, middle-click pasted) and went
    // past the limit is cut back to it, with the same notice.
    Q_INVOKABLE void enforceLimit(QObject *field);
    // Where a tapped emoji goes: before the selection, or at the end without a valid one.
    Q_INVOKABLE static int emojiInsertion(const QString &text, int selectionStart, int selectionEnd);

    static QVariantList attachments();
    // Maps of color and topColor, one per entry of `attachments`, in that
    // order: the theme changes these, never the entries.
    Q_INVOKABLE static QVariantList attachmentTints(const QColor &primary);
    // The field box: fixed colours of the design, not palette entries.
    Q_INVOKABLE static QColor fieldFill(bool dark);

    // A send passes the trimmed text on and plays the send feedback; "" when nothing is to be sent.
    Q_INVOKABLE QString takeForSend(const QString &text);
    Q_INVOKABLE void attachmentsOpened();
    Q_INVOKABLE void soon(const QString &label);

signals:
    // Another language's texts are in force.
    void textsChanged();

private:
    void tellCut();

    AppServices *m_services = nullptr;
};
