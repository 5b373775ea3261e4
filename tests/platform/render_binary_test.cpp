// Runs the real game binary offscreen and checks the picture it writes.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool Load(const fs::path& p) {
        int n = 0;
        // Asking for 3 channels makes stb convert to packed RGB whatever the file holds; n only
        // receives the file's own count.
        unsigned char* d = stbi_load(p.c_str(), &w, &h, &n, 3);
        if (!d) return false;
        px.assign(d, d + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        stbi_image_free(d);
        return true;
    }
};

// Many distinct colours: a scene, not a cleared screen.
size_t DistinctColours(const Picture& p) {
    std::set<int> colours;
    // Samples every seventh pixel, 21 bytes apart: pixels 0, 7, 14. The i + 2 bound keeps all
    // three channels inside the buffer.
    for (size_t i = 0; i + 2 < p.px.size(); i += 3 * 7)
        colours.insert(p.px[i] << 16 | p.px[i + 1] << 8 | p.px[i + 2]);
    return colours.size();
}

// Gives each test a fresh temporary directory, used both as the game's data directory and for its
// screenshot, so the runs share no files.
class GameBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array, not a
        // string literal.
        char tmpl[] = "/tmp/tb-render-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir_); }
    int Run(const std::string& env, const std::string& args) {
        const std::string cmd =
            env + " " + TB_GAME_BINARY + " " + args + " --data-dir " + dir_.string() + " >/dev/null 2>&1";
        // system returns a wait status, not the exit code itself, so the code is extracted before
        // callers compare it with 0.
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    fs::path dir_;
};

TEST_F(GameBinary, ShowcaseOffscreenWritesAGamePicture) {
    const fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen", "--scene Showcase --seconds 1 --screenshot " + shot.string()),
              0);
    Picture p;
    ASSERT_TRUE(p.Load(shot)) << "no picture at " << shot;
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    EXPECT_GT(DistinctColours(p), 200u);
}

TEST_F(GameBinary, HeadlessRunDrawsOnlyItsPictureFrame) {
    const fs::path shot = dir_ / "headless.png";
    // A headless run still gets a working video driver here, because the requested picture has to
    // be drawn.
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen",
                  "--headless --scene Showcase --seconds 2 --screenshot " + shot.string()),
              0);
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    EXPECT_EQ(p.w, 1280);
    EXPECT_GT(DistinctColours(p), 200u);
    // Without a picture nothing of the video system is touched: a bogus driver does no harm.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=no-such-driver", "--headless --scene Showcase --seconds 1"), 0);
}

}  // namespace
