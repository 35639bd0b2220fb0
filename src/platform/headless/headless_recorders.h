/*
 * Test doubles for the network and shell interfaces that keep every call, in order, instead of
 * carrying it out, so a test can read afterwards what was sent or opened. HeadlessHttp answers
 * GETs and POSTs from two separate switches. Each switch starts true and is read at call time, so
 * changing it affects only later calls.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "platform/shell.h"

namespace vontra {

// Records every request, GETs and POSTs apart; answers each kind with the result the test
// chose.
class HeadlessHttp : public IHttpClient {
 public:
  struct Request {
    std::string Url;
    std::vector<std::string> Headers;
  };
  // Unlike Request, an upload keeps its own copy of the body, so a test can still inspect it after
  // the caller's buffer is gone.
  struct Upload {
    std::string Url;
    std::vector<std::string> Headers;
    std::vector<uint8_t> Body;
  };
  bool Get(const std::string& url, const std::vector<std::string>& headers) override {
    requests_.push_back({url, headers});
    return succeed_;
  }
  bool Post(const std::string& url, const std::vector<std::string>& headers,
            const std::vector<uint8_t>& body) override {
    posts_.push_back({url, headers, body});
    return postsSucceed_;
  }
  void SetSucceed(bool succeed) { succeed_ = succeed; }
  void SetPostsSucceed(bool succeed) { postsSucceed_ = succeed; }
  // The GETs.
  const std::vector<Request>& Requests() const { return requests_; }
  const std::vector<Upload>& Posts() const { return posts_; }

 private:
  std::vector<Request> requests_;
  std::vector<Upload> posts_;
  bool succeed_ = true;
  bool postsSucceed_ = true;
};

// Records every "open" it was asked for.
class HeadlessShell : public IShell {
 public:
  void Open(const std::string& target) override { opened_.push_back(target); }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace vontra
