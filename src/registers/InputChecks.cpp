/*
 * Validates postal codes and e-mail addresses typed into the register dialogs. Each check trims
 * the input and lets an empty field pass. Otherwise it returns a message in the current language
 * that names the rejected text, or an empty string when the pattern matches.
 */
#include "InputChecks.h"

#include "LangText.h"

#include <QRegularExpression>
#include <QStringList>

bool IsSwedishCountry(const QString& ACountry)
{
    static const QStringList names = {QString(), QStringLiteral("sverige"), QStringLiteral("sweden"),
                                      QStringLiteral("se"), QStringLiteral("s"), QStringLiteral("swe")};
    // The country is trimmed and lowered before the lookup, so " SE " and "Sweden" match the same
    // entries.
    return names.contains(ACountry.trimmed().toLower());
}

QString PostalCodeProblem(const QString& AZip, const QString& ACountry)
{
    const QString zip = AZip.trimmed();
    if (zip.isEmpty())
        return {};
    if (IsSwedishCountry(ACountry)) {
        // The prefix may be "S-" or "SE-" in any case, followed by at most one blank, so "se-
        // 12345" passes as well as "SE-123 45". "023 45" fails on its leading 0, and "1234 5"
        // fails because the blank is in the wrong place.
        static const QRegularExpression swedish(QStringLiteral("^(?:SE?-\\s?)?[1-9]\\d\\d ?\\d\\d$"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (swedish.match(zip).hasMatch())
            return {};
        return LangText(QStringLiteral("\"%1\" är inget svenskt postnummer. Ett postnummer har fem "
                                       "siffror, till exempel 123 45."),
                        QStringLiteral("\"%1\" is no Swedish postal code. A postal code has five "
                                       "digits, for example 123 45."))
            .arg(zip);
    }
    // Two tests must both hold. The first allows only letters of any script, digits, blanks and
    // hyphens, and needs a letter or digit first, so "-123" fails. The second needs a digit
    // somewhere, so "ABC" fails while "LV-1010" passes.
    static const QRegularExpression foreign(QStringLiteral("^[\\p{L}\\d][\\p{L}\\d -]*$"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (foreign.match(zip).hasMatch() && digit.match(zip).hasMatch())
        return {};
    return LangText(QStringLiteral("\"%1\" är inget postnummer. Ett postnummer har minst en siffra "
                                   "och bara bokstäver, siffror, blanksteg och bindestreck."),
                    QStringLiteral("\"%1\" is no postal code. A postal code has at least one digit "
                                   "and only letters, digits, blanks and hyphens."))
        .arg(zip);
}

QString EMailProblem(const QString& AAddress)
{
    const QString address = AAddress.trimmed();
    if (address.isEmpty())
        return {};
    // Both sides exclude "@", so exactly one is allowed. No dot is required, so "a@b" passes while
    // "a b@c" fails on the blank.
    static const QRegularExpression valid(QStringLiteral("^[^@\\s<>,;\"]+@[^@\\s<>,;\"]+$"));
    if (valid.match(address).hasMatch())
        return {};
    return LangText(QStringLiteral("\"%1\" är ingen e-postadress. En adress ser ut som "
                                   "namn@foretag.se."),
                    QStringLiteral("\"%1\" is no e-mail address. An address looks like "
                                   "name@company.com."))
        .arg(address);
}
