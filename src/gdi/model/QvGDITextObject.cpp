/*
 * Keeps a tree of text elements: a text object owns spans, and each span may own further spans.
 * Every element carries the same kind of cells: font, fill, stroke, position, alignment and its
 * own text. Spans are held by unique_ptr in FItems and point back to their owner. Target, Assign
 * and pathTo find an element by its chain of child indices. Markup (SetExtText, TaggedText), line
 * layout (SetLines, SetLinesEx), searches and Simplify all rebuild or walk this tree depth first.
 * Spans whose position cells are unassigned follow their parent, so MapPoints and DeltaMoveVert
 * leave them alone.
 */
#include "QvGDITextObject.h"

#include "QvGDIGroupBaseObject.h"

#include <QPointF>

#include <functional>

namespace {

QLatin1StringView L1(const char* s) { return QLatin1StringView(s); }

// Copies the look of AFrom into ATo: font, fill, stroke, position and
// alignment, not the spans.
void copyLook(const TQvGDITextBaseObject& from, TQvGDITextBaseObject& to) {
    to.FFont.FName->Assign(*from.FFont.FName);
    to.FFont.FSize->Assign(*from.FFont.FSize);
    to.FFont.FBold->Assign(*from.FFont.FBold);
    to.FFont.FItalic->Assign(*from.FFont.FItalic);
    to.FFill.FColor->Assign(*from.FFill.FColor);
    to.FFill.FOpacity->Assign(*from.FFill.FOpacity);
    to.FStroke.Assign(from.FStroke);
    to.FX->Assign(*from.FX);
    to.FY->Assign(*from.FY);
    to.FHAlign->Assign(*from.FHAlign);
    to.FVAlign->Assign(*from.FVAlign);
}

// Child indices from AText down to ASpan; empty when not below it.
bool pathTo(const TQvGDITextBaseObject& text, const TQvGDITextBaseObject* span,
            std::vector<size_t>& path) {
    // Each index is pushed before its child is tried and popped when neither the child nor its
    // subtree matches. On success, path holds the full index chain, e.g. {1, 0} for the first span
    // of the second span. On failure, path is back to the length it had on entry.
    for (size_t i = 0; i < text.SpanCount(); ++i) {
        path.push_back(i);
        if (text.Span(i) == span || pathTo(*text.Span(i), span, path))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

// ---- text base ---------------------------------------------------------------------

TQvGDITextBaseObject::TQvGDITextBaseObject(TQvGDIBaseManager* manager,
                                           TQvGDIGroupBaseObject* group, TQvGDIObjectType type)
    : TQvGDIFontObject(manager, group, type) {
    // A text's own position cells take the place of the inherited ones.
    FX = AddValueFloat(0);
    FY = AddValueFloat(0);
    FDX = AddValueFloat(0);
    FDY = AddValueFloat(0);
    FHAlign = AddValueEnum_(qgvetAlign, qgaLeading);
    FVAlign = AddValueEnum_(qgvetVertAlign, qgvaCenter);
    FText = AddValueString(QString());
}

// Spans are owned through FItems, so destroying an element destroys its whole span tree.
TQvGDITextBaseObject::~TQvGDITextBaseObject() { ClearSpans(); }

bool TQvGDITextBaseObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    // The || chain stops at the first Visit that returns true, so this element's own names are
    // offered before the font's. "halign" and "text-anchor" are two names for the same FHAlign
    // cell.
    return visitor.Visit(L1("text"), FText) || visitor.Visit(L1("x"), FX) ||
           visitor.Visit(L1("y"), FY) || visitor.Visit(L1("dx"), FDX) ||
           visitor.Visit(L1("dy"), FDY) || visitor.Visit(L1("halign"), FHAlign) ||
           visitor.Visit(L1("text-anchor"), FHAlign) ||
           visitor.Visit(L1("vertical-align"), FVAlign) ||
           TQvGDIFontObject::VisitNamedValues(visitor);
}

// The base Assign copies the cells. When the source is also a text element, this element's spans
// are replaced by copies. Each copy is made with Add, so it gets this element's manager, group and
// owner, and its own Assign recurses into nested spans.
void TQvGDITextBaseObject::Assign(const TQvGDIValues& source) {
    TQvGDIFontObject::Assign(source);
    const auto* text = dynamic_cast<const TQvGDITextBaseObject*>(&source);
    if (!text)
        return;
    ClearSpans();
    FItems.reserve(text->FItems.size());
    for (const auto& span : text->FItems)
        Add()->Assign(*span);
}

TQvGDITextSpanObject* TQvGDITextBaseObject::Add() {
    auto span = std::make_unique<TQvGDITextSpanObject>(FManager, FGroup);
    span->FOwnerText = this;
    FItems.push_back(std::move(span));
    return FItems.back().get();
}

void TQvGDITextBaseObject::ClearSpans() {
    // Spans go last to first. Each one is moved out and popped before `last` destroys it, so while
    // a span is being destroyed it is no longer in FItems.
    while (!FItems.empty()) {
        std::unique_ptr<TQvGDITextSpanObject> last = std::move(FItems.back());
        FItems.pop_back();
    }
}

std::unique_ptr<TQvGDITextSpanObject> TQvGDITextBaseObject::RemoveSpan(TQvGDITextSpanObject* span) {
    // Only direct children are searched, so a nested span yields nullptr. The taken span loses its
    // owner link and belongs to the caller, so dropping the result destroys it; Simplify relies on
    // this.
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->get() == span) {
            std::unique_ptr<TQvGDITextSpanObject> taken = std::move(*it);
            FItems.erase(it);
            taken->FOwnerText = nullptr;
            return taken;
        }
    }
    return nullptr;
}

