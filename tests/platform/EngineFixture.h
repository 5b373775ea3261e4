/*
 * Steps an engine by whole frames of fixed length, while recorders attached to its objects append
 * their hooks to one shared log, whose order shows the order of calls.
 */
#pragma once
// A running engine for scene tests, stepped at the headless 60 frames per second.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tbtest {

struct EngineFixture {
    tb::Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    // Rounds to the nearest whole frame, where a bare cast would drop the fraction: 0.33 s is 19.8
    // frames and runs 20.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

// Writes "name:Hook" for every lifecycle call into a shared log.
class Recorder : public tb::Behaviour {
  public:
    explicit Recorder(std::vector<std::string>* log, bool recordFrames = true)
        : log_(log), frames_(recordFrames) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (frames_) Note("FixedUpdate");
    }
    void Update() override {
        if (frames_) Note("Update");
        // Runs even when frame hooks go unrecorded, and after the note, so whatever it logs
        // follows this Update; an empty function would throw if called.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (frames_) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

  private:
    void Note(const char* hook) { log_->push_back(gameObject()->name() + ":" + hook); }
    // Not owned: it must outlive the recorder's last hook, OnDestroy included.
    std::vector<std::string>* log_;
    bool frames_;
};

}  // namespace tbtest
