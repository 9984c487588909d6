// The live controls as a form: hooking them, focus and key events, the
// goods cells' formats and sums, a new empty form, read-only mode and the
// logo.
#include "LNotaDoc.h"

#include "CommonFuncs.h"
#include "DocLogo.h"
#include "LNotaDocControls.h"
#include "QvFMXListView.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Controls whose keys the document watches (the search edits and the
// dangerous-goods memo).
const char* const KeysProperty = "LNotaKeys";

// With 72 units per inch this places the logo at about 28.35 units per centimetre.
constexpr double CmPerInch = 2.54;
// Logo geometry is kept in centimetres and placed at 72 units per inch.
constexpr double LogoUnitsPerInch = 72;

// The goods column of a cell name: the 4th character, or the 4th and 5th
// when they make a larger number.
int CellColumn(const QString& AName)
{
    // Example: edC12R3 gives the digits 12; edC4R7 gives "4R", which is not two digits, so the
    // single 4 is used; a name of three characters or fewer gives -1.
    const QString two = AName.mid(3, 2);
    if (two.size() == 2 && two[0].isDigit() && two[1].isDigit())
        return two.toInt();
    return AName.size() > 3 ? AName[3].digitValue() : -1;
}

// The columns FormatCell reformats and ComposeFile stores as numbers.
bool IsFormattedColumn(int ACol)
{
    return ACol == 2 || ACol == 6 || ACol == 7;
}

} // namespace

void TLNotaDoc::HookControl(QWidget* AControl)
{
    const QString name = AControl->objectName();
    if (auto* edit = qobject_cast<QLineEdit*>(AControl)) {
        // Goods entries and the sender and receiver edits get live filtering while typing and are
        // marked for key handling in eventFilter.
        const bool goodsEntry = !FLayout.GoodsPrefix.isEmpty() && name.startsWith(FLayout.GoodsPrefix);
        if (goodsEntry || name == FLayout.SenderEdit || name == FLayout.ReceiverEdit) {
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { HandleEditTyping(edit); });
            edit->setProperty(KeysProperty, true);
            // The placeholder is set only while goods seeking is enabled.
            if (goodsEntry && FSeekGoods)
                edit->setPlaceholderText(QStringLiteral("Söktext (Godsm./Varuslag)"));
        }
        SetEditStyle(edit, TLNotaEditStyle::Normal);
        // Every line edit is watched for focus changes, while keys are handled only for the marked
        // ones.
        edit->installEventFilter(this);
        if (name.startsWith(QLatin1String("edC"))) {
            SetFontUnits(edit, FFontSize, FFontBold);
            // The column is stored as the control tag, which FormatCell reads to choose the
            // decimals.
            if (const int col = CellColumn(name); IsFormattedColumn(col)) {
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                SetControlTag(edit, col);
            }
        }
        return;
    }
    // The dangerous-goods memo only gets key and focus watching.
    if (name == QLatin1String("memFarligt") && qobject_cast<QPlainTextEdit*>(AControl)) {
        AControl->setProperty(KeysProperty, true);
        AControl->installEventFilter(this);
        return;
    }
    auto* button = qobject_cast<QPushButton*>(AControl);
    // Only buttons the layout names are wired; other buttons are left alone.
    if (!button || !FLayout.Buttons.contains(name))
        return;
    void (TLNotaDoc::*handler)(QObject*) = nullptr;
    if (name == QLatin1String("btnSaveTemplate"))
        handler = &TLNotaDoc::HandleSaveTemplateClick;
    else if (name == QLatin1String("btnSaveSender"))
        handler = &TLNotaDoc::HandleSaveSenderClick;
    else if (name == QLatin1String("btnSaveReceiver"))
        handler = &TLNotaDoc::HandleSaveReceiverClick;
    else if (name == QLatin1String("btnSaveGoods")) {
        handler = &TLNotaDoc::HandleSaveGoodsClick;
        // The goods save button is kept so EnterSearchEdits can move it level with the row being
        // entered.
        FBtnSaveGoods = button;
    } else if (name == QLatin1String("btnSaveDangerous"))
        handler = &TLNotaDoc::HandleSaveDangerousClick;
    else if (name == QLatin1String("btnEditDoc")) {
        handler = &TLNotaDoc::HandleEditDocClick;
        // The edit button starts hidden; SetReadOnly shows it only in read-only mode.
        button->hide();
    }
    // The lambda captures the chosen member function, so each button calls its own handler with
    // itself as sender.
    if (handler)
        connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
}

