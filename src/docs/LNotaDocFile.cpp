// Document files: the form written as a version-5 file, read back from
// version 5 or from the 8-bit files of versions 1 to 3, and saved as a
// template under a name the user gives.
#include "LNotaDoc.h"

#include "CommonFuncs.h"
#include "DocFileIO.h"
#include "LNotaDocControls.h"
#include "LNotaError.h"
#include "LangText.h"
#include "QvSVGImage.h"
#include "StdDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Written into each saved file's formdata element as appName; reading never checks it.
const QString AppName = QStringLiteral("Quorvel Lastnota");
// Written as the version of every saved file, and the only version the version-5 reader accepts,
// so files carrying any other lowercase version are rejected as invalid.
const QString Version5 = QStringLiteral("5.00");
// Only the start of a file tells its encoding.
constexpr int EncodingProbeBytes = 256;

// Holds the surface's repainting while a file fills the form, and lets it
// go again whatever happens on the way.
class TRepaintPause {
public:
    // Remembers whether repainting was on before, so the destructor restores that state rather
    // than forcing it on; a pause inside another pause leaves the outer one in force.
    explicit TRepaintPause(QWidget* ASurface) : FSurface(ASurface), FWasEnabled(ASurface->updatesEnabled())
    {
        FSurface->setUpdatesEnabled(false);
    }
    ~TRepaintPause() { FSurface->setUpdatesEnabled(FWasEnabled); }
    // Copying is forbidden so the surface's state is restored exactly once.
    TRepaintPause(const TRepaintPause&) = delete;
    TRepaintPause& operator=(const TRepaintPause&) = delete;

private:
    QWidget* FSurface;
    bool FWasEnabled;
};

// Version-5 files declare "utf-8" (after the first byte: a name at the very
// start is no declaration); a byte-order mark says the same.
bool IsUtf8File(const QByteArray& ABytes)
{
    // A byte-order mark is enough on its own; otherwise "utf-8" is searched for, ignoring case,
    // within the first 256 bytes from offset 1 on; anything else is parsed as ANSI by
    // LoadFromFile.
    return ABytes.startsWith("\xEF\xBB\xBF") ||
           ABytes.left(EncodingProbeBytes).toLower().indexOf("utf-8", 1) > 0;
}

// The versions the uppercase reader accepts; any other version under RECORDS/METADATA/FORMDATA
// falls through to the version-5 check.
bool IsVersion3(const QString& AVersion)
{
    return AVersion == QLatin1String("3.00") || AVersion == QLatin1String("2.00") ||
           AVersion == QLatin1String("1.00");
}

// Control characters in the rejected name are shown as '?' so the message stays printable;
// LangText picks the Swedish or English text.
QString InvalidNameText(QString AName)
{
    for (QChar& c : AName)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return LangText(
        QStringLiteral("\"%1\" kan inte bli ett filnamn: ett namn får inte innehålla / \\ : .. eller styrtecken.").arg(AName),
        QStringLiteral("\"%1\" cannot be a file name: a name must not contain / \\ : .. or control characters.").arg(AName));
}

// A partial write counts as failure, and the thrown error carries the device's own error string.
void WriteAll(QIODevice& AStream, const QByteArray& ABytes)
{
    if (AStream.write(ABytes) != ABytes.size())
        throw ELNotaError(QStringLiteral("Cannot write the document: %1").arg(AStream.errorString()));
}

} // namespace

// ---- writing ----------------------------------------------------------------------

