/*
 * A widget that owns a drawing manager, reads drawings into it from files, streams or resources,
 * and writes them back as SVG. It paints the drawing either straight onto itself or from a bitmap
 * refreshed by Invalidate, and can also paint it into an image or onto a printer. InsertControls
 * lays real widgets over the drawing's control placeholders, and RemoveControls deletes them
 * again. Mouse events go through a separate hit-test painter to find the object under the cursor.
 * That object's mouse texts then run the built-in lighten and normal actions or a registered
 * handler. The manager's repaint callback leads back into Invalidate.
 */
#include "QvSVGImage.h"

#include "QvGDICSS.h"
#include "QvGDIFmx.h"
#include "QvGDIPaintHitTest.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"
#include "QvGDIResource.h"
#include "QvSVGControlValues.h"
#include "QvSVGHostedControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Bounds for SetSvgScale: 0 becomes 0.001 and 20000 becomes 10000.
constexpr float MinScale = 0.001f;
constexpr float MaxScale = 10000;
// Share of the gap to white that lighten adds to each colour channel.
constexpr int LightenPercent = 19;
// Printers that report no resolution get this many dots per inch.
constexpr int DefaultPrinterResolution = 600;
constexpr double DrawingPixelsPerInch = 96;

// Moves the blue, green and red channels 19% of the way toward 255 and keeps alpha. For example, a
// channel of 64 becomes 64 + 191 * 19 / 100 = 64 + 36 = 100, and 255 stays 255.
uint32_t lighten(uint32_t AArgb) {
    uint32_t result = AArgb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (AArgb >> shift) & 0xFF;
        result |= (channel + (255 - channel) * LightenPercent / 100) << shift;
    }
    return result;
}

// Keeps only objects whose type is qgotControl out of what FindAllControls returns, so the
// static_cast below always meets a control object.
std::vector<TQvGDIControlObject*> placeholders(const TQvGDIManager& AManager) {
    std::vector<TQvGDIControlObject*> result;
    for (TQvGDIObject* object : AManager.FindAllControls())
        if (object->Type_() == qgotControl)
            result.push_back(static_cast<TQvGDIControlObject*>(object));
    return result;
}

} // namespace

// The hit-test painter draws on its own 1x1 canvas, so hit tests never touch the widget's painter
// or the buffer. Mouse tracking lets move events, and with them enter and leave texts, arrive
// without a button pressed.
TQvSVGImage::TQvSVGImage(QWidget* AParent)
    : QWidget(AParent), FSVG(std::make_unique<TQvGDIManager>()),
      FHitCanvas(1, 1, QImage::Format_ARGB32_Premultiplied),
      FHitGDI(std::make_unique<TQvGDIFmx>(&FHitCanvas)),
      FHits(std::make_unique<TQvGDIPaintHitTest>(FHitGDI.get())) {
    // Every new manager's root gets a coordinate rectangle, which PaintToBitmap reads for the
    // bitmap size.
    FSVG->RootSVG()->AddCoords();
    // Drawing changes made through the manager repaint this widget, refreshing the buffer first
    // when buffering is on.
    FSVG->OnRepaint = [this] { Invalidate(); };
    setMouseTracking(true);
}

TQvSVGImage::~TQvSVGImage() {
    // Hosted controls go with the widget; the manager must not call back
    // into a half-destroyed control.
    FSVG->OnRepaint = nullptr;
}

// The handler receives every message passed to FSVG->Error, including read faults, unknown mouse
// actions and print failures.
void TQvSVGImage::SetOnError(std::function<void(const QString& AText)> AHandler) {
    FSVG->Errors().OnError = std::move(AHandler);
}

void TQvSVGImage::RegisterMouseAction(const QString& AName,
                                      std::function<void(TQvGDIObject*)> AAction) {
    // A later registration under the same name replaces the earlier handler.
    FMouseActions.insert(AName, std::move(AAction));
}

// ---- loading ------------------------------------------------------------------------

