#pragma once

#include "platform/preferences_store.h"

class NoticeHost;
class QQmlApplicationEngine;
class QObject;
class QString;

// Start-up steps shared by the app, the screenshot tool and the UI tests.
namespace AppBootstrap {
// Application name, locale, style, fonts. Call once after the QGuiApplication exists.
void prepareApplication();
// Loads the root window into `engine`; returns it, or null when loading failed.
QObject *loadRoot(QQmlApplicationEngine &engine);
// The root file of the module.
QString rootUrl();
// Tells the user once, in a notice, when settings will not be kept.
QString storageNoticeText(PreferencesStore::Persistence persistence);
void announceStorage(const PreferencesStore &prefs, NoticeHost &notices);
} // namespace AppBootstrap
