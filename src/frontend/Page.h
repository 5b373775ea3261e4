#pragma once
// A screen-sized panel: shown by activating its object, hidden by deactivating it.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

class Page : public Behaviour {
public:
    virtual void Open() { gameObject()->SetActive(true); }
    virtual void Close() { gameObject()->SetActive(false); }
    bool isOpen() const { return gameObject()->activeInHierarchy(); }
};

}  // namespace tb
