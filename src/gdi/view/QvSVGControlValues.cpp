/*
 * Parses the drawing's line-based property assignments into name and value pairs, then applies
 * each pair to a Qt widget through its meta-object. The whole text is parsed before any assignment
 * is made, so a syntax error changes nothing. Assignments then run in order, and the first failing
 * one throws while earlier ones stay applied. Drawing property names are mapped to Qt property
 * names, with Text chosen by the widget's class.
 */
#include "QvSVGControlValues.h"

#include "QvGDITypes.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// Every parse and apply fault leaves through here as EQvGDIError.
[[noreturn]] void fail(const QString& AText) { throw EQvGDIError(AText); }

// Single-quoted text; a doubled quote inside stands for one.
QString unquote(QStringView AText, QStringView ALine) {
    QString result;
    result.reserve(AText.size());
    // Starts at 1, past the opening quote the caller checked. Two quotes in a row add one quote,
    // and a lone quote must be the last character. Example: 'it''s' gives it's, 'a'b fails as an
    // invalid value, and 'abc fails as unterminated.
    for (qsizetype i = 1; i < AText.size(); ++i) {
        if (AText[i] != u'\'') {
            result += AText[i];
            continue;
        }
        if (i + 1 < AText.size() && AText[i + 1] == u'\'') {
            result += u'\'';
            ++i;
            continue;
        }
        if (i + 1 != AText.size())
            fail(QStringLiteral("Invalid property value: %1").arg(ALine));
        return result;
    }
    fail(QStringLiteral("Unterminated string: %1").arg(ALine));
}

// The order decides the type: quoted text first, then True or False in any case, then integers
// before doubles. So "12" stays an Int, while "1.5" and "1e3" become a Double. An unquoted word
// fails.
QVariant parseValue(QStringView AText, QStringView ALine) {
    if (AText.startsWith(u'\''))
        return unquote(AText, ALine);
    if (AText.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (AText.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    if (const int whole = AText.toInt(&ok); ok)
        return whole;
    if (const double number = AText.toDouble(&ok); ok)
        return number;
    fail(QStringLiteral("Invalid property value: %1").arg(ALine));
}

// Letters, digits and underscores only, with no leading digit; an empty name fails. Example:
// "Max_Length" passes and "2x" fails.
bool isIdentifier(QStringView AName) {
    if (AName.isEmpty() || AName[0].isDigit())
        return false;
    for (QChar c : AName)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

// The desktop controls' property names as the drawings use them, mapped to
// the Qt property of the hosting widget class.
QByteArray qtPropertyName(const QWidget& AControl, const QString& AName) {
    static const struct {
        const char* FName;
        const char* FQtName;
    } names[] = {{"TextPrompt", "placeholderText"}, {"IsChecked", "checked"},
                 {"Enabled", "enabled"},            {"Visible", "visible"},
                 {"ReadOnly", "readOnly"},          {"MaxLength", "maxLength"},
                 {"Hint", "toolTip"},               {"Value", "value"}};
    // Text maps to plainText for QPlainTextEdit, currentText for QComboBox and text otherwise. An
    // unmapped name returns an empty array, which assign reports as a missing property.
    if (AName.compare(u"Text", Qt::CaseInsensitive) == 0) {
        if (qobject_cast<const QPlainTextEdit*>(&AControl))
            return "plainText";
        if (qobject_cast<const QComboBox*>(&AControl))
            return "currentText";
        return "text";
    }
    for (const auto& entry : names)
        if (AName.compare(QLatin1String(entry.FName), Qt::CaseInsensitive) == 0)
            return entry.FQtName;
    return {};
}

void assign(QWidget& AControl, const TQvSVGAssignment& AAssignment) {
    const QByteArray qtName = qtPropertyName(AControl, AAssignment.FName);
    const QMetaObject* meta = AControl.metaObject();
    // An empty name gives -1, so unmapped names, properties the widget lacks and read-only
    // properties all give the same error.
    const int index = qtName.isEmpty() ? -1 : meta->indexOfProperty(qtName.constData());
    if (index < 0 || !meta->property(index).isWritable())
        fail(QStringLiteral("Property %1 does not exist").arg(AAssignment.FName));
    const QMetaProperty property = meta->property(index);
    QVariant value = AAssignment.FValue;
    // Only numbers widen; a text never turns into a number or a switch.
    const bool fits = value.metaType() == property.metaType() ||
                      (value.metaType().id() == QMetaType::Int &&
                       property.metaType().id() == QMetaType::Double);
    // Example: an Int 5 written to a double property converts to 5.0. A Double written to an int
    // property such as maxLength fails, and so does a string written to checked. A failed write
    // also throws.
    if (!fits || !value.convert(property.metaType()) || !property.write(&AControl, value))
        fail(QStringLiteral("Invalid property value for %1").arg(AAssignment.FName));
}

} // namespace

std::vector<TQvSVGAssignment> QvSVGParseAssignments(const QString& AText) {
    std::vector<TQvSVGAssignment> result;
    // Trimming also strips the \r of CRLF lines, and blank lines are skipped. The name ends at the
    // first '=', so a quoted value may contain '='. Example: "Text = 'a=b'" gives Text and "a=b".
    for (QStringView line : QStringView(AText).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            fail(QStringLiteral("Invalid property assignment: %1").arg(line));
        const QStringView name = line.left(equals).trimmed();
        if (!isIdentifier(name))
            fail(QStringLiteral("Invalid property name: %1").arg(line));
        result.push_back({name.toString(), parseValue(line.mid(equals + 1).trimmed(), line)});
    }
    return result;
}

void QvSVGApplyAssignments(QWidget& AControl, const QString& AText) {
    // Parsing completes before the first assignment, so a syntax error throws while the widget is
    // still untouched.
    for (const TQvSVGAssignment& assignment : QvSVGParseAssignments(AText))
        assign(AControl, assignment);
}
