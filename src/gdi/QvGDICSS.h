#pragma once
// The style-sheet subset of drawings: rules with id ("#id"), element
// ("rect") and class (".name") selectors, optionally with a widget state
// (":disabled", ":focus", ":active"), applied once after loading.

#include "QvGDITypes.h"

#include <QList>
#include <QPair>
#include <QString>

class TQvGDIManager;

struct TQvGDICSSRule {
    enum Kind : uint8_t { Id, Element, Class };
    Kind FKind = Element;
    QString FName;  // id, element name or class name
    int FState = -1; // TQvGDICtrlState for pseudo-class rules, -1 for none
    QList<QPair<QString, QString>> FDeclarations; // property, value
};

class TQvGDICSS {
  public:
    // Reads style-sheet text; comments and unknown syntax are skipped.
    void Parse(const QString& text);
    void Clear() { FRules.clear(); }
    const QList<TQvGDICSSRule>& Rules() const { return FRules; }

    // Applies every rule without a state to the drawing.
    void Apply(TQvGDIManager& manager) const;
    // Applies the rules for the control's state to a kit widget.
    void ApplyToControl(TQvGDIManager& manager, TQvGDIObject& object, TQvGDICtrlState state) const;

  private:
    QList<TQvGDICSSRule> FRules;
};
