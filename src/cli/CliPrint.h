#pragma once
// What "lnota doc print" and "lnota doc labels" share: the printer option
// and the report of a failed run.

#include "PrintRun.h"

#include <QStringList>

class QPrinter;
class TLNotaDoc;

// The document's page (or label) event, for a run without a window.
TGetDocPageEvent CliPageEvent(TLNotaDoc& ADoc);
TGetDocPageEvent CliLabelEvent(TLNotaDoc& ADoc);
// "N" of an option as a whole number in AMin..AMax; throws TCliDocError
// with status 2 naming the option otherwise.
int CliNumber(const QString& AOption, const QString& AText, int AMin, int AMax);
