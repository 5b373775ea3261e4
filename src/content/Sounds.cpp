// The game's sounds, made from oscillators, filtered noise and envelopes when first needed (when
// first heard, where nothing can be heard).
#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/ClipRegistry.h"
#include "platform/audio/Synth.h"

namespace tb {

namespace {

using namespace synth;

// The pitched parts run at 28, 56 and 112 Hz, whole cycles in the one second, so they meet at the
// loop point without a MakeLoop fade. Keep both facts when retuning.
Buffer Engine() {
    // A twin's thump: firing pulses at 28 Hz over a 56 Hz sawtooth, rounded off by a low-pass.
    Buffer b = Silence(1.f);
    LowPass lp;
    lp.Tune(700);
    LowPass rumble;
    rumble.Tune(120);
    Noise n(7);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // Swings between 0.55 and 1; the cube narrows the peaks, so each firing is a short push
        // rather than a smooth swell.
        const float pulse = 0.55f + 0.45f * std::pow(0.5f + 0.5f * std::sin(kTau * 28 * t), 3.f);
        const float body = Saw(56 * t) * 0.6f + Saw(112 * t + 0.3f) * 0.25f + std::sin(kTau * 28 * t) * 0.5f;
        b[i] = lp(body * pulse) + rumble(n()) * 0.8f;
    }
    return b;
}

// MakeLoop spends 0.3 s of the 1.3 s on its fade, leaving a loop of 1 s. The 9 Hz flutter and the
// 440 Hz tone both fit that second in whole cycles.
Buffer Nitro() {
    Buffer b = Silence(1.3f);
    Noise n(11);
    BandPass hiss, roar;
    hiss.Tune(3200, 0.7f);
    roar.Tune(260, 0.9f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // Drawn once per sample so both filters shape the same noise; a second n() would step the
        // generator on.
        const float x = n();
        const float flutter = 0.8f + 0.2f * std::sin(kTau * 9 * t);
        b[i] = (hiss(x) * 0.9f + roar(x) * 1.6f) * flutter + std::sin(kTau * 440 * t) * 0.04f;
    }
    return MakeLoop(b, 0.3f);
}

// Two bell notes, the second higher and starting at 0.07 s, before the first ends at 0.09 s. It
// runs 0.38 s and so ends just at the buffer's 0.45 s.
Buffer Coin() {
    Buffer b = Silence(0.45f);
    const auto bell = [](float phase) { return std::sin(kTau * phase) + 0.3f * std::sin(2 * kTau * phase); };
    AddTone(
        b, 0.f, 0.09f, [](float) { return 988.f; },
        [](float t) { return Attack(t, 0.003f) * Decay(t, 0.08f); }, bell);
    AddTone(
        b, 0.07f, 0.38f, [](float) { return 1319.f; },
        [](float t) { return Attack(t, 0.003f) * Decay(t, 0.12f); }, bell);
    return b;
}

Buffer Pickup() {
    Buffer b = Silence(0.6f);
    const int notes[] = {72, 76, 79, 84};
    LowPass lp;
    lp.Tune(5000);
    // Four rising notes of a C major chord, 0.06 s apart and overlapping. The last starts at 0.18
    // s and ends at 0.53 s, inside the buffer. They are low-passed together after mixing.
    for (int k = 0; k < 4; ++k)
        AddTone(
            b, 0.06f * static_cast<float>(k), 0.35f, [f = NoteHz(notes[k])](float) { return f; },
            [](float t) { return Attack(t, 0.004f) * Decay(t, 0.1f) * 0.6f; },
            [](float p) { return 0.6f * Square(p) + 0.4f * std::sin(kTau * p); });
    for (float& v : b) v = lp(v);
    return b;
}

Buffer Click() {
    Buffer b = Silence(0.05f);
    Noise n(3);
    BandPass bp;
    bp.Tune(2400, 1.2f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // Two bursts in one: noise that dies first, and an 1800 Hz tick that rings slightly
        // longer.
        b[i] = bp(n()) * Decay(t, 0.006f) * 1.5f + std::sin(kTau * 1800 * t) * Decay(t, 0.01f) * 0.5f;
    }
    return b;
}

Buffer Brake() {
    Buffer b = Silence(0.9f);
    Noise n(5);
    BandPass bp;
    bp.Tune(2600, 2.5f);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // Full level until 0.7 s, then a straight fade to zero at 0.9 s; at 0.8 s it is half. The
        // 0.9 here must follow the buffer's length.
        const float env = Attack(t, 0.05f) * std::min(1.f, (0.9f - t) / 0.2f);
        const float wobble = 0.7f + 0.3f * std::sin(kTau * 13 * t);
        // Phase is summed step by step because the pitch wavers between 1125 and 1175 Hz;
        // multiplying a changing frequency by t would bend the pitch wrongly.
        phase += (1150 + 25 * std::sin(kTau * 7 * t)) / kSampleRate;
        b[i] = (bp(n()) * 1.6f * wobble + std::sin(kTau * phase) * 0.25f) * env;
    }
    return b;
}

