#pragma once
// Control objects: the placeholder of a hosted input field, and the kit's
// own check box and bar code.

#include "QvGDIShapeObjects.h"

#include <QPointer>
#include <QWidget>

class TQvGDICtrlObject : public TQvGDIRectBaseObject {
  public:
    TQvGDICtrlObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                     TQvGDIObjectType type);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    void ValueChanged(TQvGDIValue* value) override;

    TQvGDIValue* FState; // control-state enumeration, normal
};

class TQvGDICtrlFontObject : public TQvGDICtrlObject {
  public:
    TQvGDICtrlFontObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                         TQvGDIObjectType type);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;

    TQvGDIFontColor FFont; // text colour 0
};

class TQvGDICtrlCheckBoxObject : public TQvGDICtrlFontObject {
  public:
    TQvGDICtrlCheckBoxObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    TQvGDIValue* FChecked; // false
};

class TQvGDICtrlBarCodeObject : public TQvGDICtrlFontObject {
  public:
    TQvGDICtrlBarCodeObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    TQvGDIValue* FValue;  // string "123456"
    TQvGDIValue* FBCType; // integer 4 (symbology number)
};

// Placeholder of a hosted input control. The hosted widget belongs to the
// view control; the object only refers to it and forgets it when it goes.
class TQvGDIControlObject : public TQvGDIRectBaseObject {
  public:
    TQvGDIControlObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    void Assign(const TQvGDIValues& source) override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    TQvGDIValue* FControl;   // class name of the hosted control, "TControl"
    TQvGDIValue* FCtrlValue; // initial content or settings, verbatim
    TQvGDIFontColor FFont;   // text colour 0
    int FTabOrder = 0;
    QPointer<QWidget> FResource;
};
