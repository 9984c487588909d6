#pragma once
// The desktop input controls a view control lays over its drawing's
// placeholders: which widget a placeholder's class name stands for, and
// where and in which font it sits.

#include <QString>

class QWidget;
class TQvGDIControlObject;

// A new, parentless widget for the class name ("TEdit", "TMemo",
// "TNumberBox", "TComboEdit", "TCheckBox", "TButton"); nullptr for any other.
QWidget* QvSVGCreateHostedControl(const QString& AClassName);

// Places the widget over the placeholder at AScale (the height gets 2 more
// pixels, as the desktop edits need) and, except for buttons, sets the
// style's font family bold at 0.9 x the placeholder's font size.
void QvSVGFitHostedControl(QWidget& AControl, const TQvGDIControlObject& APlaceholder,
                           float AScale);
