/*
 * Implements the typed attribute cell. A scalar union holds booleans, integers, floats, colours,
 * enum kind and value, or an object pointer. A variant payload holds text, bytes, lists or an
 * owned transform list, and InitPayload picks which one from the cell's type. Each Get converts
 * from the stored type when read; the Set methods convert to it, store, and then run Changed,
 * which marks the manager dirty, fires its events and tells the owner. The helpers at the top make
 * the text forms that GetAsString writes and SetAsString reads back, and the SetRaw methods store
 * without any notification.
 */
#include "QvGDIValue.h"

#include "QvGDIBaseObject.h"
#include "QvGDIColor.h"
#include "QvGDIEnumNames.h"
#include "QvGDINumbers.h"
#include "QvGDIObject.h"

#include "CommonFuncs.h"
#include "Win1252Codec.h"

#include <QLocale>

#include <cmath>

namespace {

// Returned by reference from the list getters when the cell holds no list of that kind, so a
// caller gets a valid empty list instead of a failed std::get.
const QStringList kEmptyList;
const TQvGDIFloatList kEmptyFloatList;

// Only the low 24 bits are written, as six upper-case hex digits after "#". For example, 0xFF8000
// gives "#FF8000", and 0x0000FF gives "#0000FF" through the left padding.
QString colorToString(TQvGDIColor c) {
    // "none" keeps its meaning through a text round trip.
    if (c == qgcNone)
        return QStringLiteral("none");
    return u'#' + QString::number(c & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0');
}

// The cell's text of a float has the user's decimal separator but "-" and
// "e", so what GetAsString shows reads back through SetAsString.
QString floatToString(float f) { return FloatToStr(double(f)); }

// Numbers of a cell's text: the file form with "." first, then the form
// GetAsString shows (the user's decimal separator; the minus sign U+2212 of
// Qt's Swedish number texts is taken as "-").
float stringToFloat(const QString& text) {
    float v;
    if (QvGDIStrToFloat(text, v))
        return v;
    // Second try: under a comma decimal separator, "−1,5" is rewritten to "-1.5" before parsing.
    // Text that fails this parse as well reads as 0.
    QString fileForm = text;
    fileForm.replace(QLocale().decimalPoint(), QStringLiteral(".")).replace(QChar(0x2212), u'-');
    return QvGDIStrToFloat(fileForm, v) ? v : 0;
}

// Delimited text of a string list: ";" between items, items holding the
// delimiter or the quote character quoted with "'" (quotes doubled).
QString joinDelimited(const QStringList& list) {
    QString out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            out += u';';
        const QString& item = list[i];
        // Items are quoted only when they hold ";" or "'", and each "'" inside is doubled. For
        // example, ["a", "b;c", "it's"] joins to "a;'b;c';'it''s'".
        if (item.contains(u';') || item.contains(u'\'')) {
            QString quoted = item;
            quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
            out += u'\'' + quoted + u'\'';
        } else {
            out += item;
        }
    }
    return out;
}

// Reverses joinDelimited. Empty text gives an empty list, not one empty item, and a trailing ";"
// adds a final empty item. For example, "a;'b;c';" splits into "a", "b;c" and "". An unclosed
// quote runs to the end of the text.
QStringList splitDelimited(const QString& text) {
    QStringList out;
    if (text.isEmpty())
        return out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        QString item;
        // A leading quote starts a quoted item: "''" inside it stands for one quote, and a lone
        // quote ends it.
        if (i < n && text[i] == u'\'') {
            ++i;
            while (i < n) {
                if (text[i] == u'\'') {
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        item += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Any text between the closing quote and the next delimiter is kept and appended
            // unquoted to the item.
            while (i < n && text[i] != u';')
                item += text[i++];
        } else {
            while (i < n && text[i] != u';')
                item += text[i++];
        }
        out << item;
        if (i >= n)
            break;
        ++i; // the delimiter
        // A delimiter at the very end still separates items, so the empty last item is added here;
        // the loop top only adds items that it finds before the end.
        if (i >= n) {
            out << QString();
            break;
        }
    }
    return out;
}

} // namespace

TQvGDIValue::TQvGDIValue(TQvGDIBaseObject* owner, TQvGDIValueType type)
    : FOwner(owner), FVType(type) {
    // Writing the pointer member first sets the union's full width, and the 32-bit view is then
    // zeroed. An enum cell starts with kind qgvetUnknown and value 0.
    FVValue.obj = nullptr;
    FVValue.u = 0;
    if (type == qgvtEnum)
        FVValue.u = qgvetUnknown;
    InitPayload();
}

TQvGDIValue::~TQvGDIValue() {
    // Only cells that carry a formula or are read by formulas are reported to the manager, since
    // it may hold pointers to them for compiling or as formula references.
    if (FFormula || HasFlag(qgvoFormulaRef)) {
        if (TQvGDIBaseManager* m = Manager())
            m->ValueGone(this);
    }
}

std::unique_ptr<TQvGDIValue> TQvGDIValue::MakeEnum(TQvGDIBaseObject* owner,
                                                   TQvGDIValueEnumType kind, int def) {
    auto v = std::make_unique<TQvGDIValue>(owner, qgvtEnum);
    // Packs the kind into the low 7 bits and the default into bits 8 and up. Kind 3 with default 2
    // gives 3 | (2 << 8) = 0x203, which EnumKind reads back as 3 and GetEnumValue as 2.
    v->FVValue.u = uint32_t(kind & 0x7F) | (uint32_t(def) << 8);
    return v;
}

// Sets the payload alternative that std::get in the readers and writers expects for this type;
// scalar types get monostate. It also forgets the cached number, which belonged to the old text.
// The transform list is created here and owned by the cell.
void TQvGDIValue::InitPayload() {
    FNumberRead = false;
    switch (FVType) {
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName: FPayload = QString(); break;
    case qgvtAnsiString: FPayload = QByteArray(); break;
    case qgvtObjStringList: FPayload = QStringList(); break;
    case qgvtObjFloatList: FPayload = TQvGDIFloatList(); break;
    case qgvtObjTransform: FPayload = std::make_unique<TQvGDITransforms>(FOwner); break;
    default: FPayload = std::monostate(); break;
    }
}

void TQvGDIValue::SetFlag(uint8_t flag, bool on) {
    if (on)
        FFlags |= flag;
    else
        FFlags &= uint8_t(~flag);
}

TQvGDIBaseManager* TQvGDIValue::Manager() const { return FOwner ? FOwner->FManager : nullptr; }

// A disabled cell skips everything, even the assigned flag. With a manager the order is: dirty
// mark, the begin event only while undo is active, the end event, the selection update, then the
// owner's ValueChanged and GroupChildChanged. Without a manager only the assigned flag is set.
void TQvGDIValue::Changed() {
    if (FFlags & qgvoDisabled)
        return;
    if (TQvGDIBaseManager* m = Manager()) {
        m->FDirty = true;
        if (m->FUndoActive && m->FEvBeginValueChanged)
            m->FEvBeginValueChanged(this);
        if (m->FEvEndValueChanged)
            m->FEvEndValueChanged(this);
        if (m->FEvUpdateSelection)
            m->FEvUpdateSelection(this);
        FOwner->ValueChanged(this);
        FOwner->GroupChildChanged(this);
    }
    FFlags |= qgvoAssigned;
}

// The lighter form used for string lists. It marks the manager dirty and the cell assigned, runs
// no events and no owner calls, and ignores the disabled flag.
void TQvGDIValue::ListChanged() {
    if (TQvGDIBaseManager* m = Manager())
        m->FDirty = true;
    FFlags |= qgvoAssigned;
}

// ---- readers ---------------------------------------------------------------

bool TQvGDIValue::GetAsBoolean() const {
    switch (FVType) {
    case qgvtBoolean: return FVValue.b;
    case qgvtInteger:
    case qgvtColor: return FVValue.i != 0;
    // Floats closer than 0.00001 to zero read as false.
    case qgvtFloat: return std::fabs(FVValue.f) >= 0.00001f;
    case qgvtEnum: return GetEnumValue() != 0;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    // Only the text "true", in any case, reads as true. "1" reads as false here, although
    // SetAsString on a boolean cell accepts it.
    case qgvtAnsiString: return GetAsString().toLower() == u"true";
    default: return false;
    }
}

int32_t TQvGDIValue::GetAsInteger() const {
    switch (FVType) {
    case qgvtBoolean: return FVValue.b ? 1 : 0;
    case qgvtInteger:
    case qgvtColor: return FVValue.i;
    case qgvtFloat: return QvGDIRoundToInt(FVValue.f);
    case qgvtEnum: return GetEnumValue();
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString: {
        int32_t v = 0;
        return QvGDIStrToInt(GetAsString(), v) ? v : 0;
    }
    default: return 0;
    }
}

float TQvGDIValue::GetAsFloat() const {
    switch (FVType) {
    case qgvtBoolean: return FVValue.b ? 1.0f : 0.0f;
    case qgvtInteger: return float(FVValue.i);
    // Colours convert through the unsigned view of the union, and integers through the signed one.
    case qgvtColor: return float(FVValue.u);
    case qgvtFloat: return FVValue.f;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString:
        // Text cells parse once and keep the number in the mutable cache until StoreString,
        // InitPayload, Assign or SetAsAnsiString resets FNumberRead. Text that does not parse
        // gives 0.
        if (!FNumberRead) {
            FNumber = QvGDIStrToFloatDef(GetAsString(), 0);
            FNumberRead = true;
        }
        return FNumber;
    default: return 0;
    }
}

TQvGDIColor TQvGDIValue::GetAsColor() const {
    switch (FVType) {
    case qgvtBoolean: return FVValue.b ? 0xFFFFFFu : 0u;
    case qgvtInteger:
    case qgvtColor: return FVValue.u;
    case qgvtFloat: return TQvGDIColor(QvGDIRoundToInt(FVValue.f));
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString: return QvGDIStrToColor(GetAsString());
    default: return 0;
    }
}

QString TQvGDIValue::GetAsString() const {
    switch (FVType) {
    case qgvtBoolean: return FVValue.b ? QStringLiteral("true") : QStringLiteral("false");
    case qgvtInteger: return QString::number(FVValue.i);
    case qgvtFloat: return floatToString(FVValue.f);
    case qgvtEnum: return GetEnumAsString();
    case qgvtColor: return colorToString(FVValue.u);
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName: return std::get<QString>(FPayload);
    case qgvtAnsiString: return Win1252::decode(std::get<QByteArray>(FPayload));
    // An object cell shows the referenced object's id, or "None" when the pointer is null;
    // SetAsString looks the id up again.
    case qgvtGDIObject: return FVValue.obj ? FVValue.obj->Id() : QStringLiteral("None");
    case qgvtObjStringList: return joinDelimited(std::get<QStringList>(FPayload));
    case qgvtObjFloatList: return std::get<TQvGDIFloatList>(FPayload).AsString();
    default: return QString();
    }
}

bool TQvGDIValue::HasText(const QString& text) const {
    // Text cells compare the stored string in place. Every other type, including byte-string
    // cells, builds its text first.
    return IsStringType() ? std::get<QString>(FPayload) == text : GetAsString() == text;
}

QByteArray TQvGDIValue::GetAsAnsiString() const {
    // Booleans give capitalised "True"/"False" here, unlike the lower case of GetAsString.
    // Byte-string cells return their bytes unchanged, and other types are encoded as Windows-1252.
    if (FVType == qgvtBoolean)
        return FVValue.b ? QByteArray("True") : QByteArray("False");
    if (FVType == qgvtAnsiString)
        return std::get<QByteArray>(FPayload);
    return Win1252::encode(GetAsString());
}

TQvGDIObject* TQvGDIValue::GetAsObject() const {
    return FVType == qgvtGDIObject ? FVValue.obj : nullptr;
}

const QStringList& TQvGDIValue::GetStringList() const {
    // The returned reference points into the cell's payload or at the shared empty list, so it
    // must not be kept across a write to the cell.
    const auto* list = std::get_if<QStringList>(&FPayload);
    return list ? *list : kEmptyList;
}

const TQvGDIFloatList& TQvGDIValue::GetFloatList() const {
    const auto* list = std::get_if<TQvGDIFloatList>(&FPayload);
    return list ? *list : kEmptyFloatList;
}

TQvGDITransforms* TQvGDIValue::GetTransforms() const {
    const auto* t = std::get_if<std::unique_ptr<TQvGDITransforms>>(&FPayload);
    return t ? t->get() : nullptr;
}

// ---- writers ---------------------------------------------------------------

void TQvGDIValue::StoreString(const QString& value) {
    // Every text change forgets the cached number. Byte-string cells keep the text as Windows-1252
    // bytes.
    FNumberRead = false;
    if (FVType == qgvtAnsiString)
        FPayload = Win1252::encode(value);
    else
        FPayload = value;
}

void TQvGDIValue::SetAsBoolean(bool value) {
    switch (FVType) {
    case qgvtBoolean:
        // Only a boolean cell skips an unchanged value. Every other branch, including types that
        // store nothing, still runs Changed.
        if (FVValue.b == value)
            return;
        FVValue.b = value;
        break;
    case qgvtInteger: FVValue.i = value ? 1 : 0; break;
    case qgvtFloat: FVValue.f = value ? 1.0f : 0.0f; break;
    case qgvtColor: FVValue.u = value ? 0xFFFFFFu : 0u; break;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString:
        StoreString(value ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    default: break;
    }
    Changed();
}

void TQvGDIValue::SetAsInteger(int32_t value) {
    switch (FVType) {
    case qgvtBoolean:
        // A boolean cell skips notification only when 0 or 1 matches the stored flag; any other
        // number stores false.
        if ((value == 1 || value == 0) && FVValue.b == (value == 1))
            return;
        FVValue.b = value == 1;
        break;
    case qgvtInteger:
    case qgvtColor: FVValue.i = value; break;
    case qgvtFloat: FVValue.f = float(value); break;
    // Keeps the kind bits and replaces the value. For example, 0x203 (kind 3, value 2) set to 5
    // becomes 0x503.
    case qgvtEnum: FVValue.u = (FVValue.u & 0x7F) | (uint32_t(value) << 8); break;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString: StoreString(QString::number(value)); break;
    default: break;
    }
    Changed();
}

void TQvGDIValue::SetAsFloat(double value) {
    switch (FVType) {
    case qgvtBoolean:
        if (value == 0 && !FVValue.b)
            return;
        FVValue.b = value == 1;
        break;
    case qgvtInteger:
    case qgvtColor: FVValue.i = QvGDIRoundToInt(value); break;
    case qgvtFloat: FVValue.f = float(value); break;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    // Text cells get up to 15 significant digits: 0.1 is stored as "0.1", and 1e20 as "1e+20".
    case qgvtAnsiString: StoreString(QString::number(value, 'g', 15)); break;
    default: break;
    }
    Changed();
}

void TQvGDIValue::SetAsColor(TQvGDIColor value) {
    switch (FVType) {
    case qgvtBoolean:
        if (value == 0 && !FVValue.b)
            return;
        FVValue.b = value == 1;
        break;
    case qgvtInteger:
    case qgvtColor: FVValue.u = value; break;
    case qgvtFloat: FVValue.f = float(value); break;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString: StoreString(colorToString(value)); break;
    default: break;
    }
    Changed();
}

void TQvGDIValue::SetAsString(const QString& value) {
    // Text equal to the current text form changes nothing and sends no notification.
    if (value == GetAsString())
        return;
    switch (FVType) {
    case qgvtBoolean: {
        const QString lower = value.toLower();
        FVValue.b = lower == u"true" || lower == u"1";
        break;
    }
    case qgvtInteger: {
        int32_t v = 0;
        FVValue.i = QvGDIStrToInt(value, v) ? v : 0;
        break;
    }
    case qgvtFloat: FVValue.f = stringToFloat(value); break;
    case qgvtEnum: {
        int v;
        // A name unknown to the cell's enumeration leaves the cell unchanged and unnotified.
        if (!QvGDIEnumFromName(EnumKind(), value, v))
            return;
        FVValue.u = (FVValue.u & 0x7F) | (uint32_t(v) << 8);
        break;
    }
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtAnsiString: StoreString(value); break;
    case qgvtColor: FVValue.u = QvGDIStrToColor(value); break;
    case qgvtGDIObject: {
        // The reference resolves through the manager's lookup by id; with no manager it becomes
        // null.
        TQvGDIBaseManager* m = Manager();
        FVValue.obj = m ? m->FindObjectById(value) : nullptr;
        break;
    }
    case qgvtObjStringList: FPayload = splitDelimited(value); break;
    case qgvtObjFloatList: {
        std::vector<float> numbers;
        // At most TQvGDIFloatList::MaxCount numbers are taken from the text.
        QvGDIParseNumberList(value, numbers, TQvGDIFloatList::MaxCount);
        std::get<TQvGDIFloatList>(FPayload).SetItems(std::move(numbers));
        break;
    }
    case qgvtObjTransform: {
        // The owned list is emptied and then rebuilt from the text by Add.
        TQvGDITransforms* t = GetTransforms();
        t->Clear();
        t->Add(value);
        break;
    }
    default: break;
    }
    Changed();
}

void TQvGDIValue::SetAsAnsiString(const QByteArray& value) {
    // A byte-string cell stores the bytes as given and notifies even when they are unchanged.
    // Other cells decode the bytes as Windows-1252 and go through SetAsString, with its conversion
    // and its unchanged-text check.
    if (FVType == qgvtAnsiString) {
        FPayload = value;
        FNumberRead = false;
        Changed();
    } else {
        SetAsString(Win1252::decode(value));
    }
}

void TQvGDIValue::SetAsObject(TQvGDIObject* value) {
    if (FVType != qgvtGDIObject)
        return;
    FVValue.obj = value;
    Changed();
}

// Ignored unless the cell is a string list. It notifies through ListChanged, so none of the
// manager's change events run.
void TQvGDIValue::SetStringList(const QStringList& value) {
    if (FVType != qgvtObjStringList)
        return;
    FPayload = value;
    ListChanged();
}

void TQvGDIValue::SetFloatList(const TQvGDIFloatList& value) {
    if (FVType != qgvtObjFloatList)
        return;
    FPayload = value;
    Changed();
}

// Replaces any earlier formula with an uncompiled one and queues the cell for compiling. The
// literal value is untouched, and no change events run; only the assigned and dirty marks are set.
void TQvGDIValue::SetExpression(const QString& expr) {
    TQvGDIBaseManager* m = Manager();
    FFormula = std::make_unique<TQvGDIFormula>();
    FFormula->FExpr = expr;
    FFlags |= qgvoAssigned;
    if (m) {
        m->AddToCompile(this);
        m->FDirty = true;
    }
}

QString TQvGDIValue::GetExpression() const { return FFormula ? FFormula->FExpr : QString(); }

TQvGDIValueEnumType TQvGDIValue::EnumKind() const {
    // Non-enum cells, and kind values above qgvetUnknown, read as qgvetUnknown.
    if (FVType != qgvtEnum)
        return qgvetUnknown;
    const uint32_t kind = FVValue.u & 0x7F;
    return kind <= qgvetUnknown ? TQvGDIValueEnumType(kind) : qgvetUnknown;
}

int TQvGDIValue::GetEnumValue() const { return FVType == qgvtEnum ? int(FVValue.u >> 8) : 0; }

QString TQvGDIValue::GetEnumAsString() const { return QvGDIEnumName(EnumKind(), GetEnumValue()); }

void TQvGDIValue::SetEnumAsString(const QString& name) {
    int v;
    // Goes through SetAsInteger, so a known name notifies like any other write.
    if (FVType == qgvtEnum && QvGDIEnumFromName(EnumKind(), name, v))
        SetAsInteger(v);
}

// ---- housekeeping ----------------------------------------------------------

void TQvGDIValue::Assign(const TQvGDIValue& source) {
    if (&source == this)
        return;
    // When the source has a formula, its text is copied and the cell is queued to compile again. A
    // source without one leaves this cell's own formula in place.
    if (source.FFormula) {
        if (!FFormula)
            FFormula = std::make_unique<TQvGDIFormula>();
        FFormula->Assign(*source.FFormula);
        if (TQvGDIBaseManager* m = Manager())
            m->AddToCompile(this);
    }
    // Whether formulas read this cell is a fact about this cell alone.
    FFlags = uint8_t((source.FFlags & ~qgvoFormulaRef) | (FFlags & qgvoFormulaRef));
    // The union is copied whole, so a pointer or an enum kind comes across with it.
    FVValue = source.FVValue;
    FNumberRead = false;
    // The payload is re-created only when the type changes; the copy below then replaces it.
    if (FVType != source.FVType) {
        FVType = source.FVType;
        InitPayload();
    }
    // The transform list is owned, so it is copied deeply, and the copy's owner is set to this
    // cell's owner instead of the source's.
    if (const auto* t = std::get_if<std::unique_ptr<TQvGDITransforms>>(&source.FPayload)) {
        auto copy = std::make_unique<TQvGDITransforms>(**t);
        copy->FOwner = FOwner;
        FPayload = std::move(copy);
    } else {
        // Every other alternative, monostate included, is assigned by value. The unique_ptr branch
        // is left out at compile time because it cannot be copied.
        std::visit(
            [this](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (!std::is_same_v<T, std::unique_ptr<TQvGDITransforms>>)
                    FPayload = p;
            },
            source.FPayload);
    }
}

std::unique_ptr<TQvGDIValue> TQvGDIValue::Clone() const {
    // Builds a cell with the same owner and type, then copies through Assign; nothing is notified.
    auto copy = std::make_unique<TQvGDIValue>(FOwner, FVType);
    copy->Assign(*this);
    return copy;
}

void TQvGDIValue::Clear() {
    // The manager's compile queue must drop the cell before the formula is freed. An enum cell
    // keeps its kind with value 0. Only the assigned flag is cleared, and nothing is notified.
    if (FFormula) {
        if (TQvGDIBaseManager* m = Manager())
            m->RemoveFromCompile(this);
        FFormula.reset();
    }
    const uint32_t kind = FVValue.u & 0x7F;
    FVValue.obj = nullptr;
    FVValue.u = FVType == qgvtEnum ? kind : 0;
    FFlags &= uint8_t(~qgvoAssigned);
    InitPayload();
}

QString TQvGDIValue::AsText() const {
    // FVType indexes this table directly, so the names must follow the order of TQvGDIValueType.
    // For example, an integer cell holding 3 with the expression a+1 gives "Integer=3 ==a+1".
    static const char* const typeNames[] = {
        "Boolean", "Integer",  "Float",      "Enum",      "String",        "AnsiString",
        "Color",   "Animate",  "Transform",  "Filename",  "ObjectName",    "GDIObject",
        "StringList", "FloatList", "ObjTransform"};
    QString text = QString::fromLatin1(typeNames[FVType]) + u'=' + GetAsString();
    if (FFormula)
        text += QStringLiteral(" ==") + FFormula->FExpr;
    return text;
}

// Integer and colour cells round the float; other types ignore it.
void TQvGDIValue::SetRawAsFloat(float value) {
    if (FVType == qgvtFloat)
        FVValue.f = value;
    else if (FVType == qgvtInteger || FVType == qgvtColor)
        FVValue.i = QvGDIRoundToInt(value);
}

void TQvGDIValue::SetRawAsInt(int32_t value) {
    if (FVType == qgvtFloat)
        FVValue.f = float(value);
    else if (FVType == qgvtInteger || FVType == qgvtColor)
        FVValue.i = value;
    else if (FVType == qgvtBoolean)
        FVValue.b = value != 0;
}

// Integer cells parse with QString::toInt, which gives 0 for text that is not a whole number.
// Boolean and other types ignore the text.
void TQvGDIValue::SetRawAsString(const QString& value) {
    if (IsStringType() || FVType == qgvtAnsiString)
        StoreString(value);
    else if (FVType == qgvtFloat)
        FVValue.f = stringToFloat(value);
    else if (FVType == qgvtInteger)
        SetRawAsInt(value.toInt());
}