void TQvSVGImage::Clear() {
    // The live controls belong to the drawing that goes; left alone they
    // would lie over the next one and shadow its controls' names.
    RemoveControls();
    // The object under the cursor belongs to the drawing being cleared, so it must not be used for
    // a later mouse-out.
    FCurrMove = nullptr;
    // Placeholders are found through the manager, so RemoveControls must run before FSVG->Clear or
    // the controls could no longer be reached.
    FHits->Clear();
    FSVG->Clear();
    FHasTransforms = false;
    FSvgFilename.clear();
    FCSSFile.clear();
}

void TQvSVGImage::LoadFromFile(const QString& AFileName) {
    // The file is opened before Clear, so a file that cannot be opened leaves the current drawing
    // in place.
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EQvGDIError(QStringLiteral("Cannot open file %1").arg(AFileName));
    Clear();
    // Relative references of the drawing are resolved beside the file.
    FSvgFilename = AFileName;
    Load(file);
}

void TQvSVGImage::SaveToStream(QIODevice& AStream, bool AEmbeddedImages) {
    Writer(AEmbeddedImages).SaveToStream(AStream);
}

// The name is only taken over after the write returns, so a throwing write keeps the previous file
// name.
void TQvSVGImage::SaveToFile(const QString& AFileName, bool AEmbeddedImages) {
    Writer(AEmbeddedImages).SaveToFile(AFileName);
    FSvgFilename = AFileName;
}

// Each save gets a fresh writer set up with the embedded-images choice and the CSS file name read
// with the drawing.
TQvGDIWriteSVG TQvSVGImage::Writer(bool AEmbeddedImages) const {
    TQvGDIWriteSVG writer(FSVG.get());
    writer.SetEmbeddedImages(AEmbeddedImages);
    writer.SetCSSFile(FCSSFile);
    return writer;
}

// An empty path from the resource lookup means no match and raises an error before anything is
// cleared.
void TQvSVGImage::LoadFromResource(const QString& AName) {
    const QString path = QvGDIFindResource(AName);
    if (path.isEmpty())
        throw EQvGDIError(QStringLiteral("Resource %1 not found").arg(AName));
    LoadFromFile(path);
}

// Clear also empties FSvgFilename, so a drawing read from a stream has no folder for relative
// references.
void TQvSVGImage::LoadFromStream(QIODevice& AStream) {
    Clear();
    Load(AStream);
}

// OnAfterLoad fires only for whole loads, not for InsertSvg.
void TQvSVGImage::Load(QIODevice& AStream) {
    ReadDrawing(AStream, nullptr);
    if (OnAfterLoad)
        OnAfterLoad();
}

void TQvSVGImage::InsertSvg(QIODevice& AStream, TQvGDIGroupObject* AGroup) {
    ReadDrawing(AStream, AGroup);
}

// With AGroup null the stream becomes the whole drawing. Only then are the transforms flag, the
// CSS file and control styles taken from it, and a group insert changes none of them.
void TQvSVGImage::ReadDrawing(QIODevice& AStream, TQvGDIGroupObject* AGroup) {
    TQvGDIReadSVG reader(FSVG.get(), 96, 96);
    const QString folder =
        FSvgFilename.isEmpty() ? QString() : QFileInfo(FSvgFilename).absolutePath();
    reader.SetSvgDir(folder);
    try {
        reader.LoadFromStream(AStream, AGroup);
    } catch (const std::exception& error) {
        // What was read before the fault stays; the fault is reported.
        FSVG->Error(QString::fromUtf8(error.what()));
    }
    // The CSS file name is taken relative to the drawing's folder. The file is parsed and applied
    // only when a name was read and the file opens. Control styles are applied in every case.
    if (!AGroup) {
        // FHasTransforms only changes for drawings without the Qv namespace; for those it keeps
        // its value, which is false after Clear.
        if (!reader.HasQvNamespace())
            FHasTransforms = reader.HasTransforms();
        FCSSFile = reader.CSSFile();
        const QString cssPath = QDir(folder).filePath(FCSSFile);
        if (QFile css(cssPath); !FCSSFile.isEmpty() && css.open(QIODevice::ReadOnly)) {
            FSVG->CSS()->Parse(QString::fromUtf8(css.readAll()));
            FSVG->ApplyCSS();
        }
        FSVG->ApplyCSSToControls();
    }
    Invalidate();
}

// ---- hosted controls ----------------------------------------------------------------

