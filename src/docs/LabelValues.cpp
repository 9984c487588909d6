/*
 * Computes what each package label shows from a TLabelSource. A goods row's package count is read
 * from its column-2 cell and its weight from its column-6 cell, both through the source's Text.
 * LabelTotal sums the counts over all rows. NextLabel builds one label from the walk and then
 * advances it; the walk's fields are references into the document, so its position lasts between
 * calls. The TLabel methods and LabelRound format the label's numbers.
 */
#include "LabelValues.h"

#include "CommonFuncs.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString CountCell(int ARow)
{
    return QStringLiteral("edC2R%1").arg(ARow);
}

QString WeightCell(int ARow)
{
    return QStringLiteral("edC6R%1").arg(ARow);
}

int RowPackages(const TLabelSource& ASource, int ARow)
{
    return LabelPackages(ASource.Text(CountCell(ARow)));
}

} // namespace

// For "1234567" the result is "23456", skipping the last character; a number of at most five
// characters is returned whole.
QString TLabel::Last5() const
{
    constexpr int Length = 5;
    return Number.size() > Length ? Number.mid(Number.size() - Length - 1, Length) : Number.left(Length);
}

QString TLabel::Serial3() const
{
    // 7 gives "007"; 1234 stays "1234".
    return QString::asprintf("%.3d", Serial);
}

QString TLabel::PackageId() const
{
    return OrgNumber + Last5() + Serial3();
}

QString TLabel::PackageText(const QString& ASeparator) const
{
    return QString::number(Package) + ASeparator + QString::number(Packages);
}

QString TLabel::Weights() const
{
    // A weight of 12.5 and a total of 30 give "12 / 30".
    return LabelRound(Weight) + QStringLiteral(" / ") + LabelRound(TotalWeight);
}

int LabelPackages(const QString& ACountText)
{
    // A negative count is clamped to 0.
    return std::max(StrToIntDef(ACountText, 0), 0);
}

int LabelTotal(const TLabelSource& ASource)
{
    int total = 0;
    for (int row = 1; row <= ASource.Rows; ++row)
        total += RowPackages(ASource, row);
    return total;
}

TLabel NextLabel(const TLabelWalk& AWalk, const TLabelSource& ASource)
{
    // A row without packages gets no label: the labels of a run are as many
    // as the packages counted for it, and none of a later row is left out.
    while (AWalk.Row <= ASource.Rows && RowPackages(ASource, AWalk.Row) == 0) {
        ++AWalk.Row;
        AWalk.Package = 1;
    }
    TLabel label;
    label.Row = AWalk.Row;
    label.Package = AWalk.Package;
    label.Packages = RowPackages(ASource, AWalk.Row);
    label.Serial = AWalk.Serial;
    label.WeightText = ASource.Text(WeightCell(AWalk.Row));
    label.Weight = StrToFloatDef(label.WeightText, 0);
    label.TotalWeight = ASource.TotalWeight;
    label.Number = ASource.Number;
    label.OrgNumber = ASource.OrgNumber;
    label.Today = ASource.Today;

    // With 3 packages, the third label leaves Package at 4, which is above 3, so the walk resets
    // to package 1 of the next row.
    ++AWalk.Package;
    ++AWalk.Serial;
    if (label.Packages < AWalk.Package) {
        AWalk.Package = 1;
        ++AWalk.Row;
    }
    return label;
}

// 12.5 gives "12" and 13.5 gives "14".
QString LabelRound(double AValue)
{
    // nearbyint rounds as the floating-point environment does: to the
    // nearest, halfway to even.
    return QString::number(qint64(std::nearbyint(AValue)));
}

// With a comma as decimal point, "1 234,5 kg" gives "1234,5".
QString StripBlank(const QString& AText)
{
    const QString decimal = QLocale().decimalPoint();
    QString result;
    for (const QChar c : AText)
        if ((c >= u'0' && c <= u'9') || decimal == QString(c))
            result += c;
    return result;
}
