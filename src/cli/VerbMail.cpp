// lnota mail: e-mail of saved documents. The actions are sub-verbs in files
// of their own (VerbMail*.cpp).

#include "CliSubVerb.h"

namespace {

const CliVerb verb("mail", "SUBVERB ARGS (lnota mail --help lists them)", "send saved documents by e-mail",
                   [](const QStringList& args) { return CliSubVerb::Dispatch("mail", args); });

} // namespace
