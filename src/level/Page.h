#pragma once
// A screen-sized panel: shown by activating its object, hidden by deactivating it. The front end's
// pages derive from it; the level controller opens the level's pages through it.
#include <string>

#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

class Page : public Behaviour {
  public:
    virtual void Open() { Show(); }
    virtual void Close() { gameObject()->SetActive(false); }
    bool isOpen() const { return gameObject()->activeInHierarchy(); }

    // The name of the page shown last in any scene (the run report's "page").
    static inline std::string& lastShown = GameState::Get().lastShownPage;
    // The part that springs in when the page is shown (none: the page just appears).
    GameObject* popCard = nullptr;

  protected:
    void Show();
};

}  // namespace tb