// A gear change: the dog rings' clack and a short drop of the revs.
Buffer GearShift() {
    Buffer b = Silence(0.32f);
    Noise n(41);
    BandPass clack;
    clack.Tune(1900, 1.6f);
    LowPass lp;
    lp.Tune(900);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // Each n() call takes a fresh sample, so the clack and the softer thud under it use
        // different noise.
        b[i] = clack(n()) * Decay(t, 0.012f) * 1.8f + lp(n()) * Decay(t, 0.04f) * 0.6f;
    }
    // The revs fall from 150 to 90 Hz in 0.12 s and then hold; at 0.06 s they are at 120 Hz.
    AddTone(
        b, 0.01f, 0.3f, [](float t) { return 150.f - 60.f * std::min(1.f, t / 0.12f); },
        [](float t) { return Attack(t, 0.01f) * Decay(t, 0.09f) * 0.7f; },
        [](float p) { return Saw(p) * 0.6f + std::sin(kTau * p) * 0.4f; });
    return b;
}

// Tyres sliding: a squeal that wavers over rough noise, looped while the wheel skids.
Buffer Skid() {
    Buffer b = Silence(1.2f);
    Noise n(43);
    BandPass squeal, rumble;
    squeal.Tune(1700, 3.f);
    rumble.Tune(300, 0.8f);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // The two wavers together swing the pitch between 810 and 990 Hz; as they run at different
        // rates, the squeal sounds uneven.
        phase += (900 + 60 * std::sin(kTau * 5 * t) + 30 * std::sin(kTau * 11 * t)) / kSampleRate;
        const float x = n();
        b[i] = squeal(x) * 1.3f * (0.75f + 0.25f * std::sin(kTau * 17 * t)) + rumble(x) * 0.7f +
               std::sin(kTau * phase) * 0.18f;
    }
    return MakeLoop(b, 0.25f);
}

Buffer Crash() {
    Buffer b = Silence(1.6f);
    Noise n(17);
    LowPass lp;
    lp.Tune(1800);
    // The thud comes first, sliding from 100 Hz toward 30 Hz. The later layers must add to the
    // buffer with +=, or they would wipe it out.
    AddTone(
        b, 0, 0.5f, [](float t) { return 70.f * std::exp(-t * 3) + 30.f; },
        [](float t) { return Decay(t, 0.18f) * 1.6f; }, [](float p) { return std::sin(kTau * p); });
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        b[i] += lp(n()) * (Decay(t, 0.35f) * 1.4f + Decay(t, 0.05f));
    }
    // Pairs of frequency and decay time for ringing metal; the higher a partial, the sooner it
    // dies.
    const float partials[][2] = {{523, 0.5f}, {1187, 0.35f}, {1733, 0.25f}, {2511, 0.18f}, {3320, 0.12f}};
    for (const auto& p : partials)
        AddTone(
            b, 0.01f, 1.5f, [f = p[0]](float) { return f; },
            [d = p[1]](float t) { return Decay(t, d) * 0.18f; },
            [](float ph) { return std::sin(kTau * ph); });
    // Bits of the bike skittering away.
    Noise r(23);
    // Nine short ticks about 0.12 s apart, with timing and pitch jittered by r. Each is quieter
    // than the last: the gain factor falls from 1 to 0.36. The bounds test drops what would run
    // past the end.
    for (int k = 0; k < 9; ++k) {
        const float at = 0.25f + 0.12f * static_cast<float>(k) + 0.05f * r();
        BandPass bp;
        bp.Tune(1500 + 900 * r(), 3);
        const size_t s0 = static_cast<size_t>(at * kSampleRate);
        for (size_t i = 0; i < 1500 && s0 + i < b.size(); ++i)
            b[s0 + i] += bp(n()) * Decay(TimeOf(i), 0.006f) * 2.f * (1 - 0.08f * k);
    }
    return b;
}

