#pragma once
// What the colour and arrow pickers share: a push button with a drop arrow at
// its right that opens a popup palette under itself, and passes each step of
// the popup on to its dialog as five private messages.

#include "dialogs/controls/PickerPopup.h"
#include "platform/DialogControl.h"

class CPickerButton : public CDialogControl, protected IPickerPopupOwner {
 public:
  ~CPickerButton() override;

  // Takes every value the popup passes over, not only the one it ends with.
  void SetTracking(bool tracking) { m_bTracking = tracking; }
  bool IsTracking() const { return m_bTracking; }
  bool IsPopupOpen() const { return m_pPopup != nullptr; }
  // The open popup, null when closed.
  CPickerPopup* GetPopup() const { return m_pPopup; }
  // The drop arrow's square, in client pixels.
  const CRect& GetArrowRect() const { return m_arrow; }

  // Opens the popup as a click on the button does.
  void DropDown();
  bool OnUserPick(int entry) override;

  void OnCreate() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnKeyDown(UINT virtualKey) override;
  void OnCaptureChanged() override;
  void OnDialogClosing() override;

 protected:
  explicit CPickerButton(UINT firstMessage) : m_nFirstMessage(firstMessage) {}

  virtual DWORD PickerValue() const = 0;
  virtual void SetPickerValue(DWORD value) = 0;
  // A popup for the current value; the button opens it.
  virtual CPickerPopup* MakePopup() const = 0;

  // The drop arrow and the sunken edge; answers the area inside them, left
  // of the arrow.
  CRect DrawFrame(CDC& dc) const;
  void DrawFocus(CDC& dc) const;

 private:
  void OnPopupNote(EPickerNote note, DWORD value) override;
  void Notify(EPickerNote note, DWORD value);
  void CloseAbandoning();

  UINT m_nFirstMessage;
  bool m_bTracking = false;
  bool m_bPressed = false;
  CPickerPopup* m_pPopup = nullptr;
  CRect m_arrow;
};
