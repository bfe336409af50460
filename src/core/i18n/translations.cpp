/*
 * Keeps the installed translator and the formatting locale in line with the language notifier's
 * code. The switch is complete before changed() goes out, so listeners that read their texts again
 * get the new language.
 */
#include "core/i18n/translations.h"

#include "core/utils/fmt.h"
#include "state/language_notifier.h"

#include <QCoreApplication>
#include <QTranslator>

Translations::Translations(LanguageNotifier &language, QObject *parent) : QObject(parent), m_language(&language)
{
    apply();
    connect(&language, &LanguageNotifier::stateChanged, this, [this] {
        apply();
        emit changed();
    });
}

Translations::~Translations()
{
    // Uninstalled while the translator still exists; the unique_ptr frees it afterwards.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QLocale Translations::localeOf(const QString &code)
{
    if (code == QLatin1String("ru"))
        return QLocale(QLocale::Russian, QLocale::Russia);
    if (code == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
}

QString Translations::fileOf(const QString &code)
{
    if (code == LanguageNotifier::defaultCode())
        return {};
    return QStringLiteral(":/i18n/parlavo_%1.qm").arg(code);
}

void Translations::apply()
{
    const QString code = m_language ? m_language->code() : LanguageNotifier::defaultCode();
    // The notifier may report a state change that leaves the code as it was; nothing is reloaded
    // then.
    if (code == m_code)
        return;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString file = fileOf(code);
    if (!file.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            m_translator = std::move(translator);
        else
            qWarning("Translations: %s could not be loaded", qPrintable(file));
    }
    // Recorded even if loading failed: the texts then stay as written in the source, and the file
    // is not tried again until the code changes.
    m_code = code;
    Fmt::setLocale(localeOf(code));
}
