#pragma once
// The domestic waybill: a one-page form with 20 goods rows and the sums of
// packages, weight and volume, printed in four copies that differ in their
// margin texts and boxes. It is numbered from the shared waybill number
// series, filled with the user's own company as sender, can carry a
// dangerous-goods declaration in place of rows 10 to 20, and is saved in
// "Lastnota".

#include "LNotaDoc.h"

#include <memory>
#include <vector>

class TWaybillNumberSeries;
struct TLabelSource;

class TLNotaDocWaybill : public TLNotaDoc {
    Q_OBJECT
public:
    // The form always comes from the program's own template.
    explicit TLNotaDocWaybill(TQvSVGImage* ASVG, const QString& AFilename = {});
    ~TLNotaDocWaybill() override;

    // The full ten-digit number of the number drawn last; empty (after a
    // message) when it is no valid serial number.
    QString GetCurrNumber() override;
    // Draws the next number of the series; empty when none could be had.
    QString GetNewNumber() override;
    int DocMaxRow() override;
    void HandleSVGAddControl(QWidget* ASender) override;
    void HandleEditEnter(QObject* ASender) override;
    void HandleSeekListDblClick(QObject* ASender) override;
    void HandleGoodsListDblClick(QObject* ASender) override;
    void HandleDangerousListDblClick(QObject* ASender) override;
    void SumAll() override;
    TLNotaDocType Type_() const override { return lndtWaybill; }
    // The next package label into the label template ADocName loaded into
    // ASVG; Page is not used, the label walk decides.
    void HandleGetPrintLabel(QObject* Sender, const QString& ADocName, TQvGDIManager* ASVG,
                             int Page) override;
    // The packages of the 20 rows: one label each.
    int LabelCount() override;
    int PageCount() override { return 4; }
    QStringList PageNames() override;
    // Shows the margin texts and boxes of copy APage (0 to 3) and puts the
    // form's numbers into its bar codes.
    void SelectPage(int APage) override;
    void AfterLoadDoc() override;
    void NewDoc() override;
    void Save() override;
    void Show() override;
    void SetReadOnly(bool Value) override;
    QString DocType() const override { return QStringLiteral("waybill"); }
    QString DocNumber() override;
    QString DirName() const override { return QStringLiteral("Lastnota"); }
    QString UserName() const override;

    bool Dangerous() const { return FDangerous; }
    // Switches the dangerous-goods declaration on or off; switching it on
    // fills it with the text the dangerous-goods register stands on.
    void SetDangerous(bool Value);
    // Rereads the number formats and the user's own company as sender.
    void ReadOptions();
    // The sender's organisation number read with the last drawing.
    QString OrgNumber() const;

protected:
    void AfterLoadEditable() override;
    void LoadMemo(QPlainTextEdit* AMemo, const QString& AText) override;

private:
    // The series of the data folder in use; made again when the folder changes.
    TWaybillNumberSeries& Series();
    // What the package labels show of the form.
    TLabelSource LabelSource();
    void SumWeight();
    void SumVolume();

    std::vector<QLineEdit*> FEdsCount;
    std::vector<QLineEdit*> FEdsWeight;
    std::vector<QLineEdit*> FEdsVolume;
    std::unique_ptr<TWaybillNumberSeries> FSeries;
    QString FSeriesPath;
};
