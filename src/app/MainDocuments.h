#pragma once
// The freight documents of the main window: they are made on its surface at
// start-up, take turns on it, and carry out the window's document commands
// (new, save, save as PDF, print, saved documents, templates, e-mail). The window knows the
// documents only through its hooks and targets, which this object fills in.

#include "LNotaTypes.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QWidget;
class TLNotaDoc;
class TfrmMain;

class TMainDocuments {
public:
    // Installs the hooks and document commands on AWindow before its start-up
    // (FormCreate) runs; lives as long as the window.
    explicit TMainDocuments(TfrmMain& AWindow);
    ~TMainDocuments();
    TMainDocuments(const TMainDocuments&) = delete;
    TMainDocuments& operator=(const TMainDocuments&) = delete;

    // The document of a type, or nullptr when the program has none of it yet.
    TLNotaDoc* Doc(TLNotaDocType AType) const;
    // The document on the surface, or nullptr before the first one is shown.
    TLNotaDoc* CurrDoc() const;

    // Asks for the file "Spara som PDF" writes; "" when the user gave up.
    // A file dialog unless replaced.
    std::function<QString()> OnAskPdfName;

private:
    void CreateDocs(QWidget* ASurface);
    void SavePdf();
    void Print();
    void OpenSaved();
    void ChooseTemplate();
    void SendMail();

    TfrmMain& FWindow;
    std::array<std::unique_ptr<TLNotaDoc>, 4> FDocs;
};
