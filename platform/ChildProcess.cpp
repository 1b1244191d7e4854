/*
 * Starts a program with posix_spawnp and polls until it ends or its deadline passes.
 * RunChildProcess merges the environments, passes both string lists to Spawn by value, and then
 * reaps the returned pid itself. A failed start shows as a pid of -1 and leaves the result at its
 * default, kNotStarted.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::vector<std::string> ChildEnvironment(const SChildProcess& child) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Split at the first '=', so "A=b=c" gives A the value "b=c"; an entry without one is dropped.
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // Assigned after the inherited variables: an inherited LANG=C and a child's LANG=de leave the
  // single line LANG=de.
  for (const auto& [name, value] : child.environment) variables[name] = value;
  std::vector<std::string> lines;
  for (const auto& [name, value] : variables) lines.push_back(name + "=" + value);
  return lines;
}

// The pointers lead into the strings' own buffers, so `texts` must stay alive and unchanged while
// they are used. The closing null is how argv and envp mark their end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Spawned with its streams on /dev/null, leading a new process group.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Group 0 makes the child's pid its group id as well, which the kill of -pid at the time limit
  // relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  // The host's signal dispositions are its own; the child starts with the defaults.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Each attribute set above takes effect only through its flag here.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = -1;
  // The error comes back as the return value, and the pid counts only when that is 0.
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

}  // namespace

SChildResult RunChildProcess(const SChildProcess& child) {
  SChildResult result;
  if (child.arguments.empty() || child.arguments[0].empty()) return result;
  const pid_t pid = Spawn(child.arguments, ChildEnvironment(child));
  if (pid < 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + child.timeLimit;
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child runs. Asking before the deadline test means that a child
    // which ended during the last sleep still counts as ended.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      // The whole group: a program that started helpers leaves none behind.
      ::kill(-pid, SIGKILL);
      // Reaps the killed child so that no zombie stays; a signal that interrupts the wait only
      // repeats it.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result.outcome = ChildOutcome::kTimedOut;
      return result;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  if (WIFEXITED(status)) {
    result.outcome = ChildOutcome::kExited;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.outcome = ChildOutcome::kCrashed;
  }
  return result;
}
