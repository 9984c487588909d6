#pragma once
// Applies the property assignments a drawing gives a hosted input control
// ("Text='Spara'", one assignment per line): names of the desktop controls'
// published properties, values as quoted strings (a doubled quote stands for
// one), numbers or booleans.

#include <QString>
#include <QVariant>

#include <vector>

class QWidget;

struct TQvSVGAssignment {
    QString FName;
    QVariant FValue;
};

// Throws EQvGDIError naming the line when a line is not an assignment.
std::vector<TQvSVGAssignment> QvSVGParseAssignments(const QString& AText);

// Throws EQvGDIError when the control has no such property or the value
// does not fit it; the control is then left as it was before the failing
// assignment.
void QvSVGApplyAssignments(QWidget& AControl, const QString& AText);
