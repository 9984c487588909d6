#pragma once
// Checks of what users type into the register dialogs, each returning the
// message that says what is wrong, or "" when the input may be stored.

#include <QString>

// Whether a country field means Sweden: empty (the office's own country),
// "Sverige", "Sweden", "SE", "S" or "SWE", in any case.
bool IsSwedishCountry(const QString& ACountry);

// A Swedish postal code is five digits, the first not 0, with at most one
// blank after the third ("123 45", "12345"), optionally after "S-" or "SE-".
// A foreign one is read leniently: letters, digits, blanks and hyphens with
// at least one digit ("SW1A 1AA", "00-950", "LV-1010"). Empty is allowed.
QString PostalCodeProblem(const QString& AZip, const QString& ACountry);

// An e-mail address: one "@" with text on both sides, no blanks and none of
// the characters that separate addresses in a mail header. Empty is allowed.
QString EMailProblem(const QString& AAddress);
