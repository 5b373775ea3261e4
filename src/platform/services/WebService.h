#pragma once
// Web requests for texts and pictures, and the device's reachability. Transfers run on libcurl's
// multi interface and are advanced and completed on the main thread at the start of each frame,
// so whatever waits on a request resumes between frames and never on another thread.
//
// Every transfer has a connect and a total time-out and a size limit; only http, https and file
// addresses are fetched, redirects only go to http(s), certificates are verified and no cookies
// are kept. Reachability stands for the device's network: always true for a file:// target;
// for an http(s) target, true when a connection to its host succeeded in the last 30 seconds
// (probed in the background every few seconds, never blocking a frame).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace tb {

class Texture;

struct WebLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds textTimeout{15000};
    std::chrono::milliseconds pictureTimeout{30000};
    size_t textBytes = size_t{1} << 20;     // 1 MiB
    size_t pictureBytes = size_t{8} << 20;  // 8 MiB; the decoder refuses more than 16 megapixels
    std::chrono::milliseconds probePeriod{10000};
    std::chrono::milliseconds reachableFor{30000};
};

// One request. Its state is shared with the service, so whoever started it may drop it at any
// time; the service completes it at the start of a frame.
class WebRequest {
  public:
    enum class Kind { Text, Picture };
    bool isDone() const { return done_; }
    // No answer at all: refused address, offline, no connection, time-out, cut short, too large.
    bool isNetworkError() const { return networkError_; }
    // The server answered with a status of 400 or more (the body is still kept).
    bool isProtocolError() const { return protocolError_; }
    bool failed() const { return networkError_ || protocolError_; }
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& url() const { return url_; }
    const std::string& text() const { return body_; }
    // Picture requests: the decoded picture, or null when the bytes were not one.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    friend class WebService;
    Kind kind_ = Kind::Text;
    std::string url_;
    std::string body_;
    std::string error_;
    std::shared_ptr<Texture> texture_;
    long status_ = 0;
    bool done_ = false;
    bool networkError_ = false;
    bool protocolError_ = false;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

class WebService final : public EngineSystem {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit WebService(WebLimits limits = {});
    ~WebService() override;
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // The service installed last (null while there is none).
    static WebService* Current() { return current_; }

    WebRequestPtr GetText(const std::string& url);
    WebRequestPtr GetPicture(const std::string& url);
    size_t inFlight() const;

    // What reachability is measured against (the game's storage); file:// is always reachable.
    void SetReachabilityTarget(const std::string& url);
    const std::string& reachabilityTarget() const { return target_; }
    // No network at all: nothing is reachable and every request fails at once.
    void SetOffline(bool offline);
    bool offline() const { return offline_; }
    bool IsReachable() const;
    // Whether reachability has an answer yet (file:// and offline at once; http(s) once the first
    // probe has finished).
    bool reachabilityKnown() const;

    // Advances the transfers and completes the finished ones; the engine calls it at the start
    // of each frame, tests without an engine call it themselves.
    void Poll();
    void BeginFrame() override { Poll(); }

    // Tests move time on without waiting.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

  private:
    struct Transfer;
    WebRequestPtr Start(const std::string& url, WebRequest::Kind kind);
    void StartProbe();
    void Finish(Transfer& t, int curlCode);
    void FinishProbe(int curlCode);
    std::chrono::steady_clock::time_point Now() const { return clock_(); }
    bool TargetIsHttp() const;
    std::shared_ptr<Texture> DecodePicture(const std::string& bytes);

    // The pages fetch their pictures again on every visit (the publisher may have changed them),
    // and most come back byte for byte the same: those are not decoded again. An entry keeps the
    // bytes it was decoded from (the one copy, shared with the picture, which decodes its pixels
    // from them again when drawn) and is used only for exactly those bytes.
    struct DecodedPicture {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        std::shared_ptr<Texture> texture;
    };
    static constexpr size_t kDecodedPixelBudget = 16u << 20;  // decoded bytes kept at the most
    std::vector<DecodedPicture> decoded_;                     // the most recently used last
    size_t decodedPixels_ = 0;

    static inline WebService* current_ = nullptr;
    WebLimits limits_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    void* probe_ = nullptr;  // CURL* of the reachability probe under way
    std::string target_;
    bool offline_ = false;
    bool probed_ = false;
    bool everConnected_ = false;
    std::chrono::steady_clock::time_point lastConnect_{};
    std::chrono::steady_clock::time_point lastProbe_{};
    Clock clock_;
};

}  // namespace tb
