#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class NoticeHost;
class PreferencesStore;
class TextScaleNotifier;

// The rules of the six settings pages reached from the settings screen: their
// fixed rows, the message text size and the language choice. The choice lives
// only as long as this object, so each visit of the language page starts at
// "uz" again.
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
    Q_PROPERTY(QVariantList privacyRows READ privacyRows CONSTANT)
    Q_PROPERTY(QVariantList dataRows READ dataRows CONSTANT)
    Q_PROPERTY(QVariantList notificationRows READ notificationRows CONSTANT)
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
    static const QList<Row> &privacyRowList();
    static const QList<Row> &dataRowList();
    // Title and icon; every switch starts on.
    static const QList<Row> &notificationRowList();
    // Code and label, in the order shown.
    static const QList<std::pair<QString, QString>> &languageList();
    static QString translationsLaterText() { return QStringLiteral("Tarjimalar keyingi bosqichda ulanadi"); }

    double textSize() const;
    QString textSizeLabel() const { return textSizeLabelOf(textSize()); }
    double minTextSize() const;
    double maxTextSize() const;
    QVariantList textSizeStops() const;
    QString languageCode() const { return m_languageCode; }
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
    // Moves the selection unless `code` is already selected; every language
    // but Uzbek says its translations come later.
    Q_INVOKABLE void chooseLanguage(const QString &code);
    Q_INVOKABLE void soon(const QString &label);

signals:
    void textSizeChanged();
    void languageCodeChanged();

private:
    QPointer<TextScaleNotifier> m_textScale;
    QPointer<NoticeHost> m_notices;
    PreferencesStore *m_prefs = nullptr;
    QString m_languageCode = QStringLiteral("uz");
};
