/*
 * Reads and writes the player's settings in the store and hands them to input, audio and the
 * window. Getters go back to the store at each call and keep no copy. Most setters store a
 * corrected value and then call Apply, which reads everything again, so the write has to come
 * first. With no store open, writes are dropped and the getters give their defaults.
 */
#include "level/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "level/StoreKeys.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/AppServices.h"

namespace tb {

namespace {

// A stored float within [lo, hi]; the fallback for a missing or broken value.
float StoredFloat(const char* key, float fallback, float lo, float hi) {
    if (!Prefs::store() || !Prefs::HasKey(key)) return fallback;
    const float v = Prefs::GetFloat(key, fallback);
    // NaN would pass through clamp, so it is caught first. With limits 0.5 and 2, a stored 5 reads
    // as 2 and a stored NaN as the fallback.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

bool StoredFlag(const char* key) {
    // Only a stored 1 counts as on; a missing key or another number is off.
    return Prefs::store() && Prefs::GetInt(key, 0) == 1;
}

void Store(const char* key, float v) {
    if (Prefs::store()) Prefs::SetFloat(key, v);
}

}  // namespace

// These words are the saved format: changing one makes choices stored earlier read back as
// Automatic.
std::string GameSettings::ControlsKey(SteerSource s) {
    switch (s) {
        case SteerSource::Tilt:
            return "tilt";
        case SteerSource::Buttons:
            return "buttons";
        case SteerSource::Keyboard:
            return "keyboard";
        case SteerSource::Controller:
            return "controller";
        case SteerSource::Automatic:
            break;
    }
    return "";
}

SteerSource GameSettings::ControlsFromKey(const std::string& key) {
    // Compares with ControlsKey itself, so the two directions cannot drift apart. A new source
    // must be added to this list as well.
    for (SteerSource s :
         {SteerSource::Tilt, SteerSource::Buttons, SteerSource::Keyboard, SteerSource::Controller})
        if (key == ControlsKey(s)) return s;
    return SteerSource::Automatic;
}

SteerSource GameSettings::controls() {
    return Prefs::store() ? ControlsFromKey(Prefs::GetString(StoreKeys::CONTROL_MODE))
                          : SteerSource::Automatic;
}

SteerSource GameSettings::effectiveControls() {
    const SteerSource s = controls();
    // An explicit choice wins even if the device lacks that input; only Automatic looks at the
    // sensor.
    if (s != SteerSource::Automatic) return s;
    return Input::devices().tiltSensor ? SteerSource::Tilt : SteerSource::Keyboard;
}

void GameSettings::SetControls(SteerSource s) {
    if (s == SteerSource::Automatic) return;  // a choice, once made, is the player's
    if (Prefs::store()) Prefs::SetString(StoreKeys::CONTROL_MODE, ControlsKey(s));
    log::Info("controls: {}", ControlsKey(s));
    Apply();
}

float GameSettings::tiltSensitivity() {
    return StoredFloat(StoreKeys::TILT_SENSITIVITY, 1.f, kMinSensitivity, kMaxSensitivity);
}

void GameSettings::SetTiltSensitivity(float s) {
    // A value that is not finite becomes 1, the same default the getter uses; others are held to
    // the limits.
    Store(StoreKeys::TILT_SENSITIVITY,
          std::clamp(std::isfinite(s) ? s : 1.f, kMinSensitivity, kMaxSensitivity));
    Apply();
}

float GameSettings::tiltCenter() {
    return StoredFloat(StoreKeys::TILT_CENTER, 0.f, -1.f, 1.f);
}

bool GameSettings::CalibrateTilt() {
    const InputDevices& d = Input::devices();
    if (!d.tiltSensor) return false;
    // Held to the range tiltCenter accepts: a reading of 1.3 is stored as 1. The log line shows
    // the raw reading.
    Store(StoreKeys::TILT_CENTER, std::clamp(d.rawTiltX, -1.f, 1.f));
    log::Info("tilt centred at {:.3f} g", d.rawTiltX);
    Apply();
    return true;
}

float GameSettings::soundVolume() {
    return StoredFloat(StoreKeys::SOUND_VOLUME, 1.f, 0.f, 1.f);
}

void GameSettings::SetSoundVolume(float v) {
    Store(StoreKeys::SOUND_VOLUME, std::clamp(std::isfinite(v) ? v : 1.f, 0.f, 1.f));
    Apply();
}

float GameSettings::musicVolume() {
    return StoredFloat(StoreKeys::MUSIC_VOLUME, 1.f, 0.f, 1.f);
}

void GameSettings::SetMusicVolume(float v) {
    Store(StoreKeys::MUSIC_VOLUME, std::clamp(std::isfinite(v) ? v : 1.f, 0.f, 1.f));
    Apply();
}

bool GameSettings::fullScreen() {
    return StoredFlag(StoreKeys::FULL_SCREEN);
}

void GameSettings::SetFullScreen(bool on) {
    if (Prefs::store()) Prefs::SetInt(StoreKeys::FULL_SCREEN, on ? 1 : 0);
    Apply();
}

bool GameSettings::showFps() {
    return StoredFlag(StoreKeys::SHOW_FPS);
}

void GameSettings::SetShowFps(bool on) {
    // Apply does not handle this flag, so the change shows when showFps is next read.
    if (Prefs::store()) Prefs::SetInt(StoreKeys::SHOW_FPS, on ? 1 : 0);
}

void GameSettings::Apply() {
    SteeringOptions& steer = Input::steering();
    // Passes the stored choice on as it is, so Automatic arrives unresolved; effectiveControls is
    // the one that resolves it.
    steer.source = controls();
    steer.tiltSensitivity = tiltSensitivity();
    steer.tiltCenter = tiltCenter();
    AudioListener::setBusVolume(AudioBus::Sound, soundVolume());
    AudioListener::setBusVolume(AudioBus::Music, musicVolume());
    // The window mode is touched only when it differs, so moving a volume or tilt setting does not
    // switch it again.
    if (AppServices::fullScreen() != fullScreen()) AppServices::SetFullScreen(fullScreen());
}

}  // namespace tb
