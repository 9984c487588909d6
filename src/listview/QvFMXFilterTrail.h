#pragma once
// Memory of one search-as-you-type session of the list view: for each text
// typed into the same column, the rows it left visible. A text that contains
// a remembered one only needs to test the rows that one kept, and going back
// to a remembered text (backspace) needs no test at all. Each remembered text
// contains the one before it, so the kept row sets shrink along the trail.

#include <QString>
#include <QStringView>

#include <vector>

class TQvFMXRowItem;

struct TQvFMXFilterStep {
    QString Needle;                    // lower case
    std::vector<TQvFMXRowItem*> Rows;  // the rows it left visible, in row order
    // Their lower-case texts of the searched column side by side and where
    // each ends: the next keystroke reads them in memory order instead of
    // visiting rows scattered over the heap.
    QString Texts;
    std::vector<qsizetype> Ends;

    void Add(TQvFMXRowItem* ARow, QStringView ALower);
    QStringView Text(size_t AIndex) const;
};

class TQvFMXFilterTrail {
  public:
    // The remembered step a search for ANeedle (lower case) in a raw column
    // may start from: the latest one whose text ANeedle contains, for the
    // same rows (generation) and column. Steps it cannot use are forgotten;
    // nullptr when none is left.
    const TQvFMXFilterStep* StartFor(quint64 AGeneration, int AColumn, const QString& ANeedle);
    // Remembers the outcome of a search made on the rows of AGeneration.
    void Record(quint64 AGeneration, int AColumn, TQvFMXFilterStep AStep);
    void Clear() { FSteps.clear(); }

  private:
    quint64 FGeneration = 0;
    int FColumn = -1;
    std::vector<TQvFMXFilterStep> FSteps;
};
