#pragma once
// TLNotaDoc turns a form template on the document surface into a working
// freight document: it reads the template, hooks every live input control
// the surface lays over it, offers pick lists of senders, receivers and
// goods while the user types, keeps the goods cells formatted, writes
// register rows from the form, switches between editing and read-only,
// stores the form as a document file or template, and gives printable and
// PDF pictures of it. The waybill, the CMR note and the delivery note derive
// from it; other parts reach a document only through its virtual operations.

#include "LNotaTypes.h"
#include "QvFMXListView.h"
#include "XmlVerySimple.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDbTable;
class TDbField;
class TQvGDIControlObject;
class TQvGDIManager;
class TQvGDIPDF;
class TQvGDIPaintObjects;
class TQvSVGImage;

// What the rows of the seek list are.
enum TLNotaSearchType { sltLNotaSender, sltLNotaReceiver, sltGoods };
// Which pick list the edit that has the focus drives.
enum TLNotaEditSeek { sesNone, sesSender, sesReceiver, sesGoods, sesDangerous };

// The names by which a template's controls take part in the pick lists, and
// how a document opens them.
struct TLNotaDocLayout {
    QString SenderEdit;   // the sender's name edit
    QString ReceiverEdit; // the receiver's name edit
    QString GoodsPrefix;  // the cells that open the goods list ("edC1R")
    float GoodsListX = 0; // where the goods list opens
    // The buttons the document answers; others stay without a handler.
    QStringList Buttons;
    bool SenderSearch = true;       // entering the sender edit opens the seek list
    bool SeekOnlyWhenEmpty = false; // ... only over an empty edit
    // The edit drives the seek list only when the list opened on entering.
    bool SeekStateOnlyWhenShown = false;
};

// What a form gives the sender register's dialog.
struct TLNotaSenderValues {
    QString Name, Address, Zip, City, Country, Phone, CustNo;
};

class TLNotaDoc : public QObject {
    Q_OBJECT
public:
    TLNotaDoc(TQvSVGImage* ASVG, const QString& AFilename, const QString& AResource);
    ~TLNotaDoc() override;

    virtual QString GetCurrNumber();
    virtual QString GetNewNumber();
    virtual int DocMaxRow() = 0;
    virtual void HandleSVGAddControl(QWidget* ASender) = 0;
    virtual void HandleEditEnter(QObject* ASender);
    virtual void HandleEditExit(QObject* ASender);
    virtual void HandleEditTyping(QObject* ASender);
    // Key 0 afterwards: the key was used here and goes no further.
    virtual void HandleEditKeyDown(QObject* Sender, int& Key, QChar& KeyChar,
                                   Qt::KeyboardModifiers Shift);
    virtual void HandleSeekListDblClick(QObject* ASender) = 0;
    virtual void HandleGoodsListDblClick(QObject* ASender) = 0;
    virtual void HandleDangerousListDblClick(QObject* ASender) = 0;
    virtual void HandleSaveSenderClick(QObject* ASender);
    virtual void HandleSaveReceiverClick(QObject* ASender);
    virtual void HandleSaveGoodsClick(QObject* ASender);
    virtual void HandleSaveDangerousClick(QObject* ASender);
    virtual void HandleSaveTemplateClick(QObject* ASender);
    virtual void HandleEditDocClick(QObject* ASender);
    virtual void SumAll() {}
    virtual TLNotaDocType Type_() const = 0;
    // A printable copy of page Page (from 0) into ASVG.
    virtual void HandleGetPrintPage(QObject* Sender, const QString& ADocName, TQvGDIManager* ASVG,
                                    int Page);
    virtual void HandleGetPrintLabel(QObject* Sender, const QString& ADocName,
                                     TQvGDIManager* ASVG, int Page) = 0;
    virtual int PageCount() { return 1; }
    virtual QStringList PageNames();
    virtual void SelectPage(int /*APage*/) {}
    virtual int LabelCount() { return 0; }
    // Starts the package labels anew at the first package of the first row;
    // called right before the print dialog opens.
    void BeforeBrint();
    virtual void LoadDoc();
    virtual void UnloadDoc();
    virtual void AfterLoadDoc() {}
    virtual void NewDoc();
    virtual void Save() = 0;
    // A document or template file into the form; a missing file changes nothing.
    virtual void LoadFromFile(const QString& AFileName, bool AReadOnly);
    virtual void Show();
    virtual void Hide();
    virtual QString DocType() const = 0;
    virtual QString DocNumber() = 0;
    virtual QString DirName() const = 0;
    virtual QString UserName() const = 0;

