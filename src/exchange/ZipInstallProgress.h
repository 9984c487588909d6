#pragma once
// The installation zip written or read under a progress dialog modal to the
// window it is started from: what is being done, a bar for the step, and
// "Avbryt", which stops the work and leaves everything as it was.

class QWidget;
class QString;
class TDM1;

enum class TZipRun { Done, Failed, Cancelled };

// ExportZipped and ImportZipped with the dialog; they show their messages.
TZipRun ExportZippedWithProgress(QWidget* AParent, TDM1& ADM, const QString& AZipFile);
TZipRun ImportZippedWithProgress(QWidget* AParent, TDM1& ADM, const QString& AZipFile);
