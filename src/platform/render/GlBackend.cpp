// OpenGL ES 3.0 drawing through libepoxy. The same shader text runs on a desktop 3.3 core
// context: only the version line differs.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

namespace tb {

namespace {
// Meshes and textures can outlive the context (shared caches, statics): their GL names are
// only freed while the context that made them is still the live one.
uint64_t g_generation = 0;
bool g_contextLive = false;
bool Owned(uint64_t gen) {
    return g_contextLive && gen == g_generation;
}
}  // namespace

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    size_t vertexCount = 0;  // in the vertex buffer
    // Read when the object is constructed, so it records which context the names will belong to.
    uint64_t generation = g_generation;
    ~GpuMesh() {
        if (!Owned(generation)) return;
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t generation = g_generation;
    ~GpuTexture() {
        if (!Owned(generation)) return;
        if (id) glDeleteTextures(1, &id);
    }
};

namespace {

// A static mesh's vertices live only in its vertex buffer once uploaded; this copies them back.
bool ReadBackVertices(const Mesh& m, std::vector<Vertex>& out) {
    if (!m.gpu || !Owned(m.gpu->generation) || !m.gpu->vbo) return false;
    out.resize(m.gpu->vertexCount);
    if (out.empty()) return true;
    const auto bytes = static_cast<GLsizeiptr>(out.size() * sizeof(Vertex));
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    glBindBuffer(GL_ARRAY_BUFFER, m.gpu->vbo);
    const void* p = glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_READ_BIT);
    if (p) std::memcpy(out.data(), p, static_cast<size_t>(bytes));
    const bool ok = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE && p;
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(bound));
    if (!ok) out.clear();
    return ok;
}

// One program per kind of material and fog (MODE 0 lit, 1 unlit, 2 particle, 3 text; HAS_TEX;
// FOG_MODE 0 none, 1 linear, 2 exp, 3 exp squared; ADDITIVE; BACK_FACES: lit faces seen from
// behind too), so a software rasterizer runs only the steps a pixel needs instead of every
// branch of one program. Light and fog are worked out per vertex: the models' faces are flat
// (one normal a face) and finely cut along the road, so a pixel is left with its picture's
// colour times one factor plus the haze: colour = picture * vMul + vAdd.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in float aEmission;
layout(location = 5) in vec4 aM0;
layout(location = 6) in vec4 aM1;
layout(location = 7) in vec4 aM2;
layout(location = 8) in vec4 aM3;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec4 uQOffset;
uniform float uBend;
uniform vec4 uST;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;
uniform vec3 uFog;      // start, end, density
// An untextured lit or unlit surface needs no more than its finished colour per pixel: the sum
// is made here, and the rasterizer carries four values across each triangle instead of seven.
#define PLAIN (HAS_TEX == 0 && MODE <= 1)
#if PLAIN
vec3 vMul;
vec3 vAdd;
float vAlpha;
vec2 vUV;
out vec4 vColor;
#else
out vec3 vMul;
out vec3 vAdd;
out float vAlpha;
out vec2 vUV;
#endif
#if MODE == 0 && BACK_FACES
#if PLAIN
vec3 vMulBack;
out vec4 vColorBack;
#else
out vec3 vMulBack;
#endif
#endif
#if MODE == 0
// What the surface colour is multiplied by: sky and ground light, the sun, and the glow of
// lit windows and lamps.
vec3 LightFactor(vec3 n) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    return mix(amb + uLightColor * ndl, vec3(1.25), aEmission);
}
#endif
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 vp = uView * (model * vec4(aPos, 1.0));
    // Curved world: push sideways / vertically by the square of the distance ahead.
    float d = max(vp.z, 0.0) / BEND_DISTANCE;
    vp.xy += uQOffset.xy * (d * d) * uBend;
    gl_Position = uProj * vp;
    vUV = aUV * uST.xy + uST.zw;

    float dist = length(vp.xyz);
    float f = 1.0;
