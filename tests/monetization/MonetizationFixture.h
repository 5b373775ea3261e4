/*
 * Builds throwaway environments in which monetization code runs against files on disk, with its
 * effects read back from the objects or from captured log lines. Doc renders the XML a test wants,
 * Storage writes it under a fresh folder and gives that folder's file address, and Controller or
 * GameRun take the address as their publisher. Controller steps a bare engine holding two
 * components, while GameRun steps a booted Application. Preferences, the random seed, the report
 * and the default logger are shared by the whole process: constructors set them up and destructors
 * undo only part of that, so a new fixture must set what it relies on.
 */
#pragma once
// Fixtures of the monetization tests: the controller and the document reader on an engine of
// their own, a publisher storage in a temporary folder, a whole game booted on such a storage,
// and the lines the framework writes to the log.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "frontend/Monetization.h"
#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/Ad_Configs.h"
#include "monetization/MonetizationReport.h"
#include "monetization/XMLReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/render/Window.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebService.h"
#include "platform/xml/Xml.h"

namespace tbtest {

namespace fs = std::filesystem;

// The process id keeps test processes apart and the counter keeps calls within one process apart.
// One counter serves all tags: in process 4711, a first call with "game" ends in game-4711-1 and a
// following one with "storage" in storage-4711-2.
inline fs::path TempDir(const std::string& tag) {
    static std::atomic<int> n{0};
    const fs::path d = fs::temp_directory_path() /
                       ("tb-mon-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    // Process ids get reused, so an interrupted run may have left a folder of this very name; its
    // old files must not leak into the new test.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Every log line written while it lives.
class LogCapture {
  public:
    // The ring keeps the newest 4096 lines; in a longer run the oldest drop out and Count misses
    // them.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096)) {
        tb::log::SetInfoLines(true);
        spdlog::default_logger()->sinks().push_back(sink_);
        // Read before the level is lowered to info, since the destructor puts this value back.
        level_ = spdlog::default_logger()->level();
        spdlog::default_logger()->set_level(spdlog::level::info);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        // Compares sink pointers, so only this capture's sink goes and the other sinks of the
        // logger stay.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
        spdlog::default_logger()->set_level(level_);
    }
    // Counts lines, not occurrences, by plain substring: "Count: 1" also matches a line saying
    // "Count: 10".
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& l : sink_->last_formatted())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    spdlog::level::level_enum level_;
};

// A document as elements with their attributes, in order, that a test changes one piece of.
struct Doc {
    std::string root;
    // A vector of pairs instead of a map, because the written order must survive and an element
    // name may occur twice.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> elements;

    // Removes every element of that name; an unknown name changes nothing.
    Doc& Drop(const std::string& element) {
        std::erase_if(elements, [&](const auto& e) { return e.first == element; });
        return *this;
    }
    // Takes the attribute away but leaves the element in place, even when it has no attributes
    // left.
    Doc& Drop(const std::string& element, const std::string& attribute) {
        for (auto& e : elements)
            if (e.first == element)
                std::erase_if(e.second, [&](const auto& a) { return a.first == attribute; });
        return *this;
    }
    // Changes the first element of that name only. A missing attribute is appended to it, and a
    // missing element is appended to the document, so Set("Debug", "IsOn", "0") on the full
    // document flips the existing value and adds nothing.
    Doc& Set(const std::string& element, const std::string& attribute, const std::string& value) {
        for (auto& e : elements)
            if (e.first == element) {
                for (auto& a : e.second)
                    if (a.first == attribute) {
                        a.second = value;
                        return *this;
                    }
                e.second.emplace_back(attribute, value);
                return *this;
            }
        elements.push_back({element, {{attribute, value}}});
        return *this;
    }
    // Names and values go out unescaped, so a value must not hold an ampersand, a quote or an
    // angle bracket.
    std::string Xml() const {
        std::string s = "<" + root + ">\n";
        for (const auto& [name, attrs] : elements) {
            s += "  <" + name;
            for (const auto& [k, v] : attrs) s += " " + k + "=\"" + v + "\"";
            s += "/>\n";
        }
        return s + "</" + root + ">\n";
    }
};

// A common settings document with every element, each value different from the reset one.
inline Doc FullCommonDoc() {
    Doc d{"GameData", {}};
    d.elements = {
        {"Addelay", {{"Addelay", "33"}, {"AdStartLvl", "2"}, {"LaunchAd", "0"}}},
        {"Version", {{"Version", "0.1.0"}}},
        {"PopUpLvls",
         {{"RateInLvls", "3_7"}, {"ShareInLvls", "4_8"}, {"GiftInLvls", "6_9"}, {"GiftCoins", "300"}}},
        {"WatchToUnlockPop", {{"LCCount", "2_5"}, {"LFCount", "3"}}},
        {"AdType",
         {{"RotationType", "0_1"},
          {"RotationRewardType", "0_2"},
          {"RotationBannerType", "0_3"},
          {"AdPriority", "1_1_1"}}},
        {"AdIn",
         {{"pages", "1_0_0_0_1_1_0_0_1"},
          {"BannerAdPages", "1_0_0_0_0_0_1_0_0_0"},
          {"RwdAdBreak", "1"},
          {"AdsOn", "1"},
          {"MenuAdOn", "1"},
          {"NativeAdOn", "1"}}},
        {"Debug", {{"IsOn", "1"}}},
        {"moregames", {{"IsMgOn", "1"}, {"mgImgLink1", "a.png"}, {"mgLinkto1", "https://store.example/1"}}},
    };
    return d;
}

// The controller and the reader on an engine of their own, with no scene list: the documents are
// handed to the reader directly, or fetched through the web service from `storage`.
struct Controller {
    tb::Engine engine;
    tb::MemorySettingsStore store;
    tb::WebService web;
    tb::AdManager* manager = nullptr;
    tb::XMLReader* reader = nullptr;
    std::shared_ptr<tb::Ad_Configs> configs;
    // Declared last, so it already listens when the constructor body runs and still listens during
    // the destructor body.
    LogCapture log;

