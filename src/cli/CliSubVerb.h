#pragma once
// Sub-verbs of a verb that groups several actions ("lnota doc list", "lnota
// doc show", ...). Each sub-verb lives in its own file and registers itself
// with a static CliSubVerb object naming its group, so adding one touches no
// other file; the group's verb hands its arguments to Dispatch.

#include "CliVerb.h"

struct CliSubVerb {
    CliSubVerb(const char* group, const char* name, const char* usage, const char* summary,
               CliVerb::Run run);

    const char* group;
    const char* name;
    const char* usage;   // arguments after the sub-verb
    const char* summary; // one line for --help
    CliVerb::Run run;    // returns the exit status

    // Runs the sub-verb of the group that args[0] names with the rest of
    // args. Without one, or with --help, lists the group's sub-verbs (on
    // standard output for --help, else on standard error with status 2).
    static int Dispatch(const char* group, const QStringList& args);
};
