// The pages of the own company and of the document defaults.
#include "Options.h"

#include "OptionsBuild.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QWidget* TfrmOptions::BuildGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Bound ties each edit to the named field; ReadOwnKeys and WriteOwnKeys do not touch these
    // edits.
    const auto edit = [page](const char* AFieldname) { return Bound(new TSysVarEdit(page), AFieldname); };
    // The assignment inside the argument stores the member and hands the same widget to AddRow;
    // every row below follows this pattern.
    AddRow(form, "Namn", "Name", edSenderName = edit("Sender.Name"));
    AddRow(form, "Adress", "Street", edSenderAddress = edit("Sender.Address"));
    AddRow(form, "Postnr.", "Zip", edSenderZip = edit("Sender.Zip"));
    AddRow(form, "Ort", "City", edSenderCity = edit("Sender.City"));
    AddRow(form, "Land", "Country", edSenderCountry = edit("Sender.Country"));
    AddRow(form, "Telefon", "Phone", edSenderPhone = edit("Sender.Phone"));
    AddRow(form, "Fax", "Fax", edSenderFax = edit("Sender.Fax"));
    AddRow(form, "E-post", "E-mail", edSenderEMail = edit("Sender.EMail"));
    AddRow(form, "GAN", "GAN", edSenderGAN = edit("Sender.GAN"));
    AddRow(form, "Pallreg. nr.", "Pallet No.", edSenderPallregNo = edit("Sender.PallregNo"));
    AddRow(form, "Transportör", "Conveyor", edSenderCarrier1 = edit("Sender.Carrier1"));
    return page;
}

QWidget* TfrmOptions::BuildDocumentPage()
{
    auto* page = new QWidget;
    auto* decimals = new QGroupBox(Text("Decimaler i dokument", "Decimals in document"), page);
    auto* decimalsForm = new QFormLayout(decimals);
    // One helper for the four decimal settings, so they share the page, the spin limits and the
    // binding.
    const auto spin = [page](const char* AFieldname) {
        return Bound(NewSpin<TSysVarSpinEdit>(page, 0, 5, 0), AFieldname);
    };
    AddRow(decimalsForm, "Vikt", "Weight", seDecimalsWeight = spin("Doc.DecimalsWeight"));
    AddRow(decimalsForm, "Summa vikt", "Sum weight", seDecimalsSumWeight = spin("Doc.DecimalsSumWeight"));
    AddRow(decimalsForm, "Volym", "Volume", seDecimalsVolume = spin("Doc.DecimalsVolume"));
    AddRow(decimalsForm, "Summa volym", "Sum volume", seDecimalsSumVolume = spin("Doc.DecimalsSumVolume"));

    auto* language = new QGroupBox(Text("Språk", "Languange"), page);
    auto* languageLayout = new QVBoxLayout(language);
    // Also bound to its field, not handled in ReadOwnKeys or WriteOwnKeys.
    cbLanguage = Bound(new TSysVarComboBox(page), "International.Language");
    cbLanguage->addItems({QStringLiteral("English"), QStringLiteral("Svenska")});
    // addItems selects the first item, so setting -1 here starts the box with no selection instead
    // of English.
    cbLanguage->setCurrentIndex(-1);
    languageLayout->addWidget(cbLanguage);
    languageLayout->addWidget(new QLabel(Text("Starta om för att verkställa.", "Restart to execute"), page));

    auto* seek = new QGroupBox(Text("Sök i dokument", "Search in document"), page);
    auto* seekLayout = new QVBoxLayout(seek);
    // Builds a bilingual check box bound to AFieldname. All three search boxes are created
    // checked.
    const auto check = [page](const char* ASve, const char* AEng, const char* AFieldname) {
        auto* box = Bound(new TSysVarCheckBox(Text(ASve, AEng), page), AFieldname);
        box->setChecked(true);
        return box;
    };
    // Like the other rows, the member is assigned inside the call, so it is set before the widget
    // enters the layout.
    seekLayout->addWidget(cbSeekSender = check("Avsändare", "Sender", "Doc.SeekSender"));
    seekLayout->addWidget(cbSeekReceiver = check("Mottagare", "Receiver", "Doc.SeekReceiver"));
    seekLayout->addWidget(cbSeekGoods = check("Gods", "Goods", "Doc.SeekGoods"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(decimals);
    layout->addWidget(language);
    layout->addWidget(seek);
    layout->addStretch();
    return page;
}
