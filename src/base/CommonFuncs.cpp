#include "CommonFuncs.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

QLocale StrictCLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
}

QString CFloatToStr(double value)
{
    return StrictCLocale().toString(value, 'g', 15);
}

double CStrToFloatDef(const QString& text, double def)
{
    bool ok = false;
    const double value = StrictCLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : def;
}

// Only the decimal separator of the user's settings is used, never its digit
// grouping, minus sign or exponent symbol: the text must read back here and
// stay readable in files a Windows program of ours wrote before.
QString UserDecimalPoint()
{
    return QLocale().decimalPoint();
}

} // namespace

QString ITPD(const QString& name)
{
#ifdef Q_OS_WIN
    QString path = QDir::fromNativeSeparators(name);
#else
    QString path = name;
#endif
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

int CPos(QChar c, const QString& s)
{
    const qsizetype index = s.indexOf(c);
    return index < 0 ? -1 : static_cast<int>(index) + 1;
}

QString GetFirstWord(QChar c, QString& s)
{
    const qsizetype index = s.indexOf(c);
    QString word;
    if (index < 0) {
        word = s;
        s.clear();
    } else {
        word = s.left(index);
        s.remove(0, index + 1);
    }
    return word;
}

int StrToIntDef(const QString& text, int def)
{
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    if (digits.isEmpty() || !digits.front().isLetterOrNumber())
        return def; // no second sign, no blanks inside
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return def;
    const qlonglong value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(value);
}

QString FloatToStr(double value)
{
    QString text = CFloatToStr(value);
    text.replace(QLatin1Char('.'), UserDecimalPoint());
    return text;
}

double StrToFloatDef(const QString& text, double def)
{
    const QString point = UserDecimalPoint();
    QString c = text;
    if (point != QLatin1String(".")) {
        if (c.contains(QLatin1Char('.')))
            return def;
        c.replace(point, QStringLiteral("."));
    }
    return CStrToFloatDef(c, def);
}

QString XmlFloatToStr(double value)
{
    return CFloatToStr(value);
}

double XmlStrToFloatDef(const QString& text, double def)
{
    return CStrToFloatDef(text, def);
}

QString XmlDateTimeToStr(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return QString::asprintf("%d-%.2d-%.2dT%.2d:%.2d:%.2dZ", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second());
}

double CmToPix(double cm, double dpi)
{
    return cm / 2.54 * (dpi / 96.0);
}

bool LNotaDocIsVersion5(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(50).contains("utf-8");
}
