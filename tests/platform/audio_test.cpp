#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/audio/Synth.h"
#include "platform/services/AppServices.h"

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

// Clips for these tests, made with the engine's synth: a blip, a tick shorter than 0.2 s, a
// looping hum and a long ringing burst.
AudioClipPtr TestClip(const std::string& name) {
    static const bool registered = [] {
        using namespace synth;
        const auto tone = [](float seconds, float hz, float decay) {
            Buffer b = Silence(seconds);
            AddTone(
                b, 0, seconds, [hz](float) { return hz; }, [decay](float t) { return Decay(t, decay); },
                [](float p) { return std::sin(kTau * p); });
            return b;
        };
        ClipRegistry::Add({"test blip", [=] { return tone(0.45f, 988, 0.12f); }});
        ClipRegistry::Add({"test tick", [=] { return tone(0.05f, 1800, 0.01f); }});
        ClipRegistry::Add({"test hum",
                           [] {
                               Buffer b = Silence(1.f);
                               for (size_t i = 0; i < b.size(); ++i) b[i] = Saw(56 * TimeOf(i));
                               return b;
                           },
                           true});
        ClipRegistry::Add({"test burst", [=] { return tone(1.6f, 523, 0.6f); }});
        return true;
    }();
    (void)registered;
    return ClipRegistry::Get(name);
}

TEST(ClipRegistry, SynthesizesOnFirstAskSharesAndFinishesLoopsWithoutAFade) {
    int made = 0;
    // A steady level: after finishing, every sample shows the gain and the fade directly.
    const auto steady = [&made] {
        ++made;
        return synth::Buffer(22050, 0.5f);
    };
    ClipRegistry::Add({"registry one-shot", steady});
    ClipRegistry::Add({"registry loop", steady, true});
    EXPECT_EQ(made, 0);  // nothing is made before it is asked for
    const AudioClipPtr shot = ClipRegistry::Get("registry one-shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ClipRegistry::Get("registry one-shot"), shot);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shot->frequency(), synth::kSampleRate);
    EXPECT_EQ(shot->samples().size(), 22050u);
    const AudioClipPtr loop = ClipRegistry::Get("registry loop");
    ASSERT_TRUE(loop);
    // A one-shot fades out at its end; a loop runs at full level into its next turn, a little
    // quieter than a one-shot.
    EXPECT_GT(shot->samples().front(), 29000);
    EXPECT_LT(std::abs(static_cast<int>(shot->samples().back())), 200);
    EXPECT_EQ(loop->samples().back(), loop->samples().front());
    EXPECT_LT(loop->samples().front(), shot->samples().front());
    EXPECT_GT(loop->samples().front(), 26000);

    EXPECT_EQ(ClipRegistry::Get("no such sound"), nullptr);
    EXPECT_FALSE(ClipRegistry::Has("no such sound"));
    // A new recipe under a known name replaces the clip made from the old one.
    ClipRegistry::Add({"registry one-shot", [] { return synth::Buffer(4410, 0.25f); }});
    const AudioClipPtr replaced = ClipRegistry::Get("registry one-shot");
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, shot);
    EXPECT_EQ(replaced->samples().size(), 4410u);
}

TEST(Synth, ALoopJoinsItsEndToItsStartWithoutAStep) {
    // A rising ramp would jump from 1 back to 0 at every turn of a plain loop.
    synth::Buffer ramp = synth::Silence(1.f);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / static_cast<float>(ramp.size());
    const synth::Buffer loop = synth::MakeLoop(ramp, 0.1f);
    ASSERT_EQ(loop.size(), ramp.size() - 4410);
    EXPECT_NEAR(loop.front(), loop.back(), 2.f / static_cast<float>(ramp.size()));
    EXPECT_FLOAT_EQ(loop[loop.size() / 2], ramp[loop.size() / 2]);  // the middle is untouched
    // Too short to blend: returned as it is.
    EXPECT_EQ(synth::MakeLoop(synth::Buffer(100, 0.3f), 0.1f).size(), 100u);
}

