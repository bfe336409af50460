/*
 * Measures the contrast of the texts on a list of screens, in the light and the dark theme. For
 * each row the test starts a signed-in app, brings it to a route with openRoute(), clicks what has
 * to be opened and hands the window to unreadable(). That function lets collect() flatten the
 * scene into one list of fills and texts, then blends the fills listed before a text at one point
 * inside it and compares the two colours. A place in the list stands for depth, so the list must
 * keep the paint order. The scene must be at rest, or half-faded colours would be measured.
 */
#include "features/chats/chat_list_driver.h"

#include <QJSValue>
#include <QQmlListReference>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace chat_list_driver;

// Every text the window shows must be readable against what is painted
// behind it: 4.5:1, or 3:1 for large text (24 px, or 18.67 px bold), as the
// accessibility guidelines ask. The colours are the ones the items really
// use, with every opacity on the way down, composited over the fills that the
// scene paints before them in its own order.
namespace {

// One coloured area and how its colour runs across the item. The item is borrowed from the scene,
// so a Fill is good only while that scene stands unchanged.
struct Fill
{
    QQuickItem *item;
    QColor from, to; // equal unless a gradient
    enum Kind { Plain, Vertical, Horizontal, Diagonal } kind = Plain;
    // The product of the item opacities from the root down; the alpha of the colours themselves is
    // kept apart and multiplied in later.
    qreal opacity = 1;
    QRectF clip; // in scene coordinates
};

// One entry of the paint list. isText tells which part counts: the text pointer with opacity and
// clip, or the fill, which carries its own copies of both.
struct Painted
{
    bool isText = false;
    Fill fill;
    QQuickItem *text = nullptr;
    qreal opacity = 1;
    QRectF clip;
};

// Turns an sRGB channel from 0 to 1 into linear light: a straight line near black, a power curve
// above it. For example 0.5 becomes about 0.214.
double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, so a translucent
// colour has to be blended onto its background first.
double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the arguments does not matter. Equal colours give 1, and black on white gives (1 +
// 0.05) / (0 + 0.05) = 21.
double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Puts one colour on another and returns an opaque result. The alpha of `top` is not looked at, so
// the caller passes it in `alpha`, multiplied by the item's opacity. Black at 0.5 over white gives
// 0.5 in each channel.
QColor over(const QColor &top, double alpha, const QColor &below)
{
    const auto mix = [alpha](double t, double b) { return t * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(top.redF(), below.redF())), float(mix(top.greenF(), below.greenF())),
                            float(mix(top.blueF(), below.blueF())));
}

// Moves from `a` at t = 0 to `b` at t = 1. Unlike over(), it mixes alpha as well, so a gradient
// that fades out keeps its transparency for the later blend.
QColor mixColor(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Reads the colours and the direction of an item's fill. False means that the item counts as
// painting no fill, and `f` may then be partly written, so it must not be used. Opacity and clip
// are left to the caller.
bool fillOf(QQuickItem *item, Fill &f)
{
    if (item->inherits("QQuickRectangle")) {
        const QJSValue gradient = item->property("gradient").value<QJSValue>();
        // Null when no gradient object is set; the plain colour is used then.
        QObject *g = gradient.toQObject();
        if (g) {
            QQmlListReference stops(g, "stops");
            if (stops.count() < 2)
                return false;
            // The first and the last stop stand for the colours at the two edges.
            QObject *first = stops.at(0), *last = stops.at(stops.count() - 1);
            f.from = first->property("color").value<QColor>();
            f.to = last->property("color").value<QColor>();
            f.kind = g->property("orientation").toInt() == Qt::Horizontal ? Fill::Horizontal : Fill::Vertical;
            return true;
        }
        f.from = f.to = item->property("color").value<QColor>();
        // A fully transparent rectangle changes nothing behind it, so it is not listed as a fill.
        return f.from.alpha() > 0;
    }
    if (item->inherits("GradientBox")) {
        f.from = item->property("fromColor").value<QColor>();
        f.to = item->property("toColor").value<QColor>();
        f.kind = Fill::Diagonal;
        return true;
    }
    return false;
}

// The scene's own paint order: children by z (stable), those below zero
// before their parent.
void collect(QQuickItem *item, qreal opacity, QRectF clip, QList<Painted> &out)
{
    // Leaves out the whole subtree, since children of a hidden, fully transparent or zero-scaled
    // item are not seen either.
    if (!item->isVisible() || item->opacity() <= 0 || item->scale() == 0)
        return;
    // Opacity multiplies on the way down: 0.5 inside 0.5 leaves 0.25. Both opacity and clip are
    // passed by value, so siblings do not affect each other.
    opacity *= item->opacity();
    if (item->clip())
        clip &= item->mapRectToScene(item->boundingRect());
    if (clip.isEmpty())
        return;
    QList<QQuickItem *> children = item->childItems();
    // Equal z has to keep the order of childItems(), which decides which of two siblings lies on
    // top; an unstable sort could swap them.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *c : children) {
        if (c->z() < 0)
            collect(c, opacity, clip, out);
    }
    Painted p;
    p.opacity = opacity;
    p.clip = clip;
    p.fill.item = item;
    // An item that is neither a fill nor a text adds no entry, but its children are still visited
    // below.
    if (fillOf(item, p.fill)) {
        p.fill.opacity = opacity;
        p.fill.clip = clip;
        out << p;
    } else if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput")) {
        p.isText = true;
        p.text = item;
        out << p;
    }
    for (QQuickItem *c : children) {
        if (c->z() >= 0)
            collect(c, opacity, clip, out);
    }
}

