/*
 * Runs the real game binary as a child process and judges it from outside, by its exit code, the
 * JSON report on its standard output and the messages on its error output. RunGame is the one way
 * in: it builds a shell command, drains the pipe and turns the end of the process into a number.
 * The tests prepare a data directory, pass it with the arguments and compare what comes back.
 * Nothing is shared with the game in memory, so settings reach it only through files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
// Runs the game; its standard output is the result, its error output goes to `errors` (or away).
std::string RunGame(const std::string& args, int* exitCode, std::string* errors = nullptr) {
    const fs::path errFile = fs::temp_directory_path() / ("tb-headless-err-" + std::to_string(getpid()));
    // The shell splits `args` at spaces and nothing is quoted, so paths put into it must hold no
    // spaces or shell characters.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen " + std::string(TB_GAME_BINARY) + " " + args + " 2>" +
                            (errors ? errFile.string() : std::string("/dev/null"));
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    // `exitCode` stays untouched here, so the caller's starting value decides: -1 fails a test
    // that expects 0, and 0 fails one that expects a refusal.
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // The pipe has been read to its end first, so the game can't block on a full one. A death by
    // signal becomes 128 plus its number, the shell's own convention: SIGABRT, 6, gives 134
    // whether the shell or the game itself is what pclose saw end.
    const int status = pclose(p);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (errors) {
        std::ifstream in(errFile);
        *errors = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove(errFile);
    }
    return out;
}
}  // namespace

TEST(Headless, ReportsTheRunAndTheStore) {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/tb-headless-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    {
        // The block destroys this store before the game opens the same directory from another
        // process.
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
    // Five seconds at 60 frames each: 5 * 60 = 300.
    EXPECT_NE(out.find("\"frames\": 300"), std::string::npos) << out;
    EXPECT_NE(out.find("\"game_seconds\": 5"), std::string::npos) << out;
    EXPECT_NE(out.find("\"STORECOINS\": 1234"), std::string::npos) << out;
    EXPECT_NE(out.find("\"IsPlayingSound\": \"true\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"level\": {"), std::string::npos) << out;
    EXPECT_NE(out.find("\"perf\": {"), std::string::npos) << out;
    fs::remove_all(dir);
}

// Two first launches with the same seed store the same times and report the same run: a headless
// run reads its own clock, not the machine's. An offset moves that clock by whole hours.
TEST(Headless, SameSeedFromTheLoaderReportsTheSameRun) {
    // Each call gets a new directory, which is what makes every run a first launch.
    const auto run = [](const std::string& extra) {
        char tmpl[] = "/tmp/tb-headless-XXXXXX";
        const fs::path dir = mkdtemp(tmpl);
        int code = -1;
        const std::string out = RunGame(
            "--headless --autoplay --seconds 2 --seed 5 --report --data-dir " + dir.string() + extra, &code);
        fs::remove_all(dir);
        EXPECT_EQ(code, 0);
        // With exceptions off, bad JSON gives a discarded value, so the test can still print the
        // raw output. "perf" is dropped before the reports are compared.
        auto report = nlohmann::json::parse(out, nullptr, false);
        EXPECT_FALSE(report.is_discarded()) << out;
        if (report.is_object()) report.erase("perf");
        return report;
    };
    const nlohmann::json first = run(""), second = run("");
    ASSERT_TRUE(first.contains("rewards")) << first.dump();
    const std::string stored = first["store"].value("OfflineEarningsLastTime", "");
    ASSERT_FALSE(stored.empty()) << first.dump();
    EXPECT_EQ(first["rewards"].value("OfflineEarningsLastTime", ""), stored);
    EXPECT_EQ(first, second) << first.dump() << "\n" << second.dump();

    // An hour later by the offset, the stored instant is an hour of ticks on.
    const nlohmann::json later = run(" --clock-offset 1");
    // A tick is 100 ns, so an hour is 36,000,000,000 of them, too many for 32 bits.
    const int64_t hour = int64_t{3600} * 10'000'000;
    EXPECT_EQ(std::stoll(later["store"].value("OfflineEarningsLastTime", "0")) - std::stoll(stored), hour);
}

TEST(Headless, RefusesAnUnknownSceneAndBadArguments) {
    int code = -1;
    RunGame("--headless --seconds 1 --scene NoSuchScene --data-dir /tmp/tb-headless-none", &code);
    EXPECT_NE(code, 0);
    RunGame("--headless --level 16", &code);
    EXPECT_NE(code, 0);
    fs::remove_all("/tmp/tb-headless-none");
}

TEST(Headless, WrongArgumentsStopTheGameWithAMessageThatNamesThem) {
    char tmpl[] = "/tmp/tb-args-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const std::string data = " --data-dir " + (dir / "data").string();
    {
        std::ofstream random(dir / "random.bin", std::ios::binary);
        // Despite the name, the bytes are the same on every run: 0, 138, 25 and so on, repeating
        // after 251.
        for (int i = 0; i < 4096; ++i) random << static_cast<char>((i * 7919) % 251);
    }
    struct Case {
        std::string args;
        std::string named;  // what the message must mention
    };
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. /dev/full opens normally
    // but fails on writing, so those rows need the write itself checked, not just the opening.
    const Case cases[] = {
        {"--seconds 0", "--seconds"},
        {"--seconds -1", "--seconds"},
        {"--seconds nan", "--seconds"},
        {"--seconds inf", "--seconds"},
        {"--seconds 1e30", "--seconds"},
        {"--seconds 1e9 --report", "--seconds"},
        {"--seconds 10000001", "--seconds"},
        {"--seconds ten", "--seconds"},
        {"--seed 18446744073709551616", "--seed"},
        {"--seed -1", "--seed"},
        {"--seed 12x", "--seed"},
        {"--bike 10", "--bike"},
        {"--bike -1", "--bike"},
        {"--seconds 0.1 --input " + (dir / "missing.txt").string(), "missing.txt"},
        {"--seconds 0.1 --input " + (dir / "random.bin").string(), "random.bin"},
        {"--seconds 0.1 --input " + dir.string(), dir.string()},
        {"--seconds 0.1 --record " + (dir / "no" / "such" / "rec.txt").string(), "rec.txt"},
        {"--seconds 0.1 --record /dev/full", "/dev/full"},
        {"--seconds 0.1 --screenshot " + (dir / "no" / "such" / "shot.png").string(), "shot.png"},
        {"--seconds 0.1 --screenshot /dev/full", "/dev/full"},
    };
    for (const Case& c : cases) {
        int code = 0;
        std::string errors;
        RunGame("--headless " + c.args + data, &code, &errors);
        EXPECT_NE(code, 0) << c.args;
        // An abort is also nonzero, so it is ruled out separately: a refusal must be an orderly
        // exit.
        EXPECT_NE(code, 128 + SIGABRT) << c.args << ": " << errors;
        EXPECT_NE(errors.find(c.named), std::string::npos) << c.args << ": " << errors;
    }
    // The edges that do fit still run; a recording made here replays.
    int code = -1;
    RunGame("--headless --seconds 0.1 --seed 18446744073709551615 --bike 9 --record " +
                (dir / "rec.txt").string() + data,
            &code);
    EXPECT_EQ(code, 0);
    // Needs the recording from the run above, so the order matters; it also tries the lowest seed
    // and bike.
    RunGame("--headless --seconds 0.1 --seed 0 --bike 0 --input " + (dir / "rec.txt").string() + data, &code);
    EXPECT_EQ(code, 0);
    fs::remove_all(dir);
}
