/*
 * Checks the header and footer band on its own, in a sheet and in a stored document. Stored bytes
 * are compared with a hex fixture and with a second store after loading, so a change of layout
 * shows at once. Placement runs from the sheet's margins and distances through UpdateRect to the
 * band's rectangle, and Draw then shifts the device origin there for the children. Several tests
 * follow HasEmbeddedObjects, which must match the child list after loading, copying and removing.
 */
#include <gtest/gtest.h>

#include "model/HeadFootBand.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/WindowServices.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/PageHeadFoot.h"
#include "tests/support/SheetSettings.h"

namespace {

using PageHeadFootTest = TextLayoutTest;

// An embedded object that notes where the device origin stood when it drew.
class COriginProbe : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  void Draw(CViewServices*, CDC* dc) override { drawnAt.push_back(dc->GetViewportOrg()); }
  // Packs both arguments into one number, the state in the tens and the small flag in the units:
  // state 1 drawn small is noted as 11.
  void DrawTracker(CViewServices*, CDC*, int state, int small) override { trackers.push_back(state * 10 + small); }
  std::vector<CPoint> drawnAt;
  std::vector<int> trackers;
};

// Matches the recorded name exactly; a result of 0 is how the tests prove that nothing of that
// kind was drawn.
size_t CountCalls(const CRecordingDC& dc, const std::string& name) {
  size_t n = 0;
  for (const CDCCall& c : dc.Calls()) n += c.name == name ? 1 : 0;
  return n;
}

// The band of the fixture page-head-foot-2000.hex.
std::unique_ptr<CPageHeadFoot> FixtureBand() {
  // Kind and sides are set by hand because a new band is a footer with its line on top. The values
  // must agree with the fixture file byte for byte, so changing one here means changing the file
  // too.
  auto band = std::make_unique<CPageHeadFoot>(nullptr, CRect(200, 90, 1900, 160));
  band->SetHeadFootKind(IHeadFootBand::kHeader);
  band->SetBorderSides(0, 0, 0, 1);
  EXPECT_TRUE(band->AddChild(std::make_unique<CBasicObj>(CRect(10, 5, 60, 45))));
  return band;
}

std::vector<uint8_t> Store(const CObject& obj) {
  CArchive out(CArchive::store);
  out.WriteObject(&obj);
  return out.TakeBytes();
}

// The document must report 1 for success; the check is an EXPECT because ASSERT cannot be used in
// a function that returns a value.
std::vector<uint8_t> StoreDocument(CVexelData& doc) {
  CArchive out(CArchive::store);
  EXPECT_EQ(doc.Serialize(out, "", false), 1);
  return out.TakeBytes();
}

