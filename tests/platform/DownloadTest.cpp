// Transfers against servers on the loopback addresses: the answers as the
// callers show them, the limits, and files that are never written over or
// left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Download.h"
#include "platform/File.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/support/GbText.h"
#include "tests/support/LocalFtpServer.h"

namespace {

namespace fs = std::filesystem;

// Builds the string from both ends of the buffer, so zero bytes inside the file survive the
// comparison.
std::string ReadAll(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Quick limits, so that the stalled and endless answers end soon.
SDownloadLimits Quick() {
  SDownloadLimits limits;
  // Fits the "/big" answer, which is one byte longer at 100001.
  limits.maxBytes = 100000;
  limits.timeoutSeconds = 20;
  // Together with the next line: a transfer that stays below 1000 bytes a second for one second is
  // given up, well before the 20 seconds overall.
  limits.lowSpeedBytesPerSecond = 1000;
  limits.lowSpeedSeconds = 1;
  return limits;
}

CLocalHttpServer::SAnswer Endless(std::string body) {
  CLocalHttpServer::SAnswer answer(200, std::move(body));
  answer.endless = true;
  return answer;
}

CLocalHttpServer::SAnswer Stalled(std::string body, size_t after) {
  CLocalHttpServer::SAnswer answer(200, std::move(body));
  // The server sends this many bytes of the body and then falls silent, so the transfer has begun
  // before it stalls.
  answer.stallAfter = after;
  return answer;
}

SHttpRequest Get(const std::string& url) {
  SHttpRequest request;
  request.url = url;
  return request;
}

SHttpRequest Post(const std::string& url, const std::string& agent, const std::string& headers,
                  const std::string& body, const std::string& bodyFile) {
  SHttpRequest request = Get(url);
  request.agent = agent;
  // One entry may hold several header lines joined by CR LF, as the exchange test passes them.
  request.headers = {headers};
  request.post = true;
  request.body = body;
  request.bodyFile = bodyFile;
  return request;
}

// Runs one table of addresses through DownloadUrlToFile. An empty result means success and must
// come with a file holding exactly the served bytes; a failure gives a message and must leave no
// file.
TEST(Download, AnswersAndFiles) {
  CLocalHttpServer server;
  // The length is given because the text starts with a zero byte, which would otherwise end it: 2
  // control bytes, 6 letters and 1 high byte make 9.
  const std::string binary("\0\1binary\xFF", 9);
  server.Put("/a.bin", {200, binary});
  // The server answers 200 here and in the next entry, but the page title says that the file is
  // missing, and the download has to report it as such.
  server.Put("/gone.html", {200, "<html><title>" + Gb("文件不存在") + "</title></html>"});
  server.Put("/english.html", {200, "<HTML><TITLE>404 Not Found</TITLE>"});
  server.Put("/denied", {403, "no"});
  server.Put("/error", {500, "oops"});
  server.Put("/moved", {302, "", "Location: /a.bin\r\n"});
  // A redirect status without a Location header: there is nowhere to go, and its body must not be
  // kept as the file.
  server.Put("/nowhere", {302, "body of a redirect without a target"});
  server.Put("/tofile", {302, "", "Location: file:///etc/passwd\r\n"});
  server.Put("/loop", {302, "", "Location: /loop\r\n"});
  server.Put("/endless", Endless(std::string(4096, 'x')));
  server.Put("/stalled", Stalled(std::string(4096, 'y'), 1000));
  server.Put("/big", {200, std::string(100001, 'z')});
  CPrivateTempFolder folder;
  ASSERT_TRUE(folder.IsValid());

  const std::string cannotOpen = Gb("文件打不开或不存在！");
  const std::string notFound = Gb("文件不存在！");
  struct Case {
    std::string url;
    std::string expected;
  } cases[] = {
      {server.Url("/a.bin"), ""},
      {server.Url("/moved"), ""},
      {server.Url("/missing"), cannotOpen},
      {server.Url("/gone.html"), notFound},
      {server.Url("/english.html"), notFound},
      {server.Url("/denied"), cannotOpen},
      {server.Url("/error"), cannotOpen},
      {server.Url("/nowhere"), cannotOpen},
      {server.Url("/tofile"), cannotOpen},
      {server.Url("/loop"), cannotOpen},
      {server.Url("/endless"), cannotOpen},
      {server.Url("/stalled"), cannotOpen},
      {server.Url("/big"), cannotOpen},
      {"http://127.0.0.1:1/x", cannotOpen},
      // Only the web: a local file is no address.
      {"file:///etc/passwd", cannotOpen},
  };
  int index = 0;
  for (const Case& c : cases) {
    // A new name for each case, since a download refuses a path that already exists.
    const std::string path = folder.NewFilePath("f" + std::to_string(index++));
    EXPECT_EQ(DownloadUrlToFile(c.url, path, Quick()), c.expected) << c.url;
    EXPECT_EQ(FileExists(path), c.expected.empty()) << c.url;
    if (c.expected.empty()) {
      EXPECT_EQ(ReadAll(path), binary) << c.url;
    }
  }
  // The target of a redirect to another scheme is never asked for.
  EXPECT_EQ(server.Requests("/loop"), 6);

  // An existing file is never written over, nor removed; nothing is asked.
  const std::string existing = folder.NewFilePath("existing");
  WriteAll(existing, "mine");
  // Compared again after the refused download, to show that the local check comes before the
  // server is contacted.
  const int before = server.Requests("/a.bin");
  EXPECT_EQ(DownloadUrlToFile(server.Url("/a.bin"), existing), Gb("生成临时文件失败！"));
  EXPECT_EQ(ReadAll(existing), "mine");
  EXPECT_EQ(server.Requests("/a.bin"), before);
}

TEST(Download, ExchangesSendTheirBodiesAndKeepOnlySuccess) {
  CLocalHttpServer server;
  server.Put("/echo", {200, "answer"});
  server.Put("/empty", {200, ""});
  server.Put("/fail", {500, "error page"});
  CPrivateTempFolder folder;
  const std::string sent = folder.NewFilePath("sent.bin");
  WriteAll(sent, std::string("file\0body", 9));

  const SHttpRequest text = Post(server.Url("/echo?a=1"), "Agent/1", "X-One: 1\r\nX-Two: 2", "text body", "");
  // Starts out filled, so the check shows that the answer replaces old content and is not appended
  // to it.
  std::string answer = "old";
  EXPECT_EQ(HttpExchange(text, answer), HttpOutcome::kOk);
  EXPECT_EQ(answer, "answer");
  const std::string request = server.LastRequest("/echo");
  // The 22 characters end after "HTTP/1.", leaving the minor version open. The server finds the
  // request under "/echo" although it was sent with a query.
  EXPECT_EQ(request.substr(0, 22), "POST /echo?a=1 HTTP/1.");
  // The last part begins with the blank line that closes the headers, so it also proves that the
  // body follows them directly.
  for (const char* part : {"User-Agent: Agent/1\r\n", "X-One: 1\r\n", "X-Two: 2\r\n", "\r\n\r\ntext body"})
    EXPECT_NE(request.find(part), std::string::npos) << part;

  SHttpRequest file = Post(server.Url("/echo"), "", "", "", sent);
  EXPECT_EQ(HttpExchange(file, answer), HttpOutcome::kOk);
  // The body is 4+1+4=9 bytes with a zero in the middle; comparing the tail shows that it was not
  // cut there.
  EXPECT_EQ(server.LastRequest("/echo").substr(server.LastRequest("/echo").size() - 9), std::string("file\0body", 9));
  file.bodyFile = folder.GetPath() + "/missing";
  EXPECT_EQ(HttpExchange(file, answer), HttpOutcome::kNoBodyFile);

  EXPECT_EQ(HttpExchange(Get(server.Url("/fail")), answer), HttpOutcome::kFailed);
  // The server did send "error page", but a failed exchange hands back nothing, and the earlier
  // answer is gone too.
  EXPECT_EQ(answer, "");

  // A file only once bytes come, and none after a failure.
  struct {
    std::string path;
    HttpOutcome outcome;
    // Whether a file exists afterwards. It is separate from the outcome because an empty answer
    // succeeds without making one.
    bool file;
  } toFile[] = {{"/echo", HttpOutcome::kOk, true}, {"/empty", HttpOutcome::kOk, false}, {"/fail", HttpOutcome::kFailed, false}};
  for (const auto& c : toFile) {
    // Drops the leading slash, so "/echo" is saved as "toecho" within the folder.
    const std::string local = folder.NewFilePath("to" + c.path.substr(1));
    EXPECT_EQ(HttpExchangeToFile(Get(server.Url(c.path)), local), c.outcome) << c.path;
    EXPECT_EQ(FileExists(local), c.file) << c.path;
  }
  // The server would answer, but the folder for the local file does not exist, which has an
  // outcome of its own.
  EXPECT_EQ(HttpExchangeToFile(Get(server.Url("/echo")), folder.GetPath() + "/no/such/folder"), HttpOutcome::kLocalFile);
}

TEST(Download, UrlEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(UrlEncode("a-z_0.9~"), "a-z_0.9~");
  // Works byte by byte: the two high bytes each become their own escape, and a space turns into
  // %20, not a plus sign.
  EXPECT_EQ(UrlEncode("/x y&=?#%\xB2\xE2"), "%2Fx%20y%26%3D%3F%23%25%B2%E2");
}

TEST(Download, FtpTransfersRenamesAndDeletes) {
  CLocalFtpServer server;
  if (!CLocalFtpServer::Installed()) GTEST_SKIP() << "no pyftpdlib";
  ASSERT_TRUE(server.IsRunning());
  fs::create_directory(fs::path(server.Root()) / "in");
  // Placed directly in the server's folder, so the download is tested without relying on an
  // upload.
  WriteAll(server.Root() + "/in/r.kdc", std::string("report\0bytes", 12));
  const SFtpAccount account{server.Server(), server.Options().user, server.Options().password};
  CPrivateTempFolder folder;

  const std::string local = folder.NewFilePath("r.kdc");
  // Stops the test on failure, because the steps below read this local file and upload it again.
  ASSERT_EQ(FtpGetFile(account, "/in/r.kdc", local), FtpOutcome::kOk);
  EXPECT_EQ(ReadAll(local), std::string("report\0bytes", 12));
  // The local file is never written over.
  EXPECT_EQ(FtpGetFile(account, "/in/r.kdc", local), FtpOutcome::kLocalFile);
  // Relative paths start in the login folder, here the root.
  const std::string relative = folder.NewFilePath("relative");
  EXPECT_EQ(FtpGetFile(account, "in/r.kdc", relative), FtpOutcome::kOk);

  EXPECT_EQ(FtpPutFile(account, local, "/in/up.kdc"), FtpOutcome::kOk);
  EXPECT_EQ(ReadAll(server.Root() + "/in/up.kdc"), std::string("report\0bytes", 12));
  // The target still exists at this point, so this also checks that a rename replaces it.
  EXPECT_EQ(FtpRename(account, "/in/up.kdc", "/in/r.kdc"), FtpOutcome::kOk);
  EXPECT_FALSE(FileExists(server.Root() + "/in/up.kdc"));
  EXPECT_EQ(FtpDelete(account, "/in/r.kdc"), FtpOutcome::kOk);
  EXPECT_FALSE(FileExists(server.Root() + "/in/r.kdc"));

  // Each case must give its own outcome and leave no local file. The wrong password ends at the
  // login, so it does not matter that r.kdc was deleted above.
  struct {
    SFtpAccount account;
    std::string remote;
    FtpOutcome outcome;
  } failures[] = {
      {account, "/in/missing.kdc", FtpOutcome::kRefused},
      {{server.Server(), account.user, "wrong"}, "/in/r.kdc", FtpOutcome::kNoConnection},
      {{"127.0.0.1:1", "", ""}, "/x", FtpOutcome::kNoConnection},
      {{"user@127.0.0.1", "", ""}, "/x", FtpOutcome::kBadName},
      {{"127.0.0.1/other", "", ""}, "/x", FtpOutcome::kBadName},
      {{"", "", ""}, "/x", FtpOutcome::kBadName},
      // A line break would smuggle a command to the server.
      {account, "/in/a\r\nDELE /in/b", FtpOutcome::kBadName},
  };
  int index = 0;
  for (const auto& c : failures) {
    const std::string target = folder.NewFilePath("fail" + std::to_string(index++));
    EXPECT_EQ(FtpGetFile(c.account, c.remote, target), c.outcome) << c.remote;
    EXPECT_FALSE(FileExists(target)) << c.remote;
  }
  // A lone line feed is refused as well, not just the CR LF pair.
  EXPECT_EQ(FtpDelete(account, "/in/a\nb"), FtpOutcome::kBadName);
  EXPECT_EQ(FtpRename(account, "/in/missing", "/in/x"), FtpOutcome::kRefused);
  EXPECT_EQ(FtpPutFile(account, folder.GetPath() + "/none", "/in/x"), FtpOutcome::kLocalFile);
}

TEST(Download, FtpWithoutAUserIsAnonymous) {
  CLocalFtpServer server;
  if (!CLocalFtpServer::Installed()) GTEST_SKIP() << "no pyftpdlib";
  ASSERT_TRUE(server.IsRunning());
  WriteAll(server.Root() + "/open.kdc", "x");
  CPrivateTempFolder folder;
  EXPECT_EQ(FtpGetFile({server.Server(), "", ""}, "/open.kdc", folder.NewFilePath("open.kdc")), FtpOutcome::kOk);
  // The server's log is the evidence: the transfer alone would not show which name was used to log
  // in.
  EXPECT_NE(server.Log().find("USER 'anonymous' logged in"), std::string::npos) << server.Log();
}

TEST(Download, PrivateFolderTakesOnlyWhatItNamed) {
  std::string path;
  std::string other;
  {
    // The inner scope ends the folder's life, so the checks after it see what its destructor
    // removed and what it left.
    CPrivateTempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    path = folder.GetPath();
    // No access for group or others: the permission bits are exactly those of the owner.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(folder.NewFilePath("named")) << "x";
    // A name that would lead out of the folder gives an empty path, so callers have to check for
    // that.
    EXPECT_EQ(folder.NewFilePath("../x"), "");
    EXPECT_EQ(folder.NewFilePath(".."), "");
    // Built by hand and not through NewFilePath, so the folder knows nothing of this file.
    other = path + "/other";
    std::ofstream(other) << "y";
  }
  // A file it did not name keeps the folder, and stays.
  EXPECT_TRUE(FileExists(other));
  EXPECT_FALSE(FileExists(path + "/named"));
  // The folder was kept because of the foreign file, so the test has to clear it away itself.
  fs::remove_all(path);
}

TEST(Download, TimeLimitEndsASilentServer) {
  // A server that takes the connection and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0, which lets the system pick a free one; getsockname reads it back for the
  // address below.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Listening is enough for the system to complete the connection, so the client connects and then
  // waits for an answer that does not come.
  ASSERT_EQ(::listen(silent, 1), 0);
  socklen_t length = sizeof address;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  CPrivateTempFolder folder;
  const std::string path = folder.NewFilePath("slow");
  SDownloadLimits quick;
  // The total time is the one limit shortened here; the others keep their defaults.
  quick.timeoutSeconds = 1;
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
  EXPECT_NE(DownloadUrlToFile(url, path, quick), "");
  EXPECT_FALSE(FileExists(path));
  ::close(silent);
}

}  // namespace
