/*
 * Serves advertisements from a JSON inventory fetched through the web service. Load queues a job,
 * and BeginFrame moves jobs on: first the inventory arrives, then Pick gives each waiting job an
 * entry and starts its pictures, and once these are done the job's callback gets a finished
 * advertisement or an error. BeginFrame must therefore run regularly for queued loads to be
 * answered. Show and Hide only pass requests on to the presenter.
 */
#include "platform/services/HouseAdNetwork.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Log.h"
#include "platform/services/AppServices.h"
#include "platform/services/WebAddress.h"

namespace tb::ads {

using json = nlohmann::json;

// These names are also the keys ParseInventory looks up, so changing one stops existing
// inventories from matching.
const char* FormatName(Format f) {
    switch (f) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::RewardedInterstitial:
            return "rewarded_interstitial";
        case Format::AppOpen:
            return "app_open";
        case Format::Banner:
            return "banner";
        case Format::Mrec:
            return "mrec";
        case Format::Native:
            return "native";
    }
    return "?";
}

bool IsFullScreen(Format f) {
    return f == Format::Interstitial || f == Format::Rewarded || f == Format::RewardedInterstitial ||
           f == Format::AppOpen;
}

namespace {
// A missing key and a value of the wrong type both give an empty string, so a badly typed field
// does not throw.
std::string Str(const json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
float Num(const json& o, const char* key, float fallback) {
    const auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

HouseAdNetwork::HouseAdNetwork(std::string storage, WebService* web)
    : storage_(std::move(storage)), web_(web) {}

HouseAdNetwork::~HouseAdNetwork() {
    Uninstall(this);
}

// Only text that is not a JSON object gives nullopt. Missing lists and unusable entries are passed
// over, so an object without a usable entry still gives an inventory, with empty lists.
std::optional<HouseAdNetwork::Inventory> HouseAdNetwork::ParseInventory(const std::string& text,
                                                                        const std::string& storage) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // There is a list for each format, even when it stays empty, because Pick indexes by format
    // without checking the size.
    Inventory inv(kFormatCount);
    for (int f = 0; f < kFormatCount; ++f) {
        const auto format = static_cast<Format>(f);
        auto list = doc.find(FormatName(format));
        // The fallback applies when the list is missing or not an array; an empty array counts as
        // present and stays empty. Entries taken from the rewarded list still get the format
        // RewardedInterstitial.
        if (format == Format::RewardedInterstitial && (list == doc.end() || !list->is_array()))
            list = doc.find(FormatName(Format::Rewarded));
        if (list == doc.end() || !list->is_array()) continue;
        for (const json& e : *list) {
            if (!e.is_object()) continue;
            Entry entry;
            Creative& c = entry.creative;
            c.format = format;
            c.id = Str(e, "id");
            c.title = Str(e, "title");
            c.body = Str(e, "body");
            c.action = Str(e, "action");
            c.link = Str(e, "link");
            // A bad link costs the entry only its link; the advertisement itself stays usable.
            if (!c.link.empty() && !AppServices::IsOpenableAddress(c.link)) {
                log::Error("house advertisement '{}': link '{}' is not an http(s) address; no link", c.id,
                           c.link);
                c.link.clear();
            }
            // Missing values take the defaults and low ones are raised: a "close_after_s" of -1
            // becomes 0, and a "frame_s" of 0 becomes 0.05, so the frame time stays above zero.
            c.closeAfter = std::max(0.f, Num(e, "close_after_s", 2.f));
            c.seconds = std::max(0.f, Num(e, "seconds", 0.f));
            c.frameSeconds = std::max(0.05f, Num(e, "frame_s", 0.25f));
            if (const auto r = e.find("reward"); r != e.end() && r->is_object()) {
                c.reward.type = Str(*r, "type");
                c.reward.amount = Num(*r, "amount", 0);
            }
            std::vector<std::string> names;
            // "picture" comes first and "frames" follow: picture a with frames b and c gives the
            // order a, b, c.
            if (const std::string p = Str(e, "picture"); !p.empty()) names.push_back(p);
            if (const auto fr = e.find("frames"); fr != e.end() && fr->is_array())
                for (const json& n : *fr)
                    if (n.is_string()) names.push_back(n.get<std::string>());
            // An entry without pictures is left out, and one address outside the storage drops the
            // whole entry, not just that frame.
            bool ok = !names.empty();
            for (const std::string& n : names) {
                const auto address = web::ResolveInStorage(n, storage);
                if (!address) {
                    log::Error("house advertisement '{}': picture '{}' is outside the storage", c.id, n);
                    ok = false;
                    break;
                }
                entry.pictures.push_back(*address);
            }
            if (!ok) continue;
            inv[static_cast<size_t>(f)].push_back(std::move(entry));
        }
    }
    return inv;
}

void HouseAdNetwork::FetchInventory() {
    // Allows one request at a time and none once an inventory is held. After a failure both are
    // empty, so the next Load tries again.
    if (inventoryRequest_ || inventory_) return;
    if (!web_) {
        inventoryError_ = "no web service";
        return;
    }
    inventoryRequest_ = web_->GetText(storage_ + kInventory);
}

// `done` runs inside this call when there is nothing to wait for, otherwise from BeginFrame. It
// reports that the attempt is over, not that an inventory was obtained.
void HouseAdNetwork::Initialize(std::function<void()> done) {
    initDone_ = std::move(done);
    FetchInventory();
    if (!inventoryRequest_) {  // nothing to wait for
        initialized_ = true;
        // The member is emptied before the call, so the callback runs once and may itself call
        // Initialize.
        if (auto d = std::exchange(initDone_, nullptr)) d();
    }
}

// Failures known at once are reported through `done` before this returns. Other jobs are queued
// and answered from BeginFrame, even if their pictures are ready immediately.
void HouseAdNetwork::Load(Format format, const std::string& unitId, LoadDone done) {
    Job job{format, unitId, std::move(done), nullptr, {}};
    if (noFill_) {
        job.done(nullptr, "no fill");
        return;
    }
    if (!inventory_) FetchInventory();
    // When Pick returns false it has already called `done`, so the job must not be queued or
    // reported again.
    if (inventory_ && !Pick(job)) return;
    if (!inventory_ && !inventoryRequest_) {
        job.done(nullptr, inventoryError_.empty() ? "no inventory" : inventoryError_);
        return;
    }
    // Without an inventory the job is queued with a null entry, which marks it as waiting for one.
    loads_.push_back(std::move(job));
}

bool HouseAdNetwork::Pick(Job& job) {
    const auto& list = (*inventory_)[static_cast<size_t>(job.format)];
    if (list.empty()) {
        job.done(nullptr, std::string("no fill: the inventory has no ") + FormatName(job.format));
        return false;
    }
    // The counter selects entries in turn: with three entries, counts 0, 1, 2, 3 give entries 0,
    // 1, 2, 0. It advances at the pick, so after a picture failure the next load tries the
    // following entry.
    size_t& n = next_[static_cast<size_t>(job.format)];
    // Points into inventory_, which stays valid because FetchInventory requests nothing more once
    // an inventory is held.
    job.entry = &list[n % list.size()];
    ++n;
    StartPictures(job);
    return true;
}

void HouseAdNetwork::StartPictures(Job& job) {
    // Requests are stored in the order of the entry's addresses, which later becomes the frame
    // order. web_ is not null here, since an inventory can only have come through it.
    for (const std::string& address : job.entry->pictures) job.pictures.push_back(web_->GetPicture(address));
}

void HouseAdNetwork::BeginFrame() {
    if (inventoryRequest_ && inventoryRequest_->isDone()) {
        const WebRequestPtr r = std::exchange(inventoryRequest_, nullptr);
        if (r->failed()) {
            inventoryError_ = "inventory not fetched: " +
                              (r->error().empty() ? "status " + std::to_string(r->status()) : r->error());
        } else if (auto inv = ParseInventory(r->text(), storage_)) {
            inventory_ = std::move(inv);
            // Clears the message of an earlier failed attempt, which would otherwise be logged
            // below as if this one had failed.
            inventoryError_.clear();
        } else {
            inventoryError_ = "inventory is not a JSON object";
        }
        if (!inventoryError_.empty()) log::Error("house advertisements: {}", inventoryError_);
        initialized_ = true;
        if (auto d = std::exchange(initDone_, nullptr)) d();
        // Loads that waited for the inventory pick their advertisement now, or fail.
        std::vector<Job> waiting;
        // Callbacks may call Load, which appends to loads_, so the waiting jobs are moved to a
        // separate list before the loop.
        waiting.swap(loads_);
        for (Job& job : waiting) {
            // Already has its entry, for example from a Load made inside the callback above;
            // picking again would skip an advertisement and request pictures twice.
            if (job.entry) {
                loads_.push_back(std::move(job));
            } else if (!inventory_) {
                job.done(nullptr, inventoryError_);
            } else if (Pick(job)) {
                loads_.push_back(std::move(job));
            }
        }
    }
    // Finished jobs leave loads_ before their callbacks run, so a callback can start another load
    // without disturbing this loop.
    std::vector<Job> finished;
    for (size_t i = 0; i < loads_.size();) {
        Job& job = loads_[i];
        // A job without an entry has no pictures either and would otherwise look complete.
        bool all = job.entry != nullptr;
        for (const WebRequestPtr& p : job.pictures) all = all && p->isDone();
        if (!all) {
            ++i;
            continue;
        }
        finished.push_back(std::move(job));
        // The index stays put after the removal, because the next job has moved into this place.
        loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (Job& job : finished) {
        std::string error;
        // Each load gets its own copy, so the unit id and textures do not alter the inventory
        // entry, which may be served again.
        auto ad = std::make_shared<Creative>(job.entry->creative);
        ad->unitId = job.unitId;
        for (const WebRequestPtr& p : job.pictures) {
            // One failed picture fails the whole load: if the second of three is missing, the
            // caller gets an error and no partial advertisement.
            if (p->failed() || !p->texture()) {
                error = "picture " + p->url() +
                        " not fetched: " + (p->error().empty() ? "not a picture" : p->error());
                break;
            }
            ad->frames.push_back(p->texture());
        }
        if (error.empty())
            job.done(std::move(ad), "");
        else
            job.done(nullptr, error);
    }
}

void HouseAdNetwork::Show(const CreativePtr& ad, const Placement& where, ShowEvents events) {
    if (!ad) {
        if (events.failedToShow) events.failedToShow("no advertisement");
        return;
    }
    if (!presenter_) {
        if (events.failedToShow) events.failedToShow("nothing draws the house advertisements here");
        return;
    }
    // From here the presenter holds the events; the two failures above are the only ones reported
    // by this method itself.
    presenter_->Present(ad, where, std::move(events));
}

void HouseAdNetwork::Hide(Format format) {
    if (presenter_) presenter_->Remove(format);
}

}  // namespace tb::ads
