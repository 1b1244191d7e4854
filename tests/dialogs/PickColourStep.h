#pragma once
// The user opens a dialog's colour or arrow picker and picks entry `entry`
// (a box, or the no-colour entry) in its popup, as a click on the button and
// a release over the entry do.

#include <gtest/gtest.h>

#include "dialogs/controls/ArrowPicker.h"
#include "dialogs/controls/ColourPicker.h"
#include "platform/Dialog.h"
#include "platform/WinMessages.h"

template <class Picker, class Popup>
void PickEntry(CDialog& d, int pickerId, int entry) {
  auto* picker = d.GetDlgControlAs<Picker>(pickerId);
  ASSERT_NE(picker, nullptr);
  d.UserMouse(pickerId, WM_LBUTTONDOWN, CPoint(2, 2));
  d.UserMouse(pickerId, WM_LBUTTONUP, CPoint(2, 2));
  auto* popup = static_cast<Popup*>(picker->GetPopup());
  ASSERT_NE(popup, nullptr);
  const CPoint at = popup->EntryRect(entry).CenterPoint();
  popup->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(at));
  popup->SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(at));
}

inline void PickColourEntry(CDialog& d, int pickerId, int entry) {
  PickEntry<vexel_CColourPicker, CColourPickerPopup>(d, pickerId, entry);
}

inline void PickArrowEntry(CDialog& d, int pickerId, int entry) {
  PickEntry<CArrowPicker, CArrowPickerPopup>(d, pickerId, entry);
}
