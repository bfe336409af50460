#pragma once

#include "core/services/services_bound.h"
#include "models/pv_user.h"
#include "state/theme_mode_notifier.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LanguageNotifier;
class MeProvider;
class NoticeHost;
class Router;
class SessionNotifier;

// The settings screen's rules: the account rows of the signed-in user, the
// theme row and its sheet, the about texts and signing out. One per screen.
class SettingsActions : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY meChanged)
    // An account on a server shows its address where the demonstration shows
    // the phone number and the username.
    Q_PROPERTY(bool onServer READ onServer NOTIFY meChanged)
    Q_PROPERTY(QString addressText READ addressText NOTIFY meChanged)
    Q_PROPERTY(QString addressLabel READ addressLabel NOTIFY textsChanged)
    Q_PROPERTY(QString usernameText READ usernameText NOTIFY meChanged)
    Q_PROPERTY(QString bioText READ bioText NOTIFY meChanged)
    Q_PROPERTY(ThemeModeNotifier::Mode themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeModeName READ themeModeName NOTIFY themeModeChanged)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions NOTIFY textsChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY textsChanged)
    Q_PROPERTY(QString footer READ footer NOTIFY textsChanged)
    // The language row: the chosen language's own name.
    Q_PROPERTY(QString languageName READ languageName NOTIFY languageChanged)
    Q_PROPERTY(QString signOutQuestion READ signOutQuestion NOTIFY meChanged)

public:
    struct ThemeOption
    {
        ThemeModeNotifier::Mode mode;
        QString label;
    };

    explicit SettingsActions(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static QString usernameTextOf(const PvUser &user);
    static QString bioTextOf(const PvUser &user);
    // The short name on the theme row.
    static QString themeModeNameOf(ThemeModeNotifier::Mode mode);
    static QList<ThemeOption> themeOptionList();
    static QString versionTextOf();
    static QString footerText();

    QString phoneText() const;
    bool onServer() const { return !addressText().isEmpty(); }
    QString addressText() const;
    static QString addressLabel();
    QString usernameText() const;
    QString bioText() const;
    ThemeModeNotifier::Mode themeMode() const;
    QString themeModeName() const { return themeModeNameOf(themeMode()); }
    QVariantList themeOptions() const;
    QString versionText() const { return versionTextOf(); }
    QString footer() const { return footerText(); }
    QString languageName() const;

    // Stores `mode` unless it is already the current one. True when stored,
    // which is when the sheet closes.
    Q_INVOKABLE bool chooseThemeMode(ThemeModeNotifier::Mode mode);
    Q_INVOKABLE void open(const QString &path);
    Q_INVOKABLE void soon(const QString &label);
    // Puts the account's address on the clipboard, to be given to others.
    Q_INVOKABLE void copyAddress();
    // Signs out and replaces the whole stack with the phone screen, so no back
    // step leads into the signed-in pages.
    // Leaves for the sign-in screen only when the sign-out was written; else
    // the user stays in and is told so.
    Q_INVOKABLE void signOut();
    // The same from wherever the user asks for it.
    static void signOutWith(SessionNotifier *session, NoticeHost *notices, Router *router);
    static QString signOutFailedText();
    // The confirmation's question: an account on a server is named, and
    // what leaves this device with it is said.
    QString signOutQuestion() const;
    static QString signOutQuestionOf(const QString &account);

signals:
    void meChanged();
    void themeModeChanged();
    // Another language's texts are in force.
    void textsChanged();
    void languageChanged();

private:
    QPointer<MeProvider> m_me;
    QPointer<ThemeModeNotifier> m_mode;
    QPointer<LanguageNotifier> m_language;
    QPointer<SessionNotifier> m_session;
    QPointer<NoticeHost> m_notices;
    QPointer<Router> m_router;
};
