// The checks of the number series and the organisation number on closing.
#include "Options.h"

#include "OptionsBuild.h"
#include "StdDialogs.h"

#include <QRegularExpression>

namespace {

// Also matches the empty string; the callers check emptiness on their own.
bool OnlyDigits(const QString& AText)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    return digits.match(AText).hasMatch();
}

// Returns false so that a check can end with "return Fail(...)".
bool Fail(QLineEdit* AEdit, const char* ASve, const char* AEng)
{
    ErrorDialog(Text(ASve, AEng));
    AEdit->setFocus();
    return false;
}

} // namespace

bool TfrmOptions::CheckFields()
{
    // An empty first number turns off every series check, even when the other two fields are
    // filled.
    const bool hasSeries = !edFirstNumber->text().isEmpty();
    const char* const digitsSve = "Nummer får bara innehålla siffror.";
    const char* const digitsEng = "Number can only have digits.";
    if (hasSeries)
        for (QLineEdit* edit : {edFirstNumber, edNumberCount, edCurrentNumber})
            if (!OnlyDigits(edit->text()))
                return Fail(edit, digitsSve, digitsEng);
    if (!OnlyDigits(edOrgNumber->text()))
        return Fail(edOrgNumber, digitsSve, digitsEng);
    if (hasSeries) {
        if (edFirstNumber->text().size() != 9)
            return Fail(edFirstNumber, "Nummer måste innehålla 9 siffror.", "Number must have 9 digits");
        if (edNumberCount->text().size() > 8)
            return Fail(edNumberCount, "För många siffror.", "To many digits");
        // Nine and eight digits at most: the sum fits in 64 bits. A current
        // number too long for them is greater still.
        bool currentFits = true;
        // An empty current number counts as 0. Example: first 123456789 and count 1000 give
        // 123457789 as the last number, so 123457790 fails. currentFits is false when the text
        // overflows.
        const qlonglong current = edCurrentNumber->text().isEmpty() ? 0 : edCurrentNumber->text().toLongLong(&currentFits);
        if (!currentFits || edFirstNumber->text().toLongLong() + edNumberCount->text().toLongLong() < current)
            return Fail(edCurrentNumber, "Nuvarande nummer för stort.", "Current number greater than last number.");
    }
    // An empty organisation number is accepted.
    if (!edOrgNumber->text().isEmpty() && edOrgNumber->text().size() != 10)
        return Fail(edOrgNumber, "Organisationsnummer måste ha 10 siffror.", "Organization number must have 10 digits");
    return true;
}
