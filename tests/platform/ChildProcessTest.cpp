// Other programs run as given: arguments never read by a shell, the
// environment added, the time limit ending the whole process group.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Runs real programs through RunChildProcess and judges them by the result it returns and by what
// they leave on disk. Each test gets its own temporary folder, made before it and removed after
// it. Small shell scripts written there act as the children and report through files whose paths
// reach them in environment variables, so a test reads a file only after the run has returned.
struct ChildProcess : testing::Test {
  void SetUp() override {
    char pattern[] = "/tmp/vexel-child-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Script(const std::string& name, const std::string& body) {
    const fs::path path = folder / name;
    // The stream is a temporary, closed at the end of this statement. The script must be closed
    // before it runs, since Linux refuses to execute a file still open for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder;
};

TEST_F(ChildProcess, ArgumentsArriveAsGivenAndExitCodesComeBack) {
  const std::string echo = Script("echo", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$OUT\"\nexit 3\n");
  const std::string out = (folder / "out").string();
  SChildProcess child;
  child.arguments = {echo, "a b", "$(touch pwned)", "; rm -rf x", "'q'"};
  child.environment = {{"OUT", out}};
  const SChildResult result = RunChildProcess(child);
  EXPECT_EQ(result.outcome, ChildOutcome::kExited);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(Read("out"), "[a b][$(touch pwned)][; rm -rf x]['q']");
  // The name is relative, so this looks in the test's working directory, where a shell expanding
  // the second argument would have created the file.
  EXPECT_FALSE(fs::exists("pwned"));

  struct {
    std::vector<std::string> arguments;
    ChildOutcome outcome;
  } cases[] = {
      {{"true"}, ChildOutcome::kExited},
      {{"vexel-no-such-program"}, ChildOutcome::kNotStarted},
      {{(folder / "missing").string()}, ChildOutcome::kNotStarted},
      {{}, ChildOutcome::kNotStarted},
      {{Script("crash", "kill -SEGV $$\n")}, ChildOutcome::kCrashed},
  };
  for (const auto& c : cases) {
    SChildProcess run;
    run.arguments = c.arguments;
    EXPECT_EQ(RunChildProcess(run).outcome, c.outcome) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
}

TEST_F(ChildProcess, TheTimeLimitKillsTheWholeGroup) {
  // A program that leaves a helper running and never ends itself.
  const std::string hang = Script("hang", "sleep 60 &\necho $! > \"$PIDFILE\"\nwait\n");
  SChildProcess child;
  child.arguments = {hang};
  child.environment = {{"PIDFILE", (folder / "helper").string()}};
  child.timeLimit = std::chrono::milliseconds(500);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunChildProcess(child).outcome, ChildOutcome::kTimedOut);
  // Ten seconds lies well above the 500 ms limit and well below the helper's 60 second sleep, so
  // waiting for the helper to finish would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  const pid_t helper = std::stoi(Read("helper"));
  // Gone, or a zombie waiting for its new parent: never still sleeping.
  bool ended = false;
  // The kill may take a moment to show, so this polls up to 100 times at 20 ms, about two seconds.
  for (int i = 0; i < 100 && !ended; ++i) {
    std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
    std::string pid, name, state;
    // The line starts with pid, name and state. Reading by blanks works because the name, sleep,
    // holds none; a file that cannot be opened fails the read and counts as ended.
    ended = !(stat >> pid >> name >> state) || state == "Z";
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ended);
}

}  // namespace
