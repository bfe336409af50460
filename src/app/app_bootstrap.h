#pragma once

#include "platform/preferences_store.h"

class AppServices;
class NoticeHost;
class QQmlApplicationEngine;
class QObject;
class QString;

// Start-up steps shared by the app, the screenshot tool and the UI tests.
namespace AppBootstrap {
// The id the desktop knows the app by: its .desktop file, icon and metainfo.
QString appId();
// Application name, desktop id, window icon, locale, style, fonts. Call once
// after the QGuiApplication exists.
void prepareApplication();
// Loads the root window into `engine`; returns it, or null when loading failed.
QObject *loadRoot(QQmlApplicationEngine &engine);
// The app's own start: the root window opens where it was left last time
// (as far as the screens there are now allow) and its place is kept in the
// preferences from then on; its text caret rests when the user does.
QObject *loadMainWindow(QQmlApplicationEngine &engine, AppServices &services);
// The root file of the module.
QString rootUrl();
// Tells the user once, in a notice, when settings will not be kept; and
// from then on, once per run of failures, when a save did not reach the disk.
QString storageNoticeText(PreferencesStore::Persistence persistence);
QString saveFailedText();
void announceStorage(PreferencesStore &prefs, NoticeHost &notices);
} // namespace AppBootstrap
