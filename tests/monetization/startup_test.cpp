// The first scene as the game starts it: the loading bar, the count of starts, the wait before
// the menu, what the common settings document changes in it, the update prompt, the report and
// the level page's hook.
#include <array>
#include <cstdio>

#include "MonetizationFixture.h"
#include "level/InGameUIManager.h"
#include "level/LevelPageHook.h"
#include "monetization/UpdatePopHandler.h"
#include "platform/GameObject.h"
#include "platform/LoopbackServer.h"
#include "platform/Time.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {
namespace {

using tbtest::FullCommonDoc;
using tbtest::GameRun;
using tbtest::Storage;
namespace fs = std::filesystem;

TEST(StartUp, WithoutNetworkTheBarCreepsAndTheMenuLoadsAfterThreeSeconds) {
    GameRun run("", true);
    run.Frames(1);
    AdManager* m = AdManager::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->DummyLoadingvalue, 0.3f);
    EXPECT_LE(m->DummyLoadingvalue, 0.7f);
    EXPECT_TRUE(m->Loading->activeSelf());
    run.Frames(59);
    EXPECT_NEAR(m->DummyLoadingPercentage, 0.06f, 1e-3f);
    EXPECT_EQ(m->LoadingTxt->text, "Loading 6%");
    EXPECT_NEAR(m->LoadingBar->fillAmount, 0.06f, 1e-3f);
    EXPECT_TRUE(XMLReader::Instance->IsXmlDataLoaded);  // no network counts as read
    EXPECT_EQ(run.log.Count("Network Issue while Loading ALL XML"), 2);
    run.Frames(110);  // 2.83 s
    EXPECT_FALSE(m->IsMenuLoaded);
    ASSERT_TRUE(run.FramesUntil([&] { return m->IsMenuLoaded; }, 30));
    ASSERT_TRUE(MonetizationReport::menuLoadStartedAt.has_value());
    EXPECT_NEAR(*MonetizationReport::menuLoadStartedAt, 3.0, 0.05);
    // The bar follows the real load once it passes the creeping point.
    float shownMax = 0;
    ASSERT_TRUE(run.FramesUntil(
        [&] {
            shownMax = std::max(shownMax, m->LoadingBar->fillAmount);
            return run.scene() == "Menu";
        },
        120));
    EXPECT_GT(shownMax, m->DummyLoadingvalue);
    run.Frames(1);
    EXPECT_FALSE(m->Loading->activeSelf());
    EXPECT_EQ(AdManager::instance, m);  // it survived the load
    EXPECT_FALSE(m->IsShowLaunchAppOpenAdFirstTime);
    EXPECT_FALSE(UpdatePopHandler::Instance->gameObject()->activeSelf());
    EXPECT_EQ(m->M_Ad_Configs->LiveVersion, "-1");
    EXPECT_EQ(m->SessionCount, 0);
    EXPECT_EQ(run.app->store().GetInt("SessionCount"), 1);
    EXPECT_EQ(MonetizationReport::pageCounts["Menu"], 1);
}

TEST(StartUp, EveryStartIsCounted) {
    GameRun first("", true);
    first.Frames(2);
    const fs::path dir = first.dir;
    first.app.reset();
    Options o;
    o.headless = true;
    o.offline = true;
    o.dataDir = dir;
    Application again(o);
    ASSERT_TRUE(again.Boot());
    again.StepHeadless();
    EXPECT_EQ(AdManager::instance->SessionCount, 1);
    EXPECT_EQ(again.store().GetInt("SessionCount"), 2);
}

