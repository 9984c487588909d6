/*
 * Wraps a document's page and label handlers as print events for a run without a window. Each
 * event keeps a reference to ADoc, so the document must outlive the event.
 */
#include "CliPrint.h"

#include "CliDoc.h"
#include "LNotaDoc.h"

TGetDocPageEvent CliPageEvent(TLNotaDoc& ADoc)
{
    return [&ADoc](QObject* ASender, const QString& AName, TQvGDIManager* ASVG, int APage) {
        ADoc.HandleGetPrintPage(ASender, AName, ASVG, APage);
    };
}

TGetDocPageEvent CliLabelEvent(TLNotaDoc& ADoc)
{
    return [&ADoc](QObject* ASender, const QString& AName, TQvGDIManager* ASVG, int APage) {
        ADoc.HandleGetPrintLabel(ASender, AName, ASVG, APage);
    };
}

int CliNumber(const QString& AOption, const QString& AText, int AMin, int AMax)
{
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    // For example, " 3 " with range 1 to 9 gives 3, while "0" or "x" throws with exit status 2.
    if (!ok || value < AMin || value > AMax)
        throw TCliDocError{QStringLiteral("%1: \"%2\" is no number from %3 to %4").arg(AOption, AText).arg(AMin).arg(AMax), 2};
    return value;
}
