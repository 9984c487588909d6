#pragma once
// Shared by the document tests: a document surface shown as the active
// window over a real database, a test document over a small form with the
// controls of a saved waybill, and ways to reach the live controls.

#include "LNotaDoc.h"
#include "QvSVGImage.h"
#include "RegisterTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

// A document over tests/docs/data/form.svg: the fields of the saved waybill
// of 14 March 2026 in the order that file lists them, two goods rows, the
// dangerous-goods memo, every save button and a logo. Its clock stands at
// that day, 10:25:07.
class TTestDoc : public TLNotaDoc {
public:
    explicit TTestDoc(TQvSVGImage* ASVG);

    int DocMaxRow() override { return 2; }
    void HandleSVGAddControl(QWidget* ASender) override { HookControl(ASender); }
    void HandleEditEnter(QObject* ASender) override;
    void HandleSeekListDblClick(QObject* /*ASender*/) override { ++SeekPicks; }
    void HandleGoodsListDblClick(QObject* ASender) override;
    void HandleDangerousListDblClick(QObject* /*ASender*/) override {}
    TLNotaDocType Type_() const override { return lndtWaybill; }
    void HandleGetPrintLabel(QObject*, const QString&, TQvGDIManager*, int) override {}
    void Save() override {}
    QString DocType() const override { return QStringLiteral("waybill"); }
    QString DocNumber() override { return {}; }
    QString DirName() const override { return QStringLiteral("Lastnota"); }
    QString UserName() const override { return QStringLiteral("Test"); }

    void SetDecimals(int AWeight, int AVolume)
    {
        FDecimalsWeight = AWeight;
        FDecimalsVolume = AVolume;
    }
    // The user's choice of bold or regular goods cells.
    void SetGoodsBold(bool ABold) { FFontBold = ABold; }
    using TLNotaDoc::CheckLogo;
    using TLNotaDoc::DoFilter;
    using TLNotaDoc::NameIsRow;

    int SeekPicks = 0;

protected:
    QDateTime Now() const override;
};

class DocTest : public RegisterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the surface the active window, so focus and keys reach the
    // fields as they reach the user's.
    void ShowSurface();

    template <class T> T* Control(const char* AName) const { return Child<T>(*surface, AName); }
    QLineEdit* Edit(const char* AName) const { return Control<QLineEdit>(AName); }
    // Focus to the edit and the keys typed into it.
    void Type(const char* AName, const QString& AText) const;

    std::unique_ptr<TQvSVGImage> surface;
};

// Keys typed into a widget one by one, letters beyond ASCII too.
void TypeKeys(QWidget* AWidget, const QString& AText);
// The text a text object of the drawing shows.
QString DrawingText(const TQvSVGImage& ASurface, const QString& AId);
// Makes the row with this tag the focused one and double-clicks it.
void PickRow(TQvFMXListView& AList, int ATag);
// The tags of the rows a list shows, top to bottom.
QList<int> VisibleTags(const TQvFMXListView& AList);

// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& AFileName);
void WriteFile(const QString& AFileName, const QByteArray& ABytes);
