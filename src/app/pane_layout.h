#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PreferencesStore;
class Router;

// Whether the window is wide enough to show the chat list beside the page
// opened from it, and how wide the list's column is. The column's width is
// the user's: dragged between its limits and kept between runs.
class PaneLayout : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY wideChanged)
    Q_PROPERTY(int listWidth READ listWidth NOTIFY listWidthChanged)
    Q_PROPERTY(int minListWidth MEMBER minListWidth CONSTANT)
    Q_PROPERTY(int maxListWidth MEMBER maxListWidth CONSTANT)

public:
    static constexpr qreal wideFrom = 900;
    static constexpr int defaultListWidth = 360;
    static constexpr int minListWidth = 300;
    static constexpr int maxListWidth = 520;

    explicit PaneLayout(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    // Only a signed-in user's chat list shares the window; the entry flow always fills it.
    static bool isWide(qreal windowWidth, const QString &rootPath);
    static int clampListWidth(qint64 width);

    qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    bool wide() const { return m_wide; }
    int listWidth() const { return m_listWidth; }

    // While the divider moves; `keepListWidth` stores where it came to rest.
    Q_INVOKABLE void setListWidth(qreal width);
    Q_INVOKABLE void keepListWidth();

signals:
    void windowWidthChanged();
    void wideChanged();
    void listWidthChanged();

private:
    void update();

    PreferencesStore *m_prefs = nullptr;
    QPointer<Router> m_router;
    qreal m_windowWidth = 0;
    bool m_wide = false;
    int m_listWidth = defaultListWidth;
};