// The fill's colour (and alpha) at `scenePoint`, or an invalid colour when the point is outside it.
QColor colourAt(const Fill &f, QPointF scenePoint)
{
    // An ancestor may have cut this part of the fill away, even where the point lies inside the
    // item.
    if (!f.clip.contains(scenePoint))
        return {};
    // The bounds and the gradient are measured in the item's own coordinates, so its position and
    // transforms are undone here.
    const QPointF local = f.item->mapFromScene(scenePoint);
    const qreal w = f.item->width(), h = f.item->height();
    // The size checks also protect the divisions below from a zero width or height.
    if (local.x() < 0 || local.y() < 0 || local.x() > w || local.y() > h || w <= 0 || h <= 0)
        return {};
    double t = 0;
    switch (f.kind) {
    case Fill::Plain:
        break;
    case Fill::Vertical:
        t = local.y() / h;
        break;
    case Fill::Horizontal:
        t = local.x() / w;
        break;
    case Fill::Diagonal:
        // The average of both directions, 0 at the top left and 1 at the bottom right. Halfway
        // across and a quarter down gives (0.5 + 0.25) / 2 = 0.375.
        t = (local.x() / w + local.y() / h) / 2;
        break;
    }
    return mixColor(f.from, f.to, t);
}

// True when the text colour says nothing about legibility: an icon font, or a text made up only of
// symbols. One letter or digit among emoji is enough for false, and the text is measured.
bool isIconOrEmoji(QQuickItem *text, const QString &shown)
{
    if (text->property("font").value<QFont>().family().startsWith(QLatin1String("Material Icons")))
        return true;
    // Colour emoji paint their own colours.
    for (const QChar c : shown) {
        // Characters beyond 16 bits arrive as two surrogates, so most emoji are met in halves; the
        // two numbers are the variation selector and the joiner that emoji sequences contain.
        if (!(c.isSurrogate() || c.category() == QChar::Symbol_Other || c.isSpace() || c.unicode() == 0xFE0F ||
              c.unicode() == 0x200D))
            return false;
    }
    return true;
}

// Qt gives a pixel size of -1 for a font set in points. Those are converted at 96 dots per inch:
// 12 pt becomes 16 px.
double pixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

// A point inside the text's glyphs: where it is aligned within its box.
QPointF samplePoint(QQuickItem *text)
{
    // Content can be larger than its item, so it is limited to the item's size to keep the point
    // inside the box.
    const qreal cw = std::min(text->property("contentWidth").toReal(), text->width());
    const qreal ch = std::min(text->property("contentHeight").toReal(), text->height());
    // The effective alignment already takes mirrored layouts into account, unlike the one that was
    // set.
    const int align = text->property("effectiveHorizontalAlignment").toInt();
    // Starts from left alignment. With content 60 wide in a box of 200, x is 30 on the left, 170
    // on the right and 100 in the centre.
    qreal x = cw / 2;
    if (align & Qt::AlignRight)
        x = text->width() - cw / 2;
    else if (align & Qt::AlignHCenter)
        x = text->width() / 2;
    qreal y = ch / 2;
    const int valign = text->property("verticalAlignment").toInt();
    if (valign & Qt::AlignVCenter)
        y = text->height() / 2;
    else if (valign & Qt::AlignBottom)
        y = text->height() - ch / 2;
    // Scene coordinates, because the clips and colourAt() expect them.
    return text->mapToScene(QPointF(x, y));
}

