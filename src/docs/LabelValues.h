#pragma once
// The values a package label shows and the walk that hands out one label per
// package: every package of every goods row gets a label, numbered within
// its row (1 / 3, 2 / 3, ...) and serially within the print run. The
// waybill and the CMR note share this; each gives its goods cells, totals and
// numbers through a TLabelSource.

#include <QString>

#include <functional>

// What a document gives the labels.
struct TLabelSource {
    // The text of a control of the form, "" when it has none.
    std::function<QString(const QString& AName)> Text;
    int Rows = 0;           // goods rows of the form
    double TotalWeight = 0; // TW
    QString Number;         // N, the document's number
    QString OrgNumber;      // O, the sender's organisation number
    QString Today;          // the date printed on the label
};

// Where the walk stands: the goods row, the package within it and the label
// within the print run, all from 1 (the document's own fields).
struct TLabelWalk {
    int& Row;
    int& Package;
    int& Serial;
};

// One label.
struct TLabel {
    int Row = 0;      // R
    int Package = 0;  // P
    int Packages = 0; // T
    int Serial = 0;   // S
    double Weight = 0;      // W
    double TotalWeight = 0; // TW
    QString WeightText;     // the weight cell as typed
    QString Number;         // N
    QString OrgNumber;      // O
    QString Today;

    // L5: the five characters before the number's last (its check digit).
    QString Last5() const;
    // K: the running number with at least three digits.
    QString Serial3() const;
    // O + L5 + K, the digits of the package identity.
    QString PackageId() const;
    // P and T with ASeparator between them ("1 / 3", "1 av 3").
    QString PackageText(const QString& ASeparator) const;
    // Rounded W and rounded TW: "12 / 30".
    QString Weights() const;
};

// Packages of a goods row as its count cell says: a whole number, anything
// else (empty, "2,5", letters, a negative number) none.
int LabelPackages(const QString& ACountText);
// Labels of a form: the packages of all its rows.
int LabelTotal(const TLabelSource& ASource);
// The label the walk stands on, after it has moved past rows without
// packages; then moves the walk to the next package. Past the last row with
// packages the label shows an empty row.
TLabel NextLabel(const TLabelWalk& AWalk, const TLabelSource& ASource);

// The nearest whole number, a value exactly halfway to the even neighbour,
// in decimal without separator.
QString LabelRound(double AValue);
// Only the digits and the user's decimal separator of AText.
QString StripBlank(const QString& AText);