    // The folder of this document's saved files and templates.
    QString Path() const;

    // Writes the form as a document file; with ASaveNumber the number field
    // is stored too. Atomic: the file is replaced only by a complete one.
    void SaveToFile(const QString& AFileName, bool ASaveNumber);
    // The same file into a stream; throws ELNotaError when the stream does
    // not take all of it.
    void SaveToStream(QIODevice& AStream, bool ASaveNumber);
    // Asks for a template name and stores the form without its number.
    void SaveTemplate();
    // Page 0 as a PDF file, written atomically.
    void SaveToFilePDF(const QString& AFileName);
    // Page APage (from 0) as PDF into the stream.
    void SaveToStreamPDF(QIODevice& AStream, int APage);
    // One new memory stream per page, page 0 first, each positioned after
    // its last byte.
    void SaveToStreamPDF(std::vector<std::unique_ptr<QBuffer>>& AStreams);

    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool Value);

    TLNotaEditSeek EditSeek() const { return FEditSeek; }
    TQvFMXListView* SeekList() const { return FSeekList; }
    TQvFMXListView* GoodsList() const { return FGoodsList; }
    TQvFMXListView* DangList() const { return FDangList; }
    TQvSVGImage* Surface() const { return FSVG; }

    // Fired after a template was saved.
    std::function<void(TLNotaDoc* ASender)> OnFillTemplates;
    // The template dialog: given the document's folder, the full path of the
    // template to write (".tpl"), or "" when the user gave up.
    std::function<QString(const QString& APath)> OnAskTemplateName;

