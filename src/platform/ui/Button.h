#pragma once
// A pressable widget: tints (or swaps the sprite of) its target image while held, squeezes a
// little like a soft key, and calls its listeners when released over itself.
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Interactive.h"
#include "platform/ui/Sprite.h"

namespace tb::ui {

class Image;

class Button : public Interactive {
  public:
    Image* targetGraphic = nullptr;  // the image on the same object when left unset
    Vector4 normalColor{1, 1, 1, 1};
    Vector4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vector4 disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    std::optional<Sprite> pressedSprite;
    float pressedScale = 0.94f;

    void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    void RemoveAllListeners() { onClick.clear(); }
    std::vector<std::function<void()>> onClick;

    void OnPointerDown(Vector2) override;
    void OnPointerUp(bool stillOver) override;
    void OnClick() override;
    // Simulates a tap (tests, keyboard shortcuts); does nothing when not interactable.
    void Click() {
        if (interactable && isActiveAndEnabled()) OnClick();
    }

    // Applies the look of the current state; the UI calls it each frame.
    void RefreshLook();

  private:
    Image* Target() const;
    std::optional<Sprite> normalSprite_;
    bool squeezed_ = false;
};

}  // namespace tb::ui
