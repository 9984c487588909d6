#pragma once
// Holds a drawing's repaint while several of its objects change, and lets it
// go again whatever happens on the way.

#include "QvGDIManager.h"

class TDocUpdateScope {
public:
    explicit TDocUpdateScope(TQvGDIManager* AManager) : FManager(AManager) { FManager->BeginUpdate(); }
    ~TDocUpdateScope() { FManager->EndUpdate(); }
    TDocUpdateScope(const TDocUpdateScope&) = delete;
    TDocUpdateScope& operator=(const TDocUpdateScope&) = delete;

private:
    TQvGDIManager* FManager;
};