#if FOG_MODE == 1
    f = clamp((uFog.y - dist) / (uFog.y - uFog.x), 0.0, 1.0);
#elif FOG_MODE == 2
    f = exp(-uFog.z * dist);
#elif FOG_MODE == 3
    float k = uFog.z * dist; f = exp(-k * k);
#endif
    // Lit windows and lamps shine through the haze a little longer.
    f = clamp(f * (1.0 + 0.35 * aEmission), 0.0, 1.0);

    vec4 base = aColor * uColor;
    vAlpha = base.a;
    vec3 rgb = base.rgb * f;
#if MODE == 0
    vec3 n = normalize(mat3(model) * aNormal);
    vMul = rgb * LightFactor(n);
#if BACK_FACES
    vMulBack = rgb * LightFactor(-n);
#endif
#else
    vMul = rgb;
#endif
#if ADDITIVE
    vAdd = vec3(0.0);  // added light fades into the haze instead of taking its colour
#else
    vAdd = uFogColor * (1.0 - f);
#endif
#if PLAIN
    vColor = vec4(vMul + vAdd, vAlpha);
#if MODE == 0 && BACK_FACES
    vColorBack = vec4(vMulBack + vAdd, vAlpha);
#endif
#endif
}
)";

const char* kFragment = R"(
#define PLAIN (HAS_TEX == 0 && MODE <= 1)
out vec4 oColor;
#if PLAIN
in vec4 vColor;
#if MODE == 0 && BACK_FACES
in vec4 vColorBack;
#endif
void main() {
#if MODE == 0 && BACK_FACES
    oColor = gl_FrontFacing ? vColor : vColorBack;
#else
    oColor = vColor;
#endif
}
#else
in vec3 vMul;
in vec3 vAdd;
in float vAlpha;
in vec2 vUV;
#if MODE == 0 && BACK_FACES
in vec3 vMulBack;
#endif
uniform sampler2D uTex;
void main() {
#if MODE == 0 && BACK_FACES
    vec3 mul = gl_FrontFacing ? vMul : vMulBack;
#else
    vec3 mul = vMul;
#endif
    float a = vAlpha;
#if MODE == 3
    a *= texture(uTex, vUV).r;
#elif HAS_TEX
    vec4 t = texture(uTex, vUV);
    mul *= t.rgb;
    a *= t.a;
#endif
#if MODE == 2
    vec2 p = vUV * 2.0 - 1.0;
    a *= clamp(1.0 - dot(p, p), 0.0, 1.0);
#endif
    oColor = vec4(mul + vAdd, a);
}
#endif
)";

// The view direction is linear across the screen (the triangle has w = 1), so it is worked
// out per vertex; per pixel only its normalisation and the gradient remain. The two halves of
// the gradient and the sun's glow are branches, which a rasterizer shading blocks of pixels can
// skip for a block that needs none of them (where s <= 0.5 the glow is under a hundredth of a
// colour step); the glow's powers are products, not logarithms and exponentials.
const char* kSkyVertex = R"(
uniform mat3 uCamRot;
uniform vec2 uTan;      // tan(half fov) * aspect, tan(half fov)
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDir = uCamRot * vec3(p.x * uTan.x, p.y * uTan.y, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// SKY_ABOVE / SKY_BELOW: the halves of the gradient the drawn rows can show; SKY_SUN: whether
// any of them can be near enough to the sun for its glow. Each program leaves out what its rows
// never need, and works out what they do need exactly as the whole program would.
const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;   // toward the sun
uniform vec3 uSunColor;
out vec4 oColor;
#define ABOVE(e) mix(uHorizon, uTop, pow(min(e, 1.0), 0.55))
#define BELOW(e) mix(uHorizon, uBottom, pow(clamp(-e * 4.0, 0.0, 1.0), 0.6))
void main() {
    vec3 dir = normalize(vDir);
    float e = dir.y;
#if SKY_ABOVE && SKY_BELOW
    vec3 c;
    if (e >= 0.0)
        c = ABOVE(e);
    else
        c = BELOW(e);
#elif SKY_ABOVE
    vec3 c = ABOVE(e);
#else
    vec3 c = BELOW(e);
#endif
#if SKY_SUN
    float s = dot(dir, uSunDir);
    if (s > 0.5) {
        float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
        float s128 = s16 * s16;  // s^32
        s128 *= s128;            // s^64
        s128 *= s128;            // s^128
        float s400 = s128 * s128 * s128 * s16;
        c += uSunColor * (s400 * 1.5 + s8 * s4 * 0.25);
    }
#endif
    oColor = vec4(c, 1.0);
}
)";

