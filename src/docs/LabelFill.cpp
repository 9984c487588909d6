/*
 * Fills one package label in three steps. The template's name picks a kind, the kind picks a pair
 * of filling functions, and the waybill or CMR function of that pair runs on a TLabelFill built
 * for the call. TLabelFill holds references to the graphics manager, the source and the label, so
 * it lives only inside FillWaybillLabel or FillCMRLabel. Its methods read form controls through
 * the source's Text and write the template's objects by id. WeightPictogram colours and crosses
 * the weight box from the label's weight.
 */
#include "LabelFill.h"

#include "QvGDIManager.h"

#include <cstdint>

namespace {

constexpr double HeavyPackage = 15;     // kg above which the box is black
constexpr double VeryHeavyPackage = 25; // ... and crossed
constexpr std::int32_t Black = 0;
constexpr std::int32_t White = 0xFFFFFF;

struct TKindFill {
    void (*Waybill)(TLabelFill&);
    void (*CMR)(TLabelFill&);
};

// Small, and any value the switch does not list, get the small label's fillings.
TKindFill KindFill(TLabelKind AKind)
{
    switch (AKind) {
    case TLabelKind::STE100152: return {FillWaybillSTE100152, FillCMRSTE100152};
    case TLabelKind::STE105297: return {FillWaybillSTE105297, FillCMRSTE105297};
    case TLabelKind::E130100: return {FillWaybillE130100, FillCMRE130100};
    case TLabelKind::Small: break;
    }
    return {FillWaybillSmall, FillCMRSmall};
}

} // namespace

// The marks are tested in this order. "Label100152STELNotaNr" contains "100152STE" and so is that
// kind; "Label066034E" matches none and is Small.
TLabelKind LabelKindOf(const QString& ATemplateName)
{
    if (ATemplateName.contains(QLatin1String("100152STE")))
        return TLabelKind::STE100152;
    if (ATemplateName.contains(QLatin1String("105297STE")))
        return TLabelKind::STE105297;
    if (ATemplateName.contains(QLatin1String("130100E")))
        return TLabelKind::E130100;
    return TLabelKind::Small;
}

void FillWaybillLabel(TQvGDIManager& ASVG, const QString& ATemplateName, const TLabelSource& ASource,
                      const TLabel& ALabel)
{
    TLabelFill fill(ASVG, ASource, ALabel);
    KindFill(LabelKindOf(ATemplateName)).Waybill(fill);
}

void FillCMRLabel(TQvGDIManager& ASVG, const QString& ATemplateName, const TLabelSource& ASource,
                  const TLabel& ALabel)
{
    TLabelFill fill(ASVG, ASource, ALabel);
    KindFill(LabelKindOf(ATemplateName)).CMR(fill);
}

TLabelFill::TLabelFill(TQvGDIManager& ASVG, const TLabelSource& ASource, const TLabel& ALabel)
    : FSVG(ASVG), FSource(ASource), FLabel(ALabel)
{
}

QString TLabelFill::Text(const char* AName) const
{
    return FSource.Text(QString::fromLatin1(AName));
}

void TLabelFill::SetText(const char* AId, const QString& AText)
{
    FSVG.ObjSetText(QString::fromLatin1(AId), AText);
}

void TLabelFill::Copy(const char* AId, const char* AName)
{
    SetText(AId, Text(AName));
}

void TLabelFill::SetBarcode(const char* AId, const QString& AValue)
{
    FSVG.ObjSetValue(QString::fromLatin1(AId), QStringLiteral("value"), AValue);
}

void TLabelFill::Hide(const char* AId)
{
    FSVG.ObjSetVisible(QString::fromLatin1(AId), false);
}

// At 20 kg the box turns black without the cross, at 30 kg it is black and crossed, and at exactly
// 15 kg it stays white.
void TLabelFill::WeightPictogram()
{
    const double weight = FLabel.Weight;
    const bool heavy = weight > HeavyPackage;
    const bool crossed = heavy && weight > VeryHeavyPackage;
    FSVG.ObjSetValueInGroup(QStringLiteral("grpWeight.rectBox"), QStringLiteral("fill"), heavy ? Black : White);
    for (const QString& cross : {QStringLiteral("grpWeight.polyX1"), QStringLiteral("grpWeight.polyX2")})
        FSVG.ObjSetValueInGroup(cross, QStringLiteral("visibility"), crossed);
}
