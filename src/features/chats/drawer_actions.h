#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AccountSession;
class AppTheme;
class MeProvider;
class NoticeHost;
class Router;
class ThemeModeNotifier;

// The side drawer's rules: the appearance button (its icon, its tooltip and
// the mode it switches to), the entries with where each one leads, and the
// footer text.
class DrawerActions : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString appearanceIcon READ appearanceIcon NOTIFY appearanceChanged)
    Q_PROPERTY(QString appearanceTooltip READ appearanceTooltip NOTIFY appearanceChanged)
    Q_PROPERTY(QString appearanceName READ appearanceName NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY textsChanged)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    // The user's phone number as the header shows it; an account's address on its server.
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY phoneChanged)

public:
    // One row of the entry list; a row leads either to a page or to a
    // coming-soon notice with `soonLabel`.
    struct Entry
    {
        QString key;
        QString icon;
        const char *label; // as written: translated when shown
        QString route;
        const char *soonLabel = nullptr;
        bool dividerBefore = false;
    };

    explicit DrawerActions(QObject *parent = nullptr);
    void bind(AppServices &services) override;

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
    QString phoneText() const;

    // Chooses the explicit opposite of the appearance in effect.
    Q_INVOKABLE void toggleAppearance();
    // The drawer closes itself before calling this.
    Q_INVOKABLE void activate(const QString &key);

signals:
    // Another language's texts are in force.
    void textsChanged();
    void appearanceChanged();
    void phoneChanged();

private:
    bool dark() const;

    QPointer<AppTheme> m_theme;
    QPointer<ThemeModeNotifier> m_mode;
    QPointer<MeProvider> m_me;
    QPointer<AccountSession> m_account;
    QPointer<NoticeHost> m_notices;
    QPointer<Router> m_router;
};
