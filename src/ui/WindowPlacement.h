#pragma once
// Windows on the screen: bounds moved and shrunk so a window lies wholly on
// the screen, and the program's forms (its register windows and dialogs)
// remembered per user where the user left them.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// ABounds (the inner area of a window) moved and, where it is larger than the
// screen, shrunk so that it and the frame around it lie inside AAvailable.
QRect FitToScreen(const QRect& ABounds, const QRect& AAvailable, const QMargins& AFrame = {});

// The available area (without task bars) of the screen that holds the centre
// of ABounds, else of the primary screen.
QRect AvailableAreaFor(const QRect& ABounds);

// The frame the window system draws around AWindow; before the window is
// shown there is none to measure, so room for a title bar and borders is
// assumed.
QMargins FrameOf(const QWidget* AWindow);

// Watches every window of the application: a form of the program ("Tfrm..."
// dialogs) opens where the user last left it, from section "Windows" of
// AIniFile, and is stored there when it closes; any form is kept on the
// screen. Forms never placed before open where Qt puts them: centred over
// their owner.
class TWindowPlacement : public QObject {
public:
    TWindowPlacement(const QString& AIniFile, QObject* AParent);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Restore(QWidget* AWindow) const;
    void Store(const QWidget* AWindow) const;

    QString FIniFile;
};
