// The dialogs' speed, each against a baseline in the same run: the six-page
// cell sheet from its pages' template data to its first painted frame, as the
// program's runner builds and paints it offscreen, against making the same
// Qt widgets directly in code; a mouse move across the symbol grid, which
// repaints the two cells it changes, against painting the whole grid; the
// quick-input menu editor opened and filled on a list of 200 types of 50
// items each, against reading that file's bytes and splitting them.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "bench/WindowBenchMain.h"
#include "dialogs/CellFontPage.h"
#include "dialogs/CellOutLookPage.h"
#include "dialogs/CellPropertyPages.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/CellValuePage.h"
#include "dialogs/FastInputMenuDataDlg.h"
#include "dialogs/SymbolDlg.h"
#include "platform/Dib.h"
#include "platform/DialogSnapshot.h"
#include "platform/Gdi.h"
#include "platform/Profile.h"
#include "platform/Region.h"
#include "platform/UiRunner.h"
#include "platform/WinMessages.h"
#include "platform/qt/QtDialogWidget_p.h"
#include "platform/qt/QtText_p.h"
#include "text/FormFillProfiles.h"

namespace {

// ---- the cell sheet ----

// The cell sheet's six pages in their order, at their first values.
struct SCellPages {
  CCellValuePage value;
  CCellFontPage font;
  CCellOutLookPage look;
  CCellFillPage fill;
  CCellTxtStylePage align;
  CCellOtherPage other;

  // As the table's cell property command runs it ("表元属性", no Apply button).
  void RunSheet() {
    CCellProSheet sheet(41492);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    for (CObjPropertyPage* page : std::initializer_list<CObjPropertyPage*>{&value, &font, &look, &fill, &align, &other})
      sheet.AddPage(page);
    sheet.DoModal();
  }
};

// The user who looks at the sheet's first frame and closes it; the first
// time it also notes what the frame is made of.
class CFirstFrameUser final : public UiRunner {
 public:
  CFirstFrameUser() : m_pPrevious(SetUiRunner(this)) {}
  ~CFirstFrameUser() override { SetUiRunner(m_pPrevious); }
  CFirstFrameUser(const CFirstFrameUser&) = delete;
  CFirstFrameUser& operator=(const CFirstFrameUser&) = delete;

  int ShowMessage(const std::string&, const std::string&, unsigned) override { return IDOK; }
  int RunModal(CDialog& dialog) override {
    dialog.BeginModal();
    if (onStarted) onStarted(dialog);
    const CDib frame = SnapshotDialog(dialog);
    benchmark::DoNotOptimize(frame.GetPixel(0, 0));
    dialog.EndDialog(IDCANCEL);
    return IDCANCEL;
  }
  std::function<void(CDialog&)> onStarted;

