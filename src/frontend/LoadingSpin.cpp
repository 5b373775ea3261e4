/*
 * Turns the spinner and requests the level's scene through a flag kept in GameState: StartLoading
 * raises it after the wait, and Update acts on it and lowers it.
 */
#include "frontend/LoadingSpin.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace tb {

void LoadingSpin::OnEnable() {
    // The flag outlives this object, so a leftover request is dropped here.
    loadlevel = false;
}

void LoadingSpin::Start() {
    StartRoutine("StartLoading", StartLoading());
}

// After its wait the spinner asks for the load itself.
Routine LoadingSpin::StartLoading() {
    co_await Wait(kWaitSeconds);
    loadlevel = true;
}

void LoadingSpin::Update() {
    if (loadlevel) {
        if (Engine* e = Engine::Current()) e->scenes().LoadSceneAsync(GameState::Get().classic.levelName);
        loadlevel = false;
    }
    Transform* t = spinner ? spinner : transform();
    t->Rotate(rotationDirection * Time::deltaTime());
}

}  // namespace tb
