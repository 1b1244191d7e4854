/*
 * Runs each form in an event loop of its own and brings the forms' events to the program's
 * handlers. Raise hands an event to Dispatch, which calls the handler, queues the event while
 * another handler runs at the same loop depth, or drops it. RunForm raises the depth for the time
 * its form is open, and FormClosed ends that form's loop. The tables, queue and depth are shared
 * without a lock, so calls belong on the user-interface thread. The desktop's dialogs, with their
 * filter parsing, follow at the end.
 */
#include "korvel/KvRuntime.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

#include "korvel/KvCore.h"
#include "korvel/KvForm.h"

namespace {

using HandlerKey = std::tuple<std::string, std::string, EKvEvent>;

}  // namespace

struct CKvRuntime::SImpl {
  // A handler that runs, and the depth of modal loops it runs at.
  struct SRunning {
    const CKvForm* form;
    std::string control;
    EKvEvent kind;
    int depth;
  };
  // The depth is the one at which the event was raised; the event waits until a handler at that
  // depth has returned.
  struct SQueued {
    CKvForm* form;
    SKvEvent event;
    int depth;
  };

  std::map<std::string, SKvWindowDef> windows;
  std::map<HandlerKey, KvHandler> handlers;
  CKvDesktopInteraction desktop;
  IKvInteraction* interaction = &desktop;
  CSupportLibrary* library = nullptr;
  CHostServices* services = nullptr;
  // Every form not yet ended, in the order opened; a form ends with its loop.
  std::vector<CKvForm*> forms;
  // Forms not yet closed. The list above can be longer, since a closed form stays in it until its
  // loop has unwound.
  int openForms = 0;
  int depth = 0;
  std::vector<SRunning> running;
  std::deque<SQueued> queued;

  bool IsLive(const CKvForm* form) const { return std::find(forms.begin(), forms.end(), form) != forms.end(); }

  // The last entry is the innermost handler. The first form's handlers run at depth 1; when one
  // opens a modal form the depth becomes 2, the entry still says 1, and the new form's events may
  // run.
  bool Busy() const { return !running.empty() && running.back().depth == depth; }

  // Searches the whole stack, because a handler waiting for a modal form is still running. Forms
  // are compared by address, so a second form of the same window does not count as the first.
  bool IsRunning(const CKvForm& form, const SKvEvent& event) const {
    for (const SRunning& r : running)
      if (r.form == &form && r.control == event.control && r.kind == event.kind) return true;
    return false;
  }

  // Shows a new form of the window and runs its loop until it closes.
  void RunForm(CKvRuntime& runtime, const std::string& window, bool modal) {
    const auto def = windows.find(window);
    if (def == windows.end()) return;
    auto form = std::make_unique<CKvForm>(runtime, def->second);
    CKvForm* shown = form.get();
    forms.push_back(shown);
    QEventLoop loop;
    // The timer's context: destroyed on return, it cancels a timer that has not fired, as when
    // creation closed the form and no loop ran.
    QObject guard;
    // Whether a handler of creation closed the form already.
    bool closedEarly = false;
    // Registered before the form shows, since a close during Show or the create handler looks for
    // its loop here.
    endLoops.push_back({shown, &loop, &closedEarly});
    // The form's own handlers, its creation's too, run in its loop's depth.
    ++depth;
    ++openForms;
    shown->Show(modal);
    runtime.Raise(*shown, SKvEvent{EKvEvent::kCreate, {}, -1, 0, 0, {}});
    QTimer::singleShot(0, &guard, [this, shown] {
      if (IsLive(shown) && shown->IsOpen()) interaction->FormShown(*shown);
    });
    // A quit before exec is lost, so entering the loop of a form already closed would wait for
    // ever.
    if (!closedEarly) loop.exec();
    --depth;
    endLoops.erase(std::remove_if(endLoops.begin(), endLoops.end(), [&](const SEndLoop& e) { return e.form == shown; }),
                   endLoops.end());
    // The queued events of this form go with it.
    queued.erase(std::remove_if(queued.begin(), queued.end(), [&](const SQueued& q) { return q.form == shown; }),
                 queued.end());
    // Every list lets go of the form before the unique_ptr destroys it on return.
    forms.erase(std::remove(forms.begin(), forms.end(), shown), forms.end());
  }

  // Points at locals of one RunForm call, so an entry must be gone before that call returns.
  struct SEndLoop {
    CKvForm* form;
    QEventLoop* loop;
    bool* closedEarly;
  };
  std::vector<SEndLoop> endLoops;