 private:
  UiRunner* m_pPrevious;
};

// One widget of the frame as the baseline makes it: its kind, place and
// state, and the picture of what the sheet paints itself over or in it.
struct SWidgetPlan {
  DlgControlKind kind;
  QRect rect;
  QString text;
  QStringList items;
  int current = -1;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  bool isDefault = false;
  QImage painted;
  QRect paintedRect;
};

struct SFramePlan {
  QFont font;
  QSize size;
  QString caption;
  std::vector<SWidgetPlan> widgets;
};

// What the runner's frame is made of, read off a frame built once.
SFramePlan PlanOf(CDialog& dialog) {
  SFramePlan plan;
  QtDialogWidget shown(dialog, nullptr);
  plan.font = shown.font();
  plan.size = shown.size();
  plan.caption = shown.windowTitle();
  const QList<QWidget*> children = shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const std::vector<SDlgControl>& controls = dialog.GetTemplate().controls;
  if (size_t(children.size()) != controls.size()) std::abort();
  for (size_t i = 0; i < controls.size(); ++i) {
    const SDlgControl& c = controls[i];
    QWidget* w = children[qsizetype(i)];
    SWidgetPlan p;
    p.kind = c.kind;
    p.rect = w->geometry();
    p.text = QStringFromGb2312(dialog.GetDlgItemText(c.id));
    for (int n = 0; n < dialog.GetCount(c.id); ++n) p.items << QStringFromGb2312(dialog.GetLBText(c.id, n));
    p.current = dialog.GetCurSel(c.id);
    p.checked = dialog.IsDlgButtonChecked(c.id) != 0;
    p.enabled = dialog.IsDlgItemEnabled(c.id);
    p.visible = dialog.IsDlgItemVisible(c.id);
    p.isDefault = c.kind == DlgControlKind::kDefButton;
    if (c.kind == DlgControlKind::kCustom) {
      p.painted = w->grab().toImage();
      p.paintedRect = QRect(QPoint(0, 0), w->size());
    } else if (QWidget* canvas = w->findChild<QWidget*>(QStringLiteral("vexelItemCanvas"))) {
      p.painted = canvas->grab().toImage();
      p.paintedRect = canvas->geometry();
    }
    plan.widgets.push_back(std::move(p));
  }
  return plan;
}

// Shows a picture painted elsewhere, as the sheet's canvases show theirs.
class CPictureWidget final : public QWidget {
 public:
  CPictureWidget(const QImage& picture, QWidget* parent) : QWidget(parent), m_picture(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }

 private:
  const QImage& m_picture;
};

QWidget* MakeWidget(const SWidgetPlan& p, QWidget* parent) {
  switch (p.kind) {
    case DlgControlKind::kStatic: return new QLabel(p.text, parent);
    case DlgControlKind::kGroupBox: return new QGroupBox(p.text, parent);
    case DlgControlKind::kEdit:
    case DlgControlKind::kPasswordEdit: {
      auto* e = new QLineEdit(p.text, parent);
      if (p.kind == DlgControlKind::kPasswordEdit) e->setEchoMode(QLineEdit::Password);
      return e;
    }
    case DlgControlKind::kMultiLineEdit: return new QPlainTextEdit(p.text, parent);
    case DlgControlKind::kButton:
    case DlgControlKind::kDefButton: {
      auto* b = new QPushButton(p.text, parent);
      b->setAutoDefault(false);
      b->setDefault(p.isDefault);
      return b;
    }
    case DlgControlKind::kCheckBox: {
      auto* b = new QCheckBox(p.text, parent);
      b->setChecked(p.checked);
      return b;
    }
    case DlgControlKind::kRadioButton: {
      auto* b = new QRadioButton(p.text, parent);
      b->setAutoExclusive(false);
      b->setChecked(p.checked);
      return b;
    }
    case DlgControlKind::kComboBox:
    case DlgControlKind::kDropList: {
      auto* cb = new QComboBox(parent);
      cb->setEditable(p.kind == DlgControlKind::kComboBox);
      cb->addItems(p.items);
      cb->setCurrentIndex(p.current);
      if (cb->isEditable()) cb->setEditText(p.text);
      return cb;
    }
    case DlgControlKind::kListBox: {
      auto* list = new QListWidget(parent);
      list->addItems(p.items);
      list->setCurrentRow(p.current);
      return list;
    }
    case DlgControlKind::kCustom: return new CPictureWidget(p.painted, parent);
    case DlgControlKind::kSpin: {
      auto* box = new QWidget(parent);
      auto* layout = new QVBoxLayout(box);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* b = new QToolButton(box);
        b->setArrowType(arrow);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
      }
      return box;
    }
  }
  return nullptr;
}

// The frame's widgets made and painted directly; its own function, so that a
// profile can tell it from the plan's making.
[[gnu::noinline]] void MakeAndPaint(const SFramePlan& plan) {
  QDialog dialog;
  dialog.setFont(plan.font);
  dialog.setFixedSize(plan.size);
  dialog.setWindowTitle(plan.caption);
  for (const SWidgetPlan& p : plan.widgets) {
    QWidget* w = MakeWidget(p, &dialog);
    w->setGeometry(p.rect);
    w->setEnabled(p.enabled);
    w->setVisible(p.visible);
    if (!p.painted.isNull() && p.kind != DlgControlKind::kCustom)
      (new CPictureWidget(p.painted, w))->setGeometry(p.paintedRect);
  }
  const QImage frame = dialog.grab().toImage();
  benchmark::DoNotOptimize(frame.pixel(0, 0));
}

