/*
 * Builds a window and its controls from a definition, lets a program read and change them by name,
 * and reports what happens to them as events to a runtime. The methods of CKvForm look a control
 * up in SImpl's map, then work on its Qt widget, its tree model or, for a list box, plain stored
 * items. Widget signals, filtered events and window callbacks meet in SImpl::Raise, which passes
 * an SKvEvent to the runtime once the form is built. Where a program's own change would set off a
 * change signal, an SProgramChange guard keeps it from counting as the user's. The last group of
 * methods plays the user instead, so there the events do run.
 */
#include "korvel/KvForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <map>

#include "korvel/GbText.h"
#include "korvel/KorvelForm.h"
#include "korvel/KvLook_p.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvTreeModel_p.h"
#include "korvel/UiIdle.h"

namespace {

// Height of a status bar whose definition gives no height above 0.
constexpr int kStatusHeight = 22;

// Text is UTF-8 in std::string on the program's side and QString on Qt's; Q and S convert at that
// border.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string S(const QString& text) { return text.toStdString(); }

// The top-level window; tells its form of the close.
class CFormWindow final : public QMainWindow {
 public:
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (onClose) onClose();
    // Accepted whatever the callback did, so a handler of the close event can't keep the window
    // open.
    event->accept();
  }
};

// The client area: the bars keep to its edges, and its size is the form's.
class CClientArea final : public QWidget {
 public:
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
  }
};

}  // namespace

// A QObject for two reasons: it is the event filter of some controls, and it is the context of the
// signal connections, which Qt drops when it is destroyed.
struct CKvForm::SImpl : QObject {
  struct SListItem {
    std::string text;
    int64_t data = 0;
  };
  // One control of the form. The widget, actions and labels are owned by their Qt parents, so the
  // pointers here only borrow. Fields that don't fit the control's kind stay empty or null, and
  // the index checks elsewhere rely on that: a control without tools has no valid tool index.
  struct SControl {
    // Starts as a copy of the definition, then follows the program: SetVisible writes its visible
    // flag and SetGeometry its rect, and both are read again later.
    SKvControlDef def;
    // Stays null for a menu bar, whose entries live in the window's own menu bar.
    QWidget* widget = nullptr;
    std::vector<QAction*> tools;
    // Runs parallel to tools and holds what the program asked for, which ShowPressed copies onto
    // the actions.
    std::vector<bool> pressed;
    std::vector<QLabel*> panels;
    std::vector<int> panelWidths;  // -1 stretches
    CKvTreeModel* tree = nullptr;
    // A list box's items and its selection: it never shows, so it keeps
    // them without a view.
    std::vector<SListItem> list;
    // Index into list, or -1 for no selection.
    int listSelection = -1;
    // Set just for an editor unit, and only when the runtime supplied both a library and services.
    CKorvelForm* unit = nullptr;
  };

  SImpl(CKvForm& form, CKvRuntime& runtime, const SKvWindowDef& window) : self(form), runtime(runtime), def(window) {}

  CKvForm& self;
  CKvRuntime& runtime;
  SKvWindowDef def;
  std::unique_ptr<CFormWindow> window;
  // Owned by the window as its central widget.
  CClientArea* client = nullptr;
  // Filled during Build and not added to afterwards; map nodes don't move, so a pointer from Find
  // stays good for the form's life.
  std::map<std::string, SControl> controls;
  // Entries by name, or by text where a plain entry has no name. A submenu without a name isn't
  // listed.
  std::map<std::string, QAction*> menuItems;
  bool open = false;
  // False while the form is being built and again while it is torn down; Raise drops events in
  // both phases.
  bool built = false;
  // Set while the program changes a control, so only a user's change is an event.
  int programChange = 0;

  // Counts up for its scope and down again on each way out. A counter, not a flag, so that an
  // inner guard ending early doesn't lift the outer one.
  struct SProgramChange {
    explicit SProgramChange(SImpl& s) : impl(s) { ++impl.programChange; }
    ~SProgramChange() { --impl.programChange; }
    SImpl& impl;
  };

  // The one way from the form's own events to the runtime, the unit's events aside. The index
  // depends on the kind: a list position, a tool's place or a tree item's handle, with -1 when
  // there is none. Events of the form itself carry an empty control name.
  void Raise(EKvEvent kind, const std::string& control, int64_t index = -1) {
    if (!built) return;
    SKvEvent event;
    event.kind = kind;
    event.control = control;
    event.index = index;
    if (kind == EKvEvent::kResize) {
      event.width = client->width();
      event.height = client->height();
    }
    runtime.Raise(self, event);
  }
  void RaiseUserChange(const std::string& control) {
    if (programChange == 0) Raise(EKvEvent::kChange, control);
  }

  SControl* Find(const std::string& name) {
    const auto it = controls.find(name);
    return it != controls.end() ? &it->second : nullptr;
  }
  const SControl* Find(const std::string& name) const {
    const auto it = controls.find(name);
    return it != controls.end() ? &it->second : nullptr;
  }
  // Gives null for an unknown name and for a control of another kind alike, so callers need a
  // single test.
  SControl* ListBox(const std::string& name) {
    SControl* control = Find(name);
    return control != nullptr && control->def.kind == EKvControl::kListBox ? control : nullptr;
  }
  const SControl* ListBox(const std::string& name) const {
    const SControl* control = Find(name);
    return control != nullptr && control->def.kind == EKvControl::kListBox ? control : nullptr;
  }
  // Null when the name is unknown, the control has no widget, or the widget isn't a T.
  template <typename T>
  T* As(const std::string& name) const {
    const SControl* control = Find(name);
    return control != nullptr ? qobject_cast<T*>(control->widget) : nullptr;
  }

