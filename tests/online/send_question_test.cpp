// The send question answered Yes at the end of a game, with the real HTTP client aimed at a
// loopback server: the result and the game's recording arrive, and a server that answers badly
// or not at all leaves the game going on, back on the main menu, within the request's time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/message_window.h"
#include "online/fixed_recording.h"
#include "online/loopback_server.h"
#include "online/web_service.h"
#include "platform/posix/curl_http_client.h"
#include "support/headless_game.h"

namespace vontra {
namespace {

using test::LoopbackServer;
using Reply = LoopbackServer::Reply;

// The real client, with the configured service host swapped for the test's server.
class RedirectingClient : public IHttpClient {
 public:
  // The game's own sending code runs unchanged through the real client, while its requests land on
  // the loopback server.
  explicit RedirectingClient(std::string host) : host_(std::move(host)) {}
  bool Get(const std::string& url, const std::vector<std::string>& headers) override {
    return client_.Get(Redirect(url), headers);
  }
  bool Post(const std::string& url, const std::vector<std::string>& headers,
            const std::vector<uint8_t>& body) override {
    return client_.Post(Redirect(url), headers, body);
  }

 private:
  std::string Redirect(const std::string& url) const {
    const std::string configured(ServiceHost());
    if (url.rfind(configured, 0) != 0) return url;
    return host_ + url.substr(configured.size());
  }

