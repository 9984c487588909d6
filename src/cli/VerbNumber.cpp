// lnota number: the waybill number series of a data folder. The actions are
// sub-verbs in files of their own (VerbNumber*.cpp).

#include "CliSubVerb.h"

namespace {

const CliVerb verb("number", "SUBVERB ARGS (lnota number --help lists them)",
                   "draw waybill numbers from the series of a data folder, or check one",
                   [](const QStringList& args) { return CliSubVerb::Dispatch("number", args); });

} // namespace
