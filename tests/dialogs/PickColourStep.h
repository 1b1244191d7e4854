#pragma once
// The user opens a dialog's colour picker and picks entry `entry` (a box, or
// the no-colour entry) in its popup, as a click on the button and a release
// over the entry do.

#include <gtest/gtest.h>

#include "dialogs/controls/ColourPicker.h"
#include "platform/Dialog.h"
#include "platform/WinMessages.h"

inline void PickColourEntry(CDialog& d, int pickerId, int entry) {
  auto* picker = d.GetDlgControlAs<vexel_CColourPicker>(pickerId);
  ASSERT_NE(picker, nullptr);
  d.UserMouse(pickerId, WM_LBUTTONDOWN, CPoint(2, 2));
  d.UserMouse(pickerId, WM_LBUTTONUP, CPoint(2, 2));
  auto* popup = static_cast<CColourPickerPopup*>(picker->GetPopup());
  ASSERT_NE(popup, nullptr);
  const CPoint at = popup->EntryRect(entry).CenterPoint();
  popup->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(at));
  popup->SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(at));
}