// Own text first, then each span's full text in turn. E.g. own "A" with spans "B" (holding "C")
// and "D" gives "ABCD".
QString TQvGDITextBaseObject::GetPlainText() const {
    QString text = FText->GetAsString();
    for (const auto& span : FItems)
        text += span->GetPlainText();
    return text;
}

void TQvGDITextBaseObject::MapPoints(const QTransform& matrix) {
    // Unassigned span positions follow their parent and stay unassigned.
    if (FX->Assigned() || FY->Assigned() || !FOwnerText) {
        const QPointF p = matrix.map(QPointF(FX->GetAsFloat(), FY->GetAsFloat()));
        FX->SetAsFloat(p.x());
        FY->SetAsFloat(p.y());
    }
    for (auto& span : FItems)
        span->MapPoints(matrix);
}

// ---- span ----------------------------------------------------------------------------

TQvGDITextSpanObject::TQvGDITextSpanObject(TQvGDIBaseManager* manager,
                                           TQvGDIGroupBaseObject* group)
    : TQvGDITextBaseObject(manager, group, qgotTextSpan) {}

// Returns a new empty span of the same kind; no cells or children are copied here.
std::unique_ptr<TQvGDIObject> TQvGDITextSpanObject::CreateSame(TQvGDIBaseManager* manager,
                                                               TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDITextSpanObject>(manager, group);
}

// ---- text --------------------------------------------------------------------------------

TQvGDITextObject::TQvGDITextObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDITextBaseObject(manager, group, qgotText) {}

std::unique_ptr<TQvGDIObject> TQvGDITextObject::CreateSame(TQvGDIBaseManager* manager,
                                                           TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDITextObject>(manager, group);
}

// The measured size comes over with the cells. The target is rebuilt by position: its index path
// in the source (say {1, 0}) is walked in this copy. This works because the base Assign has just
// rebuilt the spans in the same order.
void TQvGDITextObject::Assign(const TQvGDIValues& source) {
    TQvGDITextBaseObject::Assign(source);
    const auto* text = dynamic_cast<const TQvGDITextObject*>(&source);
    if (!text)
        return;
    FPWidth = text->FPWidth;
    FPHeight = text->FPHeight;
    // The copy targets the span at the same place.
    FTarget = nullptr;
    std::vector<size_t> path;
    if (text->Target() && pathTo(*text, text->Target(), path)) {
        TQvGDITextBaseObject* at = this;
        for (size_t index : path)
            at = at->Span(index);
        FTarget = at;
    }
}

// Places a box of the measured size at X/Y according to the alignments. With x = 10, w = 40 and
// center alignment, x1 = -10 and x2 = 30. Baseline puts 80 % of the height above y, so y = 100 and
// h = 20 give y1 = 84 and y2 = 104.
bool TQvGDITextObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    const float x = FX->GetAsFloat(), y = FY->GetAsFloat(), w = FPWidth, h = FPHeight;
    switch (FHAlign->GetEnumAlign()) {
    case qgaCenter: x1 = x - w / 2, x2 = x + w / 2; break;
    case qgaTrailing: x1 = x - w, x2 = x; break;
    default: x1 = x, x2 = x + w; break;
    }
    switch (FVAlign->GetEnumVertAlign()) {
    case qgvaCenter: y1 = y - h / 2, y2 = y + h / 2; break;
    case qgvaTrailing: y1 = y - h, y2 = y; break;
    case qgvaBaseline: y1 = y - 0.8f * h, y2 = y + 0.2f * h; break;
    default: y1 = y, y2 = y + h; break;
    }
    return true;
}