// Names up to four objects, the item first and then its ancestors, to help find a fault. Items
// without a name are passed over and do not count towards the four.
QString describe(QQuickItem *item)
{
    QStringList chain;
    for (QQuickItem *p = item; p && chain.size() < 4; p = p->parentItem()) {
        if (!p->objectName().isEmpty())
            chain << p->objectName();
    }
    return chain.join(QLatin1String(" < "));
}

// Returns one line per text below its required contrast; an empty list means none was found. Each
// text is judged at a single point, so the result depends on samplePoint() landing on its glyphs.
QStringList unreadable(QQuickWindow *window)
{
    QList<Painted> painted;
    // The walk starts fully opaque and clipped to the window, so what lies outside it is ignored.
    collect(window->contentItem(), 1, QRectF(QPointF(0, 0), window->size()), painted);
    QStringList faults;
    for (qsizetype i = 0; i < painted.size(); ++i) {
        if (!painted[i].isText)
            continue;
        QQuickItem *text = painted[i].text;
        const QString shown = text->property("text").toString().trimmed();
        // Disabled text is left out, as the contrast rule exempts inactive controls.
        if (shown.isEmpty() || !text->isEnabled() || isIconOrEmoji(text, shown))
            continue;
        const QPointF at = samplePoint(text);
        if (!painted[i].clip.contains(at))
            continue;
        // Hidden under something opaque painted later: nobody sees it.
        const bool covered = std::any_of(painted.begin() + i + 1, painted.end(), [&](const Painted &p) {
            // Glyphs do not fill their box, so one text never counts as covering another.
            if (p.isText)
                return false;
            const QColor c = colourAt(p.fill, at);
            // Colour alpha and inherited opacity both have to be close to 1; the small margin
            // allows for rounding.
            return c.isValid() && c.alphaF() * p.fill.opacity > 0.99;
        });
        if (covered)
            continue;
        // The window colour lies at the very bottom. The loop then lays the earlier fills over it
        // from back to front, and going the other way would give a different colour.
        QColor behind = window->color();
        for (qsizetype j = 0; j < i; ++j) {
            if (painted[j].isText)
                continue;
            const QColor c = colourAt(painted[j].fill, at);
            // Both kinds of transparency count: a fill with alpha 0.5 in an item at opacity 0.5
            // adds just a quarter of its colour.
            if (c.isValid())
                behind = over(c, c.alphaF() * painted[j].fill.opacity, behind);
        }
        const QColor colour = text->property("color").value<QColor>();
        // Translucent text takes on some of its background, so the blended colour is compared, not
        // the one that was set.
        const QColor seen = over(colour, colour.alphaF() * painted[i].opacity, behind);
        const QFont font = text->property("font").value<QFont>();
        const double px = pixelSize(font);
        // The limit for bold sits just under 14 pt, which is 14 * 96 / 72 = 18.667 px, so that
        // size still counts as large.
        const bool large = px >= 24 || (px >= 18.66 && font.weight() >= QFont::Bold);
        const double need = large ? 3.0 : 4.5;
        const double got = ratio(seen, behind);
        // The margin is half of the last printed digit: 4.496 passes for 4.5, while 4.49 fails.
        if (got + 0.005 < need)
            faults << QStringLiteral("%1:1 (needs %2) \"%3\" %4 on %5 [%6]")
                          .arg(got, 0, 'f', 2)
                          .arg(need, 0, 'f', 1)
                          .arg(shown.left(30), seen.name(), behind.name(), describe(text));
    }
    return faults;
}

// Lets the chat list's delay pass, then waits up to 20 seconds until the wanted screen is current
// and its slide has ended. Without a page stack the condition cannot come true, so the result is
// false.
bool settleOn(TestApp &app, const QString &screen)
{
    app.advance(MockChatRepository::chatsDelayMs);
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    return QTest::qWaitFor([&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); },
                           20000);
}

bool openRoute(TestApp &app, const QString &path, const QString &extra, const QString &screen)
{
    Router *r = app.container().router();
    // Entry pages stand alone, while the other routes are opened on top of the chat list.
    const bool entry = path == QLatin1String("/") || path.startsWith(QLatin1String("/onboarding")) ||
                       path.startsWith(QLatin1String("/auth"));
    if (entry) {
        // push() carries the extra value to the page; without one go() is enough, and "/" is where
        // the app already stands after start().
        if (!extra.isEmpty())
            r->push(path, std::optional<QString>(extra));
        else if (path != QLatin1String("/"))
            r->go(path);
    } else {
        r->go(QStringLiteral("/chats"));
        if (path != QLatin1String("/chats")) {
            // The trailing slash matters: subpages get the settings page beneath them, but
            // "/settings" itself is not pushed twice.
            if (path.startsWith(QLatin1String("/settings/")))
                r->push(QStringLiteral("/settings"), std::nullopt);
            r->push(path, extra.isEmpty() ? std::nullopt : std::optional<QString>(extra));
        }
    }
    if (!settleOn(app, screen))
        return false;
    // Lets the message delay pass as well, so that the texts of an opened chat are there to be
    // measured.
    app.advance(MockChatRepository::messagesDelayMs);
    TestApp::settle(100);
    return true;
}

} // namespace

