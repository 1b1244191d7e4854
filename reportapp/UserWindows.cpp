// The login window and the users window.

#include <vector>

#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/Passwords.h"
#include "reportapp/RadmereApp.h"

namespace {

constexpr char kNoUserHint[] = "请先注册用户";
constexpr char kLoginFirst[] = "请先以超级管理员身份登录。";

// The user table also holds one row that is no user: its 用户 is kLastUserRow and its 级别 holds the
// name of the last login. This filter leaves it out.
const CKvCondition kNotLastUserRow{"用户", EKvOperator::kNotEqual, std::string(kLastUserRow)};

CKvCondition UserNamed(const std::string& name) { return {"用户", EKvOperator::kEqual, name}; }

// Keeps the last-user row from being logged in to, added or deleted as if it were a user.
bool IsUserName(const std::string& name) { return !name.empty() && name != kLastUserRow; }

struct SUser {
  std::string name, level;
};

// Every user, in table order, without the last-user row.
std::vector<SUser> Users(CKvConnections& connections, const std::string& file, const std::string& password) {
  std::vector<SUser> users;
  CCaseTable table(connections);
  // A table that cannot be opened gives an empty list, the same answer as a table without users.
  if (!table.Open(file, password, "用户", kNotLastUserRow)) return users;
  for (table->MoveFirst(); !table->IsEnd(); table->MoveNext()) users.push_back({table.Text("用户"), table.Text("级别")});
  return users;
}

}  // namespace

// Refills the user box and proposes the remembered user. The hint is wanted when the window opens
// and after a registration, but not on a refresh.
void CRadmereApp::FillUserList(CKvForm& login, bool hint) {
  login.SetText("password", "");
  const std::vector<SUser> users = Users(m_connections, m_paths.caseDatabase, m_settings.databasePassword);
  if (users.empty()) {
    if (hint) login.SetText("user", kNoUserHint);
    return;
  }
  login.ClearItems("user");
  for (const SUser& user : users) login.AddItem("user", user.name);
  // Only a user who asked to be remembered is chosen for the next login;
  // the password is never kept for it.
  CCaseTable table(m_connections);
  // Stays empty when the row is missing; IsUserName then ends the chain below before another
  // search.
  std::string last;
  if (table.Open(m_paths.caseDatabase, m_settings.databasePassword, "用户") &&
      table->FindFirst(UserNamed(kLastUserRow)))
    last = table.Text("级别");
  // The order matters: the second FindFirst moves the table from the last-user row to that user's
  // own row, and the check mark and the name are read from there.
  const bool remembered = IsUserName(last) && table->FindFirst(UserNamed(last)) && table.Bool("密码记忆");
  login.SetText("user", remembered ? table.Text("用户") : std::string());
  login.SetChecked("remember", remembered);
}

// Finds the user's row, checks the password, stores the row's changes with one Update, and only
// then records the user as the last one and opens the main window.
void CRadmereApp::LogIn(CKvForm& login) {
  const std::string name = login.Text("user");
  CCaseTable table(m_connections);
  if (!IsUserName(name) || !table.Open(m_paths.caseDatabase, m_settings.databasePassword, "用户") ||
      !table->FindFirst(UserNamed(name))) {
    Message("用户名错误。");
    return;
  }
  const EPasswordCheck check = CheckPassword(table.Text("密码"), login.Text("password"));
  if (check == EPasswordCheck::kWrong) {
    Message("用户名或密码错误！");
    return;
  }
  // An older clear password is replaced by its hash on its first login.
  if (check == EPasswordCheck::kRightButClear) {
    const std::string hash = HashPassword(login.Text("password"));
    // When hashing fails the clear value stays, so the user can still log in and the next login
    // tries again.
    if (!hash.empty()) table->SetText("密码", hash);
  }
  table->SetBool("密码记忆", login.IsChecked("remember"));
  table->Update();
  // Name and level must be read now, because the next FindFirst leaves this user's row.
  m_state.user = table.Text("用户");
  m_state.level = LevelOf(table.Text("级别"));
  // A failure here is shown but does not stop the login; only the name proposed next time depends
  // on this row.
  if (table->FindFirst(UserNamed(kLastUserRow)) && table->SetText("级别", m_state.user))
    table->Update();
  else
    Message("查找失败。");
  m_runtime.OpenModal("main");
}

