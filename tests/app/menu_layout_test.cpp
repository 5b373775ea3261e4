// The menu page's buttons and hint on the screens players use: each fully on screen and none
// over another, down to a short phone screen of 1280 x 590.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Application.h"
#include "platform/GameObject.h"
#include "platform/ui/UiSystem.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// A widget's box in pixels, from its laid-out rectangle.
ui::Rect PixelBox(const ui::UiNode& n) {
    ui::Rect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2 corner : {Vector2{n.rect.xMin, n.rect.yMin}, Vector2{n.rect.xMax, n.rect.yMin},
                                 Vector2{n.rect.xMin, n.rect.yMax}, Vector2{n.rect.xMax, n.rect.yMax}}) {
        const Vector2 p = n.toPixels.Apply(corner);
        box.xMin = std::min(box.xMin, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.xMax = std::max(box.xMax, p.x);
        box.yMax = std::max(box.yMax, p.y);
    }
    return box;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

}  // namespace

TEST(MenuLayout, EveryButtonAndTheHintFitTheScreenWithoutCoveringEachOther) {
    const fs::path dir = fs::temp_directory_path() / ("tb-menu-layout-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.scene = "Menu";
        o.seed = 2;
        o.dataDir = dir;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        for (int i = 0; i < 4 * 60; ++i) app.StepHeadless();
        GameObject* page = GameObject::Find("MenuPage");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->activeInHierarchy());
        const char* names[] = {"Play", "Levels", "Store", "Settings", "Classic", "Hint"};
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1280, 590}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            std::map<std::string, ui::Rect> boxes;
            for (const ui::UiNode& n : ui::UiSystem::instance()->Layout(w, h))
                for (const char* name : names)
                    if (n.object->name() == name && n.object->transform()->parent() == page->transform())
                        boxes[name] = PixelBox(n);
            ASSERT_EQ(boxes.size(), std::size(names));
            for (const auto& [name, box] : boxes) {
                SCOPED_TRACE(name);
                EXPECT_GE(box.xMin, 0.f);
                EXPECT_GE(box.yMin, 0.f);
                EXPECT_LE(box.xMax, static_cast<float>(w));
                EXPECT_LE(box.yMax, static_cast<float>(h));
                for (const auto& [other, otherBox] : boxes)
                    if (other < name) EXPECT_FALSE(Overlap(box, otherBox)) << "over " << other;
            }
        }
    }
    fs::remove_all(dir);
}
