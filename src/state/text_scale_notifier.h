/*
 * Holds the message text size for the interface to watch; it is read from the preferences on
 * construction and written there by set().
 */
#pragma once

#include <QObject>

class PreferencesStore;

// Font size of message text, in logical pixels.
class TextScaleNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double size READ size NOTIFY stateChanged)

public:
    static constexpr double defaultSize = 15;
    // Both ends count as valid when a stored size is read: 22 is taken, 23 falls back to 15.
    static constexpr double minSize = 12;
    static constexpr double maxSize = 22;

    explicit TextScaleNotifier(PreferencesStore &prefs, QObject *parent = nullptr);

    double size() const { return m_size; }
    Q_INVOKABLE void set(double size);

signals:
    void stateChanged();

private:
    PreferencesStore &_prefs;
    double m_size = defaultSize;
};
