#include "WindowPlacement.h"

#include "IniFile.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Windows");
// A dynamic property on the window itself, so a newly created instance of a form is restored
// again.
const char* const kPlaced = "lnotaPlaced";
// What a title bar and the borders need, for windows whose frame cannot be
// measured yet.
constexpr QMargins kFrameAllowance(8, 32, 8, 8);

// One window of the program whose bounds are remembered; message boxes, file
// choosers and other windows of Qt are placed by Qt alone.
bool IsProgramForm(const QObject* AObject)
{
    // Only QDialog windows count; Qt's own dialog classes have names starting with "Q", not
    // "Tfrm".
    const auto* dialog = qobject_cast<const QDialog*>(AObject);
    return dialog && dialog->isWindow() &&
           QLatin1String(dialog->metaObject()->className()).startsWith(QLatin1String("Tfrm"));
}

QString Key(const QWidget* AWindow)
{
    // Keyed by class name, so every instance of one form class shares a single entry.
    return QString::fromLatin1(AWindow->metaObject()->className());
}

} // namespace

QRect FitToScreen(const QRect& ABounds, const QRect& AAvailable, const QMargins& AFrame)
{
    // Example: available 0,0 1920x1040 with the frame allowance gives room 8,32 1904x1000. Bounds
    // at 1800,-10 sized 800x600 keep their size, and left is clamped to 8..1112 (giving 1112) and
    // top to 32..432 (giving 32). The size is shrunk first, so each clamp's low limit never
    // exceeds its high limit.
    const QRect room = AAvailable.marginsRemoved(AFrame);
    QRect fitted(ABounds.topLeft(),
                 QSize(std::min(ABounds.width(), room.width()),
                       std::min(ABounds.height(), room.height())));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() - fitted.height() + 1));
    return fitted;
}

QRect AvailableAreaFor(const QRect& ABounds)
{
    // The centre can lie off every screen, for example on a removed monitor; then the primary
    // screen is used.
    const QScreen* screen = QGuiApplication::screenAt(ABounds.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the bounds themselves serve as the area.
    return screen ? screen->availableGeometry() : ABounds;
}

QMargins FrameOf(const QWidget* AWindow)
{
    const QRect frame = AWindow->frameGeometry();
    const QRect inner = AWindow->geometry();
    // A hidden window, or one whose frame equals its inner area, gets the assumed allowance.
    if (AWindow->isVisible() && frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    return kFrameAllowance;
}

TWindowPlacement::TWindowPlacement(const QString& AIniFile, QObject* AParent)
    : QObject(AParent), FIniFile(AIniFile)
{
}

bool TWindowPlacement::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Only the first Show of a form instance restores; later shows keep wherever the user has
    // moved it.
    if (AEvent->type() == QEvent::Show && IsProgramForm(AWatched) &&
        !AWatched->property(kPlaced).toBool()) {
        AWatched->setProperty(kPlaced, true);
        Restore(static_cast<QWidget*>(AWatched));
    } else if (AEvent->type() == QEvent::Hide && IsProgramForm(AWatched) &&
               AWatched->property(kPlaced).toBool()) {
        // Only forms restored by this filter are stored, and each hide overwrites the entry.
        Store(static_cast<const QWidget*>(AWatched));
    }
    // The event is passed on and never consumed.
    return QObject::eventFilter(AWatched, AEvent);
}

void TWindowPlacement::Restore(QWidget* AWindow) const
{
    const QStringList stored =
        TIniFile(FIniFile).ReadString(kSection, Key(AWindow), QString()).split(QLatin1Char(','));
    bool ok[4] = {};
    // The stored text is "left,top,width,height", for example "100,50,640,480". Text such as
    // "100,50,abc,480", any other field count, or a zero size fails the check below and takes the
    // fallback.
    const QRect remembered = stored.size() == 4 ? QRect(stored[0].toInt(&ok[0]), stored[1].toInt(&ok[1]),
                                                        stored[2].toInt(&ok[2]), stored[3].toInt(&ok[3]))
                                                : QRect();
    if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && remembered.isValid()) {
        AWindow->setGeometry(FitToScreen(remembered, AvailableAreaFor(remembered), FrameOf(AWindow)));
        return;
    }
    // The dialog centres itself over its owner right after this (a move
    // here would stop that); it only has to fit onto the owner's screen.
    const QWidget* owner = AWindow->parentWidget() ? AWindow->parentWidget()->window() : AWindow;
    const QRect area = AvailableAreaFor(owner->geometry());
    // The position fed in is a throwaway; only the fitted size is applied. Example: a 1200x900
    // dialog on a 1280x800 area gets at most 1264x760 of room, so it becomes 1200x760.
    AWindow->resize(FitToScreen(QRect(area.topLeft(), AWindow->size()), area, FrameOf(AWindow)).size());
}

void TWindowPlacement::Store(const QWidget* AWindow) const
{
    // A maximized window stores its normal bounds, so it does not reopen at full-screen size. Like
    // FitToScreen's input, geometry is the inner area without the frame.
    const QRect bounds = AWindow->isMaximized() ? AWindow->normalGeometry() : AWindow->geometry();
    TIniFile(FIniFile).WriteString(kSection, Key(AWindow),
                                   QStringLiteral("%1,%2,%3,%4")
                                       .arg(bounds.left())
                                       .arg(bounds.top())
                                       .arg(bounds.width())
                                       .arg(bounds.height()));
}
