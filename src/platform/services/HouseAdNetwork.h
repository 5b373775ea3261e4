#pragma once
// The house advertisement network: the publisher's own advertisements, listed in an inventory
// document (`ads/house.json` in the publisher's storage) with their pictures beside it. Loading
// fetches the inventory and the advertisement's pictures through the web service, so a slow or
// missing storage means nothing loads. Showing hands the advertisement to the game's presenter.
// The house network keeps no personal data: the same advertisements go to every player.
//
// Inventory: one list per format ("interstitial", "rewarded", "rewarded_interstitial" (falls back
// to "rewarded"), "app_open", "banner", "mrec", "native"), each entry with "id", "picture" or
// "frames" (addresses inside the storage), and optionally "link" (http(s)), "title", "body",
// "action", "close_after_s", "seconds", "frame_s", "reward" {"type", "amount"}. Entries of a
// format are served in turn.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/WebService.h"

namespace tb::ads {

class HouseAdNetwork final : public AdNetwork, public EngineSystem {
  public:
    static constexpr const char* kInventory = "ads/house.json";

    // `storage` ends in "/"; `web` outlives the network.
    HouseAdNetwork(std::string storage, WebService* web);
    ~HouseAdNetwork() override;

    std::string name() const override { return "house"; }
    void Initialize(std::function<void()> done) override;
    bool initialized() const override { return initialized_; }
    void Load(Format format, const std::string& unitId, LoadDone done) override;
    void Show(const CreativePtr& ad, const Placement& where, ShowEvents events) override;
    void Hide(Format format) override;

    void SetPresenter(AdPresenter* p) override { presenter_ = p; }
    AdPresenter* presenter() const { return presenter_; }
    // No advertisement ever fills (every load fails with "no fill").
    void SetNoFill(bool noFill) { noFill_ = noFill; }

    // Parses an inventory; the entries that can be used, by format (bad ones are logged and left
    // out). Nothing when the text is not an inventory at all.
    struct Entry {
        Creative creative;
        std::vector<std::string> pictures;  // resolved addresses, in frame order
    };
    using Inventory = std::vector<std::vector<Entry>>;  // indexed by Format
    static std::optional<Inventory> ParseInventory(const std::string& text, const std::string& storage);

    size_t pendingLoads() const { return loads_.size(); }

    void BeginFrame() override;

  private:
    struct Job {
        Format format;
        std::string unitId;
        LoadDone done;
        const Entry* entry = nullptr;
        std::vector<WebRequestPtr> pictures;
    };
    void FetchInventory();
    void StartPictures(Job& job);
    // Fails the job (false) or starts its pictures (true).
    bool Pick(Job& job);

    std::string storage_;
    WebService* web_;
    AdPresenter* presenter_ = nullptr;
    std::function<void()> initDone_;
    bool initialized_ = false;
    bool noFill_ = false;
    WebRequestPtr inventoryRequest_;
    std::optional<Inventory> inventory_;
    std::string inventoryError_;
    std::vector<size_t> next_ = std::vector<size_t>(kFormatCount, 0);
    std::vector<Job> loads_;
};

}  // namespace tb::ads
