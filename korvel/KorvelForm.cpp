/*
 * Runs a main window whose menus call library commands on its first unit. Menu actions and
 * OpenFile go through Call, which reports a refusal and then refreshes the title from the path the
 * library answers. Events come back through OnEvent, which logs those of every unit but acts on
 * the first unit's alone. m_units and m_unitHolders run in parallel: the same index names a unit
 * and the widget it sits in. The units are ended when the form closes or, failing that, in the
 * destructor.
 */
#include "korvel/KorvelForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>

#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/SupportLibrary.h"

namespace {

constexpr int kZoomSteps[] = {400, 200, 150, 100, 75, 50, 25, 10};
constexpr int kOpenedEvent = 6;
constexpr int kSavedEvent = 8;

QString FromGb(const std::string& gb) { return QString::fromStdString(Utf8FromGb(gb)); }

std::string FileNameOf(const std::string& path) {
  // Both separators count: C:\docs\a.txt gives a.txt, and a path that ends in one gives an empty
  // name.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An event argument as the event log writes it: a text as it stands, a
// number or logical in decimal.
std::string EventArgText(const SHostValue& value) {
  return value.kind == EHostKind::kText ? value.text : std::to_string(value.number);
}

}  // namespace

CKorvelForm::CKorvelForm(CSupportLibrary& library, CHostServices& services)
    : m_library(library), m_services(services), m_nWindowId(services.NewWindowId()) {
  m_pHolder = new QWidget(this);
  auto* layout = new QHBoxLayout(m_pHolder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(m_pHolder);
  BuildMenus();
  m_services.onRuntimeError = [this](const std::string& gb) { Message(FromGb(gb)); };
  RefreshTitle();
}

CKorvelForm::~CKorvelForm() {
  // Done while the error callback is still set, so an error raised during the closing still
  // reaches Message.
  DestroyUnits();
  m_services.onRuntimeError = nullptr;
}

void CKorvelForm::BuildMenus() {
  // No shortcuts: every key belongs to the editor.
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
  file->addAction(QStringLiteral("新建"), [this] { Call(kNewFile); });
  file->addAction(QStringLiteral("打开..."), [this] {
    Call(kOpenFile, {SHostValue::Text(""), SHostValue::Text(""), SHostValue::Logical(true), SHostValue::Logical(true)});
  });
  // The path is asked for when the entry is chosen, not when the menu is built.
  file->addAction(QStringLiteral("保存"), [this] { Call(kSaveFile, {SHostValue::Text(PathName())}); });
  file->addAction(QStringLiteral("另存为..."), [this] { Call(kSaveAs, {SHostValue::Text("")}); });
  file->addSeparator();
  file->addAction(QStringLiteral("打印..."), [this] { Call(kPrint, {SHostValue::Logical(true)}); });
  file->addAction(QStringLiteral("打印预览"), [this] { Call(kPrintPreview); });
  file->addAction(QStringLiteral("打印设置"), [this] { Call(kPrintSetup); });
  file->addSeparator();
  file->addAction(QStringLiteral("退出"), [this] { close(); });
  QMenu* view = menuBar()->addMenu(QStringLiteral("视图"));
  QMenu* zoom = view->addMenu(QStringLiteral("显示比例"));
  for (int percent : kZoomSteps)
    zoom->addAction(QStringLiteral("%1%").arg(percent),
                    [this, percent] { Call(kSetDispScale, {SHostValue::Int(percent)}); });
}

bool CKorvelForm::CreateUnit(const std::vector<uint8_t>& storedProperties, bool designMode) {
  auto* holder = new QWidget(m_pHolder);
  m_pHolder->layout()->addWidget(holder);
  // Laid out before the unit takes the holder's size.
  m_pHolder->layout()->activate();
  // Ids start at 1, and the unit joins m_units only on success, so a refused creation leaves its
  // id for the next try.
  auto unit = std::make_unique<CHostUnit>(m_library, m_services, m_nWindowId, int32_t(m_units.size()) + 1);
  // Stays valid after the move into m_units, because only the pointer moves, not the unit.
  CHostUnit& placed = *unit;
  // Set before Create, since events may come during it. The unit is not in m_units yet, so OnEvent
  // then only logs them.
  unit->OnAny([this, &placed](int event, const std::vector<SHostValue>& args) {
    OnEvent(placed, event, args);
    return intptr_t(0);
  });
  if (!unit->Create(holder, storedProperties, designMode)) {
    // Create has kept no widget when it fails, so the unit's destructor, which runs after this,
    // does not touch the deleted holder.
    delete holder;
    return false;
  }
  holder->installEventFilter(this);
  m_units.push_back(std::move(unit));
  m_unitHolders.push_back(holder);
  RefreshTitle();
  return true;
}

CHostUnit* CKorvelForm::UnitAt(int index) const {
  return index >= 0 && index < UnitCount() ? m_units[size_t(index)].get() : nullptr;
}

void* CKorvelForm::Unit() const { return m_units.empty() ? nullptr : m_units.front()->Handle(); }

QWidget* CKorvelForm::UnitWidget() const { return m_units.empty() ? nullptr : m_units.front()->Widget(); }

std::vector<uint8_t> CKorvelForm::StoredProperties() const {
  return m_units.empty() ? std::vector<uint8_t>() : m_units.front()->StoredProperties();
}

SHostCallOutcome CKorvelForm::Call(int command, std::vector<SHostValue> args) {
  SHostCallOutcome outcome;
  if (m_library.Command(command) == nullptr) {
    Message(QStringLiteral("命令 %1 尚未提供。").arg(command));
    return outcome;
  }
  // No message here: a form without a live unit answers with called left false.
  if (Unit() == nullptr) return outcome;
  outcome = m_units.front()->Call(command, args);
  if (!outcome.called) Message(QString::fromStdString(outcome.refusal));
  // RefreshTitle asks for the path through Call itself; without this exception the two would call
  // each other without end.
  if (command != kGetPathName) RefreshTitle();
  return outcome;
}

bool CKorvelForm::OpenFile(const std::string& utf8Path) {
  const SHostCallOutcome outcome = Call(kOpenFile, {SHostValue::Text(utf8Path), SHostValue::Text(""),
                                                    SHostValue::Logical(false), SHostValue::Logical(true)});
  return outcome.called && outcome.result.IsTrue();
}

std::string CKorvelForm::PathName() {
  // Checked here as well, so that a library without the command does not bring up Call's message
  // at every title refresh.
  if (m_library.Command(kGetPathName) == nullptr || Unit() == nullptr) return std::string();
  return Call(kGetPathName).result.text;
}

std::string CKorvelForm::TitlePath() {
  // The form's own look-up is no call of the program's: the log leaves it out.
  std::ostream* log = m_services.CallLog();
  m_services.SetCallLog(nullptr);
  std::string path = PathName();
  m_services.SetCallLog(log);
  return path;
}

void CKorvelForm::RefreshTitle() {
  const std::string name = Unit() != nullptr ? FileNameOf(TitlePath()) : std::string();
  setWindowTitle((name.empty() ? QStringLiteral("无标题") : QString::fromStdString(name)) +
                 QStringLiteral(" - Korvel"));
}

void CKorvelForm::OnEvent(const CHostUnit& unit, int event, const std::vector<SHostValue>& args) {
  std::vector<std::string> texts;
  for (const SHostValue& arg : args) texts.push_back(EventArgText(arg));
  if (m_pEventLog != nullptr) {
    *m_pEventLog << "event " << event;
    for (const std::string& text : texts) *m_pEventLog << ' ' << text;
    *m_pEventLog << std::endl;
  }
  const bool first = !m_units.empty() && &unit == m_units.front().get();
  if (!first) return;
  if (onEvent) onEvent(event, texts);
  if (event == kOpenedEvent || event == kSavedEvent) RefreshTitle();
}

void CKorvelForm::Message(const QString& text) {
  // A set showMessage takes the place of the box, which would hold the caller until it is
  // dismissed.
  if (showMessage) {
    showMessage(text);
    return;
  }
  QMessageBox::information(this, QStringLiteral("Korvel"), text);
}

bool CKorvelForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // The layout sizes only the holder; the unit's widget is in no layout of the form and is given
    // the new size here.
    for (size_t i = 0; i < m_unitHolders.size(); ++i)
      if (watched == m_unitHolders[i])
        if (QWidget* unit = m_units[i]->Widget()) unit->setGeometry(m_unitHolders[i]->rect());
  }
  return QMainWindow::eventFilter(watched, event);
}

// As a form of the host does, an activated form without a focused control
// gives the focus to its first unit, which hands it to its editing view.
void CKorvelForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The change is also sent when the form loses activation, which must not move the focus.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  QWidget* unit = UnitWidget();
  QWidget* focus = QApplication::focusWidget();
  if (unit != nullptr && (focus == nullptr || !isAncestorOf(focus))) unit->setFocus(Qt::ActiveWindowFocusReason);
}

void CKorvelForm::DestroyUnits() {
  // The objects stay in the list after their units have ended; Handle then answers null, so a
  // later Call returns before it reaches the library.
  for (auto& unit : m_units) unit->Destroy();
}

void CKorvelForm::closeEvent(QCloseEvent* event) {
  DestroyUnits();
  QMainWindow::closeEvent(event);
}
