#pragma once
// Common ground of the readers of workbook parts: walking the children of
// an element, telling elements of the spreadsheet vocabulary from those of
// extensions, reading text content, and recording what is not known as a
// warning before skipping it.

#include "XLSByteSource.h"
#include "XLSErrorManager.h"
#include "XLSReadLimits.h"
#include "XLSXmlPull.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

class TXLSPartReader {
public:
    TXLSPartReader(TXLSPartInput xml, const QString& partName, TXLSErrorManager& errors,
                   const TXLSReadLimits& limits);

protected:
    // Moves to the root element; fails unless its local name is `name`.
    void OpenRoot(std::string_view name);
    // Moves to the next child of the element at `parentDepth` that belongs to
    // the spreadsheet vocabulary, skipping text and extension elements;
    // false once the parent has ended.
    bool NextChild(int parentDepth);
    std::string_view Local() const { return FXml.LocalName(); }
    int Depth() const { return FXml.Depth(); }

    // Records the current element as unknown inside `parent` and skips it.
    void SkipUnknown(std::string_view parent);
    // Skips the current element, recording it as unknown unless its name
    // is one of `known`.
    void SkipChild(std::string_view parent, std::span<const std::string_view> known);
    // Records every unprefixed attribute of the current element that is
    // not in `known`.
    void CheckAttributes(std::string_view element, std::initializer_list<std::string_view> known);

    // The text content of the current element as UTF-8, entities and
    // escapes replaced; child elements are recorded and skipped. The view
    // lives until the next call with the same scratch string (or, over
    // whole bytes, as long as they do).
    std::string_view ReadText(std::string& scratch);
    QString ReadString();
    // Appends the text of a string item (si or is) to `out` as UTF-8: the
    // runs' texts joined when it has runs, otherwise its t text, trimmed
    // when `trimPlain` unless the t element preserves its spaces.
    void ReadStringItem(bool trimPlain, std::string& out);

    [[noreturn]] void Fail(const QString& what) const { FXml.Fail(what); }

    TXLSXmlPull FXml;
    TXLSErrorManager& FErrors;
    const TXLSReadLimits& FLimits;

private:
    void Warn(const QString& what);

    std::string FMainPrefix;
    std::string FTextScratch;
    std::string FRunsScratch;
};
