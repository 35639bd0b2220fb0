#include "online/web_service.h"

#include "online/result_payload.h"
#include "platform/game_recording_source.h"
#include "platform/http_client.h"

namespace vontra {

namespace {

std::string ServiceUrl(std::string_view host, std::string_view request, std::string_view payload) {
  std::string url(host);
  url += "/cgi/version.pl?";
  url += request;
  url += "&prg=Vontra&inf=";
  url += EncodeBase32(EncodeBits(payload));
  return url;
}

}  // namespace

std::string ResultRequestUrl(std::string_view host, std::string_view payload) {
  return ServiceUrl(host, "hs", payload);
}

std::string RecordingUploadUrl(std::string_view host, std::string_view payload) {
  return ServiceUrl(host, "replay", payload);
}

std::string WorldTableUrl(std::string_view host) {
  return std::string(host) + "/cgi/version.pl?prg=Vontra&show&type=0";
}

std::string HomePageUrl(std::string_view host) {
  return std::string(host);
}

const std::vector<std::string>& ResultRequestHeaders() {
  static const std::vector<std::string> kHeaders = {
      "Accept: text/html, */*",
      "Content-Type: text/html",
      "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
  };
  return kHeaders;
}

const std::vector<std::string>& RecordingUploadHeaders() {
  static const std::vector<std::string> kHeaders = {
      "Accept: text/html, */*",
      "Content-Type: application/x-vontra-recording",
      "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
  };
  return kHeaders;
}

void SendResult(IHttpClient& http, std::string_view host, std::string_view playerName,
                int32_t score, std::string_view extraText, IGameRecordingSource* recording) {
  try {
    const std::string payload = BuildResultPayload(playerName, score, extraText);
    // The outcome changes nothing for the player.
    const bool answered = http.Get(ResultRequestUrl(host, payload), ResultRequestHeaders());
    // A service that did not take the result has nothing to attach a recording to, and a dead
    // one would only make the player wait a second time.
    if (!answered || recording == nullptr) return;
    // Taken after the GET, so the recording holds the request's outcome as the game saw it.
    const std::vector<uint8_t> body = recording->Snapshot();
    if (body.empty()) return;
    http.Post(RecordingUploadUrl(host, payload), RecordingUploadHeaders(), body);
  } catch (...) {
    // Nothing a submission does may reach the game.
  }
}

}  // namespace vontra
