#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the download tests: answers
// requests from a table of paths (the query ignored), counts the requests of
// each path, keeps the last request of each whole, and closes each
// connection after its answer. An answer may carry extra header lines, send
// its body without end, or stall after a part of it. It runs on its own
// thread from construction to destruction; a watcher it is given sees each
// request's path on that thread before the answer goes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class CLocalHttpServer {
 public:
  struct SAnswer {
    SAnswer(int status_ = 200, std::string body_ = {}, std::string headers_ = {})
        : status(status_), body(std::move(body_)), headers(std::move(headers_)) {}
    int status = 200;
    std::string body;
    // Whole lines, each ending in CR LF ("Location: ...\r\n").
    std::string headers;
    // The body again and again, with no length, until the client goes.
    bool endless = false;
    // Sends this much of the body, then nothing until the server stops.
    size_t stallAfter = std::string::npos;
  };

  CLocalHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~CLocalHttpServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  CLocalHttpServer(const CLocalHttpServer&) = delete;
  CLocalHttpServer& operator=(const CLocalHttpServer&) = delete;

  void Put(const std::string& path, SAnswer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[path] = std::make_shared<const SAnswer>(std::move(answer));
  }
  void Watch(std::function<void(const std::string& path)> watcher) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watcher = std::move(watcher);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests[path];
  }
  // The request line, headers and body, as the server read them.
  std::string LastRequest(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastRequests[path];
  }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd ready{m_listen, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      const int client = ::accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }
  void Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, size_t(n));
    }
    ReadBody(client, request);
    const size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    path = path.substr(0, path.find('?'));
    // Shared, not copied: a large body is sent straight from the table.
    static const auto notFound = std::make_shared<const SAnswer>(404, "<html><title>404 Not Found</title></html>");
    std::shared_ptr<const SAnswer> found = notFound;
    std::function<void(const std::string&)> watcher;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_requests[path];
      m_lastRequests[path] = request;
      if (auto it = m_answers.find(path); it != m_answers.end()) found = it->second;
      watcher = m_watcher;
    }
    if (watcher) watcher(path);
    const SAnswer& answer = *found;
    std::string head = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\n" + answer.headers;
    if (!answer.endless) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(client, head)) return;
    if (answer.endless) {
      while (!m_stop && SendAll(client, answer.body)) {
      }
      return;
    }
    if (!SendAll(client, std::string_view(answer.body).substr(0, answer.stallAfter))) return;
    if (answer.stallAfter == std::string::npos) return;
    // Holds the connection open without a byte more.
    while (!m_stop) {
      pollfd gone{client, POLLIN, 0};
      if (::poll(&gone, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
  }
  // The body the request's Content-Length announces.
  static void ReadBody(int client, std::string& request) {
    const size_t headEnd = request.find("\r\n\r\n") + 4;
    size_t length = 0;
    for (const char* name : {"Content-Length: ", "content-length: "}) {
      const size_t at = request.find(name);
      if (at != std::string::npos && at < headEnd) length = size_t(std::stoul(request.substr(at + std::strlen(name))));
    }
    char buffer[4096];
    while (request.size() < headEnd + length) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, size_t(n));
    }
  }
  bool SendAll(int client, std::string_view bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += size_t(n);
    }
    return true;
  }

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::map<std::string, std::shared_ptr<const SAnswer>> m_answers;
  std::map<std::string, int> m_requests;
  std::map<std::string, std::string> m_lastRequests;
  std::function<void(const std::string&)> m_watcher;
  std::thread m_thread;
};
