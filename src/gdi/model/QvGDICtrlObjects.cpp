/*
 * Builds the value cells of the control objects and chains their named-value lookups. Each
 * constructor registers its cells through the base's AddValue helpers. Each VisitNamedValues tries
 * its own names first and then falls through with || to the parent class, so the first name the
 * visitor accepts ends the walk. TQvGDICtrlObject passes changes of its state cell to the manager.
 * CreateSame gives a blank object of the same kind, and Assign copies the plain fields that are
 * not cells.
 */
#include "QvGDICtrlObjects.h"


namespace {

// Wraps a C literal as a Latin-1 view for the names handed to the visitor.
QLatin1StringView L1(const char* s) { return QLatin1StringView(s); }

} // namespace

TQvGDICtrlObject::TQvGDICtrlObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                                   TQvGDIObjectType type)
    : TQvGDIRectBaseObject(manager, group, type),
      FState(AddValueEnum_(qgvetCtrlState, qgcosNormal)) {}

// Only the state is named at this level, as "qv:ctrlstate"; all other names are left to the
// rectangle base.
bool TQvGDICtrlObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("qv:ctrlstate"), FState) ||
           TQvGDIRectBaseObject::VisitNamedValues(visitor);
}

// Only the state cell is forwarded, and only when the object has a manager; changes to any other
// cell go nowhere from here.
void TQvGDICtrlObject::ValueChanged(TQvGDIValue* value) {
    if (value == FState && FManager)
        FManager->CtrlStateChanged(this);
}

// The font colour record is bound to this object so its cells belong to it.
TQvGDICtrlFontObject::TQvGDICtrlFontObject(TQvGDIBaseManager* manager,
                                           TQvGDIGroupBaseObject* group, TQvGDIObjectType type)
    : TQvGDICtrlObject(manager, group, type), FFont(*this) {}

// The lookup order is the text colour, then the font cells, then the control state and rectangle
// names.
bool TQvGDICtrlFontObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("qv:fontcolor"), FFont.FColor) || QvGDIVisitFont(FFont, visitor) ||
           TQvGDICtrlObject::VisitNamedValues(visitor);
}

// The checked cell has no name of its own, because the class does not override VisitNamedValues;
// lookups reach only the inherited names.
TQvGDICtrlCheckBoxObject::TQvGDICtrlCheckBoxObject(TQvGDIBaseManager* manager,
                                                   TQvGDIGroupBaseObject* group)
    : TQvGDICtrlFontObject(manager, group, qgotCtrlCheckBox), FChecked(AddValueBoolean(false)) {}

std::unique_ptr<TQvGDIObject>
TQvGDICtrlCheckBoxObject::CreateSame(TQvGDIBaseManager* manager,
                                     TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDICtrlCheckBoxObject>(manager, group);
}

// A new bar code starts with the text "123456" and type 4.
TQvGDICtrlBarCodeObject::TQvGDICtrlBarCodeObject(TQvGDIBaseManager* manager,
                                                 TQvGDIGroupBaseObject* group)
    : TQvGDICtrlFontObject(manager, group, qgotCtrlBarCode),
      FValue(AddValueString(QStringLiteral("123456"))), FBCType(AddValueInteger(4)) {}

bool TQvGDICtrlBarCodeObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("value"), FValue) || visitor.Visit(L1("type"), FBCType) ||
           TQvGDICtrlFontObject::VisitNamedValues(visitor);
}

std::unique_ptr<TQvGDIObject>
TQvGDICtrlBarCodeObject::CreateSame(TQvGDIBaseManager* manager,
                                    TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDICtrlBarCodeObject>(manager, group);
}

TQvGDIControlObject::TQvGDIControlObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIRectBaseObject(manager, group, qgotControl),
      FControl(AddValueString(QStringLiteral("TControl"))), FCtrlValue(AddValueString(QString())),
      FFont(*this) {}

// Unlike TQvGDICtrlFontObject, the font is not offered to the visitor here, only the control name,
// the control value and the rectangle base.
bool TQvGDIControlObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("control"), FControl) ||
           visitor.Visit(L1("controlvalue"), FCtrlValue) ||
           TQvGDIRectBaseObject::VisitNamedValues(visitor);
}

// The base copies the cells. Tab order and the hosted widget pointer are plain fields, so they are
// copied only when the source is also a control placeholder.
void TQvGDIControlObject::Assign(const TQvGDIValues& source) {
    TQvGDIRectBaseObject::Assign(source);
    if (const auto* control = dynamic_cast<const TQvGDIControlObject*>(&source)) {
        FTabOrder = control->FTabOrder;
        FResource = control->FResource;
    }
}

// Returns a blank placeholder; cloning fills it afterwards through Assign.
std::unique_ptr<TQvGDIObject> TQvGDIControlObject::CreateSame(TQvGDIBaseManager* manager,
                                                              TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDIControlObject>(manager, group);
}
