#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
std::string RunGame(const std::string& args, int* exitCode) {
    const std::string cmd = std::string(TB_GAME_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    *exitCode = WEXITSTATUS(status);
    return out;
}
}  // namespace

TEST(Headless, ReportsTheRunAndTheStore) {
    char tmpl[] = "/tmp/tb-headless-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    {
        tb::SqliteSettingsStore s(dir / "settings.db");
        s.SetInt("STORECOINS", 1234);
        s.SetInt("OnceCoinsGiven", 1);  // not a first launch: no gift
        s.SetString("IsPlayingSound", "true");
    }
    int code = -1;
    const std::string out =
        RunGame("--headless --seconds 5 --seed 3 --report --data-dir " + dir.string(), &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("\"scene\": \"Menu\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"frames\": 300"), std::string::npos) << out;
    EXPECT_NE(out.find("\"game_seconds\": 5"), std::string::npos) << out;
    EXPECT_NE(out.find("\"STORECOINS\": 1234"), std::string::npos) << out;
    EXPECT_NE(out.find("\"IsPlayingSound\": \"true\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"level\": {"), std::string::npos) << out;
    EXPECT_NE(out.find("\"perf\": {"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(Headless, RefusesAnUnknownSceneAndBadArguments) {
    int code = -1;
    RunGame("--headless --seconds 1 --scene NoSuchScene --data-dir /tmp/tb-headless-none", &code);
    EXPECT_NE(code, 0);
    RunGame("--headless --level 16", &code);
    EXPECT_NE(code, 0);
    fs::remove_all("/tmp/tb-headless-none");
}
