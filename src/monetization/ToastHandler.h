#pragma once
// A short message over everything: the text shows, stays a moment and fades. It lives on a
// canvas that survives scene loads; a second toast replaces the first and starts its showing
// again.
#include <string>

#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui

class ToastHandler : public Behaviour {
  public:
    static inline ToastHandler* Instance = nullptr;
    ui::Text* ToastTxt = nullptr;

    // The look (authored with the toast): fade in, stay, fade out, in real seconds so a toast
    // shows while play is paused too.
    ui::CanvasGroup* group = nullptr;
    float fadeIn = 0.15f;
    float stay = 2.0f;
    float fadeOut = 0.35f;

    void ShowToast(const std::string& msg);
    // Seconds since the current toast started showing.
    float shownFor() const { return shownFor_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ApplyAlpha();
    float shownFor_ = 0;
};

}  // namespace tb