QByteArray TLNotaDoc::ComposeFile(bool ASaveNumber)
{
    // The formdata element holds document type, program name, version and save time; the reader
    // uses only the version.
    TXmlVerySimple xml;
    xml.AddChild(QStringLiteral("metadata"))
        ->AddChild(QStringLiteral("formdata"))
        ->SetAttribute(QStringLiteral("docType"), DocType())
        ->SetAttribute(QStringLiteral("appName"), AppName)
        ->SetAttribute(QStringLiteral("version"), Version5)
        ->SetAttribute(QStringLiteral("date"), XmlDateTimeToStr(Now()));
    // Every control goes under one page1 element named after its object name, which is how the
    // readers find it again.
    TXmlNode* page = xml.AddChild(QStringLiteral("page1"));
    const auto add = [page](const QString& AName, const char* AType, const QString& AText) {
        return page->AddChild(AName)->SetAttribute(QStringLiteral("type"), QString::fromLatin1(AType))->SetText(AText);
    };
    // Hidden controls are skipped, so fields a layout hides are never saved.
    for (QWidget* control : Controls()) {
        if (control->isHidden())
            continue;
        const QString name = control->objectName();
        auto* edit = qobject_cast<QLineEdit*>(control);
        int col = 0, row = 0;
        // Goods cells are saved only when non-empty; columns 2, 6 and 7 are stored as XML numbers
        // together with their column so the reader can restore the decimals, e.g. edC6R3 becomes a
        // numedit with col 6.
        if (NameIsRow(name, col, row)) {
            if (!edit || edit->text().isEmpty())
                continue;
            if (col == 2 || col == 6 || col == 7)
                add(name, "numedit", XmlFloatToStr(StrToFloatDef(edit->text(), 0)))
                    ->SetAttribute(QStringLiteral("col"), QString::number(col));
            else
                add(name, "edit", edit->text());
        } else if (edit) {
            // The number edit edLNotaNr is left out when ASaveNumber is false, as SaveTemplate
            // passes, so a template never carries a document number.
            if (!edit->text().isEmpty() && (ASaveNumber || name != QLatin1String("edLNotaNr")))
                add(name, "edit", edit->text());
        } else if (const auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            add(name, "memo", MemoText(memo));
        } else if (const auto* box = qobject_cast<QCheckBox*>(control); box && box->isChecked()) {
            // Only checked boxes are written; an absent box reads back unchecked because
            // LoadFromFile clears the form first.
            add(name, "check", QStringLiteral("1"));
        }
    }
    return xml.SaveToBytes();
}

void TLNotaDoc::SaveToStream(QIODevice& AStream, bool ASaveNumber)
{
    WriteAll(AStream, ComposeFile(ASaveNumber));
}

void TLNotaDoc::SaveToFile(const QString& AFileName, bool ASaveNumber)
{
    // The whole file is composed in memory before WriteFileAtomically is called, so an error while
    // composing happens before any writing.
    const QByteArray bytes = ComposeFile(ASaveNumber);
    WriteFileAtomically(AFileName, [&bytes](QIODevice& AFile) { WriteAll(AFile, bytes); });
}

QString TLNotaDoc::DocFileName(const QString& ANumber) const
{
    // An unusable number shows an error and yields an empty string, which callers must treat as no
    // file name.
    if (!IsPlainFileName(ANumber)) {
        ErrorDialog(InvalidNameText(ANumber));
        return {};
    }
    return Path() + ANumber + QStringLiteral(".xml");
}

void TLNotaDoc::SaveTemplate()
{
    // Without a name callback, or when the user gives no name, nothing is saved.
    if (!OnAskTemplateName)
        return;
    const QString folder = Path();
    const QString file = OnAskTemplateName(folder);
    if (file.isEmpty())
        return;
    // The chosen file must resolve inside the documents folder with a .tpl extension; otherwise
    // the message shows the name without the folder and without .tpl.
    if (!FileNameInFolder(folder, file).endsWith(QLatin1String(".tpl"), Qt::CaseInsensitive)) {
        QString name = file.startsWith(folder) ? file.mid(folder.size()) : file;
        if (name.endsWith(QLatin1String(".tpl"), Qt::CaseInsensitive))
            name.chop(4);
        ErrorDialog(InvalidNameText(name));
        return;
    }
    // Saved without its number, then the owner is told to refresh its list of templates.
    SaveToFile(file, false);
    if (OnFillTemplates)
        OnFillTemplates(this);
}

// ---- reading ----------------------------------------------------------------------