// Uniform names, indexed by the enums below.
constexpr const char* kWorldUniforms[] = {"uView",      "uProj",     "uQOffset",  "uBend",       "uST",
                                          "uColor",     "uTex",      "uLightDir", "uLightColor", "uAmbSky",
                                          "uAmbGround", "uFogColor", "uFog"};
enum WorldUniform {
    kView,
    kProj,
    kQOffset,
    kBend,
    kST,
    kColor,
    kTex,
    kLightDir,
    kLightColor,
    kAmbSky,
    kAmbGround,
    kFogColor,
    kFog
};
constexpr const char* kSkyUniforms[] = {"uCamRot", "uTan",    "uTop",     "uHorizon",
                                        "uBottom", "uSunDir", "uSunColor"};
enum SkyUniform { kCamRot, kTan, kTop, kHorizon, kBottom, kSunDir, kSunColor };

// Phone GPUs draw in tiles and read back whatever a frame does not clear, so there the colour
// is cleared even where the sky will cover it: the clear costs them nothing and saves that read.
#if defined(__ANDROID__)
constexpr bool kClearColourUnderSky = true;
#else
constexpr bool kClearColourUnderSky = false;
#endif

class GlBackend final : public RenderBackend {
    struct WorldProgram {
        GLuint id = 0;
        bool tried = false;
        uint64_t pass = 0;  // the camera pass its camera uniforms were set for
        GLint loc[std::size(kWorldUniforms)] = {};
    };
    struct SkyProgram {
        GLuint id = 0;
        bool tried = false;
        GLint loc[std::size(kSkyUniforms)] = {};
    };

  public:
    GlBackend(bool offscreen, bool desktop) : offscreen_(offscreen) {
        ++g_generation;
        g_contextLive = true;
        // Programs are built when first drawn with: a first screen of widgets alone compiles none.
        header_ = desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
        header_ += "#define BEND_DISTANCE " + std::to_string(kBendDistance) + "\n";
        glGenBuffers(1, &instanceVbo_);
        glGenVertexArrays(1, &emptyVao_);
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        Mesh::SetVertexReadBack(ReadBackVertices);
    }
    ~GlBackend() override {
        // The meshes outlive the context: the vertices only its buffers hold come back first.
        Mesh::RestoreHeldVertices();
        Mesh::SetVertexReadBack(nullptr);
        for (const WorldProgram& w : world_)
            if (w.id) glDeleteProgram(w.id);
        for (const SkyProgram& sp : sky_)
            if (sp.id) glDeleteProgram(sp.id);
        glDeleteBuffers(1, &instanceVbo_);
        glDeleteVertexArrays(1, &emptyVao_);
        glDeleteTextures(1, &white_);
        DropTarget();
        g_contextLive = false;
    }

    bool isNull() const override { return false; }

    void BeginFrame(int w, int h) override {
        w_ = w, h_ = h;
        if (offscreen_) EnsureTarget(w, h);
        // EnsureTarget returns early when the size has not changed, without binding anything, so
        // the bind is done here in both cases.
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
        glViewport(0, 0, w, h);
    }