  // ---- building ----

  void Build() {
    window = std::make_unique<CFormWindow>();
    window->setWindowTitle(Q(def.caption));
    window->onClose = [this] { OnClose(); };
    client = new CClientArea;
    client->onResize = [this] { OnResize(); };
    window->setCentralWidget(client);
    for (const SKvControlDef& control : def.controls) Add(control);
    // The look comes after the controls and before the sizing, as ResizeClient asks the menu bar
    // for its height, and that can depend on the look.
    KvApplyLook(window.get(), kPlainStyle);
    self.ResizeClient(def.clientWidth, def.clientHeight);
    // Set last, so the signals and the resize that building causes don't reach the runtime.
    built = true;
  }

  // Creates the widget for one definition and wires its signals, then applies name, place and
  // state in common at the end. The lambdas capture a copy of the name, which stays valid after
  // this call returns.
  void Add(const SKvControlDef& d) {
    SControl& c = controls[d.name];
    c.def = d;
    const std::string name = d.name;
    switch (d.kind) {
      case EKvControl::kLabel:
        c.widget = new QLabel(Q(d.caption), client);
        break;
      case EKvControl::kEdit:
        if (d.editStyle == EKvEditStyle::kMultiLine) {
          auto* edit = new QPlainTextEdit(Q(d.caption), client);
          connect(edit, &QPlainTextEdit::textChanged, this, [this, name] { RaiseUserChange(name); });
          c.widget = edit;
        } else {
          auto* edit = new QLineEdit(Q(d.caption), client);
          if (d.editStyle == EKvEditStyle::kPassword) edit->setEchoMode(QLineEdit::Password);
          connect(edit, &QLineEdit::textChanged, this, [this, name] { RaiseUserChange(name); });
          c.widget = edit;
        }
        // The filter turns mouse presses that reach this widget into kMouseDown events.
        c.widget->installEventFilter(this);
        break;
      case EKvControl::kRichText: {
        auto* edit = new QTextEdit(client);
        edit->setPlainText(Q(d.caption));
        connect(edit, &QTextEdit::textChanged, this, [this, name] { RaiseUserChange(name); });
        c.widget = edit;
        break;
      }
      case EKvControl::kComboBox: {
        auto* combo = new QComboBox(client);
        combo->setEditable(true);
        // Without this, Enter in the text field would add the typed text as an item, and the item
        // indexes the program counts on would change.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const SKvItem& item : d.items) combo->addItem(Q(item.text), QVariant::fromValue<qlonglong>(item.data));
        // Comes after the items, since the first item added to an empty box becomes current and
        // puts its own text in the field.
        combo->setEditText(Q(d.caption));
        connect(combo, &QComboBox::editTextChanged, this, [this, name] { RaiseUserChange(name); });
        // Qt emits activated for a user's pick but not for setCurrentIndex, so no guard is needed
        // here.
        connect(combo, &QComboBox::activated, this, [this, name](int index) { Raise(EKvEvent::kSelect, name, index); });
        c.widget = combo;
        break;
      }
      case EKvControl::kCheckBox:
      case EKvControl::kRadioButton:
      case EKvControl::kButton:
      case EKvControl::kLinkButton: {
        QAbstractButton* button = nullptr;
        if (d.kind == EKvControl::kCheckBox)
          button = new QCheckBox(client);
        else if (d.kind == EKvControl::kRadioButton)
          button = new QRadioButton(client);
        else
          button = new QPushButton(client);
        button->setText(Q(d.caption));
        // Has an effect on check boxes and radio buttons only; the push buttons aren't checkable.
        button->setChecked(d.checked);
        if (d.kind == EKvControl::kLinkButton) {
          auto* link = static_cast<QPushButton*>(button);
          link->setFlat(true);
          link->setCursor(Qt::PointingHandCursor);
          link->setProperty("kvLink", true);
        }
        // Uses clicked and not toggled, so a SetChecked by the program raises nothing.
        connect(button, &QAbstractButton::clicked, this, [this, name] { Raise(EKvEvent::kClick, name); });
        c.widget = button;
        break;
      }
      case EKvControl::kPicture: {
        auto* picture = new QLabel(client);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setAlignment(Qt::AlignCenter);
        if (!d.picture.empty()) picture->setPixmap(QPixmap(Q(d.picture)));
        // A QLabel has no clicked signal; eventFilter makes the press a kClick.
        picture->installEventFilter(this);
        c.widget = picture;
        break;
      }
      case EKvControl::kDateBox: {
        auto* date = new QDateEdit(client);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        date->setDate(QDate(2000, 1, 1));
        connect(date, &QDateEdit::dateChanged, this, [this, name] { RaiseUserChange(name); });
        c.widget = date;
        break;
      }
      case EKvControl::kTreeBox: {
        auto* view = new QTreeView(client);
        view->setHeaderHidden(true);
        // Lets the view measure one row and reuse its height, which holds only as long as the rows
        // are equally high.
        view->setUniformRowHeights(true);
        view->setIconSize(QSize(16, 16));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view is the model's parent, so the model goes when the view does.
        c.tree = new CKvTreeModel(view);
        view->setModel(c.tree);
        CKvTreeModel* model = c.tree;
        // The event's index is the item's handle here, not its row.
        connect(view, &QTreeView::clicked, this,
                [this, name, model](const QModelIndex& at) { Raise(EKvEvent::kSelect, name, model->HandleOf(at)); });
        c.widget = view;
        // Parent 0 is the top level.
        c.tree->Add(0, d.items);
        break;
      }
      case EKvControl::kListBox:
        // A plain widget that stays hidden; it gives geometry and enabled state something to work
        // on, as for other controls.
        c.widget = new QWidget(client);
        for (const SKvItem& item : d.items) c.list.push_back({item.text, item.data});
        break;
      case EKvControl::kMenuBar:
        for (const SKvItem& item : d.items) AddMenu(window->menuBar(), item);
        // Leaves before the common part below, which needs a widget.
        return;
      case EKvControl::kToolBar: {
        auto* bar = new QToolBar(client);
        bar->setMovable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (size_t i = 0; i < d.items.size(); ++i) {
          const SKvItem& item = d.items[i];
          // A separator takes a place in tools and pressed too, so indexes match the definition:
          // with Open, separator, Save, the tool Save has index 2.
          QAction* action = item.separator ? bar->addSeparator() : bar->addAction(KvIcon(item.icon), Q(item.text));
          action->setEnabled(item.enabled);
          const int index = int(i);
          if (!item.separator) connect(action, &QAction::triggered, this, [this, name, index] { OnTool(name, index); });
          c.tools.push_back(action);
          c.pressed.push_back(false);
        }
        c.widget = bar;
        break;
      }
      case EKvControl::kStatusBar: {
        auto* bar = new QFrame(client);
        for (const SKvItem& item : d.items) {
          auto* panel = new QLabel(Q(item.text), bar);
          panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
          panel->setIndent(3);
          // The panels get their places from LayOutPanels when the client area is resized; the two
          // lists must grow together.
          c.panels.push_back(panel);
          c.panelWidths.push_back(item.width);
        }
        c.widget = bar;
        break;
      }
      case EKvControl::kEditorUnit:
        c.widget = MakeUnit(c);
        break;
    }
    c.widget->setObjectName(Q(name));
    c.widget->setGeometry(d.rect.x, d.rect.y, d.rect.width, d.rect.height);
    c.widget->setEnabled(d.enabled);
    // A list box stays hidden even if its definition says visible.
    c.widget->setVisible(d.visible && d.kind != EKvControl::kListBox);
  }

