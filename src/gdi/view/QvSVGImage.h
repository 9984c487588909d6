#pragma once
// TQvSVGImage shows a drawing and turns it into a form: it owns the
// drawing's manager, paints it, and lays live desktop input controls over
// the drawing's control placeholders, named after the placeholders' ids.

#include "QvGDIManager.h"
#include "QvGDIWriteSVG.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QPainter;
class QPrinter;
class TQvGDIFmx;
class TQvGDIPaintHitTest;
class TQvGDIPaintObjects;

enum TQvSVGControlMouseEvent : uint8_t {
    qsmeDown = 0x01,
    qsmeUp = 0x02,
    qsmeMove = 0x04,
    qsmeEnterLeave = 0x08,
    qsmeOnlyTagged = 0x10,
};
using TQvSVGControlMouseEvents = uint8_t;

class TQvSVGImage : public QWidget {
    Q_OBJECT
  public:
    // ARGB background meaning "no background" (the drawing is then shown at scale 1).
    static constexpr uint32_t NoBackground = 0xFF000000u;
    static constexpr uint32_t DefaultBackground = 0xFFFFFFFFu;

    explicit TQvSVGImage(QWidget* AParent = nullptr);
    ~TQvSVGImage() override;

    TQvGDIManager* SVG() const { return FSVG.get(); }

    virtual void Clear();
    void LoadFromFile(const QString& AFileName);
    virtual void LoadFromStream(QIODevice& AStream);
    // Writes the drawing as SVG (images as data in the file when asked);
    // throws EQvGDIError when it cannot be written. A failed SaveToFile
    // leaves an existing file as it was.
    virtual void SaveToStream(QIODevice& AStream, bool AEmbeddedImages = false);
    void SaveToFile(const QString& AFileName, bool AEmbeddedImages = false);
    // A drawing of the program's resources, by name without regard to case.
    void LoadFromResource(const QString& AName);
    // Reads another drawing into AGroup of the current one.
    void InsertSvg(QIODevice& AStream, TQvGDIGroupObject* AGroup);

    // Lays the live controls over the placeholders and stops painting the
    // placeholders. Throws EQvGDIError when a placeholder's property text
    // cannot be applied; the control being made then goes again.
    void InsertControls();
    void RemoveControls();

    // Refreshes the buffer and repaints.
    void Invalidate();
    // The drawing at the root's coordinate size; the root must keep its
    // coordinate rectangle.
    void PaintToBitmap(QImage& ABitmap);
    // False (with an error report) when the printer cannot start.
    bool Print(QPrinter& APrinter);

    // Clamped to 0.001 .. 10000.
    void SetSvgScale(float AValue);
    float SvgScale() const { return FSvgScale; }
    void SetBkgColor(uint32_t AValue);
    uint32_t BkgColor() const { return FBkgColor; }
    void SetBuffered(bool AValue);
    bool Buffered() const { return FBuffered; }
    void SetPaintEnabled(bool AValue);
    bool PaintEnabled() const { return FPaintEnabled; }
    void SetAutoRepaint(bool AValue);
    bool AutoRepaint() const { return FAutoRepaint; }
    qint64 RenderTime() const { return FRenderTime; }
    const QString& SvgFilename() const { return FSvgFilename; }
    const QString& CSSFile() const { return FCSSFile; }
    bool HasTransforms() const { return FHasTransforms; }
    Qt::KeyboardModifiers LastMouseShift() const { return FLastMouseShift; }

    TQvSVGControlMouseEvents FMouseEvents = qsmeDown;
    // Mouse handling stays off in an editor.
    bool FIsEditor = false;

    // Handlers a drawing's mouse-event texts may name; names nobody
    // registered are reported as errors and not run.
    void RegisterMouseAction(const QString& AName, std::function<void(TQvGDIObject*)> AAction);

    std::function<void(TQvGDIObject* AObject)> OnHitTest;
    std::function<void()> OnAfterLoad;
    std::function<void(QWidget* AControl)> OnAddControl;
    std::function<void(TQvGDIControlObject* AObject)> OnUnknownControl;
    // When set, it paints the control instead of the drawing.
    std::function<void(QPainter& ACanvas)> OnBlockPaint;
    // Forwards the manager's error reports.
    void SetOnError(std::function<void(const QString& AText)> AHandler);

  protected:
    // Called before every paint of the drawing.
    virtual void BeforePaintSvg(TQvGDIPaintObjects& APainter);

    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;

  private:
    // A writer of this drawing for one save.
    TQvGDIWriteSVG Writer(bool AEmbeddedImages) const;
    void Load(QIODevice& AStream);
    void ReadDrawing(QIODevice& AStream, TQvGDIGroupObject* AGroup);
    void PaintSvg(QPainter& ACanvas, float AWidth, float AHeight);
    void RefreshBuffer();
    TQvGDIObject* HitAt(const QPointF& APosition);
    void MouseAction(QMouseEvent* AEvent, TQvSVGControlMouseEvent AKind);
    void RunMouseText(const QString& AText, TQvGDIObject* AObject);
    bool InDrawing(const TQvGDIObject* AObject) const;
    float PaintScale() const;

    std::unique_ptr<TQvGDIManager> FSVG;
    // Hit tests measure and transform on a canvas of their own.
    QImage FHitCanvas;
    std::unique_ptr<TQvGDIFmx> FHitGDI;
    std::unique_ptr<TQvGDIPaintHitTest> FHits;
    QRectF FBounds{0, 0, 100, 100};
    QImage FBitmap;
    bool FBuffered = false;
    QString FSvgFilename;
    QString FCSSFile;
    TQvGDIObject* FCurrMove = nullptr;
    uint32_t FCurrColor = 0;
    QHash<QString, std::function<void(TQvGDIObject*)>> FMouseActions;
    uint32_t FBkgColor = DefaultBackground;
    bool FAutoRepaint = true;
    float FSvgScale = 1;
    bool FHasTransforms = false;
    bool FPaintEnabled = true;
    qint64 FRenderTime = 0;
    Qt::KeyboardModifiers FLastMouseShift;
};
