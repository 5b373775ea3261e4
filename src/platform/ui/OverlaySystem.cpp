/*
 * Turns the gui calls an overlay makes in OnGUI into ImGui draw data, and later replays that data
 * through a UiBatch. Render points the file-wide `pass` at its own Impl while overlays run; the
 * gui drawing functions write there and do nothing while it is null. A pass leaves two results:
 * ImGui's draw data, which Signature and Draw read through the overlay hooks, and a gui::Drawn
 * record of the textures, texts and boxes, which LastFrame returns. Both hooks therefore show
 * whatever the last Render finished. The font sheet is shared by all servers, while each server
 * has its own ImGui context.
 */
#include "platform/ui/OverlaySystem.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Hash.h"
#include "platform/LiveList.h"
#include "platform/Log.h"
#include "platform/PlatformHooks.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/render/Texture.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiRendererGL.h"

namespace tb {

// --- ScreenOverlay -----------------------------------------------------------------------

const std::vector<ScreenOverlay*>& ScreenOverlay::live() {
    return LiveList<ScreenOverlay>::all();
}

void ScreenOverlay::OnEnable() {
    LiveList<ScreenOverlay>::Add(this);
}

void ScreenOverlay::OnDisable() {
    LiveList<ScreenOverlay>::Remove(this);
}

namespace {

// Baked pixel heights; text of other sizes scales the nearest face at or above it.
constexpr float kBoldSizes[] = {16.f, 22.f, 30.f, 46.f};
constexpr float kRegularSizes[] = {15.f, 20.f};

// One font sheet for every context (tests make many engines), baked once from the game's faces.
struct Fonts {
    ImFontAtlas atlas;
    // Pairs of baked height and face, in ascending order because Pick stops at the first one large
    // enough. The atlas owns the ImFont objects.
    std::vector<std::pair<float, ImFont*>> bold, regular;
    Texture sheet{1, 1, Texture::Format::R8};

    // Bakes in a fixed order: all faces are added, the atlas is rasterised, its pixels are copied
    // into `sheet`, and then ImGui's own copies are dropped.
    Fonts() {
        const std::string boldFile = text::FontAtlas::FindFontFile(text::FontStyle::Bold);
        const std::string regularFile = text::FontAtlas::FindFontFile(text::FontStyle::Regular);
        const auto add = [&](const std::string& file, float size) -> ImFont* {
            // A missing file and a file that fails to load both fall through to ImGui's built-in
            // font at the same size, so each list gets an entry for each size and Pick can rely on
            // back().
            if (!file.empty())
                if (ImFont* f = atlas.AddFontFromFileTTF(file.c_str(), size)) return f;
            ImFontConfig cfg;
            cfg.SizePixels = size;
            return atlas.AddFontDefault(&cfg);
        };
        if (boldFile.empty()) log::Error("---------- no font for the overlays; using the built-in one");
        for (float s : kBoldSizes) bold.emplace_back(s, add(boldFile, s));
        for (float s : kRegularSizes) regular.emplace_back(s, add(regularFile, s));
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // This call builds the atlas. The returned pixels belong to the atlas, so they have to be
        // copied before ClearTexData frees them.
        atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
        sheet = Texture(w, h, Texture::Format::R8);
        sheet.name = "overlay fonts";
        sheet.repeat = false;
        std::copy(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h), sheet.pixels().begin());
        // The texture id is the address of `sheet`, which Draw casts back to a Texture. That holds
        // because the one Fonts object is a function-local static and never moves.
        atlas.SetTexID(static_cast<ImTextureID>(&sheet));
        atlas.ClearTexData();
        // The faces are baked: the font files read for them (one copy per size) are not needed again.
        atlas.ClearInputData();
    }

    static Fonts& Get() {
        static Fonts f;
        return f;
    }

