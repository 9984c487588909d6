// The delivery-note page: its own template file, the number of the next
// delivery note, appearance and logo.
#include "Options.h"

#include "OptionsBuild.h"
#include "OptionsLogo.h"
#include "SysVarKeys.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* TfrmOptions::BuildDeliveryNotePage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    // Starts with the key's default file name; ReadOwnKeys later replaces it with the stored
    // value.
    edDeliveryNoteFile = Named(new QLineEdit(QString::fromUtf8(SysVarKeys::DocFilename.Default), page),
                               "edDeliveryNoteFile");
    btnDeliveryNoteFile = Named(new QPushButton(QStringLiteral("..."), page), "btnDeliveryNoteFile");
    connect(btnDeliveryNoteFile, &QPushButton::clicked, this, [this] {
        const QString filters = Text("Följesedel", "Delivery note") + QStringLiteral(" (*.svg);;") +
                                Text("Alla filer", "All files") + QStringLiteral(" (*.*)");
        // Opens at the current path. The dialog returns an empty name when nothing is chosen, and
        // that keeps the old text.
        const QString file = QFileDialog::getOpenFileName(this, QString(), edDeliveryNoteFile->text(), filters);
        if (!file.isEmpty())
            edDeliveryNoteFile->setText(file);
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edDeliveryNoteFile, 1);
    fileRow->addWidget(btnDeliveryNoteFile);
    AddRow(form, "Dokument filnamn", "Document filename", fileRow);
    // The number the next delivery note gets.
    seDeliveryNoteNumber = Bound(NewSpin<TSysVarSpinEdit>(page, 1, 999999, 1000), "DeliveryNote.Number");
    AddRow(form, "Serienummer", "Serial number", seDeliveryNoteNumber);
    // The zoom is shown here but, unlike the other documents', not stored.
    AddAppearanceRows(form, page, QStringLiteral("DeliveryNote"), seDeliveryNoteZoom, seDeliveryNoteFontSize,
                      cbDeliveryNoteBold);

    DeliveryNoteLogo = new TLogoBox(SysVarFiles::UserDoc, page);
    // The box stores the address of the dialog's std::function, so a callback assigned after this
    // page is built is still seen.
    DeliveryNoteLogo->OnChoosePicture = &OnChoosePicture;

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(DeliveryNoteLogo);
    layout->addStretch();
    return page;
}
