/*
 * Runs the account sign-in form: the setters keep what is typed, start() checks it and hands one
 * attempt to an XmppLink, and the link's signal or a deadline ends that attempt through succeed()
 * or fail(). bind() has to come first, because start() uses the scheduler, and succeed() the
 * session, password store and router, without testing them. Both callbacks return at once when
 * busy() is false, so a late one changes nothing. Success stores the password, logs the session in
 * and moves to the chats.
 */
#include "features/auth/account_sign_in.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "features/auth/account_address.h"
#include "features/settings/settings_actions.h"
#include "platform/scheduler.h"
#include "platform/secret_memory.h"
#include "state/session_notifier.h"

AccountSignIn::AccountSignIn(QObject *parent) : QObject(parent) {}

AccountSignIn::~AccountSignIn()
{
    // The deadline's callback captures this, so it must not outlive the object. The scheduler is
    // null when bind() was never called.
    if (m_scheduler)
        m_scheduler->cancel(m_deadline);
}

void AccountSignIn::bind(AppServices &services)
{
    m_session = services.session();
    m_router = services.router();
    m_notices = services.notices();
    m_passwords = services.accountPassword();
    m_scheduler = &services.scheduler();
    // The failure and the reason, in the new language.
    connect(services.translations(), &Translations::changed, this, &AccountSignIn::stateChanged);
    // canSignOut() and signOutQuestion() read the session, so their answers can change with it.
    connect(m_session, &SessionNotifier::stateChanged, this, &AccountSignIn::stateChanged);
    // A password is typed here.
    SecretMemory::keepOutOfCrashReports();
    // The account of the last run, whose password was not at hand: its
    // address and server are filled in, and the screen says why it asks.
    const SessionState &s = m_session->state();
    if (s.loggedIn && s.onServer()) {
        m_address = s.account;
        m_host = s.serverHost;
        // Port 0 means the standard one and is shown as an empty field, which portOf() reads back
        // as 0.
        m_port = s.serverPort ? QString::number(s.serverPort) : QString();
        // Opened when either field is filled, so that a custom server or port is in view.
        m_moreOpen = !m_host.isEmpty() || !m_port.isEmpty();
        // Carried into the next attempt, so a certificate accepted in the last run need not be
        // confirmed again.
        m_trusted = s.trustedFingerprint;
        m_reason = m_passwords->status();
    }
}

void AccountSignIn::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    formEdited();
}

void AccountSignIn::setHost(const QString &host)
{
    if (host == m_host)
        return;
    m_host = host;
    formEdited();
}

void AccountSignIn::setPort(const QString &port)
{
    if (port == m_port)
        return;
    m_port = port;
    formEdited();
}

// Only the fact that a password was typed is kept here; the text itself arrives as an argument of
// signIn(), createAccount() or trust().
void AccountSignIn::setPasswordGiven(bool given)
{
    if (given == m_passwordGiven)
        return;
    m_passwordGiven = given;
    emit formChanged();
    emit stateChanged();
}

void AccountSignIn::setMoreOpen(bool open)
{
    if (open == m_moreOpen)
        return;
    m_moreOpen = open;
    emit formChanged();
}

void AccountSignIn::formEdited()
{
    // The fingerprint belongs to the server just tried. Once a field changes, trust() must not
    // accept it for another one, so it goes together with its error; an error without a
    // fingerprint stays until the next attempt.
    if (!m_fingerprint.isEmpty()) {
        m_fingerprint.clear();
        m_error = nullptr;
    }
    emit formChanged();
    emit stateChanged();
}

bool AccountSignIn::canSubmit() const
{
    return !busy() && m_passwordGiven && !m_address.trimmed().isEmpty();
}

QString AccountSignIn::failureText(XmppLink::Failure failure)
{
    switch (failure) {
    case XmppLink::Failure::None:
        return {};
    case XmppLink::Failure::NotAuthorized:
        return tr("Manzil yoki parol noto'g'ri.");
    case XmppLink::Failure::Unreachable:
        return tr("Serverga ulanib bo'lmadi: manzilni, tarmoqni va \"Qo'shimcha\" sozlamalarini tekshiring.");
    case XmppLink::Failure::UntrustedCertificate:
        return tr("Server sertifikatini tizim tasdiqlamadi: quyidagi barmoq izi server egasi bergani bilan bir xil "
                  "bo'lsagina ishoning.");
    case XmppLink::Failure::Refused:
        return tr("Server ulanishni rad etdi: manzildagi server nomini tekshiring yoki keyinroq urinib ko'ring.");
    case XmppLink::Failure::NameTaken:
        return tr("Bu nom band: boshqa nom tanlang.");
    case XmppLink::Failure::RegistrationRefused:
        return tr("Bu server yangi hisob yaratishga ruxsat bermaydi.");
    }
    return {};
}

