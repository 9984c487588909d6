#pragma once
// Copies between a table row and the controls of a form whose "Tag" property
// lies in 100..199, matched by object name: how register property dialogs
// show and post their rows.

#include "DbTable.h"

class QWidget;

void TblToForm(TDbTable* T, QWidget* F);
void FormToTbl(QWidget* F, TDbTable* T);
