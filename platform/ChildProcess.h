#pragma once
// Running another program: its argument vector as given (no shell reads
// it), found on PATH when the first argument has no "/", with nothing on its
// standard streams, in a process group of its own that is killed whole when
// it runs past the time limit.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct SChildProcess {
  std::vector<std::string> arguments;
  // Variables set for the child on top of this process's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  std::chrono::milliseconds timeLimit{60000};
};

enum class ChildOutcome {
  kExited,
  // No such program, or it could not be started.
  kNotStarted,
  // Killed at the time limit.
  kTimedOut,
  // Ended by a signal it did not get from us.
  kCrashed,
};

struct SChildResult {
  ChildOutcome outcome = ChildOutcome::kNotStarted;
  int exitCode = -1;
  bool Succeeded() const { return outcome == ChildOutcome::kExited && exitCode == 0; }
};

// Waits until the program ends or is killed.
SChildResult RunChildProcess(const SChildProcess& child);
