// A control its dialog paints: the Qt dialog gives the area a canvas that
// shows what the dialog draws, each time it paints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/DialogControl.h"
#include "platform/WinMessages.h"
#include "platform/qt/QtDialogWidget_p.h"

namespace {

// The tests build small dialogs from templates made in memory, put a QtDialogWidget on each and
// check what Qt then shows and what input comes back. A test starts its dialog with BeginModal,
// which returns at once here, then builds and shows the widget and looks up the Qt child by object
// name or type. Drawing goes from the dialog or control class through a CDC to pixels read with
// grab(); mouse, help and popup events go the other way, and their effect is read from public
// fields or the dialog's own state. A control class is named as a string in the template and needs
// its DECLARE and IMPLEMENT macros.
class CSwatchDlg : public CDialog {
 public:
  // One id ties the template's group box, OwnerDraws and the test's RedrawItem call together.
  static constexpr int kSwatch = 1091;
  CSwatchDlg() : CDialog(Template()) {}
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_SWATCH";
    t.size = CSize(120, 90);
    t.controls = {DlgGroupBox("swatch", DlgRect(5, 5, 110, 80), kSwatch)};
    return t;
  }
  bool OwnerDraws(int id) const override { return id == kSwatch; }
  // The insets take 10 + 10 from the width and 20 + 10 from the height, so the test expects a
  // canvas 20 pixels narrower and 30 lower than the group box.
  CRect OwnerDrawArea(int, const CRect& px) const override {
    return CRect(px.left + 10, px.top + 20, px.right - 10, px.bottom - 10);
  }
  void DrawItem(int, CDC& dc, const CRect& area) const override { dc.FillSolidRect(area, m_color); }
  COLORREF m_color = RGB(255, 0, 0);
};

TEST(QtDialogCanvas, ShowsWhatTheDialogDrawsEachTimeItPaints) {
  CSwatchDlg dialog;
  dialog.BeginModal();
  QtDialogWidget widget(dialog, nullptr);
  widget.show();
  QWidget* canvas = widget.findChild<QWidget*>(QStringLiteral("vexelItemCanvas"));
  ASSERT_NE(canvas, nullptr);
  // The canvas is a child of the group box's widget, so its geometry counts from that box's
  // corner, not from the dialog's.
  const QRect box = canvas->parentWidget()->rect();
  EXPECT_EQ(canvas->geometry(), QRect(10, 20, box.width() - 20, box.height() - 30));
  EXPECT_EQ(canvas->grab().toImage().pixelColor(3, 3), QColor(255, 0, 0));
  dialog.m_color = RGB(0, 0, 255);
  // Assigning m_color notifies nobody; RedrawItem is what tells the widget that this item's
  // picture is out of date.
  dialog.RedrawItem(CSwatchDlg::kSwatch);
  QApplication::processEvents();
  EXPECT_EQ(canvas->grab().toImage().pixelColor(3, 3), QColor(0, 0, 255));
}

// Paints its colour, turns blue on a press and holds the capture until the
// release.
class CPressSwatch : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CPressSwatch)

 public:
  void OnPaint(CDC& dc) override { dc.FillSolidRect(GetClientRect(), m_color); }
  // The point is in the control's own coordinates: a press at (5, 7) on the canvas arrives as (5,
  // 7), although the control sits away from the dialog's corner.
  void OnLButtonDown(UINT, CPoint p) override {
    m_press = p;
    m_color = RGB(0, 0, 255);
    SetCapture();
    // m_color is a plain field, so the new colour needs its own request to paint.
    Invalidate();
  }
  void OnLButtonUp(UINT, CPoint) override { ReleaseCapture(); }
  COLORREF m_color = RGB(0, 160, 0);
  CPoint m_press;
};
IMPLEMENT_DIALOG_CONTROL(CPressSwatch, CDialogControl)

TEST(QtDialogCanvas, ACustomControlPaintsItselfAndTakesTheMouse) {
  SDialogTemplate t;
  t.name = "TEST_IDD_PRESS";
  t.size = CSize(120, 60);
  t.controls = {DlgCustom(1200, "CPressSwatch", "", DlgRect(10, 10, 40, 20)), DlgSpin(1201, DlgRect(60, 10, 10, 20))};
  CDialog dialog(t);
  dialog.BeginModal();
  QtDialogWidget widget(dialog, nullptr);
  widget.show();
  QWidget* canvas = widget.findChild<QWidget*>(QStringLiteral("vexelCustomControl"));
  ASSERT_NE(canvas, nullptr);
  // The control's rectangle is compared with the canvas geometry as it stands, so both count
  // pixels from the same origin. QRect takes a width and height where CRect holds right and bottom
  // edges.
  const CRect placed = dialog.GetDlgControl(1200)->GetWindowRect();
  EXPECT_EQ(canvas->geometry(), QRect(placed.left, placed.top, placed.Width(), placed.Height()));
  EXPECT_EQ(canvas->grab().toImage().pixelColor(2, 2), QColor(0, 160, 0));
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
  auto* swatch = dialog.GetDlgControlAs<CPressSwatch>(1200);
  EXPECT_EQ(swatch->m_press, CPoint(5, 7));
  // The capture has to show on both sides: the dialog knows the control's id, and Qt sends the
  // mouse to the canvas.
  EXPECT_EQ(dialog.GetCaptureId(), 1200);
  EXPECT_EQ(QWidget::mouseGrabber(), canvas);
  QApplication::processEvents();
  EXPECT_EQ(canvas->grab().toImage().pixelColor(2, 2), QColor(0, 0, 255));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  // The swatch's handlers set no focus themselves, yet the control has it after the click.
  EXPECT_EQ(dialog.GetFocusId(), 1200);
}