  std::string host_;
  CurlHttpClient client_;
};

void ClickSlot(HeadlessGame& game, int slot) {
  ASSERT_TRUE(game.ClickSlot(slot)) << "slot " << slot;
}

// A fresh InputStateSet is filled by the lambda, so a press holds exactly the keys the caller sets
// and nothing left from an earlier press.
void Press(HeadlessGame& game, void (*hold)(InputStateSet&)) {
  InputStateSet keys;
  hold(keys);
  game.Press(keys);
}

// Car choice, race 1, a score for the table, the end-race question, the name: the send
// question is open.
void PlayToSendQuestion(HeadlessGame& game) {
  TMForm& form = game.Form();
  // Create runs here, after the test has set the game's options and recording source, so the game
  // starts with them in place.
  game.Create();
  // The slots are clicked only once the menu's intro phase has reached 0.
  ASSERT_TRUE(game.RunUntil([&] { return form.MenuIntroPhase == 0; }, 3000));
  ClickSlot(game, 1);
  ClickSlot(game, 7);
  ASSERT_EQ(form.ScreenState, ScreenStates::kRace);
  ASSERT_TRUE(game.RunUntil([&] { return form.WindowKind == WindowKinds::kNone; }, 1000));
  // The score is set directly so that it reaches the table and the name entry follows.
  form.Score = 123456;
  // Escape raises the end-race question and Yes answers it, which opens the name entry checked
  // below.
  Press(game, [](InputStateSet& k) { k.Escape = true; });
  Press(game, [](InputStateSet& k) { k.Yes = true; });
  ASSERT_EQ(form.WindowKind, WindowKinds::kNameEntry);
  // The name is typed as byte codes and ended with 13, a carriage return. One tick then lets the
  // game replace name entry with the send question.
  for (char c : std::string("Max")) game.Type(static_cast<uint8_t>(c));
  game.Type(13);
  game.RunTicks(1);
  ASSERT_EQ(form.WindowKind, WindowKinds::kSendQuestion);
}

// Http is a factory, so each client the game creates is a new RedirectingClient aimed at the same
// host.
HeadlessGame::Options RedirectedTo(const std::string& host) {
  HeadlessGame::Options options;
  options.Http = [host] { return std::make_unique<RedirectingClient>(host); };
  return options;
}

TEST(SendQuestion, YesSendsTheResultThenTheGamesRecording) {
  LoopbackServer server({Reply::Ok, Reply::Accepted});
  HeadlessGame game(RedirectedTo(server.Host()));
  auto recording = std::make_unique<test::FixedRecording>(test::RecordingLikeBytes());
  // The raw pointer keeps access to the snapshot count after ownership moves into the platform.
  test::FixedRecording* source = recording.get();
  game.Platform().platform.recording = std::move(recording);
  PlayToSendQuestion(game);
  Press(game, [](InputStateSet& k) { k.Yes = true; });
  // The send finishes inside the Yes press, so the game is already on the main menu when Press
  // returns.
  EXPECT_EQ(game.Form().ScreenState, ScreenStates::kMainMenu);

  // One snapshot per send: the recording is taken once, after the result's GET.
  EXPECT_EQ(source->Snapshots(), 1);
  const auto& requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::string get = "GET /cgi/version.pl?hs&prg=Vontra&inf=";
  const std::string post = "POST /cgi/version.pl?replay&prg=Vontra&inf=";
  ASSERT_EQ(requests[0].rfind(get, 0), 0u) << requests[0];
  ASSERT_EQ(requests[1].rfind(post, 0), 0u) << requests[1].substr(0, 200);
  // The payload runs to the first space after the prefix, which is the space before "HTTP/1.1".
  const std::string inf =
      requests[0].substr(get.size(), requests[0].find(' ', get.size()) - get.size());
  EXPECT_EQ(requests[1].substr(post.size(), requests[1].find(' ', post.size()) - post.size()), inf);
  const auto bytes = test::RecordingLikeBytes();
  const std::string& upload = requests[1];
  EXPECT_EQ(upload.substr(upload.find("\r\n\r\n") + 4), std::string(bytes.begin(), bytes.end()));
}

TEST(SendQuestion, AServerThatFailsLeavesTheGameOnTheMenuWithinTheTimeOut) {
  struct Case {
    const char* what;
    std::vector<Reply> replies;  // empty: nothing listens
    bool recorded;
    double atMostSeconds;
  };
  const std::vector<Case> cases = {
      {"silent", {Reply::Silent}, false, 6.0},
      {"garbage", {Reply::Garbage}, false, 2.0},
      {"refused", {}, false, 2.0},
      {"silent, with a recording", {Reply::Silent, Reply::Accepted}, true, 6.0},
      {"silent upload", {Reply::Ok, Reply::Silent}, true, 6.0},
      {"upload refused as too large", {Reply::Ok, Reply::TooLarge}, true, 2.0},
  };
  // The 6-second cases each involve a Silent reply and allow one timed-out wait. The others must
  // be back within 2 seconds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto server = c.replies.empty() ? nullptr : std::make_unique<LoopbackServer>(c.replies);
    const std::string host = server ? server->Host() : LoopbackServer::RefusingHost();
    HeadlessGame game(RedirectedTo(host));
    // Only the recorded cases install a 200000-byte recording source; the others send the result
    // alone.
    if (c.recorded) {
      game.Platform().platform.recording =
          std::make_unique<test::FixedRecording>(test::RecordingLikeBytes(200000));
    }
    PlayToSendQuestion(game);
    TMForm& form = game.Form();

    const auto start = std::chrono::steady_clock::now();
    Press(game, [](InputStateSet& k) { k.Yes = true; });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The measured time goes to standard output for reading in the log; only the EXPECT below
    // checks it.
    std::printf("[ %s server ] back on the menu after %.2f s\n", c.what, seconds);
    EXPECT_LT(seconds, c.atMostSeconds);
    EXPECT_EQ(form.ScreenState, ScreenStates::kMainMenu);
    EXPECT_EQ(form.WindowKind, WindowKinds::kNone);
    // No player car remains, so the race was left entirely and not merely covered by the menu.
    EXPECT_EQ(form.PlayerCar, nullptr);
    if (server) {
      // at(0) throws if no request arrived, which turns a missing GET into a test failure rather
      // than undefined access.
      EXPECT_EQ(server->Requests().at(0).rfind("GET /cgi/version.pl?hs&prg=Vontra&inf=", 0), 0u);
    }
    // The game goes on: the menu's intro runs to its end and the high-score screen follows.
    EXPECT_TRUE(game.RunUntil([&] { return form.ScreenState == ScreenStates::kHighScores; }, 3000));
  }
}

}  // namespace
}  // namespace vontra
