#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class PreferencesStore;

// The language the app speaks: "uz" (its own), "ru" or "en". The user's
// choice is kept in the preferences; until there is one, the desktop's
// language is followed where the app speaks it, else Uzbek.
class LanguageNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString code READ code NOTIFY stateChanged)

public:
    // `systemCode` is the desktop's language ("ru", "en", "", …).
    LanguageNotifier(PreferencesStore &prefs, const QString &systemCode, QObject *parent = nullptr);

    // Every code the app speaks, in the order the language page lists them.
    static const QStringList &codes();
    static QString defaultCode() { return QStringLiteral("uz"); }
    // `code` when the app speaks it, else Uzbek.
    static QString supported(const QString &code);
    // The desktop's language as the app takes it on a first start: Russian
    // and Uzbek are followed, anything else starts in Uzbek.
    static QString fromSystem(const QString &systemCode);

    QString code() const { return m_code; }
    // Stores and switches to `code` when the app speaks it; anything else is ignored.
    Q_INVOKABLE void set(const QString &code);

signals:
    void stateChanged();

private:
    PreferencesStore &m_prefs;
    QString m_code;
};