// The baseline: the same widgets with the same texts, places and states,
// made directly; what the sheet paints itself is shown from pictures made
// once, so the baseline leaves out the painting of the sheet's own controls.
void BM_SameWidgetsMadeInCode(benchmark::State& state) {
  SCellPages pages;
  SFramePlan plan;
  {
    CFirstFrameUser user;
    user.onStarted = [&plan](CDialog& dialog) { plan = PlanOf(dialog); };
    pages.RunSheet();
  }
  for (auto _ : state) MakeAndPaint(plan);
}
BENCHMARK(BM_SameWidgetsMadeInCode)->Unit(benchmark::kMicrosecond);

void BM_CellSheetFromTemplateToFirstFrame(benchmark::State& state) {
  SCellPages pages;
  CFirstFrameUser user;
  for (auto _ : state) pages.RunSheet();
}
BENCHMARK(BM_CellSheetFromTemplateToFirstFrame)->Unit(benchmark::kMicrosecond);

// ---- the symbol grid ----

// Paints what a dialog asks to be painted again as the program's runner
// does when its paint events come: each custom control's pending area
// through CDialogControl::PaintArea.
class CPaintingHost final : public CDialog::IHost {
 public:
  explicit CPaintingHost(CDialog& dialog) : m_dialog(dialog) { dialog.SetHost(this); }
  ~CPaintingHost() override { m_dialog.SetHost(nullptr); }
  CPaintingHost(const CPaintingHost&) = delete;
  CPaintingHost& operator=(const CPaintingHost&) = delete;

  void OnControlChanged(int id) override {
    if (const CDialogControl* control = m_dialog.GetDlgControl(id)) Add(id, control->GetClientRect());
  }
  void OnControlAreaChanged(int id, const CRect& area) override { Add(id, area); }
  void OnCaptionChanged() override {}

  void PaintPending() {
    for (auto& [id, area] : m_pending) {
      const CDib image = m_dialog.GetDlgControl(id)->PaintArea(area, RGB(240, 240, 240));
      benchmark::DoNotOptimize(image.GetPixel(0, 0));
    }
    m_pending.clear();
  }

 private:
  void Add(int id, const CRect& area) {
    CRgn& pending = m_pending[id];
    CRgn both;
    both.CombineRgn(pending, CRgn::FromRect(area), RGN_OR);
    pending = both;
  }

  CDialog& m_dialog;
  std::map<int, CRgn> m_pending;
};

class CShownSymbols {
 public:
  CShownSymbols() : m_host(m_dialog) {
    m_dialog.BeginModal();
    Grid().Invalidate();
    m_host.PaintPending();
  }
  CSymbolDlg& Dialog() { return m_dialog; }
  CDialogControl& Grid() { return *m_dialog.GetDlgControl(CSymbolDlg::kGrid); }
  CPaintingHost& Host() { return m_host; }

 private:
  CSymbolDlg m_dialog;
  CPaintingHost m_host;
};

void BM_SymbolGridPaintedWhole(benchmark::State& state) {
  CShownSymbols shown;
  for (auto _ : state) {
    shown.Grid().Invalidate();
    shown.Host().PaintPending();
  }
}
BENCHMARK(BM_SymbolGridPaintedWhole);

void BM_MouseMoveAcrossTheSymbolGrid(benchmark::State& state) {
  CShownSymbols shown;
  // Along the middle row, one cell on each move, back at its end.
  constexpr int kRow = CSymbolGrid::kRows / 2;
  int column = 0;
  int step = 1;
  for (auto _ : state) {
    const CPoint at = CSymbolGrid::CellRect(kRow * CSymbolGrid::kColumns + column).CenterPoint();
    shown.Dialog().UserMouse(CSymbolDlg::kGrid, WM_MOUSEMOVE, at);
    shown.Host().PaintPending();
    if (column + step < 0 || column + step >= CSymbolGrid::kColumns) step = -step;
    column += step;
  }
}
BENCHMARK(BM_MouseMoveAcrossTheSymbolGrid);

}  // namespace

