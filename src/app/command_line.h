#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Answered before anything needs a display.
namespace CommandLine {

struct Answer
{
    enum class Action { Run, Print, Fail };
    Action action = Action::Run;
    // For Print (stdout) and Fail (stderr).
    QString text;
};

// `arguments` as in argv, the program first. Qt's own options (-platform
// and the like) are left for the application object: only --help and
// --version are answered here.
Answer early(const QStringList &arguments);
// After the application object took its own options out: anything left
// that the app does not know fails with a line that says so.
Answer rest(const QStringList &arguments);
// The language of the answers ("uz", "ru", "en"); Uzbek until told.
void useLanguage(const QString &code);
// Another text the program prints before the app's language is in force,
// given as written, in the answers' language.
QString translated(const char *context, const QString &text);

} // namespace CommandLine
