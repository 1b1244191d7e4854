// A control its dialog paints: the Qt dialog gives the area a canvas that
// shows what the dialog draws, each time it paints.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/qt/QtDialogWidget_p.h"

namespace {

class CSwatchDlg : public CDialog {
 public:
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
  const QRect box = canvas->parentWidget()->rect();
  EXPECT_EQ(canvas->geometry(), QRect(10, 20, box.width() - 20, box.height() - 30));
  EXPECT_EQ(canvas->grab().toImage().pixelColor(3, 3), QColor(255, 0, 0));
  dialog.m_color = RGB(0, 0, 255);
  dialog.RedrawItem(CSwatchDlg::kSwatch);
  QApplication::processEvents();
  EXPECT_EQ(canvas->grab().toImage().pixelColor(3, 3), QColor(0, 0, 255));
}

}  // namespace
