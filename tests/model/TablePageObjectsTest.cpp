/*
 * Tests what a page does with the objects it owns: storing them by layer, numbering and naming
 * them, finding them by point or field name, and removing and restoring them. Objects go in as
 * unique_ptr and the tests keep borrowed pointers, which are good only until the page destroys the
 * object. Removal hands ownership back, so a test can compare the returned address with the one it
 * added. Hit testing depends on the Alt key and the AltSel setting, so those tests open a scoped
 * configuration folder first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "model/TableObject.h"
#include "tests/support/CelllessTable.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/Profile.h"
#include "platform/WindowServices.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScopedConfigFolder.h"

namespace {

// A named object, as text boxes and tables are.
class CNamedObj : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  std::string GetFieldName() const override { return m_name; }
  void SetFieldName(std::string name) override { m_name = std::move(name); }
  std::string m_name;
};

// What the page needs of a table.
class CFakeTable : public CNamedObj, public CCelllessTable {
 public:
  using CNamedObj::CNamedObj;
  int GetTableNo() const override { return m_number; }
  void SetTableNo(int number) override { m_number = number; }
  int UpdateAllReferences(CVexelData*) override { return 0; }
  // Open to the tests, so that one can give a table its number before adding it and read the
  // number the page chose.
  int m_number = 0;
};

class PageObjects : public testing::Test {
 protected:
  void SetUp() override {
    view.document.NewDocument();
    sheet = view.document.GetWorkForm(0);
    page = sheet->GetPage(0);
  }
  // The layer is set before the page takes the object over. The returned pointer is borrowed.
  CBasicObj* Add(CRect rect, bool above) {
    auto obj = std::make_unique<CBasicObj>(rect);
    if (!above) obj->SetBelowText();
    CBasicObj* raw = obj.get();
    page->AddObject(&view, std::move(obj), false);
    return raw;
  }
  CObjectTestView view;
  CWorkForm* sheet = nullptr;
  CTablePage* page = nullptr;
};

}  // namespace

TEST_F(PageObjects, LayersAreStoredApartAndReadAboveFirst) {
  CBasicObj* a = Add(CRect(1, 0, 2, 1), false);
  CBasicObj* b = Add(CRect(2, 0, 3, 1), true);
  CBasicObj* c = Add(CRect(3, 0, 4, 1), false);
  CBasicObj* d = Add(CRect(4, 0, 5, 1), true);
  (void)a; (void)b; (void)c; (void)d;
  CArchive out(CArchive::store);
  out.WriteObject(page);
  CArchive in(out.Bytes());
  auto read = in.ReadOwned<CTablePage>();
  // The objects read back are new ones and cannot be compared by address, so their left edges, 1
  // to 4, identify them.
  std::vector<int> lefts;
  std::vector<int> above;
  for (const auto& obj : read->Objects()) {
    lefts.push_back(obj->GetRect().left);
    above.push_back(obj->IsAboveText());
  }
  EXPECT_EQ(lefts, (std::vector<int>{2, 4, 1, 3}));  // B, D, A, C
  EXPECT_EQ(above, (std::vector<int>{1, 1, 0, 0}));
}

// An object already on the page could only come from a second owner:
// AddObject takes no raw pointer, so none can be made.
static_assert(!std::is_invocable_v<decltype(&CTablePage::AddObject), CTablePage&, CViewServices*, CBasicObj*, bool>);

TEST_F(PageObjects, AddingNumbersTablesMarksModifiedAndRewrapsWrappingObjects) {
  auto first = std::make_unique<CFakeTable>(CRect(0, 0, 10, 10));
  first->m_number = 3;
  page->AddObject(&view, std::move(first), true);
  auto second = std::make_unique<CFakeTable>(CRect(0, 0, 10, 10));
  CFakeTable* raw = second.get();
  // Cleared because the first add came before; the flag checked below must come from the second
  // one.
  view.document.SetModified(0);
  EXPECT_EQ(page->AddObject(&view, std::move(second), false), 1);
  // One above the number 3 that the first table brought along.
  EXPECT_EQ(raw->m_number, 4);
  EXPECT_EQ(raw->GetPage(), page);
  EXPECT_EQ(view.document.IsModified(), 1);
  // Neither table wraps text, so the two adds so far asked for no rewrap.
  EXPECT_TRUE(view.rewrapped.empty());
  auto wrapping = std::make_unique<CBasicObj>(CRect(0, 0, 5, 5));
  wrapping->SetWrapType(1);
  page->AddObject(&view, std::move(wrapping), false);
  EXPECT_EQ(view.rewrapped, (std::vector<CTablePage*>{page}));
  EXPECT_EQ(page->AddObject(&view, nullptr, false), 0);
  // Removing hands the object back unless it is destroyed.
  std::unique_ptr<CBasicObj> back = page->RemoveObject(&view, raw, false);
  EXPECT_EQ(back.get(), raw);
  EXPECT_FALSE(page->HoldsObject(raw));
}

TEST_F(PageObjects, HitOrderHonoursTheLayersAltSelAndAlt) {
  CScopedConfigFolder config;
  CBasicObj* below = Add(CRect(0, 0, 100, 100), false);
  CBasicObj* above = Add(CRect(50, 50, 150, 150), true);
  EXPECT_EQ(page->ObjectAt(&view, {60, 60}), above);  // both there: the above one
  // No AltSel value has been written yet, and the page behaves as if it were 1: an object below
  // the text is reached only with Alt held.
  EXPECT_EQ(page->ObjectAt(&view, {10, 10}), nullptr);  // below only, AltSel 1, no Alt
  view.window.SetKeyDown(VK_MENU, true);
  EXPECT_EQ(page->ObjectAt(&view, {10, 10}), below);
  view.window.SetKeyDown(VK_MENU, false);
  // With 0 the object below the text answers without the key, which was released just before.
  WriteSettingInt("AltSel", 0);
  EXPECT_EQ(page->ObjectAt(&view, {10, 10}), below);
  WriteSettingInt("AltSel", 1);
  sheet->SetFooter(std::make_unique<CBasicObj>(CRect(0, 0, 30, 30)));
  // The point also lies in the object below the text, but with AltSel at 1 and no Alt that one is
  // out of reach and the footer answers.
  EXPECT_EQ(page->ObjectAt(&view, {10, 10}), sheet->GetFooter());
  EXPECT_EQ(page->ObjectAt(&view, {100, 100}), above);  // right and bottom edges are outside
  EXPECT_EQ(page->ObjectAt(&view, {150, 150}), nullptr);
}

TEST_F(PageObjects, NamingAndPagePrefixes) {
  std::vector<CNamedObj*> objs;
  for (const char* name : {"", "Cell", "", "Page10X", "Page2Page7Y", "Page1001Z"}) {
    auto obj = std::make_unique<CNamedObj>(CRect());
    obj->m_name = name;
    objs.push_back(obj.get());
    page->AddObject(&view, std::move(obj), false);
  }
  int counter = 0;
  page->NameObjects(counter);
  // The counter goes up for named objects too. The second unnamed one stands in third place and so
  // becomes Obj3, not Obj2.
  EXPECT_EQ(counter, 6);
  EXPECT_EQ(objs[0]->m_name, "Obj1");
  EXPECT_EQ(objs[1]->m_name, "Cell");
  EXPECT_EQ(objs[2]->m_name, "Obj3");
  page->PrefixFieldNames(3);
  EXPECT_EQ(objs[1]->m_name, "Page3Cell");
  EXPECT_EQ(objs[3]->m_name, "Page3X");  // the whole "Page10", not "Page1"
  // Prefixes are stripped repeatedly: both Page2 and Page7 go before the new one is put in front.
  EXPECT_EQ(objs[4]->m_name, "Page3Y");
  EXPECT_EQ(objs[5]->m_name, "Page31Z");  // the longest number up to 1000: "Page100"
  page->PrefixFieldNames(4);
  // A second run replaces the prefix, so the result is not Page4Page3Cell.
  EXPECT_EQ(objs[1]->m_name, "Page4Cell");
}

TEST_F(PageObjects, FieldLookupIgnoresCaseAndFramesAreFound) {
  auto table = std::make_unique<CFakeTable>(CRect());
  table->m_name = "Patient";
  CFakeTable* raw = table.get();
  // A plain object comes first, so finding the first frame means passing over one that is no
  // table.
  Add(CRect(), true);
  page->AddObject(&view, std::move(table), false);
  EXPECT_EQ(page->FindField("PATIENT"), raw);
  EXPECT_EQ(page->FindField(""), nullptr);
  EXPECT_EQ(page->GetFirstFrame(), raw);
  EXPECT_EQ(page->GetFrameAfter(raw), nullptr);
  std::vector<std::string> names;
  page->GetTableFieldNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Patient"}));
  // The table was added last within its layer, which puts it on top.
  EXPECT_TRUE(page->IsTopObject(raw));
  EXPECT_FALSE(page->IsBottomObject(raw));
}

// The page's children are its objects: the one under a point is the one the
// hit order finds, and removing a child removes the object.
TEST_F(PageObjects, ChildrenAreThePagesObjects) {
  CScopedConfigFolder config;
  CBasicObj* below = Add(CRect(0, 0, 100, 100), false);
  CBasicObj* above = Add(CRect(50, 50, 150, 150), true);
  EXPECT_EQ(page->ChildAt(&view, {60, 60}), above);
  EXPECT_EQ(page->ChildAt(&view, {10, 10}), nullptr);  // below the text, AltSel 1, no Alt
  EXPECT_EQ(page->ChildAt(&view, {200, 200}), nullptr);

  CBasicObj stranger(CRect(0, 0, 5, 5));
  // Adding the two objects marked the document as modified, so the flag is cleared before the call
  // that must not set it.
  view.document.SetModified(0);
  EXPECT_EQ(page->RemoveChild(&view, &stranger, 0), nullptr);
  EXPECT_EQ(view.document.IsModified(), 0);  // not a child: nothing happens
  // With 0 as the last argument the object is handed back and the caller owns it.
  std::unique_ptr<CBasicObj> taken = page->RemoveChild(&view, above, 0);
  EXPECT_EQ(taken.get(), above);
  EXPECT_FALSE(page->HoldsObject(above));
  EXPECT_EQ(view.document.IsModified(), 1);
  // With 1 the page destroys the object and answers null, the same answer as for a stranger. The
  // pointer must not be used after this.
  EXPECT_EQ(page->RemoveChild(&view, below, 1), nullptr);  // destroyed
  EXPECT_TRUE(page->Objects().empty());
}

// Whatever the order the list names them in, the objects leave bottom first
// with their places, and what the page does not hold is passed over; put
// back, the drawing order is as before.
TEST_F(PageObjects, RemoveObjectsTakesTheListedInAnyOrderAndRestoresTheOrder) {
  std::vector<CBasicObj*> o;
  // All in one layer, with the left edge equal to the place, so that layers play no part in the
  // order.
  for (int i = 0; i < 6; ++i) o.push_back(Add(CRect(i, 0, i + 1, 1), true));
  const std::vector<CBasicObj*> order = o;
  CBasicObj stranger(CRect(0, 0, 5, 5));
  const struct {
    const char* what;
    std::vector<CBasicObj*> listed;
    std::vector<CBasicObj*> removed;
    std::vector<int> places;
  } cases[] = {
      {"in drawing order", {o[1], o[3], o[4]}, {o[1], o[3], o[4]}, {1, 3, 4}},
      {"in another order", {o[4], o[1], o[3]}, {o[1], o[3], o[4]}, {1, 3, 4}},
      {"one named twice", {o[3], o[3], o[1]}, {o[1], o[3]}, {1, 3}},
      {"a stranger after", {o[2], &stranger}, {o[2]}, {2}},
      {"a stranger before", {&stranger, o[2]}, {o[2]}, {2}},
      {"a null first", {nullptr, o[5]}, {o[5]}, {5}},
      {"every object", order, order, {0, 1, 2, 3, 4, 5}},
      {"none", {}, {}, {}},
  };
  for (const auto& c : cases) {
    // The 99 shows that the call replaces what the list held; the case with nothing to remove must
    // end with it empty.
    std::vector<int> places{99};
    std::vector<std::unique_ptr<CBasicObj>> removed = page->RemoveObjects(&view, c.listed, places);
    std::vector<CBasicObj*> raw;
    // Noted before the objects are moved back into the page below, as the owning list gives them
    // up there.
    for (const auto& obj : removed) raw.push_back(obj.get());
    EXPECT_EQ(raw, c.removed) << c.what;
    // Places are those before anything was removed: 1, 3 and 4, not the 1, 2 and 2 that would be
    // seen while taking them out one by one.
    EXPECT_EQ(places, c.places) << c.what;
    EXPECT_EQ(page->Objects().size(), order.size() - c.removed.size()) << c.what;
    // Places in rising order let the objects go back one after another: with 1 filled again, place
    // 3 means what it did before, and then 4 does.
    page->RestoreObjects(&view, std::move(removed), places);
    std::vector<CBasicObj*> now;
    for (const auto& obj : page->Objects()) now.push_back(obj.get());
    // The next case uses the same page and the same pointers, so it relies on this order being
    // restored.
    EXPECT_EQ(now, order) << c.what;
  }
}