    // For example, bold text of size 18 uses the 22 face scaled down, while size 50 is above all
    // the bold faces and scales the 46 one up.
    ImFont* Pick(float size, bool isBold) const {
        const auto& list = isBold ? bold : regular;
        for (const auto& [baked, font] : list)
            if (baked >= size) return font;
        return list.back().second;
    }
};

ImU32 Col(const Vector4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w));
}

}  // namespace

struct ui::OverlaySystem::Impl {
    ImGuiContext* context = nullptr;
    // A group's offset is already the sum of its parents' offsets: a group at (10, 5) inside one
    // at (100, 50) stores (110, 55). Only the innermost entry is needed to place something.
    struct Group {
        Vector2 offset{0, 0};
    };
    std::vector<Group> groups;
    float degrees = 0;
    Vector2 pivot{0, 0};  // screen pixels
    bool inPass = false;
    gui::Drawn drawing, last;
    UiBatch batch;
    std::vector<UiVertex> vertices;

    Vector2 Offset() const { return groups.empty() ? Vector2{0, 0} : groups.back().offset; }
    // Everything goes into one list, so later calls cover earlier ones across overlays, and no
    // ImGui window is needed. The server's context must be current.
    ImDrawList* List() const { return ImGui::GetBackgroundDrawList(); }
};

namespace {
ui::OverlaySystem::Impl* pass = nullptr;  // set while the overlays describe a frame
const gui::Drawn* lastFrame = nullptr;    // the current server's last frame
}  // namespace

