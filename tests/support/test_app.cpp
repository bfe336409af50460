/*
 * Drives the app's window inside the test process. The constructor builds only the container over
 * the members' store and clock; start() or startScene() then adds an engine and a window, and one
 * of them must have succeeded before anything is clicked or typed. Lookups walk the tree of visual
 * items, and input goes to the window as synthetic events at scene positions. Two kinds of time
 * run side by side: advance() moves the manual clock, while settle() and the waits spend real
 * time.
 */
#include "test_app.h"

#include "app/app_bootstrap.h"

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in statically, so without this reference the linker may drop it and
// `import Parlavo` would not resolve.
Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

TestApp::TestApp(QVariantMap prefs, QDateTime start) : m_prefs(std::move(prefs)), m_time(std::move(start))
{
    // One test process may build several TestApp objects, but the application-wide preparation
    // must run once, hence a static and not a member.
    static bool prepared = false;
    if (!prepared) {
        AppBootstrap::prepareApplication();
        prepared = true;
    }
    m_container = std::make_unique<AppContainer>(&m_prefs, m_time, m_time);
    auto secrets = std::make_unique<MemorySecretStore>();
    // The raw pointer is taken before the move, as the unique_ptr is null afterwards; secrets()
    // stays valid only while the container lives.
    m_secrets = secrets.get();
    m_container->setSecretStore(std::move(secrets));
    m_container->setAccountsFolder(m_data.path());
}

TestApp::~TestApp()
{
    if (m_window)
        m_window->close();
    // The order matters: QML objects use the container's services, so the engine goes first, then
    // the deletions it left pending are carried out, and only then the container.
    m_engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_container.reset();
}

bool TestApp::start()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    AppServices::install(*m_engine, *m_container);
    QObject *root = AppBootstrap::loadRoot(*m_engine);
    // Gives null both when the root failed to load and when it is not a window, so one check
    // covers the two cases.
    m_window = qobject_cast<QQuickWindow *>(root);
    if (!m_window)
        return false;
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        return false;
    AppBootstrap::announceStorage(m_prefs, *m_container->notices());
    settle(100);
    return true;
}

void TestApp::advance(qint64 ms)
{
    // Step in small slices so that animations started by a timer get frames.
    const qint64 slice = 50;
    for (qint64 done = 0; done < ms; done += slice) {
        // The last slice is cut to what is left: advance(120) moves the clock by 50, 50 and 20,
        // never past the time asked for.
        m_time.advance(qMin(slice, ms - done));
        QCoreApplication::processEvents();
    }
    m_time.flush();
    QCoreApplication::processEvents();
}

// Whether a window's page stack is still sliding a page in or out.
static bool pageStackBusy()
{
    // settle() is static and has no m_window, so every top-level window is asked. One without a
    // "pageStack" counts as at rest, which lets scenes of a single component settle too.
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *w : windows) {
        auto *qw = qobject_cast<QQuickWindow *>(w);
        QQuickItem *stack = qw ? qw->findChild<QQuickItem *>(QStringLiteral("pageStack")) : nullptr;
        if (stack && stack->property("busy").toBool())
            return true;
    }
    return false;
}

void TestApp::settle(int ms)
{
    QTest::qWait(ms);
    // A slow machine (the sanitizer build, a loaded runner) may still be in
    // a page transition, where the stack takes no input: the next step meets
    // the screen at rest, as on a fast machine.
    if (!QTest::qWaitFor([] { return !pageStackBusy(); }, 20000))
        qWarning("settle: the page stack is still busy after 20 s");
}

static bool matches(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return true;
    // Accessible.name is an attached property, so its name can be resolved only through the
    // imports of the item's own QML context.
    const QVariant acc = QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item));
    return acc.isValid() && acc.toString() == name;
}

static bool effectivelyVisible(QQuickItem *item)
{
    // A parent's opacity is not reflected in the child's own value, so the whole chain is checked.
    // Position is not: an item scrolled out of view still counts as visible.
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (!p->isVisible() || p->opacity() <= 0)
            return false;
    }
    return true;
}

static void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    // Parents are added before their children, which makes the first match the outermost one along
    // a branch.
    if (matches(item, name))
        out.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, name, out);
}

QList<QQuickItem *> TestApp::findAll(const QString &name) const
{
    QList<QQuickItem *> out;
    if (m_window)
        collect(m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem() : m_window->contentItem(),
                name, out);
    return out;
}

