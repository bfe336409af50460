#include "state/theme_mode_notifier.h"

#include "platform/preferences_store.h"
#include "state/pref_keys.h"

ThemeModeNotifier::ThemeModeNotifier(PreferencesStore &prefs, QObject *parent) : QObject(parent), _prefs(prefs)
{
    // Anything but 0, 1 or 2 (including a damaged value) means "follow the system".
    const qint64 stored = _prefs.getInt(PrefKeys::themeMode).value_or(0);
    m_mode = (stored == Light || stored == Dark) ? Mode(stored) : System;
}

void ThemeModeNotifier::set(Mode mode)
{
    _prefs.setInt(PrefKeys::themeMode, int(mode));
    m_mode = mode;
    emit stateChanged();
}
