#pragma once
// Copies between a table row and the controls of a form whose "Tag" property
// lies in 100..199, matched by object name: how register property dialogs
// show and post their rows.

#include "DbTable.h"

class QWidget;

// FormToTbl refuses a number field whose text is no number: it tells the
// user, puts the focus on that control, changes no field and returns false.
void TblToForm(TDbTable* T, QWidget* F);
bool FormToTbl(QWidget* F, TDbTable* T);
// The same test of the number fields alone, so a dialog can refuse a text
// that is no number before it checks what the numbers mean.
bool CheckNumbers(QWidget* F);
