/*
 * Runs ExportZipped or ImportZipped under a window-modal QProgressDialog through a scoped helper.
 * The helper fills the options' callbacks and, while it lives, replaces the data module's
 * OnProgress hook, restoring the previous hook in its destructor. Status texts reset the bar,
 * shares of 0..1 are scaled to 0..kSteps, and the cancel check pumps events at most every 50 ms so
 * the "Avbryt" click is noticed. The boolean result becomes Done, or else Cancelled or Failed
 * depending on whether the dialog was canceled.
 */
#include "ZipInstallProgress.h"

#include "DM.h"
#include "ZipInstall.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace {

// Bar resolution: a share of 0.25 sets the value 250.
constexpr int kSteps = 1000;

// The dialog and the options and data-module listeners that feed it, for
// the time of one export or import.
class TZipProgress {
public:
    // The data module's hook is moved into FPrevious before being replaced, and the destructor
    // moves it back. Copies are deleted so the hook is restored exactly once, and ADM must outlive
    // this object.
    TZipProgress(QWidget* AParent, TDM1& ADM, const QString& ATitle)
        : FDM(ADM), FDialog(QString(), QStringLiteral("Avbryt"), 0, kSteps, AParent),
          FPrevious(std::move(ADM.OnProgress))
    {
        FDialog.setWindowTitle(ATitle);
        FDialog.setWindowModality(Qt::WindowModal);
        // The dialog shows at once, and reaching the maximum neither hides nor resets it, so it
        // stays up until Outcome hides it.
        FDialog.setMinimumDuration(0);
        FDialog.setAutoClose(false);
        FDialog.setAutoReset(false);
        FDialog.show();
        FIdle.start();
        Options.OnStatus = [this](const QString& AText) { status(AText, 0); };
        Options.OnProgress = [this](double AShare) { FDialog.setValue(int(AShare * kSteps)); };
        // Asked after every row: the clicks are looked at now and then only.
        Options.Cancelled = [this] {
            // Cancelled runs after every row, so events are processed at most once per 50 ms
            // rather than on each call.
            if (FIdle.elapsed() >= 50) {
                QCoreApplication::processEvents();
                FIdle.restart();
            }
            return FDialog.wasCanceled();
        };
        ADM.OnProgress = [this](TDM1* ASender) {
            // A table's begin shows its name and resets the bar, progress scales the module's
            // share, and end fills the bar.
            switch (ASender->PrState) {
            case qdpBegin: status(QStringLiteral("Importerar %1...").arg(ASender->PrName), 0); break;
            case qdpProgress: FDialog.setValue(int(ASender->Progress * kSteps)); break;
            case qdpEnd: FDialog.setValue(kSteps); break;
            }
        };
    }
    ~TZipProgress() { FDM.OnProgress = std::move(FPrevious); }
    TZipProgress(const TZipProgress&) = delete;
    TZipProgress& operator=(const TZipProgress&) = delete;

    TZipInstallOptions Options;

    TZipRun Outcome(bool ADone)
    {
        FDialog.hide();
        // A false result after "Avbryt" counts as Cancelled, and any other false result counts as
        // Failed.
        return ADone ? TZipRun::Done : FDialog.wasCanceled() ? TZipRun::Cancelled : TZipRun::Failed;
    }

private:
    void status(const QString& AText, int AValue)
    {
        FDialog.setLabelText(AText);
        FDialog.setValue(AValue);
        QCoreApplication::processEvents();
    }

    TDM1& FDM;
    QProgressDialog FDialog;
    std::function<void(TDM1*)> FPrevious;
    QElapsedTimer FIdle;
};

} // namespace

TZipRun ExportZippedWithProgress(QWidget* AParent, TDM1& ADM, const QString& AZipFile)
{
    // The helper lives until the return, so the data module's hook is restored only after the run
    // and Outcome are done.
    TZipProgress progress(AParent, ADM, QStringLiteral("Spara installationen som Zip"));
    return progress.Outcome(ExportZipped(ADM, AZipFile, progress.Options));
}

TZipRun ImportZippedWithProgress(QWidget* AParent, TDM1& ADM, const QString& AZipFile)
{
    TZipProgress progress(AParent, ADM, QStringLiteral("Importera Zippad installation"));
    return progress.Outcome(ImportZipped(ADM, AZipFile, progress.Options));
}