namespace gui {

// Each group pushes one offset and one clip rectangle, and EndGroup pops both, so the two stacks
// stay the same depth. The final `true` intersects the clip with the parent's, so a child group
// can't draw outside its parent.
void BeginGroup(const Rect& r) {
    if (!pass) return;
    const Vector2 o = pass->Offset() + Vector2{r.x, r.y};
    pass->groups.push_back({o});
    pass->List()->PushClipRect(ImVec2(o.x, o.y), ImVec2(o.x + r.width, o.y + r.height), true);
}

// A call with no open group is ignored, which keeps ImGui's clip stack from being popped too far.
// Closing a group also ends any rotation, including one set before the group was opened.
void EndGroup() {
    if (!pass || pass->groups.empty()) return;
    pass->groups.pop_back();
    pass->List()->PopClipRect();
    ResetMatrix();
}

// The pivot is given in the current group's space but stored in screen pixels, so opening another
// group afterwards does not move it. Only DrawTexture applies the turn; labels and boxes stay
// upright.
void RotateAroundPivot(float degrees, Vector2 pivot) {
    if (!pass) return;
    pass->degrees = degrees;
    pass->pivot = pass->Offset() + pivot;
}

void ResetMatrix() {
    if (!pass) return;
    pass->degrees = 0;
}

void DrawTexture(const Rect& r, const Texture& texture, float alpha) {
    if (!pass) return;
    const Vector2 o = pass->Offset() + Vector2{r.x, r.y};
    Vector2 corners[4] = {o, o + Vector2{r.width, 0}, o + Vector2{r.width, r.height},
                          o + Vector2{0, r.height}};
    if (pass->degrees != 0) {
        // y grows down the screen, so this turn is clockwise as seen.
        const float a = glm::radians(pass->degrees), c = std::cos(a), s = std::sin(a);
        // With a turn of 90 degrees, a corner 10 pixels right of the pivot ends up 10 pixels below
        // it.
        for (Vector2& p : corners) {
            const Vector2 d = p - pass->pivot;
            p = pass->pivot + Vector2{c * d.x - s * d.y, s * d.x + c * d.y};
        }
    }
    const auto v = [](Vector2 p) { return ImVec2(p.x, p.y); };
    // The draw list keeps only the texture's address, and Signature and Draw dereference it after
    // the pass, so the texture has to outlive the frame that shows it.
    pass->List()->AddImageQuad(static_cast<ImTextureID>(const_cast<Texture*>(&texture)), v(corners[0]),
                               v(corners[1]), v(corners[2]), v(corners[3]), ImVec2(0, 0), ImVec2(1, 0),
                               ImVec2(1, 1), ImVec2(0, 1), Col({1, 1, 1, std::clamp(alpha, 0.f, 1.f)}));
    // The record keeps the unturned rectangle with the angle and pivot beside it, and alpha as the
    // caller gave it, before clamping.
    pass->drawing.textures.push_back({&texture,
                                      {o.x, o.y, r.width, r.height},
                                      pass->degrees,
                                      pass->degrees != 0 ? pass->pivot : o,
                                      alpha});
}

void Label(const Rect& r, std::string_view text, const TextStyle& style) {
    if (!pass) return;
    const Vector2 o = pass->Offset() + Vector2{r.x, r.y};
    ImFont* font = Fonts::Get().Pick(style.size, style.bold);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // ImGui reads a wrap width of 0 as no wrapping, so a wrapped label in an empty rectangle uses
    // 1 instead.
    const float wrap = style.wrap ? std::max(r.width, 1.f) : 0.f;
    const ImVec2 size = font->CalcTextSizeA(style.size, FLT_MAX, wrap, begin, end);
    float x = o.x;
    if (style.align == Align::Center) x += (r.width - size.x) * 0.5f;
    if (style.align == Align::Right) x += r.width - size.x;
    // Text is centred vertically whatever its alignment: 20 pixels of text in a 40 pixel rectangle
    // starts 10 down, and taller text spills equally above and below.
    const float y = o.y + (r.height - size.y) * 0.5f;
    if (style.shadow) {
        // The shadow shifts by one pixel up to size 14 and grows from there, to two pixels at size
        // 28. Its alpha follows the text's, so both fade together.
        const float d = std::max(1.f, style.size / 14.f);
        pass->List()->AddText(font, style.size, ImVec2(x + d, y + d), Col({0, 0, 0, 0.55f * style.color.w}),
                              begin, end, wrap);
    }
    pass->List()->AddText(font, style.size, ImVec2(x, y), Col(style.color), begin, end, wrap);
    pass->drawing.texts.push_back({std::string(text), {o.x, o.y, r.width, r.height}, style.color});
}

void Box(const Rect& r, std::string_view title, const PanelStyle& style) {
    if (!pass) return;
    const Vector2 o = pass->Offset() + Vector2{r.x, r.y};
    ImDrawList* dl = pass->List();
    const ImVec2 a(o.x, o.y), b(o.x + r.width, o.y + r.height);
    dl->AddRectFilled(ImVec2(a.x + 3, a.y + 5), ImVec2(b.x + 3, b.y + 5), Col({0, 0, 0, 0.3f}), style.radius);
    dl->AddRectFilled(a, b, Col(style.fill), style.radius);
    dl->AddRect(a, b, Col(style.edge), style.radius, 0, 1.5f);
    // A title of size 20 gives a 34 pixel header: the title is centred between 4 and 34 pixels
    // below the top, and the accent bar fills the next 3.
    const float titleHeight = style.title.size + 14.f;
    dl->AddRectFilled(ImVec2(a.x + 12, a.y + titleHeight), ImVec2(b.x - 12, a.y + titleHeight + 3),
                      Col(style.accent), 1.5f);
    pass->drawing.boxes.push_back({o.x, o.y, r.width, r.height});
    TextStyle t = style.title;
    t.align = Align::Center;
    // Passes `r` rather than the shifted corner, because Label adds the group offset itself. The
    // title is also recorded among the frame's texts.
    Label({r.x, r.y + 4, r.width, titleHeight - 4}, title, t);
}

const Drawn& LastFrame() {
    static const Drawn none;
    return lastFrame ? *lastFrame : none;
}

}  // namespace gui

// --- the server --------------------------------------------------------------------------

