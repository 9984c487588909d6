// The document's life on the surface: reading the template, building the
// form and its lists, and finding controls and objects by name.
#include "LNotaDoc.h"

#include "CommonFuncs.h"
#include "LangText.h"
#include "QvFMXListView.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

// Only stores its arguments; nothing is read or built until Show.
TLNotaDoc::TLNotaDoc(TQvSVGImage* ASVG, const QString& AFilename, const QString& AResource)
    : FSVG(ASVG), FFilename(AFilename), FResource(AResource)
{
}

TLNotaDoc::~TLNotaDoc()
{
    // The lists live on the surface, which may already have freed them.
    delete FSeekList.data();
    // data() gives null once the list is gone, and deleting null does nothing.
    delete FGoodsList.data();
    delete FDangList.data();
}

// The base document answers an empty number.
QString TLNotaDoc::GetCurrNumber()
{
    return {};
}

QString TLNotaDoc::GetNewNumber()
{
    return {};
}

QString TLNotaDoc::Today() const
{
    return QLocale().toString(Now().date(), QLocale::ShortFormat);
}

QString TLNotaDoc::Path() const
{
    return ITPD(ProgDataPath) + ITPD(DirName());
}

QStringList TLNotaDoc::PageNames()
{
    return {LangText(QStringLiteral("Sida 1"), QStringLiteral("Page 1"))};
}

// ---- controls and objects ---------------------------------------------------------

std::vector<QWidget*> TLNotaDoc::Controls() const
{
    std::vector<QWidget*> controls;
    // Only control objects that carry a live widget count; placeholders without one are skipped.
    for (TQvGDIObject* object : FSVG->SVG()->FindAllControls())
        if (object->Type_() == qgotControl)
            if (QWidget* control = static_cast<TQvGDIControlObject*>(object)->FResource)
                controls.push_back(control);
    return controls;
}

QWidget* TLNotaDoc::FindControl(const QString& AName) const
{
    // A linear search; the first control with the name wins.
    for (QWidget* control : Controls())
        if (control->objectName() == AName)
            return control;
    return nullptr;
}

