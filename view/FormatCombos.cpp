// The format combos of a tool bar (font name, font size, zoom) and the font
// setters and report behind them. Each combo handler reads the combo that sent
// the notification: the focus may lie anywhere by then.

#include "view/FormatCombos.h"

#include <cstdlib>

#include "model/BasicObj.h"
#include "platform/ComboBox.h"
#include "text/SenAttrib.h"
#include "text/TextTool.h"
#include "view/SelectionFormat.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEventSink.h"

namespace {

// The size combo's first items are the named sizes, their index the code's magnitude.
constexpr int kNamedSizeItems = 15;
constexpr char kDefaultFace[] = "\xCB\xCE\xCC\xE5";  // 宋体

enum ZoomMode { kPercent = 1, kPageWidth = 2, kWholePage = 4, kTwoPages = 5 };
struct SZoomItem {
  int mode;
  int percent;  // 0: the current zoom
};
constexpr SZoomItem kZoomItems[] = {{kPercent, 400}, {kPercent, 300}, {kPercent, 200}, {kPercent, 100},
                                    {kPercent, 75},  {kPercent, 50},  {kPercent, 25},  {kPercent, 10},
                                    {kPageWidth, 0}, {kWholePage, 0}, {kTwoPages, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CFormatCombos, CViewCommandGroup)
  ON_CBN_SELCHANGE(CTableView::ID_FONT_NAME_COMBO, &CFormatCombos::OnFontNameChange)
  ON_CBN_SELCHANGE(CTableView::ID_FONT_SIZE_COMBO, &CFormatCombos::OnFontSizeChange)
  ON_CBN_SELCHANGE(CTableView::ID_ZOOM_COMBO, &CFormatCombos::OnZoomChange)
END_MESSAGE_MAP()

void CFormatCombos::OnFontNameChange(CWnd* control) {
  // An editable combo: its edit holds the chosen face.
  if (auto* combo = dynamic_cast<CComboBox*>(control)) SetSelFontName(combo->GetWindowText());
}

void CFormatCombos::OnFontSizeChange(CWnd* control) {
  auto* combo = dynamic_cast<CComboBox*>(control);
  if (combo == nullptr) return;
  const int index = combo->GetCurSel();
  if (index < 0) return;
  // Further items are points; "10.5" gives 10, as the number is truncated.
  const int size = index < kNamedSizeItems ? -index : std::atoi(combo->GetLBText(index).c_str());
  if (index >= kNamedSizeItems && size == 0) return;
  SetSelFontSize(size);
}

void CFormatCombos::OnZoomChange(CWnd* control) {
  auto* combo = dynamic_cast<CComboBox*>(control);
  if (combo == nullptr) return;
  const int index = combo->GetCurSel();
  if (index < 0 || index >= int(std::size(kZoomItems))) return;
  const SZoomItem& item = kZoomItems[index];
  m_view.SetZoom(item.mode, item.percent != 0 ? item.percent : m_view.GetZoom());
  if (m_view.IsWindow()) m_view.SetFocus();
}

void CFormatCombos::SetSelFontName(const std::string& face) {
  if (!FormatSelection(m_view, {[&](CTextTool& tool) { tool.SetFontName(&m_view, face); },
                                 [&](CBasicObj& obj) { obj.SetFontName(&m_view, face); }}))
    return;
  if (m_view.IsWindow()) m_view.SetFocus();
}

void CFormatCombos::SetSelFontSize(int sizeCode) {
  if (!FormatSelection(m_view, {[&](CTextTool& tool) { tool.SetFontSize(&m_view, sizeCode); },
                                 [&](CBasicObj& obj) { obj.SetFontSize(&m_view, sizeCode); }}))
    return;
  if (m_view.IsWindow()) m_view.SetFocus();
}

void CFormatCombos::ReportSelFont() {
  if (m_view.GetEventSink() == nullptr) return;
  std::string face = kDefaultFace;
  int size = kDefaultSizeCode;
  if (m_view.IsTextMode()) {
    face = static_cast<CTextTool*>(m_view.GetTextTool())->GetFontName(&m_view);
    size = static_cast<CTextTool*>(m_view.GetTextTool())->GetFontSize(&m_view);
  } else if (const CBasicObj* first = m_view.GetFirstSelected()) {
    face = first->GetFontName();
    size = first->GetFontSize();
  }
  m_view.GetEventSink()->FireFontChanged(face);
  // The host's handler may have replaced the document; the size was read before.
  if (m_view.GetEventSink() != nullptr) m_view.GetEventSink()->FireFontSizeChanged(size);
}