void TQvSVGImage::InsertControls() {
    // The guard turns updates back on when the loop ends or when QvSVGApplyAssignments throws, so
    // the widget never stays frozen.
    setUpdatesEnabled(false);
    struct EnableUpdatesOnExit {
        QWidget* FWidget;
        ~EnableUpdatesOnExit() { FWidget->setUpdatesEnabled(true); }
    } enableUpdates{this};

    // The unique_ptr deletes a control whose property text fails to apply before it is stored. The
    // stored pointer in FResource is what marks a placeholder as done on later calls.
    for (TQvGDIControlObject* placeholder : placeholders(*FSVG)) {
        if (placeholder->FResource)
            continue; // inserted before; a second control would shadow its name
        std::unique_ptr<QWidget> control(
            QvSVGCreateHostedControl(placeholder->FControl->GetAsString()));
        if (!control) {
            if (OnUnknownControl)
                OnUnknownControl(placeholder);
            continue;
        }
        // The widget is parented, named after the placeholder id and fitted at the current paint
        // scale before it is shown. Its property text is applied last.
        control->setParent(this);
        control->setObjectName(placeholder->FId);
        QvSVGFitHostedControl(*control, *placeholder, PaintScale());
        control->show();
        if (const QString values = placeholder->FCtrlValue->GetAsString(); !values.isEmpty())
            QvSVGApplyAssignments(*control, values);
        placeholder->FResource = control.release();
        if (OnAddControl)
            OnAddControl(placeholder->FResource);
    }
    // From here on the manager no longer paints the placeholders, because live widgets cover them.
    FSVG->FPaintControls = false;
    update();
}

// Deletes each placeholder's widget and clears the pointer, so a later InsertControls creates them
// anew.
void TQvSVGImage::RemoveControls() {
    for (TQvGDIControlObject* placeholder : placeholders(*FSVG)) {
        delete placeholder->FResource.data();
        placeholder->FResource = nullptr;
    }
}

// ---- painting -----------------------------------------------------------------------

void TQvSVGImage::SetSvgScale(float AValue) {
    // NaN falls back to 1; other values are clamped to 0.001 .. 10000.
    FSvgScale = std::isnan(AValue) ? 1 : std::clamp(AValue, MinScale, MaxScale);
    Invalidate();
}

void TQvSVGImage::SetBkgColor(uint32_t AValue) {
    FBkgColor = AValue;
    Invalidate();
}

// Turning buffering off frees the bitmap; turning it on fills it again through Invalidate.
void TQvSVGImage::SetBuffered(bool AValue) {
    FBuffered = AValue;
    if (!FBuffered)
        FBitmap = QImage();
    Invalidate();
}

// Only schedules a repaint; the buffer is left as it is.
void TQvSVGImage::SetPaintEnabled(bool AValue) {
    FPaintEnabled = AValue;
    update();
}

// Kept both here and in the manager.
void TQvSVGImage::SetAutoRepaint(bool AValue) {
    FAutoRepaint = AValue;
    FSVG->FAutoRepaint = AValue;
}

// Drawings without a background always paint, hit-test and fit controls at scale 1, whatever
// SetSvgScale was given.
float TQvSVGImage::PaintScale() const { return FBkgColor == NoBackground ? 1 : FSvgScale; }

void TQvSVGImage::BeforePaintSvg(TQvGDIPaintObjects& /*APainter*/) {}

// Shared by the widget, the buffer and PaintToBitmap. The colour's alpha byte is dropped, so the
// painter gets an RGB background or qgcNone.
void TQvSVGImage::PaintSvg(QPainter& ACanvas, float AWidth, float AHeight) {
    TQvGDIFmx gdi(&ACanvas);
    TQvGDIPaintObjects painter(&gdi);
    BeforePaintSvg(painter);
    painter.FBkgColor = FBkgColor == NoBackground ? qgcNone : (FBkgColor & 0xFFFFFFu);
    painter.SetScale(PaintScale());
    painter.Paint(0, 0, AWidth, AHeight, FSVG.get(), false, false);
}

