/*
 * Fetches two settings documents in separate routines and copies their attributes into the
 * controller's configuration. Each routine waits, a frame at a time, for reachability and then for
 * its request, and the controller is looked up again after a wait because it may have been
 * destroyed meanwhile. A required entry that is absent or malformed throws ReadStop, caught by the
 * reading method, so earlier values stay applied. The documents in turn start the picture
 * downloads: the menu and exit advertisements side by side, the more-games pictures one after
 * another.
 */
#include "monetization/XMLReader.h"

#include <charconv>
#include <stdexcept>

#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/UpdatePopHandler.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/services/AppServices.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebService.h"

namespace tb {

namespace {

// A reading that stops part-way: what was applied stays, nothing after it is read.
struct ReadStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A decimal integer with an optional sign and nothing else.
bool ParseInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus but no plus, so the plus is stepped over here.
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    const auto [end, ec] = std::from_chars(first, last, out);
    // The end check refuses trailing characters: "12a" fails, though out already holds 12. A
    // number too large for an int fails through ec.
    return ec == std::errc() && end == last;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    // Empty pieces are kept: "1__2" gives "1", "" and "2", and an empty text gives one empty
    // piece. The result therefore has at least one entry, and an empty attribute fails as a number
    // rather than passing as an empty list.
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

xml::Node Element(const xml::Node& root, const char* name) {
    xml::Node n = root.child(name);
    if (!n) throw ReadStop(std::string("element ") + name + " is missing");
    return n;
}

std::string Attr(const xml::Node& n, const char* name) {
    auto a = n.attribute(name);
    if (!a) throw ReadStop(n.name() + " has no attribute " + name);
    return *a;
}

int Int(const std::string& text, const std::string& where) {
    int v = 0;
    if (!ParseInt(text, v)) throw ReadStop(where + " is not an integer: '" + text + "'");
    return v;
}

void List(const std::string& text, std::vector<int>& into, const std::string& where) {
    // Numbers ahead of a bad token have already been appended when this throws: "1_x_3" leaves the
    // 1 in the list.
    if (!XMLReader::ReadList(text, into))
        throw ReadStop(where + " is not a list of integers: '" + text + "'");
}

// Token i switches entry i on when it is 1 and off otherwise.
template <typename Table>
void Switches(const std::string& text, Table& table, const std::string& where) {
    // "1_0_1" turns entries 0 and 2 on and entry 1 off. A shorter text leaves the remaining
    // entries as they were; a longer one fills the table and then stops the reading.
    const std::vector<std::string> tokens = Split(text, '_');
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int v = Int(tokens[i], where);
        if (i >= table.size())
            throw ReadStop(where + " has " + std::to_string(tokens.size()) + " switches for a table of " +
                           std::to_string(table.size()));
        table[i].IsActive = v == 1;
    }
}

// Whether reachability has an answer (at once for a folder, or when offline).
bool ReachabilityKnown() {
    const WebService* web = WebService::Current();
    // No web service counts as an answer, so the routines leave their waiting loop and take the
    // offline path.
    return !web || web->reachabilityKnown();
}

}  // namespace

// Appends to the list without clearing it, so a caller that wants a replacement empties it first.
// Returns false at the first token that is not an integer.
bool XMLReader::ReadList(const std::string& text, std::vector<int>& into) {
    for (const std::string& token : Split(text, '_')) {
        int v = 0;
        if (!ParseInt(token, v)) return false;
        into.push_back(v);
    }
    return true;
}

// Compares from the left, and the first comparable pair that differs decides: local "1.4.2"
// against live "1.5" passes 1 = 1, then 4 < 5 gives true. Live components of zero or less, and
// those the local version does not have, are passed over. If nothing differs, no update is needed.
bool XMLReader::IsUpdateNeeded(const std::string& localVersion, const std::string& liveVersion) {
    const std::vector<std::string> local = Split(localVersion, '.');
    const std::vector<std::string> live = Split(liveVersion, '.');
    for (size_t i = 0; i < live.size(); ++i) {
        int v = 0, l = 0;
        // A component that is not a number compares with nothing.
        if (!ParseInt(live[i], v) || v <= 0 || i >= local.size() || !ParseInt(local[i], l)) continue;
        if (l < v) return true;
        if (l > v) return false;
    }
    return false;
}

