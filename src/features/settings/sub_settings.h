#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LanguageNotifier;
class NoticeHost;
class PreferencesStore;
class TextScaleNotifier;

// The rules of the six settings pages reached from the settings screen: their
// fixed rows, the message text size and the language choice, which is the
// app's language (kept in the preferences and in force at once).
class SubSettings : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double textSize READ textSize NOTIFY textSizeChanged)
    Q_PROPERTY(QString textSizeLabel READ textSizeLabel NOTIFY textSizeChanged)
    Q_PROPERTY(double minTextSize READ minTextSize CONSTANT)
    Q_PROPERTY(double maxTextSize READ maxTextSize CONSTANT)
    // Every size the slider stops at, smallest first (its marks).
    Q_PROPERTY(QVariantList textSizeStops READ textSizeStops CONSTANT)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(QVariantList privacyRows READ privacyRows NOTIFY textsChanged)
    Q_PROPERTY(QVariantList dataRows READ dataRows NOTIFY textsChanged)
    Q_PROPERTY(QVariantList notificationRows READ notificationRows NOTIFY textsChanged)
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)

public:
    struct Row
    {
        QString title;
        QString icon;
        QString value; // empty: a chevron instead
    };

    explicit SubSettings(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static QString textSizeLabelOf(double size);
    // A slider position as the stored size: a whole number within the range.
    static double textSizeStep(double value);
    static QList<Row> privacyRowList();
    static QList<Row> dataRowList();
    // Title and icon; every switch starts on.
    static QList<Row> notificationRowList();
    // Code and label, in the order shown: each language by its own name, in
    // every language.
    static const QList<std::pair<QString, QString>> &languageList();
    static QString languageName(const QString &code);

    double textSize() const;
    QString textSizeLabel() const { return textSizeLabelOf(textSize()); }
    double minTextSize() const;
    double maxTextSize() const;
    QVariantList textSizeStops() const;
    QString languageCode() const;
    QVariantList privacyRows() const;
    QVariantList dataRows() const;
    QVariantList notificationRows() const;
    QVariantList languages() const;

    // Stores the slider's whole step when it differs from the stored size.
    Q_INVOKABLE void setTextSize(double value);
    // The size after Ctrl+plus (1), Ctrl+minus (-1) or Ctrl+0 (0): one whole
    // step within the slider's range, or back to the default.
    static double textSizeAfterKey(double size, int direction);
    Q_INVOKABLE void stepTextSize(int direction);
    // The switches of the notifications page, by row; stored at once.
    Q_INVOKABLE bool notificationOn(int row) const;
    Q_INVOKABLE void setNotificationOn(int row, bool on);
    // Switches the app to `code` (one of `languages`) and keeps the choice.
    Q_INVOKABLE void chooseLanguage(const QString &code);
    Q_INVOKABLE void soon(const QString &label);

signals:
    void textSizeChanged();
    void languageCodeChanged();
    void textsChanged();

private:
    QPointer<TextScaleNotifier> m_textScale;
    QPointer<NoticeHost> m_notices;
    QPointer<LanguageNotifier> m_language;
    PreferencesStore *m_prefs = nullptr;
};
