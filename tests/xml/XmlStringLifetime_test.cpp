// Texts, names and values read from a document are ordinary strings: they
// outlive the document, and changing one never changes another, although
// reading shares their memory behind the scenes.

#include "QvXmlVerySimple.h"
#include "XmlVerySimple.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kInput = "<r><a k=\"v\">first</a><b k=\"v\">second</b><c>third</c></r>";

TEST(XmlStringLifetime, CopiesOutliveTheDocument)
{
    QString text, name, value;
    {
        auto xml = std::make_unique<TXmlVerySimple>();
        xml->SetXml(kInput);
        const TXmlNode* b = xml->FindChild("r/b");
        text = b->Text;
        name = b->Name;
        value = b->GetAttr("k");
    }
    // Something else now takes the memory the document had.
    TXmlVerySimple other;
    other.SetXml("<x>overwritten overwritten overwritten</x>");
    EXPECT_EQ(text, "second");
    EXPECT_EQ(name, "b");
    EXPECT_EQ(value, "v");
}

TEST(XmlStringLifetime, ChangingOneTextLeavesTheOthers)
{
    TXmlVerySimple xml;
    xml.SetXml(kInput);
    TXmlNode* a = xml.FindChild("r/a");
    a->Text.append(" and more");
    a->Text[0] = 'F';
    EXPECT_EQ(a->Text, "First and more");
    EXPECT_EQ(xml.FindChild("r/b")->Text, "second");
    EXPECT_EQ(xml.FindChild("r/c")->Text, "third");
}

TEST(XmlStringLifetime, LastSurvivingTextCanGrow)
{
    QString kept;
    {
        TXmlVerySimple xml;
        xml.SetXml(kInput);
        kept = xml.FindChild("r/a")->Text;
    }
    // Now the only user of the shared memory: growing must not disturb it.
    kept.append(QString(100, QLatin1Char('x')));
    kept.prepend(QStringLiteral(">"));
    EXPECT_EQ(kept, ">first" + QString(100, QLatin1Char('x')));
    EXPECT_EQ(kept.constData()[kept.size()], QChar());
}

TEST(XmlStringLifetime, MixedTextsAreFreedWithTheTree)
{
    // Freeing a tree drops the references of texts read, texts set by hand
    // and texts shared with strings outside, in any order of blocks; the
    // strings kept outside stay whole (leaks and double frees show under
    // the sanitizers).
    QByteArray input = "<r>";
    for (int i = 0; i < 40000; ++i)
        input += "<t>" + QByteArray::number(i) + "</t>";
    input += "</r>";
    QStringList kept;
    {
        TXmlVerySimple xml;
        xml.LoadFromBytes(input);
        const TXmlNodeList& rows = xml.DocumentElement()->ChildNodes;
        const QString outside = QStringLiteral("set ") + QString::number(7);
        for (int i = 0; i < rows.Count(); i += 997) {
            kept << rows[i]->Text;
            rows[i + 1]->Text = outside;
            rows[i + 2]->Text = rows[rows.Count() - 1 - i]->Text;
        }
        kept << outside;
    }
    ASSERT_EQ(kept.size(), 42);
    for (int k = 0; k < 41; ++k)
        EXPECT_EQ(kept[k], QString::number(k * 997));
    EXPECT_EQ(kept.last(), "set 7");
}

TEST(XmlStringLifetime, KitCopyTextsOutliveTheDocument)
{
    QString text;
    {
        TQvXmlVerySimple svg;
        svg.LoadFromBytes("<svg><text id=\"t\">Gr\xC3\xB6n</text></svg>");
        text = svg.FindChild("svg/text")->Text;
    }
    EXPECT_EQ(text, QString::fromUtf8("Gr\xC3\xB6n"));
}

TEST(XmlStringLifetime, ManyAndLongTextsReadBack)
{
    // Enough texts to fill several shared blocks, and some longer than a
    // block share, each checked after the whole document is read.
    QByteArray input = "<r>";
    for (int i = 0; i < 20000; ++i)
        input += "<t>" + QByteArray::number(i) + (i % 1000 == 0 ? QByteArray(3000, 'y') : QByteArray()) + "</t>";
    input += "</r>";
    TXmlVerySimple xml;
    xml.LoadFromBytes(input);
    const TXmlNode* root = xml.DocumentElement();
    ASSERT_EQ(root->ChildNodes.Count(), 20000);
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString expected = QString::number(i) + (i % 1000 == 0 ? QString(3000, QLatin1Char('y')) : QString());
        wrong += root->ChildNodes[i]->Text != expected;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(root->ChildNodes[1000]->Text.size(), 3004);
}

} // namespace