// ---- the quick-input menu editor ----

constexpr int kMenuTypes = 200;
constexpr int kMenuItems = 50;

// A private configuration folder holding the list, made once for the run.
const std::string& MenuDataFile() {
  static const std::string file = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "vexel-bench-menu-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return std::string();
    SetConfigFolder(folder);
    std::string types = "|", data;
    for (int t = 0; t < kMenuTypes; ++t) {
      const std::string type = "CT" + std::to_string(t);
      types += type + "|";
      data += type + "=|";
      for (int i = 0; i < kMenuItems; ++i) data += type + " item " + std::to_string(i) + "|";
      data += "\r\n";
    }
    const std::string path = folder + "/" + kQuickInputFile;
    std::ofstream(path, std::ios::binary) << "[MenuType]\r\nMenuType=" << types << "\r\n[MenuData]\r\n" << data;
    return path;
  }();
  return file;
}

// The user who opens the editor, chooses the first type and closes it.
class CMenuEditorUser final : public UiRunner {
 public:
  CMenuEditorUser() : m_pPrevious(SetUiRunner(this)) {}
  ~CMenuEditorUser() override { SetUiRunner(m_pPrevious); }
  CMenuEditorUser(const CMenuEditorUser&) = delete;
  CMenuEditorUser& operator=(const CMenuEditorUser&) = delete;

  int ShowMessage(const std::string&, const std::string&, unsigned) override { return IDOK; }
  int RunModal(CDialog& dialog) override {
    dialog.BeginModal();
    dialog.UserSelect(CFastInputMenuDataDlg::kTypeList, 0);
    shownItems = dialog.GetCount(CFastInputMenuDataDlg::kItemList);
    dialog.EndDialog(IDCANCEL);
    return IDCANCEL;
  }
  int shownItems = 0;

 private:
  UiRunner* m_pPrevious;
};

void BM_QuickInputEditorOpenedAndFilled(benchmark::State& state) {
  if (MenuDataFile().empty()) return state.SkipWithError("no configuration folder");
  CMenuEditorUser user;
  long stamp = 0;
  for (auto _ : state) {
    // A file the profile has not read yet, as at the editor's first opening:
    // a new time of change makes it read and parse the bytes again.
    state.PauseTiming();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, ++stamp % 1'000'000'000}};
    ::utimensat(AT_FDCWD, MenuDataFile().c_str(), times, 0);
    state.ResumeTiming();
    CFastInputMenuDataDlg editor;
    editor.DoModal();
  }
  if (user.shownItems != kMenuItems) state.SkipWithError("the editor showed another list");
}
BENCHMARK(BM_QuickInputEditorOpenedAndFilled)->Unit(benchmark::kMicrosecond);

// The baseline: the file's bytes read and split into its types and every
// type's items.
void BM_MenuDataReadAndSplit(benchmark::State& state) {
  const std::string& path = MenuDataFile();
  if (path.empty()) return state.SkipWithError("no configuration folder");
  size_t pieces = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    std::vector<std::string_view> split;
    size_t start = 0;
    for (size_t at = 0; at <= bytes.size(); ++at) {
      if (at < bytes.size() && bytes[at] != '|' && bytes[at] != '\r' && bytes[at] != '\n') continue;
      if (at > start) split.push_back(std::string_view(bytes).substr(start, at - start));
      start = at + 1;
    }
    pieces = split.size();
    benchmark::DoNotOptimize(split.data());
  }
  if (pieces < size_t(kMenuTypes) * kMenuItems) state.SkipWithError("the split missed items");
}
BENCHMARK(BM_MenuDataReadAndSplit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