// Eight pairs to a line: the 32 pairs of a SHA-256 fingerprint become four lines, easier to
// compare by eye.
QString AccountSignIn::groupedFingerprint(const QString &fingerprint)
{
    const QStringList pairs = fingerprint.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList lines;
    for (qsizetype k = 0; k < pairs.size(); k += 8)
        lines << pairs.mid(k, 8).join(QLatin1Char(':'));
    return lines.join(QLatin1Char('\n'));
}

QString AccountSignIn::addressProblemText()
{
    return tr("Manzilni ism@server.uz ko'rinishida yozing.");
}

QString AccountSignIn::hostProblemText()
{
    return tr("Server nomi noto'g'ri: masalan, xmpp.server.uz yoki 192.168.1.10.");
}

QString AccountSignIn::portProblemText()
{
    return tr("Port 1 dan 65535 gacha bo'lgan son bo'lsin yoki bo'sh qolsin.");
}

QString AccountSignIn::reasonTextOf(AccountPassword::Status status)
{
    switch (status) {
    case AccountPassword::Status::NoService:
        return tr("Bu kompyuterda parollar xizmati ishlamaydi, shuning uchun parol saqlanmagan: uni qayta kiriting.");
    case AccountPassword::Status::NotKept:
        return tr("Bu hisobning paroli saqlanmagan: uni qayta kiriting.");
    case AccountPassword::Status::Unreadable:
        return tr("Parolni parollar xizmatidan o'qib bo'lmadi: uni qayta kiriting.");
    // These states give no reason to ask again, so the text is empty.
    case AccountPassword::Status::None:
    case AccountPassword::Status::Loading:
    case AccountPassword::Status::Ready:
        break;
    }
    return {};
}

QString AccountSignIn::passwordNotKeptText()
{
    return tr("Parol saqlanmadi: parollar xizmati ishlamayapti yoki uni qabul qilmadi, keyingi safar parol yana "
              "so'raladi.");
}

void AccountSignIn::signIn(const QString &password)
{
    start(Step::SigningIn, password);
}

void AccountSignIn::createAccount(const QString &password)
{
    start(Step::Registering, password);
}

// Repeats the refused attempt with its certificate accepted. The password is needed again because
// endAttempt() dropped it, and m_lastStep makes a refused registration run as a registration
// again, m_step being back at Form by then.
void AccountSignIn::trust(const QString &password)
{
    if (busy() || m_fingerprint.isEmpty())
        return;
    // Copied before start(), which clears m_fingerprint.
    m_trusted = m_fingerprint;
    start(m_lastStep, password);
}

bool AccountSignIn::canSignOut() const
{
    // m_session is null until bind(). Without a reason text there is no remembered account waiting
    // for its password, so nothing to sign out of.
    if (!m_session || busy() || reasonText().isEmpty())
        return false;
    const SessionState &s = m_session->state();
    return s.loggedIn && s.onServer();
}

QString AccountSignIn::signOutQuestion() const
{
    return SettingsActions::signOutQuestionOf(m_session ? m_session->state().account : QString());
}

void AccountSignIn::signOut()
{
    if (!canSignOut())
        return;
    SettingsActions::signOutWith(m_session, m_notices, m_router);
}

