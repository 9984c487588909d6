#pragma once
// The user's own picture on a drawing: the image object "imgLogo" gets the
// picture and place that a settings file's section "Logotype" names, or is
// hidden when that names no readable picture.

#include <QString>

class TQvGDIManager;

// AUnitsPerCm: drawing units per centimetre of the settings.
void PlaceLogo(TQvGDIManager& ASVG, const QString& AIniFile, double AUnitsPerCm);
