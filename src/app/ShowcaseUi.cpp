/*
 * Lays out one canvas of sample widgets and sets tweens running on some of them. The widgets come
 * first, because the tweens at the end need the pointers gathered on the way: the play button, the
 * coin icon, the nitro bar, the ring with its number and the status panel. Nothing here runs per
 * frame; after the build all movement comes from the tweens. The values shown, such as the coin
 * balance and the health, are fixed samples.
 */
#include "app/ShowcaseUi.h"

#include <string>

#include "content/Theme.h"
#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

void BuildShowcaseUiPage() {
    GameObject* canvas = MakeCanvas("ShowcaseCanvas", 10);
    Transform* root = canvas->transform();

    // Top bar: pause, the title, the coin balance.
    RoundButton(root, "Pause", "II", {{84, 84}, {70, -66}, {0, 1}});
    Title(root, "Title", "THROTTLE BRAWL", {{640, 90}, {0, -62}, {0.5f, 1}}, 64);
    ui::Text* coins = CoinBalance(root, "Coins", 12500, {{250, 64}, {-150, -62}, {1, 1}});
    // CoinBalance returns the text, so the icon is reached as its sibling. The chain has no null
    // check and depends on the name "Coin".
    GameObject* coinIcon = coins->transform()->parent()->Find("Coin")->gameObject();

    // Bottom left: the rider's health and nitro, and a ring timer.
    ui::Image* hud = Panel(root, "Status", {{360, 150}, {200, 118}, {0, 0}});
    Label(hud->transform(), "HealthLabel", "HEALTH", {{110, 30}, {72, -34}, {0, 1}}, 22, true, kMuted, 3);
    ui::Image* health = FillBar(hud->transform(), "Health", {{210, 26}, {-128, -34}, {1, 1}}, kGreen);
    // Stays at this value, whereas the nitro bar is driven by a tween below.
    health->fillAmount = 0.72f;
    Label(hud->transform(), "NitroLabel", "NITRO", {{110, 30}, {72, -80}, {0, 1}}, 22, true, kMuted, 3);
    ui::Image* nitro = FillBar(hud->transform(), "Nitro", {{210, 26}, {-128, -80}, {1, 1}}, kBlue);
    Label(hud->transform(), "Target", "TARGET:  2 / 5", {{340, 30}, {0, 26}, {0.5f, 0}}, 24, true, kGold);
    ui::Image* ring = FillRing(root, "Timer", {{84, 84}, {172, -66}, {0, 1}}, kOrange);
    ui::Text* seconds = Label(ring->transform()->parent(), "Seconds", "5", {{54, 44}, {0, 0}}, 30, true);

    // Right: the main actions; PLAY breathes like a mobile game's call to action.
    ui::Button* play =
        MakeButton(root, "Play", "PLAY", {{300, 104}, {-190, 250}, {1, 0}}, ButtonStyle::Primary, 46);
    MakeButton(root, "Garage", "GARAGE", {{260, 78}, {-190, 150}, {1, 0}}, ButtonStyle::Secondary, 32);
    MakeButton(root, "Rewards", "FREE COINS", {{260, 78}, {-190, 62}, {1, 0}}, ButtonStyle::Success, 28);

    // Bottom centre: a strip of level cards.
    Strip strip = ScrollStrip(root, "Levels", {{500, 150}, {10, 96}, {0.5f, 0}}, 110, 14);
    for (int level = 1; level <= 15; ++level) {
        // Levels 1 to 4 are open and 5 to 15 locked; level 3 is picked out in orange with a
        // brighter outline.
        const bool locked = level > 4;
        GameObject* card = Node(strip.content, "Level" + std::to_string(level), {{110, 112}, {0, 8}});
        auto* img = card->AddComponent<ui::Image>();
        img->sprite = ui::Sprite::Rounded(18);
        img->color = locked ? Vector4{0.25f, 0.28f, 0.40f, 1} : (level == 3 ? kOrange : kBlue);
        img->gradientBottom = {0.7f, 0.7f, 0.75f, 1};
        img->outlineWidth = 3;
        img->outlineColor = level == 3 ? Vector4{1, 0.95f, 0.6f, 1} : Vector4{1, 1, 1, 0.25f};
        card->AddComponent<ui::Button>()->interactable = !locked;
        Label(card->transform(), "Number", std::to_string(level), {{90, 60}, {0, 12}}, 44, true,
              locked ? kMuted : kWhite);
        Label(card->transform(), "Stars", locked ? "LOCKED" : "\u2605\u2605\u2605", {{96, 26}, {0, -34}}, 18,
              true, locked ? kMuted : kGold);
    }
    // Called after the loop so that the layout takes in all the cards, and before the scroll value
    // is set on the finished list.
    strip.list->Rebuild();
    strip.list->SetValue(0.15f);

    // Running tweens: the call to action pulses, the coin spins its punch, nitro refills, the
    // ring counts down.
    tween::ScaleTo(play->gameObject(), {1.08f, 1.08f, 1}, 0.6f,
                   tween::Options::Eased(tween::Ease::EaseInOutCubic, 0, tween::LoopType::PingPong));
    // The z amount is 0, as a flat icon only needs to swell in x and y.
    tween::PunchScale(coinIcon, {0.35f, 0.35f, 0}, 1.2f,
                      tween::Options::Eased(tween::Ease::Punch, 0.3f, tween::LoopType::Loop));
    // Fills in 4 seconds and, being ping-pong, empties again in the next 4.
    tween::ValueTo(
        nitro->gameObject(), 0.f, 1.f, 4.f, [nitro](float v) { nitro->fillAmount = v; },
        tween::Options::Eased(tween::Ease::EaseOutQuad, 0, tween::LoopType::PingPong));
    tween::ValueTo(
        ring->gameObject(), 1.f, 0.f, 5.f,
        [ring, seconds](float v) {
            ring->fillAmount = v;
            // Adding 0.999 before the cut rounds up: v = 0.81 gives 5.049 and shows 5, v = 0.5
            // gives 3.499 and shows 3. So 0 appears only at the very end of a round. The 5 here
            // has to match the tween's 5 seconds.
            seconds->text = std::to_string(static_cast<int>(v * 5.f + 0.999f));
        },
        tween::Options::Eased(tween::Ease::Linear, 0, tween::LoopType::Loop));
    // The y of 118 equals the panel's own offset, so the panel slides in purely sideways from the
    // left to its place at x = 200.
    tween::MoveFrom(hud->gameObject(), {-300, 118, 0}, 0.8f,
                    tween::Options::Eased(tween::Ease::Spring, 0.2f));
}

}  // namespace tb
