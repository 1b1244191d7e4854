// The sheet's look-up by name against a plain walk of its pages while tables,
// cells, text boxes and their embedded fields are renamed, made, deleted,
// moved, taken out and put back, undone, renumbered and reloaded: whatever it
// remembers between two look-ups, it never answers what the walk would not.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/FieldName.h"
#include "model/UndoManager.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "table/TableFrame.h"
#include "tests/table/TableEditFixture.h"
#include "text/TextFrame.h"

namespace {

// Names that collide in case, default table names, a two-byte one, none, and
// enough others that many a name is borne by one object only.
const std::vector<std::string> kNames = {"Big", "bIG", "Tab1", "Tab2", "\xD0\xD5\xC3\xFB", "", "A", "B", "C",
                                         "D",   "E",   "F",    "G",    "H",                  "I", "J"};

class NamedObjectLookup : public TableEdit {
 protected:
  CWorkForm& Sheet() const { return *view.Form(); }
  CTablePage& Page(size_t index) const { return *Sheet().GetPage(int(index)); }

  // The look-up with no memory: every page asked in order.
  CBasicObj* Walked(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (int p = 0; p < Sheet().GetPageCount(); ++p) {
      if (CBasicObj* found = Sheet().GetPage(p)->FindField(name)) return found;
    }
    return nullptr;
  }

  void ExpectSameAsWalk(const std::string& name, int step) const {
    // Twice: the first look-up may be remembered, the second may come from memory.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(Sheet().FindNamedObject(name), Walked(name)) << "step " << step << " name " << name;
      ASSERT_EQ(Sheet().FindTable(name), AsTable(Walked(name)) != nullptr ? Walked(name) : nullptr)
          << "step " << step << " name " << name;
      // A text box remembered under the name is no table frame.
      ASSERT_EQ(Sheet().FindNamedObjectOf<CTableFrame>(name), DynamicDowncast<CTableFrame>(Walked(name)))
          << "step " << step << " name " << name;
      // A host's zero-terminated name, and names that end before or after it.
      const std::string shorter = name.substr(0, name.empty() ? 0 : name.size() - 1);
      for (const std::string& probe : {name, shorter, name + "x"}) {
        ASSERT_EQ(Sheet().FindNamedObject(probe.c_str()), Walked(probe)) << "step " << step << " name " << probe;
        ASSERT_EQ(Sheet().FindNamedObjectOf<CTableFrame>(probe.c_str()), DynamicDowncast<CTableFrame>(Walked(probe)))
            << "step " << step << " name " << probe;
      }
    }
  }
  // The name the sheet may remember from before the step first, then every
  // name, then one left remembered for the next step.
  void ExpectSameAsWalk(int step) {
    ExpectSameAsWalk(remembered, step);
    for (const std::string& name : kNames) ExpectSameAsWalk(name, step);
    remembered = RememberableName();
    ExpectSameAsWalk(remembered, step);
  }

