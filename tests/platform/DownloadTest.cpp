// Downloads from a server on 127.0.0.1: the answers as the callers show
// them, the limits, and files that are never written over or left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Download.h"
#include "platform/File.h"
#include "tests/platform/LocalHttpServer.h"

namespace {

// 文件打不开或不存在！ and 文件不存在！
const std::string kCannotOpen = "\xCE\xC4\xBC\xFE\xB4\xF2\xB2\xBB\xBF\xAA\xBB\xF2\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
const std::string kNotFound = "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";

std::string ReadAll(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(Download, AnswersAndFiles) {
  CLocalHttpServer server;
  server.Put("/a.bin", {200, std::string("\0\1binary\xFF", 9)});
  server.Put("/gone.html", {200, "<title>\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA</title>"});
  server.Put("/denied", {403, "no"});
  server.Put("/big", {200, std::string(4096, 'x')});
  CPrivateTempFolder folder;
  ASSERT_TRUE(folder.IsValid());

  struct Case {
    std::string url;
    std::string expected;
    bool fileKept;
  } cases[] = {
      {server.Url("/a.bin"), "", true},
      {server.Url("/missing"), kNotFound, false},
      {server.Url("/gone.html"), kNotFound, false},
      {server.Url("/denied"), kCannotOpen, false},
      {"http://127.0.0.1:1/x", kCannotOpen, false},
      // Only the web: a local file is no address.
      {"file:///etc/passwd", kCannotOpen, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string path = folder.NewFilePath("f" + std::to_string(index++));
    EXPECT_EQ(DownloadUrlToFile(c.url, path), c.expected) << c.url;
    EXPECT_EQ(FileExists(path), c.fileKept) << c.url;
  }
  EXPECT_EQ(ReadAll(folder.GetPath() + "/f0"), std::string("\0\1binary\xFF", 9));

  // The size limit refuses bigger answers and takes their file away.
  SDownloadLimits small;
  small.maxBytes = 1000;
  const std::string big = folder.NewFilePath("big");
  EXPECT_NE(DownloadUrlToFile(server.Url("/big"), big, small), "");
  EXPECT_FALSE(FileExists(big));

  // An existing file is never written over, nor removed.
  const std::string existing = folder.NewFilePath("existing");
  std::ofstream(existing) << "mine";
  EXPECT_NE(DownloadUrlToFile(server.Url("/a.bin"), existing), "");
  EXPECT_EQ(ReadAll(existing), "mine");
}

TEST(Download, PrivateFolderTakesOnlyWhatItNamed) {
  std::string path;
  std::string other;
  {
    CPrivateTempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    path = folder.GetPath();
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    std::ofstream(folder.NewFilePath("named")) << "x";
    EXPECT_EQ(folder.NewFilePath("../x"), "");
    EXPECT_EQ(folder.NewFilePath(".."), "");
    other = path + "/other";
    std::ofstream(other) << "y";
  }
  // A file it did not name keeps the folder, and stays.
  EXPECT_TRUE(FileExists(other));
  EXPECT_FALSE(FileExists(path + "/named"));
  std::filesystem::remove_all(path);
}

TEST(Download, TimeLimitEndsASilentServer) {
  // A server that takes the connection and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(silent, 1), 0);
  socklen_t length = sizeof address;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  CPrivateTempFolder folder;
  const std::string path = folder.NewFilePath("slow");
  SDownloadLimits quick;
  quick.timeoutSeconds = 1;
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
  EXPECT_NE(DownloadUrlToFile(url, path, quick), "");
  EXPECT_FALSE(FileExists(path));
  ::close(silent);
}

}  // namespace