void XMLReader::Awake() {
    Instance = this;
}

void XMLReader::OnDestroy() {
    // Another reader may have registered since, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void XMLReader::Start() {
    if (IsEnableXMLDownloadSetup) {
        IsXmlDataLoaded = false;
        StartRoutine("LoadAllCommonXML", LoadAllCommonXML());
        StartRoutine("LoadMenuAdXML", LoadMenuAdXML());
    } else {
        // With downloads switched off the present configuration is final, so it counts as loaded
        // and the advertisement index is set straight away.
        IsXmlDataLoaded = true;
        if (AdManager::instance) AdManager::instance->SetInitialAdIndex();
    }
}

// --- the common settings document ----------------------------------------------------------------

Routine XMLReader::LoadAllCommonXML() {
    while (!ReachabilityKnown()) co_await NextFrame();
    AdManager* m = AdManager::instance;
    WebService* web = WebService::Current();
    if (!m || !web || !m->isWifi_OR_Data_Availble()) {
        log::Info("Network Issue while Loading ALL XML");
        // Being offline still finishes the loading: the flag goes up and the configuration keeps
        // the values it had.
        IsXmlDataLoaded = true;
        if (m) m->SetInitialAdIndex();
        co_return;
    }
    const WebRequestPtr req = web->GetText(m->AllCommonUrl);
    while (!req->isDone()) co_await NextFrame();
    // Frames have passed since the request began, so the earlier pointer may be stale.
    m = AdManager::instance;
    if (!m) co_return;
    if (req->failed()) {
        log::Error("---------- {} did not arrive: {}", req->url(), req->error());
        IsXmlDataLoaded = true;
        m->SetInitialAdIndex();
        co_return;
    }
    const xml::Parsed parsed = xml::Parse(req->text());
    // A parse error is logged but does not end the routine; the reading goes on with whatever
    // document the parser returned.
    if (!parsed.ok) log::Error("exception ex={}", parsed.error);
    MainNode = parsed.document.child("GameData");
    ReadAllCommonXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
    AdManager* m = AdManager::instance;
    if (!m || !m->M_Ad_Configs) return;
    Ad_Configs& c = *m->M_Ad_Configs;
    try {
        ReadGameData(*m, c);
    } catch (const ReadStop& stop) {
        log::Error("---------- the common settings document stops here: {}; nothing after it is read",
                   stop.what());
        return;
    }
    // Reached only after a complete reading. A document that stops part-way leaves this flag as it
    // was and skips the version check.
    IsXmlDataLoaded = true;
    log::Info("---- liveVersion={}::localversion={}", c.LiveVersion, c.LocalVersion);
    CompareVersions(c);
}