    void DrawCamera(const CameraPacket& p, const Lighting& l) override {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(p.background.x, p.background.y, p.background.z, 1.f);
        // The sky is drawn wherever the world leaves the cleared depth, opaque and with alpha 1,
        // so under a sky every pixel is written anyway: only depth is cleared (a software
        // rasterizer would otherwise fill the whole colour buffer once more each frame).
        const bool skyCovers = !kClearColourUnderSky && p.sky && SkyProgramReady();
        glClear((p.clearColor && !skyCovers ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
        if (p.batches.empty()) {
            if (p.sky) DrawSky(p, l);
            return;
        }

        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.instances.size() * sizeof(Matrix4)),
                     p.instances.data(), GL_STREAM_DRAW);
        // The camera's uniforms reach each program the first time this pass uses it.
        ++pass_;
        packet_ = &p;
        lighting_ = &l;
        current_ = nullptr;
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // outward faces turn clockwise on screen in this left-handed view

        const Material* lastMat = nullptr;
        bool skyDone = !p.sky;
        for (const InstanceBatch& b : p.batches) {
            // The sky goes after the opaque world, where the depth buffer is still clear, so
            // its gradient is only worked out for pixels that show it.
            if (!skyDone && b.material->transparent()) {
                DrawSky(p, l);
                skyDone = true;
                current_ = nullptr;
                lastMat = nullptr;
            }
            if (b.material != lastMat) {
                ApplyMaterial(*b.material, l.fogMode);
                lastMat = b.material;
            }
            if (!current_ || !current_->id) continue;  // its program would not build
            GpuMesh& gm = Upload(*b.mesh);
            glBindVertexArray(gm.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            const auto offset = static_cast<uintptr_t>(b.firstInstance) * sizeof(Matrix4);
            for (GLuint k = 0; k < 4; ++k) {
                glEnableVertexAttribArray(5 + k);
                glVertexAttribPointer(5 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                      reinterpret_cast<const void*>(offset + k * sizeof(Vector4)));
                glVertexAttribDivisor(5 + k, 1);
            }
            const SubMesh sm = b.mesh->subMesh(b.subMesh);
            glDrawElementsInstanced(b.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount),
                                    GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(uintptr_t(sm.firstIndex) * 4u),
                                    static_cast<GLsizei>(b.instanceCount));
        }
        if (!skyDone) DrawSky(p, l);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    // Puts back the frame's target and viewport, from the size BeginFrame stored, in case other GL
    // drawing has changed them.
    void BeforeOverlays() override {
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
        glViewport(0, 0, w_, h_);
    }

    void EndFrame() override {
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
        const GLenum err = glGetError();
        // Logged once in the backend's lifetime, so an error that comes back every frame doesn't
        // flood the log.
        if (err != GL_NO_ERROR && !reportedError_) {
            reportedError_ = true;
            log::Error("---------- GL error 0x{:x} during the frame", static_cast<unsigned>(err));
        }
    }

    void Finish() override { glFinish(); }

    // Returns false and leaves the outputs untouched while no frame with a positive size has
    // begun. On success rgba is tightly packed with the top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
        if (w_ <= 0 || h_ <= 0) return false;
        w = w_, h = h_;
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<uint8_t> raw(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        rgba.resize(raw.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // With h = 4, output row 0 is copied from raw row 3 and output row 3 from raw row 0.
        for (int y = 0; y < h; ++y)  // GL rows start at the bottom
            std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row], row);
        return glGetError() == GL_NO_ERROR;
    }