  // Hosts the editor unit in a holder widget, or gives an empty framed box when the runtime has no
  // library or services. In that case c.unit stays null, and CallUnit and HasUnit find no unit.
  QWidget* MakeUnit(SControl& c) {
    CSupportLibrary* library = runtime.EditorLibrary();
    CHostServices* services = runtime.EditorServices();
    if (library == nullptr || services == nullptr) {
      auto* frame = new QFrame(client);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      return frame;
    }
    auto* holder = new QWidget(client);
    holder->setProperty("kvUnit", true);
    c.unit = new CKorvelForm(*library, *services);
    // The Qt::Widget flag embeds the unit's form in the holder instead of leaving it a window of
    // its own. The holder now owns it.
    c.unit->setParent(holder, Qt::Widget);
    c.unit->menuBar()->hide();
    c.unit->showMessage = [this](const QString& text) { runtime.MessageBox(text.toStdString(), "Korvel"); };
    const std::string name = c.def.name;
    c.unit->onEvent = [this, name](int event, const std::vector<std::string>& args) {
      // This path calls the runtime directly, not through Raise, so it needs its own test; events
      // the unit sends while it is being created are dropped.
      if (!built) return;
      SKvEvent record;
      record.kind = EKvEvent::kUnitEvent;
      record.control = name;
      record.index = event;
      record.args = args;
      runtime.Raise(self, record);
    };
    // On a resize of the holder, eventFilter stretches the unit over it.
    holder->installEventFilter(this);
    // Sized before CreateUnit, so the unit is created at its defined size.
    c.unit->resize(c.def.rect.width, c.def.rect.height);
    c.unit->CreateUnit();
    return holder;
  }

  // Adds one entry and, by recursion, what lies under it. The parent must be a QMenuBar or a
  // QMenu: exactly one of the two casts succeeds, and the code picks the call by which one did.
  void AddMenu(QWidget* parent, const SKvItem& item) {
    auto* menuBar = qobject_cast<QMenuBar*>(parent);
    auto* menu = qobject_cast<QMenu*>(parent);
    if (!item.children.empty()) {
      QMenu* sub = menuBar != nullptr ? menuBar->addMenu(Q(item.text)) : menu->addMenu(Q(item.text));
      sub->setEnabled(item.enabled);
      for (const SKvItem& child : item.children) AddMenu(sub, child);
      // The submenu's own action is stored, so SetMenuEnabled can switch off the whole submenu.
      if (!item.name.empty()) menuItems[item.name] = sub->menuAction();
      return;
    }
    if (item.separator) {
      // A separator directly in the menu bar is left out.
      if (menu != nullptr) menu->addSeparator();
      return;
    }
    QAction* action = menuBar != nullptr ? menuBar->addAction(Q(item.text)) : menu->addAction(Q(item.text));
    action->setEnabled(item.enabled);
    // The same string is the key in menuItems and the control name in the kMenu event, so a
    // program meets one name for both.
    const std::string name = item.name.empty() ? item.text : item.name;
    connect(action, &QAction::triggered, this, [this, name] { Raise(EKvEvent::kMenu, name); });
    menuItems[name] = action;
  }

