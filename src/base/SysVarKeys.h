#pragma once
// Every settings file of the program with its sections, keys, types and
// defaults. "LNotaLocal.ini" lies in the per-user folder ProgSysVarPath, all
// others in the data folder ProgDataPath. Use them with TIniFile::Read/Write:
//   TIniFile ini(ProgDataPath + SysVarFiles::Lastnota);
//   const int size = ini.Read(SysVarKeys::ItemsFontsize);
// A default written as a comment depends on something else and is applied by
// the part that reads the key.

#include "IniFile.h"

namespace SysVarFiles {
inline constexpr char Local[] = "LNotaLocal.ini";
inline constexpr char SysVar[] = "SysVar.ini";
inline constexpr char Lastnota[] = "Lastnota.ini";
inline constexpr char CMR[] = "CMR.ini";
inline constexpr char UserDoc[] = "UserDoc.ini";
inline constexpr char Labels[] = "Labels.ini";
} // namespace SysVarFiles

namespace SysVarKeys {

// "LNotaLocal.ini"
inline constexpr TIniKey<const char*> DatabasePath{"Database", "Path", ""}; // default: ProgSysVarPath
// The main window's bounds, this workstation's own. Earlier versions kept
// them in "SysVar.ini"; they are read from there while this file has none.
inline constexpr TIniKey<int> WindowLeft{"Window", "Left", 0};     // default: from the screen
inline constexpr TIniKey<int> WindowTop{"Window", "Top", 0};       // default: from the screen
inline constexpr TIniKey<int> WindowWidth{"Window", "Width", 1200};
inline constexpr TIniKey<int> WindowHeight{"Window", "Height", 1000};

// "SysVar.ini"
inline constexpr TIniKey<bool> AppFirstRun{"App", "FirstRun", true};
inline constexpr TIniKey<int> DocLast{"Doc", "Last", 1};
inline constexpr TIniKey<bool> DocSeekSender{"Doc", "SeekSender", true};
inline constexpr TIniKey<bool> DocSeekReceiver{"Doc", "SeekReceiver", true};
inline constexpr TIniKey<bool> DocSeekGoods{"Doc", "SeekGoods", true};
inline constexpr TIniKey<int> DocDecimalsWeight{"Doc", "DecimalsWeight", 0};
inline constexpr TIniKey<int> DocDecimalsVolume{"Doc", "DecimalsVolume", 0};
inline constexpr TIniKey<int> DocDecimalsSumWeight{"Doc", "DecimalsSumWeight", 0};
inline constexpr TIniKey<int> DocDecimalsSumVolume{"Doc", "DecimalsSumVolume", 0};
inline constexpr TIniKey<bool> DocMultWeightVolume{"Doc", "MultWeightVolume", false};
inline constexpr TIniKey<const char*> DefTemplateWaybill{"DefTemplate", "Waybill", ""};
inline constexpr TIniKey<const char*> DefTemplateCMR{"DefTemplate", "CMR", ""};
inline constexpr TIniKey<const char*> DefTemplateDeliveryNote{"DefTemplate", "DeliveryNote", ""};
// Index of the options combo: 0 English, 1 Swedish; absent (-1) means Swedish.
inline constexpr TIniKey<int> InternationalLanguage{"International", "Language", -1};
inline constexpr TIniKey<const char*> SenderName{"Sender", "Name", ""};
inline constexpr TIniKey<const char*> SenderAddress{"Sender", "Address", ""};
inline constexpr TIniKey<const char*> SenderZip{"Sender", "Zip", ""};
inline constexpr TIniKey<const char*> SenderCity{"Sender", "City", ""};
inline constexpr TIniKey<const char*> SenderCountry{"Sender", "Country", ""};
inline constexpr TIniKey<const char*> SenderPhone{"Sender", "Phone", ""};
inline constexpr TIniKey<const char*> SenderFax{"Sender", "Fax", ""};
inline constexpr TIniKey<const char*> SenderEMail{"Sender", "EMail", ""};
inline constexpr TIniKey<const char*> SenderGAN{"Sender", "GAN", ""}; // customer number at the carrier
inline constexpr TIniKey<const char*> SenderPallregNo{"Sender", "PallregNo", ""};
inline constexpr TIniKey<const char*> SenderCarrier1{"Sender", "Carrier1", ""}; // default carrier
inline constexpr TIniKey<const char*> MailSenderName{"Mail", "SenderName", ""};
inline constexpr TIniKey<const char*> MailSenderAddress{"Mail", "SenderAddress", ""};
inline constexpr TIniKey<const char*> MailSendServer{"Mail", "SendServer", ""};
inline constexpr TIniKey<const char*> MailSendAccount{"Mail", "SendAccount", ""};
// Only earlier versions kept the password here; it is moved into the user's
// secret store on the first sending and blanked (MailPassword.h).
inline constexpr TIniKey<const char*> MailSendPassword{"Mail", "SendPassword", ""};
// A CA certificate file (PEM) trusted besides the system's, for an office
// server with a certificate of its own.
inline constexpr TIniKey<const char*> MailCAFile{"Mail", "CAFile", ""};
// The port and security keys hold integers as strings; see ReadSysvar for
// how text in them reads.
inline constexpr TIniKey<const char*> MailSMTPPort{"Mail", "SMTP_Port", "25"};
inline constexpr TIniKey<bool> MailSendAuth{"Mail", "SendAuth", false};
// 0 plain, 1 TLS, 2 STARTTLS; the default "Normal" reads as 0.
inline constexpr TIniKey<const char*> MailSendSecurity{"Mail", "SendSecurity", "Normal"};
inline constexpr TIniKey<const char*> MailReceiveServer{"Mail", "ReceiveServer", ""};
inline constexpr TIniKey<const char*> MailReceiveAccount{"Mail", "ReceiveAccount", ""};
inline constexpr TIniKey<const char*> MailReceivePassword{"Mail", "ReceivePassword", ""};
inline constexpr TIniKey<const char*> MailPOP3Port{"Mail", "POP3_Port", "110"};
inline constexpr TIniKey<bool> MailReceiveGetAll{"Mail", "ReceiveGetAll", false};
inline constexpr TIniKey<int> DeliveryNoteNumber{"DeliveryNote", "Number", 0}; // written by the options only

// "Lastnota.ini"
inline constexpr TIniKey<int> NummerserieForsta{"Nummerserie", "Första", 100000000};
inline constexpr TIniKey<int> NummerserieAntal{"Nummerserie", "Antal", 1000};
inline constexpr TIniKey<int> NummerserieNuvarande{"Nummerserie", "Nuvarande", 0}; // default: Första
inline constexpr TIniKey<const char*> OrganisationsnummerNummer{"Organisationsnummer", "Nummer", ""};

// "Lastnota.ini", "CMR.ini", "UserDoc.ini"
inline constexpr TIniKey<int> ItemsFontsize{"Items", "Fontsize", 11};
inline constexpr TIniKey<bool> ItemsFontBold{"Items", "FontBold", true};
// "Lastnota.ini", "CMR.ini": kept by the options dialog only.
inline constexpr TIniKey<int> GeneralZoom{"General", "Zoom", 100};
// "Lastnota.ini", "CMR.ini", "UserDoc.ini", "Labels.ini": the logo, in cm.
inline constexpr TIniKey<const char*> LogotypeFilename{"Logotype", "Filename", ""};
inline constexpr TIniKey<double> LogotypeHoriz{"Logotype", "Horiz", 1.0};
inline constexpr TIniKey<double> LogotypeVert{"Logotype", "Vert", 1.0};
inline constexpr TIniKey<double> LogotypeWidth{"Logotype", "Width", 2.0};
inline constexpr TIniKey<double> LogotypeHeight{"Logotype", "Height", 2.0};

// "CMR.ini": the languages workbook column of the form's text lines is the
// value + 1; Col1..Col4 are kept by the options dialog only.
inline constexpr TIniKey<int> LanguagesLine1{"Languages", "Line1", 1};
inline constexpr TIniKey<int> LanguagesLine2{"Languages", "Line2", 0};
inline constexpr TIniKey<int> LanguagesCol1{"Languages", "Col1", 2};
inline constexpr TIniKey<int> LanguagesCol2{"Languages", "Col2", 3};
inline constexpr TIniKey<int> LanguagesCol3{"Languages", "Col3", 4};
inline constexpr TIniKey<int> LanguagesCol4{"Languages", "Col4", 5};

// "UserDoc.ini"
inline constexpr TIniKey<const char*> DocFilename{"Doc", "Filename", "QvDeliveryNote.svg"};
inline constexpr TIniKey<int> NumberCurrent{"Number", "Current", 1000};
inline constexpr TIniKey<int> NummerNuvarande{"Nummer", "Nuvarande", 1000}; // options dialog only

// "Labels.ini": "Skriv ut en etikett per rad", options dialog only.
inline constexpr TIniKey<bool> UtskriftEnEtikettPerRad{"Utskrift", "EnEtikettPerRad", false};

} // namespace SysVarKeys