  private:
    // Keeps the target while the size stays the same. Renderbuffers can't be resized in place with
    // their contents, so another size drops all three objects and builds new ones.
    void EnsureTarget(int w, int h) {
        if (fbo_ && fboW_ == w && fboH_ == h) return;
        DropTarget();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::Error("---------- the offscreen framebuffer is incomplete");
        // Stored even when the framebuffer is incomplete, so that error is logged once per size
        // and not in each frame.
        fboW_ = w, fboH_ = h;
    }
    // Zeroing the names makes a second call harmless and tells EnsureTarget that there is nothing
    // to reuse.
    void DropTarget() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        fbo_ = color_ = depth_ = 0;
    }

    // The sky's programs by what they draw (kSkyAbove | kSkyBelow, plus kSkySun), built on first
    // use; the whole one (every part) decides whether a sky can be drawn at all.
    enum SkyPart { kSkyAbove = 1, kSkyBelow = 2, kSkySun = 4, kSkyWhole = 7 };
    SkyProgram* SkyVariant(int parts) {
        SkyProgram& s = sky_[parts];
        if (!s.tried) {
            s.tried = true;
            const std::string defs = std::string("#define SKY_ABOVE ") + ((parts & kSkyAbove) ? "1" : "0") +
                                     "\n#define SKY_BELOW " + ((parts & kSkyBelow) ? "1" : "0") +
                                     "\n#define SKY_SUN " + ((parts & kSkySun) ? "1" : "0") + "\n";
            s.id = gl::BuildProgram(header_ + kSkyVertex, header_ + defs + kSkyFragment, "sky");
            for (size_t i = 0; i < std::size(kSkyUniforms); ++i)
                s.loc[i] = s.id ? glGetUniformLocation(s.id, kSkyUniforms[i]) : -1;
        }
        return s.id ? &s : nullptr;
    }
    bool SkyProgramReady() { return SkyVariant(kSkyWhole) != nullptr; }

    void DrawSky(const CameraPacket& p, const Lighting& l) {
        if (!SkyProgramReady() || w_ <= 0 || h_ <= 0) return;
        const glm::mat3 rot(p.cameraToWorld);
        const Vector2 tan(p.tanHalfFovY * p.aspect, p.tanHalfFovY);
        const Vector3 sun = -l.lightDirection;
        const int sunPart = SunCanShow(rot, tan, sun) ? kSkySun : 0;
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);  // at the far plane: only where nothing was drawn
        glBindVertexArray(emptyVao_);
        // Rows in runs of the same parts (above the horizon, below it, or both), each drawn with
        // the program for its parts, cut to its rows.
        const bool cut = SkyRowsBegin(rot, tan);
        int first = 0;
        while (first < h_) {
            const int parts = skyRows_[static_cast<size_t>(first)];
            int end = first + 1;
            while (end < h_ && skyRows_[static_cast<size_t>(end)] == parts) ++end;
            SkyProgram* sp = SkyVariant(parts | sunPart);
            if (!sp) sp = SkyVariant(kSkyWhole);
            UseSky(*sp, p, rot, tan, sun, l.lightColor);
            if (cut) glScissor(0, first, w_, end - first);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            first = end;
        }
        if (cut) glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    void UseSky(const SkyProgram& s, const CameraPacket& p, const glm::mat3& rot, const Vector2& tan,
                const Vector3& sun, const Vector3& sunColor) {
        glUseProgram(s.id);
        glUniformMatrix3fv(s.loc[kCamRot], 1, GL_FALSE, &rot[0][0]);
        glUniform2f(s.loc[kTan], tan.x, tan.y);
        auto rgb = [&](int u, const char* prop) {
            const Vector4 c = p.sky->GetColor(prop);
            glUniform3f(s.loc[u], c.x, c.y, c.z);
        };
        rgb(kTop, "_TopColor");
        rgb(kHorizon, "_HorizonColor");
        rgb(kBottom, "_BottomColor");
        glUniform3fv(s.loc[kSunDir], 1, &sun[0]);
        glUniform3fv(s.loc[kSunColor], 1, &sunColor[0]);
    }

    // Fills skyRows_ with the parts of the gradient each row (from the bottom) can show. A view
    // ray's height is linear across the screen, as its interpolated direction is, so a row's two
    // end pixels tell its sign; rows within a hair of the horizon take both parts. False when
    // every row needs both (one draw, uncut).
    bool SkyRowsBegin(const glm::mat3& rot, const Vector2& tan) {
        skyRows_.assign(static_cast<size_t>(h_), kSkyAbove | kSkyBelow);
        const float nx = 1.f - 1.f / static_cast<float>(w_);  // the end pixels' centres
        bool any = false;
        for (int y = 0; y < h_; ++y) {
            const float ny = (2.f * static_cast<float>(y) + 1.f) / static_cast<float>(h_) - 1.f;
            float lo = 1.f, hi = -1.f;
            for (float sx : {-nx, nx}) {
                const Vector3 d = rot * Vector3(sx * tan.x, ny * tan.y, 1.f);
                const float e = d.y / glm::length(d);
                lo = std::min(lo, e), hi = std::max(hi, e);
            }
            constexpr float kMargin = 1e-3f;
            if (lo > kMargin)
                skyRows_[static_cast<size_t>(y)] = kSkyAbove, any = true;
            else if (hi < -kMargin)
                skyRows_[static_cast<size_t>(y)] = kSkyBelow, any = true;
        }
        if (any) glEnable(GL_SCISSOR_TEST);
        return any;
    }

    // Whether any pixel's ray can come within 60 degrees of the sun (where its glow starts): no
    // ray is farther from the view's axis than its corner rays are.
    static bool SunCanShow(const glm::mat3& rot, const Vector2& tan, const Vector3& sun) {
        const float len = glm::length(sun);
        if (!(len > 0)) return false;
        const Vector3 axis = glm::normalize(rot[2]);
        const float toSun = std::acos(std::clamp(glm::dot(axis, sun) / len, -1.f, 1.f));
        const float corner = std::atan(std::sqrt(tan.x * tan.x + tan.y * tan.y));
        const float nearest = std::max(toSun - corner, 0.f);
        constexpr float kMargin = 0.02f;  // radians
        return len * std::cos(std::max(nearest - kMargin, 0.f)) > 0.5f;
    }

    void ApplyMaterial(const Material& m, int fogMode) {
        int mode = 0;
        switch (m.shading) {
            case Shading::Lit:
                mode = 0;
                break;
            case Shading::Unlit:
            case Shading::Sky:
                mode = 1;
                break;
            case Shading::Particle:
                mode = 2;
                break;
            case Shading::Text:
                mode = 3;
                break;
        }
        const Texture* tex = m.mainTexture().get();
        const bool additive = m.blend == BlendMode::Additive;
        WorldProgram& w = Use(mode, tex != nullptr, fogMode, additive, mode == 0 && m.doubleSided);
        const Vector4 c = m.color();
        glUniform4f(w.loc[kColor], c.x, c.y, c.z, c.w);
        const Vector4 q = m.GetVector("_QOffset");
        glUniform4f(w.loc[kQOffset], q.x, q.y, q.z, q.w);
        glUniform1f(w.loc[kBend], m.bend ? 1.f : 0.f);
        const Vector2 o = m.GetTextureOffset("_MainTex"), s = m.GetTextureScale("_MainTex");
        glUniform4f(w.loc[kST], s.x, s.y, o.x, o.y);
        glBindTexture(GL_TEXTURE_2D, tex ? Upload(*tex) : white_);
        if (m.doubleSided || mode >= 2)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (m.transparent()) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            if (additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    // The program for a kind of material under the camera's fog, built on first use; the
    // camera's uniforms are set once per pass.
    WorldProgram& Use(int mode, bool textured, int fogMode, bool additive, bool backFaces) {
        fogMode = fogMode >= 0 && fogMode <= 3 ? fogMode : 0;
        const size_t key = static_cast<size_t>(mode) | (textured ? 4u : 0u) |
                           (static_cast<size_t>(fogMode) << 3) | (additive ? 32u : 0u) |
                           (backFaces ? 64u : 0u);
        WorldProgram& w = world_[key];
        if (!w.tried) {
            w.tried = true;
            const std::string defs =
                "#define MODE " + std::to_string(mode) + "\n#define HAS_TEX " + (textured ? "1" : "0") +
                "\n#define FOG_MODE " + std::to_string(fogMode) + "\n#define ADDITIVE " +
                (additive ? "1" : "0") + "\n#define BACK_FACES " + (backFaces ? "1" : "0") + "\n";
            w.id = gl::BuildProgram(header_ + defs + kVertex, header_ + defs + kFragment, "world");
            for (size_t i = 0; i < std::size(kWorldUniforms); ++i)
                w.loc[i] = w.id ? glGetUniformLocation(w.id, kWorldUniforms[i]) : -1;
        }
        current_ = &w;
        if (!w.id) return w;
        glUseProgram(w.id);
        if (w.pass != pass_) {
            w.pass = pass_;
            const CameraPacket& p = *packet_;
            const Lighting& l = *lighting_;
            glUniformMatrix4fv(w.loc[kView], 1, GL_FALSE, &p.view[0][0]);
            glUniformMatrix4fv(w.loc[kProj], 1, GL_FALSE, &p.projection[0][0]);
            glUniform3fv(w.loc[kLightDir], 1, &l.lightDirection[0]);
            glUniform3fv(w.loc[kLightColor], 1, &l.lightColor[0]);
            glUniform3fv(w.loc[kAmbSky], 1, &l.ambientSky[0]);
            glUniform3fv(w.loc[kAmbGround], 1, &l.ambientGround[0]);
            glUniform3fv(w.loc[kFogColor], 1, &l.fogColor[0]);
            glUniform3f(w.loc[kFog], l.fogStart, l.fogEnd, l.fogDensity);
            glUniform1i(w.loc[kTex], 0);
        }
        return w;
    }

    GpuMesh& Upload(const Mesh& m) {
        if (!m.gpu || m.gpu->generation != g_generation)
            m.gpu = std::make_shared<GpuMesh>(), m.gpuVersion = 0;
        GpuMesh& g = *m.gpu;
        if (m.gpuVersion == m.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const std::vector<Vertex>& vertices = m.ReadVertices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        g.vertexCount = vertices.size();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        auto attr = [&](GLuint i, GLint n, size_t off) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(off));
        };
        attr(0, 3, offsetof(Vertex, position));
        attr(1, 3, offsetof(Vertex, normal));
        attr(2, 4, offsetof(Vertex, color));
        attr(3, 2, offsetof(Vertex, uv));
        attr(4, 1, offsetof(Vertex, emission));
        glBindVertexArray(0);
        m.gpuVersion = m.version();
        // A mesh built once is drawn from its buffer from now on: the heap copy goes.
        if (m.ReleasesVerticesOnUpload()) m.ReleaseVertices();
        return g;
    }

    GLuint Upload(const Texture& t) {
        if (!t.gpu || t.gpu->generation != g_generation)
            t.gpu = std::make_shared<GpuTexture>(), t.gpuVersion = 0;
        GpuTexture& g = *t.gpu;
        if (t.gpuVersion == t.version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t.format() == Texture::Format::R8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         t.pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.pixels().data());
        const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (t.smooth) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
        t.gpuVersion = t.version();
        return g.id;
    }

    bool offscreen_;
    std::string header_;
    WorldProgram world_[128];  // by mode, texture, fog mode, blending and back faces (see Use)
    WorldProgram* current_ = nullptr;
    SkyProgram sky_[8];             // by SkyPart
    std::vector<uint8_t> skyRows_;  // parts per row, from the bottom
    uint64_t pass_ = 0;
    const CameraPacket* packet_ = nullptr;
    const Lighting* lighting_ = nullptr;
    GLuint instanceVbo_ = 0, emptyVao_ = 0, white_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int fboW_ = 0, fboH_ = 0, w_ = 0, h_ = 0;
    bool reportedError_ = false;
};

}  // namespace

// The caller must have made the context current, and desktopGl must match its kind, since it picks
// the shader version line.
std::unique_ptr<RenderBackend> MakeGlBackend(bool offscreen, bool desktopGl) {
    return std::make_unique<GlBackend>(offscreen, desktopGl);
}

}  // namespace tb