class TstContrast : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsReadable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("openers"); // clicked in turn before the check
        QTest::addColumn<qint64>("theme");
        struct Row
        {
            const char *name, *path, *extra, *screen;
            QStringList openers;
        };
        // Rows with the same route differ in what is clicked afterwards. The screen name stays
        // that of the page, since the panel or dialog opens above it.
        const Row rows[] = {
            {"splash", "/", "", "SplashScreen", {}},
            {"onboarding", "/onboarding", "", "OnboardingScreen", {}},
            {"phone", "/auth/phone", "", "PhoneScreen", {}},
            {"country sheet", "/auth/phone", "", "PhoneScreen", {"countrySelector"}},
            {"code", "/auth/otp", "+998 90 123 45 67", "OtpScreen", {}},
            {"profile setup", "/auth/profile", "+998 90 123 45 67", "ProfileSetupScreen", {}},
            {"chats", "/chats", "", "ChatListScreen", {}},
            {"drawer", "/chats", "", "ChatListScreen", {"menuButton"}},
            {"chat", "/chat/c1", "", "ChatScreen", {}},
            {"emoji panel", "/chat/c1", "", "ChatScreen", {"emojiButton"}},
            {"attachments", "/chat/c1", "", "ChatScreen", {"attachButton"}},
            {"group chat", "/chat/c2", "", "ChatScreen", {}},
            {"unread chat", "/chat/c5", "", "ChatScreen", {}},
            {"saved", "/chat/c0", "", "ChatScreen", {}},
            {"user", "/user/u1", "c1", "UserProfileScreen", {}},
            {"wallet", "/wallet", "", "WalletScreen", {}},
            {"settings", "/settings", "", "SettingsScreen", {}},
            {"theme sheet", "/settings", "", "SettingsScreen", {"themeRow"}},
            {"sign-out dialog", "/settings", "", "SettingsScreen", {"signOutRow"}},
            {"about dialog", "/settings", "", "SettingsScreen", {"aboutRow"}},
            {"chat settings", "/settings/chat", "", "ChatSettingsScreen", {}},
            {"privacy", "/settings/privacy", "", "PrivacyScreen", {}},
            {"notifications", "/settings/notifications", "", "NotificationsScreen", {}},
            {"data", "/settings/data", "", "DataStorageScreen", {}},
            {"language", "/settings/language", "", "LanguageScreen", {}},
            {"devices", "/settings/devices", "", "DevicesScreen", {}},
            {"not found", "/no/such/page", "", "NotFoundScreen", {}},
        };
        // Runs the whole list once per theme, so 27 rows give 54 cases with names such as "chat,
        // dark".
        for (const auto &[theme, themeName] : {std::pair{qint64(1), "light"}, std::pair{qint64(2), "dark"}}) {
            for (const Row &r : rows)
                QTest::addRow("%s, %s", r.name, themeName) << QString::fromUtf8(r.path) << QString::fromUtf8(r.extra)
                                                           << QString::fromUtf8(r.screen) << r.openers << theme;
        }
    }
    void everyTextIsReadable()
    {
        QFETCH(QString, path);
        QFETCH(QString, extra);
        QFETCH(QString, screen);
        QFETCH(QStringList, openers);
        QFETCH(qint64, theme);
        // The theme is stored before the start, so the screens are built in it and no theme change
        // is under way during the check.
        TestApp app(signedIn({{"theme_mode", theme}}));
        QVERIFY(app.start());
        QVERIFY2(openRoute(app, path, extra, screen), qPrintable(app.currentScreen()));
        for (const QString &opener : openers) {
            // Looked up inside the loop, so an opener that appears only after an earlier click can
            // still be found.
            QQuickItem *item = app.findVisible(opener);
            QVERIFY2(item, qPrintable(opener));
            app.click(item);
            // Gives the opened panel time to finish moving and fading before its colours are read.
            TestApp::settle(450);
        }
        if (screen == QLatin1String("SplashScreen"))
            TestApp::settle(800); // its texts fade in
        const QStringList faults = unreadable(app.window());
        // The faults are joined into one message, so a single failure lists what was found on that
        // screen.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(TstContrast)
#include "tst_contrast.moc"