// Sections are applied in the order they are read, so a stop leaves later settings at their former
// values. Entries read through Element and Attr are required. Those read with n.attribute may be
// absent and then keep the old value, but a malformed number in one still stops the reading.
void XMLReader::ReadGameData(AdManager& m, Ad_Configs& c) {
    xml::Node n = Element(MainNode, "Addelay");
    c.AdDelay = Int(Attr(n, "Addelay"), "Addelay");
    // Places the last showing one full delay before time zero: a delay of 30 gives -30.
    c.LastAdShownTime = -static_cast<float>(c.AdDelay);
    if (auto a = n.attribute("AdStartLvl")) c.AdStartFromlvl = Int(*a, "AdStartLvl");
    if (auto a = n.attribute("LaunchAd")) m.IsShowLaunchAppOpenAdFirstTime = Int(*a, "LaunchAd") == 1;

    n = Element(MainNode, "Version");
    if (auto a = n.attribute("Version"))
        c.LiveVersion = *a;
    else
        log::Info("------- version attribute is not available");
    log::Info("--- XmlVersion={}", c.LiveVersion);

    n = Element(MainNode, "PopUpLvls");
    std::string text = Attr(n, "RateInLvls");
    // Cleared only after the attribute was found, so an absent one leaves the old list whole.
    c.RatingPopInLevels.clear();
    List(text, c.RatingPopInLevels, "RateInLvls");
    text = Attr(n, "ShareInLvls");
    c.SharingPopInLevels.clear();
    List(text, c.SharingPopInLevels, "ShareInLvls");
    if (auto gifts = n.attribute("GiftInLvls")) {
        List(*gifts, c.GiftPopInLevels, "GiftInLvls");
        // Once GiftInLvls is present, GiftCoins becomes required. Each of the twenty amounts adds
        // a random number of hundreds to it: 200 with a draw of 3 gives 500.
        const int g = Int(Attr(n, "GiftCoins"), "GiftCoins");
        for (int i = 0; i < 20; ++i) c.GiftBoxCoinsList.push_back(g + 100 * Random::Range(1, 10));
    }

    // The element as a whole is optional, but when it is there both counts must be too.
    if (xml::Node w = MainNode.child("WatchToUnlockPop")) {
        List(Attr(w, "LCCount"), c.WatchToUnlockPopList_LC, "LCCount");
        List(Attr(w, "LFCount"), c.WatchToUnlockPopList_LF, "LFCount");
    }

    n = Element(MainNode, "AdType");
    // Pairs each attribute with the list it replaces, so the four share the same read, clear and
    // fill steps.
    const std::pair<const char*, std::vector<int>*> rotations[] = {
        {"RotationType", &c.RotationAdsList},
        {"RotationRewardType", &c.RotationVideoAdsList},
        {"RotationBannerType", &c.RotationBannerAdsList},
        {"AdPriority", &c.AdPriorityList},
    };
    for (const auto& [name, list] : rotations) {
        text = Attr(n, name);
        list->clear();
        List(text, *list, name);
    }
    // Comes after all four lists are replaced; a stop in any of them skips this call.
    m.SetInitialAdIndex();

    n = Element(MainNode, "AdIn");
    Switches(Attr(n, "pages"), c.M_Ad_ButtonAction, "pages");
    Switches(Attr(n, "BannerAdPages"), c.M_Ad_BannerAtPage, "BannerAdPages");
    c.IsRwdAdBreakEnabled = Int(Attr(n, "RwdAdBreak"), "RwdAdBreak");
    c.IsAdsOn = Int(Attr(n, "AdsOn"), "AdsOn");
    c.IsMenuAdOn = Int(Attr(n, "MenuAdOn"), "MenuAdOn");
    if (auto a = n.attribute("NativeAdOn")) c.IsNativeAdOn = Int(*a, "NativeAdOn");
    if (c.IsMenuAdOn == 0 || c.IsAdsOn == 0) {
        // No menu advertisement to wait for: the menu opens at once.
        log::Info("xml load handler call menuscene medu ad disabled case");
        m.RestartOpenMenuScene(0.f, true);
    }

    n = Element(MainNode, "Debug");
    c.IsDebugOn = Int(Attr(n, "IsOn"), "IsOn");
    log::SetInfoLines(c.IsDebugOn == 1);

    // Kept last, so a bad number in the more-games element costs none of the settings above.
    ReadMoreGames(m, c);
}

void XMLReader::ReadMoreGames(AdManager& m, Ad_Configs& c) {
    xml::Node n = MainNode.child("moregames");
    if (!n) return;
    MoreGamesNode = n;
    // Emptied before the switch is looked at, so a document that turns more games off also removes
    // the earlier entries.
    c.MgImgLinkList.clear();
    c.MgLinkToList.clear();
    m.MgImgList.clear();
    // An absent IsMgOn counts as off.
    int on = 0;
    if (auto a = n.attribute("IsMgOn")) on = Int(*a, "IsMgOn");
    if (on != 1) return;
    for (int i = 1; i <= 10; ++i)
        if (auto a = n.attribute("mgImgLink" + std::to_string(i))) c.MgImgLinkList.push_back(*a);
    for (size_t i = 1; i <= c.MgImgLinkList.size(); ++i)
        if (auto a = n.attribute("mgLinkto" + std::to_string(i))) c.MgLinkToList.push_back(*a);
    // One empty slot per picture, so that DownloadImg can store by index and an empty slot means
    // not loaded.
    m.MgImgList.assign(c.MgImgLinkList.size(), nullptr);
    log::Info("--- xmlreader MGImglist setting null");
    // Only the first download starts here; each one starts the next when it is done.
    if (!c.MgImgLinkList.empty()) StartRoutine("DownloadImg", DownloadImg(c.MgImgLinkList[0], 0));
}

