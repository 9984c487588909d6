// The label page: the organisation number of the STE labels and the logo
// of the package labels.
#include "Options.h"

#include "OptionsBuild.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts the edit, a "cm" label and a stretch in one row. The stretch keeps the narrow edit and its
// unit at the left instead of spread across the form.
QLayout* WithUnit(QLineEdit* AEdit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(AEdit);
    row->addWidget(new QLabel(QStringLiteral("cm")));
    row->addStretch();
    return row;
}

} // namespace

QWidget* TfrmOptions::BuildLabelsPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Not bound: ReadOwnKeys and WriteOwnKeys keep it in the Lastnota file as
    // OrganisationsnummerNummer.
    edOrgNumber = Named(new QLineEdit(page), "edOrgNumber");
    AddRow(form, "Organisationsnummer", "Company id", edOrgNumber);
    form->addRow(QString(), new QLabel(Text("Används i STE-etiketter.", "Used in STE labels"), page));

    edLabelLogo = Named(new QLineEdit(page), "edLabelLogo");
    btnLabelLogo = Named(new QPushButton(QStringLiteral("..."), page), "btnLabelLogo");
    connect(btnLabelLogo, &QPushButton::clicked, this, [this] {
        // Opens at the current name and offers only .bmp files; an empty result keeps the old
        // name.
        const QString file = QFileDialog::getOpenFileName(this, QString(), edLabelLogo->text(),
                                                          Text("Bitmap filer (*.bmp)", "Bitmap files (*.bmp)"));
        if (!file.isEmpty())
            edLabelLogo->setText(file);
    });
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(edLabelLogo, 1);
    logoRow->addWidget(btnLabelLogo);
    AddRow(form, "Filnamn", "Filename", logoRow);
    const auto size = [page](const char* AName) {
        // The four size edits are not bound. WriteOwnKeys stores them through StrToFloatDef, so
        // text that is not a number is saved as 0.
        auto* edit = Named(new QLineEdit(page), AName);
        edit->setMaximumWidth(80);
        return edit;
    };
    AddRow(form, "Placering, horisontellt", "Placement, horizontal", WithUnit(edLabelHoriz = size("edLabelHoriz")));
    AddRow(form, "Placering, vertikalt", "Placement, vertical", WithUnit(edLabelVert = size("edLabelVert")));
    AddRow(form, "Bredd", "Width", WithUnit(edLabelWidth = size("edLabelWidth")));
    AddRow(form, "Höjd", "Height", WithUnit(edLabelHeight = size("edLabelHeight")));
    // WriteOwnKeys stores it in the Labels file as UtskriftEnEtikettPerRad.
    cbOneLabelPerRow = Named(new QCheckBox(Text("Skriv ut en etikett per rad", "Print one lable on each row"), page),
                             "cbOneLabelPerRow");
    form->addRow(cbOneLabelPerRow);
    return page;
}
