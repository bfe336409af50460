// Renders the real app to a PNG after a scripted series of steps, for looking
// at screens in both themes. Run it through tools/screenshot.sh, which
// provides the X server (Xvfb) and Mesa's OpenGL.
#include "support/scripted_account.h"
#include "support/test_app.h"

#include "core/router/router.h"
#include "core/theme/app_theme.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Tries the narrowest reading first: "true" becomes a bool, "2" a qint64, "1.5" a double, and
// whatever fails all three stays a string, as an empty value does. The integer test has to precede
// the double one, since "2" would also parse as 2.0.
QVariant parsePref(const QString &text)
{
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return text == QLatin1String("true");
    bool ok = false;
    const qint64 i = text.toLongLong(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    return text;
}

int usage()
{
    std::fprintf(stderr, "usage: parlavo_shot OUT.png [--theme light|dark] [--pref key=value]...\n"
                         "       [--account online|connecting] [--requests N] [--no-secret-service] [step]...\n"
                         "--account: signed in to a sample account on a server, played inside the tool\n"
                         "--requests: that many people ask the account to become contacts\n"
                         "--no-secret-service: a desktop without one, so an account's password is asked at start\n"
                         "steps: --go PATH | --push PATH[::EXTRA] | --advance MS | --wait MS | --click NAME |\n"
                         "       --longpress NAME | --drag NAME DX DY | --drag-hold NAME DX DY | --type TEXT |\n"
                         "       --key Return|Escape|Backspace|Tab|Left|Right|Up|Down | --size WxH\n");
    // Exit code 2 means a bad command line. Failures while running, such as a missing item or an
    // unwritable file, exit with 1.
    return 2;
}

Qt::Key keyByName(const QString &name)
{
    // Names are matched case-sensitively, and one not listed comes back as Qt::Key_unknown.
    static const QHash<QString, Qt::Key> keys = {
        {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Backspace", Qt::Key_Backspace},
        {"Tab", Qt::Key_Tab},       {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
    };
    return keys.value(name, Qt::Key_unknown);
}

} // namespace

int main(int argc, char *argv[])
{
    // Built before the arguments are read, because Qt takes its own options, such as -platform,
    // out of the list that arguments() returns.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith("--"))
        return usage();
    const QString out = args.takeFirst();

    // Options that shape the start come first; everything else is a step.
    QVariantMap prefs;
    QString account;
    bool secretService = true;
    // Handled apart from the loop below, which removes options in pairs, because this one has no
    // value. It must leave the list or the step loop would reject it.
    if (const qsizetype at = args.indexOf("--no-secret-service"); at >= 0) {
        secretService = false;
        args.remove(at);
    }
    int requests = 0;
    // The index stays put after a removal, since the next argument has slid into its place. An
    // option left without its value at the end is not consumed here and is reported by the step
    // loop.
    for (qsizetype i = 0; i + 1 < args.size();) {
        if (args[i] == "--account") {
            account = args[i + 1];
            args.remove(i, 2);
        } else if (args[i] == "--requests") {
            requests = args[i + 1].toInt();
            args.remove(i, 2);
        } else if (args[i] == "--theme") {
            // Stored as qint64, the type parsePref gives whole numbers. Any word but "dark"
            // selects 1.
            prefs.insert("theme_mode", qint64(args[i + 1] == "dark" ? 2 : 1));
            args.remove(i, 2);
        } else if (args[i] == "--pref") {
            const QString kv = args[i + 1];
            const qsizetype eq = kv.indexOf('=');
            // Only the first '=' splits, so "a=b=c" sets a to "b=c". An entry with no '=' or an
            // empty key is dropped.
            if (eq > 0)
                prefs.insert(kv.left(eq), parsePref(kv.mid(eq + 1)));
            args.remove(i, 2);
        } else {
            ++i;
        }
    }

    // Declared before the TestApp so that it is destroyed after it, which keeps the directory on
    // disk for as long as the app exists.
    QTemporaryDir pictures;
    if (!account.isEmpty()) {
        const QVariantMap signedIn = SampleAccount::signedIn();
        // What --pref gave (the account's name, say) stays.
        for (auto it = signedIn.cbegin(); it != signedIn.cend(); ++it) {
            if (!prefs.contains(it.key()))
                prefs.insert(it.key(), it.value());
        }
    }
    TestApp shot(prefs, QDateTime::currentDateTime());
    shot.secrets().running = secretService;
    if (!account.isEmpty()) {
        auto accounts = std::make_unique<ScriptedAccounts>();
        const QDateTime now = shot.time().now();
        // Every other non-empty --account value counts as online.
        const bool connecting = account == "connecting";
        // Captures requests and pictures by reference, so it may only run while these locals of
        // main are alive.
        accounts->script = [&, now, connecting](ScriptedBackend &b) {
            SampleAccount::fill(b, now, pictures.path());
            b.requests = SampleAccount::askers(requests);
            b.setConnection(connecting ? Backend::Connection::Connecting : Backend::Connection::Online);
        };
        shot.container().setAccountFactory(std::move(accounts));
    }
    if (!shot.start()) {
        std::fprintf(stderr, "the window did not load\n");
        return 1;
    }
    QQuickWindow *window = shot.window();
    window->setPosition(0, 0);

    // True when n operands follow index i: with 3 arguments, need(1, 1) holds and need(2, 1) does
    // not. A step that fails this falls through to the last else.
    auto need = [&](qsizetype i, int n) { return i + n < args.size(); };
    // Kept outside the loop because a --drag-hold is released only after the picture is taken.
    QPoint held;
    bool holding = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString step = args[i];
        if (step == "--go" && need(i, 1)) {
            shot.container().router()->go(args[++i]);
            TestApp::settle(450);
        } else if (step == "--push" && need(i, 1)) {
            const QStringList parts = args[++i].split("::");
            // "PATH" alone passes nullopt, while "PATH::" passes an empty string as the extra.
            shot.container().router()->push(parts[0],
                                            parts.size() > 1 ? std::optional<QString>(parts[1]) : std::nullopt);
            TestApp::settle(450);
        } else if (step == "--advance" && need(i, 1)) {
            shot.advance(args[++i].toLongLong());
            TestApp::settle(100);
        } else if (step == "--wait" && need(i, 1)) {
            TestApp::settle(args[++i].toInt());
        } else if ((step == "--click" || step == "--longpress") && need(i, 1)) {
            QQuickItem *item = shot.findVisible(args[++i]);
            if (!item) {
                std::fprintf(stderr, "no visible item named %s\n", qPrintable(args[i]));
                return 1;
            }
            // Mouse events take window coordinates, so the item's centre is mapped to the scene: a
            // 100x40 item at (20, 60) is hit at (70, 80).
            const QPoint c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            if (step == "--click") {
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, c);
            } else {
                QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, c);
                // Longer than Qt's default press-and-hold interval of 800 ms.
                TestApp::settle(900);
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, c);
            }
            TestApp::settle(450);
        } else if ((step == "--drag" || step == "--drag-hold") && need(i, 3)) {
            QQuickItem *item = shot.findVisible(args[i + 1]);
            const QPointF delta(args[i + 2].toDouble(), args[i + 3].toDouble());
            // Skips the operands, so from here the name is at i - 2: a step at 4 has its name at 5
            // and leaves i at 7.
            i += 3;
            if (!item) {
                std::fprintf(stderr, "no visible item named %s\n", qPrintable(args[i - 2]));
                return 1;
            }
            const QPointF start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
            // Moves in 16 small steps so that drag handling sees a gradual motion instead of one
            // jump. A DX of 160 advances 10 pixels per step. Dividing by 16.0 matters, as integer
            // division would give 0 until the last step.
            for (int s = 1; s <= 16; ++s)
                QTest::mouseMove(window, (start + delta * (s / 16.0)).toPoint(), 16);
            held = (start + delta).toPoint();
            holding = step == "--drag-hold";
            if (!holding)
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, held, 16);
            TestApp::settle(450);
        } else if (step == "--type" && need(i, 1)) {
            shot.typeText(args[++i]);
            TestApp::settle(200);
        } else if (step == "--key" && need(i, 1)) {
            shot.key(keyByName(args[++i]));
            TestApp::settle(300);
        } else if (step == "--size" && need(i, 1)) {
            const QStringList wh = args[++i].split('x');
            // A size without exactly two parts leaves the window as it is.
            if (wh.size() == 2)
                window->resize(wh[0].toInt(), wh[1].toInt());
            TestApp::settle(200);
        } else {
            std::fprintf(stderr, "unknown or incomplete step %s\n", qPrintable(step));
            return usage();
        }
    }

    // Let the theme animation and any transition finish.
    TestApp::settle(400);
    // Grabbed before the release below, so a --drag-hold shows the item still in mid-drag.
    const QImage image = window->grabWindow();
    if (holding)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, held);
    // The image format follows from the extension of the output path.
    if (!image.save(out)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    std::printf(
        "%s (%dx%d, scene graph: %s)\n", qPrintable(out), image.width(), image.height(),
        qPrintable(window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL ? "OpenGL" : "software"));
    return 0;
}
