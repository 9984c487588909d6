#pragma once
// The international consignment note (CMR): numbered boxes whose captions
// show two languages at once, taken from the language workbook in the data
// folder, a goods table of 6 rows, the charges table with its two totals,
// five copies with their own names, a number made of the moment of saving,
// and files saved in "CMR".

#include "LNotaDoc.h"

#include <array>
#include <vector>

struct TLabelSource;

class TLNotaDocCMR : public TLNotaDoc {
    Q_OBJECT
public:
    static constexpr int Copies = 5;

    explicit TLNotaDocCMR(TQvSVGImage* ASVG, const QString& AFilename = {});

    // "CMR" and the moment as yyyyMMddhhmmss.
    QString GetCurrNumber() override;
    int DocMaxRow() override { return 6; }
    void HandleSVGAddControl(QWidget* ASender) override;
    void HandleEditEnter(QObject* ASender) override;
    void HandleEditExit(QObject* ASender) override;
    void HandleSeekListDblClick(QObject* ASender) override;
    void HandleGoodsListDblClick(QObject* ASender) override;
    void HandleDangerousListDblClick(QObject* /*ASender*/) override {}
    void HandleSaveSenderClick(QObject* ASender) override;
    void HandleSaveReceiverClick(QObject* ASender) override;
    // A loaded note shows the totals of its own charges.
    void SumAll() override { SumCosts(); }
    TLNotaDocType Type_() const override { return lndtCMR; }
    // The next package label into the label template ADocName loaded into
    // ASVG; Page is not used, the label walk decides.
    void HandleGetPrintLabel(QObject* Sender, const QString& ADocName, TQvGDIManager* ASVG,
                             int Page) override;
    int PageCount() override { return Copies; }
    QStringList PageNames() override;
    void SelectPage(int APage) override;
    int LabelCount() override;
    void AfterLoadDoc() override;
    void NewDoc() override;
    // Writes the form under a number of its own: when another note already
    // has the number of this second, the next free second is taken.
    void Save() override;
    void Show() override;
    QString DocType() const override { return QStringLiteral("cmr"); }
    QString DocNumber() override { return {}; }
    QString DirName() const override { return QStringLiteral("CMR"); }
    QString UserName() const override { return QStringLiteral("CMR"); }

    void ReadOptions();
    // The captions of the two languages chosen in "CMR.ini" into the form.
    // A workbook that cannot be read changes nothing and is reported once.
    void SetLanguages();
    void SumCosts();
    // The weight cells added up (0 for a cell that is no number).
    double CalcWeight() const;

    // The copy names of the second language.
    QStringList PageNamesLine2() const;

private:
    static QString CmrIni();
    // What the package labels show of the note.
    TLabelSource LabelSource() const;
    QString NumberAt(const QDateTime& AMoment) const;
    // Claims a file for the note: the number of ANow or of the first free
    // second after it, with the file created empty so that nobody else
    // takes it. Answers the number and sets AFileName.
    QString ClaimNumber(QDateTime AMoment, QString& AFileName) const;

    std::vector<QLineEdit*> FEdsCount;
    std::array<QString, Copies> FPageNamesLang1;
    std::array<QString, Copies> FPageNamesLang2;
};
