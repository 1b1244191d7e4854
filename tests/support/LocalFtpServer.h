#pragma once
// An FTP server on a loopback address for the transfer tests: pyftpdlib run
// by the system's Python over a temporary root folder, with one user and
// anonymous read access, a log of every command it saw, and optionally a
// transfer to the server cut off after a number of bytes. It runs from
// construction to destruction.

#include <sys/types.h>

#include <string>

class CLocalFtpServer {
 public:
  struct SOptions {
    std::string address = "127.0.0.1";
    std::string user = "doctor";
    std::string password = "s3cret-Pw";
    // Uploads break off with a 426 after this many bytes; 0 never.
    long cutUploadsAfter = 0;
  };

  explicit CLocalFtpServer(SOptions options);
  CLocalFtpServer() : CLocalFtpServer(SOptions()) {}
  ~CLocalFtpServer();
  CLocalFtpServer(const CLocalFtpServer&) = delete;
  CLocalFtpServer& operator=(const CLocalFtpServer&) = delete;

  // Whether the system's Python has pyftpdlib: only without it may a test
  // do without its server; with it a server that does not start is a fault.
  static bool Installed();
  bool IsRunning() const { return m_port != 0; }
  // "address:port", as a unit's server setting names it.
  std::string Server() const { return m_options.address + ":" + std::to_string(m_port); }
  const SOptions& Options() const { return m_options; }
  // The folder the server shows as "/".
  const std::string& Root() const { return m_root; }
  std::string Log() const;

 private:
  SOptions m_options;
  std::string m_root;
  std::string m_log;
  pid_t m_pid = -1;
  int m_port = 0;
};
