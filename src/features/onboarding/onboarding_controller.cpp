/*
 * Supplies the texts of the introduction pages, follows the swipe position and leads on to
 * sign-in. setPosition() reduces the fractional position to a page index through pageAt(), and
 * that index decides the button's text. finish() records the introduction as seen and then changes
 * the route.
 */
#include "features/onboarding/onboarding_controller.h"

#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "state/session_notifier.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

OnboardingController::OnboardingController(QObject *parent) : QObject(parent) {}

void OnboardingController::bind(AppServices &services)
{
    m_session = services.session();
    m_router = services.router();
    connect(services.translations(), &Translations::changed, this, [this] {
        emit textsChanged();
        emit pageChanged();
    });
}

QVariantList OnboardingController::pages()
{
    const auto page = [](const char *icon, const QString &title, const QString &body) {
        return QVariantMap{{"icon", QString::fromLatin1(icon)}, {"title", title}, {"body", body}};
    };
    // Built anew on each call, so tr() uses the language in force at that moment.
    return {
        page("bolt", tr("Tez"), tr("Xabarlaringiz dunyodagi eng tez\nserverlar orqali yetkaziladi")),
        page("lock", tr("Xavfsiz"), tr("Yozishmalaringiz shifrlangan —\nfaqat siz va suhbatdoshingiz o'qiydi")),
        page("favorite", tr("Bepul"), tr("Parlavo doim bepul.\nReklama yo'q, cheklov yo'q")),
    };
}

int OnboardingController::pageAt(double position)
{
    // Exactly half of the next page showing still reports the current one.
    const double p = std::clamp(position, 0.0, double(pageCount - 1));
    const int below = int(std::floor(p));
    // Position 0.5 gives 0 and 0.6 gives 1. At the upper bound the remainder is 0, so the result
    // cannot pass the last page.
    return p - below > 0.5 ? below + 1 : below;
}

int OnboardingController::nextPage(double position)
{
    // Counts from the page that shows most: from 0.6, which is already page 1, the next is 2,
    // capped at the last page.
    return std::min(pageAt(position) + 1, pageCount - 1);
}

QString OnboardingController::buttonText() const
{
    return lastPage() ? tr("Boshlash") : tr("Keyingisi");
}

void OnboardingController::setPosition(double position)
{
    const int p = pageAt(position);
    // Positions change continuously during a swipe; the signal goes out only when the page index
    // does.
    if (p == m_page)
        return;
    m_page = p;
    emit pageChanged();
}

void OnboardingController::finish()
{
    // Both are required up front, so the introduction is not marked as seen without also moving
    // on.
    if (!m_session || !m_router)
        return;
    m_session->seenOnboarding();
    m_router->go(QStringLiteral("/auth/phone"));
}
