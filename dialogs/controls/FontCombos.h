#pragma once
// Combos of font faces and font sizes that show, while their list is open, a
// sample of the highlighted entry in a small tip beside the list; and the one
// enumeration of faces that every face list of the dialogs shows.

#include <memory>
#include <string>
#include <vector>

#include "dialogs/controls/FlatComboBox.h"
#include "platform/LogFont.h"
#include "platform/Wnd.h"

// The system's TrueType faces, each once in order, without the "711" family
// (its faces draw no text the lists could show).
std::vector<std::string> EnumTrueTypeFaces();

// The tip: a sample text in a font, on the tooltip colour, sized to the text.
class CFontSampleTip final : public CWnd {
 public:
  // What the tip polls while it lives.
  class IOwner {
   public:
    virtual ~IOwner() = default;
    virtual void OnTipTick() = 0;
  };

  // Makes the (hidden) window and starts polling `owner` every 100 ms on timer `timerId`.
  bool Open(IOwner& owner, UINT timerId);
  void SetSampleText(const std::string& text) { m_sample = text; }
  const std::string& GetSampleText() const { return m_sample; }
  // Shows the sample in `font` with its left edge at `left`, its top at `top` (screen).
  void ShowSample(const LOGFONT& font, int left, int top);
  const LOGFONT& GetSampleFont() const { return m_font; }
  void Draw(CDC& dc) const;

  void OnPaint();
  void OnTimer(UINT id);

 private:
  IOwner* m_pOwner = nullptr;
  std::string m_sample = "ABC";
  LOGFONT m_font;

  DECLARE_MESSAGE_MAP()
};

// What both font combos share: the tip made when the list opens, polled
// while it is open, gone when it closes.
class CSampleTipCombo : public CFlatComboBox, protected CFontSampleTip::IOwner {
  DECLARE_DYNAMIC(CSampleTipCombo)

 public:
  ~CSampleTipCombo() override;
  // The open tip, null while the list is closed.
  CFontSampleTip* GetTip() const { return m_pTip.get(); }

  void OnDropDown(const CRect& listScreen) override;
  void OnCloseUp() override;
  void OnDialogClosing() override;

 protected:
  CSampleTipCombo(int sampleStringId, UINT timerId) : m_nSampleString(sampleStringId), m_nTimer(timerId) {}
  // The font showing the highlighted entry's sample, false to leave the tip as it is.
  virtual bool SampleFont(int index, const std::string& text, LOGFONT& font) = 0;

 private:
  void OnTipTick() override;
  void CloseTip();

  int m_nSampleString;
  UINT m_nTimer;
  std::unique_ptr<CFontSampleTip> m_pTip;
  CRect m_list;
};

class CFontNameCombo : public CSampleTipCombo {
  DECLARE_DIALOG_CONTROL(CFontNameCombo)

 public:
  CFontNameCombo();
  // Lists the faces and chooses "宋体" when there.
  void OnCreate() override;

 protected:
  bool SampleFont(int index, const std::string& text, LOGFONT& font) override;

 private:
  std::string m_shownFace;
};

class CFontSizeCombo : public CSampleTipCombo {
  DECLARE_DIALOG_CONTROL(CFontSizeCombo)

 public:
  CFontSizeCombo();
  // The sample's height in hundredths of a millimetre for entry `index`
  // showing `text`: the named sizes by table, later ones as points.
  static int SampleHundredthsMm(int index, const std::string& text);

 protected:
  bool SampleFont(int index, const std::string& text, LOGFONT& font) override;

 private:
  int m_nShownHeightPx = 0;
};
