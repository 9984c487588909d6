// The CMR note's number, its saving with the index row, the charges
// totals, and the sender and consignee into their registers.
#include "LNotaDocCMR.h"

#include "DM.h"
#include "DocUpdateScope.h"
#include "LNotaDocControls.h"
#include "LNotaError.h"
#include "QvSVGImage.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// How far past the moment of saving a free number is looked for; more
// notes than this within one save cannot be meant.
constexpr int MaxNumberSeconds = 3600;
// Charges are added up in millionths, so that amounts typed with two
// decimals sum exactly and a total of exactly one half is recognised.
constexpr double ChargeUnits = 1e6;

// The whole-number total of charges given in millionths; exactly one half
// goes to the even neighbour.
long long RoundHalfEven(long long AMillionths)
{
    const long long units = static_cast<long long>(ChargeUnits);
    long long whole = AMillionths / units;
    long long rest = AMillionths % units;
    if (rest < 0) {
        rest += units;
        --whole;
    }
    if (rest * 2 > units || (rest * 2 == units && whole % 2 != 0))
        ++whole;
    return whole;
}

long long SumCharges(const std::vector<QString>& ATexts)
{
    long long sum = 0;
    for (const QString& text : ATexts) {
        double value = 0;
        if (TryUserStrToFloat(text, value) && std::isfinite(value))
            sum += std::llround(value * ChargeUnits);
    }
    return sum;
}

// "702 27 Örebro" into the postal code (the leading words holding digits)
// and the city, as the form joined them from the registers.
void SplitZipCity(const QString& AText, QString& AZip, QString& ACity)
{
    const QStringList words = AText.simplified().split(u' ', Qt::SkipEmptyParts);
    qsizetype zipWords = 0;
    while (zipWords < words.size() && std::any_of(words[zipWords].cbegin(), words[zipWords].cend(),
                                                   [](QChar c) { return c.isDigit(); }))
        ++zipWords;
    AZip = words.mid(0, zipWords).join(u' ');
    ACity = words.mid(zipWords).join(u' ');
}

} // namespace

// ---- number and saving ------------------------------------------------------------

QString TLNotaDocCMR::NumberAt(const QDateTime& AMoment) const
{
    return QStringLiteral("CMR") + AMoment.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString TLNotaDocCMR::GetCurrNumber()
{
    return NumberAt(Now());
}

QString TLNotaDocCMR::ClaimNumber(QDateTime AMoment, QString& AFileName) const
{
    for (int second = 0; second < MaxNumberSeconds; ++second, AMoment = AMoment.addSecs(1)) {
        const QString number = NumberAt(AMoment);
        if (DM1->tblCMR.Locate(QStringLiteral("Number"), {number}))
            continue;
        const QString file = Path() + number + QStringLiteral(".xml");
        QFile claim(file);
        // Created only when it does not exist: two workstations saving in
        // the same second cannot both get it.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            AFileName = file;
            return number;
        }
        if (!QFileInfo::exists(file))
            throw ELNotaError(QStringLiteral("Cannot write \"%1\": %2").arg(file, claim.errorString()));
    }
    throw ELNotaError(QStringLiteral("No free CMR number within an hour of %1").arg(NumberAt(Now())));
}

void TLNotaDocCMR::Save()
{
    QString file;
    const QString number = ClaimNumber(Now(), file);
    try {
        SaveToFile(file, true);
    } catch (...) {
        QFile::remove(file); // the empty file claimed above, nothing of the user's
        throw;
    }
    TDbTable& index = DM1->tblCMR;
    index.Insert();
    DM1->tblCMRNumber->SetAsString(number);
    DM1->tblCMRDate->SetAsDateTime(Now());
    DM1->tblCMRFilename->SetAsString(QFileInfo(file).fileName());
    DM1->tblCMRName->SetAsString(FindControlDef(QStringLiteral("ConsigneeAddr1")) + QLatin1Char('/') +
                                 FindControlDef(QStringLiteral("ConsigneeAddr3")));
    index.Post();
    NewDoc();
}

// ---- charges ----------------------------------------------------------------------

void TLNotaDocCMR::SumCosts()
{
    const auto total = [this](const QString& APrefix) {
        std::vector<QString> texts;
        for (int i = 1; i <= 4; ++i)
            texts.push_back(FindControlDef(APrefix + QString::number(i)));
        return double(RoundHalfEven(SumCharges(texts)));
    };
    TQvGDIManager* svg = FSVG->SVG();
    const TDocUpdateScope update(svg);
    const std::pair<const char*, const char*> totals[] = {{"lblChargeSend", "edChargSend"},
                                                          {"lblChargeCons", "edChargCons"}};
    for (const auto& [result, prefix] : totals) {
        auto* text = dynamic_cast<TQvGDITextObject*>(svg->Find(QString::fromLatin1(result)));
        if (TQvGDITextBaseObject* target = text ? text->FindText() : nullptr)
            target->FText->SetAsFloat(total(QString::fromLatin1(prefix)));
    }
}

// ---- registers --------------------------------------------------------------------

void TLNotaDocCMR::HandleSaveSenderClick(QObject* /*ASender*/)
{
    QString zip, city;
    SplitZipCity(FindControlDef(QStringLiteral("SenderAddr3")), zip, city);
    OpenSenderDialog({FindControlDef(QStringLiteral("SenderAddr1")), FindControlDef(QStringLiteral("SenderAddr2")), zip,
                      city, FindControlDef(QStringLiteral("SenderAddr4")), QString(), QString()});
}

void TLNotaDocCMR::HandleSaveReceiverClick(QObject* /*ASender*/)
{
    QString zip, city;
    SplitZipCity(FindControlDef(QStringLiteral("ConsigneeAddr3")), zip, city);
    const auto def = [this](const char* AName) { return FindControlDef(QString::fromLatin1(AName)); };
    // Name, address, postal code, city, country, destination, customer
    // number, advice kind "0" (none), advice number, the two delivery
    // notes, pallet number, carrier, payer.
    const QStringList values{def("ConsigneeAddr1"), def("ConsigneeAddr2"), zip, city, def("ConsigneeAddr4"),
                             def("PlaceDel1"), QString(), QStringLiteral("0"), QString(), def("Note1"),
                             def("Note2"), QString(), QString(), QString()};
    OpenReceiverDialog(values);
}