void XMLReader::CompareVersions(const Ad_Configs& c) {
    // An equal or older published version ends here without a prompt or a log line.
    if (!IsUpdateNeeded(c.LocalVersion, c.LiveVersion)) return;
    if (UpdatePopHandler::Instance)
        UpdatePopHandler::Instance->Open();
    else
        log::Info("---- version {} is out: no update prompt in this scene", c.LiveVersion);
}

// --- the promotion document ----------------------------------------------------------------------

Routine XMLReader::LoadMenuAdXML() {
    while (!ReachabilityKnown()) co_await NextFrame();
    AdManager* m = AdManager::instance;
    WebService* web = WebService::Current();
    if (!m || !web || !m->isWifi_OR_Data_Availble()) {
        log::Info("Network Issue while Loading ALL XML 2");
        co_return;
    }
    const WebRequestPtr req = web->GetText(m->M_Ad_Configs->MenuAdUrl);
    while (!req->isDone()) co_await NextFrame();
    if (req->failed()) {
        log::Error("---------- {} did not arrive: {}", req->url(), req->error());
        co_return;
    }
    MainMenuAdNode = xml::Parse(req->text()).document.child("games");
    ReadMenuAdXmlData();
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* m = AdManager::instance;
    if (!m || !m->M_Ad_Configs) return;
    Ad_Configs& c = *m->M_Ad_Configs;
    // An element named after this application wins over the general one for the screen's
    // orientation.
    xml::Node n = MainMenuAdNode.child(AppServices::identifier());
    if (!n) {
        log::Info(m->b_IslandScape ? "---- Loading landscape Node" : "---- Loading Portrait Node");
        n = MainMenuAdNode.child(m->b_IslandScape ? "Landscape" : "Portrait");
    }
    try {
        if (!n) throw ReadStop("there is no element for this game");
        // Both attributes are read before either is stored, so a picture is never paired with the
        // link of an earlier promotion.
        const std::string mimg = Attr(n, "mimg");
        const std::string linkto = Attr(n, "linkto");
        c.MenuAdImgLink = mimg;
        c.MenuAdLinkTo = linkto;
        // The exit advertisement is optional, but its picture needs its link. A stop here keeps
        // the menu values just stored, yet returns before either download starts.
        if (auto eimg = n.attribute("Eimg")) {
            const std::string elinkto = Attr(n, "Elinkto");
            c.ExitAdImgLink = *eimg;
            c.ExitAdLinkTo = elinkto;
        }
    } catch (const ReadStop& stop) {
        log::Error("---------- the promotion document stops here: {}", stop.what());
        return;
    }
    if (!c.MenuAdImgLink.empty()) StartRoutine("LoadMenuAd", LoadMenuAd());
    if (!c.ExitAdImgLink.empty()) StartRoutine("LoadExitAd", LoadExitAd());
}

std::string XMLReader::PictureAddress(const std::string& address, const std::string& base, const char* what) {
    // A refused address becomes an empty string, which PictureFetch::Start turns into a failed
    // fetch, so callers need no check of their own.
    if (const auto url = web::ResolveInStorage(address, base)) return *url;
    log::Error("---------- the {} picture '{}' is not an address the game fetches", what, address);
    return "";
}

// The routines wait on a request by looking at it once a frame (a lambda with captures in a
// co_await expression is destroyed twice by this compiler).
namespace {
// Fetches one picture; null (with the reason in `error`) when it does not arrive.
struct PictureFetch {
    WebRequestPtr request;
    std::string error;
    // False means no request was made: the caller skips its waiting loop, and Result then returns
    // null while error keeps the reason set here.
    bool Start(const std::string& url) {
        WebService* web = WebService::Current();
        if (url.empty() || !web) {
            error = url.empty() ? "the address is not one the game fetches" : "no web service";
            return false;
        }
        request = web->GetPicture(url);
        return true;
    }
    std::shared_ptr<Texture> Result() {
        if (!request) return nullptr;
        // A request that finished without a usable texture counts as failed too. Call this only
        // once the request is done.
        if (request->failed() || !request->texture()) {
            error = request->error();
            return nullptr;
        }
        return request->texture();
    }
};
}  // namespace