// Common path of signing in and registering. The fields are checked in order, address, host, port,
// and the first bad one ends the call before the link is touched.
void AccountSignIn::start(Step step, const QString &password)
{
    if (busy() || password.isEmpty() || m_address.trimmed().isEmpty())
        return;
    const QString address = AccountAddress::normalized(m_address);
    const QString host = m_host.trimmed();
    const std::optional<quint16> port = AccountAddress::portOf(m_port);
    m_fingerprint.clear();
    if (!AccountAddress::isValid(address)) {
        fail(&AccountSignIn::addressProblemText);
        return;
    }
    if (!AccountAddress::isValidHost(host)) {
        // The faulty field sits in the extra section, so it is opened along with the error. fail()
        // emits only stateChanged, hence the separate formChanged.
        m_moreOpen = true;
        emit formChanged();
        fail(&AccountSignIn::hostProblemText);
        return;
    }
    if (!port) {
        m_moreOpen = true;
        emit formChanged();
        fail(&AccountSignIn::portProblemText);
        return;
    }
    // Built afresh, so nothing of an earlier attempt is carried over.
    m_attempt = {};
    m_attempt.jid = address;
    m_attempt.password = password;
    m_attempt.host = host;
    m_attempt.port = *port;
    m_attempt.trustedFingerprint = m_trusted;

    // One link serves every attempt; connecting only when it is created keeps onLink() from
    // running twice per signal.
    if (!m_link) {
        m_link = std::make_unique<XmppLink>();
        connect(m_link.get(), &XmppLink::stateChanged, this, &AccountSignIn::onLink);
    }
    // Set before the link is called, since onLink() ignores whatever arrives while no attempt is
    // running.
    m_step = m_lastStep = step;
    m_error = nullptr;
    m_linkStarted = false;
    emit stateChanged();
    if (step == Step::Registering)
        m_link->registerAccount(m_attempt);
    else
        m_link->open(m_attempt);
    // An earlier deadline must not cut this attempt short.
    m_scheduler->cancel(m_deadline);
    // Ends an attempt whose link stays in Connecting without ever reporting a result; the user
    // sees it as an unreachable server.
    m_deadline = m_scheduler->schedule(timeoutMs, [this] {
        // This timer has fired, so its id is forgotten and not cancelled later.
        m_deadline = 0;
        if (!busy())
            return;
        m_link->close();
        fail([] { return failureText(XmppLink::Failure::Unreachable); });
    });
}

void AccountSignIn::onLink(XmppLink::State state)
{
    if (!busy())
        return;
    // What the link says before this attempt began is about the one before.
    if (state == XmppLink::State::Connecting)
        m_linkStarted = true;
    // An Offline left over from the previous attempt arrives before this one's Connecting and
    // would otherwise be shown as its failure.
    if (!m_linkStarted)
        return;
    if (state == XmppLink::State::Online) {
        succeed();
        return;
    }
    if (state != XmppLink::State::Offline)
        return;
    const XmppLink::Failure why = m_link->failure();
    // A closed connection without a failure of its own is still one the user asked for.
    const XmppLink::Failure shown = why == XmppLink::Failure::None ? XmppLink::Failure::Unreachable : why;
    // The failure is captured by value because the text is produced later, perhaps more than once.
    // Only an untrusted certificate brings a fingerprint, which is what lets trust() proceed.
    fail([shown] { return failureText(shown); },
         why == XmppLink::Failure::UntrustedCertificate ? m_link->certificateFingerprint() : QString());
}

// Shared end of success and failure. Resetting m_attempt drops the password held for the attempt;
// m_lastStep is left alone for trust().
void AccountSignIn::endAttempt()
{
    m_scheduler->cancel(m_deadline);
    m_deadline = 0;
    m_attempt = {};
    m_step = Step::Form;
}

// Takes a function instead of finished text, so that the message can be made again after a change
// of language.
void AccountSignIn::fail(std::function<QString()> text, const QString &fingerprint)
{
    endAttempt();
    m_error = std::move(text);
    m_fingerprint = fingerprint;
    emit stateChanged();
}

void AccountSignIn::succeed()
{
    // The account's own connection signs in again from the session.
    m_link->close();
    // Taken out before endAttempt() clears m_attempt; the address, password and server are still
    // needed below.
    const XmppAccount account = std::exchange(m_attempt, {});
    endAttempt();
    m_error = nullptr;
    emit stateChanged();

    // The callback captures the notices and not this, so it does not depend on the form still
    // existing. Signing in goes on whether or not the password was kept.
    m_passwords->keep(account.jid, account.password, [notices = m_notices](bool kept) {
        if (!kept && notices)
            notices->show(passwordNotKeptText());
    });
    SessionState next;
    next.firstName = AccountAddress::nameOf(account.jid);
    next.account = account.jid;
    next.serverHost = account.host;
    next.serverPort = account.port;
    // Only a certificate the user chose; one the system trusts needs no pin.
    next.trustedFingerprint = account.trustedFingerprint;
    m_session->loginAccount(next);
    m_router->go(QStringLiteral("/chats"));
}
