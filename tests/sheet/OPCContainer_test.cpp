// Part names and relationships of a package.

#include "SheetFixtures.h"

#include "OPC_XLSX.h"
#include "XLSTypes.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(OPCContainer, ResolvesTargetsAgainstTheSourceFolder)
{
    // Each case resolves a relationship target against the folder of the part that names it and
    // gives the part name, or "" when it cannot be resolved.
    const struct {
        const char* Folder;
        const char* Target;
        const char* Part;
    } cases[] = {
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/worksheets", "../drawings/d1.xml", "xl/drawings/d1.xml"},
        {"xl", "./sheet%201.xml", "xl/sheet 1.xml"},
        {"xl", "../../outside.xml", ""},  // above the package root
    };
    for (const auto& c : cases)
        EXPECT_EQ(OPCResolveTarget(c.Folder, c.Target), c.Part) << c.Target;

    // The relationship part sits in a "_rels" folder beside its source part and carries a ".rels"
    // suffix; a part at the root gets a "_rels" folder at the root.
    EXPECT_EQ(OPCRelationshipPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(OPCRelationshipPartName("root.xml"), "_rels/root.xml.rels");
}

TEST(OPCContainer, ReadsTheRelationshipTreeOfAWorkbook)
{
    QFile file(SheetFixture("chartfirst.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // A default set of read limits is enough for this small fixture.
    TXLSReadLimits limits;
    TOPC_XLSX package(limits);
    package.Open(data);
    const TOPCItem& workbook = package.Workbook();
    EXPECT_EQ(workbook.Target, "xl/workbook.xml");
    // The mixed-case name still finds the workbook's content type, so part names are compared
    // without regard to case.
    EXPECT_EQ(package.ContentType("XL/Workbook.xml"),
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    EXPECT_EQ(package.ContentType("xl/styles.xml"),
              "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    QStringList chain;
    // Follows the relationships workbook → chartsheet → drawing → chart, and records each part
    // name along the way.
    for (const TOPCItem& item : package.Items(workbook.Target))
        if (item.IsOfType(u"chartsheet"))
            for (const TOPCItem& drawing : package.Items(item.Target))
                for (const TOPCItem& chart : package.Items(drawing.Target))
                    chain << item.Target << drawing.Target << chart.Target;
    EXPECT_EQ(chain, QStringList({"xl/chartsheets/sheet1.xml", "xl/drawings/drawing1.xml",
                                  "xl/charts/chart1.xml"}));

    // A second Open on a package that is already open throws EXLSError with this text.
    try {
        package.Open(data);
        ADD_FAILURE() << "opened twice";
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "OPC is allready open");
    }
    package.Close();
    // Close makes the package reusable, so the same data opens again.
    EXPECT_NO_THROW(package.Open(data));
}
