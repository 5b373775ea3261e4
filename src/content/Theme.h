#pragma once
// The game's look: colours, fonts and ready-made widgets (glossy rounded panels, pill buttons
// with a soft shadow, outlined titles, coin balances, fill bars, scroll strips). Pages build
// themselves from these so every screen feels like one polished mobile game.
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Style.h"

namespace tb::ui {

class Button;
class ScrollList;
class Scrollbar;
class Canvas;

namespace theme {

inline constexpr Vector4 kOrange{1.00f, 0.56f, 0.10f, 1};
inline constexpr Vector4 kOrangeDeep{0.93f, 0.33f, 0.05f, 1};
inline constexpr Vector4 kBlue{0.20f, 0.58f, 1.00f, 1};
inline constexpr Vector4 kBlueDeep{0.10f, 0.32f, 0.85f, 1};
inline constexpr Vector4 kGreen{0.30f, 0.85f, 0.38f, 1};
inline constexpr Vector4 kGreenDeep{0.10f, 0.58f, 0.22f, 1};
inline constexpr Vector4 kRed{0.95f, 0.26f, 0.28f, 1};
inline constexpr Vector4 kRedDeep{0.70f, 0.10f, 0.16f, 1};
inline constexpr Vector4 kGold{1.00f, 0.82f, 0.20f, 1};
inline constexpr Vector4 kGoldDeep{0.88f, 0.56f, 0.05f, 1};
inline constexpr Vector4 kPanel{0.11f, 0.13f, 0.22f, 0.90f};
inline constexpr Vector4 kPanelEdge{1, 1, 1, 0.14f};
inline constexpr Vector4 kInk{0.06f, 0.07f, 0.12f, 1};
inline constexpr Vector4 kWhite{1, 1, 1, 1};
inline constexpr Vector4 kMuted{0.72f, 0.76f, 0.88f, 1};

enum class ButtonStyle { Primary, Secondary, Success, Danger, Dark };

// Placing works as for every widget.
using ui::Node;
using ui::Place;

// While one of these lives, the panels, buttons, coins and bar tracks made here keep their finished
// look as one picture each and draw live only while it changes (see CachedBox): for screens drawn
// every frame over a moving world, like the HUD.
class CachedLook {
  public:
    CachedLook();
    ~CachedLook();
    CachedLook(const CachedLook&) = delete;
    CachedLook& operator=(const CachedLook&) = delete;
};

GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A canvas that outlives scene loads: the framework's pop-ups, the toast, the loading screen.
GameObject* MakeSurvivingCanvas(const std::string& name, int sortingOrder);
// A picture-less image stretched over its whole parent (a backdrop, or a shade that keeps taps
// from what lies under it).
Image* FullScreen(Transform* parent, const std::string& name, Vector4 color);
Image* Panel(Transform* parent, const std::string& name, const Place& at, Vector4 color = kPanel,
             float radius = 26);
Text* Label(Transform* parent, const std::string& name, const std::string& text, const Place& at,
            int fontSize, bool bold = false, Vector4 color = kWhite, int alignment = 4 /* middle centre */);
// A heading with a dark outline and drop shadow, readable over any scene.
Text* Title(Transform* parent, const std::string& name, const std::string& text, const Place& at,
            int fontSize);
Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, const Place& at,
                   ButtonStyle style = ButtonStyle::Primary, int fontSize = 34);
// A round button (pause, close) with a short label or symbol.
Button* RoundButton(Transform* parent, const std::string& name, const std::string& symbol, const Place& at,
                    ButtonStyle style = ButtonStyle::Dark);
// A gold coin drawn from circles.
GameObject* CoinIcon(Transform* parent, const std::string& name, const Place& at);
// A dark pill with a coin and the amount; returns the amount's text.
Text* CoinBalance(Transform* parent, const std::string& name, long long amount, const Place& at);
// A rounded track with a filled bar inside; returns the bar (set its fillAmount).
Image* FillBar(Transform* parent, const std::string& name, const Place& at, Vector4 color = kGreen);
// A slider: a rounded track filled up to a round knob that the pointer drags or taps along;
// `changed` hears every new value (0..1), also ones set by code.
Scrollbar* Slider(Transform* parent, const std::string& name, const Place& at,
                  std::function<void(float)> changed, Vector4 color = kOrange);
// A ring that fills clockwise from the top; returns the ring's fill.
Image* FillRing(Transform* parent, const std::string& name, const Place& at, Vector4 color = kOrange);
struct Strip {
    ScrollList* list = nullptr;
    Scrollbar* scrollbar = nullptr;
    Transform* content = nullptr;
};
// A horizontal scrolling strip with a thin scrollbar under it; add items under `content`, then
// call list->Rebuild().
Strip ScrollStrip(Transform* parent, const std::string& name, const Place& at, float itemWidth,
                  float spacing);

// "12,500"
std::string Thousands(long long v);

}  // namespace theme
}  // namespace tb::ui