// Both constructors must give the same defaults, since the archive starts from the one without
// arguments. The sides are indexed left, top, right, bottom, so only index 1 is set.
TEST_F(PageHeadFootTest, NewBandIsAFooterWithALineOnTop) {
  CPageHeadFoot band(nullptr, CRect());
  CPageHeadFoot loaded;  // the archive's factory
  for (const CPageHeadFoot* b : {&band, &loaded}) {
    EXPECT_EQ(b->GetHeadFootKind(), IHeadFootBand::kFooter);
    EXPECT_FALSE(b->HasEmbeddedObjects());
    EXPECT_EQ(b->GetInnerMargins(), CRect(5, 0, 0, 0));
    EXPECT_EQ(b->GetLineStyle(0), 0);
    const bool sides[] = {false, true, false, false};
    for (int side = 0; side < 4; ++side) EXPECT_EQ(b->HasSide(side), sides[side]) << side;
    EXPECT_EQ(b->GetHandleCount(), 0);
  }
  // Asked through the base, as the delete and the undo records ask, both ways.
  CBasicObj& asObject = band;
  // The static_cast gives the address of the interface inside this very object, so equality proves
  // that the lookup returns the band itself. A plain text frame and a null pointer both give null.
  EXPECT_EQ(AsHeadFootBand(&asObject), static_cast<IHeadFootBand*>(&band));
  EXPECT_EQ(AsHeadFootBand(static_cast<const CBasicObj*>(&asObject)), static_cast<const IHeadFootBand*>(&band));
  CTextFrame plain(nullptr, CRect());
  EXPECT_EQ(AsHeadFootBand(&plain), nullptr);
  EXPECT_EQ(AsHeadFootBand(static_cast<CBasicObj*>(nullptr)), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CPageHeadFoot"), RUNTIME_CLASS(CPageHeadFoot));
}

TEST_F(PageHeadFootTest, RecordMatchesFixture) {
  const std::vector<uint8_t> bytes = Store(*FixtureBand());
  EXPECT_EQ(bytes, LoadHexFixture("text/page-head-foot-2000.hex"));

  CArchive in(bytes);
  std::unique_ptr<CPageHeadFoot> loaded = in.ReadOwned<CPageHeadFoot>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetRect(), CRect(200, 90, 1900, 160));
  EXPECT_EQ(loaded->GetHeadFootKind(), IHeadFootBand::kHeader);
  EXPECT_TRUE(loaded->HasEmbeddedObjects());
  ASSERT_EQ(loaded->GetChildCount(), 1);
  EXPECT_EQ(loaded->GetChild(0)->GetParent(), loaded.get());
  EXPECT_EQ(loaded->GetChild(0)->GetRect(), CRect(10, 5, 60, 45));
  EXPECT_TRUE(loaded->HasSide(3));
  EXPECT_FALSE(loaded->HasSide(1));

  // A copy keeps the kind and the children, and stores the same bytes.
  std::unique_ptr<CBasicObj> copy = loaded->Clone();
  ASSERT_EQ(copy->GetChildCount(), 1);
  EXPECT_NE(copy->GetChild(0), loaded->GetChild(0));
  EXPECT_EQ(copy->GetChild(0)->GetParent(), copy.get());
  // Storing the copy and comparing bytes covers the fields that have no check of their own here.
  EXPECT_EQ(Store(*copy), bytes);
}

TEST_F(PageHeadFootTest, EmptyChildListLeavesInputWithTheText) {
  std::vector<uint8_t> bytes = LoadHexFixture("text/page-head-foot-2000.hex");
  // Cut the child (6 + 9 + 24 bytes) and set the count to 0.
  const size_t kindAt = bytes.size() - 4;
  // The kind fills the last 4 bytes and the child the 39 before it, where 9 is the length of the
  // name CBasicObj. The child count stands just ahead of the child, with its low byte at kindAt -
  // 41. That index stays valid after the erase because it lies before the cut.
  bytes.erase(bytes.begin() + long(kindAt - 39), bytes.begin() + long(kindAt));
  bytes[kindAt - 41] = 0;
  CArchive in(bytes);
  std::unique_ptr<CPageHeadFoot> loaded = in.ReadOwned<CPageHeadFoot>();
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->HasEmbeddedObjects());
  EXPECT_EQ(loaded->GetHeadFootKind(), IHeadFootBand::kHeader);
}

TEST_F(PageHeadFootTest, TruncatedRecordsFailCleanly) {
  const std::vector<uint8_t> bytes = LoadHexFixture("text/page-head-foot-2000.hex");
  // Tries each proper prefix, from no bytes to all but the last one. Each has to throw, so a
  // record cut at any point is never taken for a complete band.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
    CArchive in(cut);
    EXPECT_ANY_THROW((void)in.ReadOwned<CPageHeadFoot>()) << n;
  }
}

// A band has one layout whatever schema its class record claims; once any
// other schema refused the whole document.
TEST_F(PageHeadFootTest, EveryStoredSchemaReadsTheOneLayout) {
  const std::vector<uint8_t> bytes = LoadHexFixture("text/page-head-foot-2000.hex");
  for (const uint16_t schema : {2001, 2002, 1999, 1}) {
    std::vector<uint8_t> other = bytes;
    // The schema sits in bytes 2 and 3, low byte first: 2001 is 0x07D1 and is written as D1 07.
    other[2] = uint8_t(schema & 0xFF);
    other[3] = uint8_t(schema >> 8);
    CArchive in(other);
    std::unique_ptr<CPageHeadFoot> loaded = in.ReadOwned<CPageHeadFoot>();
    ASSERT_TRUE(loaded) << schema;
    // Nothing may be left over: a schema that made the reader expect more or fewer fields would
    // show here or as an exception.
    EXPECT_EQ(in.BytesRemaining(), 0u) << schema;
    EXPECT_EQ(Store(*loaded), bytes) << schema;  // written in its one schema
  }
}

