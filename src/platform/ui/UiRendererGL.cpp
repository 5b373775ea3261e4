/*
 * Draws a UiBatch through OpenGL ES, one draw call for a merged run. Draw merges the batch,
 * uploads its vertices with the merged indices and walks the runs: ProgramFor supplies the shader
 * for a run's shading, TextureFor its GL texture, and TexelForPixel tells whether nearest sampling
 * can replace smooth filtering. Programs and textures are made on first use and kept between
 * draws. The counter frame_ tells ProgramFor when a program still needs this draw's screen size,
 * and Draw when a texture has gone unused too long. The constructor and Draw need a current GL
 * context.
 */
#include "platform/ui/UiRendererGL.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Texture.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/UiBatch.h"

namespace tb::ui {

namespace {

// Positions arrive in pixels and leave in clip space: on a surface 1280 wide, x = 320 becomes 320
// / 1280 * 2 - 1 = -0.5. Nothing flips y, so y = 0 is the bottom edge.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // local xy, half size xy
layout(location = 4) in vec3 aParams;  // radius, softness, mode
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec4 vShape;
out vec3 vParams;
void main() {
    vUV = aUV;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded rectangles are a signed distance evaluated per pixel, so corners stay smooth at any
// size and shadows are the same distance with a wide edge. Each kind of run gets its own
// program with only the steps it needs (SHAPE: 1 the distance mask, 2 a fade worked out per
// vertex along a straight side; TEXTURE 0 none, 1 the atlas's
// coverage, 2 a picture, 3 an outline from the atlas's coverage).
const char* kFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vShape;
in vec3 vParams;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#if TEXTURE == 1
    vec4 c = vec4(vColor.rgb, vColor.a * texture(uTex, vUV).r);
#elif TEXTURE == 2
    vec4 c = vColor * texture(uTex, vUV);
#else
    vec4 c = vColor;
#endif
#if SHAPE == 2
    c.a *= clamp(vShape.x, 0.0, 1.0);
#elif SHAPE
    vec2 q = abs(vShape.xy) - (vShape.zw - vec2(vParams.x));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.x;
    float w = max(vParams.y * 2.0, fwidth(d));
    c.a *= clamp(0.5 - d / w, 0.0, 1.0);
#endif
    fragColor = c;
}
)";

// One shader flavour: shape and texture become the SHAPE and TEXTURE defines that ProgramFor puts
// before kFragmentBody.
struct Variant {
    const char* name;
    int shape, texture;
};
// In the order of UiShading.
constexpr Variant kVariants[] = {
    {"UI plain", 0, 0}, {"UI glyphs", 0, 1},         {"UI picture", 0, 2},
    {"UI shape", 1, 0}, {"UI shaped picture", 1, 2}, {"UI edge", 2, 0},
};

// Shared by all renderers and not owned; null turns counting off. The tally must outlive its use
// here.
UiPixelTally* tally = nullptr;

// Adds up triangle areas as half the cross product of two sides; fabs makes the winding
// irrelevant. Corners (0,0), (10,0), (0,4) give |10 * 4 - 0 * 0| * 0.5 = 20 pixels. Overlapping
// triangles count each time, and parts beyond the screen edge count too. The merged indices still
// point into the batch's own vertices.
void Count(UiPixelTally& t, const UiBatch& batch, const UiRunMerger& runs) {
    const auto& v = batch.vertices();
    const auto& idx = runs.indices();
    for (const UiDrawCommand& cmd : runs.commands()) {
        const auto kind = static_cast<size_t>(cmd.shading);
        // The arrays hold kKinds entries, so a kind beyond them must not be used as an index.
        if (kind >= UiPixelTally::kKinds || !cmd.count) continue;
        double area = 0;
        for (uint32_t i = cmd.first; i + 2 < cmd.first + cmd.count; i += 3) {
            const UiVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
        t.pixels[kind] += area;
        t.runs[kind] += 1;
        t.triangles[kind] += cmd.count / 3;
    }
    ++t.draws;
}

}  // namespace

void UiRendererGL::SetTally(UiPixelTally* t) {
    tally = t;
}

UiRendererGL::UiRendererGL() {
    static_assert(std::size(kVariants) == kShadings);
    // Each program is built the first time a run needs it (see ProgramFor).
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this binding, which is why Draw binds vao_ and can then
    // fill the index buffer without binding ibo_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    const auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, lx)));
    glEnableVertexAttribArray(4);
    // Reads three floats in a row starting at radius, so the vertex fields must keep matching
    // aParams in order and type.
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, radius)));
    glBindVertexArray(0);
    // While bound to a unit, a sampler object overrides the filter and wrap settings of the
    // texture there, so one texture can be drawn both ways without touching its own settings.
    glGenSamplers(2, nearest_);
    for (int k = 0; k < 2; ++k) {
        const GLint wrap = k ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(nearest_[k], GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(nearest_[k], GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(nearest_[k], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(nearest_[k], GL_TEXTURE_WRAP_T, wrap);
    }
    ok_ = true;
}

// Works in two passes: the first learns the scale and offset of each axis, the second holds every
// vertex to them. A picture 64 wide drawn from x = 100 to 164 with u from 0 to 1 gives s = 1, o =
// -100; mirrored, s = -1, o = 164.
bool UiRendererGL::TexelForPixel(const UiDrawCommand& cmd, const std::vector<UiVertex>& vertices,
                                 const std::vector<uint32_t>& indices, int width, int height) {
    if (!cmd.count || width <= 0 || height <= 0) return false;
    // Texel coordinates must follow pixel coordinates (either way round) at one texel a pixel,
    // with whole pixel corners and a whole offset between the two.
    constexpr float kSlack = 1e-3f;  // texels: float steps in the coordinates given
    const auto whole = [](float a) { return std::fabs(a - std::round(a)) <= kSlack; };
    struct Axis {  // texel = s * pixel + o, once the first step along the axis is seen
        float s = 0, o = 0;
        bool known = false;
    };
    // Learns an axis from the first step along it; false where that step is not one texel a pixel.
    const auto learn = [](Axis& a, float pixel, float firstPixel, float texel, float firstTexel) {
        // A vertex in the first one's column (or row) says nothing about the scale; if its texel
        // differs, the second pass finds out.
        if (a.known || pixel == firstPixel) return true;
        const float s = (texel - firstTexel) / (pixel - firstPixel);
        if (std::fabs(std::fabs(s) - 1.f) > kSlack) return false;
        // Snapped to exactly one, so the tolerated error in s does not grow with the distance from
        // the first vertex.
        a.s = s > 0 ? 1.f : -1.f;
        a.o = firstTexel - a.s * firstPixel;
        a.known = true;
        return true;
    };
    Axis u, v;
    const UiVertex* first = nullptr;
    for (uint32_t i = cmd.first; i < cmd.first + cmd.count; ++i) {
        // Checked here so that the second pass can index freely.
        if (i >= indices.size() || indices[i] >= vertices.size()) return false;
        const UiVertex& p = vertices[indices[i]];
        // With corners between pixels, pixel centres would miss texel centres and smooth filtering
        // would blend neighbours.
        if (p.x != std::round(p.x) || p.y != std::round(p.y)) return false;
        const float tu = p.u * static_cast<float>(width), tv = p.v * static_cast<float>(height);
        if (!whole(tu) || !whole(tv)) return false;
        if (!first) {
            first = &p;
            continue;
        }
        const float fu = first->u * static_cast<float>(width), fv = first->v * static_cast<float>(height);
        if (!learn(u, p.x, first->x, tu, fu) || !learn(v, p.y, first->y, tv, fv)) return false;
    }
    if (!u.known || !v.known) return false;  // nothing with an area was drawn
    // Every vertex must sit on the mapping.
    for (uint32_t i = cmd.first; i < cmd.first + cmd.count; ++i) {
        // Catches what the slope test lets through: 1999 texels over 2000 pixels is a scale of
        // 0.9995, within the slack, yet the far corner is a whole texel off the mapping.
        const UiVertex& p = vertices[indices[i]];
        if (std::fabs(u.s * p.x + u.o - p.u * static_cast<float>(width)) > kSlack ||
            std::fabs(v.s * p.y + v.o - p.v * static_cast<float>(height)) > kSlack)
            return false;
    }
    return true;
}

UiRendererGL::~UiRendererGL() {
    // The context may already be gone at exit; GL objects die with it.
}

// The key is the object's address, and `atlas` must say truthfully which type it points to, as it
// picks the cast. An atlas is uploaded once; a picture again whenever its version or size changes.
// An upload leaves the texture bound but a cache hit does not, so the caller binds the result
// itself.
unsigned UiRendererGL::TextureFor(const void* key, bool atlas) {
    Cached& c = textures_[key];
    c.lastUsed = frame_;
    if (atlas) {
        if (c.id) return c.id;
        const auto* a = static_cast<const text::FontAtlas*>(key);
        glGenTextures(1, &c.id);
        glBindTexture(GL_TEXTURE_2D, c.id);
        // Rows are tightly packed. At GL's default alignment of 4, a one-byte-per-pixel row 30
        // wide would be read as 32 bytes and each later row would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a->width(), a->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     a->pixels().data());
        // The mipmap filter below needs the full chain; without it the texture counts as
        // incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return c.id;
    }
    const auto* t = static_cast<const Texture*>(key);
    if (c.id && c.version == t->version() && c.w == t->width() && c.h == t->height()) return c.id;
    // A changed picture keeps its GL name; glTexImage2D replaces the storage, so a new size is
    // fine.
    if (!c.id) glGenTextures(1, &c.id);
    glBindTexture(GL_TEXTURE_2D, c.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = t->format() == Texture::Format::R8;
    glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t->width(), t->height(), 0, r8 ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, t->pixels().data());
    // Must follow glTexImage2D, which has finished reading the pixels when it returns.
    t->ReleasePixelsAfterUpload();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    c.version = t->version();
    c.w = t->width();
    c.h = t->height();
    return c.id;
}

// A failed build is remembered through `tried` and not attempted again; the caller sees id 0, and
// the program in use is left alone.
const UiRendererGL::Program& UiRendererGL::ProgramFor(size_t shading, int width, int height) {
    Program& p = programs_[shading];
    if (!p.tried) {
        p.tried = true;
        const Variant& v = kVariants[shading];
        // The version directive has to come first, and fragment shaders in GLSL ES have no default
        // float precision. "UI shaped picture" gets SHAPE 1 and TEXTURE 2.
        const std::string fragment =
            std::string("#version 300 es\nprecision mediump float;\n#define SHAPE ") +
            std::to_string(v.shape) + "\n#define TEXTURE " + std::to_string(v.texture) + "\n" + kFragmentBody;
        p.id = gl::BuildProgram(kVertex, fragment, v.name);
        if (p.id) {
            p.uScreen = glGetUniformLocation(p.id, "uScreen");
            p.uTex = glGetUniformLocation(p.id, "uTex");
        }
    }
    if (!p.id) return p;
    glUseProgram(p.id);
    // Uniforms stay with their program, so once per Draw is enough even when runs switch back and
    // forth.
    if (p.drawn != frame_) {
        p.drawn = frame_;
        glUniform2f(p.uScreen, static_cast<float>(width), static_cast<float>(height));
        // Programs that sample nothing have no uTex; its location is then -1, which GL ignores.
        glUniform1i(p.uTex, 0);
    }
    return p;
}

// Puts back the program, vertex array, depth test, culling and blending it found. The viewport,
// blend function, active texture unit and array buffer stay as set here, and depth writes are left
// on.
int UiRendererGL::Draw(const UiBatch& batch, int width, int height) {
    // Returns before frame_ moves, so empty batches do not age the textures.
    if (!ok_ || batch.indices().empty()) return 0;
    ++frame_;
    runs_.Merge(batch);
    if (tally) Count(*tally, batch, runs_);
    GLint oldProgram = 0, oldVao = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    blend = glIsEnabled(GL_BLEND);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that an opaque target stays opaque: 0.5 drawn over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(runs_.indices().size() * sizeof(uint32_t)),
                 runs_.indices().data(), GL_STREAM_DRAW);
    int calls = 0;
    // Matches no shading, so the first run always asks for its program.
    int current = -1;
    bool usable = false;
    GLuint bound = 0;  // the sampler on unit 0
    for (const UiDrawCommand& cmd : runs_.commands()) {
        if (!cmd.count) continue;
        const auto shading = static_cast<int>(cmd.shading);
        if (shading != current) {
            usable = ProgramFor(static_cast<size_t>(shading), width, height).id != 0;
            current = shading;
        }
        if (!usable) continue;  // its program would not build (logged once)
        // A run that samples nothing binds nothing (its texture still counts as used).
        const GLuint tex = cmd.atlas ? TextureFor(cmd.atlas, true) : TextureFor(cmd.texture, false);
        if (cmd.shading != UiShading::Plain && cmd.shading != UiShading::Shape)
            glBindTexture(GL_TEXTURE_2D, tex);
        // A smooth picture laid texel for pixel samples its nearest texel: the same colour, cheaper.
        const bool exact = cmd.texture && !cmd.atlas && cmd.texture->smooth &&
                           (cmd.shading == UiShading::Picture || cmd.shading == UiShading::ShapedPicture) &&
                           TexelForPixel(cmd, batch.vertices(), runs_.indices(), cmd.texture->width(),
                                         cmd.texture->height());
        // Sampler 0 means the texture's own settings apply. The nearest sampler must repeat or
        // clamp as the picture does, since it overrides the wrap mode too.
        const GLuint sampler = exact ? nearest_[cmd.texture->repeat ? 1 : 0] : 0;
        if (sampler != bound) {
            glBindSampler(0, sampler);
            bound = sampler;
        }
        // The last argument is a byte offset into the index buffer: first = 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(cmd.first) * sizeof(uint32_t)));
        ++calls;
    }
    // A sampler left on the unit would override the filtering of whatever is drawn there next.
    if (bound) glBindSampler(0, 0);
    // Pictures not drawn for a while (closed pages, old downloaded pictures) give their memory back.
    for (auto it = textures_.begin(); it != textures_.end();) {
        const bool isAtlas = it->first == text::FontAtlas::Get(text::FontStyle::Regular) ||
                             it->first == text::FontAtlas::Get(text::FontStyle::Bold);
        // Age is counted in non-empty draws, not time: a picture last used in draw 100 survives
        // draw 400 and goes in draw 401. The font atlases are exempt.
        if (!isAtlas && frame_ - it->second.lastUsed > 300) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    glBindVertexArray(static_cast<GLuint>(oldVao));
    glUseProgram(static_cast<GLuint>(oldProgram));
    glDepthMask(GL_TRUE);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
    return calls;
}

}  // namespace tb::ui
