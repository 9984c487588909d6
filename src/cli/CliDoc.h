#pragma once
// A saved document or template as the "lnota doc" sub-verbs see it: loaded
// read-only into its form on an offscreen surface, over the registers of a
// data folder, with every error the form would show turned into a failure.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QWidget;
class TDM1;
class TLNotaDoc;
class TQvSVGImage;

// Why a document cannot be shown; Status is the exit status.
struct TCliDocError {
    QString Message;
    int Status = 1;
};

// Takes "NAME VALUE" out of AArgs into AValue; false when NAME is there
// without a value. AValue stays as it was when NAME is absent.
bool TakeCliOption(QStringList& AArgs, const QString& AName, QString& AValue);

// "1,3" into the pages counted from 0; an empty list is every page. Throws
// TCliDocError for anything but page numbers of the document.
std::set<int> ParseCliPages(const QString& AList, int APageCount);

class TCliDoc {
public:
    // Opens the tables of ADataDir (empty: the data folder of the user's
    // settings, as the program finds it) and loads AFileName. Throws
    // TCliDocError.
    TCliDoc(const QString& AFileName, const QString& ADataDir);
    ~TCliDoc();
    TCliDoc(const TCliDoc&) = delete;
    TCliDoc& operator=(const TCliDoc&) = delete;

    TLNotaDoc& Doc() const { return *FDoc; }
    // The tables of the data folder the document was loaded over.
    TDM1& DM() const { return *FDM; }
    // The live controls in the order of the template.
    std::vector<QWidget*> Controls() const { return FControls(); }
    // The number the form shows, as the document was saved under it; empty
    // when the file does not tell.
    QString Number() const { return FNumber(); }

private:
    std::unique_ptr<TDM1> FDM;
    std::unique_ptr<TQvSVGImage> FSurface;
    std::unique_ptr<TLNotaDoc> FDoc;
    std::function<std::vector<QWidget*>()> FControls;
    std::function<QString()> FNumber;
};
