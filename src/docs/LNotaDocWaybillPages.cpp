// The four copies of a printed waybill: each has its own margin text and
// shows its own receipts, arrows and stamp boxes.
#include "LNotaDocWaybill.h"

#include "DocUpdateScope.h"
#include "QvGDIManager.h"
#include "QvGDITextObject.h"
#include "QvSVGImage.h"

#include <iterator>

namespace {

// The receipt the carrier and the receiver sign.
const char* const Receipt[] = {"lblTuM_Kvittens",       "lblTuM_Datum",        "lblTuM_Namnteckning",
                               "lblTuM_AviserasNamn",   "lblTuM_AviserasDatum", "lblTuM_AviserasKlocka",
                               "lblTuM_AviserasSign",   "lblTuM_Mottagen",      "lineTuM_Mid",
                               "lineTuM_H1",            "lineTuM_H2"};
// The stamp boxes and the arrow of the code field.
const char* const Stamp[] = {"lblStamp",   "lblKoder",   "lblTiA_Arrow",
                             "lineTiA_H1", "lineTiA_H2", "polyTiArrowCode"};
// Shown by one copy each, or (the cash receipt) by none.
const char* const Single[] = {"lblTiEjGenomskrivning", "lblA_Viktigt", "lblM_Kontant"};

struct TWaybillCopy {
    const char* Id;
    const char* MarginText; // a backslash and "n" break the line
    bool HasReceipt;
    bool HasStamp;
    const char* Own; // nullptr: nothing of its own
};

const TWaybillCopy Copies[] = {
    {"Ti", "Transport-\\ninstruktion\\n(registrerings-\\nunderlag)", false, true, "lblTiEjGenomskrivning"},
    {"Tu", "Transport-\\nföretagets\\nutlämnings-\\nkvitto", true, false, "lblA_Viktigt"},
    {"M", "Mottagarens\\nblad", true, false, nullptr},
    {"A", "Avsändarens\\nblad", false, true, nullptr},
};

} // namespace

QStringList TLNotaDocWaybill::PageNames()
{
    return {QStringLiteral("1, Transportinstruktioner"), QStringLiteral("2, Transportföretagets utlämningskvitto"),
            QStringLiteral("3, Mottagarens blad"), QStringLiteral("4, Avsändarens blad")};
}

void TLNotaDocWaybill::SelectPage(int APage)
{
    TQvGDIManager* svg = FSVG->SVG();
    const TDocUpdateScope update(svg);
    svg->ObjSetValue(QStringLiteral("barAvsGAN"), QStringLiteral("value"), FindControlDef(QStringLiteral("edAvsGAN")));
    svg->ObjSetValue(QStringLiteral("barLNotaNr"), QStringLiteral("value"), DocNumber());
    SetObjText(QStringLiteral("lblPage"), QString::number(APage + 1));
    const TWaybillCopy* copy = APage >= 0 && APage < int(std::size(Copies)) ? &Copies[APage] : nullptr;
    const auto show = [svg](const char* AId, bool AVisible) { svg->ObjSetVisible(QString::fromLatin1(AId), AVisible); };
    for (const char* id : Receipt)
        show(id, copy && copy->HasReceipt);
    for (const char* id : Stamp)
        show(id, copy && copy->HasStamp);
    for (const char* id : Single)
        show(id, copy && copy->Own && qstrcmp(id, copy->Own) == 0);
    if (!copy)
        return;
    SetObjText(QStringLiteral("lblLMargId"), QString::fromLatin1(copy->Id));
    if (auto* margin = dynamic_cast<TQvGDITextObject*>(svg->Find(QStringLiteral("lblLMargText"))))
        margin->SetExtText(QString::fromUtf8(copy->MarginText));
}
