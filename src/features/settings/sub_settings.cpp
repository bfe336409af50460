/*
 * Backs the settings subpages with fixed row tables and with three kinds of choice that are kept
 * in different places. The text size belongs to the shared notifier, whose change signal comes
 * back as textSizeChanged. Notification switches are read from and written to the preferences
 * store directly, while the language code is a member of this object. Slider and keyboard changes
 * to the text size both pass through setTextSize, which rounds, limits and compares before it
 * stores.
 */
#include "features/settings/sub_settings.h"

#include "core/components/notice_host.h"
#include "core/services/app_services.h"
#include "core/services/chat_alerts.h"
#include "platform/preferences_store.h"
#include "state/text_scale_notifier.h"

#include <QtMath>
#include <algorithm>

namespace {
QVariantList toList(const QList<SubSettings::Row> &rows)
{
    QVariantList out;
    for (const SubSettings::Row &r : rows) {
        out.append(QVariantMap{
            {QStringLiteral("title"), r.title}, {QStringLiteral("icon"), r.icon}, {QStringLiteral("value"), r.value}});
    }
    return out;
}
} // namespace

SubSettings::SubSettings(QObject *parent) : QObject(parent) {}

void SubSettings::bind(AppServices &services)
{
    m_textScale = services.textScale();
    m_notices = services.notices();
    // Held as a plain pointer, so the store has to outlive this object.
    m_prefs = &services.prefs();
    connect(m_textScale, &TextScaleNotifier::stateChanged, this, &SubSettings::textSizeChanged);
}

QString SubSettings::textSizeLabelOf(double size)
{
    return QString::number(qRound(size)) + QStringLiteral(" px");
}

double SubSettings::textSizeStep(double value)
{
    // clamp would let NaN through and qRound has no meaningful result for it or for infinity, so
    // such input becomes the default size.
    if (!qIsFinite(value))
        return TextScaleNotifier::defaultSize;
    // Rounding comes first, so 16.4 becomes 16 before the limits are applied.
    return std::clamp(double(qRound(value)), TextScaleNotifier::minSize, TextScaleNotifier::maxSize);
}

const QList<SubSettings::Row> &SubSettings::privacyRowList()
{
    static const QList<Row> list = {
        {"Oxirgi faollik", "schedule", "Hamma"}, {"Avatar ko'rinishi", "account_circle", "Hamma"},
        {"Qo'ng'iroqlar", "call", "Kontaktlar"}, {"Guruhga qo'shish", "group_add", "Kontaktlar"},
        {"Bloklanganlar", "block", "0"},         {"Ikki bosqichli parol (2FA)", "password", {}},
        {"Aktiv seanslar", "devices", "1"},
    };
    return list;
}

const QList<SubSettings::Row> &SubSettings::dataRowList()
{
    static const QList<Row> list = {
        {"Kesh hajmi", "cleaning_services", "0 MB"},
        {"Avto-yuklab olish (mobil)", "signal_cellular_alt", "Rasmlar"},
        {"Avto-yuklab olish (Wi-Fi)", "wifi", "Hammasi"},
    };
    return list;
}

const QList<SubSettings::Row> &SubSettings::notificationRowList()
{
    // The position in this list is the row number given to notificationOn and setNotificationOn,
    // which use it as an index into ChatAlerts::switchKeys(). Reordering one list without the
    // other would tie a switch to the wrong key.
    static const QList<Row> list = {
        {"Shaxsiy chatlar", "person", {}},
        {"Guruhlar", "group", {}},
        {"Xabar matni ko'rinsin", "visibility", {}},
        {"Ovoz", "volume_up", {}},
    };
    return list;
}

const QList<std::pair<QString, QString>> &SubSettings::languageList()
{
    static const QList<std::pair<QString, QString>> list = {
        {"uz", "O'zbekcha"},
        {"ru", "Русский"},
        {"en", "English"},
    };
    return list;
}

double SubSettings::textSize() const
{
    // The default size is reported until bind has supplied the notifier.
    return m_textScale ? m_textScale->size() : TextScaleNotifier::defaultSize;
}

double SubSettings::minTextSize() const
{
    return TextScaleNotifier::minSize;
}

QVariantList SubSettings::textSizeStops() const
{
    QVariantList stops;
    // The small tolerance keeps the last stop even if the limit were a hair below a whole step. A
    // range of 12 to 14 would give 12, 13 and 14.
    for (double s = minTextSize(); s <= maxTextSize() + 1e-9; s += 1)
        stops << s;
    return stops;
}

double SubSettings::maxTextSize() const
{
    return TextScaleNotifier::maxSize;
}

QVariantList SubSettings::privacyRows() const
{
    return toList(privacyRowList());
}

QVariantList SubSettings::dataRows() const
{
    return toList(dataRowList());
}

QVariantList SubSettings::notificationRows() const
{
    return toList(notificationRowList());
}

QVariantList SubSettings::languages() const
{
    QVariantList out;
    for (const auto &[code, label] : languageList())
        out.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("label"), label}});
    return out;
}

void SubSettings::setTextSize(double value)
{
    const double step = textSizeStep(value);
    // Dragging within one step, say from 16.1 to 16.3, gives 16 both times and is stored at most
    // once. No signal is emitted here, since the notifier's own change triggers it through the
    // connection made in bind.
    if (m_textScale && !qFuzzyCompare(step, m_textScale->size()))
        m_textScale->set(step);
}

void SubSettings::chooseLanguage(const QString &code)
{
    if (code == m_languageCode)
        return;
    // A code outside the list is dropped, so the selection stays on a language the page can show.
    const bool known =
        std::any_of(languageList().cbegin(), languageList().cend(), [&](const auto &l) { return l.first == code; });
    if (!known)
        return;
    // The selection moves and is announced before the notice, and it does so even when there is no
    // notice host.
    m_languageCode = code;
    emit languageCodeChanged();
    if (code != QLatin1String("uz") && m_notices)
        m_notices->show(translationsLaterText());
}

void SubSettings::soon(const QString &label)
{
    if (m_notices)
        m_notices->soon(label);
}

double SubSettings::textSizeAfterKey(double size, int direction)
{
    if (direction == 0)
        return TextScaleNotifier::defaultSize;
    // Just the sign of the direction counts. A size of 15.4 rounds to 15 and goes up to 16 or down
    // to 14, if the range allows; at a limit the size stays where it is.
    return std::clamp(std::round(size) + (direction > 0 ? 1 : -1), TextScaleNotifier::minSize,
                      TextScaleNotifier::maxSize);
}

void SubSettings::stepTextSize(int direction)
{
    // Going through setTextSize means that a key press at the limit stores nothing.
    if (m_textScale)
        setTextSize(textSizeAfterKey(m_textScale->size(), direction));
}

bool SubSettings::notificationOn(int row) const
{
    const QStringList &keys = ChatAlerts::switchKeys();
    // A row without a key reads as on, as does every row before bind.
    if (!m_prefs || row < 0 || row >= keys.size())
        return true;
    // A switch that was never stored has no value and counts as on.
    return m_prefs->getBool(keys.at(row)).value_or(true);
}

void SubSettings::setNotificationOn(int row, bool on)
{
    const QStringList &keys = ChatAlerts::switchKeys();
    // The comparison uses the effective state: turning on a switch that was never stored writes
    // nothing, because it already reads as on, while turning it off writes false. The range check
    // comes before at(), which must not be given an index outside the list.
    if (m_prefs && row >= 0 && row < keys.size() && notificationOn(row) != on)
        m_prefs->setBool(keys.at(row), on);
}