    // By default nothing is downloaded and the storage address is only a placeholder; such tests
    // hand their text to ReadCommon or ReadPromotion.
    explicit Controller(const std::string& storage = "file:///nowhere/", bool download = false,
                        tb::Ad_Configs::Authored authored = {}) {
        tb::Prefs::Use(&store);
        tb::Random::Seed(3);
        tb::MonetizationReport::Reset();
        engine.AddSystem(&web);
        web.SetReachabilityTarget(storage);
        configs = std::make_shared<tb::Ad_Configs>(authored);
        configs->OnLoaded();
        // The address, the configs and the download flag are all assigned before EndConstruction,
        // so whatever the components do from then on finds them set.
        engine.BeginConstruction();
        tb::GameObject* o = tb::GameObject::Create("AdManager");
        manager = o->AddComponent<tb::AdManager>();
        manager->M_Ad_Configs = configs;
        manager->StorageBase = storage;
        manager->AllCommonUrl = storage + "allcomman.xml";
        // All four hosts lead to the same storage, so the result does not depend on which one gets
        // picked.
        manager->PromotionHosts = {storage, storage, storage, storage};
        reader = o->AddComponent<tb::XMLReader>();
        reader->IsEnableXMLDownloadSetup = download;
        engine.EndConstruction();
    }
    ~Controller() {
        // The web service is declared after the engine and therefore destroyed before it; the
        // engine must not keep a pointer to it.
        engine.RemoveSystem(&web);
        tb::AdManagerHooks::Clear();
        tb::Monetization::Clear();
        tb::log::SetInfoLines(true);
    }
    tb::Ad_Configs& c() { return *configs; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    // Steps frames (sleeping a little, so real transfers go on) until `done` or a few seconds.
    template <typename F>
    bool FramesUntil(F done, int maxFrames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. The default 600 frames are 10 s of engine time and at least
        // 1.2 s of real sleeping.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Frame(1.0 / 60.0);
            usleep(2000);
        }
        return done();
    }
    // Puts the parsed node where the reader keeps its document and reads it at once, with no
    // download and no frame in between. The root must be GameData, as in FullCommonDoc.
    void ReadCommon(const std::string& xml) {
        reader->MainNode = tb::xml::Parse(xml).document.child("GameData");
        reader->ReadAllCommonXmlData();
    }
    void ReadPromotion(const std::string& xml) {
        reader->MainMenuAdNode = tb::xml::Parse(xml).document.child("games");
        reader->ReadMenuAdXmlData();
    }
};

// A publisher storage in a temporary folder.
struct Storage {
    fs::path root = TempDir("storage");
    ~Storage() { fs::remove_all(root); }
    std::string base() const { return tb::web::FileAddress(root.string()); }
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories((root / rel).parent_path());
        // Binary mode keeps the bytes exactly as given, and an existing file is replaced.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    void Picture(const std::string& rel, int w = 8, int h = 6) const {
        fs::create_directories((root / rel).parent_path());
        std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 180);
        tb::WritePng((root / rel).string(), rgba, w, h);
    }
    // Both documents and the pictures they name.
    void Complete(const Doc& common) const {
        Write("allcomman.xml", common.Xml());
        Write("PromotionXmls/Orchardpine/Racing.xml",
              "<games><Landscape mimg=\"menu.png\" linkto=\"https://store.example/m\" Eimg=\"exit.png\" "
              "Elinkto=\"https://store.example/e\"/></games>");
        Picture("menu.png");
        Picture("exit.png");
        // The name matches mgImgLink1 in FullCommonDoc; changing one side requires changing the
        // other.
        Picture("a.png");
    }
};

// The whole game booted headless from build index 0 on a storage (or with no network).
struct GameRun {
    fs::path dir = TempDir("game");
    std::unique_ptr<tb::Application> app;
    LogCapture log;
    explicit GameRun(const std::string& publisher, bool offline = false) {
        tb::Options o;
        o.headless = true;
        o.seed = 9;
        o.dataDir = dir;
        o.publisher = publisher;
        o.offline = offline;
        app = std::make_unique<tb::Application>(o);
        // An ASSERT cannot be used in a constructor because it returns from the function, so a
        // failed boot is recorded and the test body still runs.
        EXPECT_TRUE(app->Boot());
    }
    ~GameRun() {
        // The application goes first, while its data folder still exists and the log capture is
        // still attached.
        app.reset();
        tb::log::SetInfoLines(true);
        fs::remove_all(dir);
    }
    const std::string& scene() { return app->engine().scenes().activeScene().name; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepHeadless();
    }
    template <typename F>
    bool FramesUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app->StepHeadless();
            usleep(1000);
        }
        return done();
    }
};

}  // namespace tbtest
