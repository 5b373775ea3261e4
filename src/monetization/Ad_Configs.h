#pragma once
// The one settings record of the monetization framework. It ships with the game (the authored
// values below), is put back to its built-in values (InitValues) when it is loaded, when it goes
// and when the controller is disabled, and is then filled from the two remote documents. The
// controller holds it as M_Ad_Configs; everything else reaches it through the controller.
#include <array>
#include <string>
#include <vector>

#include "monetization/AdEnums.h"

namespace tb {

struct Ad_ButtonAction {
    AdEnums::Actiontype CurrentAction = AdEnums::Actiontype::Launch_Ad;
    bool IsActive = false;
};

struct Ad_BannerAtPage {
    AdEnums::PageType CurrentPage = AdEnums::PageType::Menu;
    bool IsActive = false;
};

class Ad_Configs {
  public:
    // What is authored with the game's content and survives every reset.
    struct Authored {
        float SharePopDesign = 1.f;
        float WatchToUnlockPopDesign = 1.f;
        float GiftBoxPopDesign = 1.f;
        float DailyGiftsPopDesign = 1.f;
        float OfflineEarningsPopDesign = 1.f;
        float CoinsAddedPopDesign = 1.f;
        std::vector<int> GiftBoxCoinsList;
        std::vector<int> AdPriorityList{1, 1, 1};
    };

    Ad_Configs();  // the game's own authored values
    explicit Ad_Configs(const Authored& authored);
    ~Ad_Configs();
    Ad_Configs(const Ad_Configs&) = delete;
    Ad_Configs& operator=(const Ad_Configs&) = delete;

    // The record has been loaded: the installed version, then the reset.
    void OnLoaded();
    void InitValues();

    // A pop-up kind is enabled when its design switch is exactly 1.
    static bool IsOn(float design) { return design == 1.f; }
    // The switches read 1 as on and anything else as off.
    static bool IsOn(int flag) { return flag == 1; }

    // --- fields, in the record's order ---
    std::string LocalVersion;
    float SharePopDesign;
    float WatchToUnlockPopDesign;
    float GiftBoxPopDesign;
    float DailyGiftsPopDesign;
    float OfflineEarningsPopDesign;
    float CoinsAddedPopDesign;
    int AdDelay = 90;
    float LastAdShownTime = -20.f;
    int IsDebugOn = 1;
    int IsAdsOn = 1;
    int IsMenuAdOn = 1;
    int IsNativeAdOn = 0;
    std::vector<int> WatchToUnlockPopList_LC;
    std::vector<int> WatchToUnlockPopList_LF;
    std::vector<int> RatingPopInLevels{2, 5};
    std::vector<int> SharingPopInLevels{500};
    std::vector<int> GiftPopInLevels;
    std::vector<int> GiftBoxCoinsList;
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::string ExitAdImgLink;
    std::string ExitAdLinkTo;
    std::string MenuAdUrl;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::array<Ad_ButtonAction, AdEnums::kActiontypes> M_Ad_ButtonAction;
    std::array<Ad_BannerAtPage, AdEnums::kPageTypes> M_Ad_BannerAtPage;
    std::vector<int> RotationAdsList{1, 2};
    std::vector<int> RotationVideoAdsList{1, 2};
    std::vector<int> RotationBannerAdsList{1, 2};
    std::vector<int> AdPriorityList;
    int IsRwdAdBreakEnabled = 0;
    int AdStartFromlvl = 0;
    std::string LiveVersion = "-1";
};

}  // namespace tb