// The bitmap takes FBounds' size and is filled white before painting, so the buffered image never
// shows through.
void TQvSVGImage::RefreshBuffer() {
    if (!FBuffered)
        return;
    FBitmap = QImage(FBounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    if (FBitmap.isNull())
        return; // nothing to draw into (empty, or more than memory allows)
    FBitmap.fill(Qt::white);
    QPainter canvas(&FBitmap);
    PaintSvg(canvas, float(FBounds.width()), float(FBounds.height()));
}

void TQvSVGImage::Invalidate() {
    RefreshBuffer();
    update();
}

// OnBlockPaint replaces all drawing. A dirty manager refreshes the buffer once before the buffered
// path draws it. Only unbuffered paints are timed, and FRenderTime holds their milliseconds.
void TQvSVGImage::paintEvent(QPaintEvent* /*AEvent*/) {
    if (!FPaintEnabled)
        return;
    QPainter canvas(this);
    if (OnBlockPaint) {
        OnBlockPaint(canvas);
        return;
    }
    if (FSVG->FDirty) {
        FSVG->FDirty = false;
        RefreshBuffer();
    }
    if (FBuffered) {
        canvas.drawImage(FBounds, FBitmap);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    PaintSvg(canvas, float(width()), float(height()));
    FRenderTime = timer.elapsed();
}

// The buffer is remade only when the widget's rectangle really changed.
void TQvSVGImage::resizeEvent(QResizeEvent* AEvent) {
    QWidget::resizeEvent(AEvent);
    const QRectF bounds(rect());
    if (bounds != FBounds) {
        FBounds = bounds;
        RefreshBuffer();
    }
}

void TQvSVGImage::PaintToBitmap(QImage& ABitmap) {
    const TQvGDISvgObject* root = FSVG->RootSVG();
    float width = 0, height = 0;
    if (root->FCoords) {
        width = root->FCoords->FWidth->GetAsFloat();
        height = root->FCoords->FHeight->GetAsFloat();
    } else {
        // Without a coordinate rectangle the drawing's own extent serves.
        float x1 = 0, y1 = 0;
        root->GetBounds(x1, y1, width, height);
    }
    const auto pixels = [](float AValue) {
        return std::isfinite(AValue) ? int(std::lround(std::clamp(AValue, 0.0f, 32767.0f))) : 0;
    };
    ABitmap = QImage(pixels(width), pixels(height), QImage::Format_ARGB32_Premultiplied);
    if (ABitmap.isNull())
        return;
    ABitmap.fill(Qt::transparent);
    QPainter canvas(&ABitmap);
    PaintSvg(canvas, float(ABitmap.width()), float(ABitmap.height()));
}

// The highest supported resolution is chosen. For example, with {300, 600, 1200} the scale is 1200
// / 96 = 12.5, and an 8-inch printable width of 9600 dots becomes 768 drawing pixels, which is 8 *
// 96.
bool TQvSVGImage::Print(QPrinter& APrinter) {
    const QList<int> resolutions = APrinter.supportedResolutions();
    const int resolution = resolutions.isEmpty()
                               ? DefaultPrinterResolution
                               : *std::max_element(resolutions.begin(), resolutions.end());
    APrinter.setResolution(resolution);
    QPainter canvas;
    if (!canvas.begin(&APrinter)) {
        FSVG->Error(QStringLiteral("Cannot start printing"));
        return false;
    }
    // Drawing pixels are 1/96 inch; the printer counts its own dots.
    const double scale = APrinter.resolution() / DrawingPixelsPerInch;
    const QRectF page = APrinter.pageLayout().paintRectPixels(APrinter.resolution());
    TQvGDIFmx gdi(&canvas);
    TQvGDIPaintObjects painter(&gdi);
    BeforePaintSvg(painter);
    painter.FBkgColor = qgcNone; // paper is the background
    painter.SetScale(float(scale));
    painter.Paint(0, 0, float(page.width() / scale), float(page.height() / scale), FSVG.get(),
                  true, false);
    // True only when the painter could also be ended.
    return canvas.end();
}

// ---- mouse --------------------------------------------------------------------------

bool TQvSVGImage::InDrawing(const TQvGDIObject* AObject) const {
    bool found = false;
    FSVG->ForEachObject([&](TQvGDIObject* object) {
        found = object == AObject;
        return !found;
    });
    return found;
}

// Hit testing uses the same scale as painting so positions line up. With qsmeOnlyTagged set, only
// tagged objects can be selected.
TQvGDIObject* TQvSVGImage::HitAt(const QPointF& APosition) {
    FHits->FOnlyTagged = (FMouseEvents & qsmeOnlyTagged) != 0;
    FHits->SetScale(PaintScale());
    FHits->HitTest(FSVG.get(), false, float(APosition.x()), float(APosition.y()), float(width()),
                   float(height()), 0, 0);
    return FHits->SelectedObject();
}

// lumLighten saves the fill colour in FCurrColor and lightens the fill, and lumNormal puts the
// saved colour back. Both are only done for fill objects, and one FCurrColor is shared by all
// objects. Other texts run a registered handler. Unknown texts are reported and cause no repaint.
void TQvSVGImage::RunMouseText(const QString& AText, TQvGDIObject* AObject) {
    if (AText.isEmpty() || !AObject)
        return;
    auto* filled = dynamic_cast<TQvGDIFillObject*>(AObject);
    if (AText == u"lumLighten" && filled) {
        FCurrColor = filled->FFill.GetColorARGB();
        filled->FFill.SetColorARGB(lighten(FCurrColor));
    } else if (AText == u"lumNormal" && filled) {
        filled->FFill.SetColorARGB(FCurrColor);
    } else if (const auto action = FMouseActions.constFind(AText); action != FMouseActions.cend()) {
        (*action)(AObject);
    } else {
        FSVG->Error(QStringLiteral("Unknown mouse action %1").arg(AText));
        return;
    }
    Invalidate();
}

// The modifiers are recorded before any early return. A move is handled when moves were asked for
// or enter/leave is on. OnHitTest, however, is only called for kinds in FMouseEvents. An editor
// handles no mouse events at all.
void TQvSVGImage::MouseAction(QMouseEvent* AEvent, TQvSVGControlMouseEvent AKind) {
    FLastMouseShift = AEvent->modifiers();
    const bool enterLeave = AKind == qsmeMove && (FMouseEvents & qsmeEnterLeave);
    if (FIsEditor || (!(FMouseEvents & AKind) && !enterLeave))
        return;
    TQvGDIObject* hit = HitAt(AEvent->position());
    if (hit && (FMouseEvents & AKind) && OnHitTest)
        OnHitTest(hit);
    const TQvGDIMouseEvents* texts = hit ? hit->FMouseEvents.get() : nullptr;
    if (AKind == qsmeDown && texts)
        RunMouseText(texts->FOnMouseDown, hit);
    else if (AKind == qsmeUp && texts)
        RunMouseText(texts->FOnMouseUp, hit);
    // On a change of object, the old object's mouse-out runs first, then its over text if the new
    // hit has mouse texts. Moving off every object sets FCurrMove to null.
    if (enterLeave && hit != FCurrMove) {
        // The object left may have been deleted since.
        if (FCurrMove && InDrawing(FCurrMove) && FCurrMove->FMouseEvents)
            RunMouseText(FCurrMove->FMouseEvents->FOnMouseOut, FCurrMove);
        FCurrMove = hit;
        if (texts)
            RunMouseText(texts->FOnMouseOver, hit);
    }
}

void TQvSVGImage::mousePressEvent(QMouseEvent* AEvent) { MouseAction(AEvent, qsmeDown); }
void TQvSVGImage::mouseReleaseEvent(QMouseEvent* AEvent) { MouseAction(AEvent, qsmeUp); }
void TQvSVGImage::mouseMoveEvent(QMouseEvent* AEvent) { MouseAction(AEvent, qsmeMove); }

// Leaving the widget ends any hover, so the last object's mouse-out runs and the next entry starts
// from no object.
void TQvSVGImage::leaveEvent(QEvent* AEvent) {
    QWidget::leaveEvent(AEvent);
    if ((FMouseEvents & qsmeEnterLeave) && FCurrMove && InDrawing(FCurrMove) &&
        FCurrMove->FMouseEvents)
        RunMouseText(FCurrMove->FMouseEvents->FOnMouseOut, FCurrMove);
    FCurrMove = nullptr;
}
