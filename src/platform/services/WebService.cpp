/*
 * Runs downloads through one curl multi handle without blocking. GetText and GetPicture go through
 * Start, which returns a request at once; Poll must then be called repeatedly, since it alone
 * moves transfers forward and lets Finish fill in the result. A separate connect-only probe, also
 * driven by Poll, tells whether the target host can be reached. Nothing here locks its state, so a
 * service and its requests belong to one thread.
 */
#include "platform/services/WebService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <span>

#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/AppServices.h"
#include "platform/ui/RawImage.h"

namespace tb {

namespace {

void GlobalInit() {
    // curl's global setup must come before other curl calls; the flag keeps further services from
    // repeating it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size() + 3) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return url.substr(scheme.size(), 3) == "://";
}

bool IsFetchable(std::string_view url) {
    return HasScheme(url, "http") || HasScheme(url, "https") || HasScheme(url, "file");
}

std::string UserAgent() {
    std::string name = AppServices::productName();
    // A space would split the product name in the User-Agent header: "My Game" is sent as
    // "My-Game".
    std::replace(name.begin(), name.end(), ' ', '-');
    return (name.empty() ? std::string("game") : name) + "/" + AppServices::version();
}

}  // namespace

// Ties one curl handle to its request. curl keeps raw pointers to this object and to errorText, so
// it must not move while the transfer lives; that is why it is held by unique_ptr.
struct WebService::Transfer {
    WebRequestPtr request;
    CURL* easy = nullptr;
    size_t limit = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t n, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t bytes = size * n;
        // Tested before appending, so the body may reach the limit exactly but never pass it.
        if (t->request->body_.size() + bytes > t->limit) {
            t->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->request->body_.append(data, bytes);
        return bytes;
    }
};

WebService::WebService(WebLimits limits) : limits_(limits) {
    GlobalInit();
    multi_ = curl_multi_init();
    clock_ = [] { return std::chrono::steady_clock::now(); };
    current_ = this;
}

// Each easy handle leaves the multi handle before it is freed, and the multi handle goes last, as
// curl requires. The Transfer objects are released only after their handles, which point into
// them.
WebService::~WebService() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    if (probe_) {
        curl_multi_remove_handle(multi, static_cast<CURL*>(probe_));
        curl_easy_cleanup(static_cast<CURL*>(probe_));
    }
    curl_multi_cleanup(multi);
    if (current_ == this) current_ = nullptr;
}

WebRequestPtr WebService::GetText(const std::string& url) {
    return Start(url, WebRequest::Kind::Text);
}

WebRequestPtr WebService::GetPicture(const std::string& url) {
    return Start(url, WebRequest::Kind::Picture);
}

size_t WebService::inFlight() const {
    return transfers_.size();
}

WebRequestPtr WebService::Start(const std::string& url, WebRequest::Kind kind) {
    auto req = std::make_shared<WebRequest>();
    req->kind_ = kind;
    req->url_ = url;
    // A refusal still yields a request, already done and marked as a network error, so callers
    // need no null check.
    const auto refuse = [&](std::string why) {
        req->networkError_ = true;
        req->error_ = std::move(why);
        req->done_ = true;
        log::Error("---------- web request for '{}' refused: {}", url, req->error_);
        return req;
    };
    if (offline_) return refuse("the device is offline");
    if (!IsFetchable(url)) return refuse("only http, https and file addresses are fetched");

    auto t = std::make_unique<Transfer>();
    t->request = req;
    t->limit = kind == WebRequest::Kind::Text ? limits_.textBytes : limits_.pictureBytes;
    CURL* e = curl_easy_init();
    if (!e) return refuse("no transfer handle");
    t->easy = e;
    const auto total = kind == WebRequest::Kind::Text ? limits_.textTimeout : limits_.pictureTimeout;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // Narrower than the list for the first address: a redirect from a web server cannot lead to a
    // local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    // Stops early when the size is announced up front; Transfer::Write enforces the same limit
    // when it is not.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // curl copies string options, so the temporary may end with this statement.
    curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent().c_str());
    // No cookie engine is switched on: nothing is sent or kept between requests.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        // The handle is not in the multi handle yet, so freeing it is enough; t goes away on
        // return.
        curl_easy_cleanup(e);
        return refuse("the transfer could not be queued");
    }
    transfers_.push_back(std::move(t));
    return req;
}

void WebService::SetReachabilityTarget(const std::string& url) {
    target_ = url;
    probed_ = false;
    // Forgets the old host's success, so it cannot vouch for the new one. The running probe is
    // dropped for the same reason.
    everConnected_ = false;
    if (probe_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(probe_));
        curl_easy_cleanup(static_cast<CURL*>(probe_));
        probe_ = nullptr;
    }
    if (TargetIsHttp() && !offline_) StartProbe();
}

void WebService::SetOffline(bool offline) {
    // Affects new requests and probes only; Poll still completes transfers already under way.
    offline_ = offline;
}

bool WebService::TargetIsHttp() const {
    return HasScheme(target_, "http") || HasScheme(target_, "https");
}