TQvGDITextBaseObject* TQvGDITextObject::Target() const {
    // The target may have gone with its spans; then there is none.
    std::vector<size_t> path;
    // pathTo only compares pointers, so a stored FTarget is checked without being dereferenced. It
    // is returned only while it is still found under this text.
    if (FTarget == this || (FTarget && pathTo(*this, FTarget, path)))
        return FTarget;
    return nullptr;
}

// FindText returns nullptr only when the own text is empty and no span has text; in that case the
// text's own cell is written.
void TQvGDITextObject::SetPlainText(const QString& value) {
    TQvGDITextBaseObject* target = Target();
    if (!target)
        target = FindText();
    if (!target)
        target = this;
    target->FText->SetAsString(value);
}

TQvGDITextBaseObject* TQvGDITextObject::FindText(TQvGDIFont* font) {
    // The text answers for itself when it has its own text or no spans; its own font is then the
    // only one merged.
    if (!FText->GetAsString().isEmpty() || SpanCount() == 0) {
        if (font)
            font->MergeConditional(FFont);
        return this;
    }
    // chain holds the spans from the first level down to the one being tried. It is popped at each
    // dead end, so when a span is found, chain is exactly the path to it.
    std::vector<TQvGDITextBaseObject*> chain;
    std::function<TQvGDITextBaseObject*(TQvGDITextBaseObject*)> search =
        [&](TQvGDITextBaseObject* element) -> TQvGDITextBaseObject* {
        for (size_t i = 0; i < element->SpanCount(); ++i) {
            TQvGDITextBaseObject* span = element->Span(i);
            chain.push_back(span);
            if (!span->FText->GetAsString().isEmpty())
                return span;
            if (TQvGDITextBaseObject* found = search(span))
                return found;
            chain.pop_back();
        }
        return nullptr;
    };
    TQvGDITextBaseObject* found = search(this);
    // Fonts are merged from the found span outward, with the text's own font last. E.g. for text >
    // S1 > S2 the order is S2, S1, text. When nothing is found, the font is not touched.
    if (found && font) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            font->MergeConditional((*it)->FFont);
        font->MergeConditional(FFont);
    }
    return found;
}

float TQvGDITextObject::SetLines(const QStringList& lines, float) {
    // With no tabs, SetLinesEx keeps every line as a single column.
    return SetLinesEx(lines, {});
}

float TQvGDITextObject::SetLinesEx(const QStringList& lines, const std::vector<float>& tabs) {
    FText->SetAsString(QString());
    if (lines.isEmpty())
        return 0;
    ClearSpans();
    // Lines are 1.25 font sizes apart: with size 16 the step is 20, and line i = 2 sits at y + 40.
    // Each column span starts as a copy of the text's look, so column 0 keeps the text's X.
    const float step = FFont.FSize->GetAsFloat() * 1.25f;
    const float x = FX->GetAsFloat(), y = FY->GetAsFloat();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Without tabs, a line stays one column even if it contains tab characters.
        const QStringList columns = tabs.empty() ? QStringList{lines[i]} : lines[i].split(u'\t');
        for (qsizetype c = 0; c < columns.size(); ++c) {
            TQvGDITextSpanObject* span = Add();
            copyLook(*this, *span);
            if (c > 0)
                span->FX->SetAsFloat(x + (size_t(c - 1) < tabs.size() ? tabs[size_t(c - 1)] : 0));
            span->FY->SetAsFloat(y + float(i) * step);
            span->FText->SetAsString(columns[c]);
        }
    }
    return step;
}