// A headless run opens no device unless the environment names an output: nothing is heard, so a
// clip whose recipe states its length is handed out unmade, keeps its timing and is made only
// if something reads its samples. With a device (or none running at all) clips are made at once.
TEST(Audio, AHeadlessServerOpensNoDeviceAndItsClipsAreMadeOnlyWhenRead) {
    ASSERT_EQ(std::getenv("ALSOFT_DRIVERS"), nullptr);
    ASSERT_EQ(std::getenv("ALSOFT_CONF"), nullptr);
    int made = 0;
    const auto recipe = [&made] {
        ++made;
        return synth::Buffer(8820, 0.5f);
    };
    ClipRegistry::Add({"lazy with no device", recipe, false, 8820});
    ClipRegistry::Add({"lazy length unknown", recipe});
    tbtest::EngineFixture f;
    {
        AudioSystem sys(true);
        EXPECT_FALSE(sys.hasDevice());
        f.engine.AddSystem(&sys);
        const AudioClipPtr clip = ClipRegistry::Get("lazy with no device");
        ASSERT_TRUE(clip);
        EXPECT_EQ(made, 0);
        EXPECT_FALSE(clip->made());
        EXPECT_FLOAT_EQ(clip->length(), 0.2f);
        GameObject* o = GameObject::Create("Speaker");
        auto* src = o->AddComponent<AudioSource>();
        src->clip = clip;
        src->Play();
        f.Seconds(0.1);
        EXPECT_TRUE(src->isPlaying());
        f.Seconds(0.15);
        EXPECT_FALSE(src->isPlaying());
        EXPECT_EQ(sys.soundsStarted(), 1);
        EXPECT_EQ(made, 0);  // played, timed, never made
        // Read: made once, at the stated length.
        EXPECT_EQ(clip->samples().size(), 8820u);
        EXPECT_EQ(clip->samples().size(), 8820u);
        EXPECT_EQ(made, 1);
        // A recipe that does not state its length is made at the first ask, as before.
        ASSERT_TRUE(ClipRegistry::Get("lazy length unknown"));
        EXPECT_EQ(made, 2);
        f.engine.RemoveSystem(&sys);
    }
    // No server: the next clip is made when it is asked for.
    ClipRegistry::Add({"lazy with no device", recipe, false, 8820});
    EXPECT_TRUE(ClipRegistry::Get("lazy with no device")->made());
    EXPECT_EQ(made, 3);
    // A server with a device (OpenAL Soft's null output, named): made at once too.
    setenv("ALSOFT_DRIVERS", "null", 1);
    {
        AudioSystem sys(true);
        EXPECT_TRUE(sys.hasDevice());
        ClipRegistry::Add({"lazy with no device", recipe, false, 8820});
        EXPECT_TRUE(ClipRegistry::Get("lazy with no device")->made());
        EXPECT_EQ(made, 4);
    }
    unsetenv("ALSOFT_DRIVERS");
}

TEST(Audio, TimingWorksWithoutADeviceAndDisablingStops) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    tbtest::EngineFixture f;
    AudioSystem sys(true);
    f.engine.AddSystem(&sys);
    GameObject* o = GameObject::Create("Speaker");
    auto* src = o->AddComponent<AudioSource>();
    src->clip = TestClip("test blip");
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    f.Seconds(src->clip->length() + 0.1);
    EXPECT_FALSE(src->isPlaying());
    src->clip = TestClip("test hum");
    src->loop = true;
    src->pitch = 2;
    src->Play();
    f.Seconds(3);
    EXPECT_TRUE(src->isPlaying());
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(true);
    src->PlayOneShot(TestClip("test tick"), 0.5f);
    EXPECT_TRUE(src->isPlaying());
    f.Seconds(0.2);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(sys.soundsStarted(), 3);
    f.engine.RemoveSystem(&sys);
    unsetenv("ALSOFT_DRIVERS");
}