// A body tone falling from fromHz to toHz plus a slap of noise round slapHz; `body` is the tone's
// decay time. For "kick", 160 to 48 Hz, the pitch has dropped to about 89 Hz after 1/30 s.
Buffer Hit(float fromHz, float toHz, float body, float slapHz, float length) {
    Buffer b = Silence(length);
    AddTone(
        b, 0, length, [=](float t) { return toHz + (fromHz - toHz) * std::exp(-t * 30); },
        [=](float t) { return Attack(t, 0.002f) * Decay(t, body); },
        [](float p) { return std::sin(kTau * p); });
    Noise n(29);
    BandPass bp;
    bp.Tune(slapHz, 1.0f);
    for (size_t i = 0; i < b.size(); ++i) b[i] += bp(n()) * Decay(TimeOf(i), 0.02f) * 1.8f;
    return b;
}

Buffer Hurt() {
    Buffer b = Silence(0.55f);
    // Two resonances over a sawtooth give it the colour of a voice, like the formants of a vowel.
    BandPass f1, f2;
    f1.Tune(700, 5);
    f2.Tune(1150, 6);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        // Slides from 210 Hz down to 120 Hz at the end of the 0.55 s, with a slight tremble.
        phase += (210 - 90 * t / 0.55f + 6 * std::sin(kTau * 6 * t)) / kSampleRate;
        const float src = Saw(phase);
        const float env = Attack(t, 0.02f) * Decay(t, 0.22f);
        b[i] = (f1(src) * 1.2f + f2(src) * 0.8f + src * 0.08f) * env;
    }
    return b;
}

Buffer Whoosh() {
    Buffer b = Silence(0.5f);
    Noise n(31);
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        // A fraction of the sound from 0 to 1, not seconds.
        const float t = TimeOf(i) / 0.5f;
        // Retuned for each sample to make the sweep: from 400 Hz up to 3000 Hz at about 0.21 s,
        // then back. The min holds it at 400 Hz from 0.42 s on, where the sine would otherwise go
        // negative.
        bp.Tune(400 + 2600 * std::sin(kPi * std::min(1.f, t * 1.2f)), 1.4f);
        b[i] = bp(n()) * std::pow(std::sin(kPi * t), 2.f);
    }
    return b;
}

// A bright brass-like note: detuned saws, low-passed, with a touch of vibrato.
void Brass(Buffer& b, float start, float length, int midi, float level) {
    // The note is made in its own buffer so its filter and envelope start fresh, then added into b
    // at `start`. Samples beyond the end of b are dropped.
    const float f = NoteHz(midi);
    LowPass lp;
    lp.Tune(2200);
    Buffer note = Silence(length);
    float p1 = 0, p2 = 0;
    for (size_t i = 0; i < note.size(); ++i) {
        const float t = TimeOf(i);
        // Vibrato of 0.4 percent that grows in over the first third of a second, so short notes
        // stay almost plain.
        const float vib = 1 + 0.004f * std::sin(kTau * 5.5f * t) * std::min(1.f, t * 3);
        p1 += f * vib / kSampleRate;
        p2 += f * 1.006f * vib / kSampleRate;
        // Fades out over the last 0.08 s; a note of 0.16 s therefore starts to fade halfway
        // through.
        const float env = Attack(t, 0.015f) * std::min(1.f, (length - t) / 0.08f);
        note[i] = lp(Saw(p1) + Saw(p2) * 0.7f + std::sin(kTau * p1) * 0.5f) * env * level;
    }
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    for (size_t i = 0; i < note.size() && s0 + i < b.size(); ++i) b[s0 + i] += note[i];
}

Buffer LevelComplete() {
    Buffer b = Silence(2.3f);
    // Each of the first three notes lasts 0.01 s past the start of the next, so the run has no
    // gaps. The four long notes form a C major chord that ends at 2.25 s, within the buffer.
    Brass(b, 0.00f, 0.16f, 72, 0.5f);
    Brass(b, 0.15f, 0.16f, 76, 0.5f);
    Brass(b, 0.30f, 0.16f, 79, 0.5f);
    Brass(b, 0.45f, 1.80f, 84, 0.55f);
    Brass(b, 0.45f, 1.80f, 76, 0.35f);
    Brass(b, 0.45f, 1.80f, 79, 0.35f);
    Brass(b, 0.45f, 1.80f, 60, 0.3f);
    // Sparkles over the held chord.
    for (int k = 0; k < 6; ++k)
        AddTone(
            b, 0.5f + 0.13f * static_cast<float>(k), 0.3f,
            [f = NoteHz(96 + (k % 3) * 4)](float) { return f; },
            [](float t) { return Decay(t, 0.06f) * 0.15f; }, [](float p) { return std::sin(kTau * p); });
    return b;
}

