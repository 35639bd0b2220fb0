#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vontra {

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  // One GET; the answer is read and discarded. False on any failure or time-out.
  virtual bool Get(const std::string& url, const std::vector<std::string>& headers) = 0;
  // One POST of body with the same bounds; true only for a 2xx answer.
  virtual bool Post(const std::string& url, const std::vector<std::string>& headers,
                    const std::vector<uint8_t>& body) {
    (void)url;
    (void)headers;
    (void)body;
    return false;
  }
};

}  // namespace vontra