  CKvTreeModel* Tree(const std::string& control) const {
    const SControl* c = Find(control);
    return c != nullptr ? c->tree : nullptr;
  }
  CKvTreeModel::SNode* TreeNode(const std::string& control, int64_t item) const {
    CKvTreeModel* tree = Tree(control);
    return tree != nullptr ? tree->Node(item) : nullptr;
  }
  // A tree box's view with the place of `item` in it (invalid for 0 or an
  // unknown item); no view for a control that is no tree box.
  struct STreeAt {
    QTreeView* view = nullptr;
    QModelIndex at;
  };
  STreeAt TreeAt(const std::string& control, int64_t item) const {
    const SControl* c = Find(control);
    // Only a tree box has a model, which is also what makes the cast to QTreeView below valid.
    if (c == nullptr || c->tree == nullptr) return {};
    return {static_cast<QTreeView*>(c->widget), c->tree->IndexOf(item)};
  }

  // ---- what happens to the window ----

  bool eventFilter(QObject* watched, QEvent* event) override {
    for (auto& [name, c] : controls) {
      if (c.widget != watched) continue;
      if (event->type() == QEvent::MouseButtonPress) {
        Raise(c.def.kind == EKvControl::kPicture ? EKvEvent::kClick : EKvEvent::kMouseDown, name);
      } else if (event->type() == QEvent::Resize && c.unit != nullptr) {
        c.unit->setGeometry(c.widget->rect());
      }
      break;
    }
    return QObject::eventFilter(watched, event);
  }

  // Clicking a checkable action flips its check mark by itself. The handler runs first and may
  // call SetToolPressed; then ShowPressed puts the marks back to what the program holds.
  void OnTool(const std::string& control, int index) {
    Raise(EKvEvent::kClick, control, index);
    // A button shows pressed only when the program says so.
    if (SControl* c = Find(control)) ShowPressed(*c);
  }

  // Only pressed tools are checkable, so a click on an unpressed one can't leave it looking
  // pressed.
  static void ShowPressed(SControl& c) {
    for (size_t i = 0; i < c.tools.size(); ++i) {
      c.tools[i]->setCheckable(c.pressed[i]);
      c.tools[i]->setChecked(c.pressed[i]);
    }
  }

  // Toolbars go to the top and status bars to the bottom at full width; other controls keep their
  // places. The bars move before kResize is raised, so a handler finds them already in place.
  void OnResize() {
    const int width = client->width();
    const int height = client->height();
    for (auto& [name, c] : controls) {
      if (c.def.kind == EKvControl::kToolBar) {
        // Without a defined height the toolbar takes the one Qt suggests for its buttons.
        c.widget->setGeometry(0, 0, width, c.def.rect.height > 0 ? c.def.rect.height : c.widget->sizeHint().height());
      } else if (c.def.kind == EKvControl::kStatusBar) {
        const int barHeight = c.def.rect.height > 0 ? c.def.rect.height : kStatusHeight;
        c.widget->setGeometry(0, height - barHeight, width, barHeight);
        // Must follow setGeometry, as the panels are measured against the bar's new size.
        LayOutPanels(c);
      }
    }
    Raise(EKvEvent::kResize, std::string());
  }

  // Gives fixed panels their width and a stretching panel what the fixed ones leave, never less
  // than 0. With widths 100, -1 and 80 in a bar 500 wide, fixed is 180, the middle panel gets 320,
  // and the panels start at 0, 100 and 420.
  static void LayOutPanels(SControl& c) {
    int fixed = 0;
    for (int width : c.panelWidths) fixed += width > 0 ? width : 0;
    int x = 0;
    for (size_t i = 0; i < c.panels.size(); ++i) {
      const int width = c.panelWidths[i] >= 0 ? c.panelWidths[i] : std::max(0, c.widget->width() - fixed);
      // One pixel stays free above and below: a bar 22 high has panels 20 high.
      c.panels[i]->setGeometry(x, 1, width, c.widget->height() - 2);
      x += width;
    }
  }

  // Runs for the user's close and for CKvForm::Close alike. The open test stops a second report
  // for a window already closed. During the kClose event IsOpen still answers true; it is false by
  // the time the runtime hears FormClosed.
  void OnClose() {
    if (!open) return;
    Raise(EKvEvent::kClose, std::string());
    open = false;
    runtime.FormClosed(self);
  }
};

CKvForm::CKvForm(CKvRuntime& runtime, const SKvWindowDef& window)
    : m_impl(std::make_unique<SImpl>(*this, runtime, window)) {
  m_impl->Build();
}