  // Lowers the count at each call, so a form must report its closing just once. Quitting an outer
  // loop takes effect only after the loops nested in it have returned.
  void Closed(CKvForm& form) {
    --openForms;
    for (const SEndLoop& e : endLoops) {
      if (e.form != &form) continue;
      if (e.loop->isRunning())
        e.loop->quit();
      else
        *e.closedEarly = true;
    }
  }

  // The running test comes before the busy test, so an event that its own handler raises again is
  // dropped, not queued. If a click handler at depth 1 changes a text whose handler is another
  // one, that event is queued with depth 1 and runs when the click handler returns.
  void Dispatch(CKvForm& form, const SKvEvent& event) {
    const auto handler = handlers.find({form.Name(), event.control, event.kind});
    if (handler == handlers.end() || IsRunning(form, event)) return;
    if (Busy()) {
      queued.push_back({&form, event, depth});
      return;
    }
    running.push_back({&form, event.control, event.kind, depth});
    // A copy: the handler may define further handlers.
    const KvHandler call = handler->second;
    call(form, event);
    running.pop_back();
    // Only after the pop, as Busy would otherwise still hold and nothing would drain.
    DrainQueue();
  }

  // Takes the oldest event of the current depth and leaves the others: at depth 2, a queue with
  // depths 1, 2 runs the second, and the first waits for the outer handler to return. The search
  // starts afresh each round because the handler called may have changed the queue.
  void DrainQueue() {
    while (!Busy()) {
      const auto next = std::find_if(queued.begin(), queued.end(), [&](const SQueued& q) { return q.depth == depth; });
      if (next == queued.end()) return;
      // A copy, since the erase ends the entry's life before the handler runs.
      SQueued event = *next;
      queued.erase(next);
      if (IsLive(event.form)) Dispatch(*event.form, event.event);
    }
  }
};

CKvRuntime::CKvRuntime() : m_impl(std::make_unique<SImpl>()) {}

CKvRuntime::~CKvRuntime() = default;

// A name defined again replaces the earlier definition, just as On replaces the handler of an
// equal key.
void CKvRuntime::Define(SKvWindowDef window) {
  const std::string name = window.name;
  m_impl->windows[name] = std::move(window);
}

void CKvRuntime::On(const std::string& window, const std::string& control, EKvEvent event, KvHandler handler) {
  m_impl->handlers[{window, control, event}] = std::move(handler);
}

void CKvRuntime::SetInteraction(IKvInteraction* interaction) {
  m_impl->interaction = interaction != nullptr ? interaction : &m_impl->desktop;
}

void CKvRuntime::SetEditorLibrary(CSupportLibrary* library, CHostServices* services) {
  m_impl->library = library;
  m_impl->services = services;
}

CSupportLibrary* CKvRuntime::EditorLibrary() const { return m_impl->library; }

CHostServices* CKvRuntime::EditorServices() const { return m_impl->services; }

void CKvRuntime::Run(const std::string& window) {
  // The run ends with the first window's loop, not with the last window
  // shown: every other form is modal, run inside a handler of that loop, and
  // has ended when it ends.
  const bool quitOnLast = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  m_impl->RunForm(*this, window, false);
  QApplication::setQuitOnLastWindowClosed(quitOnLast);
}

void CKvRuntime::OpenModal(const std::string& window) { m_impl->RunForm(*this, window, true); }

CKvForm* CKvRuntime::FindForm(const std::string& window) const {
  // Newest first; the IsOpen test passes over closed forms whose loops are still unwinding.
  for (auto it = m_impl->forms.rbegin(); it != m_impl->forms.rend(); ++it)
    if ((*it)->Name() == window && (*it)->IsOpen()) return *it;
  return nullptr;
}

int CKvRuntime::OpenFormCount() const { return m_impl->openForms; }

EKvAnswer CKvRuntime::MessageBox(const std::string& text, const std::string& caption, EKvIcon icon,
                                 EKvButtons buttons) {
  return m_impl->interaction->ShowMessage({text, caption, icon, buttons});
}

std::string CKvRuntime::OpenFileDialog(const std::string& filter, const std::string& title, const std::string& folder) {
  return m_impl->interaction->ChooseFile({filter, title, folder});
}

bool CKvRuntime::OpenWebAddress(const std::string& address) {
  // The check stands before the interaction, so a scripted one is spared other addresses too.
  return KvIsWebAddress(address) && m_impl->interaction->OpenWebAddress(address);
}

void CKvRuntime::Raise(CKvForm& form, const SKvEvent& event) { m_impl->Dispatch(form, event); }

void CKvRuntime::FormClosed(CKvForm& form) { m_impl->Closed(form); }

// ---- the desktop ----

