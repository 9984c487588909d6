// Start-up settings of the main window: paths, window bounds, the last
// document type and default templates, the first-run check.

#include "Main.h"
#include "MainActions.h"

#include "CommonFuncs.h"
#include "DbFiles.h"
#include "InstallRegistry.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "QvFMXListView.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

const TIniKey<const char*>* DefTemplateKey(TLNotaDocType AType) {
    switch (AType) {
    case lndtWaybill:
        return &SysVarKeys::DefTemplateWaybill;
    case lndtCMR:
        return &SysVarKeys::DefTemplateCMR;
    case lndtDeliveryNote:
        return &SysVarKeys::DefTemplateDeliveryNote;
    default:
        return nullptr;
    }
}

} // namespace

QPoint DefaultWindowOrigin(const QSize& AScreen) {
    const auto origin = [](int AExtent) {
        return std::max(0, int(std::lround(AExtent / 2.0 - 600)));
    };
    return {origin(AScreen.width()), origin(AScreen.height())};
}

void TfrmMain::Setup() {
    ProgSysVarPath = DefaultSysVarPath();
    setWindowTitle(QStringLiteral("Quorvel Lastnota 5"));
    ReadSysvar();
    CreateSurface();
    lvTemplates->Columns().Add(LangText(QStringLiteral("Namn"), QStringLiteral("Name")), 150)
        ->SetAutoSize(true);
    lvTemplates->SetShowColumns(true);
    lvSaved->Columns()
        .Add(LangText(QStringLiteral("Mottagare/Ort"), QStringLiteral("Receiver/City")), 150)
        ->SetAutoSize(true);
    lvSaved->Columns().Add(LangText(QStringLiteral("Datum"), QStringLiteral("Date")), 75);
    lvSaved->Columns().Add()->SetVisible(false); // the file name
    lvSaved->SetShowColumns(true);
}

void TfrmMain::CheckUpdate() {
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    if (!sysVar.Read(SysVarKeys::AppFirstRun))
        return;
    try {
        const QString install = ReadInstallPath();
        if (install.isEmpty())
            return;
        const QString lastnota = ITPD(install) + QStringLiteral("Data/Lastnota/");
        if (DbFiles::EntryExists(lastnota, QStringLiteral("Doc.dat")) && Hooks.UpgradeOld)
            Hooks.UpgradeOld(ITPD(install));
    } catch (const std::exception&) {
        // An unreadable earlier installation only means no upgrade is offered.
    }
}

void TfrmMain::ReadIni() {
    const TIniFile local(ProgSysVarPath + SysVarFiles::Local);
    if (const QString path = local.Read(SysVarKeys::DatabasePath); !path.isEmpty())
        ProgDataPath = ProgDocPath = ITPD(path);
    if (!QFileInfo::exists(ProgDataPath + SysVarFiles::SysVar) && Hooks.CreateNummerserie)
        Hooks.CreateNummerserie();

    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    const int last = sysVar.Read(SysVarKeys::DocLast);
    for (TLNotaDocType type : {lndtWaybill, lndtCMR, lndtDeliveryNote})
        FDefTempates[type] = sysVar.Read(*DefTemplateKey(type));

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = DefaultWindowOrigin(screen ? screen->size() : QSize());
    const QString window = QLatin1String(SysVarKeys::WindowLeft.Section);
    // Bounds an earlier version kept in the shared file still place the
    // window of a user who has none of their own yet.
    const TIniFile& bounds = local.SectionExists(window) ? local : sysVar;
    const QRect stored(
        bounds.ReadInteger(window, QLatin1String(SysVarKeys::WindowLeft.Ident), origin.x()),
        bounds.ReadInteger(window, QLatin1String(SysVarKeys::WindowTop.Ident), origin.y()),
        bounds.Read(SysVarKeys::WindowWidth), bounds.Read(SysVarKeys::WindowHeight));
    // The first size, made for a large screen, and bounds left on a larger or
    // a second screen are brought onto the screen there is.
    setGeometry(FitToScreen(stored, AvailableAreaFor(stored), FrameOf(this)));

    const auto type = static_cast<TLNotaDocType>(last);
    FillTemplates(type);
    FillSaved(type);
    if (last >= lndtWaybill && last <= lndtDeliveryNote) {
        // A type the program cannot show (yet) gives way to the first one it can.
        QAction* action = Action(QLatin1String(kNewDocActions[last]));
        for (int other = lndtWaybill; !action->isEnabled() && other <= lndtDeliveryNote; ++other)
            action = Action(QLatin1String(kNewDocActions[other]));
        if (action->isEnabled())
            action->trigger();
    }
}

void TfrmMain::WriteIni() {
    TIniFile local(ProgSysVarPath + SysVarFiles::Local);
    local.BeginUpdate();
    local.Write(SysVarKeys::DatabasePath, ProgDataPath);
    // Each workstation's own: the shared file would give every user the
    // bounds of whoever closed the program last.
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    local.Write(SysVarKeys::WindowLeft, bounds.left());
    local.Write(SysVarKeys::WindowTop, bounds.top());
    local.Write(SysVarKeys::WindowWidth, bounds.width());
    local.Write(SysVarKeys::WindowHeight, bounds.height());
    local.EndUpdate();

    TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    sysVar.BeginUpdate();
    // With no document shown the stored choice stays for the next start.
    if (FCurrDocType != lndtUnknown)
        sysVar.Write(SysVarKeys::DocLast, int(FCurrDocType));
    for (TLNotaDocType type : {lndtWaybill, lndtCMR, lndtDeliveryNote})
        sysVar.Write(*DefTemplateKey(type), FDefTempates[type]);
    sysVar.Write(SysVarKeys::AppFirstRun, false);
    sysVar.EndUpdate();
}
