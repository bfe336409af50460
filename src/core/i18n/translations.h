#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <memory>

class LanguageNotifier;
class QTranslator;

// Puts the chosen language in force: its translation of every text (compiled
// into the executable) and its locale for month names. Whatever shows a text
// computed in C++ re-announces it on `changed`; every QML engine the services
// are installed on re-evaluates its qsTr bindings then.
class Translations : public QObject
{
    Q_OBJECT

public:
    explicit Translations(LanguageNotifier &language, QObject *parent = nullptr);
    ~Translations() override;

    QString code() const { return m_code; }
    // The locale whose month and day names the texts of `code` use.
    static QLocale localeOf(const QString &code);
    // The compiled translation of `code` inside the executable; none for Uzbek,
    // the language the texts are written in.
    static QString fileOf(const QString &code);

signals:
    // After the texts of a new language are in force.
    void changed();

private:
    void apply();

    QPointer<LanguageNotifier> m_language;
    std::unique_ptr<QTranslator> m_translator;
    QString m_code;
};
