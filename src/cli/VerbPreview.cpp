// lnota preview: a form as its user sees it on screen, with the live input
// fields laid over the drawing and filled with sample values, for reviewing
// templates without the program.
#include "CliVerb.h"

#include "QvGDIGroupObject.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextStream>

#include <cmath>

namespace {

// The edit styles of the main window, so the preview shows the fields the
// way the documents style them.
const char* const FieldStyle =
    "QLineEdit, QPlainTextEdit { background: #F3F3F3; border: 1px solid #87CEFA; color: black; }"
    "QCheckBox { background: transparent; }";

constexpr double MaxPixels = 100.0e6;

void setShown(TQvSVGImage& view, const QString& id, bool shown) {
    if (QWidget* control = view.findChild<QWidget*>(id))
        control->setVisible(shown);
    if (TQvGDIObject* object = view.SVG()->Find(id))
        object->FVisible->SetAsBoolean(shown);
}

// One sample per line: a control or text id, a tab and the value ("\n" for
// a line break in memos, "1" ticks a check box); "-id" hides and "+id"
// shows that input field or object, as the documents do while showing a form.
void fill(TQvSVGImage& view, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + path).toStdString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'-') || line.startsWith(u'+')) {
            setShown(view, line.mid(1).trimmed(), line.startsWith(u'+'));
            continue;
        }
        const QString id = line.section(u'\t', 0, 0);
        const QString value = line.section(u'\t', 1).replace(QLatin1String("\\n"), QLatin1String("\n"));
        if (auto* edit = view.findChild<QLineEdit*>(id))
            edit->setText(value);
        else if (auto* memo = view.findChild<QPlainTextEdit*>(id))
            memo->setPlainText(value);
        else if (auto* box = view.findChild<QCheckBox*>(id))
            box->setChecked(value == QLatin1String("1"));
        else
            view.SVG()->ObjSetText(id, value);
    }
}

int preview(const QStringList& args) {
    QTextStream err(stderr);
    QStringList files;
    QString samples;
    double scale = 1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size()) {
            bool ok = false;
            scale = args[++i].toDouble(&ok);
            if (!ok || !(scale > 0) || scale > 10) {
                err << "lnota preview: --scale needs a number above 0 and at most 10\n";
                return 1;
            }
        } else if (args[i] == QLatin1String("--fill") && i + 1 < args.size()) {
            samples = args[++i];
        } else {
            files << args[i];
        }
    }
    if (files.size() != 2) {
        err << "usage: lnota preview FILE.svg OUT.png [--scale S] [--fill SAMPLES]\n";
        return 1;
    }
    TQvSVGImage view;
    view.SetOnError([&err, &files](const QString& text) { err << files[0] << ": " << text << "\n"; });
    view.LoadFromFile(files[0]);
    const TQvGDISvgObject* root = view.SVG()->RootSVG();
    if (!root || !root->FCoords) {
        err << "lnota preview: " << files[0] << " has no page size\n";
        return 1;
    }
    const double width = std::ceil(root->FCoords->FWidth->GetAsFloat() * scale);
    const double height = std::ceil(root->FCoords->FHeight->GetAsFloat() * scale);
    if (!(width >= 1 && height >= 1) || width * height > MaxPixels) {
        err << "lnota preview: the drawing cannot be shown at scale " << scale << "\n";
        return 1;
    }
    view.SetSvgScale(float(scale));
    view.resize(int(width), int(height));
    view.setStyleSheet(QLatin1String(FieldStyle));
    view.InsertControls();
    if (!samples.isEmpty())
        fill(view, samples);
    view.Invalidate();
    if (!view.grab().save(files[1], "PNG")) {
        err << "lnota preview: cannot write " << files[1] << "\n";
        return 1;
    }
    return 0;
}

const CliVerb verb("preview", "FILE.svg OUT.png [--scale S] [--fill SAMPLES]",
                   "show a form with live input fields filled from a sample file, as a PNG",
                   preview);

} // namespace
