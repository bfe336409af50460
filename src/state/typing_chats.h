#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

// The chats whose other side is shown as typing. Only conversations set it;
// the chat list and the chat header watch it.
class TypingChats : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ idList NOTIFY stateChanged)

public:
    explicit TypingChats(QObject *parent) : QObject(parent) {}

    const QSet<QString> &state() const { return m_state; }
    // Replaces the set and notifies every watcher, even when nothing changed.
    void set(QSet<QString> next);

    Q_INVOKABLE bool contains(const QString &chatId) const { return m_state.contains(chatId); }
    QStringList idList() const;

signals:
    void stateChanged();

private:
    QSet<QString> m_state;
};
