/*
 * Keeps one registry of sub-verbs, filled by the constructors of static CliSubVerb objects.
 * groupVerbs picks one group's entries sorted by name, and both help output and Dispatch use that
 * list.
 */
#include "CliSubVerb.h"

#include <QTextStream>

#include <algorithm>
#include <cstring>

namespace {

std::vector<const CliSubVerb*>& registry()
{
    // A function-local static exists before its first use, so a CliSubVerb built during static
    // initialisation in any file can register safely.
    static std::vector<const CliSubVerb*> verbs;
    return verbs;
}

std::vector<const CliSubVerb*> groupVerbs(const char* group)
{
    std::vector<const CliSubVerb*> verbs;
    for (const CliSubVerb* verb : registry())
        if (std::strcmp(verb->group, group) == 0)
            verbs.push_back(verb);
    // Sorting by strcmp gives the help listing a fixed byte-wise name order, whatever order the
    // files registered in.
    std::sort(verbs.begin(), verbs.end(),
              [](const CliSubVerb* a, const CliSubVerb* b) { return std::strcmp(a->name, b->name) < 0; });
    return verbs;
}

void printGroupHelp(const char* group, QTextStream& out)
{
    out << "Usage: lnota " << group << " SUBVERB [ARGS...]\n\nSub-verbs:\n";
    for (const CliSubVerb* verb : groupVerbs(group))
        out << "  " << verb->name << " " << verb->usage << "\n      " << verb->summary << "\n";
}

} // namespace

CliSubVerb::CliSubVerb(const char* group_, const char* name_, const char* usage_,
                       const char* summary_, CliVerb::Run run_)
    : group(group_), name(name_), usage(usage_), summary(summary_), run(std::move(run_))
{
    // Only the pointer is kept, so each CliSubVerb must live as long as the program dispatches.
    // Static objects do.
    registry().push_back(this);
}

int CliSubVerb::Dispatch(const char* group, const QStringList& args)
{
    // value(0) gives an empty string when args is empty, so a missing sub-verb reaches the usage
    // branch below.
    const QString wanted = args.value(0);
    if (wanted == QLatin1String("--help") || wanted == QLatin1String("-h")) {
        QTextStream out(stdout);
        printGroupHelp(group, out);
        return 0;
    }
    QTextStream err(stderr);
    if (wanted.isEmpty()) {
        printGroupHelp(group, err);
        return 2;
    }
    for (const CliSubVerb* verb : groupVerbs(group))
        if (wanted == QLatin1String(verb->name))
            return verb->run(args.mid(1));
    err << "lnota " << group << ": unknown sub-verb \"" << wanted << "\"; see lnota " << group
        << " --help\n";
    return 2;
}
