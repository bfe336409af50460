#pragma once

#include <QString>

class QObject;
class QQmlEngine;
class PreferencesStore;
class Clock;
class Scheduler;
class Haptics;
class SessionNotifier;
class ThemeModeNotifier;
class TextScaleNotifier;
class LanguageNotifier;
class Translations;
class Router;
class AppTheme;
class NoticeHost;
class AccountSession;
class Contacts;
class ChatsNotifier;
class TypingChats;
class MessagesNotifier;
class WalletNotifier;
class MeProvider;
class AccountPassword;

// What screens and their C++ helpers may reach of the app-wide state. The
// app's container implements it and is installed on each QML engine by whoever
// builds the engine (main, a test, a tool); a QML-created helper finds it
// through its own engine, never through a global.
class AppServices
{
public:
    virtual ~AppServices() = default;

    virtual PreferencesStore &prefs() const = 0;
    virtual Clock &clock() const = 0;
    virtual Scheduler &scheduler() const = 0;
    virtual Haptics &haptics() const = 0;

    virtual SessionNotifier *session() = 0;
    virtual ThemeModeNotifier *themeMode() = 0;
    virtual TextScaleNotifier *textScale() = 0;
    virtual LanguageNotifier *language() = 0;
    // The language's texts in force; whatever shows a text made in C++
    // re-announces it when they change.
    virtual Translations *translations() = 0;
    virtual Router *router() = 0;
    virtual AppTheme *theme() = 0;
    virtual NoticeHost *notices() = 0;
    // The signed-in account's state; the other per-account getters are
    // shortcuts into it. What they hand out dies with the account at
    // sign-out: hold it in a QPointer.
    virtual AccountSession *account() = 0;
    virtual Contacts *contacts() = 0;
    virtual ChatsNotifier *chats() = 0;
    virtual TypingChats *typingChats() = 0;
    virtual MessagesNotifier *messages(const QString &chatId) = 0;
    virtual WalletNotifier *wallet() = 0;
    virtual MeProvider *me() = 0;
    // The signed-in chat-server account's password, read at start and kept
    // at sign-in; never the demonstration's business.
    virtual AccountPassword *accountPassword() = 0;

    // Makes `services` the state of everything `engine` creates, and puts
    // their language in force there (its qsTr texts follow a change). It
    // must outlive the engine.
    static void install(QQmlEngine &engine, AppServices &services);
    // The services installed on `engine`, or on the engine that created
    // `qmlObject`. Using an engine nobody installed them on is a programming
    // error and stops the program with a message that says so.
    static AppServices &of(QQmlEngine *engine);
    static AppServices &of(const QObject *qmlObject);
};
