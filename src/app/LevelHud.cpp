/*
 * Builds the level's screen furniture in code and keeps it current during the ride. BuildLevelHud
 * makes the HUD, streaks, help and objective, stores widget pointers in the manager, the nitro
 * indicator, UIControl, RaceHud and LevelControls, and finishes with the result, pause, resume and
 * loading pages. From then on RaceHud::Update copies race state into the widgets each frame, while
 * LevelControls::Update turns keys and held buttons into manager calls, steering and the brake
 * flag. The canvas numbers stack the layers: streaks 4, HUD 5, overlays 8, pages 20, loading cover
 * 22.
 */
#include "app/LevelHud.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "content/CachedBox.h"
#include "content/Theme.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuAutoplay.h"
#include "frontend/PageKit.h"
#include "frontend/PageReport.h"
#include "frontend/PauseInfo.h"
#include "frontend/PausePage.h"
#include "frontend/ResultAutoplay.h"
#include "frontend/ResumePage.h"
#include "level/GamePlayController.h"
#include "level/GameSettings.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

namespace {

// The built-in rider plays the pages too.
bool AutoplayOn() {
    // Either switch is enough: the menus' static flag, or an Autoplay system registered with the
    // running engine. The engine pointer is tested first, as there may be none.
    Engine* e = Engine::Current();
    return MenuAutoplay::enabled || (e && e->FindSystem<Autoplay>());
}

// Button listeners call this when pressed instead of keeping a manager reference from build time,
// so each caller has to test the result for null.
InGameUIManager* Level() {
    return InGameUIManager::Obj;
}

// --- the level's pages ---------------------------------------------------------------------

// A dimmed full-screen page with a card holding a title and an accent stripe; the card springs in.
template <typename PageT>
PageT* MakePage(Transform* canvas, const std::string& name, const std::string& title, Vector2 cardSize,
                Vector4 accent) {
    // The page component goes on the same object as the dimming image, with the card as a child,
    // so switching that object off hides everything at once. The page is returned inactive and
    // stays hidden until something opens it.
    GameObject* page = Node(canvas, name, {{1280, 720}, {0, 0}});
    page->GetComponent<ui::RectTransform>()->Stretch();
    auto* dim = page->AddComponent<ui::Image>();
    dim->color = {0.02f, 0.03f, 0.08f, 0.66f};
    // Opaque: the objective and the help stand on the overlays beneath and must not show through.
    ui::Image* card = Panel(page->transform(), "Card", {cardSize, {0, 0}}, {kPanel.x, kPanel.y, kPanel.z, 1});
    // Anchor and pivot are both at the top middle, so the stripe's upper edge lies exactly on the
    // card's upper edge whatever the card's size.
    Panel(card->transform(), "Stripe", {{cardSize.x, 12}, {0, 0}, {0.5f, 1}, {0.5f, 1}}, accent, 6)
        ->shadowSize = 0;
    Title(card->transform(), "Title", title, {{cardSize.x - 40, 90}, {0, -62}, {0.5f, 1}}, 62);
    auto* p = page->AddComponent<PageT>();
    p->popCard = card->gameObject();
    page->SetActive(false);
    return p;
}

// Relies on the child name "Card" that MakePage gives the panel; the two strings must change
// together, since the builders use the result without a null test.
Transform* CardOf(Page* page) {
    return page->transform()->Find("Card");
}

// One line of the result: a caption on the left, the value on the right.
ui::Text* StatRow(Transform* card, const std::string& name, const std::string& caption, float y,
                  Vector4 colour) {
    // Returns the value text, not the row, so that the caller can hand it to a page field. Rows
    // are 56 high and the callers space them 64 apart (-180, -244, -308), which leaves gaps of 8.
    ui::Image* row = Panel(card, name + "Row", {{560, 56}, {0, y}, {0.5f, 1}}, {1, 1, 1, 0.06f}, 14);
    row->shadowSize = 0;
    Label(row->transform(), "Caption", caption, {{300, 40}, {24, 0}, {0, 0.5f}, {0, 0.5f}}, 24, true, kMuted,
          3);
    return Label(row->transform(), name, "0", {{220, 44}, {-24, 0}, {1, 0.5f}, {1, 0.5f}}, 32, true, colour,
                 5);
}

ui::Button* PageButton(Transform* parent, const std::string& name, const std::string& label, const Place& at,
                       ButtonStyle style, std::function<void()> action, bool video = false) {
    // With `video` set, the button gets an icon on its left and the label moves over to make room.
    // The icon is 44 wide and centred 36 from the left edge, so it covers 14 to 58.
    ui::Button* b = MakeButton(parent, name, label, at, style, 30);
    if (video) {
        auto* icon =
            Node(b->transform(), "VideoIcon", {{44, 44}, {36, 0}, {0, 0.5f}})->AddComponent<ui::Image>();
        icon->sprite = pagekit::VideoIcon();
        // The icon lies on top of the button, so it must not take the press meant for the button
        // beneath it.
        icon->raycastTarget = false;
        if (Transform* l = b->transform()->Find("Label"))
            l->GetComponent<ui::RectTransform>()->setAnchoredPosition({24, 2});
    }
    pagekit::OnClick(b, std::move(action));
    return b;
}

// The click handlers capture the raw page pointer. Their buttons are descendants of that page's
// own object, so they belong to the same hierarchy as the page they call.
LevelCompletePage* BuildCompletePage(Transform* p) {
    auto* page = MakePage<LevelCompletePage>(p, "LevelCompletePage", "LEVEL COMPLETE", {700, 560}, kGreen);
    Transform* card = CardOf(page);
    page->Rank = Label(card, "Rank", "", {{600, 40}, {0, -122}, {0.5f, 1}}, 28, true, kGold);
    page->TotalHurt = StatRow(card, "TotalHurt", "RIVALS KNOCKED OFF", -180, kWhite);
    page->CoinsEarned = StatRow(card, "CoinsEarned", "COINS PICKED UP", -244, kWhite);
    page->LevelScore = StatRow(card, "LevelScore", "REWARD", -308, kGold);
    PageButton(
        card, "DoubleReward", "x2 REWARD", {{300, 80}, {0, 150}, {0.5f, 0}}, ButtonStyle::Success,
        [page] { page->OnDoubleReward(); }, true);
    // The bottom buttons are placed from the card's lower edge: this row spans 14 to 98 and the
    // reward button above it 110 to 190, so a change of height in one has to be checked against
    // the other.
    PageButton(card, "Home", "HOME", {{220, 84}, {-150, 56}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->Home(); });
    PageButton(card, "Next", "NEXT", {{260, 84}, {130, 56}, {0.5f, 0}}, ButtonStyle::Primary,
               [page] { page->Next(); });
    return page;
}

// Same card size and rows as the complete page, but three buttons share the bottom line. They
// cover -325 to -135, -110 to 110 and 135 to 325, which leaves gaps of 25 inside a card reaching
// 350 to each side.
LevelFailPage* BuildFailPage(Transform* p) {
    auto* page = MakePage<LevelFailPage>(p, "LevelFailPage", "LEVEL FAILED", {700, 560}, kRed);
    Transform* card = CardOf(page);
    page->Rank = Label(card, "Rank", "", {{600, 40}, {0, -122}, {0.5f, 1}}, 28, true, kMuted);
    page->TotalHurt = StatRow(card, "TotalHurt", "RIVALS KNOCKED OFF", -180, kWhite);
    page->CoinsEarned = StatRow(card, "CoinsEarned", "COINS PICKED UP", -244, kWhite);
    page->LevelScore = StatRow(card, "LevelScore", "REWARD", -308, kMuted);
    PageButton(
        card, "SkipLevel", "SKIP LEVEL", {{300, 80}, {0, 150}, {0.5f, 0}}, ButtonStyle::Success,
        [page] { page->OnSkipLevel(); }, true);
    PageButton(card, "Home", "HOME", {{190, 84}, {-230, 56}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->Home(); });
    PageButton(card, "Retry", "RETRY", {{220, 84}, {0, 56}, {0.5f, 0}}, ButtonStyle::Secondary,
               [page] { page->Retry(); });
    PageButton(card, "Next", "NEXT", {{190, 84}, {230, 56}, {0.5f, 0}}, ButtonStyle::Primary,
               [page] { page->Next(); });
    return page;
}

PausePage* BuildPausePage(Transform* p) {
    auto* page = MakePage<PausePage>(p, "PausePage", "PAUSED", {620, 520}, kOrange);
    Transform* card = CardOf(page);
    // PauseInfo sits on the page's object beside PausePage and receives the two number texts
    // below; the page component itself holds neither.
    auto* info = page->gameObject()->AddComponent<PauseInfo>();
    ui::Image* coinsBox = Panel(card, "CoinsBox", {{250, 90}, {-135, -160}, {0.5f, 1}}, {1, 1, 1, 0.06f}, 16);
    CoinIcon(coinsBox->transform(), "Coin", {{50, 50}, {44, 0}, {0, 0.5f}});
    info->coinsTxt = Label(coinsBox->transform(), "coinsTxt", "0", {{150, 50}, {30, 0}}, 38, true, kGold);
    ui::Image* killedBox =
        Panel(card, "KilledBox", {{250, 90}, {135, -160}, {0.5f, 1}}, {1, 1, 1, 0.06f}, 16);
    Label(killedBox->transform(), "KOLabel", "KO", {{60, 50}, {44, 0}, {0, 0.5f}}, 30, true, kRed);
    info->killedTxt = Label(killedBox->transform(), "killedTxt", "0", {{150, 50}, {30, 0}}, 38, true);
    PageButton(card, "Continue", "CONTINUE", {{340, 86}, {0, 200}, {0.5f, 0}}, ButtonStyle::Primary,
               [page] { page->ContinueTheGame(); });
    PageButton(card, "Retry", "RETRY", {{220, 80}, {-125, 90}, {0.5f, 0}}, ButtonStyle::Secondary,
               [page] { page->Retry(); });
    PageButton(card, "Home", "HOME", {{220, 80}, {125, 90}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->OnHome(); });
    Label(card, "Keys", "P continues", {{500, 30}, {0, 36}, {0.5f, 0}}, 20, false, kMuted);
    return page;
}

ResumePage* BuildResumePage(Transform* p) {
    auto* page = MakePage<ResumePage>(p, "ResumePage", "SECOND CHANCE", {620, 520}, kOrange);
    Transform* card = CardOf(page);
    // The ring is handed over as the page's FillImage; nothing in the builder sets its fill, so
    // the countdown has to be driven from elsewhere.
    page->FillImage = FillRing(card, "Countdown", {{150, 150}, {0, 26}}, kOrange);
    Label(card, "Line", "Watch a video to get back on the bike", {{560, 36}, {0, -130}, {0.5f, 1}}, 24, true,
          kMuted);
    PageButton(
        card, "Revive", "REVIVE", {{320, 86}, {0, 150}, {0.5f, 0}}, ButtonStyle::Success,
        [page] { page->WatchVideo(); }, true);
    PageButton(card, "NoThanks", "NO THANKS", {{260, 70}, {0, 60}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->ShowLevelFailPage(); });
    return page;
}

// Made without MakePage because it has no card and no dimming: the background's alpha is 1, so the
// scene behind is fully covered. It too starts inactive.
LoadingPage* BuildLoadingCover(Transform* p) {
    GameObject* o = Node(p, "LoadingPage", {{1280, 720}, {0, 0}});
    o->GetComponent<ui::RectTransform>()->Stretch();
    auto* bg = o->AddComponent<ui::Image>();
    bg->color = {0.06f, 0.07f, 0.16f, 1};
    bg->gradientBottom = {0.4f, 0.4f, 0.5f, 1};
    Title(o->transform(), "Title", "LOADING...", {{700, 110}, {0, 40}}, 72);
    auto* page = o->AddComponent<LoadingPage>();
    page->bar = FillBar(o->transform(), "Bar", {{600, 28}, {0, -50}}, kOrange);
    o->SetActive(false);
    return page;
}

// The four pages share one canvas, and the loading cover gets its own with a higher number, so it
// can be shown over a page that is still open.
void BuildLevelPages(InGameUIManager& c) {
    GameObject* pages = MakeCanvas("PagesCanvas", 20);
    Transform* p = pages->transform();
    LevelCompletePage* complete = BuildCompletePage(p);
    LevelFailPage* fail = BuildFailPage(p);
    PausePage* pause = BuildPausePage(p);
    c._levelcompletepage = complete;
    c._levelfailpage = fail;
    c._pausepage = pause;
    c._resumepage = BuildResumePage(p);
    GameObject* cover = MakeCanvas("CoverCanvas", 22);
    c._loadingpage = BuildLoadingCover(cover->transform());

    auto* nav = pages->AddComponent<KeyboardNav>();
    // Each layer pairs a page with a second entry, here null throughout. The loading cover is left
    // out, having no buttons to move between.
    nav->layers = {{c._resumepage, nullptr},
                   {c._pausepage, nullptr},  // Escape there opens the exit prompt
                   {c._levelfailpage, nullptr},
                   {c._levelcompletepage, nullptr}};
    pages->AddComponent<PageReport>();
    // The component is added just when autoplay is on at build time; switching autoplay on later
    // does not add it to pages already built. It is given three of the pages, not the resume page.
    if (AutoplayOn()) {
        auto* autoplay = pages->AddComponent<ResultAutoplay>();
        autoplay->complete = complete;
        autoplay->fail = fail;
        autoplay->pause = pause;
    }
}

// Takes a pointer to a manager method and looks the manager up at each press, so a press with no
// manager does nothing. A null `action` gives a button without a listener, for controls that are
// polled instead.
ui::Button* ActionButton(Transform* parent, const std::string& name, const std::string& label,
                         const Place& at, ButtonStyle style, void (InGameUIManager::*action)()) {
    ui::Button* b = MakeButton(parent, name, label, at, style, 30);
    if (action)
        b->AddListener([action] {
            if (InGameUIManager* c = Level()) (c->*action)();
        });
    return b;
}

// --- the race on screen ---------------------------------------------------------------------

// The status panel's height with and without its nitro row (the health row stays on top).
constexpr float kStatusTall = 96.f, kStatusShort = 58.f;
constexpr float kStatusTop = -86.f;  // its top edge, from the canvas's top
// Upper limit of rival marks on the track. With more rivals than this, those past the eighth in
// the list get no mark.
constexpr int kRivalMarks = 8;
// Sets both how many streaks are made and their spacing: 360 / 18 gives each a 20 degree slot in
// ShowStreaks.
constexpr int kStreaks = 18;

// Assigns on a real change alone, so the per-frame callers leave an unchanged text untouched. A
// null text is skipped, which lets RaceHud run with widgets missing.
void SetText(ui::Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

// A steady scatter in 0..1 for the streaks, the same every run.
float Scatter(int i, float salt) {
    // Subtracting the floor keeps the fraction positive even when the sine is negative: -3.25
    // becomes -3.25 + 4 = 0.75. Different salts give one streak unrelated values: 1 for length, 2
    // thickness, 3 angle, 4 rate, 5 starting phase.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

// False with no bike, a dead biker, an ended game or health at zero. A bike without a PlayerHealth
// component counts as ridden. ShowRace uses this to freeze the position, ShowStreaks to fade the
// streaks.
bool Riding(GameObject* bike) {
    if (!bike || playerBIKEControl::IsBikerDead || GamePlayController::isGameEnded) return false;
    const auto* h = bike->GetComponent<PlayerHealth>();
    return !h || h->health > 0.f;
}

// The way to the finish along the top: a track that fills up to the player, the rivals' marks
// and the player's, and a chequered flag at the end.
void BuildWayToFinish(Transform* canvas, RaceHud& race) {
    constexpr float kWidth = 520.f;
    ui::Image* track = FillBar(canvas, "WayToFinish", {{kWidth, 16}, {0, -24}, {0.5f, 1}}, kGold);
    track->fillAmount = 0;
    race.progress = track;
    // Slightly less than the bar, so marks stop 4 units short of each end: 520 - 8 = 512, which
    // puts them between -256 and 256.
    race.trackWidth = kWidth - 8.f;
    // FillBar returns the filling image, so the bar is its parent. The flag and the marks hang on
    // the bar, where their positions are measured from its centre.
    Transform* bar = track->transform()->parent();
    GameObject* flag = Node(bar, "Finish", {{26, 26}, {kWidth * 0.5f + 18.f, 0}});
    // The four squares keep their look as one picture, held by the first.
    ui::CachedBox* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        // The index gives column (i % 2) and row (i / 2): 0 top left, 1 top right, 2 bottom left,
        // 3 bottom right. Colouring 0 and 3 white and the others dark makes the chequer.
        GameObject* o = Node(flag->transform(), "Check" + std::to_string(i),
                             {{13, 13}, {i % 2 ? 6.5f : -6.5f, i / 2 ? -6.5f : 6.5f}});
        ui::Image* sq = first ? o->AddComponent<ui::Image>() : (first = o->AddComponent<ui::CachedBox>());
        sq->color = (i == 0 || i == 3) ? kWhite : kInk;
        sq->raycastTarget = false;
        // The other three are handed to the first as layers and then disabled, so that they are
        // not drawn a second time by themselves.
        if (sq != first) {
            first->layers.push_back(sq);
            sq->setEnabled(false);
        }
    }
    // Makes a round, outlined dot in the middle of the bar; ShowRace moves it along. It returns
    // the RectTransform because position is what changes later.
    auto mark = [bar](const std::string& name, float size, Vector4 colour) {
        auto* img = Node(bar, name, {{size, size}, {0, 0}})->AddComponent<ui::Image>();
        img->sprite = ui::Sprite::Round();
        img->color = colour;
        img->outlineWidth = 2.5f;
        img->outlineColor = kInk;
        img->raycastTarget = false;
        return img->GetComponent<ui::RectTransform>();
    };
    // The whole set is made up front and hidden; ShowRace then switches on as many as there are
    // rivals, so no objects are created during the ride.
    for (int i = 0; i < kRivalMarks; ++i) {
        ui::RectTransform* m = mark("RivalMark" + std::to_string(i), 16, kRed);
        m->gameObject()->SetActive(false);
        race.rivalMarks.push_back(m);
    }
    race.playerMark = mark("PlayerMark", 24, kGold);  // made last: drawn over the rivals
}

// Thin light streaks rushing out from the middle of the screen while nitro burns.
void BuildSpeedStreaks(RaceHud& race) {
    // Numbered one below the HUD canvas, which keeps the streaks behind the readouts and buttons.
    GameObject* canvas = MakeCanvas("StreakCanvas", 4);
    GameObject* holder = Node(canvas->transform(), "SpeedStreaks", {{1280, 720}, {0, 0}});
    holder->GetComponent<ui::RectTransform>()->Stretch();
    // The group's alpha fades all streaks together, while each line's own alpha carries its pulse;
    // the two multiply. Not blocking raycasts lets touches through.
    race.streaks = holder->AddComponent<ui::CanvasGroup>();
    race.streaks->alpha = 0;
    race.streaks->blocksRaycasts = false;
    for (int i = 0; i < kStreaks; ++i) {
        const float length = 150.f + 130.f * Scatter(i, 1);
        auto* line = Node(holder->transform(), "Streak" + std::to_string(i),
                          {{length, 4.f + 3.f * Scatter(i, 2)}, {0, 0}})
                         ->AddComponent<ui::Image>();
        line->color = {0.9f, 0.95f, 1.f, 0.5f};
        line->raycastTarget = false;
        race.streakLines.push_back(line->GetComponent<ui::RectTransform>());
    }
    // Hidden until nitro burns. RaceHud lives on the HUD canvas, not under this holder, so its
    // Update keeps running and can switch the holder on again.
    holder->SetActive(false);
}

}  // namespace

std::string RaceHud::PositionText(const RaceStanding& s) {
    return "POS " + std::to_string(s.position) + "/" + std::to_string(s.riders);
}

// Share of the way from start to finish, held within 0 to 1. With a start at 100 and a finish at
// 1100, z = 350 gives 0.25, and a rider behind the start gives 0. A finish at or before the start
// gives 0 instead of dividing by zero.
float RaceHud::Progress(float z) const {
    const float span = finishZ - startZ;
    return span > 0.f ? std::clamp((z - startZ) / span, 0.f, 1.f) : 0.f;
}

// Uses unscaled time, so the needle and the fades move at the same rate when game time is slowed.
// With no manager the bike is null: the speed sinks to 0 and the marks stay where they were.
void RaceHud::Update() {
    InGameUIManager* c = InGameUIManager::Obj;
    GameObject* bike = c ? c->PlayerObj.get() : nullptr;
    const float dt = Time::unscaledDeltaTime();
    ShowSpeed(bike, dt);
    ShowRace(bike);
    ShowNitro();
    ShowStreaks(dt);
}

// Closes a share dt * 10 of the gap each frame: at 60 frames a second that is a sixth, so a jump
// from 0 to 120 shows 20 first. The share is capped at 1, so a frame longer than a tenth of a
// second lands on the target instead of overshooting.
void RaceHud::ShowSpeed(GameObject* bike, float dt) {
    float kmh = 0.f;
    if (bike)
        if (auto* rb = bike->GetComponent<Rigidbody>()) kmh = glm::length(rb->velocity()) * kKmhPerUnit;
    // The bike's speed jumps (it has no inertia); the readout sweeps to it like a needle.
    shownSpeed_ += (kmh - shownSpeed_) * std::min(1.f, dt * 10.f);
    // Rounding to the nearest whole number matters because the easing closes in on its target
    // without quite reaching it: 119.7 reads 120, where cutting off would read 119.
    SetText(speedValue, std::to_string(static_cast<int>(std::lround(shownSpeed_))));
}

void RaceHud::ShowRace(GameObject* bike) {
    standing_ = standings_.Now();
    LevelSession& level = GameState::Get().level;
    const bool riding = Riding(bike);
    // Written during the ride and left alone afterwards, so after a crash it still holds the last
    // place ridden. The held position below depends on that.
    if (riding) level.racePosition = standing_.position;
    RaceStanding shown = standing_;
    // Over the line the finishing position stands; after a crash, the place held when it
    // happened (as the failed page says), however many rivals ride past the wreck.
    const int held = level.PlayerRank > 0 ? level.PlayerRank : (riding ? 0 : level.racePosition);
    // Zero means nothing is held and the live standing shows. The rider count is raised to match
    // if needed: place 5 held with 3 riders left reads "POS 5/5", not "POS 5/3".
    if (held > 0) {
        shown.position = held;
        shown.riders = std::max(shown.riders, shown.position);
    }
    SetText(position, PositionText(shown));
    if (position) {
        // Levels count from 1 and LevelRank from 0. A level outside the table leaves the text
        // white. Inside it, red means worse than the table's rank: with a rank of 3, place 4 is
        // red and place 3 is white.
        const int li = GameState::Get().CurrentLevel - 1;
        const bool behind = li >= 0 && li < static_cast<int>(InGameUIManager::LevelRank.size()) &&
                            shown.position > InGameUIManager::LevelRank[static_cast<size_t>(li)];
        position->color = behind ? kRed : kWhite;
    }
    // The position text above needs no bike, so it is updated before this return; the bar and
    // marks below are skipped.
    if (!bike) return;
    const float at = Progress(bike->transform()->position().z);
    if (progress) progress->fillAmount = at;
    // Marks are placed from the bar's centre, hence the half taken off: on a track of 512, a share
    // of 0 lands at -256, 0.5 at 0 and 0.75 at 128.
    const auto place = [this](ui::RectTransform* m, float share) {
        m->setAnchoredPosition({(share - 0.5f) * trackWidth, 0});
    };
    if (playerMark) place(playerMark, at);
    const std::vector<float>& rivals = standings_.rivals();
    for (size_t i = 0; i < rivalMarks.size(); ++i) {
        const bool used = i < rivals.size();
        if (rivalMarks[i]->gameObject()->activeSelf() != used) rivalMarks[i]->gameObject()->SetActive(used);
        // Rivals are given as positions along the road, so they pass through the same Progress as
        // the player and stay comparable on the track.
        if (used) place(rivalMarks[i], Progress(rivals[i]));
    }
}

void RaceHud::ShowNitro() {
    const NitrousIndicator* n = NitrousIndicator::Static;
    if (!n) return;
    // The charges left show at once; the one burning drains over its five seconds.
    SetText(nitroCount, std::to_string(mathf::RoundToInt(NitrousIndicator::NitrousCount)));
    // While a boost burns the gauge shows the share of its time left; otherwise it is full with at
    // least one charge in hand and empty without.
    const float left = n->BoostLeft();
    if (nitroGauge)
        nitroGauge->fillAmount = left > 0.f ? left / NitrousIndicator::kBoostSeconds
                                            : (NitrousIndicator::NitrousCount >= 1.f ? 1.f : 0.f);
    // With the nitro row gone (no charge left) the panel closes up under the health row.
    if (statusPanel && nitroRow) {
        const float h = nitroRow->activeSelf() ? kStatusTall : kStatusShort;
        // Resizes when the height really differs. The panel is placed by its centre, so it has to
        // move as well to keep its top edge at -86: the centre is at -134 when tall (96) and -115
        // when short (58).
        if (statusPanel->sizeDelta.y != h) {
            statusPanel->sizeDelta.y = h;
            const Vector2 p = statusPanel->anchoredPosition();
            statusPanel->setAnchoredPosition({p.x, kStatusTop - h * 0.5f});
        }
    }
}

void RaceHud::ShowStreaks(float dt) {
    if (!streaks) return;
    InGameUIManager* c = InGameUIManager::Obj;
    // isDoubleSpeed is a number, and above 1 means boosted. The Riding test makes the streaks fade
    // after a crash or at the end of the game even if that number stays high.
    const bool burning = playerBIKEControl::isDoubleSpeed > 1.f && Riding(c ? c->PlayerObj.get() : nullptr);
    streaks->alpha += ((burning ? 1.f : 0.f) - streaks->alpha) * std::min(1.f, dt * 6.f);
    GameObject* holder = streaks->gameObject();
    // The eased alpha approaches 0 without arriving, so a small threshold decides when the holder
    // is switched off and the work below skipped.
    const bool show = streaks->alpha > 0.02f;
    if (holder->activeSelf() != show) holder->SetActive(show);
    if (!show) return;
    streakPhase_ += dt;
    for (size_t i = 0; i < streakLines.size(); ++i) {
        const int k = static_cast<int>(i);
        // Each streak starts its own 20 degree slot and shifts by up to 14 degrees within it:
        // streak 3 lies between 60 and 74. The spread looks irregular, yet neighbours cannot share
        // an angle.
        const float angle =
            (static_cast<float>(k) + 0.7f * Scatter(k, 3)) * 360.f / static_cast<float>(kStreaks);
        const float rate = 1.6f + 1.2f * Scatter(k, 4);  // passes a second
        // Dropping the whole part makes each streak start over after a pass. With phase 2, rate 2
        // and an offset of 0.3 the sum is 4.3, so the run is 0.3 and the radius below is 260 + 168
        // = 428.
        float run = streakPhase_ * rate + Scatter(k, 5);
        run -= std::floor(run);
        const float r = 260.f + 560.f * run;
        const float a = glm::radians(angle);
        ui::RectTransform* line = streakLines[i];
        // The height is scaled by 0.8, so the streaks travel out along an ellipse, wider than it
        // is tall.
        line->setAnchoredPosition({std::cos(a) * r, std::sin(a) * r * 0.8f});
        line->transform()->setLocalEulerAngles({0, 0, angle});
        // Half a sine wave: invisible at both ends of the run and brightest, 0.8, in the middle.
        // This hides the jump from the outer radius back to the inner one.
        if (auto* img = line->GetComponent<ui::Image>()) img->color.w = 0.8f * std::sin(3.14159f * run);
    }
}

void LevelControls::Update() {
    InGameUIManager* c = Level();
    if (!c) return;
    // The keys call the same manager methods as the on-screen buttons, so any rule about when a
    // kick, punch or boost is allowed belongs in the manager, not here.
    if (Input::GetKeyDown(KeyCode::K)) c->KickButton();
    if (Input::GetKeyDown(KeyCode::J)) c->PunchButton();
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::UpArrow) ||
        Input::GetButtonDown("Jump"))
        c->NitroButton();
    if (Input::GetKeyDown(KeyCode::C)) c->ChangeCamAngles();
    // Over a result or resume page the pause key does nothing: the page has its own buttons.
    const auto open = [](const Page* p) { return p && p->isOpen(); };
    const bool resultShown = open(c->_levelcompletepage) || open(c->_levelfailpage) || open(c->_resumepage);
    // The back key (Escape) is the exit prompt's, which pauses play by itself.
    if (!resultShown && Input::GetKeyDown(KeyCode::P)) {
        // One key both opens and closes the pause page, so the page's open state decides which of
        // the two happens.
        if (c->_pausepage && c->_pausepage->isOpen())
            c->_pausepage->Close();
        else
            c->ShowPausepage();
    }
    // The on-screen steering arrows (when the player chose them) lean the bike like held keys.
    if (steerLeft || steerRight) {
        // Right counts +1 and left -1, so holding both gives 0. It is sent every frame, and so
        // letting go also sends 0. Without arrow buttons this block is skipped and the screen
        // steer is left alone.
        const auto held = [](const ui::Button* b) { return b && b->pressed() ? 1.f : 0.f; };
        Input::SetScreenSteer(held(steerRight) - held(steerLeft));
    }
    // The brake holds while the key or the on-screen pedal is held; letting go releases only a
    // brake this control applied, not one a traffic contact holds.
    const bool held = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow) ||
                      (brakeButton && brakeButton->pressed());
    // The flag is set again each frame while held, and `braking_` remembers that this control did
    // it. If the brake was set elsewhere with nothing held here, `braking_` is false and the flag
    // is not touched.
    if (held) {
        UIControl::isBrakesOn = true;
        braking_ = true;
    } else if (braking_) {
        UIControl::isBrakesOn = false;
        braking_ = false;
    }
}

