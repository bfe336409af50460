#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PreferencesStore;
class QQmlEngine;
class QJSEngine;

// Font size of message text, in logical pixels.
class TextScaleNotifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double size READ size NOTIFY stateChanged)

public:
    static constexpr double defaultSize = 15;
    static constexpr double minSize = 12;
    static constexpr double maxSize = 22;

    explicit TextScaleNotifier(PreferencesStore &prefs, QObject *parent = nullptr);
    static TextScaleNotifier *create(QQmlEngine *, QJSEngine *);

    double size() const { return m_size; }
    Q_INVOKABLE void set(double size);

signals:
    void stateChanged();

private:
    PreferencesStore &_prefs;
    double m_size = defaultSize;
};