// The widgets go while SImpl and its maps are still whole, because their callbacks point into it.
// Clearing built first keeps anything they signal on the way down from reaching the runtime.
CKvForm::~CKvForm() {
  m_impl->built = false;
  m_impl->window.reset();
}

const std::string& CKvForm::Name() const { return m_impl->def.name; }

CKvRuntime& CKvForm::Runtime() { return m_impl->runtime; }

// ---- the form ----

void CKvForm::Show(bool modal) {
  // Set before show, since Qt ignores a change of modality while a window is visible.
  m_impl->window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  m_impl->open = true;
  m_impl->window->show();
}

void CKvForm::Close() {
  // Goes through closeEvent, so the program's close raises the same kClose as the user's.
  if (m_impl->open) m_impl->window->close();
}

bool CKvForm::IsOpen() const { return m_impl->open; }

void CKvForm::SetCaption(const std::string& caption) { m_impl->window->setWindowTitle(Q(caption)); }

std::string CKvForm::Caption() const { return S(m_impl->window->windowTitle()); }

int CKvForm::ClientWidth() const { return m_impl->client->width(); }

int CKvForm::ClientHeight() const { return m_impl->client->height(); }

// The size meant is that of the client area, so the menu bar's height is added: 400 by 300 with a
// menu bar 22 high makes a window 400 by 322. A form without menu entries hides the bar and adds
// nothing.
void CKvForm::ResizeClient(int width, int height) {
  QMainWindow& window = *m_impl->window;
  const int menuHeight = m_impl->menuItems.empty() ? 0 : window.menuBar()->sizeHint().height();
  if (m_impl->menuItems.empty()) window.menuBar()->hide();
  window.resize(width, height + menuHeight);
  // Lays the window out at once; otherwise ClientWidth and ClientHeight could still give the old
  // size right after this call.
  window.layout()->activate();
}

void CKvForm::ApplyVisualStyle(int style) { KvApplyLook(m_impl->window.get(), style); }

// Writes PNG whatever the path's extension, and gives false if the image can't be saved.
bool CKvForm::SaveImage(const std::string& path) {
  WaitUntilIdle();
  return m_impl->window->grab().toImage().save(Q(path), "PNG");
}

// ---- any control ----

bool CKvForm::Has(const std::string& control) const { return m_impl->Find(control) != nullptr; }

// Works for labels, edits, drop-downs and buttons, and gives false for the rest, date boxes among
// them. A picture is a QLabel as well, so a text replaces its image.
bool CKvForm::SetText(const std::string& control, const std::string& text) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return false;
  // Keeps the widget's textChanged from being reported as kChange.
  SImpl::SProgramChange change(*m_impl);
  QWidget* w = c->widget;
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(Q(text));
  else if (auto* line = qobject_cast<QLineEdit*>(w))
    line->setText(Q(text));
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
    plain->setPlainText(Q(text));
  else if (auto* rich = qobject_cast<QTextEdit*>(w))
    rich->setPlainText(Q(text));
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    combo->setEditText(Q(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(Q(text));
  else
    return false;
  return true;
}

// Reads one kind more than SetText writes: a date box gives its date as displayed, yyyy-MM-dd. An
// unknown control and one without text both give an empty string.
std::string CKvForm::Text(const std::string& control) const {
  const SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return std::string();
  QWidget* w = c->widget;
  if (auto* label = qobject_cast<QLabel*>(w)) return S(label->text());
  if (auto* line = qobject_cast<QLineEdit*>(w)) return S(line->text());
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return S(plain->toPlainText());
  if (auto* rich = qobject_cast<QTextEdit*>(w)) return S(rich->toPlainText());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return S(combo->currentText());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return S(button->text());
  if (auto* date = qobject_cast<QDateEdit*>(w)) return S(date->text());
  return std::string();
}

bool CKvForm::SetVisible(const std::string& control, bool visible) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return false;
  // A list box only records the wish and stays hidden.
  if (c->def.kind != EKvControl::kListBox) c->widget->setVisible(visible);
  c->def.visible = visible;
  return true;
}

bool CKvForm::IsVisible(const std::string& control) const {
  const SImpl::SControl* c = m_impl->Find(control);
  // Answers from the recorded flag, because QWidget::isVisible is false for each control until the
  // window itself is shown.
  return c != nullptr && c->def.visible && c->def.kind != EKvControl::kListBox;
}

bool CKvForm::SetEnabled(const std::string& control, bool enabled) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return false;
  c->widget->setEnabled(enabled);
  return true;
}

bool CKvForm::SetChecked(const std::string& control, bool checked) {
  auto* button = m_impl->As<QAbstractButton>(control);
  // Push buttons and link buttons aren't checkable and are refused.
  if (button == nullptr || !button->isCheckable()) return false;
  button->setChecked(checked);
  return true;
}

bool CKvForm::IsChecked(const std::string& control) const {
  const auto* button = m_impl->As<QAbstractButton>(control);
  return button != nullptr && button->isChecked();
}

bool CKvForm::SetGeometry(const std::string& control, const SKvRect& rect) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return false;
  // Kept because OnResize reads a bar's height from here; its position and width are set anew at
  // the next resize.
  c->def.rect = rect;
  c->widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
  return true;
}

