#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Router;
class SessionNotifier;

// The onboarding pages and where the pager stands: which page is reported
// as current, the main button's label and where "Keyingisi" moves to.
class OnboardingController : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList pages READ pages NOTIFY textsChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool lastPage READ lastPage NOTIFY pageChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY pageChanged)

public:
    static constexpr int pageCount = 3;

    explicit OnboardingController(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    // {icon, title, body} per page.
    static QVariantList pages();
    // The page reported for a pager position in pages (1.5 = halfway
    // between pages 1 and 2): the next page counts once more than half of it shows.
    static int pageAt(double position);
    // Where the main button moves the pager: the page after the nearest one.
    Q_INVOKABLE static int nextPage(double position);

    int page() const { return m_page; }
    bool lastPage() const { return m_page == pageCount - 1; }
    QString buttonText() const;

    // The pager moved (during a swipe or an animated move).
    Q_INVOKABLE void setPosition(double position);
    // Marks onboarding as seen and goes on to the phone screen.
    Q_INVOKABLE void finish();

signals:
    // Another language's texts are in force.
    void textsChanged();
    void pageChanged();

private:
    QPointer<SessionNotifier> m_session;
    QPointer<Router> m_router;
    int m_page = 0;
};