  // Mostly a name only one live object bears, which the sheet may remember.
  std::string RememberableName() {
    std::vector<std::string> alone;
    for (const std::string& name : kNames) {
      if (!name.empty() && CountFieldNamesLike(name) == 1 && Walked(name) != nullptr) alone.push_back(name);
    }
    return alone.empty() || Pick(4) == 0 ? AnyName() : alone[size_t(Pick(int(alone.size())))];
  }
  int ObjectCount() const {
    int count = 0;
    for (int p = 0; p < Sheet().GetPageCount(); ++p) count += int(Sheet().GetPage(p)->Objects().size());
    return count;
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  const std::string& AnyName() { return kNames[size_t(Pick(int(kNames.size())))]; }
  CTablePage& AnyPage() { return Page(size_t(Pick(Sheet().GetPageCount()))); }
  // A top-level object of a page that has any, else null; every other time
  // the one the remembered name finds, when it stands on a page, so that the
  // object the sheet may remember is the one changed.
  CBasicObj* AnyObject(CTablePage*& page) {
    if (CBasicObj* found = Walked(remembered); found != nullptr && Pick(2) == 0) {
      for (int p = 0; p < Sheet().GetPageCount(); ++p) {
        page = Sheet().GetPage(p);
        if (page->HoldsObject(found)) return found;
      }
    }
    page = &AnyPage();
    return page->Objects().empty() ? nullptr : page->Objects()[size_t(Pick(int(page->Objects().size())))].get();
  }

  void AddTable() {
    auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 500, 260), 2, 2);
    made->SetFieldName(AnyName());
    made->GetCell(Pick(2), Pick(2))->SetFieldName(AnyName());
    AnyPage().AddObject(&view, std::move(made), false);
  }

  // A text box with a field box embedded in its text.
  void AddTextBox() {
    auto box = std::make_unique<CTextFrame>(&view.document, CRect(0, 0, 2000, 500));
    box->SetText(&view, "ab");
    box->SetFieldName(Pick(3) == 0 ? AnyName() : std::string());
    std::unique_ptr<CBasicObj> inner = std::make_unique<CTextFrame>(&view.document, CRect(0, 0, 300, 100));
    inner->SetFieldName(AnyName());
    box->EmbedObjectAt(&view, inner, 0, 0, 1);
    AnyPage().AddObject(&view, std::move(box), false);
  }

  void Rename() {
    CTablePage* page = nullptr;
    CBasicObj* obj = AnyObject(page);
    if (obj == nullptr) return;
    if (auto* table = dynamic_cast<CTableFrame*>(obj); table != nullptr && Pick(2) == 0) {
      table->GetCell(Pick(table->GetRowCount()), Pick(table->GetColCount()))->SetFieldName(AnyName());
    } else if (auto* box = dynamic_cast<CTextFrame*>(obj); box != nullptr && Pick(2) == 0) {
      // The embedded field, found through the host box under any name it has.
      for (const std::string& name : kNames) {
        CBasicObj* inner = name.empty() ? nullptr : box->FindField(name);
        if (inner != nullptr && inner != box) {
          inner->SetFieldName(AnyName());
          return;
        }
      }
    } else {
      obj->SetFieldName(AnyName());
    }
  }

  void Step(int step) {
    CTablePage* page = nullptr;
    switch (Pick(10)) {
      // A handful of objects: enough for names to collide, few enough for
      // many to stand alone.
      case 0:
        if (ObjectCount() < 8) AddTable();
        break;
      case 1:
        if (ObjectCount() < 8) AddTextBox();
        break;
      case 2:
      case 3: Rename(); break;
      case 4:  // deleted for good
        if (CBasicObj* obj = AnyObject(page)) page->RemoveObject(&view, obj, true);
        break;
      case 5:  // taken out and kept, to come back elsewhere later
        if (CBasicObj* obj = AnyObject(page)) held.push_back(page->RemoveObject(&view, obj, false));
        break;
      case 6:
        if (!held.empty()) {
          std::unique_ptr<CBasicObj> back = std::move(held.back());
          held.pop_back();
          std::vector<std::unique_ptr<CBasicObj>> one;
          one.push_back(std::move(back));
          AnyPage().RestoreObjects(&view, std::move(one), {Pick(4)});
        }
        break;
      case 7: {  // the drawing order shuffled
        CTablePage& shuffled = AnyPage();
        std::vector<CBasicObj*> order;
        for (const auto& obj : shuffled.Objects()) order.push_back(obj.get());
        std::shuffle(order.begin(), order.end(), random);
        shuffled.SetDrawingOrder(order);
        break;
      }
      case 8:  // deleted with a record, then undone or left
        if (CBasicObj* obj = AnyObject(page)) {
          std::vector<std::unique_ptr<CBasicObj>> removed;
          removed.push_back(page->RemoveObject(&view, obj, false));
          (void)view.Undo().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
          if (Pick(2) == 0) {
            view.Undo().Undo();
            // Later steps may delete what came back: no redo is left to reach it.
            view.Undo().ClearRedo();
          }
        }
        break;
      case 9:
        if (CBasicObj* obj = AnyObject(page); obj != nullptr && Pick(2) == 0) {
          // Renumbered: a table without a name answers to another default one.
          if (ITableObject* table = AsTable(obj)) table->SetTableNo(1 + Pick(2));
        } else if (obj != nullptr) {
          // Replaced by a copy read back from its record.
          std::unique_ptr<CBasicObj> copy = LoadObject<CBasicObj>(StoreObject(obj));
          page->RemoveObject(&view, obj, true);
          if (copy) page->AddObject(&view, std::move(copy), true);
        }
        break;
    }
    ExpectSameAsWalk(step);
  }

  std::mt19937 random{20261228};
  std::vector<std::unique_ptr<CBasicObj>> held;
  std::string remembered;
};

TEST_F(NamedObjectLookup, AlwaysAnswersWhatAWalkOfThePagesFinds) {
  Sheet().AppendPage(&view);
  for (int i = 0; i < 3; ++i) AddTable();
  AddTextBox();
  ExpectSameAsWalk(-1);
  for (int step = 0; step < 3000 && !HasFatalFailure(); ++step) Step(step);
}

