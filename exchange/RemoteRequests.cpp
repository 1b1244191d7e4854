/*
 * Sends the library's HTTP requests and builds the remote query for one field of the current
 * record. The get, post and upload helpers return the reply text, while the download returns a
 * message that is empty on success. For a field query, the key kept by the record exchange becomes
 * a condition, the condition becomes part of an address, and the answer is taken from the reply's
 * XML. The record must therefore have been applied before a field is queried.
 */
#include "exchange/RemoteRequests.h"

#include "exchange/RecordExchange.h"
#include "exchange/RemoteOpen.h"
#include "exchange/RemoteTexts.h"
#include "platform/File.h"

namespace {

constexpr char kGetAgent[] = "VexelLib/1.0";
constexpr char kPostAgent[] = "VexelOCX";
constexpr char kTemplateName[] = "TempVexel.tep";
constexpr char kFileNameParameter[] = "FileName";
constexpr char kReplyElement[] = "Return";

// The outcome is dropped, so callers cannot tell a failed request from its text alone.
std::string Answer(const SHttpRequest& request) {
  std::string body;
  HttpExchange(request, body);
  return body;
}

SHttpRequest Request(const std::string& url, const char* agent, bool post) {
  SHttpRequest request;
  request.url = url;
  request.agent = agent;
  request.post = post;
  return request;
}

// Digits with an optional sign, decimal point and exponent: a value that
// cannot change what the condition says.
bool IsDecimalNumber(const std::string& text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
  // not.
  size_t count = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    count += digits();
  }
  if (count == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over refuses the text, so "1 OR 2" or "12 " is no number. This matters because
  // the value goes into the condition without quotes.
  return i == text.size();
}

std::string Doubled(const std::string& text, char c) {
  std::string out;
  for (const char x : text) {
    out += x;
    if (x == c) out += c;
  }
  return out;
}

}  // namespace

std::string HttpGetText(const std::string& url, const std::string& extraHeaders) {
  if (url.empty()) return {};
  SHttpRequest request = Request(url, kGetAgent, false);
  // The text goes in as one entry and is not split here.
  if (!extraHeaders.empty()) request.headers.push_back(extraHeaders);
  return Answer(request);
}

std::string HttpGetWithQuery(const std::string& url, const std::string& query) {
  // The query is appended as it stands, so the caller must have encoded it.
  return HttpGetText(query.empty() ? url : url + "?" + query, std::string());
}

std::string HttpPostData(const std::string& url, const std::string& data, PostMode mode) {
  if (url.empty()) return {};
  SHttpRequest request = Request(url, kPostAgent, true);
  // `data` is the body itself in text mode, and otherwise the path of the file to send.
  if (mode == PostMode::kText) {
    request.body = data;
  } else {
    request.bodyFile = data;
  }
  std::string body;
  // Only a missing body file gets a message of its own; after any other outcome the caller
  // receives the body as it is.
  if (HttpExchange(request, body) == HttpOutcome::kNoBodyFile) return RemoteTexts::kNoSuchFile;
  return body;
}

std::string HttpPostText(const std::string& text, const std::string& url) {
  return HttpPostData(url, text, PostMode::kText);
}

std::string UploadUrl(const std::string& url, const std::string& localPath) {
  const std::string parameter = std::string(kFileNameParameter) + "=" + UrlEncode(localPath);
  if (url.find('?') == std::string::npos) return url + "?" + parameter;
  if (url.find(kFileNameParameter) == std::string::npos) return url + "&" + parameter;
  return url;
}

std::string HttpUploadFile(const std::string& localPath, const std::string& url) {
  return HttpPostData(UploadUrl(url, localPath), localPath, PostMode::kFile);
}

std::string HttpDownloadToFile(const std::string& url, const std::string& localPath) {
  // Nothing is requested here, yet the answer is empty as after a success; a caller that needs the
  // file must look for it.
  if (url.empty() || localPath.empty() || !IsHttpPath(url)) return {};
  switch (HttpExchangeToFile(Request(url, kPostAgent, true), localPath, DocumentDownloadLimits())) {
    case HttpOutcome::kOk: return {};
    case HttpOutcome::kLocalFile: return RemoteTexts::kCannotMakeFile;
    default: return RemoteTexts::kCannotOpen;
  }
}

std::string HttpFetchTemplate(const std::string& url) {
  const std::string local = RemoteFolder().NewFilePath(kTemplateName);
  if (local.empty()) return {};
  // An earlier template under the same name would otherwise pass the existence test below and be
  // taken for the new one.
  RemoveFile(local);
  if (!HttpDownloadToFile(url, local).empty() || !FileExists(local)) return {};
  return local;
}

std::string BuildKeyCondition(const std::string& fieldName, int typeCode, const std::string& value) {
  if (fieldName.empty()) return {};
  // A "]" inside the name would end the bracketed name early, so it is doubled: "a]b" becomes
  // "[a]]b]".
  const std::string field = "[" + Doubled(fieldName, ']') + "]";
  // A type code that matches no case leaves the switch and gives an empty condition, with which
  // RemoteFieldUrl builds no address.
  switch (KeyFieldType(typeCode)) {
    case KeyFieldType::kNumber:
      if (value.empty()) return field + " IS NULL";
      return IsDecimalNumber(value) ? field + "=" + value : std::string();
    case KeyFieldType::kText:
    case KeyFieldType::kMemo:
    case KeyFieldType::kTimeStamp:
      if (value.empty()) return field + " IS NULL";
      // Quotes in the value are doubled to stay part of the text: O'Neil becomes 'O''Neil'.
      return field + "='" + Doubled(value, '\'') + "'";
  }
  return {};
}

std::string RemoteFieldUrl(const SRemoteServer& server, const std::string& tableName, const std::string& fieldName,
                           int recordIndex) {
  const SRecordKey& key = CurrentRecordKey();
  const std::string condition = BuildKeyCondition(key.name, key.typeCode, key.value);
  // Without a condition the query would not be tied to the current record, so no address is built.
  if (server.baseUrl.empty() || server.queryPath.empty() || condition.empty()) return {};
  // The condition holds characters such as "=", brackets and quotes, and must be encoded to arrive
  // as one parameter.
  return server.baseUrl + server.queryPath + "?TableName=" + UrlEncode(tableName) +
         "&FieldName=" + UrlEncode(fieldName) + "&Where=" + UrlEncode(condition) +
         "&RecordIndex=" + std::to_string(recordIndex);
}

std::string QueryRemoteField(const SRemoteServer& server, const std::string& tableName, const std::string& fieldName,
                             int recordIndex) {
  const std::string url = RemoteFieldUrl(server, tableName, fieldName, recordIndex);
  // No address, a reply that is not XML and a reply without the element all come back as empty
  // text.
  return url.empty() ? std::string() : GetXmlTagValue(HttpGetText(url, std::string()), kReplyElement);
}
