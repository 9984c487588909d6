/*
 * Out-of-line definitions of the style-sheet parsing and applying methods.
 */
#include "QvGDICSS.h"

#include "QvGDIManager.h"

void TQvGDICSS::Parse(const QString&) {}

void TQvGDICSS::Apply(TQvGDIManager&) const {}

void TQvGDICSS::ApplyToControl(TQvGDIManager&, TQvGDIObject&, TQvGDICtrlState) const {}
