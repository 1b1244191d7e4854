#pragma once
// The HTTP requests a host program may make through the component: text
// fetched and posted, files uploaded and downloaded, templates fetched, and
// one field of the current record asked of the exchange server. No command
// of the host interface reaches them. A request that fails answers an empty
// text (or the message where one is named); an error page is never taken
// for an answer.

#include <string>

#include "platform/Download.h"

// The body of a GET, with the caller's header lines added.
std::string HttpGetText(const std::string& url, const std::string& extraHeaders);
// HttpGetText of the address with "?" and the query when there is one.
std::string HttpGetWithQuery(const std::string& url, const std::string& query);

enum class PostMode { kFile = 0, kText = 1 };
// A POST of the text, or of the bytes of the file that data names; the
// answer's body, or "文件不存在！" when the file cannot be read.
std::string HttpPostData(const std::string& url, const std::string& data, PostMode mode);
std::string HttpPostText(const std::string& text, const std::string& url);
// Posts the file to the address with its name as the "FileName" parameter,
// unless the address names one already.
std::string HttpUploadFile(const std::string& localPath, const std::string& url);
// The address the upload posts to.
std::string UploadUrl(const std::string& url, const std::string& localPath);

// The answer of a POST without a body into a new local file; "" on success
// (and for an empty answer, which leaves no file), "生成临时文件失败！" when
// the file cannot be made, "文件打不开或不存在！" for a failed request.
// Anything but an http or https address answers "" and does nothing.
std::string HttpDownloadToFile(const std::string& url, const std::string& localPath);
// The template at the address in the private folder as "TempVexel.tep";
// its path, or empty on any failure.
std::string HttpFetchTemplate(const std::string& url);

// The data-type codes of record fields.
enum class KeyFieldType { kNumber = 7, kText = 10, kMemo = 12, kTimeStamp = 23 };

// The condition that selects the record whose field has the value:
// "[field]=value" for a number (a decimal number only), "[field]='value'"
// with quotes doubled for texts and time stamps, "[field] IS NULL" for an
// empty value; empty for an empty field name or another type. A "]" in the
// field name is doubled.
std::string BuildKeyCondition(const std::string& fieldName, int typeCode, const std::string& value);

// Where the exchange server answers: its address and the page on it.
struct SRemoteServer {
  std::string baseUrl;
  std::string queryPath;
};

// One field of the record selected by the current record key, from the
// "Return" element of the server's answer. Nothing is sent while the
// address, the page or the condition is empty.
std::string QueryRemoteField(const SRemoteServer& server, const std::string& tableName, const std::string& fieldName,
                             int recordIndex);
// The request QueryRemoteField sends, every parameter encoded; empty when
// nothing is to be sent.
std::string RemoteFieldUrl(const SRemoteServer& server, const std::string& tableName, const std::string& fieldName,
                           int recordIndex);
