#include "app/command_line.h"

#include "core/i18n/translations.h"

#include <QCommandLineParser>
#include <QTranslator>
#include <cstdio>

namespace CommandLine {

namespace {

// The answers come before the application object that installs the app's
// translation: they read their own.
QTranslator &translator()
{
    static QTranslator translator;
    return translator;
}

QString shown(const char *text)
{
    const QString translated = translator().translate("CommandLine", text);
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            shown(QT_TRANSLATE_NOOP("CommandLine", "Shu yordamni ko'rsatadi va chiqadi."))};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               shown(QT_TRANSLATE_NOOP("CommandLine", "Versiyani ko'rsatadi va chiqadi."))};

    Parser()
    {
        // Qt's own single-dash options (-reverse, -platform) must not read
        // as bundles of short ones (-r -e -v …).
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(shown(QT_TRANSLATE_NOOP("CommandLine", "Parlavo — messenjer.")));
        parser.addOption(help);
        parser.addOption(version);
    }

    // Written here: QCommandLineParser's own text needs the application
    // object, which does not exist yet.
    QString helpText() const
    {
        //: The head of --help: %1 is what the program is.
        QString text = shown(QT_TRANSLATE_NOOP("CommandLine", "Ishlatish: parlavo [parametrlar]\n%1\n\nParametrlar:\n"))
                           .arg(parser.applicationDescription());
        for (const QCommandLineOption *o : {&help, &version}) {
            text += QStringLiteral("  -%1, --%2").arg(o->names().at(0), o->names().at(1)).leftJustified(18);
            text += o->description() + QLatin1Char('\n');
        }
        return text;
    }
};

} // namespace

Answer early(const QStringList &arguments)
{
    Parser p;
    // The result is ignored on purpose: Qt's own options are unknown to this parser and are still
    // present. `-platform xcb --help` fails to parse, yet help is set and gets its answer. With
    // both options given, help wins.
    p.parser.parse(arguments);
    if (p.parser.isSet(p.help))
        return {Answer::Action::Print, p.helpText()};
    if (p.parser.isSet(p.version))
        return {Answer::Action::Print, QStringLiteral("parlavo %1\n").arg(QStringLiteral(PARLAVO_VERSION))};
    return {};
}

Answer rest(const QStringList &arguments)
{
    Parser p;
    if (p.parser.parse(arguments) && p.parser.positionalArguments().isEmpty())
        return {};
    const QStringList unknown = p.parser.unknownOptionNames();
    const QStringList extra = p.parser.positionalArguments();
    QString problem = p.parser.errorText(); // e.g. a value given to --version
    if (!unknown.isEmpty())
        problem = shown(QT_TRANSLATE_NOOP("CommandLine", "noma'lum parametr: %1")).arg(unknown.first());
    else if (!extra.isEmpty())
        problem = shown(QT_TRANSLATE_NOOP("CommandLine", "kutilmagan argument: %1")).arg(extra.first());
    //: %1 is what was wrong with the command line.
    return {Answer::Action::Fail,
            shown(QT_TRANSLATE_NOOP("CommandLine", "parlavo: %1\nparlavo --help ko'rsatmalarni ko'rsatadi.\n"))
                .arg(problem)};
}

QString translated(const char *context, const QString &text)
{
    const QString out = translator().translate(context, text.toUtf8().constData());
    return out.isEmpty() ? text : out;
}

void useLanguage(const QString &code)
{
    // Uzbek has no file: the texts as written. A file that does not load
    // leaves them as written too.
    const QString file = Translations::fileOf(code);
    if (!file.isEmpty() && !translator().load(file))
        std::fprintf(stderr, "parlavo: %s could not be loaded\n", qPrintable(file));
}

} // namespace CommandLine