// A file target counts as reachable whenever the service is not offline. An http(s) target needs a
// successful contact no older than reachableFor.
bool WebService::IsReachable() const {
    if (offline_) return false;
    if (HasScheme(target_, "file")) return true;
    if (!TargetIsHttp() || !everConnected_) return false;
    return Now() - lastConnect_ <= limits_.reachableFor;
}

// False only while an http(s) target still waits for its first probe to end, so callers can tell
// "not yet known" from "unreachable".
bool WebService::reachabilityKnown() const {
    return offline_ || !TargetIsHttp() || probed_;
}

void WebService::StartProbe() {
    CURL* e = curl_easy_init();
    if (!e) return;
    // A connection to the host and nothing more: no request is sent.
    curl_easy_setopt(e, CURLOPT_URL, target_.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_PRIVATE, nullptr);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return;
    }
    probe_ = e;
    // The period counts from the start of a probe. The early returns above leave this time alone,
    // so the next Poll may try again.
    lastProbe_ = Now();
}

void WebService::FinishProbe(int code) {
    // A failed probe also gives an answer, but it leaves lastConnect_ as it was: an earlier
    // success holds until reachableFor has passed.
    probed_ = true;
    if (code == CURLE_OK) {
        everConnected_ = true;
        lastConnect_ = Now();
    }
}

// Reuses the texture when the same bytes were decoded before. decoded_ runs from least to most
// recently used, and decodedPixels_ must equal the sum of its entries' sizes.
std::shared_ptr<Texture> WebService::DecodePicture(const std::string& body) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    auto hit = std::find_if(decoded_.begin(), decoded_.end(), [&](const DecodedPicture& d) {
        return d.bytes->size() == body.size() && std::equal(d.bytes->begin(), d.bytes->end(), bytes);
    });
    if (hit != decoded_.end()) {
        // Moves the hit to the back: with A, B, C and a hit on A the order becomes B, C, A.
        std::rotate(hit, hit + 1, decoded_.end());
        return decoded_.back().texture;
    }
    auto file = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + body.size());
    std::shared_ptr<Texture> texture = ui::RawImage::Decode(file);
    if (!texture) return texture;
    const auto pixels = [](const DecodedPicture& d) {
        // The budget is in bytes, four per pixel: 1024 x 1024 counts as 4194304.
        return static_cast<size_t>(d.texture->width()) * static_cast<size_t>(d.texture->height()) * 4;
    };
    DecodedPicture entry{std::move(file), texture};
    // A picture larger than the whole budget is returned but not kept; adding it would push out
    // every entry, itself included.
    if (pixels(entry) > kDecodedPixelBudget) return texture;
    decodedPixels_ += pixels(entry);
    decoded_.push_back(std::move(entry));
    // Evicts from the front. The new entry is last and fits by itself, so the loop stops before
    // reaching it.
    while (decodedPixels_ > kDecodedPixelBudget) {
        decodedPixels_ -= pixels(decoded_.front());
        decoded_.erase(decoded_.begin());
    }
    return texture;
}

// Needs the easy handle still alive, because the status is read from it. done_ is set last, when
// the other fields are complete.
void WebService::Finish(Transfer& t, int code) {
    WebRequest& r = *t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = status;
    if (code != CURLE_OK) {
        r.networkError_ = true;
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error_ = "the answer is larger than " + std::to_string(t.limit) + " bytes";
        else
            r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(code));
        // Part of an answer may have arrived; it is dropped so that it cannot be taken for a whole
        // one.
        r.body_.clear();
    } else if (status >= 400) {
        r.protocolError_ = true;
        r.error_ = "HTTP/1.1 " + std::to_string(status);
    }
    // Any answer from an http(s) server shows that the network is there.
    if (status > 0 && TargetIsHttp()) {
        everConnected_ = true;
        lastConnect_ = Now();
    }
    if (!r.failed() && r.kind_ == WebRequest::Kind::Picture) {
        r.texture_ = DecodePicture(r.body_);
        if (!r.texture_) {
            r.networkError_ = true;
            r.error_ = "the answer is not a picture";
        }
        r.body_.clear();
        r.body_.shrink_to_fit();
    }
    r.done_ = true;
}

void WebService::Poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (TargetIsHttp() && !offline_ && !probe_ && Now() - lastProbe_ >= limits_.probePeriod) StartProbe();
    // A probe alone is reason enough to go on, even with no downloads.
    if (transfers_.empty() && !probe_) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        // The message is invalid once its handle is removed, so handle and result are copied
        // first.
        CURL* e = m->easy_handle;
        const int code = m->data.result;
        curl_multi_remove_handle(multi, e);
        if (e == probe_) {
            curl_easy_cleanup(e);
            probe_ = nullptr;
            FinishProbe(code);
            continue;
        }
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [e](const std::unique_ptr<Transfer>& t) { return t->easy == e; });
        if (it == transfers_.end()) {
            curl_easy_cleanup(e);
            continue;
        }
        // Taken out of the list before Finish, so inFlight no longer counts it; the local pointer
        // keeps it alive until its handle is freed.
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        Finish(*t, code);
        curl_easy_cleanup(t->easy);
    }
}

}  // namespace tb
