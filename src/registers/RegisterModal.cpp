/*
 * Keeps one process-wide runner in a function-local static; RunModal calls it when set, and
 * QDialog::exec otherwise.
 */
#include "RegisterModal.h"

namespace {

TModalRunner& CurrentRunner()
{
    static TModalRunner runner;
    return runner;
}

} // namespace

int RunModal(QDialog& ADialog)
{
    const TModalRunner& runner = CurrentRunner();
    return runner ? runner(ADialog) : ADialog.exec();
}

TModalRunner SetModalRunner(TModalRunner ARunner)
{
    return std::exchange(CurrentRunner(), std::move(ARunner));
}
