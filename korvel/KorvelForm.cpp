#include "korvel/KorvelForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMessageBox>

#include <cstring>

#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/SupportLibrary.h"

namespace {

constexpr int kZoomSteps[] = {400, 200, 150, 100, 75, 50, 25, 10};
constexpr int kUnitControlId = 1000;
// The host's style for a unit: a visible child.
constexpr uint32_t kUnitStyle = 0x50000000;
// Enough turns of the event loop for a posted close to reach the unit.
constexpr int kCloseTurns = 50;

QString FromGb(const std::string& gb) { return QString::fromStdString(Utf8FromGb(gb)); }

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CKorvelForm::CKorvelForm(CSupportLibrary& library, CHostServices& services)
    : m_library(library), m_services(services) {
  m_pHolder = new QWidget(this);
  m_pHolder->installEventFilter(this);
  setCentralWidget(m_pHolder);
  BuildMenus();
  m_services.onEvent = [this](const SHostEventRecord& record) { OnEvent(record); };
  m_services.onRuntimeError = [this](const std::string& gb) { Message(FromGb(gb)); };
  m_services.onUnitDestroyed = [this](int32_t windowId, int32_t unitId) {
    if (windowId == kWindowId && unitId == m_nUnitId) m_pUnit = nullptr;
  };
  RefreshTitle();
}

CKorvelForm::~CKorvelForm() {
  DestroyUnit();
  m_services.onEvent = nullptr;
  m_services.onRuntimeError = nullptr;
  m_services.onUnitDestroyed = nullptr;
}

void CKorvelForm::BuildMenus() {
  // No shortcuts: every key belongs to the editor.
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
  file->addAction(QStringLiteral("新建"), [this] { Call(kNewFile); });
  file->addAction(QStringLiteral("打开..."), [this] {
    Call(kOpenFile, {TextArg(std::string()), TextArg(std::string()), LogicalArg(true), LogicalArg(true)});
  });
  file->addAction(QStringLiteral("保存"), [this] { Call(kSaveFile, {TextArg(GbFromUtf8(PathName()))}); });
  file->addAction(QStringLiteral("另存为..."), [this] { Call(kSaveAs, {TextArg(std::string())}); });
  file->addSeparator();
  file->addAction(QStringLiteral("打印..."), [this] { Call(kPrint, {LogicalArg(true)}); });
  file->addAction(QStringLiteral("打印预览"), [this] { Call(kPrintPreview); });
  file->addAction(QStringLiteral("打印设置"), [this] { Call(kPrintSetup); });
  file->addSeparator();
  file->addAction(QStringLiteral("退出"), [this] { close(); });
  QMenu* view = menuBar()->addMenu(QStringLiteral("视图"));
  QMenu* zoom = view->addMenu(QStringLiteral("显示比例"));
  for (int percent : kZoomSteps)
    zoom->addAction(QStringLiteral("%1%").arg(percent), [this, percent] { Call(kSetDispScale, {IntArg(percent)}); });
}

bool CKorvelForm::CreateUnit(const std::vector<uint8_t>& storedProperties) {
  auto create = reinterpret_cast<PFN_CREATE_UNIT>(m_library.UnitInterface(kItfCreateUnit));
  if (create == nullptr || m_pUnit != nullptr) return false;
  ++m_nUnitId;
  const QSize size = m_pHolder->size();
  m_pUnit = create(storedProperties.empty() ? nullptr : storedProperties.data(), int32_t(storedProperties.size()),
                   kUnitStyle, m_pHolder, kUnitControlId, nullptr, 0, 0, size.width(), size.height(), kWindowId,
                   m_nUnitId, nullptr, 0);
  if (m_pUnit == nullptr) return false;
  m_services.RegisterUnit(kWindowId, m_nUnitId, m_pUnit);
  RefreshTitle();
  return true;
}

QWidget* CKorvelForm::UnitWidget() const {
  if (m_pUnit == nullptr) return nullptr;
  return m_pHolder->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

std::vector<uint8_t> CKorvelForm::StoredProperties() const {
  auto getAll = reinterpret_cast<PFN_GET_ALL_PROPERTY_DATA>(m_library.UnitInterface(kItfGetAllPropertyData));
  if (getAll == nullptr || m_pUnit == nullptr) return {};
  const auto* block = static_cast<const uint8_t*>(getAll(m_pUnit));
  std::vector<uint8_t> bytes;
  if (block != nullptr) {
    SHostBytesHeader header;
    std::memcpy(&header, block, sizeof header);
    if (header.m_nLength > 0) bytes.assign(block + sizeof header, block + sizeof header + header.m_nLength);
  }
  m_services.ReleaseBlocks();
  return bytes;
}

SHostArg CKorvelForm::TextArg(const std::string& gb) {
  SHostArg arg{};
  arg.m_pText = gb.c_str();
  arg.m_dtDataType = kHostTypeText;
  return arg;
}

SHostArg CKorvelForm::LogicalArg(bool value) {
  SHostArg arg{};
  arg.m_bool = value ? 1 : 0;
  arg.m_dtDataType = kHostTypeLogical;
  return arg;
}

SHostArg CKorvelForm::IntArg(int32_t value) {
  SHostArg arg{};
  arg.m_int = value;
  arg.m_dtDataType = kHostTypeInt;
  return arg;
}

bool CKorvelForm::Call(int command, std::vector<SHostArg> args, SHostArg* result) {
  const PFN_HOST_COMMAND function = m_library.Command(command);
  if (function == nullptr) {
    Message(QStringLiteral("命令 %1 尚未提供。").arg(command));
    return false;
  }
  if (m_pUnit == nullptr) return false;
  SHostArg unit{};
  unit.m_int64 = int64_t(uint32_t(kWindowId)) | (int64_t(m_nUnitId) << 32);
  unit.m_dtDataType = LibraryTypeWord(0);
  args.insert(args.begin(), unit);
  SHostArg out{};
  function(&out, int32_t(args.size()), args.data());
  if (result != nullptr) *result = out;
  if (command != kGetPathName) RefreshTitle();
  return true;
}

bool CKorvelForm::OpenFile(const std::string& utf8Path) {
  SHostArg result{};
  const bool called = Call(kOpenFile, {TextArg(GbFromUtf8(utf8Path)), TextArg(std::string()), LogicalArg(false),
                                       LogicalArg(true)},
                           &result);
  return called && result.m_bool != 0;
}

std::string CKorvelForm::PathName() {
  SHostArg result{};
  if (m_library.Command(kGetPathName) == nullptr || !Call(kGetPathName, {}, &result)) return std::string();
  const std::string path = result.m_pText != nullptr ? Utf8FromGb(result.m_pText) : std::string();
  // The title follows every command: a block another command's caller holds
  // must outlive it.
  m_services.ReleaseBlock(result.m_pText);
  return path;
}

void CKorvelForm::RefreshTitle() {
  const std::string name = m_pUnit != nullptr ? FileNameOf(PathName()) : std::string();
  setWindowTitle((name.empty() ? QStringLiteral("无标题") : QString::fromStdString(name)) +
                 QStringLiteral(" - Korvel"));
}

std::vector<std::string> CKorvelForm::ArgTexts(const SHostEventRecord& record) {
  std::vector<std::string> texts;
  for (int i = 0; i < record.m_nArgCount && i < kMaxEventArgs; ++i) {
    const SHostEventArg& arg = record.m_args[i];
    if (arg.m_dtDataType == kHostTypeText && arg.m_dwState == 1) {
      const char* text = reinterpret_cast<const char*>(arg.m_value);
      texts.push_back(text != nullptr ? Utf8FromGb(text) : std::string());
    } else {
      texts.push_back(std::to_string(arg.m_value));
    }
  }
  return texts;
}

void CKorvelForm::OnEvent(const SHostEventRecord& record) {
  const std::vector<std::string> args = ArgTexts(record);
  if (m_pEventLog != nullptr) {
    *m_pEventLog << "event " << record.m_nEvent;
    for (const std::string& arg : args) *m_pEventLog << ' ' << arg;
    *m_pEventLog << std::endl;
  }
  if (onEvent) onEvent(record.m_nEvent, args);
  constexpr int kOpened = 6;
  constexpr int kSaved = 8;
  if (record.m_nEvent == kOpened || record.m_nEvent == kSaved) RefreshTitle();
}

void CKorvelForm::Message(const QString& text) {
  if (showMessage) {
    showMessage(text);
    return;
  }
  QMessageBox::information(this, QStringLiteral("Korvel"), text);
}

bool CKorvelForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_pHolder && event->type() == QEvent::Resize) {
    if (QWidget* unit = UnitWidget()) unit->setGeometry(m_pHolder->rect());
  }
  return QMainWindow::eventFilter(watched, event);
}

void CKorvelForm::DestroyUnit() {
  QWidget* widget = UnitWidget();
  if (widget == nullptr) return;
  widget->close();
  for (int turn = 0; turn < kCloseTurns && m_pUnit != nullptr; ++turn)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CKorvelForm::closeEvent(QCloseEvent* event) {
  DestroyUnit();
  QMainWindow::closeEvent(event);
}
