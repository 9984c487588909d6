// lnota doc show FILE [--data DIR]: a saved document or template loaded into
// its form, one line per live control that holds something, in the order
// of the template: name, tab, the text as the form shows it ("1" for a
// ticked check box).

#include "CliDoc.h"
#include "CliSubVerb.h"
#include "CliText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextStream>

namespace {

// What a control shows; empty for one that holds nothing.
QString ShownText(const QWidget* AControl)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(AControl))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(AControl))
        return memo->toPlainText();
    if (const auto* box = qobject_cast<const QCheckBox*>(AControl))
        return box->isChecked() ? QStringLiteral("1") : QString();
    return {};
}

int Show(const QStringList& AArgs)
{
    QTextStream err(stderr);
    QStringList args = AArgs;
    QString dataDir;
    if (!TakeCliOption(args, QStringLiteral("--data"), dataDir) || args.size() != 1) {
        err << "usage: lnota doc show FILE [--data DIR]\n";
        return 2;
    }
    try {
        const TCliDoc doc(args[0], dataDir);
        QTextStream out(stdout);
        for (const QWidget* control : doc.Controls()) {
            const QString text = ShownText(control);
            if (!control->isHidden() && !text.isEmpty())
                out << control->objectName() << '\t' << CliEscaped(text) << '\n';
        }
    } catch (const TCliDocError& e) {
        err << "lnota doc show: " << e.Message << '\n';
        return e.Status;
    }
    return 0;
}

const CliSubVerb verb("doc", "show", "FILE [--data DIR]",
                      "print the filled fields of a saved document or template in the order of its "
                      "form: name, text (tab-separated)",
                      Show);

} // namespace