SKvRect CKvForm::Geometry(const std::string& control) const {
  const SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return {};
  const QRect r = c->widget->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool CKvForm::SetTextColour(const std::string& control, uint32_t rgb) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return false;
  QPalette palette = c->widget->palette();
  // The value is 0xRRGGBB, so 0xFF0000 is red; bits above the low 24 are cut off.
  const QColor colour(QRgb(rgb & 0xFFFFFF));
  // Three roles, because edits, labels and buttons each draw their text with a different one.
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  c->widget->setPalette(palette);
  return true;
}

// ---- drop-down and list boxes ----

bool CKvForm::ClearItems(const std::string& control) {
  SImpl::SProgramChange change(*m_impl);
  if (auto* combo = m_impl->As<QComboBox>(control)) {
    // Clearing the items would also empty the text field, so the text is kept and put back. The
    // guard hides both changes.
    const QString text = combo->currentText();
    combo->clear();
    combo->setEditText(text);
    return true;
  }
  if (SImpl::SControl* list = m_impl->ListBox(control)) {
    list->list.clear();
    list->listSelection = -1;
    return true;
  }
  return false;
}

bool CKvForm::AddItem(const std::string& control, const std::string& text, int64_t data) {
  SImpl::SProgramChange change(*m_impl);
  if (auto* combo = m_impl->As<QComboBox>(control)) {
    // The first item added to an empty drop-down becomes current and would overwrite the text, so
    // the old text is put back.
    const QString shown = combo->currentText();
    combo->addItem(Q(text), QVariant::fromValue<qlonglong>(data));
    combo->setEditText(shown);
    return true;
  }
  if (SImpl::SControl* list = m_impl->ListBox(control)) {
    list->list.push_back({text, data});
    return true;
  }
  return false;
}

bool CKvForm::AddItems(const std::string& control, const std::vector<std::string>& texts) {
  SImpl::SProgramChange change(*m_impl);
  if (SImpl::SControl* list = m_impl->ListBox(control)) {
    list->list.reserve(list->list.size() + texts.size());
    // Items added in bulk have data 0.
    for (const std::string& text : texts) list->list.push_back({text});
    return true;
  }
  QStringList items;
  items.reserve(qsizetype(texts.size()));
  for (const std::string& text : texts) items.append(Q(text));
  if (auto* combo = m_impl->As<QComboBox>(control)) {
    const QString shown = combo->currentText();
    combo->addItems(items);
    combo->setEditText(shown);
    return true;
  }
  return false;
}

int CKvForm::ItemCount(const std::string& control) const {
  if (const auto* combo = m_impl->As<QComboBox>(control)) return combo->count();
  if (const SImpl::SControl* list = m_impl->ListBox(control)) return int(list->list.size());
  // Sets "no such box" apart from an empty box, which gives 0.
  return -1;
}

std::string CKvForm::ItemText(const std::string& control, int index) const {
  if (const auto* combo = m_impl->As<QComboBox>(control))
    return index >= 0 && index < combo->count() ? S(combo->itemText(index)) : std::string();
  if (const SImpl::SControl* list = m_impl->ListBox(control))
    return index >= 0 && size_t(index) < list->list.size() ? list->list[size_t(index)].text : std::string();
  return std::string();
}

int64_t CKvForm::ItemData(const std::string& control, int index) const {
  if (const auto* combo = m_impl->As<QComboBox>(control))
    return index >= 0 && index < combo->count() ? combo->itemData(index).toLongLong() : 0;
  if (const SImpl::SControl* list = m_impl->ListBox(control))
    return index >= 0 && size_t(index) < list->list.size() ? list->list[size_t(index)].data : 0;
  return 0;
}

bool CKvForm::SetItemData(const std::string& control, int index, int64_t data) {
  if (auto* combo = m_impl->As<QComboBox>(control)) {
    if (index < 0 || index >= combo->count()) return false;
    combo->setItemData(index, QVariant::fromValue<qlonglong>(data));
    return true;
  }
  if (SImpl::SControl* list = m_impl->ListBox(control)) {
    if (index < 0 || size_t(index) >= list->list.size()) return false;
    list->list[size_t(index)].data = data;
    return true;
  }
  return false;
}

int CKvForm::SelectedIndex(const std::string& control) const {
  if (const auto* combo = m_impl->As<QComboBox>(control)) return combo->currentIndex();
  if (const SImpl::SControl* list = m_impl->ListBox(control)) return list->listSelection;
  return -1;
}

bool CKvForm::SetSelectedIndex(const std::string& control, int index) {
  SImpl::SProgramChange change(*m_impl);
  if (auto* combo = m_impl->As<QComboBox>(control)) {
    // -1 is allowed and means no selection.
    if (index < -1 || index >= combo->count()) return false;
    combo->setCurrentIndex(index);
    return true;
  }
  if (SImpl::SControl* list = m_impl->ListBox(control)) {
    if (index < -1 || index >= int(list->list.size())) return false;
    list->listSelection = index;
    return true;
  }
  return false;
}

// ---- tree boxes ----

bool CKvForm::ClearTree(const std::string& control) {
  CKvTreeModel* tree = m_impl->Tree(control);
  if (tree == nullptr) return false;
  tree->Clear();
  return true;
}

bool CKvForm::AddTreeItems(const std::string& control, int64_t parent, const std::vector<SKvItem>& items) {
  CKvTreeModel* tree = m_impl->Tree(control);
  return tree != nullptr && tree->Add(parent, items);
}