// Takes the first match in tree order, hidden or not; findVisible() is the one that filters.
QQuickItem *TestApp::find(const QString &name) const
{
    const auto all = findAll(name);
    return all.isEmpty() ? nullptr : all.first();
}

QQuickItem *TestApp::findVisible(const QString &name) const
{
    const auto all = findAll(name);
    for (QQuickItem *item : all) {
        if (effectivelyVisible(item))
            return item;
    }
    return nullptr;
}

// A step on an item that is not there fails the test instead of crashing it.
static bool present(QQuickItem *item, const char *step)
{
    // qFail() records the failure but does not leave the calling function, so callers must return
    // when this gives false.
    if (!item)
        QTest::qFail(qPrintable(QStringLiteral("%1: the item is not on screen").arg(QLatin1String(step))), __FILE__,
                     __LINE__);
    return item != nullptr;
}

void TestApp::click(QQuickItem *item)
{
    if (!present(item, "click"))
        return;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
}

bool TestApp::clickOn(const QString &name)
{
    // Unlike click(), a missing item is reported by the return value alone and does not fail the
    // test by itself.
    QQuickItem *item = findVisible(name);
    if (!item)
        return false;
    click(item);
    return true;
}

void TestApp::typeText(const QString &text)
{
    for (const QChar ch : text) {
        const ushort u = ch.toUpper().unicode();
        // Qt's key codes for printable ASCII equal the upper-case character, so 'a' (0x61) becomes
        // 0x41, Qt::Key_A. Other characters go as Key_unknown and reach the field through the
        // event's text.
        const Qt::Key code = (u >= 0x20 && u < 0x7f) ? Qt::Key(u) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, m_window, code, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, m_window, code, QString(ch), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

void TestApp::key(int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(m_window, Qt::Key(key), mods);
    QCoreApplication::processEvents();
}

void TestApp::drag(QQuickItem *item, QPointF delta, int steps)
{
    if (!present(item, "drag"))
        return;
    const QPointF start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    for (int i = 1; i <= steps; ++i) {
        // Each position is computed from the start, so rounding does not add up: a delta of 120 in
        // 12 steps moves 10 pixels at a time.
        const QPointF p = start + delta * (double(i) / steps);
        QTest::mouseMove(m_window, p.toPoint(), 16);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, (start + delta).toPoint(), 16);
    QCoreApplication::processEvents();
}

bool TestApp::waitForScreen(const QString &screen) const
{
    // The stack is looked up once, so it must already exist; without one the wait runs its full 20
    // seconds and returns false.
    QQuickItem *stack = find(QStringLiteral("pageStack"));
    return QTest::qWaitFor([&] { return currentScreen() == screen && stack && !stack->property("busy").toBool(); },
                           20000);
}

bool TestApp::signInByPhone(const QString &firstName)
{
    if (!waitForScreen(QStringLiteral("PhoneScreen")))
        return false;
    typeText(QStringLiteral("901234567"));
    key(Qt::Key_Return);
    if (!waitForScreen(QStringLiteral("OtpScreen")))
        return false;
    // No Return follows: the code screen is expected to move on by itself once the digits are in.
    typeText(QStringLiteral("12345"));
    if (!waitForScreen(QStringLiteral("ProfileSetupScreen")))
        return false;
    typeText(firstName);
    return clickOn(QStringLiteral("profileFinish")) && waitForScreen(QStringLiteral("ChatListScreen"));
}

QString TestApp::currentScreen() const
{
    QQuickItem *stack = find(QStringLiteral("pageStack"));
    if (!stack)
        return {};
    auto *top = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    return top ? top->objectName() : QString();
}

bool TestApp::startScene(const QByteArray &qml)
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    AppServices::install(*m_engine, *m_container);
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine->loadData(qml);
    // QML that fails to compile leaves no root object, and first() must not be called on an empty
    // list.
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (!m_window)
        return false;
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        return false;
    settle(100);
    return true;
}

void TestApp::paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    key(Qt::Key_V, Qt::ControlModifier);
}

void TestApp::wheel(QQuickItem *item, int angleDelta)
{
    if (!present(item, "wheel"))
        return;
    const QPointF pos = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The pixel delta is left null, so receivers have only the angle to go by.
    QWheelEvent event(pos, m_window->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_window, &event);
    QCoreApplication::processEvents();
}
