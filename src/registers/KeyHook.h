#pragma once
// Lets a window act on the keys of one of its controls before the control
// does, without a subclass of the control.

#include <QObject>

#include <functional>

class QKeyEvent;

// Calls AHandler with every key press AControl receives; a handler that
// returns true has used the key and the control does not see it.
void InstallKeyHook(QObject* AControl, std::function<bool(QKeyEvent*)> AHandler);