namespace ui {

OverlaySystem::OverlaySystem(bool drawWithGl) : impl_(std::make_unique<Impl>()), drawWithGl_(drawWithGl) {
    instance_ = this;
    lastFrame = &impl_->last;
    // The context and the font sheet it draws with are made when an overlay first shows: most
    // scenes show none, and the sheet alone is a megabyte.
    static uint64_t serial = 0;
    // The hooks capture this number instead of `this`, so a hook that outlives its server finds no
    // match and touches nothing. An address would not do, since a later server could be given the
    // same one.
    serial_ = ++serial;
    if (drawWithGl_)
        hooks::AddOverlay(
            [id = serial_](int w, int h) {
                if (instance_ && instance_->serial_ == id) instance_->Draw(w, h);
            },
            [id = serial_](int, int, uint64_t& hash) {
                if (instance_ && instance_->serial_ == id) hash = instance_->Signature(hash);
                return true;
            });
}

// If a newer server has taken over, its instance pointer and last frame are left alone.
OverlaySystem::~OverlaySystem() {
    if (instance_ == this) {
        instance_ = nullptr;
        lastFrame = nullptr;
    }
    if (impl_->context) ImGui::DestroyContext(impl_->context);
}

void OverlaySystem::Render() {
    Impl& s = *impl_;
    s.drawing = {};
    const auto& overlays = ScreenOverlay::live();
    if (overlays.empty()) {
        // With no live overlays the old draw data still sits in the context, so this flag is what
        // stops Draw and Signature from using it.
        haveFrame_ = false;
        s.last = {};
        return;
    }
    const bool fresh = !s.context;
    if (fresh) s.context = ImGui::CreateContext(&Fonts::Get().atlas);
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    if (fresh) {
        io.IniFilename = nullptr;  // nothing of the overlays is written to disk
        io.LogFilename = nullptr;
    }
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // ImGui asserts on a zero time step after its first frame, so a stopped clock still advances
    // by a tiny amount.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();
    pass = &s;
    // A copy: an overlay may enable or disable others while it draws.
    const std::vector<ScreenOverlay*> list(overlays.begin(), overlays.end());
    for (ScreenOverlay* o : list) {
        if (o->isDestroyed() || !o->started()) continue;
        // Offsets and rotation start clean for each overlay, so one that forgets to reset its
        // rotation does not turn the next one's textures.
        s.groups.clear();
        s.degrees = 0;
        Engine::Guard("OnGUI", o->gameObject()->name(), [o] { o->OnGUI(); });
        // Groups left open by an overlay end with it.
        while (!s.groups.empty()) gui::EndGroup();
    }
    pass = nullptr;
    ImGui::Render();
    // Published only once the pass is over, so an overlay calling LastFrame from OnGUI sees the
    // previous frame, not a half-built one.
    s.last = std::move(s.drawing);
    haveFrame_ = true;
}

// Also makes this server's context current, which Signature relies on when it calls GetDrawData.
bool OverlaySystem::HasSomethingToDraw() const {
    if (!haveFrame_) return false;
    ImGui::SetCurrentContext(impl_->context);
    const ImDrawData* data = ImGui::GetDrawData();
    return data && data->CmdListsCount > 0;
}

uint64_t OverlaySystem::Signature(uint64_t hash) const {
    if (!HasSomethingToDraw()) return HashMix(hash, 0x4f56u);
    const ImDrawData* data = ImGui::GetDrawData();
    const float size[2] = {data->DisplaySize.x, data->DisplaySize.y};
    hash = HashBytes(hash, size, sizeof size);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        hash = HashBytes(hash, list->VtxBuffer.Data,
                         static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        hash = HashBytes(hash, list->IdxBuffer.Data,
                         static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            const auto* texture = static_cast<const Texture*>(cmd.TextureId);
            // The version is hashed beside the address so that new contents in the same texture
            // count as a change.
            const uint64_t words[5] = {reinterpret_cast<uintptr_t>(texture), texture ? texture->version() : 0,
                                       (uint64_t{cmd.VtxOffset} << 32) | cmd.IdxOffset, cmd.ElemCount,
                                       cmd.UserCallback ? 1u : 0u};
            hash = HashBytes(hash, words, sizeof words);
            hash = HashBytes(hash, &cmd.ClipRect, sizeof cmd.ClipRect);
        }
    }
    return hash;
}

void OverlaySystem::Draw(int width, int height) {
    if (!HasSomethingToDraw()) return;
    Impl& s = *impl_;
    ImGui::SetCurrentContext(s.context);
    const ImDrawData* data = ImGui::GetDrawData();
    // The GL renderer is made at the first draw that has content, so a server that never draws
    // never creates one.
    if (!gl_) gl_ = std::make_unique<UiRendererGL>();
    const float h = static_cast<float>(height);
    // ImGui lays out in screen pixels from the top; the batch wants the drawing surface's pixels
    // from the bottom.
    const float sx = static_cast<float>(width) / std::max(data->DisplaySize.x, 1.f);
    // On a surface twice the size of a 1280 by 720 screen both scales are 2, and a point 100 down
    // from the top lands at 1440 - 200 = 1240 from the bottom.
    const float sy = h / std::max(data->DisplaySize.y, 1.f);
    s.batch.Clear();
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        s.vertices.resize(static_cast<size_t>(list->VtxBuffer.Size));
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            const ImDrawVert& src = list->VtxBuffer[i];
            UiVertex& v = s.vertices[static_cast<size_t>(i)];
            // The array is reused between lists and frames, so each vertex is reset before its
            // fields are filled.
            v = {};
            v.x = src.pos.x * sx;
            v.y = h - src.pos.y * sy;
            v.u = src.uv.x;
            v.v = src.uv.y;
            v.r = static_cast<uint8_t>(src.col >> IM_COL32_R_SHIFT);
            v.g = static_cast<uint8_t>(src.col >> IM_COL32_G_SHIFT);
            v.b = static_cast<uint8_t>(src.col >> IM_COL32_B_SHIFT);
            v.a = static_cast<uint8_t>(src.col >> IM_COL32_A_SHIFT);
            v.radius = -1.f;  // no shape mask: the triangles are the shape
        }
        std::vector<uint32_t> indices(static_cast<size_t>(list->IdxBuffer.Size));
        for (int i = 0; i < list->IdxBuffer.Size; ++i) indices[static_cast<size_t>(i)] = list->IdxBuffer[i];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const auto* texture = static_cast<const Texture*>(cmd.TextureId);
            if (!texture) continue;
            // Tells the single-channel font sheet from colour textures. The mode is stored per
            // vertex, so it is written to the vertices this command uses before they are batched.
            const float mode = texture->format() == Texture::Format::R8 ? 0.f : 1.f;
            for (uint32_t i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i)
                s.vertices[cmd.VtxOffset + indices[i]].mode = mode;
            // Flipping y swaps the edges: ImGui's lower edge, ClipRect.w, becomes yMin. With the
            // scales above, a clip from 100 to 300 down becomes 840 to 1240.
            Rect clip{cmd.ClipRect.x * sx, h - cmd.ClipRect.w * sy, cmd.ClipRect.z * sx,
                      h - cmd.ClipRect.y * sy};
            s.batch.SetClip(clip);
            // Indices of a command count from its vertex offset.
            std::vector<uint32_t> range(indices.begin() + cmd.IdxOffset,
                                        indices.begin() + cmd.IdxOffset + cmd.ElemCount);
            for (uint32_t& k : range) k += cmd.VtxOffset;
            s.batch.Triangles(s.vertices, range.data(), range.size(), texture);
        }
        s.batch.ClearClip();
    }
    gl_->Draw(s.batch, width, height);
}

}  // namespace ui

}  // namespace tb
