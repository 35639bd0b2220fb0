#pragma once
// An HTTP server on loopback for the game's requests: it answers one connection per reply it
// was given, in order. It keeps what arrives (the head, and the body its Content-Length
// announces), then answers properly, answers with garbage, refuses the body, or holds the
// connection open without a word until the client gives up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vontra::test {

class LoopbackServer {
 public:
  enum class Reply { Ok, Accepted, Garbage, TooLarge, Silent };

  explicit LoopbackServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 4);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    Stop();
    close(listener_);
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Every request that arrived, head and body as sent. Stops taking connections first, so a
  // request the client never made is simply missing.
  const std::vector<std::string>& Requests() {
    Stop();
    return requests_;
  }

  // An address on loopback where nothing listens, so a connection is refused at once.
  static std::string RefusingHost() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  }

 private:
  void Stop() {
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
  }

  static size_t ContentLength(const std::string& head) {
    const std::string name = "\r\nContent-Length: ";
    const size_t at = head.find(name);
    if (at == std::string::npos) return 0;
    return std::strtoul(head.c_str() + at + name.size(), nullptr, 10);
  }

  void Serve() {
    for (const Reply reply : replies_) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      size_t headEnd = std::string::npos;
      while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      if (reply != Reply::TooLarge && headEnd != std::string::npos) {
        const size_t total = headEnd + 4 + ContentLength(request.substr(0, headEnd + 2));
        while (request.size() < total) {
          const ssize_t n = recv(client, buffer, sizeof buffer, 0);
          if (n <= 0) break;
          request.append(buffer, static_cast<size_t>(n));
        }
      }
      requests_.push_back(request);
      std::string answer;
      switch (reply) {
        case Reply::Ok:
          answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
          break;
        case Reply::Accepted:
          answer = "HTTP/1.1 202 Accepted\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          break;
        case Reply::TooLarge:
          answer =
              "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          break;
        case Reply::Garbage:
          answer = std::string("\x01\xff\xfe not a reply at all\r\n\r\n\x7f", 27);
          break;
        case Reply::Silent:
          while (recv(client, buffer, sizeof buffer, 0) > 0) {
          }  // returns when the client gives up
          break;
      }
      if (!answer.empty()) send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  std::vector<Reply> replies_;
  int listener_ = -1;
  int port_ = 0;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace vontra::test
