#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppServices;
class AppTheme;
class NoticeHost;
class Router;
class ThemeModeNotifier;

// The side drawer's rules: the appearance button (its icon, its tooltip and
// the mode it switches to), the entries with where each one leads, and the
// footer text.
class DrawerActions : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString appearanceIcon READ appearanceIcon NOTIFY appearanceChanged)
    Q_PROPERTY(QString appearanceTooltip READ appearanceTooltip NOTIFY appearanceChanged)
    Q_PROPERTY(QString appearanceName READ appearanceName NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)

public:
    // One row of the entry list; a row leads either to a page or to a
    // coming-soon notice with `soonLabel`.
    struct Entry
    {
        QString key;
        QString icon;
        QString label;
        QString route;
        QString soonLabel;
        bool dividerBefore = false;
    };

    // QML: takes its state from the services of the engine that creates it.
    explicit DrawerActions(QObject *parent = nullptr);
    DrawerActions(AppServices &services, QObject *parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}

    static const QList<Entry> &entryList();
    static QString footerText();

    // A sun while the dark appearance is in effect, else a moon.
    QString appearanceIcon() const;
    // Only while the app follows the system's appearance.
    QString appearanceTooltip() const;
    // What the button does, for screen readers.
    QString appearanceName() const;
    QVariantList entries() const;
    QString footer() const { return footerText(); }

    // Chooses the explicit opposite of the appearance in effect.
    Q_INVOKABLE void toggleAppearance();
    // The drawer closes itself before calling this.
    Q_INVOKABLE void activate(const QString &key);

signals:
    void appearanceChanged();

private:
    void bind(AppServices &services);
    bool dark() const;

    QPointer<AppTheme> m_theme;
    QPointer<ThemeModeNotifier> m_mode;
    QPointer<NoticeHost> m_notices;
    QPointer<Router> m_router;
};