bool TLNotaDoc::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Another window or a popup taking the focus for a while is no move
        // to another field of the form.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(AEvent)->reason();
        // Example: opening a popup or switching windows does not count as leaving the field, so
        // the cell is not reformatted and the lists stay open.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (AEvent->type() == QEvent::FocusIn)
            HandleEditEnter(AWatched);
        else
            HandleEditExit(AWatched);
        break;
    }
    case QEvent::KeyPress: {
        if (!AWatched->property(KeysProperty).toBool())
            break;
        auto* event = static_cast<QKeyEvent*>(AEvent);
        int key = event->key();
        const QString text = event->text();
        // Printable single characters go as KeyChar; for other keys KeyChar is null, the only case
        // HandleEditKeyDown acts on.
        QChar keyChar = text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
        HandleEditKeyDown(AWatched, key, keyChar, event->modifiers());
        // HandleEditKeyDown sets Key to 0 when Return picked a list row; the event is then
        // swallowed so the edit does not also see the key.
        if (key == 0)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

// ---- focus ------------------------------------------------------------------------

void TLNotaDoc::HandleEditEnter(QObject* ASender)
{
    FCurrEdit = qobject_cast<QWidget*>(ASender);
    // The focus style is applied only on editable forms.
    if (auto* edit = qobject_cast<QLineEdit*>(FCurrEdit); edit && !FReadOnly)
        SetEditStyle(edit, TLNotaEditStyle::Focus);
}

void TLNotaDoc::HandleEditExit(QObject* /*ASender*/)
{
    // Leaving any field closes every list and ends seeking before the cell is reformatted.
    HideLists();
    FEditSeek = sesNone;
    if (auto* edit = qobject_cast<QLineEdit*>(FCurrEdit)) {
        if (!FReadOnly)
            SetEditStyle(edit, TLNotaEditStyle::Normal);
        FormatCell(edit);
    }
    FCurrEdit = nullptr;
}

void TLNotaDoc::FormatCell(QLineEdit* AEdit)
{
    // Only cells tagged 2, 6 or 7 by HookControl are touched; column 2 always shows whole numbers.
    int decimals = 0;
    switch (ControlTag(AEdit)) {
    case 2: decimals = 0; break;
    case 6: decimals = FDecimalsWeight; break;
    case 7: decimals = FDecimalsVolume; break;
    default: return;
    }
    double value = 0;
    // Text that does not parse as a number is cleared rather than kept.
    AEdit->setText(TryUserStrToFloat(AEdit->text(), value) ? FixedToStr(value, decimals) : QString());
}

// ---- the whole form ---------------------------------------------------------------

void TLNotaDoc::NewDoc()
{
    // A read-only form is made editable first, so the cleared controls accept input again.
    if (FReadOnly)
        SetReadOnly(false);
    for (QWidget* control : Controls()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->clear();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->clear();
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(false);
    }
    // The sum fields are reset directly, since clearing the cells does not trigger summing.
    for (const char* sum : {"fmCount", "fmWeight", "fmVolume"})
        SetObjText(QString::fromLatin1(sum), QStringLiteral("0"));
    HideLists();
    FEditSeek = sesNone;
}

void TLNotaDoc::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    // Read-only controls also lose focus, so no field can be entered.
    const Qt::FocusPolicy focus = Value ? Qt::NoFocus : Qt::StrongFocus;
    for (QWidget* control : Controls()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            SetEditStyle(edit, Value ? TLNotaEditStyle::ReadOnly : TLNotaEditStyle::Normal);
            if (edit->objectName().startsWith(QLatin1String("edC")))
                SetFontUnits(edit, FFontSize, FFontBold);
            edit->setReadOnly(Value);
            edit->setFocusPolicy(focus);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setReadOnly(Value);
            memo->setFocusPolicy(focus);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // Checkboxes have no read-only state; ignoring mouse events stops clicks from changing
            // them.
            box->setAttribute(Qt::WA_TransparentForMouseEvents, Value);
            box->setFocusPolicy(focus);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            // The edit button shows only in read-only mode, and every other button only when
            // editable.
            button->setVisible(button->objectName() == QLatin1String("btnEditDoc") ? Value : !Value);
        }
    }
    TQvGDIManager* svg = FSVG->SVG();
    for (const char* frame : {"rectSender", "rectReceiver", "rectGoods"})
        svg->ObjSetVisible(QString::fromLatin1(frame), !Value);
    // The dangerous-goods frame shows only when the document uses dangerous goods and is editable.
    svg->ObjSetVisible(QStringLiteral("rectDangerous"), FDangerous && !Value);
}

void TLNotaDoc::HandleEditDocClick(QObject* /*ASender*/)
{
    // Editable first, then a new number, which AssignNewNumber writes into edLNotaNr.
    SetReadOnly(false);
    AssignNewNumber();
}

void TLNotaDoc::AssignNewNumber()
{
    FindAndSetEdit(QStringLiteral("edLNotaNr"), GetNewNumber());
}

// ---- goods cells ------------------------------------------------------------------

void TLNotaDoc::SetCalc(std::vector<QLineEdit*>& AEds, int ACol, const TTypingHandler& AOnTyping,
                        int ACount)
{
    // Slot row-1 holds cell edC<col>R<row>; a missing cell stays null and a negative count gives
    // an empty vector.
    AEds.assign(std::max(ACount, 0), nullptr);
    for (int row = 1; row <= ACount; ++row) {
        auto* edit = qobject_cast<QLineEdit*>(FindControl(QStringLiteral("edC%1R%2").arg(ACol).arg(row)));
        AEds[row - 1] = edit;
        if (edit && AOnTyping)
            connect(edit, &QLineEdit::textEdited, this, [AOnTyping, edit] { AOnTyping(edit); });
    }
}

void TLNotaDoc::SumRows(const std::vector<QLineEdit*>& AEds, const std::vector<QLineEdit*>* ACount,
                        int ADecimals, const QString& AResult)
{
    double sum = 0;
    for (size_t i = 0; i < AEds.size(); ++i) {
        if (!AEds[i])
            continue;
        double value = StrToFloatDef(AEds[i]->text(), 0);
        // With multiplication on, each value is multiplied by the same row's count: weight 2.5
        // with count 4 adds 10, and a missing count adds 0.
        if (ACount && FMultWeightVolume) {
            const QLineEdit* count = i < ACount->size() ? (*ACount)[i] : nullptr;
            value *= count ? StrToFloatDef(count->text(), 0) : 0;
        }
        sum += value;
    }
    // The total goes with ADecimals decimals into the named text object.
    SetObjText(AResult, FixedToStr(sum, ADecimals));
}

void TLNotaDoc::CheckLogo(const QString& AIniFile)
{
    PlaceLogo(*FSVG->SVG(), AIniFile, LogoUnitsPerInch / CmPerInch);
}
