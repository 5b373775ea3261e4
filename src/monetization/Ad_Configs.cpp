/*
 * Builds the settings record and puts its changeable fields back to built-in values. The
 * constructor copies the authored designs and lists, and labels each table slot with the enum
 * value equal to its index. InitValues uses the same enum-to-index mapping to switch single slots
 * on. It leaves the authored fields alone, so they keep their values through any number of resets.
 */
#include "monetization/Ad_Configs.h"

#include "platform/Log.h"
#include "platform/services/AppServices.h"

namespace tb {

namespace {
// The separator is left out while s is empty, so slots A (on) and B (off) give [A:1, B:0].
std::string Table(const std::array<Ad_ButtonAction, AdEnums::kActiontypes>& t) {
    std::string s;
    for (const Ad_ButtonAction& a : t)
        s += std::string(s.empty() ? "" : ", ") + AdEnums::Name(a.CurrentAction) + ":" +
             (a.IsActive ? "1" : "0");
    return "[" + s + "]";
}
}  // namespace

Ad_Configs::Ad_Configs() : Ad_Configs(Authored{}) {}

Ad_Configs::Ad_Configs(const Authored& a)
    : SharePopDesign(a.SharePopDesign),
      WatchToUnlockPopDesign(a.WatchToUnlockPopDesign),
      GiftBoxPopDesign(a.GiftBoxPopDesign),
      DailyGiftsPopDesign(a.DailyGiftsPopDesign),
      OfflineEarningsPopDesign(a.OfflineEarningsPopDesign),
      CoinsAddedPopDesign(a.CoinsAddedPopDesign),
      GiftBoxCoinsList(a.GiftBoxCoinsList),
      AdPriorityList(a.AdPriorityList) {
    // Without this, each slot would keep the default label, Launch_Ad.
    for (int i = 0; i < AdEnums::kActiontypes; ++i)
        M_Ad_ButtonAction[static_cast<size_t>(i)].CurrentAction = static_cast<AdEnums::Actiontype>(i);
    for (int i = 0; i < AdEnums::kPageTypes; ++i)
        M_Ad_BannerAtPage[static_cast<size_t>(i)].CurrentPage = static_cast<AdEnums::PageType>(i);
}

// The reset also logs and reads the version, so both services must still be usable when the record
// is destroyed.
Ad_Configs::~Ad_Configs() {
    InitValues();
}

void Ad_Configs::OnLoaded() {
    LocalVersion = AppServices::version();
    InitValues();
}

void Ad_Configs::InitValues() {
    LocalVersion = AppServices::version();
    AdDelay = 20;
    LastAdShownTime = -20.f;
    AdStartFromlvl = 0;
    IsDebugOn = 1;
    IsAdsOn = 1;
    IsMenuAdOn = 1;
    LiveVersion = "-1";
    IsNativeAdOn = 0;
    WatchToUnlockPopList_LC.clear();
    WatchToUnlockPopList_LF.clear();
    GiftPopInLevels.clear();
    RatingPopInLevels = {2, 5};
    SharingPopInLevels = {500};
    MenuAdImgLink.clear();
    MenuAdLinkTo.clear();
    ExitAdImgLink.clear();
    ExitAdLinkTo.clear();
    MenuAdUrl.clear();
    MgImgLinkList.clear();
    MgLinkToList.clear();
    // Logged before the flags are cleared below, so the line shows the state being discarded.
    log::Info("button actions ={}", Table(M_Ad_ButtonAction));
    log::Info("count={}", M_Ad_ButtonAction.size());
    for (Ad_ButtonAction& a : M_Ad_ButtonAction) a.IsActive = false;
    M_Ad_ButtonAction[static_cast<size_t>(AdEnums::Actiontype::Lvl_Win)].IsActive = true;
    M_Ad_ButtonAction[static_cast<size_t>(AdEnums::Actiontype::Lvl_Fail)].IsActive = true;
    for (Ad_BannerAtPage& b : M_Ad_BannerAtPage) b.IsActive = false;
    M_Ad_BannerAtPage[static_cast<size_t>(AdEnums::PageType::Pause)].IsActive = true;
    RotationAdsList = {1, 2};
    RotationVideoAdsList = {1, 2};
    RotationBannerAdsList = {1, 2};
    IsRwdAdBreakEnabled = 0;
}

}  // namespace tb
