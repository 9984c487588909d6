/*
 * Each verb file defines a static CliVerb whose constructor adds it to a function-local list
 * before main runs. Because the list is a function-local static, registration does not depend on
 * the order in which the files' statics are initialized. main then sets up a widget application
 * that can run without a display and answers --help and --version itself. Otherwise it passes the
 * remaining arguments to the verb named first. Exit status is the verb's own, 1 when a
 * std::exception escapes the verb, and 2 for no arguments or an unknown verb.
 */
#include "CliVerb.h"

#include <QCoreApplication>
#include <QApplication>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

std::vector<const CliVerb*>& registry()
{
    static std::vector<const CliVerb*> verbs;
    return verbs;
}

void printHelp(QTextStream& out)
{
    out << "Usage: lnota VERB [ARGS...]\n"
           "Command-line companion of Lastnota: works on the same files and data\n"
           "as the desktop application, for scripting and support.\n\n"
           "Options:\n"
           "  --help       show this text\n"
           "  --version    show the program version\n\n"
           "Verbs:\n";
    // auto deduces a vector, so this sorts a copy by strcmp on the names and leaves the
    // registration order of the list untouched.
    auto verbs = CliVerb::all();
    std::sort(verbs.begin(), verbs.end(),
              [](const CliVerb* a, const CliVerb* b) { return std::strcmp(a->name, b->name) < 0; });
    for (const CliVerb* verb : verbs)
        out << "  " << verb->name << " " << verb->usage << "\n      " << verb->summary << "\n";
}

} // namespace

CliVerb::CliVerb(const char* name_, const char* usage_, const char* summary_, Run run_)
    : name(name_), usage(usage_), summary(summary_), run(std::move(run_))
{
    // Only the pointer is kept, so a verb must live as long as the list is read; the static verbs
    // of the files do.
    registry().push_back(this);
}

const std::vector<const CliVerb*>& CliVerb::all() { return registry(); }

int main(int argc, char** argv)
{
    // Fonts and images need a GUI application; the offscreen platform keeps
    // the companion usable without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widget application: the preview verb lays live input fields over forms.
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") {
        printHelp(out);
        // Help asked for exits 0, while help shown for missing arguments exits 2 so scripts see
        // the mistake.
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == "--version") {
        out << "lnota " << LNOTA_VERSION << "\n";
        return 0;
    }
    const QString verbName = args.takeFirst();
    // The first registered verb with the name wins, so a later verb with the same name is never
    // run.
    for (const CliVerb* verb : CliVerb::all()) {
        if (verbName == QLatin1String(verb->name)) {
            try {
                return verb->run(args);
            } catch (const std::exception& e) {
                err << "lnota " << verbName << ": " << e.what() << "\n";
                return 1;
            }
        }
    }
    err << "lnota: unknown verb \"" << verbName << "\"; see lnota --help\n";
    return 2;
}