// Gives the new item's handle, or 0 if there is no such tree or Add refuses. LastHandle is read
// straight after adding a single item, so no other Add may come in between.
int64_t CKvForm::AddTreeItem(const std::string& control, int64_t parent, const std::string& text, int icon,
                             int64_t data) {
  CKvTreeModel* tree = m_impl->Tree(control);
  if (tree == nullptr || !tree->Add(parent, {SKvItem{.text = text, .icon = icon, .data = data}})) return 0;
  return tree->LastHandle();
}

std::vector<int64_t> CKvForm::TreeChildren(const std::string& control, int64_t parent) const {
  const CKvTreeModel* tree = m_impl->Tree(control);
  return tree != nullptr ? tree->Children(parent) : std::vector<int64_t>();
}

int CKvForm::TreeChildCount(const std::string& control, int64_t parent) const {
  const CKvTreeModel* tree = m_impl->Tree(control);
  // -1 means no tree box, 0 an item without children.
  return tree != nullptr ? tree->ChildCount(parent) : -1;
}

int64_t CKvForm::TreeParent(const std::string& control, int64_t item) const {
  const CKvTreeModel* tree = m_impl->Tree(control);
  return tree != nullptr ? tree->ParentOf(item) : 0;
}

std::string CKvForm::TreeItemText(const std::string& control, int64_t item) const {
  const CKvTreeModel::SNode* node = m_impl->TreeNode(control, item);
  return node != nullptr ? node->text : std::string();
}

bool CKvForm::SetTreeItemText(const std::string& control, int64_t item, const std::string& text) {
  CKvTreeModel* tree = m_impl->Tree(control);
  return tree != nullptr && tree->SetText(item, text);
}

int64_t CKvForm::TreeItemData(const std::string& control, int64_t item) const {
  const CKvTreeModel::SNode* node = m_impl->TreeNode(control, item);
  return node != nullptr ? node->data : 0;
}

bool CKvForm::SetTreeItemData(const std::string& control, int64_t item, int64_t data) {
  CKvTreeModel::SNode* node = m_impl->TreeNode(control, item);
  if (node == nullptr) return false;
  // Written straight into the node, while a new text goes through the model's SetText.
  node->data = data;
  return true;
}

int CKvForm::TreeItemIcon(const std::string& control, int64_t item) const {
  const CKvTreeModel::SNode* node = m_impl->TreeNode(control, item);
  return node != nullptr ? node->icon : -1;
}

int64_t CKvForm::SelectedTreeItem(const std::string& control) const {
  // Item 0 is passed because only the view is wanted here.
  const QTreeView* view = m_impl->TreeAt(control, 0).view;
  return view != nullptr ? static_cast<const CKvTreeModel*>(view->model())->HandleOf(view->currentIndex()) : 0;
}

bool CKvForm::SelectTreeItem(const std::string& control, int64_t item) {
  const auto [view, at] = m_impl->TreeAt(control, item);
  // Item 0 is valid and clears the current item; any other item must exist in the tree. No kSelect
  // follows, as the view emits clicked only for the mouse.
  if (view == nullptr || (!at.isValid() && item != 0)) return false;
  view->setCurrentIndex(at);
  return true;
}

bool CKvForm::ExpandTreeItem(const std::string& control, int64_t item, bool expanded) {
  const auto [view, at] = m_impl->TreeAt(control, item);
  // An invalid place covers both an unknown item and a control that is no tree box, so view isn't
  // used while null.
  if (!at.isValid()) return false;
  view->setExpanded(at, expanded);
  return true;
}

bool CKvForm::IsTreeItemExpanded(const std::string& control, int64_t item) const {
  const auto [view, at] = m_impl->TreeAt(control, item);
  return at.isValid() && view->isExpanded(at);
}

// ---- date boxes ----

SKvDateTime CKvForm::Date(const std::string& control) const {
  const auto* edit = m_impl->As<QDateEdit>(control);
  if (edit == nullptr) return {};
  const QDate date = edit->date();
  return {date.year(), date.month(), date.day(), 0, 0, 0};
}

bool CKvForm::SetDate(const std::string& control, const SKvDateTime& date) {
  auto* edit = m_impl->As<QDateEdit>(control);
  if (edit == nullptr) return false;
  // Without the guard dateChanged would be reported as the user's change.
  SImpl::SProgramChange change(*m_impl);
  edit->setDate(QDate(date.year, date.month, date.day));
  return true;
}

// ---- bars and menus ----

bool CKvForm::SetToolPressed(const std::string& control, int index, bool pressed) {
  SImpl::SControl* c = m_impl->Find(control);
  // Controls other than toolbars have no tools, so the index test turns them away as well.
  if (c == nullptr || index < 0 || size_t(index) >= c->tools.size()) return false;
  c->pressed[size_t(index)] = pressed;
  SImpl::ShowPressed(*c);
  return true;
}

bool CKvForm::IsToolPressed(const std::string& control, int index) const {
  const SImpl::SControl* c = m_impl->Find(control);
  return c != nullptr && index >= 0 && size_t(index) < c->tools.size() && c->tools[size_t(index)]->isChecked();
}