// Marks the part of itself under the mouse, and asks for that part alone to
// be painted again.
class CHoverSwatch : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CHoverSwatch)

 public:
  // Left, top, right and bottom, so the part is 10 pixels wide and 6 high.
  static constexpr CRect kPart{4, 6, 14, 12};
  void OnPaint(CDC& dc) override { dc.FillSolidRect(GetClientRect(), RGB(0, 160, 0)); }
  // The point is ignored; a move anywhere on the control asks for the same part.
  void OnMouseMove(UINT, CPoint) override { InvalidateRect(kPart); }
};
IMPLEMENT_DIALOG_CONTROL(CHoverSwatch, CDialogControl)

// What the widget's paint events asked to paint.
class CPaintedRegions final : public QObject {
 public:
  // Returning false lets the canvas go on to handle the event, so watching does not stop it from
  // painting. Regions add up over several paint events.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QRegion painted;
};

TEST(QtDialogCanvas, AMouseMovePaintsOnlyWhatTheControlAsksFor) {
  SDialogTemplate t;
  t.name = "TEST_IDD_HOVER";
  t.size = CSize(120, 60);
  t.controls = {DlgCustom(1210, "CHoverSwatch", "", DlgRect(10, 10, 40, 20))};
  CDialog dialog(t);
  dialog.BeginModal();
  QtDialogWidget widget(dialog, nullptr);
  widget.show();
  // The first full paint must be over before the filter goes in, or its region would be counted
  // with the move's.
  QApplication::processEvents();
  QWidget* canvas = widget.findChild<QWidget*>(QStringLiteral("vexelCustomControl"));
  ASSERT_NE(canvas, nullptr);
  CPaintedRegions regions;
  canvas->installEventFilter(&regions);
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 8), canvas->mapToGlobal(QPointF(20, 8)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent runs the handler before it returns; the paint it asks for comes with processEvents.
  // The move at (20, 8) lies outside kPart, whose right edge is 14, and still only (4, 6) with
  // size 10 by 6 may be painted.
  QApplication::sendEvent(canvas, &move);
  QApplication::processEvents();
  const CRect part = CHoverSwatch::kPart;
  EXPECT_EQ(regions.painted, QRegion(QRect(part.left, part.top, part.Width(), part.Height())));
}

}  // namespace

// Draws its box green and each item red, and keeps what its list did.
class CDrawnList : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CDrawnList)

 public:
  bool DrawsBox() const override { return true; }
  bool DrawsListItems() const override { return true; }
  // With rows 20 pixels high the second item starts at y = 20, which is why the test reads its
  // colour at y = 23.
  int ListItemHeight() const override { return 20; }
  void OnPaint(CDC& dc) override { dc.FillSolidRect(GetClientRect(), RGB(0, 160, 0)); }
  void DrawListItem(CDC& dc, const SDrawItem& item) override {
    m_drawn.push_back(item.itemID);
    // The colour depends on the item's data, not its position: 7 gives red, any other value blue.
    dc.FillSolidRect(item.rcItem, item.itemData == 7 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }
  void OnDropDown(const CRect& list) override { m_list = list; }
  void OnCloseUp() override { m_bClosed = true; }
  std::vector<int> m_drawn;
  CRect m_list;
  bool m_bClosed = false;
};
IMPLEMENT_DIALOG_CONTROL(CDrawnList, CDialogControl)

