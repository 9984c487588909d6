// lnota doc: the saved documents of a data folder. The actions are
// sub-verbs in files of their own (VerbDoc*.cpp).

#include "CliSubVerb.h"

namespace {

const CliVerb verb("doc", "SUBVERB ARGS (lnota doc --help lists them)",
                   "work on the saved documents of a data folder",
                   [](const QStringList& args) { return CliSubVerb::Dispatch("doc", args); });

} // namespace