void TQvGDITextObject::SetExtText(const QString& value) {
    // Spans are cleared first, so the new markup replaces any earlier tree.
    ClearSpans();
    if (!value.contains(u'\\')) {
        FText->SetAsString(value);
        return;
    }
    // Shortcut: "\BHi\b", with exactly those two backslashes, makes the text itself bold and keeps
    // "Hi" as its own text, with no spans built.
    if (value.startsWith(u"\\B") && value.endsWith(u"\\b") && value.count(u'\\') == 2 &&
        value.size() >= 4) {
        FText->SetAsString(value.mid(2, value.size() - 4));
        FFont.FBold->SetAsBoolean(true);
        return;
    }
    // Text before the first backslash becomes the own text. Each escape then starts one span,
    // appended flat to this text, holding the characters up to the next backslash. E.g.
    // "A\Bbold\nnext" gives own text "A", a bold span "bold" and a new-line span "next".
    const qsizetype first = value.indexOf(u'\\');
    FText->SetAsString(value.left(first));
    TQvGDITextBaseObject* current = this;
    float lineY = FY->GetAsFloat();
    qsizetype pos = first;
    while (pos >= 0) {
        const qsizetype next = value.indexOf(u'\\', pos + 1);
        const QString piece = value.mid(pos + 1, next < 0 ? -1 : next - pos - 1);
        // An empty piece, from a trailing backslash or two backslashes in a row, gives a null code
        // and reaches the throw.
        const QChar code = piece.isEmpty() ? QChar() : piece[0];
        TQvGDITextSpanObject* span = nullptr;
        if (code == u'B' || code == u'b') {
            span = Add();
            span->FFont.FBold->SetAsBoolean(code == u'B');
        } else if (code == u'n') {
            // A new line copies the font of the preceding element (current). It drops by that
            // element's font size and restarts at the text's X, so lines stack by the size of the
            // font before them.
            span = Add();
            span->FFont.FName->Assign(*current->FFont.FName);
            span->FFont.FSize->Assign(*current->FFont.FSize);
            span->FFont.FBold->Assign(*current->FFont.FBold);
            span->FFont.FItalic->Assign(*current->FFont.FItalic);
            lineY += current->FFont.FSize->GetAsFloat();
            span->FX->SetAsFloat(FX->GetAsFloat());
            span->FY->SetAsFloat(lineY);
        } else {
            throw EQvGDIError(QStringLiteral("__TODO__ ") + value.mid(pos + 1));
        }
        span->FText->SetAsString(piece.mid(1));
        current = span;
        pos = next;
    }
}

void TQvGDITextObject::SetTarget(const QString& findText) {
    FTarget = nullptr;
    // The own text is compared first. Then spans are searched depth first, each span before its
    // own spans, and the first equal one becomes the target; with no match FTarget stays nullptr.
    if (FText->GetAsString() == findText) {
        FTarget = this;
        return;
    }
    std::function<bool(TQvGDITextBaseObject*)> search = [&](TQvGDITextBaseObject* element) {
        for (size_t i = 0; i < element->SpanCount(); ++i) {
            TQvGDITextBaseObject* span = element->Span(i);
            if (span->FText->GetAsString() == findText) {
                FTarget = span;
                return true;
            }
            if (search(span))
                return true;
        }
        return false;
    };
    search(this);
}

TQvGDITextBaseObject* TQvGDITextObject::Last() {
    // Follows the last span at every level, e.g. text > [S1, S2 > [S3]] gives S3.
    TQvGDITextBaseObject* at = this;
    while (at->SpanCount() > 0)
        at = at->Span(at->SpanCount() - 1);
    return at;
}

void TQvGDITextObject::Simplify() {
    std::function<void(TQvGDITextBaseObject*)> prune = [&](TQvGDITextBaseObject* element) {
        // Runs from the end so that removing a span does not shift the ones still to visit.
        // Children are pruned first, so a span whose spans all went and which has no text is
        // removed as well.
        for (size_t i = element->SpanCount(); i-- > 0;) {
            TQvGDITextSpanObject* span = element->Span(i);
            prune(span);
            if (span->SpanCount() == 0 && span->FText->GetAsString().isEmpty())
                element->RemoveSpan(span);
        }
    };
    prune(this);
}

// A span with an assigned Y is written as "\n", others as "\B" or "\b" according to their bold
// cell. Then come its text and its nested spans, in the same depth-first order as GetPlainText.
QString TQvGDITextObject::TaggedText() const {
    QString out = FText->GetAsString();
    std::function<void(const TQvGDITextBaseObject&)> walk = [&](const TQvGDITextBaseObject& e) {
        for (size_t i = 0; i < e.SpanCount(); ++i) {
            const TQvGDITextSpanObject& span = *e.Span(i);
            if (span.FY->Assigned())
                out += u"\\n";
            else
                out += span.FFont.FBold->GetAsBoolean() ? u"\\B" : u"\\b";
            out += span.FText->GetAsString();
            walk(span);
        }
    };
    walk(*this);
    return out;
}

void TQvGDITextObject::DeltaMoveVert(float dy) {
    // The text always moves. Spans move only when their Y is assigned, since the others follow
    // their parent.
    FY->SetAsFloat(FY->GetAsFloat() + dy);
    std::function<void(TQvGDITextBaseObject&)> walk = [&](TQvGDITextBaseObject& e) {
        for (size_t i = 0; i < e.SpanCount(); ++i) {
            TQvGDITextSpanObject& span = *e.Span(i);
            if (span.FY->Assigned())
                span.FY->SetAsFloat(span.FY->GetAsFloat() + dy);
            walk(span);
        }
    };
    walk(*this);
}

void TQvGDITextObject::SetBounds(float width, float height) {
    // Stored for GetBounds, which anchors this size at X/Y.
    FPWidth = width;
    FPHeight = height;
}
