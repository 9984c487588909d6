/*
 * A field object reads and writes one column of its table's current record through FTable at
 * FIndex. Every value written passes through Normalized, which converts it to the field's declared
 * type or throws EDbError naming the field. The As getters convert stored values back, giving 0,
 * empty text or an invalid date-time for null. Text input is parsed as ISO or locale dates and
 * through TryStrToFloat for numbers.
 */
#include "DbField.h"

#include "CommonFuncs.h"
#include "DbTable.h"

#include <QLocale>

#include <cmath>

namespace {

QLocale userLocale()
{
    // The system locale without group separators, used here for the short date and time formats.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

double parseFloat(const QString& text, const QString& field)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EDbError(QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                           .arg(text, field));
    return value;
}

qint64 parseInteger(const QString& text, const QString& field)
{
    bool ok = false;
    // Leading and trailing blanks are dropped: " 42 " gives 42, while "4.2" or "" throw.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EDbError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                           .arg(text, field));
    return value;
}

QDateTime parseDateTime(const QString& text, const QString& field)
{
    // Three formats are tried in order: ISO with milliseconds, the locale's short date and time,
    // then the locale's short date at midnight; the first valid one wins.
    QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid())
        value = userLocale().toDateTime(text.trimmed(), QLocale::ShortFormat);
    if (!value.isValid()) {
        const QDate date = userLocale().toDate(text.trimmed(), QLocale::ShortFormat);
        if (date.isValid())
            value = date.startOfDay();
    }
    if (!value.isValid())
        throw EDbError(
            QStringLiteral("'%1' is not a valid date and time for field '%2'").arg(text, field));
    return value;
}

qint32 checkedInteger(qint64 value, const QString& field)
{
    // For example, 3000000000 exceeds qint32 and throws, while -5 passes.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw EDbError(QStringLiteral("%1 is out of range for field '%2'").arg(value).arg(field));
    return qint32(value);
}

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

} // namespace

QVariant TDbField::Raw() const { return FTable ? FTable->CurrentValue(FIndex) : QVariant(); }

bool TDbField::IsNull() const { return Raw().isNull(); }

QVariant TDbField::Normalized(const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    // Blank text clears numeric and date fields instead of failing to parse; string and memo
    // fields keep it as given.
    const bool emptyText = isText(value) && value.toString().trimmed().isEmpty();
    switch (FDef.DataType) {
    case TDbFieldType::ftString:
    case TDbFieldType::ftMemo:
        // Date-times stored in text fields become ISO text with milliseconds, the first format
        // parseDateTime reads back.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(Qt::ISODateWithMs);
        return value.toString();
    case TDbFieldType::ftAutoInc:
    case TDbFieldType::ftInteger:
        if (emptyText)
            return {};
        if (isText(value))
            return checkedInteger(parseInteger(value.toString(), FDef.Name), FDef.Name);
        if (value.typeId() == QMetaType::Double)
            return checkedInteger(std::llround(value.toDouble()), FDef.Name);
        return checkedInteger(value.toLongLong(), FDef.Name);
    case TDbFieldType::ftFloat:
        if (emptyText)
            return {};
        return isText(value) ? parseFloat(value.toString(), FDef.Name) : value.toDouble();
    case TDbFieldType::ftDateTime:
        if (emptyText)
            return {};
        if (isText(value))
            return parseDateTime(value.toString(), FDef.Name);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay();
        return value.toDateTime();
    }
    // Reached only for a type value outside the switch; the value is stored unchanged.
    return value;
}

QString TDbField::AsString() const
{
    const QVariant value = Raw();
    if (value.isNull())
        return {};
    switch (FDef.DataType) {
    case TDbFieldType::ftFloat: return FloatToStrShortest(value.toDouble());
    case TDbFieldType::ftDateTime:
        // Shown in the locale's short format, which parseDateTime also accepts, so a displayed
        // value can be typed back in.
        return userLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    default: return value.toString();
    }
}

qint32 TDbField::AsInteger() const
{
    const QVariant value = Raw();
    // Null reads as 0, the same as a stored 0; IsNull tells the two apart.
    if (value.isNull())
        return 0;
    switch (FDef.DataType) {
    case TDbFieldType::ftString:
    case TDbFieldType::ftMemo:
        return checkedInteger(parseInteger(value.toString(), FDef.Name), FDef.Name);
    // A float field read as an integer is rounded as Normalized does: 7.5 gives 8.
    case TDbFieldType::ftFloat: return checkedInteger(std::llround(value.toDouble()), FDef.Name);
    default: return value.toInt();
    }
}

double TDbField::AsFloat() const
{
    const QVariant value = Raw();
    if (value.isNull())
        return 0;
    // Text values are parsed, so a string field holding a number can be read as a float.
    if (isText(value))
        return parseFloat(value.toString(), FDef.Name);
    return value.toDouble();
}

QDateTime TDbField::AsDateTime() const
{
    const QVariant value = Raw();
    if (value.isNull())
        return {};
    if (isText(value))
        return parseDateTime(value.toString(), FDef.Name);
    return value.toDateTime();
}

QVariant TDbField::AsVariant() const { return Raw(); }

void TDbField::Assign(const QVariant& value)
{
    // Without a table there is nowhere to store the value, and it is not normalized either.
    if (!FTable)
        throw EDbError(QStringLiteral("Field '%1' has no table").arg(FDef.Name));
    FTable->SetCurrentValue(FIndex, Normalized(value));
}

void TDbField::SetAsString(const QString& value) { Assign(value); }
void TDbField::SetAsInteger(qint32 value) { Assign(value); }
void TDbField::SetAsFloat(double value) { Assign(value); }
void TDbField::SetAsDateTime(const QDateTime& value)
{
    // An invalid date-time is written as null rather than as an invalid value.
    Assign(value.isValid() ? QVariant(value) : QVariant());
}
void TDbField::SetAsVariant(const QVariant& value) { Assign(value); }
void TDbField::Clear() { Assign(QVariant()); }
