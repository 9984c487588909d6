#pragma once
// Holds a drawing's repaint while several of its objects change, and lets
// it go again whatever happens on the way, so an error never leaves the
// form unpainted.

#include "QvGDIManager.h"

class TGDIUpdateScope {
public:
    explicit TGDIUpdateScope(TQvGDIManager* AManager) : FManager(AManager) { FManager->BeginUpdate(); }
    ~TGDIUpdateScope() { FManager->EndUpdate(); }
    TGDIUpdateScope(const TGDIUpdateScope&) = delete;
    TGDIUpdateScope& operator=(const TGDIUpdateScope&) = delete;

private:
    TQvGDIManager* FManager;
};