bool CKvForm::SetPanelText(const std::string& control, int index, const std::string& text) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || index < 0 || size_t(index) >= c->panels.size()) return false;
  c->panels[size_t(index)]->setText(Q(text));
  return true;
}

std::string CKvForm::PanelText(const std::string& control, int index) const {
  const SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || index < 0 || size_t(index) >= c->panels.size()) return std::string();
  return S(c->panels[size_t(index)]->text());
}

bool CKvForm::SetPanelWidth(const std::string& control, int index, int width) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || index < 0 || size_t(index) >= c->panels.size()) return false;
  // Negative widths become 0, so this can make a stretching panel fixed but not a fixed one
  // stretch.
  c->panelWidths[size_t(index)] = std::max(0, width);
  // Needed at once, since a new width moves the panels after it and changes what a stretching
  // panel gets.
  SImpl::LayOutPanels(*c);
  return true;
}

int CKvForm::PanelWidth(const std::string& control, int index) const {
  const SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || index < 0 || size_t(index) >= c->panels.size()) return -1;
  // The width as laid out, so a stretching panel gives its real width; -1 here means there is no
  // such panel.
  return c->panels[size_t(index)]->width();
}

bool CKvForm::SetMenuEnabled(const std::string& item, bool enabled) {
  const auto it = m_impl->menuItems.find(item);
  if (it == m_impl->menuItems.end()) return false;
  it->second->setEnabled(enabled);
  return true;
}

bool CKvForm::IsMenuEnabled(const std::string& item) const {
  const auto it = m_impl->menuItems.find(item);
  return it != m_impl->menuItems.end() && it->second->isEnabled();
}

// ---- the editor unit ----

SHostCallOutcome CKvForm::CallUnit(const std::string& control, int command, std::vector<SHostValue> args) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || c->unit == nullptr) return {};
  return c->unit->Call(command, std::move(args));
}

bool CKvForm::HasUnit(const std::string& control) const {
  const SImpl::SControl* c = m_impl->Find(control);
  // The hosting form exists before the unit is created, so the unit itself is asked for too.
  return c != nullptr && c->unit != nullptr && c->unit->Unit() != nullptr;
}

// ---- what a user does ----

bool CKvForm::Type(const std::string& control, const std::string& text) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr) return false;
  if (auto* date = qobject_cast<QDateEdit*>(c->widget)) {
    const QDate typed = QDate::fromString(Q(text), QStringLiteral("yyyy-MM-dd"));
    // A text that is no real date, such as 2023-02-30, leaves the box as it was.
    if (!typed.isValid()) return false;
    date->setDate(typed);
    return true;
  }
  if (qobject_cast<QLabel*>(c->widget) != nullptr || qobject_cast<QAbstractButton*>(c->widget) != nullptr) return false;
  // As typed: the change is the user's, so its event runs.
  if (auto* line = qobject_cast<QLineEdit*>(c->widget))
    line->setText(Q(text));
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(c->widget))
    plain->setPlainText(Q(text));
  else if (auto* rich = qobject_cast<QTextEdit*>(c->widget))
    rich->setPlainText(Q(text));
  else if (auto* combo = qobject_cast<QComboBox*>(c->widget))
    combo->setEditText(Q(text));
  else
    return false;
  return true;
}

bool CKvForm::Click(const std::string& control) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || !c->widget->isEnabled()) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
    // Goes through Qt, so a check box toggles and the clicked signal raises the kClick.
    button->click();
    return true;
  }
  // Other controls have no click of their own to trigger, so the event is raised directly.
  m_impl->Raise(EKvEvent::kClick, control);
  return true;
}

bool CKvForm::PressMouse(const std::string& control) {
  if (!Has(control)) return false;
  m_impl->Raise(EKvEvent::kMouseDown, control);
  return true;
}

bool CKvForm::ChooseItem(const std::string& control, int index) {
  // Index -1 still clears the selection but isn't a choice, so no event follows.
  if (!SetSelectedIndex(control, index) || index < 0) return false;
  // Raised by hand, as setCurrentIndex doesn't emit activated and a list box has no view to signal
  // anything.
  m_impl->Raise(EKvEvent::kSelect, control, index);
  return true;
}

bool CKvForm::ChooseTreeItem(const std::string& control, int64_t item) {
  if (item == 0 || !SelectTreeItem(control, item)) return false;
  // The model's handle goes out as the index, just as for a real click in the view.
  m_impl->Raise(EKvEvent::kSelect, control, item);
  return true;
}

bool CKvForm::ClickTool(const std::string& control, int index) {
  SImpl::SControl* c = m_impl->Find(control);
  if (c == nullptr || index < 0 || size_t(index) >= c->tools.size() || c->tools[size_t(index)]->isSeparator() ||
      !c->tools[size_t(index)]->isEnabled())
    return false;
  // Runs the same path as a real click: OnTool raises kClick and then restores the pressed marks.
  c->tools[size_t(index)]->trigger();
  return true;
}

bool CKvForm::ChooseMenu(const std::string& item) {
  const auto it = m_impl->menuItems.find(item);
  // An entry that opens a submenu can't be chosen, only the entries inside it.
  if (it == m_impl->menuItems.end() || !it->second->isEnabled() || it->second->menu() != nullptr) return false;
  it->second->trigger();
  return true;
}