Routine XMLReader::LoadMenuAd() {
    AdManager* m = AdManager::instance;
    if (!m) co_return;
    PictureFetch fetch;
    // The loop belongs to the condition, since request is null when Start fails and must not be
    // asked whether it is done.
    if (fetch.Start(PictureAddress(m->M_Ad_Configs->MenuAdImgLink, m->PromotionHost(), "menu advertisement")))
        while (!fetch.request->isDone()) co_await NextFrame();
    auto picture = fetch.Result();
    // Looked up again because the controller may have gone during the download.
    m = AdManager::instance;
    if (!picture || !m) {
        log::Error("menuAd not loaded={}", fetch.error);
        co_return;
    }
    log::Info("------------- MenuAdDownloaded ");
    m->MenuAdTexture = picture;
    AdManagerHooks::Call("the menu advertisement page", AdManagerHooks::showMenuAdPicture, m->MenuAdTexture);
}

Routine XMLReader::LoadExitAd() {
    AdManager* m = AdManager::instance;
    if (!m) co_return;
    PictureFetch fetch;
    if (fetch.Start(PictureAddress(m->M_Ad_Configs->ExitAdImgLink, m->PromotionHost(), "exit advertisement")))
        while (!fetch.request->isDone()) co_await NextFrame();
    auto picture = fetch.Result();
    m = AdManager::instance;
    if (!picture || !m) {
        log::Error("LoadExitAd not loaded={}", fetch.error);
        co_return;
    }
    log::Info("------------- ExitAdDownloaded ");
    // The hook below is called without the picture, so it has to be on the controller first.
    m->ExitAdTexture = picture;
    AdManagerHooks::Call("the exit pop-up", AdManagerHooks::setExitAdTexture);
}

// --- the more-games pictures -----------------------------------------------------------------------

int XMLReader::IsFoundMGLink(int Index) const {
    const AdManager* m = AdManager::instance;
    if (!m) return -1;
    const std::vector<std::string>& links = m->M_Ad_Configs->MgImgLinkList;
    if (Index < 0 || Index >= static_cast<int>(links.size())) return -1;
    for (int j = 0; j < static_cast<int>(links.size()); ++j) {
        // The entry itself is skipped, as the search is for another slot with the same address
        // whose picture has arrived. For addresses a, b, a and index 2, a filled slot 0 gives 0.
        // The result -1 means the picture has to be fetched.
        if (j == Index) continue;
        const bool present =
            j < static_cast<int>(m->MgImgList.size()) && m->MgImgList[static_cast<size_t>(j)];
        if (links[static_cast<size_t>(j)] == links[static_cast<size_t>(Index)] && present) return j;
    }
    return -1;
}

// The address is taken by value because the routine outlives the call and the list it came from
// can be replaced during the wait.
Routine XMLReader::DownloadImg(std::string url, int Index) {
    AdManager* m = AdManager::instance;
    if (!m) co_return;
    const int found = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    std::shared_ptr<Texture> picture;
    if (found == -1) {
        PictureFetch fetch;
        if (fetch.Start(PictureAddress(url, m->StorageBase, "more games")))
            while (!fetch.request->isDone()) co_await NextFrame();
        picture = fetch.Result();
        // A picture that did not arrive leaves its slot empty, so nothing shows a broken tile.
        if (!picture) log::Error("---------- more games picture {} not loaded={}", Index, fetch.error);
    } else {
        // The same address was already fetched for another slot, so both share one texture and no
        // request is made.
        picture = m->MgImgList[static_cast<size_t>(found)];
    }
    m = AdManager::instance;
    if (!m) co_return;
    // Checked after the wait, since ReadMoreGames may have emptied or resized the slots. A failed
    // download stores null here and the chain still goes on.
    if (Index >= 0 && Index < static_cast<int>(m->MgImgList.size()))
        m->MgImgList[static_cast<size_t>(Index)] = picture;
    const Ad_Configs& c = *m->M_Ad_Configs;
    // The chain ends with the shorter list: with four pictures and three links, index 2 is the
    // last one fetched, because 3 is not below 3.
    if (NextMGIndex < static_cast<int>(c.MgLinkToList.size()) &&
        NextMGIndex < static_cast<int>(c.MgImgLinkList.size()))
        StartRoutine("DownloadImg",
                     DownloadImg(c.MgImgLinkList[static_cast<size_t>(NextMGIndex)], NextMGIndex));
}

}  // namespace tb
