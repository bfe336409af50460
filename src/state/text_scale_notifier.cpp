#include "state/text_scale_notifier.h"

#include "platform/preferences_store.h"
#include "state/pref_keys.h"

#include <cmath>

TextScaleNotifier::TextScaleNotifier(PreferencesStore &prefs, QObject *parent) : QObject(parent), _prefs(prefs)
{
    // A stored size outside what the slider can produce is not ours: use the default.
    const double stored = _prefs.getDouble(PrefKeys::msgTextSize).value_or(defaultSize);
    m_size = std::isfinite(stored) && stored >= minSize && stored <= maxSize ? stored : defaultSize;
}

void TextScaleNotifier::set(double size)
{
    _prefs.setDouble(PrefKeys::msgTextSize, size);
    m_size = size;
    emit stateChanged();
}
