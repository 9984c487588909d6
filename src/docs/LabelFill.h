#pragma once
// Writes one package label into a label template loaded into a graphics
// manager. The template is recognised by its name; each kind has its own
// filling for the waybill and for the CMR note, which set texts and bar-code
// values of the template's objects by id. An id the template does not have
// is passed over, so the variants of a kind share one filling.

#include "LabelValues.h"

#include <QString>

class TQvGDIManager;

// The kinds of label templates; the first whose mark the name contains.
enum class TLabelKind {
    STE100152, // "100152STE": 100 x 152 with postal-code and package bar codes
    STE105297, // "105297STE": 105 x 297 with sending-id bar codes as well
    E130100,   // "130100E": 130 x 100 address label
    Small,     // anything else: the small address label
};
TLabelKind LabelKindOf(const QString& ATemplateName);

// The label of ALabel from ASource into ASVG, which holds the template named
// ATemplateName.
void FillWaybillLabel(TQvGDIManager& ASVG, const QString& ATemplateName, const TLabelSource& ASource,
                      const TLabel& ALabel);
void FillCMRLabel(TQvGDIManager& ASVG, const QString& ATemplateName, const TLabelSource& ASource,
                  const TLabel& ALabel);

// What the fillings of the template kinds write with.
class TLabelFill {
public:
    TLabelFill(TQvGDIManager& ASVG, const TLabelSource& ASource, const TLabel& ALabel);

    const TLabel& Label() const { return FLabel; }
    // The text of the form's control AName.
    QString Text(const char* AName) const;
    // The text of the postal-code control AName without blanks.
    QString PostalCode(const char* AName) const { return StripBlank(Text(AName)); }

    void SetText(const char* AId, const QString& AText);
    // The text object AId gets the text of the form's control AName.
    void Copy(const char* AId, const char* AName);
    // ... of the control of the same name.
    void Copy(const char* AId) { Copy(AId, AId); }
    void SetBarcode(const char* AId, const QString& AValue);
    void Hide(const char* AId);
    // The heavy-package box: black above 15 kg, crossed above 25 kg.
    void WeightPictogram();

private:
    TQvGDIManager& FSVG;
    const TLabelSource& FSource;
    const TLabel& FLabel;
};

// The fillings, one pair per template kind.
void FillWaybillSTE100152(TLabelFill& AFill);
void FillCMRSTE100152(TLabelFill& AFill);
void FillWaybillSTE105297(TLabelFill& AFill);
void FillCMRSTE105297(TLabelFill& AFill);
void FillWaybillE130100(TLabelFill& AFill);
void FillCMRE130100(TLabelFill& AFill);
void FillWaybillSmall(TLabelFill& AFill);
void FillCMRSmall(TLabelFill& AFill);
