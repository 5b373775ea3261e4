/*
 * Checks the sound code at three depths: the synthesized clips themselves, the play state of a
 * source as engine time passes, and the samples that really reach an output. The first two run in
 * this process, the second on OpenAL Soft's null driver. The third starts this same program again
 * with a configuration that writes a WAV file, then measures that file with ReadWav.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace fs = std::filesystem;

namespace tb {
namespace {

// Peak and energy of the 16-bit samples of a WAV file written by OpenAL Soft's wave backend.
struct WavStats {
    bool ok = false;
    double seconds = 0, peak = 0, rms = 0;
};
// Walks the RIFF chunks from byte 12, taking the format from "fmt " and measuring the first "data"
// chunk. The result keeps ok false when the file is missing, too short or not 16-bit, so callers
// must check ok before the numbers.
WavStats ReadWav(const fs::path& p) {
    WavStats st;
    std::ifstream f(p, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 44 || std::string(d.data(), 4) != "RIFF") return st;
    size_t pos = 12;
    int channels = 1, rate = 44100, bits = 16;
    while (pos + 8 <= d.size()) {
        const std::string id(d.data() + pos, 4);
        uint32_t len = 0;
        std::memcpy(&len, d.data() + pos + 4, 4);
        const char* body = d.data() + pos + 8;
        if (id == "fmt ") {
            uint16_t ch = 0, b = 0;
            uint32_t r = 0;
            std::memcpy(&ch, body + 2, 2);
            std::memcpy(&r, body + 4, 4);
            std::memcpy(&b, body + 14, 2);
            channels = ch;
            rate = static_cast<int>(r);
            bits = b;
        } else if (id == "data") {
            // The writer may not have patched the length yet; take what is there.
            const size_t n = std::min<size_t>(len ? len : d.size(), d.size() - (pos + 8));
            if (bits != 16) return st;
            double sum = 0;
            const size_t count = n / 2;
            for (size_t i = 0; i < count; ++i) {
                int16_t s = 0;
                std::memcpy(&s, body + i * 2, 2);
                const double v = s / 32768.0;
                st.peak = std::max(st.peak, std::fabs(v));
                sum += v * v;
            }
            st.rms = count ? std::sqrt(sum / static_cast<double>(count)) : 0;
            // The count takes in the samples of every channel, so it is divided by channels first:
            // 44100 samples in stereo at 44100 Hz last 0.5 s.
            st.seconds = static_cast<double>(count) / channels / rate;
            st.ok = true;
            return st;
        }
        // RIFF pads chunks to an even size: a body of 5 bytes moves on by 8 + 5 + 1 = 14. Without
        // the pad, the next id would be read one byte early.
        pos += 8 + len + (len & 1);
    }
    return st;
}

TEST(Audio, EveryClipIsSynthesizedWithSoundInIt) {
    for (const std::string& name : ClipNames()) {
        const AudioClipPtr c = GetClip(name);
        ASSERT_TRUE(c) << name;
        EXPECT_GT(c->length(), 0.02f) << name;
        EXPECT_LT(c->length(), 20.f) << name;
        int peak = 0;
        for (int16_t s : c->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 20000) << name;  // normalised, not a whisper
    }
    // Compares pointers, so a second lookup must hand back the same clip and not synthesize
    // another.
    EXPECT_EQ(GetClip("coin"), GetClip("coin"));
    EXPECT_EQ(GetClip("no such sound"), nullptr);
}

TEST(Audio, TimingWorksWithoutADeviceAndDisablingStops) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    tbtest::EngineFixture f;
    AudioSystem sys(true);
    f.engine.AddSystem(&sys);
    GameObject* o = GameObject::Create("Speaker");
    auto* src = o->AddComponent<AudioSource>();
    src->clip = GetClip("coin");
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Goes 0.1 s past the clip's end, so that frame rounding cannot leave it still playing.
    f.Seconds(src->clip->length() + 0.1);
    EXPECT_FALSE(src->isPlaying());
    src->clip = GetClip("engine");
    src->loop = true;
    src->pitch = 2;
    src->Play();
    f.Seconds(3);
    EXPECT_TRUE(src->isPlaying());
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(true);
    src->PlayOneShot(GetClip("click"), 0.5f);
    EXPECT_TRUE(src->isPlaying());
    f.Seconds(0.2);
    EXPECT_FALSE(src->isPlaying());
    // Counts coin, engine and click. Enabling the source again must not restart the looping engine
    // clip, or this would be 4.
    EXPECT_EQ(sys.soundsStarted(), 3);
    f.engine.RemoveSystem(&sys);
    unsetenv("ALSOFT_DRIVERS");
}

// OpenAL Soft reads its configuration once per process, so the playing happens in a fresh copy
// of this test program that the test starts with the wave backend configured.
TEST(Audio, AOneShotIsHeardThroughTheWaveBackend) {
    // The child enters this same test through the filter. The variable sends it down this branch,
    // which plays the sound and returns; without it each child would start another.
    if (std::getenv("TB_WAVE_CHILD")) {
        tbtest::EngineFixture f;
        AudioSystem sys(true);
        ASSERT_TRUE(sys.hasDevice());
        f.engine.AddSystem(&sys);
        GameObject* o = GameObject::Create("Speaker");
        auto* src = o->AddComponent<AudioSource>();
        src->PlayOneShot(GetClip("crash"), 1.f);
        f.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the wave writer mixes in real time
        f.engine.RemoveSystem(&sys);
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("tb-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "out.wav", conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\n[wave]\nfile="
                        << wav.string() << "\n";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // An inherited ALSOFT_DRIVERS would override the drivers line of the configuration file, so it
    // is removed for the child.
    const std::string cmd = "env -u ALSOFT_DRIVERS TB_WAVE_CHILD=1 ALSOFT_CONF='" + conf.string() + "' '" +
                            self + "' --gtest_filter=Audio.AOneShotIsHeardThroughTheWaveBackend > '" +
                            (dir / "child.log").string() + "' 2>&1";
    // A failed assertion in the child gives a non-zero exit code. Stopping here skips the removal
    // of the directory, so child.log stays for reading.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const WavStats st = ReadWav(wav);
    ASSERT_TRUE(st.ok);
    // The child plays for about 0.6 s; half of that leaves room for a slow start of the device.
    EXPECT_GT(st.seconds, 0.3);
    EXPECT_GT(st.peak, 0.2);
    EXPECT_GT(st.rms, 0.01);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tb
