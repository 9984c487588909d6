#pragma once
// The shared functions that need a window system: reading a number from an
// edit and handing an address to the desktop.

class QLineEdit;
class QString;

// The edit's text read with StrToFloatDef; 0 when it is no number.
double EditToFloat(const QLineEdit* edit);

// Opens the address with the system's default handler.
void OpenURL(const QString& url);
