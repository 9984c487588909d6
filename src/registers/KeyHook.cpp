/*
 * Attaches a filter object to a control, which hands each key press to a handler before the
 * control sees it.
 */
#include "KeyHook.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

class TKeyHook : public QObject {
public:
    // Parented to the control, so the hook is deleted together with it.
    TKeyHook(QObject* AControl, std::function<bool(QKeyEvent*)> AHandler)
        : QObject(AControl), FHandler(std::move(AHandler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress)
            return FHandler(static_cast<QKeyEvent*>(AEvent));
        // Every event other than a key press passes on to the control.
        return false;
    }

private:
    std::function<bool(QKeyEvent*)> FHandler;
};

} // namespace

void InstallKeyHook(QObject* AControl, std::function<bool(QKeyEvent*)> AHandler)
{
    AControl->installEventFilter(new TKeyHook(AControl, std::move(AHandler)));
}
