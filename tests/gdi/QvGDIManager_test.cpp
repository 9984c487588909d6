// The manager: id index and generated ids, path lookup, setters by id,
// deleting, update nesting with one repaint per batch, and the deep copy
// that printing uses.

#include "QvGDIManager.h"

#include <gtest/gtest.h>

namespace {

// A new manager already has the root svg (id "group1") with the definition groups under it. Yet
// the root's item count is 0, so those groups are not among its items. Find matches ids regardless
// of case ("defs" finds "DEFS"). Automatic repaint and painting of controls both start switched
// on.
TEST(QvGDIManagerTest, NewManagerHoldsRootAndDefinitionGroups) {
    TQvGDIManager manager;
    EXPECT_EQ(manager.RootSVG()->Id(), u"group1");
    EXPECT_EQ(manager.RootSVG()->Type_(), qgotSvg);
    EXPECT_EQ(manager.Defs()->Id(), u"DEFS");
    EXPECT_EQ(manager.ClipPaths()->Id(), u"CLIP PATHS");
    EXPECT_EQ(manager.Find(QStringLiteral("defs")), manager.Defs());
    EXPECT_EQ(manager.Defs()->Group(), manager.RootSVG());
    EXPECT_EQ(manager.RootSVG()->Count(), 0u);
    EXPECT_TRUE(manager.FAutoRepaint);
    EXPECT_TRUE(manager.FPaintControls);
}

// Generated ids are the kind's name in lowercase plus a number from one counter shared by all
// kinds. The first rect gets 6 and the second uses 7 before it is renamed. For the line, 8 is
// skipped because LINE8 exists regardless of case, giving line9, then text10. With OnGetObjectId
// returning 100, the next id is circle101.
TEST(QvGDIManagerTest, GeneratedIdsShareOneCounterAndSkipTakenIds) {
    TQvGDIManager manager;
    TQvGDIGroupObject* root = manager.RootSVG();
    EXPECT_EQ(root->AddRect(0, 0, 1, 1)->Id(), u"rect6");
    TQvGDIRectObject* taken = root->AddRect(0, 0, 1, 1);
    taken->SetId(QStringLiteral("LINE8")); // as if read from a file
    EXPECT_EQ(root->AddLine(0, 0, 1, 1)->Id(), u"line9"); // line8 is taken (any case)
    EXPECT_EQ(root->AddText(0, 0, QStringLiteral("t"))->Id(), u"text10");

    manager.OnGetObjectId = [](TQvGDIObjectType) { return 100; };
    EXPECT_EQ(root->AddCircle(0, 0, 1)->Id(), u"circle101");
}

// Find looks ids up ignoring case, optionally filtered by kind. FindInGroup walks a path that must
// match the id's case exactly.
TEST(QvGDIManagerTest, IdsIgnoreCaseInFindButNotInPaths) {
    TQvGDIManager manager;
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    rect->SetId(QStringLiteral("rectSender"));
    EXPECT_EQ(manager.Find(QStringLiteral("RECTSENDER")), rect);
    EXPECT_EQ(manager.Find(QStringLiteral("rectsender"), qgotRect), rect);
    EXPECT_EQ(manager.Find(QStringLiteral("rectsender"), qgotLine), nullptr);
    EXPECT_EQ(manager.FindInGroup(QStringLiteral("RECTSENDER")), nullptr);
    EXPECT_EQ(manager.FindInGroup(QStringLiteral("rectSender")), rect);
    // Setting an id takes the generated one out of the index.
    EXPECT_EQ(manager.Find(QStringLiteral("rect6")), nullptr); // the generated id left
}

// The index keeps one entry per id regardless of case, pointing at the first object that took it;
// giving the second rect "Box" does not replace it.
TEST(QvGDIManagerTest, DuplicateIdsFindTheFirstAndSurviveItsDeletion) {
    TQvGDIManager manager;
    TQvGDIGroupObject* root = manager.RootSVG();
    TQvGDIRectObject* first = root->AddRect(0, 0, 1, 1);
    TQvGDIRectObject* second = root->AddRect(0, 0, 2, 2);
    first->SetId(QStringLiteral("box"));
    second->SetId(QStringLiteral("Box"));
    EXPECT_EQ(manager.Find(QStringLiteral("box")), first);

    // Deleting the copy that is not indexed leaves the first findable...
    TQvGDIRectObject* third = root->AddRect(0, 0, 3, 3);
    third->SetId(QStringLiteral("box"));
    // third is not the indexed holder of "box", so deleting it leaves the entry on first.
    manager.Delete(third);
    EXPECT_EQ(manager.Find(QStringLiteral("box")), first);
    // ...and deleting the first hands the id to the one still there.
    manager.Delete(first);
    // Deleting the indexed holder moves the entry to the remaining object with the same id,
    // whatever its case.
    EXPECT_EQ(manager.Find(QStringLiteral("box")), second);
    manager.Delete(second);
    EXPECT_EQ(manager.Find(QStringLiteral("box")), nullptr);
}

// Deleting a group removes the ids of everything beneath it, down to spans inside texts.
// OnObjectDeleted is called for each of the five removed objects: grp, inner, text, span and the
// deep rect.
TEST(QvGDIManagerTest, DeletingAGroupRemovesTheIdsOfItsSubtree) {
    TQvGDIManager manager;
    TQvGDIGroupObject* group = manager.RootSVG()->AddGroup();
    group->SetId(QStringLiteral("grp"));
    TQvGDIGroupObject* inner = group->AddGroup();
    TQvGDITextObject* text = inner->AddText(0, 0, QString());
    text->Add()->SetId(QStringLiteral("span"));
    inner->AddRect(0, 0, 1, 1)->SetId(QStringLiteral("deep"));
    std::vector<TQvGDIObject*> deleted;
    manager.OnObjectDeleted = [&](TQvGDIObject* o) { deleted.push_back(o); };

    manager.Delete(group);
    EXPECT_EQ(manager.RootSVG()->Count(), 0u);
    for (const char* id : {"grp", "deep", "span"})
        EXPECT_EQ(manager.Find(QString::fromLatin1(id)), nullptr) << id;
    EXPECT_EQ(deleted.size(), 5u);
    // Root and definition groups cannot be deleted.
    manager.Delete(manager.RootSVG());
    manager.Delete(manager.Defs());
    EXPECT_EQ(manager.Find(QStringLiteral("DEFS")), manager.Defs());
}

// Deleting by position inside a container and clearing the whole manager both unregister ids, and
// Clear empties the root's item list.
TEST(QvGDIManagerTest, ContainerDeleteAndClearKeepTheIndexSound) {
    TQvGDIManager manager;
    TQvGDIGroupObject* group = manager.RootSVG()->AddGroup();
    group->AddRect(0, 0, 1, 1)->SetId(QStringLiteral("a"));
    group->Delete(size_t(0));
    EXPECT_EQ(manager.Find(QStringLiteral("a")), nullptr);
    manager.RootSVG()->AddRect(0, 0, 1, 1)->SetId(QStringLiteral("b"));
    manager.Clear();
    EXPECT_EQ(manager.Find(QStringLiteral("b")), nullptr);
    EXPECT_EQ(manager.RootSVG()->Count(), 0u);
}

// FindInGroup splits the path at dots and descends from the root, stepping only into containers. A
// step that lands on a non-container ends the walk and returns that object, so
// "lineA.whatever.else" gives the line. A name not directly under the current group, an empty path
// or an empty final part finds nothing.
TEST(QvGDIManagerTest, PathLookupDescendsOnlyIntoContainers) {
    TQvGDIManager manager;
    TQvGDIGroupObject* group = manager.RootSVG()->AddGroup();
    group->SetId(QStringLiteral("grpWeight"));
    TQvGDIRectObject* box = group->AddRect(0, 0, 1, 1);
    box->SetId(QStringLiteral("rectBox"));
    TQvGDILineObject* line = manager.RootSVG()->AddLine(0, 0, 1, 1);
    line->SetId(QStringLiteral("lineA"));

    struct Case {
        const char* path;
        TQvGDIObject* found;
    };
    const Case cases[] = {
        {"grpWeight.rectBox", box},   {"grpWeight", group},  {"grpWeight.nothing", nullptr},
        {"lineA.whatever.else", line}, {"rectBox", nullptr}, {"", nullptr},
        {"grpWeight.", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.FindInGroup(QString::fromLatin1(c.path)), c.found) << c.path;
    // FindInGroupValue resolves the path, then looks the name up on the object it reached.
    // FindInGroupCtrl yields null for the rect.
    EXPECT_EQ(manager.FindInGroupValue(QStringLiteral("grpWeight.rectBox"), QStringLiteral("width")),
              box->FWidth);
    EXPECT_EQ(manager.FindInGroupCtrl(QStringLiteral("grpWeight.rectBox")), nullptr);
}

// ObjSetValue finds the object by id ignoring case and the cell by name, and returns false when
// either is missing. "silver" is stored as the colour 0xC0C0C0.
TEST(QvGDIManagerTest, SettersByIdReportWhetherTheyFoundTheirCell) {
    TQvGDIManager manager;
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    rect->SetId(QStringLiteral("rectA"));
    EXPECT_TRUE(manager.ObjSetValue(QStringLiteral("RECTA"), QStringLiteral("width"), 12.5));
    EXPECT_FLOAT_EQ(rect->FWidth->GetAsFloat(), 12.5f);
    EXPECT_TRUE(manager.ObjSetValue(QStringLiteral("rectA"), QStringLiteral("height"), 7));
    EXPECT_FLOAT_EQ(rect->FHeight->GetAsFloat(), 7);
    EXPECT_TRUE(manager.ObjSetValue(QStringLiteral("rectA"), QStringLiteral("fill"),
                                    QStringLiteral("silver")));
    EXPECT_EQ(rect->FFill.FColor->GetAsColor(), 0xC0C0C0u);
    EXPECT_FALSE(manager.ObjSetValue(QStringLiteral("rectA"), QStringLiteral("nope"), 1));
    EXPECT_FALSE(manager.ObjSetValue(QStringLiteral("missing"), QStringLiteral("x"), 1));

    // The two-argument form splits "id.name" at its only dot. Both parts must be non-empty, and a
    // second dot makes it fail. Here attribute names match regardless of case ("X", "Width"),
    // unlike FindValue's exact names.
    struct Joined {
        const char* name;
        bool ok;
    };
    const Joined joined[] = {
        {"rectA.X", true},  {"RECTA.Width", true}, {"rectA", false},
        {".x", false},      {"rectA.", false},     {"rectA.x.y", false},
    };
    for (const Joined& j : joined)
        EXPECT_EQ(manager.ObjSetValue(QString::fromLatin1(j.name), QStringLiteral("3")), j.ok)
            << j.name;
    EXPECT_FLOAT_EQ(rect->FX->GetAsFloat(), 3);

    // Sets visibility through a path. ObjSetVisible finds the id ignoring case and does nothing
    // for an unknown id.
    EXPECT_TRUE(manager.ObjSetValueInGroup(QStringLiteral("rectA"), QStringLiteral("visibility"),
                                           false));
    EXPECT_FALSE(rect->Visible());
    manager.ObjSetVisible(QStringLiteral("recta"), true);
    EXPECT_TRUE(rect->Visible());
    manager.ObjSetVisible(QStringLiteral("missing"), true); // silent
}

// ObjSetText writes into the first text-bearing element under the text, here the span. ObjSetLines
// replaces the content with one span per line. Unknown ids and objects that are not texts are
// skipped without an error.
TEST(QvGDIManagerTest, TextSettersReachTheTextTarget) {
    TQvGDIManager manager;
    TQvGDITextObject* text = manager.RootSVG()->AddText(10, 20, QString());
    text->SetId(QStringLiteral("lblSum"));
    TQvGDITextSpanObject* span = text->Add();
    span->FText->SetAsString(QStringLiteral("old"));
    manager.ObjSetText(QStringLiteral("LBLSUM"), QStringLiteral("new"));
    EXPECT_EQ(span->FText->GetAsString(), u"new");
    EXPECT_EQ(text->GetPlainText(), u"new");
    manager.ObjSetLines(QStringLiteral("lblSum"), {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(text->GetPlainText(), u"ab");
    manager.ObjSetText(QStringLiteral("missing"), QStringLiteral("x")); // ignored
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    manager.ObjSetText(rect->Id(), QStringLiteral("x")); // not a text: ignored
}

// OnRepaint runs once when the outermost EndUpdate closes a batch that changed the drawing. It
// does not run for an empty batch or for an inner EndUpdate.
TEST(QvGDIManagerTest, UpdatesRepaintOncePerBatchAndOnlyWhenDirty) {
    TQvGDIManager manager;
    int repaints = 0;
    manager.OnRepaint = [&] { ++repaints; };
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    // Brings the drawing to a clean, painted state before counting starts.
    manager.Invalidate();
    repaints = 0;

    manager.BeginUpdate();
    manager.EndUpdate(); // nothing changed: no repaint
    EXPECT_EQ(repaints, 0);

    manager.BeginUpdate();
    manager.BeginUpdate();
    rect->FX->SetAsFloat(1);
    rect->FY->SetAsFloat(2);
    manager.EndUpdate();
    EXPECT_EQ(repaints, 0); // still inside the outer update
    manager.EndUpdate();
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(manager.FDirty);

    manager.BeginUpdate();
    rect->FX->SetAsFloat(5);
    manager.CancelUpdate(); // leaves without repaint, the drawing stays dirty
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(manager.FDirty);
    manager.EndUpdate(); // unbalanced end: no negative depth, repaint of the dirty drawing
    EXPECT_EQ(manager.UpdateCount(), 0);
    EXPECT_EQ(repaints, 2);

    // With automatic repaint off, neither value changes nor SetDirty(false) call OnRepaint.
    manager.FAutoRepaint = false;
    rect->FX->SetAsFloat(6);
    manager.SetDirty(false);
    EXPECT_EQ(repaints, 2);
}

// Assign copies cell by cell. It throws EQvGDIError when the cell counts differ, or when a cell's
// type differs from the source's at the same position.
TEST(QvGDIManagerTest, AssignBetweenDifferentLayoutsFails) {
    TQvGDIManager manager;
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    TQvGDILineObject* line = manager.RootSVG()->AddLine(0, 0, 1, 1);
    TQvGDIRoundRectObject* round = manager.RootSVG()->AddRoundedRect(0, 0, 1, 1, 2, 2);
    try {
        round->Assign(*rect); // the rectangle has fewer cells
        FAIL();
    } catch (const EQvGDIError& e) {
        EXPECT_EQ(e.Message(), u"Values size missmatch");
    }
    // A bare value list of 42 cells, with a string in second place, is assigned to a line.
    TQvGDIValues mixed;
    mixed.AddValueBoolean(true);
    mixed.AddValueString(QStringLiteral("x")); // where an object has a float
    for (int i = 0; i < 40; ++i)
        mixed.AddValueFloat(0);
    try {
        line->Assign(mixed);
        FAIL();
    } catch (const EQvGDIError& e) {
        EXPECT_EQ(e.Message(), u"Value type missmatch");
    }
}

// A drawing with every kind a template uses, copied the way printing does.
TEST(QvGDIManagerTest, DeepCopyKeepsEveryIdAndValue) {
    TQvGDIManager screen;
    TQvGDISvgObject* root = screen.RootSVG();
    root->AddCoords()->FWidth->SetAsFloat(800);
    TQvGDIGroupObject* group = root->AddGroup();
    group->SetId(QStringLiteral("grpWeight"));
    group->FFill.FColor->SetAsColor(0xFF0000);
    group->AddPolygon({0, 0, 10, 0, 5, 8})->SetId(QStringLiteral("polyA"));
    group->AddRect(1, 2, 3, 4)->SetId(QStringLiteral("rectBox"));
    root->AddLine(0, 0, 100, 0, 0x123456, 2)->SetId(QStringLiteral("lineTop"));
    root->AddRoundedRect(0, 0, 5, 5, 2, 2)->SetId(QStringLiteral("rrect"));
    root->AddCircle(5, 5, 2)->SetId(QStringLiteral("dot"));
    root->AddEllipse(5, 5, 2, 1)->SetId(QStringLiteral("oval"));
    root->AddPolyline({0, 0, 1, 1})->SetId(QStringLiteral("pl"));
    TQvGDITextObject* text = root->AddText(10, 20, QStringLiteral("Avsändaren "));
    text->SetId(QStringLiteral("lblSender"));
    TQvGDITextSpanObject* span = text->Add();
    span->SetId(QStringLiteral("spanName"));
    span->FText->SetAsString(QStringLiteral("Namn"));
    text->SetTarget(QStringLiteral("Namn"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    root->AddImage(picture)->SetId(QStringLiteral("imgLogo"));
    TQvGDIControlObject* control = root->AddControl(5, 6, 100, 14);
    control->SetId(QStringLiteral("edAvsAdr1"));
    control->FControl->SetAsString(QStringLiteral("TEdit"));
    control->FTabOrder = 7;
    TQvGDICtrlBarCodeObject* code = root->AddCtrlBarCode(0, 0, 50, 20);
    code->SetId(QStringLiteral("bcWaybill"));
    code->FValue->SetAsString(QStringLiteral("98765"));
    code->FFill.FGradient = std::make_unique<TQvGDILinearGradient>();
    root->AddCtrlCheckBox(0, 0, 10, 10)->SetId(QStringLiteral("cbX"));
    root->AddUse()->FRefId = QStringLiteral("rectBox");

    TQvGDIManager page;
    page.RootSVG()->AddRect(0, 0, 1, 1)->SetId(QStringLiteral("stale"));
    std::vector<TQvGDIObject*> added;
    page.OnObjectAdded = [&](TQvGDIObject* o) { added.push_back(o); };
    // With SetAssignIds on, each copy keeps its source id, which is why the loop below can find
    // copies by the screen's ids. Assign on the root first drops the page's own content, so
    // "stale" disappears.
    page.SetAssignIds(true);
    page.RootSVG()->Assign(*screen.RootSVG());

    EXPECT_EQ(page.Find(QStringLiteral("stale")), nullptr);
    // The callback returns true to keep walking; the definition groups are skipped.
    screen.ForEachObject([&](TQvGDIObject* source) {
        if (source->Id() == u"DEFS" || source->Id() == u"MARKERS" || source->Id() == u"SYMBOLS" ||
            source->Id() == u"CLIP PATHS")
            return true;
        TQvGDIObject* copy = page.Find(source->Id());
        EXPECT_NE(copy, nullptr) << source->Id().toStdString();
        if (copy) {
            EXPECT_NE(copy, source);
            EXPECT_EQ(copy->Type_(), source->Type_()) << source->Id().toStdString();
            // Same kind and the same AsText output mean the copy holds the same values.
            EXPECT_EQ(copy->AsText(), source->AsText()) << source->Id().toStdString();
        }
        return true;
    });
    // References inside the copy point at copied objects: the rect's group, the text's target
    // span, and a new gradient rather than the screen's.
    EXPECT_EQ(page.FindInGroup(QStringLiteral("grpWeight.rectBox"))->FGroup,
              page.Find(QStringLiteral("grpWeight")));
    auto* textCopy = static_cast<TQvGDITextObject*>(page.Find(QStringLiteral("lblSender")));
    EXPECT_EQ(textCopy->Target(), page.Find(QStringLiteral("spanName")));
    auto* controlCopy = static_cast<TQvGDIControlObject*>(page.Find(QStringLiteral("edAvsAdr1")));
    EXPECT_EQ(controlCopy->FTabOrder, 7);
    auto* imageCopy = static_cast<TQvGDIImageObject*>(page.Find(QStringLiteral("imgLogo")));
    EXPECT_EQ(imageCopy->Bitmap()->Bitmap(), picture);
    auto* lineCopy = static_cast<TQvGDILineObject*>(page.Find(QStringLiteral("lineTop")));
    EXPECT_EQ(lineCopy->FStroke.FColor->GetAsColor(), 0x123456u);
    EXPECT_FLOAT_EQ(lineCopy->FStroke.FWidth->GetAsFloat(), 2);
    auto* codeCopy = static_cast<TQvGDICtrlBarCodeObject*>(page.Find(QStringLiteral("bcWaybill")));
    ASSERT_NE(codeCopy->FFill.FGradient, nullptr);
    EXPECT_NE(codeCopy->FFill.FGradient.get(), code->FFill.FGradient.get());
    EXPECT_FLOAT_EQ(page.RootSVG()->FCoords->FWidth->GetAsFloat(), 800);
    // The span added through the text is not among the reported objects.
    EXPECT_EQ(added.size(), screen.RootSVG()->Count() + 2); // top level and the group's two

    // The copy is independent of the screen drawing.
    screen.Clear();
    // Read after the screen drawing is cleared, the copied rect still has height 4.
    EXPECT_EQ(page.Find(QStringLiteral("rectBox"))->FindValue(QStringLiteral("height"))->GetAsFloat(),
              4);
}

TEST(QvGDIManagerTest, CloningAKindWithoutCopySupportFails) {
    TQvGDIManager manager;
    TQvGDIGroupObject* root = manager.RootSVG();
    // A span is copied through its text, never on its own by a container.
    TQvGDITextObject* text = root->AddText(0, 0, QString());
    EXPECT_NO_THROW(root->Clone(*text->Add()));
    // A bare object of arc kind has no copy support, so Clone throws EQvGDIError for it.
    TQvGDIObject bare(&manager, root, qgotArc);
    try {
        root->Clone(bare);
        FAIL();
    } catch (const EQvGDIError& e) {
        EXPECT_EQ(e.Message(), u"__TODO__");
    }
}

} // namespace
