/*
 * Answers the command line in two passes, each with a parser of its own. early() needs no
 * application object and looks only for help and version; rest() sees what Qt left over and
 * refuses anything unknown. Neither prints or exits: the caller gets an Answer that says what to
 * do.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

namespace CommandLine {

namespace {

struct Parser
{
    QCommandLineParser parser;
    // Kept as members so that isSet() can be asked about the same options that the constructor
    // registers.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shu yordamni ko'rsatadi va chiqadi.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Versiyani ko'rsatadi va chiqadi.")};

    Parser()
    {
        // Qt's own single-dash options (-reverse, -platform) must not read
        // as bundles of short ones (-r -e -v …).
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral("Parlavo — messenjer."));
        parser.addOption(help);
        parser.addOption(version);
    }

    // Written here: QCommandLineParser's own text needs the application
    // object, which does not exist yet.
    QString helpText() const
    {
        QString text = QStringLiteral("Ishlatish: parlavo [parametrlar]\n%1\n\nParametrlar:\n")
                           .arg(parser.applicationDescription());
        for (const QCommandLineOption *o : {&help, &version}) {
            // Padding to 18 columns lines the descriptions up: "  -h, --help" has 12 characters
            // and gets 6 spaces, "  -v, --version" has 15 and gets 3. The short name must stay
            // first in each option's list.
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
    // One problem is reported, an unknown option before a stray argument: `--foo bar` names only
    // foo. The parser's own text remains when neither list has an entry.
    if (!unknown.isEmpty())
        problem = QStringLiteral("noma'lum parametr: %1").arg(unknown.first());
    else if (!extra.isEmpty())
        problem = QStringLiteral("kutilmagan argument: %1").arg(extra.first());
    return {Answer::Action::Fail,
            QStringLiteral("parlavo: %1\nparlavo --help ko'rsatmalarni ko'rsatadi.\n").arg(problem)};
}

} // namespace CommandLine