void CRadmereApp::WireLogin() {
  m_runtime.On("login", "", EKvEvent::kCreate, [this](CKvForm& form, const SKvEvent&) {
    form.ApplyVisualStyle(CKvForm::kLoginStyle);
    FillUserList(form, true);
  });
  m_runtime.On("login", "user", EKvEvent::kSelect, [this](CKvForm& form, const SKvEvent&) {
    form.SetText("password", "");
    CCaseTable table(m_connections);
    const std::string name = form.Text("user");
    // An unknown name or an unopened table ends the chain early and unchecks the box.
    form.SetChecked("remember", IsUserName(name) &&
                                    table.Open(m_paths.caseDatabase, m_settings.databasePassword, "用户") &&
                                    table->FindFirst(UserNamed(name)) && table.Bool("密码记忆"));
  });
  m_runtime.On("login", "refresh", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) {
    // FillUserList leaves the items alone when it finds no users, so the old ones are removed here
    // first.
    form.ClearItems("user");
    form.ApplyVisualStyle(CKvForm::kLoginStyle);
    FillUserList(form, false);
  });
  m_runtime.On("login", "ok", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) { LogIn(form); });
  m_runtime.On("login", "cancel", EKvEvent::kClick, [](CKvForm& form, const SKvEvent&) { form.Close(); });
  // Before any login, only the first user registers here, as a super
  // administrator; every later user is made by one.
  m_runtime.On("login", "register", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) {
    if (!Users(m_connections, m_paths.caseDatabase, m_settings.databasePassword).empty()) {
      Message(kLoginFirst);
      return;
    }
    // The flag holds only while the modal window is open. It lets MayManageUsers pass without a
    // login and makes SaveUser store a super administrator, so it must be reset before the login
    // window goes on.
    m_state.registering = true;
    m_runtime.OpenModal("users");
    m_state.registering = false;
    FillUserList(form, true);
  });
}

void CRadmereApp::FillUserTree(CKvForm& users) {
  users.ClearTree("tree");
  for (const SUser& user : Users(m_connections, m_paths.caseDatabase, m_settings.databasePassword))
    users.AddTreeItem("tree", 0, user.name);
}

// Registering the first user, or a super administrator logged in.
bool CRadmereApp::MayManageUsers() {
  // The table is read again at each call: once the first user is stored, the window that is still
  // open can add no second one.
  if (m_state.registering) return Users(m_connections, m_paths.caseDatabase, m_settings.databasePassword).empty();
  return m_state.level == ELevel::kSuperAdministrator;
}

// A name already in the table changes that user's password and level; a new name adds a row.
// Either way the two new passwords must match, the name must be filled in and MayManageUsers must
// agree before the table is opened.
void CRadmereApp::SaveUser(CKvForm& users) {
  const std::string name = users.Text("name"), password = users.Text("new");
  if (password != users.Text("again")) {
    Message("你两次输入的密码不一致，请重新输入。");
    users.SetText("new", "");
    users.SetText("again", "");
    return;
  }
  if (name.empty()) {
    Message("请输入用户名。");
    return;
  }
  if (!MayManageUsers()) {
    Message(kLoginFirst);
    return;
  }
  // While registering, the level box is not read, so the first user becomes a super administrator
  // whatever it shows.
  const std::string level = m_state.registering ? kSuperAdministrator : users.Text("level");
  CCaseTable table(m_connections);
  if (!table.Open(m_paths.caseDatabase, m_settings.databasePassword, "用户")) return;
  if (table->FindFirst(UserNamed(name))) {
    const std::string hash = HashPassword(password);
    // The checks stand before the first SetText, so a refusal leaves the row's fields untouched.
    // The last-user row is excluded because its 级别 holds a name, not a level. The old password is
    // required even from a super administrator.
    if (name != kLastUserRow && LevelOf(level) != ELevel::kNone && !hash.empty() &&
        CheckPassword(table.Text("密码"), users.Text("old")) != EPasswordCheck::kWrong && table->SetText("密码", hash) &&
        table->SetText("级别", level) && table->Update()) {
      Message("修改成功。");
    } else {
      Message("你输入的密码错误。");
      users.SetText("old", "");
    }
    return;
  }
  const std::string hash = HashPassword(password);
  table->AddNew();
  // Update is reached only when each check and each field succeeded; an unknown level or a failed
  // hash therefore stores no user.
  const bool written = IsUserName(name) && LevelOf(level) != ELevel::kNone && !hash.empty() &&
                       table->SetText("密码", hash) && table->SetText("用户", name) && table->SetText("级别", level);
  const bool saved = written && table->Update();
  Message(saved ? "新添加用户成功。" : "新添加用户失败。");
  FillUserTree(users);
  users.SetText("new", "");
  users.SetText("again", "");
}