void TLNotaDoc::LoadFromFile(const QString& AFileName, bool AReadOnly)
{
    QFile file(AFileName);
    // A missing path returns quietly and leaves the current form as it was; a file that exists but
    // cannot be opened throws.
    if (!QFileInfo(AFileName).isFile())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw ELNotaError(QStringLiteral("Cannot read \"%1\": %2").arg(AFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    // The form is cleared before parsing, so an invalid file leaves an empty form behind rather
    // than the previous document.
    NewDoc();
    TXmlVerySimple xml;
    // Files not recognised as UTF-8 are parsed as ANSI, the encoding of versions 1 to 3.
    if (!IsUtf8File(bytes))
        xml.SetEncoding(QStringLiteral("ANSI"));
    bool parsed = true;
    // A parse error is not passed on; it ends in the Invalid file dialog below.
    try {
        xml.LoadFromBytes(bytes);
    } catch (const EXmlError&) {
        parsed = false;
    }
    const TXmlNode* form3 = parsed ? xml.FindChild(QStringLiteral("RECORDS/METADATA/FORMDATA")) : nullptr;
    const TXmlNode* form5 = parsed ? xml.FindChild(QStringLiteral("metadata/formdata")) : nullptr;
    // The uppercase layout of versions 1 to 3 is tried first; the lowercase layout must carry
    // exactly version 5.00.
    if (form3 && IsVersion3(form3->GetAttr(QStringLiteral("VERSION")))) {
        DoLoadVersion3(xml);
    } else if (form5 && form5->GetAttr(QStringLiteral("version")) == Version5) {
        DoLoadVersion5(xml);
    } else {
        ErrorDialog(LangText(QStringLiteral("Ogiltig fil"), QStringLiteral("Invalid file")));
        return;
    }
    // AfterLoadEditable runs only when the document is loaded for editing, never for read-only
    // display.
    if (AReadOnly)
        SetReadOnly(true);
    else
        AfterLoadEditable();
    // Texts set by the readers do not emit textEdited, so the sums are recomputed once here.
    SumAll();
}

void TLNotaDoc::DoLoadVersion5(TXmlVerySimple& AXml)
{
    const TXmlNode* page = AXml.FindChild(QStringLiteral("page1"));
    if (!page)
        return;
    // Repainting stays paused for the whole loop and comes back when the function leaves, even
    // through an exception.
    const TRepaintPause pause(FSVG);
    for (const TXmlNode* node : page->ChildNodes) {
        if (node->NodeType != ntElement)
            continue;
        const QString text = node->Text.trimmed();
        // A name with no matching control gives no widget and falls through every cast, so unknown
        // elements are ignored.
        QWidget* control = FindControl(node->Name);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // Plain edits take the trimmed text as it stands; only numedit nodes are reformatted.
            if (node->GetAttr(QStringLiteral("type")) != QLatin1String("numedit")) {
                edit->setText(text);
                continue;
            }
            bool whole = false;
            const int col = node->GetAttr(QStringLiteral("col")).trimmed().toInt(&whole);
            // A column that is no whole number, or none given, shows one decimal.
            int decimals = 1;
            // Example: col 6 with FDecimalsWeight 2 formats 3.5 with two decimals, while col 2
            // always shows none.
            if (whole && col == 2)
                decimals = 0;
            else if (whole && col == 6)
                decimals = FDecimalsWeight;
            else if (whole && col == 7)
                decimals = FDecimalsVolume;
            edit->setText(FixedToStr(XmlStrToFloatDef(text, 0), decimals));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            LoadMemo(memo, text);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // Checked boxes are written as 1, but True is accepted as well.
            box->setChecked(text == QLatin1String("True") || text == QLatin1String("1"));
        }
    }
}

void TLNotaDoc::DoLoadVersion3(TXmlVerySimple& AXml)
{
    // Versions 1 to 3 hold plain text for every edit and only True for checked boxes; memos and
    // number formatting do not apply.
    const TXmlNode* page = AXml.FindChild(QStringLiteral("RECORDS/PAGE1"));
    if (!page)
        return;
    const TRepaintPause pause(FSVG);
    for (const TXmlNode* node : page->ChildNodes) {
        if (node->NodeType != ntElement)
            continue;
        const QString text = node->Text.trimmed();
        QWidget* control = FindControl(node->Name);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(text);
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(text == QLatin1String("True"));
    }
}

// Memos are filled through SetMemoText, the counterpart of the MemoText used when saving.
void TLNotaDoc::LoadMemo(QPlainTextEdit* AMemo, const QString& AText)
{
    SetMemoText(AMemo, AText);
}
