#pragma once
// The frame loop and the object world. One Engine is current at a time (Engine::Current());
// game code reaches it through the static helpers of GameObject, Time, SceneManager and friends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Timers.h"

namespace tb {

class GameObject;
class Component;
class Behaviour;
class Transform;

// A server that takes part in the frame (physics, rendering, input, audio). Hooks run in the
// order systems were added.
class EngineSystem {
  public:
    // A system that goes before its engine takes itself off the engine's list.
    virtual ~EngineSystem();
    virtual void BeginFrame() {}                        // before anything else: poll input, devices
    virtual void FixedStep(float dt) {}                 // after each round of FixedUpdate: physics
    virtual void AfterFixedSteps() {}                   // once a frame, after its fixed steps
    virtual void Render() {}                            // after LateUpdate
    virtual void EndFrame() {}                          // after rendering: visibility callbacks, audio
    virtual void OnComponentDestroyed(Component* c) {}  // a component is about to be freed
    virtual void OnSceneUnloaded() {}
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    // Advances one frame covering `unscaledDelta` seconds of real (or fixed headless) time.
    void Frame(double unscaledDelta);

    void AddSystem(EngineSystem* s) { systems_.push_back(s); }
    void RemoveSystem(EngineSystem* s);
    template <typename T>
    T* FindSystem() const {
        for (EngineSystem* s : systems_)
            if (T* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    SceneManager& scenes() { return scenes_; }
    TimerQueue& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }

    // Objects of the world in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // A number that moves on whenever an object is created or freed, renamed or retagged, or
    // gains or loses a component (in any engine of the process). A scan over every object that
    // sorts them by those alone may keep what it found while the number stays the same.
    static uint64_t structureRevision() { return structureRevision_; }
    static void NoteStructureChange() { ++structureRevision_; }
    size_t behaviourCount() const;

    // Object construction: while a scope is open, creation and enable steps wait until it closes
    // (used by templates so that Awake sees the finished hierarchy).
    void BeginConstruction() { ++constructing_; }
    void EndConstruction();
    bool constructing() const { return constructing_ > 0; }

    // Engine internals used by GameObject and Component.
    GameObject* NewObject(std::string name);
    void Register(Component* c);
    void QueueStart(Behaviour* b);
    void MarkDestroy(Object* o, double delay);
    void DestroyNow(Object* o);
    void MarkPersistent(GameObject* o);
    void DestroySceneObjects();  // everything but the survivors
    void FlushDestroys();
    void MarkLevelLoaded();

    // Calls a lifecycle hook, logging (and surviving) anything it throws.
    template <typename F>
    static void Guard(const char* hook, const std::string& objectName, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(hook, objectName, e.what());
        } catch (...) {
            ReportException(hook, objectName, "unknown exception");
        }
    }

  private:
    static void ReportException(const char* hook, const std::string& objectName, const char* what);
    void FlushStarts();
    template <typename F>
    void ForEachLiveStarted(const char* hook, int hookIndex, F&& f);
    void DestroyHierarchy(GameObject* o);
    void DestroyComponent(Component* c);
    void Compact();
    void ProcessDelayedDestroys();

    static inline Engine* current_ = nullptr;
    static inline uint64_t structureRevision_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // For each per-frame hook (FixedUpdate, Update, LateUpdate), the places in behaviours_ of the
    // behaviours that have it of their own, in creation order: a frame walks only those.
    std::vector<uint32_t> hooked_[3];
    std::vector<Behaviour*> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<GameObject*> constructed_;
    struct Delayed {
        double due;
        Ref<Object> target;
    };
    std::vector<Delayed> delayed_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::vector<GameObject*>> hierarchyLists_;  // spare lists for DestroyHierarchy
    TimerQueue timers_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    double fixedAccumulator_ = 0;
    int constructing_ = 0;
    bool needsCompact_ = false;
    // What the next Compact has to tidy: objects that lost a component while staying alive, and
    // whether any object died. The rest of the scene is left unread.
    std::vector<GameObject*> lostComponents_;
    bool objectsDied_ = false;
    std::vector<uint32_t> newSlots_;  // Compact's scratch: where each place in behaviours_ moves
};

}  // namespace tb
