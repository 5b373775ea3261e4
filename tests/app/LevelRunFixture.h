#pragma once
// A level scene booted the way the game starts it with --scene THEME_CITY --level N, on a data
// directory of its own, stepped at the headless 60 frames per second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "level/InGameUIManager.h"
#include "platform/GameObject.h"

namespace tbtest {

struct LevelRun {
    std::filesystem::path dir;
    std::unique_ptr<tb::Application> app;
    explicit LevelRun(int level, uint64_t seed = 5, const std::string& tag = "level",
                      std::optional<int> bike = std::nullopt) {
        dir = std::filesystem::temp_directory_path() / ("tb-" + tag + "-" + std::to_string(::getpid()));
        tb::Options o;
        o.headless = true;
        o.scene = "THEME_CITY";
        o.level = level;
        o.seed = seed;
        o.dataDir = dir;
        o.bike = bike;
        app = std::make_unique<tb::Application>(o);
        EXPECT_TRUE(app->Boot());
    }
    ~LevelRun() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) app->StepHeadless();
    }
    tb::GameObject* Bike() const {
        return tb::InGameUIManager::Obj ? tb::InGameUIManager::Obj->PlayerObj.get() : nullptr;
    }
};

}  // namespace tbtest
