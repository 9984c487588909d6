#pragma once
// Text objects and their spans. A text owns its spans; a span's group is
// the text's own parent container.

#include "QvGDIShapeObjects.h"

#include <QStringList>

class TQvGDITextSpanObject;

class TQvGDITextBaseObject : public TQvGDIFontObject {
  public:
    TQvGDITextBaseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                         TQvGDIObjectType type);
    ~TQvGDITextBaseObject() override;

    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    void Assign(const TQvGDIValues& source) override;

    // A new span appended to this element (its group is this element's
    // group) and returned.
    TQvGDITextSpanObject* Add();
    void ClearSpans();
    size_t SpanCount() const { return FItems.size(); }
    TQvGDITextSpanObject* Span(size_t index) const { return FItems.at(index).get(); }
    // Takes a span out (ownership to the caller); nullptr if not a child.
    std::unique_ptr<TQvGDITextSpanObject> RemoveSpan(TQvGDITextSpanObject* span);
    // The element whose spans hold this one, or nullptr for a text.
    TQvGDITextBaseObject* OwnerText() const { return FOwnerText; }

    // Own text followed by every span's text, nested spans included.
    QString GetPlainText() const;

    TQvGDIValue* FDX;
    TQvGDIValue* FDY;
    TQvGDIValue* FHAlign; // align enumeration, leading
    TQvGDIValue* FVAlign; // vertical-align enumeration, center
    TQvGDIValue* FText;

  protected:
    void MapPoints(const QTransform& matrix) override;
    std::vector<std::unique_ptr<TQvGDITextSpanObject>> FItems;
    TQvGDITextBaseObject* FOwnerText = nullptr;
};

class TQvGDITextSpanObject : public TQvGDITextBaseObject {
  public:
    TQvGDITextSpanObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;
    friend class TQvGDITextBaseObject;
};

class TQvGDITextObject : public TQvGDITextBaseObject {
  public:
    TQvGDITextObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);

    void Assign(const TQvGDIValues& source) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    // Writes into the target: the one chosen by SetTarget, else the first
    // element with text (FindText), else the text's own cell.
    void SetPlainText(const QString& value);
    // The text itself when its own text is non-empty or it has no spans,
    // else the first span (depth first) with text, else nullptr. Fonts met
    // on the way are merged into AFont when given.
    TQvGDITextBaseObject* FindText(TQvGDIFont* font = nullptr);
    // One span per line (font size x 1.25 apart); returns that step, 0 and
    // no change without lines. ALineHeight is not used.
    float SetLines(const QStringList& lines, float lineHeight = 0);
    // As SetLines, with every line cut at tab characters and each further
    // column placed at x + ATabs[column - 1].
    float SetLinesEx(const QStringList& lines, const std::vector<float>& tabs);
    // Markup: "\B" bold on, "\b" bold off, "\n" new line. Any other escape
    // throws "__TODO__ " + the rest of the value.
    void SetExtText(const QString& value);
    // Targets the first element whose text equals AFindText (or clears the
    // target when nothing matches).
    void SetTarget(const QString& findText);
    void SetTarget() { FTarget = nullptr; }
    // The chosen target, or nullptr when none is set or it has gone.
    TQvGDITextBaseObject* Target() const;
    // The last span, depth first, or the text itself.
    TQvGDITextBaseObject* Last();
    // Spans without text and without spans are removed.
    void Simplify();
    // The text with its spans in the markup of SetExtText.
    QString TaggedText() const;
    void DeltaMoveVert(float dy);
    // The measured size the painter stores after drawing.
    void SetBounds(float width, float height);

    float FPWidth = 0;
    float FPHeight = 0;

  private:
    TQvGDITextBaseObject* FTarget = nullptr;
};
