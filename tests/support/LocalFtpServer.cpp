/*
 * Starts a Python child that serves FTP and learns its port through a pipe. The constructor makes
 * the temporary folder, forks, and waits for the script's first output line; a failure on the way
 * leaves the port at 0, which IsRunning reports as not running. The destructor stops the child
 * before it deletes the folder.
 */
#include "tests/support/LocalFtpServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Prints the port it took on its first line, then serves until killed.
constexpr char kServerScript[] = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

address, root, user, password, log, cut = sys.argv[1:7]
cut = int(cut)
logging.basicConfig(filename=log, level=logging.DEBUG)

class CuttingDTPHandler(DTPHandler):
    def handle_read(self):
        DTPHandler.handle_read(self)
        if cut and self.receive and self.tot_bytes_received >= cut and not self._closed:
            self._resp = ("426 Connection closed; transfer aborted.", logging.warning)
            self.transfer_finished = False
            self.close()

    handle_read_event = handle_read

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmw")
authorizer.add_anonymous(root, perm="elr")
handler = FTPHandler
handler.authorizer = authorizer
handler.dtp_handler = CuttingDTPHandler
handler.permit_foreign_addresses = False
server = FTPServer((address, 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

constexpr char kPython[] = "/usr/bin/python3";

}  // namespace

bool CLocalFtpServer::Installed() {
  // The static runs the probe once per process; later calls reuse the answer.
  static const bool installed = [] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int none = ::open("/dev/null", O_WRONLY);
      ::dup2(none, STDOUT_FILENO);
      ::dup2(none, STDERR_FILENO);
      ::execl(kPython, "python3", "-c", "import pyftpdlib", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    // A Python that cannot be started exits with 127 and an import that fails exits nonzero, so
    // both count as not installed.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
  return installed;
}

CLocalFtpServer::CLocalFtpServer(SOptions options) : m_options(std::move(options)) {
  char pattern[] = "/tmp/vexel-ftp-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return;
  const std::filesystem::path base = pattern;
  std::filesystem::create_directory(base / "root");
  // Set before the steps that can still fail: an early return completes the constructor, so the
  // destructor runs and finds the folder to remove.
  m_root = (base / "root").string();
  m_log = (base / "server.log").string();

  // Nothing is allocated between fork and exec.
  const std::string cut = std::to_string(m_options.cutUploadsAfter);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  m_pid = ::fork();
  if (m_pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execl(kPython, "python3", "-c", kServerScript, m_options.address.c_str(), m_root.c_str(),
            m_options.user.c_str(), m_options.password.c_str(), m_log.c_str(), cut.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  if (m_pid < 0) {
    ::close(pipeFds[0]);
    return;
  }
  FILE* out = ::fdopen(pipeFds[0], "r");
  char line[32] = {};
  // Blocks until the child prints its port, which it does after the server socket is bound. The
  // parent has closed its own write end, so a child that dies first gives end of file instead of
  // an endless wait.
  if (out != nullptr && std::fgets(line, sizeof line, out) != nullptr) m_port = std::atoi(line);
  if (out != nullptr) std::fclose(out);
}

CLocalFtpServer::~CLocalFtpServer() {
  // The guard matters: kill with a pid of -1 would signal every process this user may signal.
  // Waiting for the child reaps it and ensures it has stopped writing before its folder goes.
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  // The parent of the root folder also holds the log, so both are removed together.
  if (!m_root.empty()) std::filesystem::remove_all(std::filesystem::path(m_root).parent_path());
}

std::string CLocalFtpServer::Log() const {
  std::ifstream in(m_log);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
