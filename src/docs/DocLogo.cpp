#include "DocLogo.h"

#include "IniFile.h"
#include "QvGDIBitmap.h"
#include "QvGDIImageObject.h"
#include "QvGDIManager.h"
#include "SysVarKeys.h"

#include <QFileInfo>

// Looks up "imgLogo" and leaves the drawing untouched when there is none. A missing, empty or
// unloadable picture file hides the object. Otherwise the position and size, kept in centimetres
// in the settings, are converted to drawing units and the object is shown.
void PlaceLogo(TQvGDIManager& ASVG, const QString& AIniFile, double AUnitsPerCm)
{
    auto* logo = dynamic_cast<TQvGDIImageObject*>(ASVG.Find(QStringLiteral("imgLogo")));
    if (!logo)
        return;
    const TIniFile ini(AIniFile);
    const QString file = ini.Read(SysVarKeys::LogotypeFilename);
    if (file.isEmpty() || !QFileInfo(file).isFile() || !logo->Bitmap()->LoadFromFile(file)) {
        logo->FVisible->SetAsBoolean(false);
        return;
    }
    // For example, 2.5 cm at 40 units per cm gives 100.
    const auto units = [AUnitsPerCm](double ACm) { return float(ACm * AUnitsPerCm); };
    logo->SetRect(units(ini.Read(SysVarKeys::LogotypeHoriz)), units(ini.Read(SysVarKeys::LogotypeVert)),
                  units(ini.Read(SysVarKeys::LogotypeWidth)), units(ini.Read(SysVarKeys::LogotypeHeight)));
    logo->FVisible->SetAsBoolean(true);
}