TEST(QtDialogCanvas, ListsAndCombosOfAClassThatDrawsThemShowWhatItDraws) {
  SDialogTemplate t;
  t.name = "TEST_IDD_DRAWN_LISTS";
  t.size = CSize(160, 120);
  t.controls = {DlgClassed(DlgList(DlgControlKind::kListBox, 1300, DlgRect(5, 5, 60, 60), {"a", "b"}), "CDrawnList"),
                DlgClassed(DlgList(DlgControlKind::kDropList, 1301, DlgRect(80, 5, 60, 60), {"a", "b"}), "CDrawnList")};
  CDialog dialog(t);
  dialog.BeginModal();
  // Only the first item gets the data 7, so the two rows must differ in colour.
  dialog.SetItemData(1300, 0, 7);
  auto* box = dialog.GetDlgControlAs<CDrawnList>(1301);
  // Moved before the widget exists, so the combo must take this place, 80 by 20 pixels, over the
  // template's.
  box->MoveWindow(CRect(100, 10, 180, 30));
  QtDialogWidget widget(dialog, nullptr);
  widget.show();
  QApplication::processEvents();

  auto* list = widget.findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  // The viewport holds the rows without the list's frame, so row coordinates start at its corner.
  const QImage items = list->viewport()->grab().toImage();
  EXPECT_EQ(items.pixelColor(3, 3), QColor(255, 0, 0)) << "the first item, by its data";
  EXPECT_EQ(items.pixelColor(3, 23), QColor(0, 0, 255)) << "the second, 20 pixels down";

  auto* combo = widget.findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->geometry(), QRect(100, 10, 80, 20)) << "placed where the class put it";
  EXPECT_EQ(combo->grab().toImage().pixelColor(4, 4), QColor(0, 160, 0));
  combo->showPopup();
  // Opening the popup through Qt must reach both the dialog's dropped state and the class's
  // OnDropDown, which stores the list's rectangle; hiding it must undo the state and call
  // OnCloseUp.
  EXPECT_TRUE(dialog.GetDroppedState(1301));
  EXPECT_FALSE(box->m_list.IsRectEmpty());
  combo->hidePopup();
  EXPECT_FALSE(dialog.GetDroppedState(1301));
  EXPECT_TRUE(box->m_bClosed);
}

namespace {

// Keeps the help requests it hears; its title bar has a help button when told.
class CAskedDlg : public CDialog {
 public:
  static constexpr int kEdit = 1018;
  explicit CAskedDlg(bool helpButton) : CDialog(Template()), m_bHelpButton(helpButton) {}
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_ASKED";
    t.size = CSize(120, 40);
    t.controls = {DlgEdit(kEdit, DlgRect(5, 5, 60, 13))};
    return t;
  }
  bool ShowsContextHelp() const override { return m_bHelpButton; }
  std::vector<SHelpRequest> m_asked;

 protected:
  bool OnHelpRequest(const SHelpRequest& request) override {
    m_asked.push_back(request);
    return true;
  }

 private:
  bool m_bHelpButton;
};

TEST(QtDialogCanvas, HelpOnAControlReachesItsDialogAndTheButtonShowsOnlyWhenAsked) {
  for (const bool helpButton : {false, true}) {
    SCOPED_TRACE(helpButton);
    // A fresh dialog for each round starts with no requests kept, so exactly two are expected
    // whether or not the title bar has the button.
    CAskedDlg dialog(helpButton);
    dialog.BeginModal();
    QtDialogWidget widget(dialog, nullptr);
    widget.show();
    EXPECT_EQ(widget.windowFlags().testFlag(Qt::WindowContextHelpButtonHint), helpButton);
    auto* edit = widget.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(3, 4), edit->mapToGlobal(QPoint(3, 4)));
    QApplication::sendEvent(edit, &rightClick);
    QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(5, 6), edit->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(edit, &whatsThis);
    ASSERT_EQ(dialog.m_asked.size(), 2u);
    EXPECT_EQ(dialog.m_asked[0].kind, SHelpRequest::Kind::kContextMenu);
    EXPECT_EQ(dialog.m_asked[0].controlId, CAskedDlg::kEdit);
    const QPoint at = edit->mapToGlobal(QPoint(3, 4));
    // Both events go to the edit, but the dialog gets the request with the edit's id and the
    // position on the screen, not within the edit.
    EXPECT_EQ(dialog.m_asked[0].screen, CPoint(at.x(), at.y()));
    EXPECT_EQ(dialog.m_asked[1].kind, SHelpRequest::Kind::kHelp);
  }
}

}  // namespace

// Shows a cursor and a tooltip of its own and hears the mouse leave.
class CPointedSwatch : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CPointedSwatch)

 public:
  std::string CursorName() const override { return "VEXEL_IDC_HANDCUR"; }
  std::string ToolTipText() const override { return "https://example.org"; }
  // Counts instead of setting a flag, so that a leave reported twice would fail the test.
  void OnMouseLeave() override { ++m_nLeft; }
  int m_nLeft = 0;
};
IMPLEMENT_DIALOG_CONTROL(CPointedSwatch, CDialogControl)

TEST(QtDialogCanvas, ACustomControlGivesItsCursorAndTipAndHearsTheMouseLeave) {
  SDialogTemplate t;
  t.name = "TEST_IDD_POINTED";
  t.size = CSize(120, 60);
  t.controls = {DlgCustom(1400, "CPointedSwatch", "", DlgRect(10, 10, 40, 20))};
  CDialog dialog(t);
  dialog.BeginModal();
  QtDialogWidget widget(dialog, nullptr);
  widget.show();
  QWidget* canvas = widget.findChild<QWidget*>(QStringLiteral("vexelCustomControl"));
  ASSERT_NE(canvas, nullptr);
  QTest::mouseMove(canvas, QPoint(4, 4));
  // A bitmap cursor means the shape came from an image for the class's cursor name, not from one
  // of Qt's stock shapes.
  EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(canvas->toolTip(), QStringLiteral("https://example.org"));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(canvas, &leave);
  EXPECT_EQ(dialog.GetDlgControlAs<CPointedSwatch>(1400)->m_nLeft, 1);
}
