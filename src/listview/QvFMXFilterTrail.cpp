/*
 * Records the trail of a search-as-you-type session. It drops every step when the row generation
 * or column changes, and keeps only steps whose needle the new text contains.
 */
#include "QvFMXFilterTrail.h"

void TQvFMXFilterStep::Add(TQvFMXRowItem* ARow, QStringView ALower) {
    Rows.push_back(ARow);
    Texts.append(ALower);
    // Ends holds running end offsets. For example, texts "ab" and "cde" give Texts "abcde" and
    // Ends {2, 5}, so Text(1) starts at 2 with length 3 and reads "cde".
    Ends.push_back(Texts.size());
}

QStringView TQvFMXFilterStep::Text(size_t AIndex) const {
    const qsizetype begin = AIndex == 0 ? 0 : Ends[AIndex - 1];
    return QStringView(Texts).sliced(begin, Ends[AIndex] - begin);
}

const TQvFMXFilterStep* TQvFMXFilterTrail::StartFor(quint64 AGeneration, int AColumn,
                                                    const QString& ANeedle) {
    // Rows added, removed, reordered or retexted since, or another column:
    // nothing remembered says anything about this search.
    if (AGeneration != FGeneration || AColumn != FColumn)
        FSteps.clear();
    while (!FSteps.empty() && !ANeedle.contains(FSteps.back().Needle))
        FSteps.pop_back();
    return FSteps.empty() ? nullptr : &FSteps.back();
}

void TQvFMXFilterTrail::Record(quint64 AGeneration, int AColumn, TQvFMXFilterStep AStep) {
    if (AGeneration != FGeneration || AColumn != FColumn)
        FSteps.clear();
    FGeneration = AGeneration;
    FColumn = AColumn;
    // Searching the same needle twice does not stack a duplicate step.
    if (FSteps.empty() || FSteps.back().Needle != AStep.Needle)
        FSteps.push_back(std::move(AStep));
}