// Update no longer runs once this is disabled, so an arrow held at that moment would leave its
// last lean in force; this clears it.
void LevelControls::OnDisable() {
    if (steerLeft || steerRight) Input::SetScreenSteer(0);
}

void BuildLevelHud(InGameUIManager& c, NitrousIndicator& nitro, UIControl& hud, float finishZ) {
    // The HUD is drawn over the ride every frame and hardly ever changes: its boxes draw as pictures.
    std::optional<CachedLook> cached(std::in_place);
    GameObject* canvasObj = MakeCanvas("HUDCanvas", 5);
    Transform* canvas = canvasObj->transform();
    auto* race = canvasObj->AddComponent<RaceHud>();
    // The player's place at build time becomes the zero of the progress bar; without one the bar
    // starts from 0.
    race->startZ = c.playerPosi ? c.playerPosi->position().z : 0.f;
    race->finishZ = finishZ;

    // Top left: coins, then the rider's health and the nitro charges.
    c.coinsText = CoinBalance(canvas, "Coins", 0, {{230, 64}, {135, -48}, {0, 1}});
    ui::Image* status =
        Panel(canvas, "Status", {{300, kStatusTall}, {170, kStatusTop - kStatusTall * 0.5f}, {0, 1}});
    race->statusPanel = status->GetComponent<ui::RectTransform>();
    Label(status->transform(), "HealthLabel", "HEALTH", {{100, 28}, {62, -28}, {0, 1}}, 20, true, kMuted, 3);
    // Health hangs from the panel's top edge and the nitro row from its bottom edge, so shrinking
    // the panel leaves the health row in place.
    nitro.PlayerHealthBar = FillBar(status->transform(), "Health", {{170, 22}, {-100, -28}, {1, 1}}, kGreen);
    GameObject* nitroBg = Node(status->transform(), "NitroBG", {{280, 40}, {0, 24}, {0.5f, 0}});
    Label(nitroBg->transform(), "NitroLabel", "NITRO", {{100, 28}, {-78, 0}}, 20, true, kMuted, 3);
    ui::Image* pill = Panel(nitroBg->transform(), "NitroPill", {{56, 34}, {-16, 0}}, kBlue, 17);
    nitro.countDown = Label(pill->transform(), "NitroCount", "1", {{56, 34}, {0, 0}}, 24, true);
    // The indicator and RaceHud hold the same text. ShowNitro rewrites it whenever it differs from
    // the rounded charge count, so another value put there would not last beyond the next update.
    race->nitroCount = nitro.countDown;
    race->nitroGauge = FillBar(nitroBg->transform(), "NitroGauge", {{112, 18}, {80, 0}}, kBlue);
    // The indicator gets the row too, while RaceHud merely reads whether it is active and fits the
    // panel's height to that.
    nitro.NitroBG = nitroBg;
    race->nitroRow = nitroBg;

    // Top centre: the way to the finish, the hits counter and the place in the race; top right:
    // camera and pause.
    BuildWayToFinish(canvas, *race);
    c.TargetCount =
        Label(canvas, "TargetCount", "TARGET:  0/1", {{300, 50}, {-110, -66}, {0.5f, 1}}, 32, true, kGold);
    race->position = Label(canvas, "RacePosition", "POS 1/1", {{180, 50}, {150, -66}, {0.5f, 1}}, 32, true);
    race->position->outlineWidth = 2;
    c.TargetCount->outlineWidth = 2;
    ui::Button* pause = RoundButton(canvas, "Pause", "II", {{86, 86}, {-64, -58}, {1, 1}});
    pause->AddListener([] {
        if (InGameUIManager* l = Level()) l->ShowPausepage();
    });
    ui::Button* cam =
        MakeButton(canvas, "Camera", "VIEW", {{130, 70}, {-190, -58}, {1, 1}}, ButtonStyle::Dark, 26);
    cam->AddListener([] {
        if (InGameUIManager* l = Level()) l->ChangeCamAngles();
    });

    // Bottom centre, between the thumbs: the speed.
    ui::Image* speedo = Panel(canvas, "Speedometer", {{210, 92}, {0, 62}, {0.5f, 0}});
    speedo->raycastTarget = false;
    race->speedValue = Title(speedo->transform(), "SpeedValue", "0", {{150, 64}, {-22, 6}}, 52);
    Label(speedo->transform(), "SpeedUnit", "KM/H", {{70, 24}, {-8, 18}, {1, 0}, {1, 0}}, 18, true, kMuted,
          5);
    BuildSpeedStreaks(*race);

    // Thumbs: brake on the left, attacks and nitro on the right.
    auto* controls = canvasObj->AddComponent<LevelControls>();
    // No listener here: LevelControls polls whether the button is pressed, because the brake must
    // last as long as the thumb is down, not fire once per tap.
    controls->brakeButton =
        MakeButton(canvas, "Brake", "BRAKE", {{190, 150}, {120, 100}, {0, 0}}, ButtonStyle::Danger, 34);
    // Decided once, when the HUD is built. With any other steering the two pointers stay null,
    // which LevelControls takes as the sign to leave the screen steer alone.
    if (GameSettings::effectiveControls() == SteerSource::Buttons) {
        // Thumb arrows in the corner; the brake moves up above them.
        controls->steerLeft =
            MakeButton(canvas, "SteerLeft", "<", {{150, 150}, {95, 95}, {0, 0}}, ButtonStyle::Secondary, 64);
        controls->steerRight = MakeButton(canvas, "SteerRight", ">", {{150, 150}, {265, 95}, {0, 0}},
                                          ButtonStyle::Secondary, 64);
        // The arrows reach up to y = 170; the brake, 150 high and centred at 280, starts at 205,
        // so it clears them by 35.
        controls->brakeButton->GetComponent<ui::RectTransform>()->setAnchoredPosition({180, 280});
    }
    ActionButton(canvas, "Kick", "KICK", {{200, 170}, {-125, 110}, {1, 0}}, ButtonStyle::Primary,
                 &InGameUIManager::KickButton);
    ActionButton(canvas, "Punch", "PUNCH", {{170, 130}, {-320, 90}, {1, 0}}, ButtonStyle::Secondary,
                 &InGameUIManager::PunchButton);
    ActionButton(canvas, "Nitro", "NITRO", {{170, 110}, {-150, 270}, {1, 0}}, ButtonStyle::Success,
                 &InGameUIManager::NitroButton);
    hud.pauseButton = pause->gameObject();
    // Looked up by object name, so these strings must match the names passed to ActionButton
    // above, and the lookup has to come after the buttons are made.
    hud.kickButton = GameObject::Find("Kick");
    hud.punchButton = GameObject::Find("Punch");

    // Ends the cached look before the overlays and pages are built, so that it applies to the
    // HUD's boxes and not to theirs.
    cached.reset();

    // Overlays: the two help pages of level 1 and the objective.
    GameObject* overlays = MakeCanvas("OverlayCanvas", 8);
    GameObject* help = Node(overlays->transform(), "HelpPage", {{1280, 720}, {0, 0}});
    help->GetComponent<ui::RectTransform>()->Stretch();
    // The overlays stand in the top middle, clear of the status panel on the left and the view
    // and pause buttons on the right, above the bike.
    auto makeHelp = [&](const std::string& name, const std::string& title, const std::string& line1,
                        const std::string& line2) {
        ui::Image* card = Panel(help->transform(), name, {{600, 236}, {0, -222}, {0.5f, 1}});
        Title(card->transform(), "Title", title, {{560, 70}, {0, -48}, {0.5f, 1}}, 42);
        ui::Text* touch = Label(card->transform(), "Touch", line1, {{560, 70}, {0, -8}}, 26, true);
        touch->bestFit = true;
        ui::Text* keys = Label(card->transform(), "Keys", line2, {{560, 34}, {0, -70}}, 20, false, kMuted);
        keys->bestFit = true;
        return card->gameObject();
    };
    // Both help cards occupy the same spot under this one parent. Hiding the parent hides both but
    // leaves each card's own active flag on, so showing a single card means switching the other
    // off.
    c.HelpPage = help;
    c.Help_1 = makeHelp("Help_1", "TILT TO STEER", "Tilt your phone left and right to ride between the lanes",
                        "Keyboard: A / D or the arrow keys  -  hold S to brake");
    c.Help_2 = makeHelp("Help_2", "KNOCK THEM OFF", "Ride alongside a rival and tap KICK or PUNCH",
                        "Keyboard: K kick  -  J punch  -  SPACE nitro  -  C camera");
    help->SetActive(false);
    ui::Image* target = Panel(overlays->transform(), "TargetPage", {{600, 220}, {0, -214}, {0.5f, 1}});
    Title(target->transform(), "Title", "OBJECTIVE", {{560, 70}, {0, -46}, {0.5f, 1}}, 44);
    c.TargetText = Label(target->transform(), "TargetText", "", {{560, 110}, {0, -20}}, 28, true, kGold);
    c.TargetText->bestFit = true;
    // Unlike the help page, the objective card is left active here, with an empty text for the
    // manager to fill.
    c.TargetPage = target->gameObject();

    BuildLevelPages(c);
}

}  // namespace tb
