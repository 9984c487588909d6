// lnota barcode: the module string of a bar code, or the symbol as a PNG drawn
// through the screen canvas adapter, for checking labels and scanners.
#include "CliVerb.h"

#include "QvGDIBarcode.h"
#include "QvGDIBarcodeImage.h"

#include <QTextStream>

#include <optional>

namespace {

// Filled in by parse. type stays -1 until both positional arguments are accepted. An empty width
// or height leaves that side of the image to the image size's own default.
struct BarcodeArgs {
    int type = -1;
    QString text;
    bool modules = false;
    bool humanReadable = false;
    QString png;
    std::optional<int> width;
    std::optional<int> height;
};

// Accepts only whole numbers from 1 to 20000. For example "300" gives 300, while "0", "-5",
// "20001" and "abc" give nullopt.
std::optional<int> positiveNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value <= 20000 ? std::optional<int>(value) : std::nullopt;
}

// Returns an error text, empty when the arguments are fine.
QString parse(const QStringList& args, BarcodeArgs& out) {
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A value option that stands last, such as a trailing "--png", fails this test and falls
        // through to the "unknown or incomplete option" branch.
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--modules")) {
            out.modules = true;
        } else if (arg == QLatin1String("--text")) {
            out.humanReadable = true;
        } else if (arg == QLatin1String("--png") && hasValue) {
            out.png = args[++i];
        } else if ((arg == QLatin1String("--width") || arg == QLatin1String("--height")) &&
                   hasValue) {
            // The value is consumed even when it is rejected. The error then returns at once and
            // names the option that was given.
            const std::optional<int> value = positiveNumber(args[++i]);
            if (!value)
                return QStringLiteral("%1 needs a whole number from 1 to 20000").arg(arg);
            (arg == QLatin1String("--width") ? out.width : out.height) = value;
        } else if (arg.startsWith(QLatin1String("--"))) {
            // This also catches any "--" word other than the five options above, since the value
            // options only match when a value follows.
            return QStringLiteral("unknown or incomplete option %1").arg(arg);
        } else {
            positional << arg;
        }
    }
    // Options may stand before, between or after TYPE and TEXT. Only the count of the remaining
    // words is checked.
    if (positional.size() != 2)
        return QStringLiteral("expected TYPE and TEXT");
    if (out.modules && !out.png.isEmpty())
        return QStringLiteral("--modules and --png exclude each other");
    // A negative result means the name or number matches no known type.
    out.type = QvGDIBarcodeTypeFromString(positional[0]);
    if (out.type < 0)
        return QStringLiteral("unknown bar code type \"%1\"").arg(positional[0]);
    out.text = positional[1];
    return {};
}

int run(const QStringList& rawArgs) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    BarcodeArgs args;
    const QString error = parse(rawArgs, args);
    if (!error.isEmpty()) {
        err << "lnota barcode: " << error << "\n";
        return 1;
    }
    TQvGDIBarcode barcode;
    barcode.SetType_(static_cast<TQvGDIBarcodeType>(args.type));
    barcode.SetText(args.text);
    const std::string data = barcode.MakeData(); // throws for types without an encoder
    // Valid is read only after MakeData has encoded the text, so it reflects this text under this
    // type.
    if (!barcode.Valid()) {
        err << "lnota barcode: \"" << args.text << "\" cannot be encoded as "
            << QvGDIBarcodeNames[args.type] << "\n";
        return 1;
    }
    // Without --png the module string is printed, so --modules changes no output and only serves
    // to rule out --png.
    if (args.png.isEmpty()) {
        out << QString::fromLatin1(data) << "\n";
        return 0;
    }
    TQvGDIBarcodeImageSize size;
    // An absent width is passed as 0. An absent height keeps the height of the default-constructed
    // size.
    size.width = args.width.value_or(0);
    size.height = args.height.value_or(size.height);
    size.showText = args.humanReadable;
    // A failed save gives exit status 1 and names the file.
    if (!QvGDIBarcodeImage(args.type, args.text, size).save(args.png, "PNG")) {
        err << "lnota barcode: cannot write " << args.png << "\n";
        return 1;
    }
    return 0;
}

// Registered under "barcode" when the program starts, with run as its handler.
CliVerb verb("barcode", "TYPE TEXT [--modules | --png OUT.png [--width W] [--height H] [--text]]",
             "print the module string of a bar code or draw it into a PNG (TYPE: name or number)",
             run);

} // namespace