TEST_F(PageHeadFootTest, RemovingTheLastChildReturnsInputToTheText) {
  auto band = FixtureBand();
  ASSERT_TRUE(band->HasEmbeddedObjects());
  CBasicObj stranger;
  // A child of no band leaves the list and the flag alone.
  EXPECT_EQ(band->RemoveChild(nullptr, &stranger, 0), nullptr);
  EXPECT_TRUE(band->HasEmbeddedObjects());
  // With 1 as the last argument null comes back although the child is removed, the same result as
  // for the stranger above. The count and the flag tell the two cases apart.
  EXPECT_EQ(band->RemoveChild(nullptr, band->GetChild(0), 1), nullptr);
  EXPECT_EQ(band->GetChildCount(), 0);
  EXPECT_FALSE(band->HasEmbeddedObjects());

  // Deleting all children returns input to the text too: a band without
  // children must not swallow the clicks meant for it.
  band->AddChild(std::make_unique<CBasicObj>(CRect(0, 0, 5, 5)));
  band->DeleteChildren();
  EXPECT_EQ(band->GetChildCount(), 0);
  EXPECT_FALSE(band->HasEmbeddedObjects());
}

// The horizontal extent is the print rectangle: 2100 - 150 = 1950 on the right. A band without
// rows takes a height of 60 from its line, and a header reaches 10 further below it, so 160 gives
// 100 to 170.
TEST_F(PageHeadFootTest, BandsArePlacedFromThePageSetup) {
  CWorkForm sheet(nullptr, 1, "s");
  sheet.SetMargins(250, 200, 150, 200);  // print rectangle 250 .. 1950
  EditPageSetup(sheet, [](SPageSetup& s) {
    s.headerDistance = 160;
    s.footerDistance = 170;  // footer line 2970 - 170 = 2800
  });

  CPageHeadFoot header(nullptr, CRect(0, 0, 10, 10));
  header.SetHeadFootKind(IHeadFootBand::kHeader);
  header.UpdateRect(sheet);
  EXPECT_EQ(header.GetRect(), CRect(250, 100, 1950, 170));  // 70 high, 10 below the line

  CPageHeadFoot footer(nullptr, CRect(0, 0, 10, 10));
  footer.UpdateRect(sheet);
  EXPECT_EQ(footer.GetRect(), CRect(250, 2800, 1950, 2860));

  // With rows the bands grow away from their lines by the rows' height.
  header.SetText(&m_view, Gb("一\r二"));
  footer.SetText(&m_view, Gb("一\r二"));
  ASSERT_EQ(header.GetRowCount(), 2);
  const int rows = header.GetLastRow()->GetRect().bottom;
  // An empty band already counts as 60 high, so the rows must be taller or the next checks could
  // not tell them from the empty case.
  ASSERT_GT(rows, 60);
  header.UpdateRect(sheet);
  footer.UpdateRect(sheet);
  EXPECT_EQ(header.GetRect(), CRect(250, 160 - rows, 1950, 170));
  EXPECT_EQ(footer.GetRect(), CRect(250, 2800, 1950, 2800 + footer.GetLastRow()->GetRect().bottom));

  // Through the view: its current sheet.
  m_view.SetCurrentWorkForm(&sheet);
  header.SetRect(0, 0, 1, 1);
  header.UpdateRect(&m_view);
  EXPECT_EQ(header.GetRect(), CRect(250, 160 - rows, 1950, 170));
  // The sheet is local and dies when the test returns, before the fixture's view, which must not
  // go on pointing at it.
  m_view.SetCurrentWorkForm(nullptr);
}

