// The UI's CPU side on the showcase page: laying out every widget, routing a pointer, and building
// the batch the GL side uploads (vertices, indices and draw calls per frame), plus the tweens.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/ShowcaseUi.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/render/Texture.h"
#include "platform/text/FontAtlas.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiSystem.h"

using namespace tb;

namespace {

struct Page {
    Engine engine;
    ui::UiSystem ui{false};
    tween::TweenSystem tweens;
    Page() {
        Screen::SetSize(1280, 720);
        engine.AddSystem(&ui);
        engine.AddSystem(&tweens);
        BuildShowcaseUiPage();
        engine.Frame(1.0 / 60.0);
    }
    ~Page() {
        engine.RemoveSystem(&ui);
        engine.RemoveSystem(&tweens);
    }
};

void BM_ShowcasePageBatch(benchmark::State& st) {
    Page p;
    ui::UiBatch batch;
    for (auto _ : st) {
        p.ui.BuildBatch(1280, 720, batch);
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    st.counters["widgets"] = static_cast<double>(p.ui.nodes().size());
    st.counters["vertices"] = static_cast<double>(batch.vertices().size());
    st.counters["triangles"] = static_cast<double>(batch.indices().size() / 3);
    st.counters["draw_calls"] = static_cast<double>(batch.commands().size());
}
BENCHMARK(BM_ShowcasePageBatch)->Unit(benchmark::kMicrosecond);

// Laying the page out on a frame where nothing moved (the last walk's widgets placed again only
// where their inputs changed), and with a full walk over every canvas each time.
void BM_ShowcasePageLayout(benchmark::State& st) {
    Page p;
    const bool fullWalk = st.range(0) != 0;
    for (auto _ : st) {
        if (fullWalk) p.ui.ForgetLayout();
        benchmark::DoNotOptimize(p.ui.Layout(1280, 720).data());
    }
    st.counters["widgets"] = static_cast<double>(p.ui.nodes().size());
}
BENCHMARK(BM_ShowcasePageLayout)->ArgName("full_walk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the page: layout, pointer routing, button looks and four tweens.
void BM_ShowcasePageFrame(benchmark::State& st) {
    Page p;
    Input::state().pointer = {640, 360};
    for (auto _ : st) p.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_ShowcasePageFrame)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutWrapped(benchmark::State& st) {
    ui::Text t;
    t.fontSize = 28;
    t.text =
        "KNOCK 5 RIVALS OFF THEIR BIKES AND FINISH IN THE TOP 3 TO CLEAR THE LEVEL. WATCH OUT FOR TRAFFIC!";
    for (auto _ : st) benchmark::DoNotOptimize(t.Layout(420, 300));
}
BENCHMARK(BM_TextLayoutWrapped)->Unit(benchmark::kMicrosecond);

void BM_FontAtlasBake(benchmark::State& st) {
    const std::string file = text::FontAtlas::FindFontFile(text::FontStyle::Regular);
    for (auto _ : st) benchmark::DoNotOptimize(text::FontAtlas::Load(file));
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond);

}  // namespace

// A downloaded 1280 x 720 menu picture: what its arrival costs (a checked decode, after which it
// keeps only the file's bytes) and what its first draw adds (decoding the pixels again for the
// upload), with the pixel array held afterwards (`held_kib`: nothing once it is on the GPU).
void BM_PictureDecode(benchmark::State& st) {
    std::ifstream in(TB_SOURCE_DIR "/data/publisher/Promotion/menu_ad_landscape.png", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bool drawn = st.range(0) == 1;
    size_t held = 0;
    for (auto _ : st) {
        auto t = ui::RawImage::Decode(file);
        if (!t) {
            st.SkipWithError("the picture does not decode");
            break;
        }
        if (drawn) {
            benchmark::DoNotOptimize(std::as_const(*t).pixels().data());
            t->ReleasePixelsAfterUpload();
        }
        held = t->holdsPixels() ? std::as_const(*t).pixels().size() : 0;
    }
    st.counters["held_kib"] = static_cast<double>(held) / 1024.0;
}
BENCHMARK(BM_PictureDecode)->ArgName("and_first_draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