Buffer LevelFail() {
    Buffer b = Silence(2.0f);
    const int notes[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) Brass(b, 0.3f * static_cast<float>(k), 0.32f, notes[k], 0.5f);
    // The last note sags, wah-wah, as the trombone gives up.
    LowPass lp;
    lp.Tune(1400);
    float phase = 0;
    const size_t s0 = static_cast<size_t>(0.9f * kSampleRate);
    for (size_t i = 0; s0 + i < b.size(); ++i) {
        const float t = TimeOf(i);
        phase += NoteHz(64) * (1 - 0.03f * t) * (1 + 0.01f * std::sin(kTau * 6 * t)) / kSampleRate;
        // Turns negative after 1.05 s, while the buffer still has 0.05 s to go, so the max below
        // keeps the tail silent instead of letting it swell again upside down.
        const float env = Attack(t, 0.02f) * std::min(1.f, (1.05f - t) / 0.3f);
        b[s0 + i] += lp(Saw(phase) + Saw(phase * 1.005f) * 0.7f) * std::max(0.f, env) * 0.5f;
    }
    return b;
}

Buffer Music() {
    // Four bars at 120 beats a minute in A minor: kick on the beat, snare on 2 and 4, hats on the
    // eighths, an eighth-note bass and a sixteenth arpeggio. Notes that run past the end wrap to
    // the start, so the loop is seamless.
    constexpr float kBeat = 0.5f;
    // 16 beats of 0.5 s make 8 s. The length in Recipes() repeats this sum and must change with
    // it.
    Buffer b = Silence(16 * kBeat);
    const size_t len = b.size();
    // Mixes s in at `at` seconds, wrapping round the end. The last arpeggio note starts at 7.875 s
    // and lasts 0.2 s, so its final 0.075 s lands at the start.
    const auto put = [&](float at, const Buffer& s, float gain) {
        const size_t s0 = static_cast<size_t>(at * kSampleRate);
        for (size_t i = 0; i < s.size(); ++i) b[(s0 + i) % len] += s[i] * gain;
    };
    Buffer kick = Silence(0.35f);
    AddTone(
        kick, 0, 0.35f, [](float t) { return 45 + 110 * std::exp(-t * 35); },
        [](float t) { return Decay(t, 0.12f); }, [](float p) { return std::sin(kTau * p); });
    Buffer snare = Silence(0.25f);
    {
        Noise n(41);
        BandPass bp;
        bp.Tune(1800, 0.8f);
        for (size_t i = 0; i < snare.size(); ++i)
            snare[i] = bp(n()) * Decay(TimeOf(i), 0.06f) * 1.4f +
                       std::sin(kTau * 190 * TimeOf(i)) * Decay(TimeOf(i), 0.04f) * 0.5f;
    }
    Buffer hat = Silence(0.06f);
    {
        Noise n(43);
        BandPass bp;
        bp.Tune(8000, 1.5f);
        for (size_t i = 0; i < hat.size(); ++i) hat[i] = bp(n()) * Decay(TimeOf(i), 0.012f);
    }
    for (int beat = 0; beat < 16; ++beat) {
        const float at = static_cast<float>(beat) * kBeat;
        put(at, kick, 0.9f);
        // Beats count from 0 here, so the odd ones are the 2 and 4 of each bar.
        if (beat % 2 == 1) put(at, snare, 0.45f);
        put(at, hat, 0.18f);
        put(at + kBeat / 2, hat, 0.12f);
    }
    const int roots[] = {45, 41, 43, 40};  // A F G E
    const int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            Buffer note = Silence(kBeat / 2);
            // The fourth and eighth notes of each bar jump up an octave.
            const float f = NoteHz(roots[bar] + (e % 4 == 3 ? 12 : 0));
            // A new filter for each note, so nothing of the last one rings into it.
            LowPass lp;
            lp.Tune(500);
            AddTone(
                note, 0, kBeat / 2, [f](float) { return f; },
                [](float t) { return Attack(t, 0.005f) * Decay(t, 0.15f); }, [](float p) { return Saw(p); });
            for (float& v : note) v = lp(v);
            put(static_cast<float>(bar * 8 + e) * kBeat / 2, note, 0.9f);
        }
        for (int s = 0; s < 16; ++s) {
            Buffer note = Silence(0.2f);
            // Climbs the chord, then repeats it an octave up, and starts over after six steps: the
            // first bar runs 57, 60, 64, 69, 72, 76, 57 and so on. Each bar begins again at its
            // lowest note.
            const int pitch = chords[bar][s % 3] + 12 * ((s / 3) % 2);
            AddTone(
                note, 0, 0.2f, [f = NoteHz(pitch)](float) { return f; },
                [](float t) { return Decay(t, 0.07f); },
                [](float p) { return 0.5f * Square(p) + 0.5f * std::sin(kTau * p); });
            LowPass lp;
            lp.Tune(3000);
            for (float& v : note) v = lp(v);
            put(static_cast<float>(bar * 16 + s) * kBeat / 4, note, 0.16f);
        }
    }
    return b;
}

