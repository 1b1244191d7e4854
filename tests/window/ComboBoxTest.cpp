// The combo box control over QComboBox: the widget shows the control's items
// and selection; only the user's choice tells the owner, with the control in
// lParam, and reaches a notification handler of the owner's message map.

#include <gtest/gtest.h>

#include <QComboBox>

#include "platform/ComboBox.h"
#include "platform/Gb2312.h"
#include "tests/window/WindowTestKit.h"

namespace {

class CComboOwner : public CWnd {
 public:
  std::vector<std::pair<CWnd*, int>> changes;  // the sender and its selection

 private:
  void OnSizeChange(CWnd* control) { changes.push_back({control, static_cast<CComboBox*>(control)->GetCurSel()}); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CComboOwner, CWnd)
  ON_CBN_SELCHANGE(133, &CComboOwner::OnSizeChange)
END_MESSAGE_MAP()

TEST(ComboBox, TheWidgetShowsTheItemsAndOnlyTheUsersChoiceNotifies) {
  CComboOwner owner;
  CreateShown(owner, CSize(200, 100));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 110, 30), &owner, 133));
  combo.AddString(Utf8ToGb2312("五号"));
  combo.AddString("10.5");
  auto* widget = qobject_cast<QComboBox*>(WidgetOf(combo));
  ASSERT_NE(widget, nullptr);
  ASSERT_EQ(widget->count(), 2);
  EXPECT_EQ(widget->itemText(0), QString::fromUtf8("五号"));

  combo.SetCurSel(1);  // the code's own choice tells nobody
  EXPECT_EQ(widget->currentIndex(), 1);
  EXPECT_EQ(widget->currentText(), QStringLiteral("10.5"));
  EXPECT_TRUE(owner.changes.empty());

  widget->setCurrentIndex(0);
  emit widget->activated(0);  // what the widget says when the user picks
  ASSERT_EQ(owner.changes.size(), 1u);
  EXPECT_EQ(owner.changes[0], (std::pair<CWnd*, int>{&combo, 0}));
  EXPECT_EQ(combo.GetWindowText(), Utf8ToGb2312("五号"));

  // A menu or accelerator command of the same id is no notification.
  owner.SendMessage(WM_COMMAND, 133, 0);
  EXPECT_EQ(owner.changes.size(), 1u);
  owner.DestroyWindow();
}

}  // namespace