TEST_F(PageHeadFootTest, DrawPlacesTheBandAndDrawsItsChildrenRelativeToIt) {
  CWorkForm sheet(nullptr, 1, "s");
  sheet.SetMargins(250, 200, 150, 200);
  EditPageSetup(sheet, [](SPageSetup& s) { s.headerDistance = 160; });
  m_view.SetCurrentWorkForm(&sheet);
  CPageHeadFoot band(nullptr, CRect(0, 0, 10, 10));
  band.SetHeadFootKind(IHeadFootBand::kHeader);
  auto first = std::make_unique<COriginProbe>(CRect(0, 0, 20, 20));
  auto second = std::make_unique<COriginProbe>(CRect(30, 0, 50, 20));
  // The plain pointers are taken before the move, since the band owns the probes afterwards; they
  // are good only while the band keeps its children.
  COriginProbe* a = first.get();
  COriginProbe* b = second.get();
  band.AddChild(std::move(first));
  band.AddChild(std::move(second));
  band.SelectChild(&m_view, b, 0);
  b->trackers.clear();  // the selection's own feedback

  CRecordingDC dc(254);
  const CPoint origin = dc.GetViewportOrg();
  // Draw places the band from the current sheet first, so the rectangle given at construction is
  // gone afterwards.
  band.Draw(&m_view, &dc);
  EXPECT_EQ(band.GetRect(), CRect(250, 100, 1950, 170));
  const CRect px = m_view.RectToPixels(band.GetRect());
  // Both children see the same origin, the band's top left corner in pixels added to the old one;
  // their own offsets stay in their rectangles.
  const CPoint expected(origin.x + px.left, origin.y + px.top);
  ASSERT_EQ(a->drawnAt.size(), 1u);
  ASSERT_EQ(b->drawnAt.size(), 1u);
  EXPECT_EQ(a->drawnAt[0], expected);
  EXPECT_EQ(b->drawnAt[0], expected);
  EXPECT_TRUE(a->trackers.empty());
  EXPECT_EQ(b->trackers, std::vector<int>{11});  // state 1, small
  // The shift must be undone, otherwise whatever is drawn after the band would be displaced.
  EXPECT_EQ(dc.GetViewportOrg(), origin);

  // A no-print band is not printed.
  band.SetNoPrint(1);
  CRecordingDC printer(254, true);
  band.Draw(&m_view, &printer);
  // The count is still 1 from the screen drawing, so the printer pass did not reach the child.
  EXPECT_EQ(a->drawnAt.size(), 1u);
  m_view.SetCurrentWorkForm(nullptr);
}

TEST_F(PageHeadFootTest, DottedFrameOnlyWhileActive) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 254, 127));
  CRecordingDC idle(254);
  band.DrawTracker(&m_view, &idle, 1, 0);
  EXPECT_EQ(CountCalls(idle, "Rectangle"), 0u);

  // Activation is the only thing changed since the idle drawing. States 1 and 2 now give one
  // rectangle in a dotted pen of width 1, state 3 still none.
  band.SetActive(&m_view, 1);
  for (const int state : {1, 2}) {
    CRecordingDC dc(254);
    band.DrawTracker(&m_view, &dc, state, 0);
    ASSERT_EQ(CountCalls(dc, "Rectangle"), 1u) << state;
    bool dotted = false;
    for (const CDCCall& c : dc.Calls())
      if (c.name == "SelectPen" && c.args == std::vector<int>{PS_DOT, 1, 0}) dotted = true;
    EXPECT_TRUE(dotted) << state;
  }
  CRecordingDC other(254);
  band.DrawTracker(&m_view, &other, 3, 0);
  EXPECT_EQ(CountCalls(other, "Rectangle"), 0u);
  band.DrawTracker(&m_view, nullptr, 1, 0);  // no device: nothing, no crash
}

TEST_F(PageHeadFootTest, ChildAtAndEndEdit) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 1000, 100));
  band.SetText(&m_view, "12");
  EXPECT_EQ(band.ChildAt(&m_view, CPoint(10, 10)), band.GetRow(0));  // the text's row

  band.AddChild(std::make_unique<CBasicObj>(CRect(100, 10, 200, 60)));
  CBasicObj* child = band.GetChild(0);
  EXPECT_EQ(band.ChildAt(&m_view, CPoint(150, 30)), child);
  // The same point hit the text's row before the child was added. With children present the text
  // is no longer searched, so a miss gives null.
  EXPECT_EQ(band.ChildAt(&m_view, CPoint(10, 10)), nullptr);

  band.SetActive(&m_view, 1);
  band.SelectChild(&m_view, child, 0);
  band.EndEdit(&m_view);
  // Ending the edit clears the selection but keeps the child itself.
  EXPECT_EQ(band.GetSelChild(), nullptr);
  EXPECT_EQ(band.GetChildCount(), 1);

  CMenuData menu;
  band.AddMenuItems(menu);
  // Guards the index below: size() is unsigned, so subtracting 2 from a shorter menu would wrap
  // round.
  ASSERT_GE(menu.size(), 2u);
  EXPECT_TRUE(menu[menu.size() - 2].IsSeparator());
  EXPECT_EQ(menu.back().id, 33063u);
  EXPECT_EQ(menu.back().text, Gb("文字框属性") + "(&O)...");
}