// A vehicle's horn: two detuned reedy tones a third apart, low-passed, with a soft start and end.
Buffer Horn(float lowHz, float highHz, float length, float cutoffHz) {
    Buffer b = Silence(length);
    LowPass lp;
    lp.Tune(cutoffHz);
    float p1 = 0, p2 = 0, p3 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = TimeOf(i);
        p1 += lowHz / kSampleRate;
        p2 += highHz / kSampleRate;
        // Slightly sharp of p2, so the two beat against each other: at 494 Hz, about twice a
        // second.
        p3 += highHz * 1.004f / kSampleRate;
        const float env = Attack(t, 0.02f) * std::min(1.f, (length - t) / 0.06f);
        const float reed = 0.6f * Square(p1) + 0.3f * Saw(p1) + 0.5f * Square(p2) + 0.3f * Saw(p3);
        b[i] = lp(reed) * std::max(0.f, env);
    }
    return b;
}

// How many samples a sound of that many seconds has, and one made into a loop with that fade
// (as Silence and MakeLoop count them): each recipe says how long its sound is, so the sound's
// timing is known without making it.
size_t Length(float seconds) {
    // Cuts off the fraction of a sample rather than rounding.
    return static_cast<size_t>(seconds * kSampleRate);
}
size_t LoopLength(float seconds, float fadeSeconds) {
    const size_t n = Length(seconds), fade = static_cast<size_t>(fadeSeconds * kSampleRate);
    // A fade that would fill half the sound or more leaves the length unchanged. Otherwise the
    // loop is shorter by the fade: 1.3 s with 0.3 s gives 1 s.
    return fade * 2 >= n ? n : n - fade;
}

// Name, maker, whether it loops, and length in samples. The length is stated apart from the maker,
// so a change of duration or fade must be made in both places. LoopLength belongs to makers that
// end in MakeLoop; "engine" and "music" loop at full length.
const std::vector<ClipRegistry::Recipe>& Recipes() {
    static const std::vector<ClipRegistry::Recipe> r = {
        {"engine", Engine, true, Length(1.f)},
        {"nitro", Nitro, true, LoopLength(1.3f, 0.3f)},
        {"coin", Coin, false, Length(0.45f)},
        {"pickup", Pickup, false, Length(0.6f)},
        {"click", Click, false, Length(0.05f)},
        {"brake", Brake, false, Length(0.9f)},
        {"crash", Crash, false, Length(1.6f)},
        {"kick", [] { return Hit(160, 48, 0.12f, 900, 0.32f); }, false, Length(0.32f)},
        {"punch", [] { return Hit(120, 70, 0.07f, 1700, 0.22f); }, false, Length(0.22f)},
        {"hurt", Hurt, false, Length(0.55f)},
        {"whoosh", Whoosh, false, Length(0.5f)},
        {"levelComplete", LevelComplete, false, Length(2.3f)},
        {"levelFail", LevelFail, false, Length(2.0f)},
        {"music", Music, true, Length(16 * 0.5f)},
        {"horn", [] { return Horn(392, 494, 0.55f, 2600); }, false, Length(0.55f)},
        {"hornTruck", [] { return Horn(165, 208, 0.9f, 1200); }, false, Length(0.9f)},
        {"gearShift", GearShift, false, Length(0.32f)},
        {"skid", Skid, true, LoopLength(1.2f, 0.25f)},
    };
    return r;
}

// The static's initialiser runs once, even if several threads arrive together, so later calls add
// nothing. Adding hands over the recipes without running their makers.
void RegisterOnce() {
    static const bool done = [] {
        for (const ClipRegistry::Recipe& r : Recipes()) ClipRegistry::Add(r);
        return true;
    }();
    (void)done;
}

}  // namespace

// Names come in the order of Recipes(), and asking for them neither registers nor makes a sound.
const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ClipRegistry::Recipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

AudioClipPtr GetClip(const std::string& name) {
    // Must come before the lookup, as nothing else here fills the registry.
    RegisterOnce();
    return ClipRegistry::Get(name);
}

}  // namespace tb
