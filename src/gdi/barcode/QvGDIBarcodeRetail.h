#pragma once
// Where the human-readable digits of retail symbols (EAN-8, EAN-13, UPC-A,
// UPC-E) go: digit groups between the guard bars, number-system and check
// digits outside the symbol.

#include "QvGDIBarcode.h"

#include <QList>
#include <QString>

struct TQvGDIRetailText {
    struct Group {
        QString digits;
        int firstModule; // module range of the group inside the symbol
        int endModule;
    };
    QString left; // printed left of the symbol
    QList<Group> groups;
    QString right; // printed right of the symbol
};

// False for symbologies without a retail layout. ATextCS is the encoded text
// with its check digit (TQvGDIBarcode::TextCS after MakeData).
bool QvGDIRetailTextLayout(TQvGDIBarcodeType AType, const QString& ATextCS,
                           TQvGDIRetailText& ALayout);
