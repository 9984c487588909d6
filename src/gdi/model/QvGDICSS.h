#pragma once
// The style-sheet subset of drawings: rules with id ("#id"), element
// ("rect", "qv|control") and class (".name") selectors, optionally with a
// widget state (":normal", ":disabled", ":focus", ":active"), applied once
// after loading.

#include "QvGDITypes.h"

#include <QList>
#include <QPair>
#include <QString>

class TQvGDIManager;
class TQvGDIObject;

struct TQvGDICSSRule {
    enum Kind : uint8_t { Id, Element, Class };
    Kind FKind = Element;
    QString FName;   // id, element name (lower case) or class name
    int FState = -1; // TQvGDICtrlState for pseudo-class rules, -1 for none
    QList<QPair<QString, QString>> FDeclarations; // property (lower case), value
};

class TQvGDICSS {
  public:
    // Replaces the rules with those of the style-sheet text; comments and
    // selectors or declarations it does not understand are skipped.
    void Parse(const QString& text);
    void Clear() { FRules.clear(); }
    const QList<TQvGDICSSRule>& Rules() const { return FRules; }

    // Applies every rule without a state to the drawing, in sheet order.
    void Apply(TQvGDIManager& manager) const;
    // Applies the rules for the control's state that select the widget.
    void ApplyToControl(TQvGDIManager& manager, TQvGDIObject& object, TQvGDICtrlState state) const;

  private:
    QList<TQvGDICSSRule> FRules;
};
