/*
 * Reads a small CSS subset and writes its declarations into the value cells of matching objects.
 * Each selector is "#id", ".class" or an element name, with an optional ":state"; selectors can be
 * joined by commas. Parse replaces the rule list. Apply runs the rules without a state over the
 * whole manager, in sheet order inside one BeginUpdate/EndUpdate pair, so later rules overwrite
 * earlier ones. ApplyToControl runs on one object only the rules for a given control state. A
 * class selector matches the members of groups that carry that class, not the groups themselves.
 */
#include "QvGDICSS.h"

#include "QvGDIAttributeText.h"
#include "QvGDIGroupBaseObject.h"
#include "QvGDIManager.h"
#include "QvGDINumbers.h"
#include "QvGDITextObject.h"

#include <QRegularExpression>

#include <utility>

namespace {

// Element selectors name the kinds the reader makes of those elements.
const std::pair<const char*, TQvGDIObjectType> kElementKinds[] = {
    {"svg", qgotSvg},
    {"g", qgotGroup},
    {"use", qgotUse},
    {"rect", qgotRect},
    {"rect", qgotRoundRect},
    {"line", qgotLine},
    {"polyline", qgotPolyline},
    {"polygon", qgotPolygon},
    {"circle", qgotCircle},
    {"ellipse", qgotEllipse},
    {"text", qgotText},
    {"tspan", qgotTextSpan},
    {"image", qgotImage},
    {"qv|control", qgotControl},
    {"qv|ctrlbutton", qgotCtrlButton},
    {"qv|ctrlcheckbox", qgotCtrlCheckBox},
    {"qv|ctrledit", qgotCtrlEdit},
    {"qv|ctrlspinedit", qgotCtrlSpinEdit},
    {"qv|ctrllistbox", qgotCtrlListBox},
    {"qv|ctrlvlistbox", qgotCtrlVListBox},
    {"qv|ctrlspinselect", qgotCtrlSpinSelect},
    {"qv|ctrlbarcode", qgotCtrlBarCode},
};

// "focus"/"focused" and "active"/"clicked" are synonyms.
const std::pair<const char*, TQvGDICtrlState> kStates[] = {
    {"normal", qgcosNormal},   {"disabled", qgcosDisabled}, {"focus", qgcosFocused},
    {"focused", qgcosFocused}, {"active", qgcosClicked},    {"clicked", qgcosClicked},
};

// Shorter names a sheet may use for the object's own value names.
const std::pair<const char*, const char*> kPropertyAliases[] = {
    {"fill-opacity", "opacity"},
    {"radius", "r"},
    {"color", "qv:fontcolor"},
};

// Every table entry is checked, and "rect" is listed for both qgotRect and qgotRoundRect, so a
// "rect" rule selects either kind.
bool elementHasKind(const QString& element, TQvGDIObjectType type) {
    for (const auto& [name, kind] : kElementKinds)
        if (kind == type && element == QLatin1StringView(name))
            return true;
    return false;
}

// Comparison is exact, so the caller lowercases the name first.
bool isElementName(const QString& element) {
    for (const auto& entry : kElementKinds)
        if (element == QLatin1StringView(entry.first))
            return true;
    return false;
}

// "#id", ".class" or an element name, then an optional ":state".
bool parseSelector(const QString& text, TQvGDICSSRule& rule) {
    // Allows one optional "#" or "." prefix, an identifier with an optional "ns|" part, and an
    // optional ":state". Anything else (spaces, combinators, "*", attribute brackets) fails, and
    // the selector is dropped. Example: "qv|CtrlButton:Focus" gives Element "qv|ctrlbutton" with
    // state qgcosFocused.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([#.]?)([A-Za-z_][\w\-]*(?:\|[A-Za-z_][\w\-]*)?)(?::([A-Za-z]+))?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const QString prefix = match.captured(1);
    rule.FKind = prefix == u"#"   ? TQvGDICSSRule::Id
                 : prefix == u"." ? TQvGDICSSRule::Class
                                  : TQvGDICSSRule::Element;
    rule.FName = match.captured(2);
    // Only element names are lowercased; id and class names keep their case.
    if (rule.FKind == TQvGDICSSRule::Element) {
        rule.FName = rule.FName.toLower();
        if (!isElementName(rule.FName))
            return false;
    }
    // -1 means no state: Apply uses such rules, while ApplyToControl uses only rules with a state.
    rule.FState = -1;
    if (const QString state = match.captured(3).toLower(); !state.isEmpty()) {
        for (const auto& [name, value] : kStates)
            if (state == QLatin1StringView(name))
                rule.FState = value;
        // An unknown state drops the whole selector instead of ignoring the state.
        if (rule.FState < 0)
            return false;
    }
    return true;
}

QList<QPair<QString, QString>> parseDeclarations(const QString& block) {
    QList<QPair<QString, QString>> declarations;
    for (const QString& item : block.split(u';')) {
        const qsizetype colon = item.indexOf(u':');
        // An item with no colon, or one starting with a colon, is skipped. Only the first colon
        // splits, so values may contain colons.
        if (colon <= 0)
            continue;
        const QString name = item.left(colon).trimmed().toLower();
        QString value = item.mid(colon + 1).trimmed();
        // A trailing "!important" is removed and gives no priority: "red !important" becomes
        // "red".
        value.remove(QRegularExpression(QStringLiteral(R"(\s*!important$)")));
        // Duplicate names are kept in order, so when applied the last one wins.
        if (!name.isEmpty() && !value.isEmpty())
            declarations.append({name, value});
    }
    return declarations;
}

QString withoutComments(QString text) {
    static const QRegularExpression comment(QStringLiteral(R"(/\*.*?(\*/|$))"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comment);
}

bool applyTextAlignment(TQvGDIObject& object, const QString& name, const QString& value) {
    // Alignment is handled only for text objects; every other object goes on to findCell.
    auto* text = dynamic_cast<TQvGDITextBaseObject*>(&object);
    if (!text)
        return false;
    TQvGDIAlign align;
    TQvGDIVertAlign vertical;
    // An unrecognised alignment value returns false, so the declaration is then written as an
    // ordinary value.
    if (name == u"text-anchor" && QvGDIAnchorFromName(value, align))
        text->FHAlign->SetEnumAlign(align);
    else if (name == u"text-align" && QvGDITextAlignFromName(value, align))
        text->FHAlign->SetEnumAlign(align);
    else if (name == u"vertical-align" && QvGDIVertAlignFromName(value, vertical))
        text->FVAlign->SetEnumVertAlign(vertical);
    else
        return false;
    return true;
}

TQvGDIValue* findCell(TQvGDIObject& object, QString name) {
    // After replacing an alias, the name is tried as it is and then with a "qv:" prefix.
    for (const auto& [alias, target] : kPropertyAliases)
        if (name == QLatin1StringView(alias))
            name = QString::fromLatin1(target);
    if (TQvGDIValue* cell = object.FindValue(name))
        return cell;
    return object.FindValue(QStringLiteral("qv:") + name);
}

// One declaration, read the way the SVG reader reads the same attribute;
// anything else is written as text into the value of that name.
void applyDeclaration(TQvGDIManager& manager, TQvGDIObject& object, const QString& name,
                      const QString& value) {
    if (applyTextAlignment(object, name, value))
        return;
    TQvGDIValue* cell = findCell(object, name);
    if (!cell)
        return;
    // The checks use the declaration's own name, not the alias target.
    if (name == u"font-weight") {
        cell->SetAsBoolean(QvGDIIsBoldWeight(value));
    } else if (name == u"font-style") {
        cell->SetAsBoolean(value == u"italic");
    } else if (cell->VType() == qgvtFloat) {
        TQvGDILength length;
        const float root = manager.RootSVG()->FFontSize->GetAsFloat();
        cell->SetAsFloat(QvGDIParseLength(value, length) ? QvGDILengthToUser(length, 96, root) : 0);
    } else {
        // Other cells take the text without surrounding quotes: "'Liberation Sans'" gives
        // Liberation Sans.
        cell->SetAsString(QvGDIUnquoted(value));
    }
}

void applyRule(TQvGDIManager& manager, const TQvGDICSSRule& rule, TQvGDIObject& object) {
    for (const auto& [name, value] : rule.FDeclarations)
        applyDeclaration(manager, object, name, value);
}

bool hasClass(const TQvGDIObject& object, const QString& name) {
    // Classes are separated only by spaces, and matching is case-sensitive.
    return object.FCSSClass.split(u' ', Qt::SkipEmptyParts).contains(name);
}

bool selects(const TQvGDICSSRule& rule, const TQvGDIObject& object) {
    switch (rule.FKind) {
    case TQvGDICSSRule::Id:
        // Ids are compared here without regard to case.
        return object.Id().compare(rule.FName, Qt::CaseInsensitive) == 0;
    case TQvGDICSSRule::Element:
        return elementHasKind(rule.FName, object.Type_());
    case TQvGDICSSRule::Class:
        // This matches the members classMembers collects: an object matches when its parent group
        // carries the class, and an object without a group never matches.
        return object.Group() && hasClass(*object.Group(), rule.FName);
    }
    return false;
}

// The members of every group whose class attribute names AName.
TQvGDIObjectList classMembers(const TQvGDIManager& manager, const QString& name) {
    TQvGDIObjectList members;
    // The root SVG is checked as well as the qgotGroup objects; only direct children are
    // collected, not deeper descendants.
    TQvGDIObjectList groups = manager.Find(qgotGroup);
    groups.push_back(manager.RootSVG());
    for (TQvGDIObject* object : groups) {
        const auto* group = dynamic_cast<TQvGDIGroupBaseObject*>(object);
        if (!group || !hasClass(*group, name))
            continue;
        for (size_t i = 0; i < group->Count(); ++i)
            members.push_back(group->GetItems(i));
    }
    return members;
}

TQvGDIObjectList selectedObjects(const TQvGDIManager& manager, const TQvGDICSSRule& rule) {
    switch (rule.FKind) {
    case TQvGDICSSRule::Id:
        // An id that is not found gives an empty list.
        if (TQvGDIObject* object = manager.Find(rule.FName))
            return {object};
        return {};
    case TQvGDICSSRule::Element: {
        TQvGDIObjectList objects;
        // Every table entry is scanned, so "rect" gathers both rect kinds; "svg" gives only the
        // root.
        for (const auto& [name, kind] : kElementKinds) {
            if (rule.FName != QLatin1StringView(name))
                continue;
            if (kind == qgotSvg) {
                objects.push_back(manager.RootSVG());
            } else {
                const TQvGDIObjectList found = manager.Find(kind);
                objects.insert(objects.end(), found.begin(), found.end());
            }
        }
        return objects;
    }
    case TQvGDICSSRule::Class:
        return classMembers(manager, rule.FName);
    }
    return {};
}

} // namespace

void TQvGDICSS::Parse(const QString& text) {
    // Earlier rules are discarded even when the new text yields none.
    FRules.clear();
    const QString sheet = withoutComments(text);
    qsizetype pos = 0;
    while (pos < sheet.size()) {
        // The text between the current position and "{" is the selector list; when no "{" is left,
        // parsing ends.
        const qsizetype open = sheet.indexOf(u'{', pos);
        if (open < 0)
            break;
        qsizetype close = sheet.indexOf(u'}', open);
        // A missing "}" makes the block run to the end of the sheet.
        if (close < 0)
            close = sheet.size();
        const QString selectors = sheet.mid(pos, open - pos);
        const auto declarations = parseDeclarations(sheet.mid(open + 1, close - open - 1));
        pos = close + 1;
        if (selectors.trimmed().startsWith(u'@'))
            continue; // at-rules (media, font-face) are not ours
        // Each selector in a comma list becomes its own rule with a copy of the same declarations.
        // An invalid selector is dropped while the others in the list still apply: "h1, rect"
        // keeps only rect.
        for (const QString& selector : selectors.split(u',')) {
            TQvGDICSSRule rule;
            if (!parseSelector(selector.trimmed(), rule))
                continue;
            rule.FDeclarations = declarations;
            FRules.append(rule);
        }
    }
}

void TQvGDICSS::Apply(TQvGDIManager& manager) const {
    // With no rules, BeginUpdate is not called at all.
    if (FRules.isEmpty())
        return;
    manager.BeginUpdate();
    for (const TQvGDICSSRule& rule : FRules) {
        // Rules with a state wait for ApplyToControl.
        if (rule.FState >= 0)
            continue;
        for (TQvGDIObject* object : selectedObjects(manager, rule))
            applyRule(manager, rule, *object);
    }
    manager.EndUpdate();
}

void TQvGDICSS::ApplyToControl(TQvGDIManager& manager, TQvGDIObject& object,
                               TQvGDICtrlState state) const {
    // Matching rules are applied in sheet order, so a later rule for the same state overwrites an
    // earlier one.
    for (const TQvGDICSSRule& rule : FRules)
        if (rule.FState == state && selects(rule, object))
            applyRule(manager, rule, object);
}