void CRadmereApp::DeleteUser(CKvForm& users) {
  const std::string name = users.Text("name");
  CCaseTable table(m_connections);
  if (!MayManageUsers() || !IsUserName(name) ||
      !table.Open(m_paths.caseDatabase, m_settings.databasePassword, "用户") || !table->FindFirst(UserNamed(name))) {
    Message("删除失败!");
    return;
  }
  // Read from the row, as m_state.user is at login, so both have the same spelling when they are
  // compared below.
  const std::string stored = table.Text("用户");
  // Counted from a fresh read of the table. With a count of 1 the last super administrator is
  // refused; with 2, one may delete the other.
  int superAdministrators = 0;
  for (const SUser& user : Users(m_connections, m_paths.caseDatabase, m_settings.databasePassword))
    superAdministrators += LevelOf(user.level) == ELevel::kSuperAdministrator ? 1 : 0;
  // Nobody deletes themselves, and user management always keeps one who may.
  if (stored == m_state.user ||
      (LevelOf(table.Text("级别")) == ELevel::kSuperAdministrator && superAdministrators <= 1)) {
    Message("删除失败!");
    return;
  }
  // Asked after the refusals, so the question appears only for a user who may be deleted.
  if (m_runtime.MessageBox("确定删除用户" + stored + "？", "删除确认", EKvIcon::kQuestion, EKvButtons::kOkCancel) !=
      EKvAnswer::kOk)
    return;
  if (!table->Delete()) {
    Message("删除失败!");
    return;
  }
  FillUserTree(users);
  Message("删除用户" + stored + "成功。");
}

void CRadmereApp::WireUsers() {
  m_runtime.On("users", "", EKvEvent::kCreate, [this](CKvForm& form, const SKvEvent&) {
    form.ApplyVisualStyle(CKvForm::kLoginStyle);
    FillUserTree(form);
    if (m_state.registering) {
      // SaveUser stores this level anyway while registering, so the box shows it and is locked.
      form.SetText("level", kSuperAdministrator);
      form.SetEnabled("level", false);
    }
  });
  m_runtime.On("users", "tree", EKvEvent::kSelect, [this](CKvForm& form, const SKvEvent& event) {
    // A new password typed for one user must not carry over to the next one selected.
    form.SetText("new", "");
    form.SetText("again", "");
    const std::string name = form.TreeItemText("tree", event.index);
    CCaseTable table(m_connections);
    if (IsUserName(name) && table.Open(m_paths.caseDatabase, m_settings.databasePassword, "用户") &&
        table->FindFirst(UserNamed(name))) {
      // Level and name change only once the row is found; after a failure the form keeps the
      // earlier ones.
      form.SetText("level", table.Text("级别"));
      form.SetText("name", name);
    } else {
      Message("失败!");
    }
  });
  m_runtime.On("users", "ok", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) { SaveUser(form); });
  m_runtime.On("users", "delete", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) { DeleteUser(form); });
  // Saving and deleting leave the window open, so several users can be handled in turn before it
  // is closed here.
  m_runtime.On("users", "cancel", EKvEvent::kClick, [](CKvForm& form, const SKvEvent&) { form.Close(); });
}
