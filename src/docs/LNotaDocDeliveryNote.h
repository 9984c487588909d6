#pragma once
// The delivery note: a one-page company form with the user's own company in
// its header and footer, a delivery address, a buyer and 21 goods rows,
// numbered from its own counter in "UserDoc.ini" and saved in "Eget".

#include "LNotaDoc.h"

#include <vector>

class TLNotaDocDeliveryNote : public TLNotaDoc {
    Q_OBJECT
public:
    // The form always comes from the program's own template; AFilename (a
    // user's template file) is kept but not read.
    explicit TLNotaDocDeliveryNote(TQvSVGImage* ASVG, const QString& AFilename = {});

    // The counter as it stands now.
    QString GetCurrNumber() override;
    // Advances the counter, as it stands in the file, under its lock; the
    // answer is empty.
    QString GetNewNumber() override;
    int DocMaxRow() override { return 21; }
    void HandleSVGAddControl(QWidget* ASender) override;
    void HandleEditEnter(QObject* ASender) override;
    void HandleSeekListDblClick(QObject* ASender) override;
    void HandleGoodsListDblClick(QObject* ASender) override;
    void HandleDangerousListDblClick(QObject* /*ASender*/) override {}
    TLNotaDocType Type_() const override { return lndtDeliveryNote; }
    void HandleGetPrintLabel(QObject* /*Sender*/, const QString& /*ADocName*/, TQvGDIManager* /*ASVG*/,
                             int /*Page*/) override {}
    int LabelCount() override;
    void AfterLoadDoc() override;
    void NewDoc() override;
    void Save() override;
    void LoadFromFile(const QString& AFileName, bool AReadOnly) override;
    void Show() override;
    QString DocType() const override { return QStringLiteral("deliveryNote"); }
    QString DocNumber() override { return GetCurrNumber(); }
    QString DirName() const override { return QStringLiteral("Eget"); }
    QString UserName() const override;

protected:
    void AssignNewNumber() override;
    void AfterLoadEditable() override;

private:
    // Where the form is saved: named after the counter value its number
    // moved the counter to, never over another document's file.
    QString FreeFileName();

    std::vector<QLineEdit*> FEdsCount;
    int FNumber = 0;
    // The counter value this form's number moved the counter to; 0 before
    // it has a number.
    int FFileNumber = 0;
};