// The device hears every change of a source's settings, including after a quiet stretch of
// unchanged frames and after the sound server is started again under a source that lives on.
TEST(Audio, ChangedSettingsReachTheDeviceEvenAfterUnchangedFramesAndARestart) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    tbtest::EngineFixture f;
    auto sys = std::make_unique<AudioSystem>(true);
    ASSERT_TRUE(sys->hasDevice());
    f.engine.AddSystem(sys.get());
    GameObject* o = GameObject::Create("Speaker");
    o->transform()->setPosition({1, 2, 3});
    auto* src = o->AddComponent<AudioSource>();
    src->clip = TestClip("test hum");
    src->loop = true;
    src->volume = 0.5f;
    src->Play();
    const auto gain = [&] {
        ALfloat v = -1;
        alGetSourcef(src->alSource, AL_GAIN, &v);
        return v;
    };
    const auto intParam = [&](ALenum p) {
        ALint v = -1;
        alGetSourcei(src->alSource, p, &v);
        return v;
    };
    const auto position = [&] {
        ALfloat x = -1, y = -1, z = -1;
        alGetSource3f(src->alSource, AL_POSITION, &x, &y, &z);
        return Vector3{x, y, z};
    };
    f.Frames(3);
    EXPECT_FLOAT_EQ(gain(), 0.5f);
    EXPECT_EQ(intParam(AL_LOOPING), AL_TRUE);
    EXPECT_EQ(intParam(AL_SOURCE_RELATIVE), AL_TRUE);
    EXPECT_EQ(position(), (Vector3{0, 0, 0}));

    src->volume = 0.25f;
    src->loop = false;
    src->spatialBlend = 1;
    src->minDistance = 7;
    f.Frames(1);
    EXPECT_FLOAT_EQ(gain(), 0.25f);
    EXPECT_EQ(intParam(AL_LOOPING), AL_FALSE);
    EXPECT_EQ(intParam(AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_EQ(position(), (Vector3{1, 2, -3}));
    ALfloat ref = -1;
    alGetSourcef(src->alSource, AL_REFERENCE_DISTANCE, &ref);
    EXPECT_FLOAT_EQ(ref, 7.f);

    src->mute = true;
    f.Frames(1);
    EXPECT_FLOAT_EQ(gain(), 0.f);
    src->mute = false;
    src->spatialBlend = 0;
    f.Frames(1);
    EXPECT_FLOAT_EQ(gain(), 0.25f);
    EXPECT_EQ(intParam(AL_SOURCE_RELATIVE), AL_TRUE);
    EXPECT_EQ(position(), (Vector3{0, 0, 0}));

    // A new server gives the source a fresh device source, which must get all of its settings.
    f.engine.RemoveSystem(sys.get());
    sys.reset();
    sys = std::make_unique<AudioSystem>(true);
    ASSERT_TRUE(sys->hasDevice());
    f.engine.AddSystem(sys.get());
    src->Play();
    f.Frames(1);
    ASSERT_NE(src->alSource, 0u);
    EXPECT_FLOAT_EQ(gain(), 0.25f);
    EXPECT_EQ(intParam(AL_LOOPING), AL_FALSE);
    f.engine.RemoveSystem(sys.get());
    sys.reset();
    unsetenv("ALSOFT_DRIVERS");
}

// OpenAL Soft reads its configuration once per process, so the playing happens in a fresh copy
// of this test program that the test starts with the wave backend configured.
TEST(Audio, AOneShotIsHeardThroughTheWaveBackend) {
    if (std::getenv("TB_WAVE_CHILD")) {
        tbtest::EngineFixture f;
        AudioSystem sys(true);
        ASSERT_TRUE(sys.hasDevice());
        f.engine.AddSystem(&sys);
        GameObject* o = GameObject::Create("Speaker");
        auto* src = o->AddComponent<AudioSource>();
        src->PlayOneShot(TestClip("test burst"), 1.f);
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
    const std::string cmd = "env -u ALSOFT_DRIVERS TB_WAVE_CHILD=1 ALSOFT_CONF='" + conf.string() + "' '" +
                            self + "' --gtest_filter=Audio.AOneShotIsHeardThroughTheWaveBackend > '" +
                            (dir / "child.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const WavStats st = ReadWav(wav);
    ASSERT_TRUE(st.ok);
    EXPECT_GT(st.seconds, 0.3);
    EXPECT_GT(st.peak, 0.2);
    EXPECT_GT(st.rms, 0.01);
    fs::remove_all(dir);
}

// What a looping tune on the music bus sounds like through the wave backend, in a fresh copy of
// this program: at `musicVolume`, and with the game in or out of the player's focus.
WavStats HearTheTune(const std::string& label, float musicVolume, bool focused) {
    const fs::path dir = fs::temp_directory_path() / ("tb-bus-" + label + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "out.wav", conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\n[wave]\nfile="
                        << wav.string() << "\n";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string cmd =
        "env -u ALSOFT_DRIVERS TB_BUS_CHILD=1 TB_BUS_MUSIC=" + std::to_string(musicVolume) +
        " TB_BUS_FOCUSED=" + (focused ? "1" : "0") + " ALSOFT_CONF='" + conf.string() + "' '" + self +
        "' --gtest_filter=Audio.TheMusicVolumeAndFocusReachTheSpeakers > '" + (dir / "child.log").string() +
        "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const WavStats st = ReadWav(wav);
    fs::remove_all(dir);
    return st;
}

TEST(Audio, TheMusicVolumeAndFocusReachTheSpeakers) {
    if (std::getenv("TB_BUS_CHILD")) {
        AudioListener::setBusVolume(AudioBus::Music, std::strtof(std::getenv("TB_BUS_MUSIC"), nullptr));
        AppServices::SetFocused(std::string(std::getenv("TB_BUS_FOCUSED")) == "1");
        tbtest::EngineFixture f;
        AudioSystem sys(true);
        ASSERT_TRUE(sys.hasDevice());
        f.engine.AddSystem(&sys);
        auto* tune = GameObject::Create("Tune")->AddComponent<AudioSource>();
        tune->clip = TestClip("test hum");
        tune->loop = true;
        tune->bus = AudioBus::Music;
        tune->Play();
        f.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        f.engine.RemoveSystem(&sys);
        return;
    }
    const WavStats full = HearTheTune("full", 1.f, true);
    const WavStats quarter = HearTheTune("quarter", 0.25f, true);
    const WavStats away = HearTheTune("away", 1.f, false);
    ASSERT_TRUE(full.ok && quarter.ok && away.ok);
    EXPECT_GT(full.rms, 0.05);
    EXPECT_NEAR(quarter.rms / full.rms, 0.25, 0.06);
    EXPECT_LT(away.peak, 1e-3);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// Runs one test of this program in a fresh copy with OpenAL Soft's wave backend writing to a
// file, with TB_WAVE_CHILD set to `mode`; returns what was written.
WavStats RecordChild(const std::string& test, const std::string& mode) {
    const fs::path dir = fs::temp_directory_path() / ("tb-audio-" + mode + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "out.wav", conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\n[wave]\nfile="
                        << wav.string() << "\n";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string cmd = "env -u ALSOFT_DRIVERS TB_WAVE_CHILD=" + mode + " ALSOFT_CONF='" + conf.string() +
                            "' '" + self + "' --gtest_filter=" + test + " > '" +
                            (dir / "child.log").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const WavStats st = ReadWav(wav);
    fs::remove_all(dir);
    return st;
}

// A hum 200 units away from the listener is heard far quieter than one 10 units away when it is
// positioned, and just as loud when it is not.
TEST(Audio, APositionedSourceFallsOffWithDistance) {
    if (const char* mode = std::getenv("TB_WAVE_CHILD")) {
        const std::string m = mode;
        tbtest::EngineFixture f;
        AudioSystem sys(true);
        ASSERT_TRUE(sys.hasDevice());
        f.engine.AddSystem(&sys);
        GameObject::Create("Ears")->AddComponent<AudioListener>();
        GameObject* o = GameObject::Create("Speaker");
        o->transform()->setPosition({0, 0, m == "near" ? 10.f : 200.f});
        auto* src = o->AddComponent<AudioSource>();
        src->clip = TestClip("test hum");
        src->loop = true;
        src->spatialBlend = m == "flat" ? 0.f : 1.f;
        src->minDistance = 10;
        src->Play();
        f.Frames(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        f.engine.RemoveSystem(&sys);
        return;
    }
    const std::string test = "Audio.APositionedSourceFallsOffWithDistance";
    const WavStats near = RecordChild(test, "near");
    const WavStats far = RecordChild(test, "far");
    const WavStats flat = RecordChild(test, "flat");
    ASSERT_TRUE(near.ok && far.ok && flat.ok);
    EXPECT_GT(near.rms, 0.01);
    // The inverse-distance fall-off gives 10 / 200 of the level at 200 units.
    EXPECT_LT(far.rms, near.rms * 0.15);
    EXPECT_GT(far.rms, 0.0);
    EXPECT_GT(flat.rms, near.rms * 0.6);
}

}  // namespace
}  // namespace tb