TEST_F(PageHeadFootTest, SheetMakesItsHeaderAHeaderWithALineUnder) {
  CWorkForm sheet(nullptr, 1, "s");
  auto header = std::make_unique<CPageHeadFoot>(nullptr, CRect());
  CPageHeadFoot* h = header.get();
  sheet.SetHeader(std::move(header));
  EXPECT_EQ(sheet.GetHeader(), h);
  // The band was built as a footer with its line on top; SetHeader changes the kind and also moves
  // the line to the bottom side.
  EXPECT_EQ(h->GetHeadFootKind(), IHeadFootBand::kHeader);
  const bool under[] = {false, false, false, true};
  for (int side = 0; side < 4; ++side) EXPECT_EQ(h->HasSide(side), under[side]) << side;

  auto footer = std::make_unique<CPageHeadFoot>(nullptr, CRect());
  // Left and right only, unlike the default of either kind, so the check below shows that
  // SetFooter leaves the sides as given.
  footer->SetBorderSides(1, 0, 1, 0);
  CPageHeadFoot* f = footer.get();
  sheet.SetFooter(std::move(footer));
  EXPECT_EQ(sheet.GetFooter(), f);
  EXPECT_EQ(f->GetHeadFootKind(), IHeadFootBand::kFooter);
  const bool asGiven[] = {true, false, true, false};
  for (int side = 0; side < 4; ++side) EXPECT_EQ(f->HasSide(side), asGiven[side]) << side;

  // A plain object is stored as it is; null removes the band.
  sheet.SetHeader(std::make_unique<CBasicObj>(CRect(1, 2, 3, 4)));
  EXPECT_EQ(sheet.GetHeader()->GetRect(), CRect(1, 2, 3, 4));
  sheet.SetHeader(nullptr);
  sheet.SetFooter(nullptr);
  EXPECT_EQ(sheet.GetHeader(), nullptr);
  EXPECT_EQ(sheet.GetFooter(), nullptr);
}

TEST_F(PageHeadFootTest, DocumentWithHeaderAndFooterRoundTrips) {
  CVexelData doc;
  doc.NewDocument();
  CWorkForm* sheet = doc.GetWorkForm(0);
  ASSERT_NE(sheet, nullptr);
  auto header = std::make_unique<CPageHeadFoot>(&doc, CRect(0, 0, 1700, 60));
  header->SetText(&m_view, Gb("医院"));
  header->AddChild(std::make_unique<CBasicObj>(CRect(0, 0, 40, 40)));
  sheet->SetHeader(std::move(header));
  auto footer = std::make_unique<CPageHeadFoot>(&doc, CRect());
  footer->SetText(&m_view, "1");
  sheet->SetFooter(std::move(footer));
  const std::vector<uint8_t> bytes = StoreDocument(doc);

  CVexelData loaded;
  CArchive in(bytes);
  ASSERT_EQ(loaded.Serialize(in, "", false), 1);
  CWorkForm* again = loaded.GetWorkForm(0);
  ASSERT_NE(again, nullptr);
  auto* h = DynamicDowncast<CPageHeadFoot>(again->GetHeader());
  auto* f = DynamicDowncast<CPageHeadFoot>(again->GetFooter());
  ASSERT_NE(h, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(h->GetHeadFootKind(), IHeadFootBand::kHeader);
  EXPECT_TRUE(h->HasEmbeddedObjects());
  EXPECT_EQ(f->GetHeadFootKind(), IHeadFootBand::kFooter);
  EXPECT_EQ(h->GetRowCount(), 1);
  // Storing the loaded document again must give identical bytes, which also covers text, borders
  // and rectangles that are not compared one by one.
  EXPECT_EQ(StoreDocument(loaded), bytes);
}

}  // namespace