protected:
    // ---- controls ----------------------------------------------------------
    // The live controls in the order of their placeholders in the template.
    std::vector<QWidget*> Controls() const;
    QWidget* FindControl(const QString& AName) const;
    QString FindControlDef(const QString& AName) const;
    void FindAndSetEdit(const QString& AName, const QString& AValue);
    void FindAndSetCheckBox(const QString& AName, bool AValue);
    // "edC" + column 1..7 + "R" + row from 1.
    static bool NameIsRow(const QString& AName, int& ACol, int& ARow);
    int DocCurrRow() const;
    static QString SkipZeroText(const QString& AText);
    // The text of a graphics object of the template ("" when it has none).
    QString ObjText(const QString& AId) const;
    void SetObjText(const QString& AId, const QString& AText);

    // Hooks one live control after FLayout (the part of HandleSVGAddControl
    // all documents share).
    void HookControl(QWidget* AControl);
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    // ---- pick lists --------------------------------------------------------
    // The seek and goods parts of entering an edit, after FLayout.
    void EnterSearchEdits(QObject* ASender);
    void SetEditSearch(TLNotaSearchType ATarget, QLineEdit* AEdit, const TDbField* AId,
                       const std::vector<const TDbField*>& AFields, TDbTable& ATable);
    // Rows whose column 0 hold AText; with "A/B" those whose ACols[0] hold
    // A and ACols[1] hold B. The number of rows left visible.
    static int DoFilter(TQvFMXListView& AList, const QString& AText, const QList<int>& ACols);
    void FillGoods(bool AIsDeliveryNote);
    void FillDangerous();
    void ShowGoods(bool AIsDeliveryNote);
    // The goods list's pick into the rows from the current goods-entry edit:
    // ACopyItem copies the items table's current row into a row.
    void CopyGoodsFromList(const std::function<void(int ARow)>& ACopyItem);
    // The items table's current row into the seven cells edC1..edC7 of ARow,
    // the goods columns the waybill and the CMR note share.
    void CopyItemToGoodsRow(int ARow);
    // The decimals and the per-package option of weights and volumes.
    void ReadGoodsOptions();

    // ---- registers ---------------------------------------------------------
    // The register dialogs pre-filled from a form, after asking whether a
    // name and city already in the register go in again. AValues: the 14
    // values TfrmPropsReceiver::Execute takes, name first and city fourth.
    void OpenSenderDialog(const TLNotaSenderValues& AValues);
    void OpenReceiverDialog(const QStringList& AValues);

    // ---- goods cells -------------------------------------------------------
    using TTypingHandler = std::function<void(QLineEdit* AEdit)>;
    void SetCalc(std::vector<QLineEdit*>& AEds, int ACol, const TTypingHandler& AOnTyping,
                 int ACount);
    // The sum of the cells (with ACount each times its row's count when
    // weight and volume are per package) into the text object AResult.
    void SumRows(const std::vector<QLineEdit*>& AEds, const std::vector<QLineEdit*>* ACount,
                 int ADecimals, const QString& AResult);
    void CheckLogo(const QString& AIniFile);

    // ---- numbers -----------------------------------------------------------
    // Puts a new number into the form when a read-only document becomes
    // editable again.
    virtual void AssignNewNumber();
    // The form loaded from a template or used as a starting point.
    virtual void AfterLoadEditable() {}
    // The moment documents are stamped with.
    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
    // Today's date as the user writes dates, as forms and labels print it.
    QString Today() const;
    // Shows an error and answers "" when ANumber cannot name a file in Path.
    QString DocFileName(const QString& ANumber) const;

    // ---- files -------------------------------------------------------------
    void DoLoadVersion3(TXmlVerySimple& AXml);
    void DoLoadVersion5(TXmlVerySimple& AXml);
    // A memo named in a file; the waybill switches on its dangerous goods
    // before its memo is filled.
    virtual void LoadMemo(QPlainTextEdit* AMemo, const QString& AText);

    // ---- printing ----------------------------------------------------------
    void MakePrint(TQvGDIManager* ASVG);
    void HandlePaintControl(TQvGDIPaintObjects& APainter, TQvGDIControlObject* AObject,
                            QWidget* AControl);

    TQvSVGImage* FSVG;
    QString FFilename;
    QString FResource;
    bool FDangerous = false;
    QPointer<QWidget> FCurrEdit;
    QPointer<TQvFMXListView> FSeekList;
    QPointer<TQvFMXListView> FGoodsList;
    QPointer<TQvFMXListView> FDangList;
    QPointer<QPushButton> FBtnSaveGoods;
    int FCurrGoods = 0;
    TLNotaSearchType FSeekListTarget = sltLNotaSender;
    bool FReadOnly = false;
    int FCurrLabelRow = 1;
    int FCurrLabelPackage = 1;
    int FLabelPackage = 1;
    int FDecimalsWeight = 0;
    int FDecimalsVolume = 0;
    int FDecimalsSumWeight = 0;
    int FDecimalsSumVolume = 0;
    bool FMultWeightVolume = false;
    TLNotaEditSeek FEditSeek = sesNone;
    bool FSeekSender = true;
    bool FSeekReceiver = true;
    bool FSeekGoods = true;
    float FFontSize = 11;
    bool FFontBold = true;
    TQvGDIPDF* FPDF = nullptr;
    TLNotaDocLayout FLayout;

private:
    void CreateSeekList();
    void CreateGoodsList();
    void CreateDangList();
    void HideLists();
    void FormatCell(QLineEdit* AEdit);
    QByteArray ComposeFile(bool ASaveNumber);
};