EKvAnswer CKvDesktopInteraction::ShowMessage(const SKvMessageBox& box) {
  QMessageBox message;
  message.setWindowTitle(QString::fromStdString(box.caption));
  message.setText(QString::fromStdString(box.text));
  switch (box.icon) {
    case EKvIcon::kInformation:
      message.setIcon(QMessageBox::Information);
      break;
    case EKvIcon::kWarning:
      message.setIcon(QMessageBox::Warning);
      break;
    case EKvIcon::kError:
      message.setIcon(QMessageBox::Critical);
      break;
    case EKvIcon::kQuestion:
      message.setIcon(QMessageBox::Question);
      break;
    case EKvIcon::kNone:
      break;
  }
  message.setStandardButtons(box.buttons == EKvButtons::kOkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                  : QMessageBox::Ok);
  // With a single button Qt treats Escape and the window's close box as that button, so a box with
  // only OK answers kOk however it is dismissed.
  return message.exec() == QMessageBox::Ok ? EKvAnswer::kOk : EKvAnswer::kCancel;
}

namespace {

// The filter's "name|patterns" pairs, the name without the patterns it may
// carry ("病历(*.kdc)"), the patterns apart.
struct SKvFilterPair {
  std::string name;
  std::vector<std::string> patterns;
};

// "病历(*.kdc)|*.kdc" splits into two parts and gives the name "病历" with the pattern "*.kdc". A last
// part without a partner is ignored, so a trailing "|" does no harm, and a pair with both halves
// empty is skipped.
std::vector<SKvFilterPair> KvFilterPairs(const std::string& filter) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<SKvFilterPair> pairs;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) continue;
    SKvFilterPair pair;
    // Without a bracket find gives npos, and substr then keeps the whole name.
    pair.name = parts[i].substr(0, parts[i].find('('));
    while (!pair.name.empty() && pair.name.back() == ' ') pair.name.pop_back();
    const std::string& patterns = parts[i + 1];
    // The end of the text counts as a last semicolon, and empty stretches are left out: "*.a;;*.b"
    // gives two patterns.
    for (size_t start = 0; start <= patterns.size();) {
      const size_t semicolon = std::min(patterns.find(';', start), patterns.size());
      if (semicolon > start) pair.patterns.push_back(patterns.substr(start, semicolon - start));
      start = semicolon + 1;
    }
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

// The desktop names a file's type after whatever program claims its
// extension; in the dialog a file the filter lists is of the filter's kind.
class CKvFilterTypes final : public QFileIconProvider {
 public:
  explicit CKvFilterTypes(const std::string& filter) {
    for (const SKvFilterPair& pair : KvFilterPairs(filter)) {
      for (const std::string& pattern : pair.patterns) {
        // A catch-all would give its name to every file, so such files keep the type the desktop
        // reports.
        if (pattern == "*.*" || pattern == "*") continue;
        // fromWildcard anchors the pattern to the whole name: "*.kdc" takes "A.KDC" but not
        // "a.kdc.bak".
        m_types.emplace_back(QRegularExpression::fromWildcard(QString::fromStdString(pattern), Qt::CaseInsensitive),
                             QString::fromStdString(pair.name));
      }
    }
  }
  QString type(const QFileInfo& info) const override {
    // A folder keeps its usual type even when its name fits a pattern; for a file the first
    // fitting pattern in filter order wins.
    if (!info.isDir()) {
      for (const auto& [pattern, name] : m_types)
        if (pattern.match(info.fileName()).hasMatch()) return name;
    }
    return QFileIconProvider::type(info);
  }

 private:
  std::vector<std::pair<QRegularExpression, QString>> m_types;
};

}  // namespace

std::string CKvDesktopInteraction::ChooseFile(const SKvFileDialog& dialog) {
  QFileDialog chooser(nullptr, QString::fromStdString(dialog.title), QString::fromStdString(dialog.folder),
                      QString::fromStdString(KvDialogFilter(dialog.filter)));
  CKvFilterTypes types(dialog.filter);
  chooser.setIconProvider(&types);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(QFileDialog::ExistingFile);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::string();
  return chooser.selectedFiles().front().toStdString();
}

bool CKvDesktopInteraction::OpenWebAddress(const std::string& address) {
  // Strict mode rejects a malformed address where Qt's default mode would try to correct it.
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

// Qt wants a pair's patterns apart by spaces: "图|*.png;*.jpg" becomes "图 (*.png *.jpg)".
std::string KvDialogFilter(const std::string& filter) {
  std::string result;
  for (const SKvFilterPair& pair : KvFilterPairs(filter)) {
    if (!result.empty()) result += ";;";
    std::string patterns;
    for (const std::string& pattern : pair.patterns) patterns += (patterns.empty() ? "" : " ") + pattern;
    result += pair.name + " (" + patterns + ")";
  }
  return result;
}
