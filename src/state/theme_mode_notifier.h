/*
 * Holds the chosen theme mode, read from the preferences on construction and written back by
 * set().
 */
#pragma once

#include <QObject>

class PreferencesStore;

class ThemeModeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY stateChanged)

public:
    // Positions are the stored integers.
    enum Mode { System = 0, Light = 1, Dark = 2 };
    // Puts the mode names into the meta-object, so the property's values can be looked up by name.
    Q_ENUM(Mode)

    explicit ThemeModeNotifier(PreferencesStore &prefs, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    Q_INVOKABLE void set(ThemeModeNotifier::Mode mode);

signals:
    void stateChanged();

private:
    PreferencesStore &_prefs;
    Mode m_mode = System;
};