TEST_F(NamedObjectLookup, ATableRenumberedToADefaultNameComesBeforeOneNamedSo) {
  const auto table = [this](const std::string& name, int number) {
    auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 500, 260), 1, 1);
    made->SetFieldName(name);
    made->SetTableNo(number);
    CTableFrame* placed = made.get();
    Page(0).AddObject(&view, std::move(made), true);
    return placed;
  };
  CTableFrame* named = table("Tab2", 1);
  CTableFrame* unnamed = table("", 5);
  Page(0).SetDrawingOrder({unnamed, named});
  EXPECT_EQ(Sheet().FindTable("tab2"), named);
  EXPECT_EQ(Sheet().FindTable("tab2"), named);
  unnamed->SetTableNo(2);
  EXPECT_EQ(Sheet().FindTable("tab2"), unnamed);
}

TEST_F(NamedObjectLookup, AHostsNameIsReadNoFurtherThanItsEndWhereATableNameHoldsAZero) {
  const std::string zeroInside("Bi\0g", 4);
  auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 500, 260), 1, 1);
  made->SetFieldName(zeroInside);
  CTableFrame* table = made.get();
  Page(0).AddObject(&view, std::move(made), true);
  ASSERT_EQ(Sheet().FindNamedObject(zeroInside), table);
  // Exactly as long as the host's text: a read past its zero would leave it.
  const std::unique_ptr<char[]> hostName(new char[3]{'B', 'i', '\0'});
  EXPECT_EQ(Sheet().FindNamedObject(hostName.get()), nullptr);
  EXPECT_EQ(Sheet().FindNamedObject(zeroInside), table);
}

TEST_F(NamedObjectLookup, AHostsNameOfAnyLengthIsTheRememberedOneOnlyWhenEveryByteAndTheEndAgree) {
  // Each host text in a block of its own size: a read past its zero leaves the block.
  const auto host = [](const std::string& text) {
    auto block = std::make_unique<char[]>(text.size() + 1);
    std::copy(text.c_str(), text.c_str() + text.size() + 1, block.get());
    return block;
  };
  const std::string letters = "Abcdefghijk";
  for (size_t length = 1; length <= letters.size(); ++length) {
    const std::string name = letters.substr(0, length);
    auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 500, 260), 1, 1);
    made->SetFieldName(name);
    CTableFrame* table = made.get();
    Page(0).AddObject(&view, std::move(made), true);
    std::vector<std::string> others = {name + "x"};
    for (size_t cut = 0; cut < length; ++cut) others.push_back(name.substr(0, cut));
    for (size_t at = 0; at < length; ++at) others.push_back(std::string(name).replace(at, 1, "#"));
    for (const std::string& other : others) {
      // Remembered anew each time: a miss forgets it.
      ASSERT_EQ(Sheet().FindNamedObject(name), table) << name;
      EXPECT_EQ(Sheet().FindNamedObject(host(other).get()), nullptr) << name << " asked as " << other;
    }
    ASSERT_EQ(Sheet().FindNamedObject(name), table) << name;
    EXPECT_EQ(Sheet().FindNamedObject(host(name).get()), table) << name;
    Page(0).RemoveObject(&view, table, true);
  }
}

TEST(FieldNames, CountLiveNamesInAnyCaseAndEveryChangeMovesTheEpoch) {
  const int before = CountFieldNamesLike("Probe");
  const int others = CountFieldNamesLike("Other");
  uint64_t epoch = FieldNamesEpoch();
  const auto moved = [&epoch] {
    const bool changed = FieldNamesEpoch() != epoch;
    epoch = FieldNamesEpoch();
    return changed;
  };
  {
    CFieldName name("probe");
    EXPECT_TRUE(moved());
    CFieldName copy = name;
    EXPECT_EQ(CountFieldNamesLike("PROBE"), before + 2);
    CFieldName taken = std::move(copy);
    EXPECT_TRUE(moved());
    EXPECT_EQ(CountFieldNamesLike("Probe"), before + 2);
    taken = "other";
    EXPECT_TRUE(moved());
    EXPECT_EQ(CountFieldNamesLike("probe"), before + 1);
    const int wide = CountFieldNamesLike("\xD0\xD5\xC3\xFB" "NAME");
    CFieldName twoByte("\xD0\xD5\xC3\xFB" "name");
    EXPECT_EQ(CountFieldNamesLike("\xD0\xD5\xC3\xFB" "Name"), wide + 1);
    EXPECT_TRUE(moved());
    CFieldName none;
    CFieldName alsoNone = std::move(none);
    EXPECT_FALSE(moved());
  }
  EXPECT_TRUE(moved());
  EXPECT_EQ(CountFieldNamesLike("probe"), before);
  EXPECT_EQ(CountFieldNamesLike("other"), others);
}

}  // namespace
