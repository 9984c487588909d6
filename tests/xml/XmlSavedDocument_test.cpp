// A saved waybill built with the DOM must come out byte for byte as the
// application has always written it, and read back to the same tree.

#include "XmlVerySimple.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One form field. col is nullptr when the field has no col attribute.
struct Field {
    const char* name;
    const char* type;
    const char* col; // nullptr: no col attribute
    const char* text;
};

// The waybill of 14 March 2026 as the form holds it.
const Field kFields[] = {
    {"edTranspFrtg", "edit", nullptr, "Norrby Åkeri AB"},
    {"edAvsGAN", "edit", nullptr, "4471203"},
    {"edAvsAdr1", "edit", nullptr, "Lindqvist Trä AB"},
    {"edAvsAdr2", "edit", nullptr, "Sågvägen 4"},
    {"edAvsOrt", "edit", nullptr, "Bollnäs"},
    {"edAvsPostnummer", "edit", nullptr, "821 30"},
    {"edMotAdr1", "edit", nullptr, "Berg & Son Bygg"},
    {"edMotAdr2", "edit", nullptr, "Hamngatan 12"},
    {"edMotPostnummer", "edit", nullptr, "652 24"},
    {"edMotOrt", "edit", nullptr, "Karlstad"},
    {"cbAvisTfn", "check", nullptr, "1"},
    {"edUtskriftDat", "edit", nullptr, "2026-03-14"},
    {"edLNotaNr", "edit", nullptr, "5123400029"},
    {"cbAvsBet", "check", nullptr, "1"},
    {"edC1R1", "edit", nullptr, "LT-0314"},
    {"edC2R1", "numedit", "2", "3"},
    {"edC3R1", "edit", nullptr, "Pall"},
    {"edC4R1", "edit", nullptr, "Trävaror"},
    {"edC6R1", "numedit", "6", "125.5"},
    {"edC7R1", "numedit", "7", "0.8"},
};

// The file as it lies on disk, written out line by line.
QByteArray expectedFile()
{
    // Lines are joined with CR LF and have no break after the last one. Children are indented two
    // spaces, matching the writer's layout.
    const QStringList lines = {
        R"(<?xml version="1.0" encoding="utf-8"?>)",
        R"(<metadata>)",
        R"(  <formdata docType="waybill" appName="Quorvel Lastnota" version="5.00" date="2026-03-14T10:25:07Z"/>)",
        R"(</metadata>)",
        R"(<page1>)",
        R"(  <edTranspFrtg type="edit">Norrby Åkeri AB</edTranspFrtg>)",
        R"(  <edAvsGAN type="edit">4471203</edAvsGAN>)",
        R"(  <edAvsAdr1 type="edit">Lindqvist Trä AB</edAvsAdr1>)",
        R"(  <edAvsAdr2 type="edit">Sågvägen 4</edAvsAdr2>)",
        R"(  <edAvsOrt type="edit">Bollnäs</edAvsOrt>)",
        R"(  <edAvsPostnummer type="edit">821 30</edAvsPostnummer>)",
        R"(  <edMotAdr1 type="edit">Berg &amp; Son Bygg</edMotAdr1>)",
        R"(  <edMotAdr2 type="edit">Hamngatan 12</edMotAdr2>)",
        R"(  <edMotPostnummer type="edit">652 24</edMotPostnummer>)",
        R"(  <edMotOrt type="edit">Karlstad</edMotOrt>)",
        R"(  <cbAvisTfn type="check">1</cbAvisTfn>)",
        R"(  <edUtskriftDat type="edit">2026-03-14</edUtskriftDat>)",
        R"(  <edLNotaNr type="edit">5123400029</edLNotaNr>)",
        R"(  <cbAvsBet type="check">1</cbAvsBet>)",
        R"(  <edC1R1 type="edit">LT-0314</edC1R1>)",
        R"(  <edC2R1 type="numedit" col="2">3</edC2R1>)",
        R"(  <edC3R1 type="edit">Pall</edC3R1>)",
        R"(  <edC4R1 type="edit">Trävaror</edC4R1>)",
        R"(  <edC6R1 type="numedit" col="6">125.5</edC6R1>)",
        R"(  <edC7R1 type="numedit" col="7">0.8</edC7R1>)",
        R"(</page1>)",
    };
    // The byte-order mark comes first because the document declares utf-8 and writes a mark by
    // default; the rest is the joined text encoded as UTF-8.
    return "\xEF\xBB\xBF" + lines.join("\r\n").toUtf8();
}

// The new document already holds a declaration, so "metadata" and "page1" follow it at the top
// level.
void buildWaybill(TXmlVerySimple& xml)
{
    // SetAttribute returns the node it was called on, so the chain sets all four attributes on
    // "formdata", in the order they are written out.
    xml.AddChild("metadata")
        ->AddChild("formdata")
        ->SetAttribute("docType", "waybill")
        ->SetAttribute("appName", "Quorvel Lastnota")
        ->SetAttribute("version", "5.00")
        ->SetAttribute("date", "2026-03-14T10:25:07Z");
    TXmlNode* page = xml.AddChild("page1");
    for (const Field& field : kFields) {
        // node is the field element, since SetAttribute returns it. "type" is set before "col",
        // which fixes their order in the file.
        TXmlNode* node = page->AddChild(QString::fromUtf8(field.name))->SetAttribute("type", field.type);
        if (field.col)
            node->SetAttribute("col", field.col);
        // Text is stored unescaped; "Berg & Son Bygg" becomes "&amp;" only when written.
        node->SetText(QString::fromUtf8(field.text));
    }
}

TEST(XmlSavedDocument, WaybillIsWrittenByteForByte)
{
    TXmlVerySimple xml;
    buildWaybill(xml);
    // The bytes must match exactly: mark, declaration, line ends, indent and escaping.
    EXPECT_EQ(xml.SaveToBytes(), expectedFile());
}

TEST(XmlSavedDocument, WaybillReadsBackToTheSameFields)
{
    TXmlVerySimple xml;
    // Reading skips the mark and drops the white space between elements, so "page1" holds exactly
    // one child per field.
    xml.LoadFromBytes(expectedFile());

    const TXmlNode* formdata = xml.FindChild("metadata/formdata");
    ASSERT_NE(formdata, nullptr);
    EXPECT_EQ(formdata->GetAttr("version"), "5.00");
    // The encoding is taken from the declaration that was read.
    EXPECT_EQ(xml.Encoding(), "utf-8");

    const TXmlNode* page = xml.FindChild("page1");
    ASSERT_NE(page, nullptr);
    // The count is checked first, so that kFields[i] stays in range in the loop.
    ASSERT_EQ(page->ChildNodes.Count(), int(std::size(kFields)));
    for (int i = 0; i < page->ChildNodes.Count(); ++i) {
        const TXmlNode* node = page->ChildNodes[i];
        const Field& field = kFields[i];
        EXPECT_EQ(node->Name, QString::fromUtf8(field.name));
        EXPECT_EQ(node->Text, QString::fromUtf8(field.text));
        EXPECT_EQ(node->GetAttr("type"), field.type);
        // Only the numedit fields carry "col".
        EXPECT_EQ(node->HasAttribute("col"), field.col != nullptr);
    }
    // Writing what was read gives the file back.
    EXPECT_EQ(xml.SaveToBytes(), expectedFile());
}

} // namespace