QString TLNotaDoc::FindControlDef(const QString& AName) const
{
    QWidget* control = FindControl(AName);
    // Only line edits and check boxes yield a value (a check box gives "1" or "0"). A missing
    // control or one of any other kind gives "".
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

void TLNotaDoc::FindAndSetEdit(const QString& AName, const QString& AValue)
{
    // A missing control or one of another kind is ignored without a word.
    if (auto* edit = qobject_cast<QLineEdit*>(FindControl(AName)))
        edit->setText(AValue);
}

void TLNotaDoc::FindAndSetCheckBox(const QString& AName, bool AValue)
{
    if (auto* box = qobject_cast<QCheckBox*>(FindControl(AName)))
        box->setChecked(AValue);
}

bool TLNotaDoc::NameIsRow(const QString& AName, int& ACol, int& ARow)
{
    ACol = -1;
    ARow = -1;
    // "edC3R12" passes with column 3 and row 12. "edC8R1" fails the column range and "edC3R+2"
    // fails the digits check; both leave -1 in both outputs.
    if (AName.size() < 6 || !AName.startsWith(QLatin1String("edC")) || AName[4] != u'R')
        return false;
    const int col = AName[3].digitValue();
    bool ok = false;
    const int row = AName.mid(5).toInt(&ok);
    // toInt takes signs and blanks; a row is digits only.
    for (const QChar c : AName.mid(5))
        ok = ok && c.isDigit();
    if (col < 1 || col > 7 || !ok || row < 1)
        return false;
    ACol = col;
    ARow = row;
    return true;
}

int TLNotaDoc::DocCurrRow() const
{
    if (!FCurrEdit)
        return -1;
    const QString name = FCurrEdit->objectName();
    bool ok = false;
    // Two characters are tried first, then one: "edC1R12" gives 12 and "edC1R3x" gives 3. The
    // prefix is not checked here.
    int row = name.mid(5, 2).toInt(&ok);
    if (!ok)
        row = name.mid(5, 1).toInt(&ok);
    return ok ? row : -1;
}

QString TLNotaDoc::SkipZeroText(const QString& AText)
{
    // Only a bare "0" is blanked; "0.0" stays.
    return AText == QLatin1String("0") ? QString() : AText;
}

QString TLNotaDoc::ObjText(const QString& AId) const
{
    auto* text = dynamic_cast<TQvGDITextObject*>(FSVG->SVG()->Find(AId));
    // A null pointer when the id is not a text object; FindText then supplies the object that
    // holds the text.
    TQvGDITextBaseObject* target = text ? text->FindText() : nullptr;
    return target ? target->FText->GetAsString() : QString();
}

void TLNotaDoc::SetObjText(const QString& AId, const QString& AText)
{
    FSVG->SVG()->ObjSetText(AId, AText);
}

// ---- the form on the surface --------------------------------------------------------

void TLNotaDoc::LoadDoc()
{
    // Unloading first unhooks the old controls before the surface is cleared. A resource, when
    // given, wins over the file.
    UnloadDoc();
    FSVG->Clear();
    if (!FResource.isEmpty())
        FSVG->LoadFromResource(FResource);
    else
        FSVG->LoadFromFile(FFilename);
    TQvGDISvgObject* root = FSVG->SVG()->RootSVG();
    root->RemoveCoords();
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The surface is resized to the right and bottom edges, rounded up and clamped at 0: x2 =
    // 210.3 gives 211. Failed or non-finite bounds keep the current size.
    if (root->GetBounds(x1, y1, x2, y2) && std::isfinite(x2) && std::isfinite(y2))
        FSVG->resize(int(std::ceil(std::max(x2, 0.0f))), int(std::ceil(std::max(y2, 0.0f))));
}

void TLNotaDoc::UnloadDoc()
{
    HideLists();
    FCurrEdit = nullptr;
    // Freed controls must not report their last focus change to a document
    // that has let go of them.
    for (QWidget* control : Controls()) {
        control->removeEventFilter(this);
        control->disconnect(this);
    }
    // Removed only after unhooking, so no event from a freed control reaches this document.
    FSVG->RemoveControls();
}

void TLNotaDoc::Hide()
{
    UnloadDoc();
}

void TLNotaDoc::Show()
{
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    FSeekSender = sysVar.Read(SysVarKeys::DocSeekSender);
    FSeekReceiver = sysVar.Read(SysVarKeys::DocSeekReceiver);
    FSeekGoods = sysVar.Read(SysVarKeys::DocSeekGoods);

    // Set before any control is inserted, so every control the surface places passes through
    // HandleSVGAddControl. The seek list is created before insertion; the goods and dangerous
    // lists are created after it.
    FSVG->OnAddControl = [this](QWidget* AControl) { HandleSVGAddControl(AControl); };
    LoadDoc();
    CreateSeekList();
    FSVG->InsertControls();
    CreateGoodsList();
    CreateDangList();
    FEditSeek = sesNone;
    // The form is reset as a new document before AfterLoadDoc runs.
    NewDoc();
    AfterLoadDoc();
}

void TLNotaDoc::ReadGoodsOptions()
{
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    // The options are read again on each call, so a changed settings file takes effect the next
    // time.
    FDecimalsWeight = sysVar.Read(SysVarKeys::DocDecimalsWeight);
    FDecimalsVolume = sysVar.Read(SysVarKeys::DocDecimalsVolume);
    FDecimalsSumWeight = sysVar.Read(SysVarKeys::DocDecimalsSumWeight);
    FDecimalsSumVolume = sysVar.Read(SysVarKeys::DocDecimalsSumVolume);
    FMultWeightVolume = sysVar.Read(SysVarKeys::DocMultWeightVolume);
}
