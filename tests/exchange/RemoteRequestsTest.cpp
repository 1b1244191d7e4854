// The HTTP requests a host program makes through the component, as the
// server receives them, and the record condition they carry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/RecordExchange.h"
#include "exchange/RemoteOpen.h"
#include "exchange/RemoteRequests.h"
#include "platform/File.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/support/GbText.h"

namespace {

// Checks the HTTP requests against a server inside the test, which gives a set answer for each
// path and hands back the last request it got there, so both the returned value and the bytes sent
// can be compared. The key condition and the upload address are first checked as plain strings,
// and later tests find them again inside whole requests. The current record key is shared state:
// the remote field query takes its condition from it, so it is set before each query and cleared
// at the end.
std::string ReadAll(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The type decides how a value is written. Type 7 goes in bare and only if the whole text is a
// number, so "1 OR 1=1" and "1e" give no condition; types 10, 12 and 23 are quoted, with each
// quote inside doubled. A value of two quotes thus becomes four inside an outer pair, six in all.
// An empty value asks for NULL, while an empty field name or type 3 gives an empty condition.
TEST(RemoteRequests, KeyConditions) {
  const struct {
    std::string field;
    int type;
    std::string value;
    std::string condition;
  } cases[] = {
      {"ID", 7, "17", "[ID]=17"},
      {"ID", 7, "-1.5e3", "[ID]=-1.5e3"},
      {"ID", 7, "", "[ID] IS NULL"},
      {"ID", 7, "1 OR 1=1", ""},
      {"ID", 7, "1e", ""},
      {"ID", 7, ".", ""},
      {"Name", 10, "O'Brien", "[Name]='O''Brien'"},
      {"Note", 12, "''", "[Note]=''''''"},
      {"When", 23, "2026-01-02 03:04:05", "[When]='2026-01-02 03:04:05'"},
      {"Name", 10, "", "[Name] IS NULL"},
      {"a]b", 10, "x", "[a]]b]='x'"},
      {"", 10, "x", ""},
      {"ID", 3, "17", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildKeyCondition(c.field, c.type, c.value), c.condition) << c.value;
}

// The name joins with "?" or, after an existing query, with "&"; an address that already has a
// FileName stays as it is. The "&" in the path must become %26, or it would end the parameter
// early.
TEST(RemoteRequests, UploadAddressesNameTheFileOnce) {
  const struct {
    std::string url;
    std::string expected;
  } cases[] = {
      {"http://h/up", "http://h/up?FileName=%2Ftmp%2Fa%20b%26c.kdc"},
      {"http://h/up?Kind=1", "http://h/up?Kind=1&FileName=%2Ftmp%2Fa%20b%26c.kdc"},
      {"http://h/up?FileName=given", "http://h/up?FileName=given"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(UploadUrl(url, "/tmp/a b&c.kdc"), expected) << url;
}

TEST(RemoteRequests, RequestsAsTheServerGetsThem) {
  CLocalHttpServer server;
  server.Put("/text", {200, "body text"});
  server.Put("/post", {200, "posted"});
  server.Put("/fail", {500, "an error page"});
  server.Put("/empty", {200, ""});
  server.Put("/tep", {200, "template bytes"});

  EXPECT_EQ(HttpGetText(server.Url("/text"), "X-Key: 1"), "body text");
  std::string request = server.LastRequest("/text");
  EXPECT_TRUE(Has(request, "GET /text HTTP/1.")) << request;
  EXPECT_TRUE(Has(request, "User-Agent: VexelLib/1.0\r\n")) << request;
  EXPECT_TRUE(Has(request, "X-Key: 1\r\n")) << request;
  EXPECT_EQ(HttpGetWithQuery(server.Url("/text"), "a=1&b=2"), "body text");
  // The query is part of the request line, but the server still files the request under the bare
  // path.
  EXPECT_TRUE(Has(server.LastRequest("/text"), "GET /text?a=1&b=2 HTTP/1."));
  // The body of an error answer is dropped, so a caller cannot take the error page for content.
  EXPECT_EQ(HttpGetText(server.Url("/fail"), ""), "");
  EXPECT_EQ(HttpGetText("", ""), "");

  EXPECT_EQ(HttpPostText("the text", server.Url("/post")), "posted");
  request = server.LastRequest("/post");
  EXPECT_TRUE(Has(request, "POST /post HTTP/1.")) << request;
  EXPECT_TRUE(Has(request, "User-Agent: VexelOCX\r\n")) << request;
  EXPECT_TRUE(Has(request, "\r\n\r\nthe text")) << request;

  CPrivateTempFolder folder;
  const std::string file = folder.NewFilePath("up load.kdc");
  // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9. Without it the string
  // would end after "kdc".
  std::ofstream(file, std::ios::binary) << std::string("kdc\0bytes", 9);
  EXPECT_EQ(HttpUploadFile(file, server.Url("/post")), "posted");
  request = server.LastRequest("/post");
  EXPECT_TRUE(Has(request, "POST /post?FileName=" + UrlEncode(file) + " HTTP/1.")) << request;
  // Four bytes end the headers and nine are the file, 13 in all, so the upload must pass the zero
  // byte.
  EXPECT_TRUE(Has(request, std::string("\r\n\r\nkdc\0bytes", 13))) << request;
  EXPECT_EQ(HttpUploadFile(folder.GetPath() + "/missing", server.Url("/post")), Gb("文件不存在！"));

  // A download makes its file only for an answer with bytes.
  const std::string local = folder.NewFilePath("down");
  EXPECT_EQ(HttpDownloadToFile(server.Url("/tep"), local), "");
  EXPECT_EQ(ReadAll(local), "template bytes");
  EXPECT_TRUE(Has(server.LastRequest("/tep"), "POST /tep HTTP/1."));
  const std::string none = folder.NewFilePath("none");
  EXPECT_EQ(HttpDownloadToFile(server.Url("/empty"), none), "");
  EXPECT_FALSE(FileExists(none));
  EXPECT_EQ(HttpDownloadToFile(server.Url("/fail"), none), Gb("文件打不开或不存在！"));
  EXPECT_FALSE(FileExists(none));
  // This address returns the same empty string as a finished download, so an empty result alone
  // does not prove that a file was made.
  EXPECT_EQ(HttpDownloadToFile("ftp://127.0.0.1/x", none), "");
  EXPECT_EQ(HttpDownloadToFile(server.Url("/tep"), folder.GetPath() + "/no/folder"), Gb("生成临时文件失败！"));

  const std::string fetched = HttpFetchTemplate(server.Url("/tep"));
  EXPECT_EQ(fetched, RemoteFolder().GetPath() + "/TempVexel.tep");
  EXPECT_EQ(ReadAll(fetched), "template bytes");
  EXPECT_EQ(HttpFetchTemplate(server.Url("/fail")), "");
  // The failed fetch leaves no file at the fixed path, though the fetch before it had put one
  // there, so old bytes cannot pass for a new template.
  EXPECT_FALSE(FileExists(fetched));
}

TEST(RemoteRequests, TheRemoteFieldIsAskedOnlyWithAllItNeeds) {
  CLocalHttpServer server;
  server.Put("/ask.asp", {200, "<?xml version=\"1.0\"?><Reply><Return>CT 12</Return></Reply>"});
  const SRemoteServer remote{server.Url(""), "/ask.asp"};
  CurrentRecordKey() = {"Name", "O'Brien & Co", 10};
  EXPECT_EQ(QueryRemoteField(remote, "Patients", "Exam", 2), "CT 12");
  const std::string request = server.LastRequest("/ask.asp");
  EXPECT_TRUE(Has(request, "GET /ask.asp?TableName=Patients&FieldName=Exam&Where=%5BName%5D%3D%27O%27%27Brien%20%26%20Co%27"
                           "&RecordIndex=2 HTTP/1.")) << request;

  // No page, no address or no key: nothing is sent.
  const struct {
    SRemoteServer server;
    // The last key below fails on its value: type 7 takes only a number, so no condition can be
    // built.
    SRecordKey key;
  } silent[] = {
      {{server.Url(""), ""}, {"Name", "x", 10}},
      {{"", "/ask.asp"}, {"Name", "x", 10}},
      {remote, {"", "x", 10}},
      {remote, {"ID", "not a number", 7}},
  };
  // Counted after the answered query, so an equal count after the loop shows that no row reached
  // the page.
  const int asked = server.Requests("/ask.asp");
  for (const auto& c : silent) {
    CurrentRecordKey() = c.key;
    EXPECT_EQ(QueryRemoteField(c.server, "Patients", "Exam", 0), "");
  }
  EXPECT_EQ(server.Requests("/ask.asp"), asked);
  CurrentRecordKey() = {};
}

}  // namespace
