#pragma once
// The program's own files in the Qt resource system, found by name without
// regard to letter case (names written on Windows).

#include <QString>

// The resource path (":/resources/...") whose file name, with or without
// its extension, or whose path below ":/resources/" equals AName ignoring
// case; empty when there is none.
QString QvGDIFindResource(const QString& name);