TEST(StartUp, MenuAdvertisementSwitchedOffOpensTheMenuAsSoonAsTheDocumentIsRead) {
    Storage s;
    s.Complete(FullCommonDoc().Set("AdIn", "MenuAdOn", "0"));
    tbtest::LoopbackServer http;
    http.server.set_mount_point("/", s.root.string());
    http.Start();
    GameRun run(http.base());
    ASSERT_TRUE(
        run.FramesUntil([] { return XMLReader::Instance && XMLReader::Instance->IsXmlDataLoaded; }, 120));
    ASSERT_TRUE(run.FramesUntil([] { return MonetizationReport::menuLoadStartedAt.has_value(); }, 3));
    EXPECT_LT(*MonetizationReport::menuLoadStartedAt, 1.0);
    EXPECT_EQ(run.log.Count("xml load handler call menuscene medu ad disabled case"), 1);
    EXPECT_EQ(run.log.Count("------------- LoadScene call"), 1);
    ASSERT_TRUE(run.FramesUntil([&] { return run.scene() == "Menu"; }, 240));
    run.Frames(200);  // the 3 s routine was cancelled: still one load
    EXPECT_EQ(run.log.Count("------------- LoadScene call"), 1);
}

TEST(StartUp, ANewerPublishedVersionOpensTheUpdatePromptOverTheMenu) {
    Storage s;
    s.Complete(FullCommonDoc().Set("Version", "Version", "9.0"));
    GameRun run(s.base());
    ASSERT_TRUE(run.FramesUntil([&] { return run.scene() == "Menu"; }, 300));
    run.Frames(2);
    ASSERT_NE(UpdatePopHandler::Instance, nullptr);
    EXPECT_TRUE(UpdatePopHandler::Instance->gameObject()->activeSelf());
    EXPECT_TRUE(MonetizationReport::updatePromptOpened);
    EXPECT_EQ(run.log.Count("---- update prompt Open"), 1);
    EXPECT_TRUE(AdManager::instance->MenuAdTexture != nullptr);
    EXPECT_TRUE(AdManager::instance->ExitAdTexture != nullptr);
    UpdatePopHandler::Instance->UpdateClick();
    EXPECT_EQ(AppServices::lastOpenedUrl(),
              "https://play.google.com/store/apps/details?id=" + AppServices::identifier());
    EXPECT_FALSE(UpdatePopHandler::Instance->gameObject()->activeSelf());
}

// Counts the level page's hook in place of the controller.
class LevelHookProbe : public LevelPageHook {
  public:
    std::vector<int> levels;
    LevelHookProbe() { Register(); }
    ~LevelHookProbe() { Unregister(); }
    void RunInGameActions(int level, int) override { levels.push_back(level); }
};

TEST(LevelPage, TheLevelControllerRunsThePageHookWithItsLevel) {
    const fs::path dir = tbtest::TempDir("level");
    {
        LevelHookProbe probe;
        Options o;
        o.headless = true;
        o.scene = "THEME_CITY";
        o.level = 4;
        o.dataDir = dir;
        Application level(o);
        ASSERT_TRUE(level.Boot());
        level.StepHeadless();
        EXPECT_EQ(probe.levels, std::vector<int>{4});
    }
    fs::remove_all(dir);
}

TEST(Report, TheMonetizationObjectHasItsKeys) {
    const fs::path dir = tbtest::TempDir("report");
    const std::string cmd = std::string(TB_GAME_BINARY) +
                            " --headless --seconds 4 --report --offline --data-dir " + dir.string() +
                            " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    fs::remove_all(dir);
    const size_t at = out.find("\"monetization\": {");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string line = out.substr(at, out.find('\n', at) - at);
    for (const char* key :
         {"\"SessionCount\": 0", "\"IsXmlDataLoaded\": true", "\"LiveVersion\": \"-1\"",
          "\"LocalVersion\": \"", "\"menu_load_started_s\": 3.0", "\"update_prompt_opened\": false",
          "\"menu_ad_picture\": false", "\"exit_ad_picture\": false", "\"mg_pictures\": 0",
          "\"page_counts\": {\"Menu\": 1}",
          // The first run's gift is told through the framework's toast.
          "\"toasts\": [\"5000 COINS ADDED - WELCOME GIFT!\"]"})
        EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
}

}  // namespace
}  // namespace tb
