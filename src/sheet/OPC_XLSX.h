#pragma once
// The package of a spreadsheet workbook: finds the workbook part.

#include "OPCContainer.h"

class TOPC_XLSX : public TOPCContainer {
public:
    using TOPCContainer::TOPCContainer;

    // The root relationship to the workbook part. Throws when there is none
    // or more than one, and when the package says the part is something
    // other than an XML workbook (a word-processing document, a binary
    // workbook), which could not be read as one.
    const TOPCItem& Workbook() const;
};
