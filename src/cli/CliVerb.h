#pragma once
// A verb of the lnota command line. Each verb lives in its own file and
// registers itself with a static CliVerb object, so adding one touches no
// other file.

#include <QStringList>

#include <functional>
#include <vector>

struct CliVerb {
    using Run = std::function<int(const QStringList& args)>;

    CliVerb(const char* name, const char* usage, const char* summary, Run run);

    const char* name;
    const char* usage;   // arguments after the verb, for --help
    const char* summary; // one line for --help
    Run run;             // returns the exit status

    static const std::vector<const CliVerb*>& all();
};
