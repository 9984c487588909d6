#pragma once
// An SVG of the size of a full freight form: 300 input-field placeholders,
// 800 texts (some with spans), 200 lines and 200 rectangles in labelled
// groups, about 1 500 objects in all, on an A4 page in user units.

#include <QByteArray>
#include <QStringList>

QByteArray FullFormSvg();
// The ids of the drawing's objects, as written (for lookups).
QStringList FullFormIds();
