#pragma once
// A template read from the program's resources, with the geometry the
// template tests reason about: control placeholders, printed text runs as
// the screen font measures them, and the rules that bound a caption.

#include "QvGDIManager.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class TQvGDIControlObject;
class TQvGDITextObject;

// One stretch of printed text on one baseline.
struct TTextRun {
    QString FOwnerId; // id of the text object the run belongs to
    QString FText;
    QRectF FRect;     // advance width, ascent to descent
    float FSize = 0;
    bool FBold = false;
    bool FItalic = false;
    float FBaseline = 0;
};

// Width of a text in drawing units, as the screen painter lays it out.
float TextWidth(const QString& text, float size, bool bold, bool italic);
QRectF TextRect(float x, float baseline, const QString& text, float size, bool bold,
                bool italic);

class TTemplateDrawing {
  public:
    explicit TTemplateDrawing(const QString& resourceName);

    TQvGDIManager& Manager() { return FManager; }
    QStringList Errors() { return FManager.Errors().Messages(); }
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }

    // Every object of the drawing, groups followed by their children.
    const std::vector<TQvGDIObject*>& Objects() const { return FObjects; }
    std::vector<TQvGDIControlObject*> Controls() const;
    std::vector<TQvGDIObject*> OfType(TQvGDIObjectType type) const;
    // The runs of the visible texts (own text and spans).
    std::vector<TTextRun> TextRuns() const;
    static std::vector<TTextRun> Runs(const TQvGDITextObject& text);

    // Free room to the right of x on the line around baseline y: up to the
    // nearest vertical rule, box edge or input field, or the page edge.
    float RoomRightOf(float x, float baseline, float size) const;

  private:
    void Collect(TQvGDIObject* object);

    TQvGDIManager FManager;
    std::vector<TQvGDIObject*> FObjects;
    float FWidth = 0, FHeight = 0;
};
