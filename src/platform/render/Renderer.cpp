/*
 * Turns the live scene into packets of instanced batches for a drawing backend, and tells objects
 * when they come into view or leave it. Render gathers cameras, texts and a light, then takes one
 * of three routes: culling alone, a frame of at most one camera that is left out when its hash
 * matches the last drawn one, or plain drawing of each camera. packet_ is refilled for each
 * camera, so a backend has to be done with it when its DrawCamera returns. Culling sets
 * seenThisFrame_, and EndFrame, called after Render, compares it with visible_ to send the
 * callbacks.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/GameObject.h"
#include "platform/Hash.h"
#include "platform/LiveList.h"
#include "platform/PlatformHooks.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/text/FontAtlas.h"

namespace tb {

namespace {
Vector3 Rgb(const Vector4& c) {
    return {c.x, c.y, c.z};
}

Lighting GatherLighting(Light* light) {
    Lighting l;
    if (light) {
        l.lightDirection = glm::normalize(light->transform()->forward());
        l.lightColor = Rgb(light->color) * light->intensity;
    } else {
        // With no light the colour stays white and this direction is used. It is normalised
        // because its length is about 0.99, while Lighting asks for unit length.
        l.lightDirection = glm::normalize(Vector3(0.3f, -0.8f, 0.5f));
    }
    l.ambientSky = Rgb(RenderSettings::ambientLight);
    l.ambientGround = Rgb(RenderSettings::ambientGroundColor);
    // With fog off fogMode stays 0, but the colour and distances below are still copied. They are
    // part of the frame's hash, so changing them causes a redraw even then.
    if (RenderSettings::fog) {
        switch (RenderSettings::fogMode) {
            case FogMode::Linear:
                l.fogMode = 1;
                break;
            case FogMode::Exponential:
                l.fogMode = 2;
                break;
            case FogMode::ExponentialSquared:
                l.fogMode = 3;
                break;
        }
    }
    l.fogColor = Rgb(RenderSettings::fogColor);
    l.fogStart = RenderSettings::fogStartDistance;
    // Keeps the end beyond the start so the fog range has a length: a start and end of 50 give an
    // end of 50.001.
    l.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 0.001f);
    l.fogDensity = RenderSettings::fogDensity;
    return l;
}

// The transform's scale is left out, so scaling a camera's object does not stretch the picture,
// and the first two columns stay unit vectors that AddParticles can use as sprite axes.
Matrix4 CameraToWorld(const Transform* t) {
    return glm::translate(Matrix4(1.f), t->position()) * glm::mat4_cast(t->rotation());
}

// Where a bent vertex lands, for a point given in camera space.
Vector3 Bent(const Vector3& viewPoint, const Material* m) {
    // Culling has to test the bent position, or objects would vanish while their drawn vertices
    // are still in view. The shift grows with the square of depth: with a "_QOffset" y of -10, a
    // point 150 units ahead moves by (150 / 75)² * -10 = -40. Its z does not change, so depth
    // sorting is unaffected.
    if (!m || !m->bend) return viewPoint;
    return viewPoint + WorldBendOffset(m->GetVector("_QOffset"), viewPoint.z);
}
}  // namespace

// The newest renderer becomes the current one. A null backend is replaced by the one that draws
// nothing, so backend_ can be used without a null check everywhere else.
Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    current_ = this;
    lineMaterial_ = std::make_shared<Material>("Debug lines", Shading::Unlit);
    // Debug lines are shown where they were given, without the world bend.
    lineMaterial_->bend = false;
    textMaterial_ = std::make_shared<Material>("3D text", Shading::Text);
    textMaterial_->blend = BlendMode::Alpha;
    textMaterial_->renderQueue = 3000;
    textMaterial_->doubleSided = true;
    particleMesh_.name = "particles";
    lineMesh_.name = "debug lines";
}

Renderer::~Renderer() {
    // A renderer made after this one has already taken over current_, and must keep it.
    if (current_ == this) current_ = nullptr;
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<NullRenderBackend>();
}

// texts_ is keyed by the component's address and owns the built mesh, so the entry has to go with
// the component. The cast reads the object's real type, so this must be called before the TextMesh
// part of it has been destroyed.
void Renderer::OnComponentDestroyed(Component* c) {
    if (auto* t = dynamic_cast<TextMesh*>(c)) texts_.erase(t);
}

void Renderer::OnSceneUnloaded() {
    texts_.clear();
}

// Tests a camera-space sphere against the six planes of the projection, each made by adding or
// subtracting a row and the w row. With a 90 degree square view the left plane is (1, 0, 1, 0): a
// centre at (-12, 0, 10) lies 2 / 1.41 = 1.41 outside it, so a radius of 1 is culled and a radius
// of 2 is kept. A sphere near a corner of the view may be kept although it is outside, which costs
// a draw but hides nothing.
bool Renderer::SphereVisible(const Matrix4& p, const Vector3& c, float r) {
    const Vector4 row0(p[0][0], p[1][0], p[2][0], p[3][0]);
    const Vector4 row1(p[0][1], p[1][1], p[2][1], p[3][1]);
    const Vector4 row2(p[0][2], p[1][2], p[2][2], p[3][2]);
    const Vector4 row3(p[0][3], p[1][3], p[2][3], p[3][3]);
    const Vector4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const Vector4& pl : planes) {
        const float len = glm::length(Vector3(pl));
        // A plane without a direction cannot reject anything, and dividing by its length would
        // fail.
        if (len <= 0) continue;
        if ((glm::dot(Vector3(pl), c) + pl.w) / len < -r) return false;
    }
    return true;
}

void Renderer::Render() {
    stats_ = {};
    const int w = targetW_ > 0 ? targetW_ : Screen::width();
    const int h = targetH_ > 0 ? targetH_ : Screen::height();
    // Marks are cleared once for the whole frame, not per camera, so a renderer counts as visible
    // when at least one camera sees it.
    for (MeshRenderer* m : MeshRenderer::live()) m->seenThisFrame_ = false;

    // Cameras, texts and the light keep lists of themselves; a steady frame allocates nothing.
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (!c->isDestroyed()) cameras.push_back(c);
    std::vector<TextMesh*>& texts = textsLive_;
    texts.clear();
    for (TextMesh* t : LiveList<TextMesh>::all())
        if (!t->isDestroyed()) texts.push_back(t);
    Light* light = nullptr;
    // One light is used: the first in the list that is not destroyed.
    for (Light* l : LiveList<Light>::all())
        if (!l->isDestroyed()) {
            light = l;
            break;
        }
    // Insertion sort by depth: stable, and it needs no scratch buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j)
            std::swap(cameras[j - 1], cameras[j]);
    // No picture is wanted here, so no batches are built and only the marks that EndFrame needs
    // are worked out.
    if (visibilityOnly_ && backend_->isNull()) {
        CullForVisibility(cameras, w, h);
        // Each way out of Render clears the debug lines; otherwise they would pile up from frame
        // to frame.
        DebugDraw::Clear();
        return;
    }
    const Lighting lighting = GatherLighting(light);
    // Needs one camera at most, because packet_ holds a single camera's draws and a second camera
    // would overwrite what is to be hashed.
    if (skipUnchanged_ && !backend_->isNull() && cameras.size() <= 1) {
        RenderUnlessUnchanged(cameras, texts, lighting, w, h);
        DebugDraw::Clear();
        return;
    }
    presented_ = true;
    // A frame drawn this way is not compared, so the next one is drawn whatever it shows.
    drawnBefore_ = false;

    backend_->BeginFrame(w, h);
    bool first = true;
    for (Camera* cam : cameras) {
        DrawCamera(*cam, w, h, texts);
        // The camera with the lowest depth clears the picture and the others draw over it.
        // DrawCamera leaves this flag as it was, so it has to be set for each camera.
        packet_.clearColor = first;
        backend_->DrawCamera(packet_, lighting);
        first = false;
        ++stats_.cameras;
    }
    if (cameras.empty()) {
        // Nothing looks at the world: a black frame, as a player would see it.
        packet_ = {};
        packet_.background = {0, 0, 0, 1};
        backend_->DrawCamera(packet_, lighting);
    }
    if (!backend_->isNull()) {
        backend_->BeforeOverlays();
        hooks::DrawOverlays(w, h);
    }
    backend_->EndFrame();
    DebugDraw::Clear();
}

void Renderer::RenderUnlessUnchanged(const std::vector<Camera*>& cameras, const std::vector<TextMesh*>& texts,
                                     const Lighting& lighting, int w, int h) {
    // With one camera at most the whole frame is known before anything is drawn, so a frame that
    // would look exactly like the one on screen is left out (now and then it is drawn anyway).
    if (cameras.empty()) {
        packet_ = {};
        packet_.background = {0, 0, 0, 1};
    } else {
        DrawCamera(*cameras.front(), w, h, texts);
        ++stats_.cameras;
    }
    packet_.clearColor = true;
    uint64_t sig = FrameSignature(w, h, lighting);
    // When this returns false the overlays cannot vouch for being unchanged, and the frame is
    // drawn whatever the signature says.
    const bool known = hooks::OverlaySignatures(w, h, sig);
    const double now = Time::unscaledTime();
    // All of these must hold to leave the frame out. lastDrawnAt_ is not touched on a skip, so the
    // time limit runs from the last real draw and a still picture is drawn again once
    // kRedrawAtLeastEvery has passed.
    if (known && drawnBefore_ && sig == lastSignature_ && !fullFrameRequested_ &&
        now - lastDrawnAt_ < kRedrawAtLeastEvery) {
        presented_ = false;
        return;
    }
    presented_ = drawnBefore_ = true;
    fullFrameRequested_ = false;
    lastSignature_ = sig;
    lastDrawnAt_ = now;
    backend_->BeginFrame(w, h);
    backend_->DrawCamera(packet_, lighting);
    backend_->BeforeOverlays();
    hooks::DrawOverlays(w, h);
    backend_->EndFrame();
}

// Hashes what the backend would be given, so that two equal values mean the same picture. Anything
// new that affects drawing and is put in the packet or its materials has to be added here, or a
// change to it may stay off the screen.
uint64_t Renderer::FrameSignature(int w, int h, const Lighting& lighting) const {
    const CameraPacket& p = packet_;
    uint64_t sig = HashMix(static_cast<uint64_t>(w), static_cast<uint64_t>(h));
    // Raw bytes are hashed, so a member that brings padding into Lighting could make equal
    // settings hash differently and defeat the skipping.
    sig = HashBytes(sig, &lighting, sizeof lighting);
    // view, aspect and tanHalfFovY are not hashed, since SetUpCamera derives them from the same
    // values as these two and the frame size.
    sig = HashBytes(sig, &p.cameraToWorld, sizeof p.cameraToWorld);
    sig = HashBytes(sig, &p.projection, sizeof p.projection);
    sig = HashBytes(sig, &p.background, sizeof p.background);
    sig = HashMix(sig, reinterpret_cast<uintptr_t>(p.sky));
    if (p.sky) sig = HashMix(sig, p.sky->version());
    sig = HashBytes(sig, p.instances.data(), p.instances.size() * sizeof(Matrix4));
    for (const InstanceBatch& b : p.batches) {
        const Material* m = b.material;
        // The addresses say which mesh and material are used, and the versions stand for their
        // contents. The queue, blend and flags are added separately because they are plain members
        // that can be assigned directly, as the constructor does. The sub-mesh is doubled to leave
        // the lowest bit for lines: sub-mesh 3 gives 6, or 7 when drawn as lines.
        const uint64_t words[8] = {
            reinterpret_cast<uintptr_t>(b.mesh),
            b.mesh->version(),
            reinterpret_cast<uintptr_t>(m),
            m->version(),
            (uint64_t{b.firstInstance} << 32) | b.instanceCount,
            static_cast<uint64_t>(b.subMesh) * 2 + (b.lines ? 1 : 0),
            static_cast<uint64_t>(m->renderQueue) * 64 + static_cast<uint64_t>(m->blend) * 8 +
                static_cast<uint64_t>(m->shading) * 4 + (m->doubleSided ? 2 : 0) + (m->bend ? 1 : 0),
            0};
        sig = HashBytes(sig, words, sizeof words);
    }
    return sig;
}

// Fills only the camera part of the packet. Both culling routes need it before they test anything,
// since they read the view and projection from packet_.
void Renderer::SetUpCamera(Camera& cam, int w, int h) {
    const Transform* ct = cam.transform();
    packet_.cameraToWorld = CameraToWorld(ct);
    packet_.view = glm::inverse(packet_.cameraToWorld);
    // A height of 0 would divide by zero.
    packet_.aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    packet_.tanHalfFovY = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    // Left-handed, so z grows ahead of the camera, as the bend and the depth sorts expect. Clip
    // depth runs from -w to w, which is what the near and far planes in SphereVisible rely on. The
    // near plane is kept above 0 because at 0 every point would get the same depth.
    packet_.projection = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), packet_.aspect,
                                               std::max(cam.nearClipPlane, 0.001f), cam.farClipPlane);
    packet_.background = cam.backgroundColor;
}

namespace {
// Must hold before ViewCenter is called, because that reads the first material without checking
// that there is one.
bool Drawable(const MeshRenderer* r) {
    return r->isActiveAndEnabled() && r->mesh && !r->materials.empty() && !r->mesh->indices.empty();
}
// The renderer's bounding sphere in camera space, bent like its vertices.
Vector3 ViewCenter(const MeshRenderer* r, const Matrix4& view, float& radius) {
    const Bounds b = r->worldBounds();
    // The sphere passes through the corners of the bounds: extents of (1, 2, 2) give a radius of
    // 3. The first material decides the bend for the whole renderer.
    radius = glm::length(b.extents);
    return Bent(Vector3(view * Vector4(b.center, 1.f)), r->materials.front().get());
}
}  // namespace

void Renderer::CullForVisibility(const std::vector<Camera*>& cameras, int w, int h) {
    // An object that does not watch visibility keeps its last state, so EndFrame sees no change
    // for it and it needs no sphere test.
    for (MeshRenderer* r : MeshRenderer::live())
        if (!r->gameObject()->watchesVisibility()) r->seenThisFrame_ = r->visible_;
    for (Camera* cam : cameras) {
        SetUpCamera(*cam, w, h);
        for (MeshRenderer* r : MeshRenderer::live()) {
            // One camera that sees the renderer is enough, so later cameras skip it.
            if (r->seenThisFrame_ || !r->gameObject()->watchesVisibility() || !Drawable(r)) continue;
            float radius = 0;
            const Vector3 vc = ViewCenter(r, packet_.view, radius);
            if (SphereVisible(packet_.projection, vc, radius)) r->seenThisFrame_ = true;
        }
    }
}

void Renderer::DrawCamera(Camera& cam, int w, int h, const std::vector<TextMesh*>& texts) {
    packet_.instances.clear();
    packet_.batches.clear();
    // Batch lists keep their entries and capacity from frame to frame, so a steady frame makes no
    // heap allocation; a world that keeps making new meshes or materials starts afresh now and then.
    if (opaque_.size() > 4096) opaque_.clear();
    // The keys stay in the map with empty lists and may hold addresses of meshes or materials that
    // are gone. They are only compared, never followed: just the keys put into opaqueOrder_ during
    // this call are used for drawing.
    for (auto& entry : opaque_) entry.second.clear();
    opaqueOrder_.clear();
    transparent_.clear();
    SetUpCamera(cam, w, h);
    packet_.sky = RenderSettings::skybox && cam.clearFlags == CameraClearFlags::Skybox
                      ? RenderSettings::skybox.get()
                      : nullptr;
    // The sky takes a draw call of its own but is not a batch, so the loop at the end does not
    // count it.
    if (packet_.sky) ++stats_.drawCalls;

    const Matrix4& view = packet_.view;
    for (MeshRenderer* r : MeshRenderer::live()) {
        if (!Drawable(r) || !cam.Sees(r->gameObject()->layer())) continue;
        float radius = 0;
        const Vector3 vc = ViewCenter(r, view, radius);
        if (!SphereVisible(packet_.projection, vc, radius)) {
            ++stats_.culledRenderers;
            continue;
        }
        r->seenThisFrame_ = true;
        ++stats_.visibleRenderers;
        const Matrix4& model = r->transform()->localToWorldMatrix();
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            const Material* mat = r->materialAt(s).get();
            // A sub-mesh without a material is left out while the others are still drawn.
            if (!mat) continue;
            const Key k{r->mesh.get(), mat, s};
            if (mat->transparent()) {
                // Transparent copies are kept one by one, because each has to find its own place
                // in the back-to-front order.
                transparent_.push_back({k, model, vc.z});
            } else {
                auto& list = opaque_[k];
                // An empty list means this is the key's first copy for this camera, so each key
                // enters the order once however many copies follow.
                if (list.empty()) opaqueOrder_.push_back(k);
                list.push_back({vc.z, model});
            }
        }
    }
    // Texts and particles go into transparent_, so they have to be added before it is sorted
    // below.
    for (TextMesh* t : texts)
        if (cam.Sees(t->gameObject()->layer())) AddText(*t, view);
    AddParticles(packet_.cameraToWorld, view, cam);

    // Opaque: near to far, batches by their nearest copy and copies within a batch, so the
    // depth test throws away hidden pixels before they are shaded (a software rasterizer pays
    // for every one). Depth is that of the middle of each copy's bounds, not of its origin: the
    // road and scenery lengths of a piece all sit at the piece's origin.
    auto& order = order_;
    order.clear();
    for (const Key& k : opaqueOrder_) {
        auto& list = opaque_[k];
        std::sort(list.begin(), list.end(), [](const Copy& a, const Copy& b) { return a.depth < b.depth; });
        // The list has just been sorted, so its front is the nearest copy and gives the batch its
        // depth.
        order.push_back({list.front().depth, k});
    }
    // The queue outranks depth: a batch of queue 2000 at depth 50 goes before one of queue 2450 at
    // depth 5. Ties are settled by addresses and then the sub-mesh, so the result does not depend
    // on the order in which the batches were gathered.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second.material->renderQueue != b.second.material->renderQueue)
            return a.second.material->renderQueue < b.second.material->renderQueue;
        if (a.first != b.first) return a.first < b.first;
        return std::less<const void*>()(a.second.material, b.second.material) ||
               (a.second.material == b.second.material &&
                (std::less<const void*>()(a.second.mesh, b.second.mesh) ||
                 (a.second.mesh == b.second.mesh && a.second.subMesh < b.second.subMesh)));
    });
    for (const auto& [d, k] : order) {
        const auto& list = opaque_[k];
        // The first instance is the size of the array before this batch's copies are added: lists
        // of 3 and 2 copies start at 0 and 3.
        InstanceBatch batch{k.mesh, k.subMesh, k.material, static_cast<uint32_t>(packet_.instances.size()),
                            static_cast<uint32_t>(list.size())};
        for (const Copy& c : list) packet_.instances.push_back(c.model);
        packet_.batches.push_back(batch);
    }
    for (size_t i = 0; i < transparent_.size(); ++i) transparent_[i].seq = static_cast<uint32_t>(i);
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        if (a.key.material->renderQueue != b.key.material->renderQueue)
            return a.key.material->renderQueue < b.key.material->renderQueue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;  // equal depths keep the order they were gathered in
    });
    // Only neighbours are joined, because moving a copy past another draw would break the
    // back-to-front order. Sorted copies A, A, B make two batches, while A, B, A stay three.
    for (const Transparent& t : transparent_) {
        InstanceBatch* last = packet_.batches.empty() ? nullptr : &packet_.batches.back();
        // Neighbours in the sorted order that share mesh and material still go in one call.
        if (last && last->material == t.key.material && last->mesh == t.key.mesh &&
            last->subMesh == t.key.subMesh && last->material->transparent() &&
            last->firstInstance + last->instanceCount == packet_.instances.size()) {
            ++last->instanceCount;
        } else {
            packet_.batches.push_back({t.key.mesh, t.key.subMesh, t.key.material,
                                       static_cast<uint32_t>(packet_.instances.size()), 1, t.lines});
        }
        packet_.instances.push_back(t.model);
    }
    // Lines are added after both sorts, so they come last in the packet.
    AddLines();

    for (const InstanceBatch& b : packet_.batches) {
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.instances += static_cast<int>(b.instanceCount);
        // Three indices make a triangle and two a line, and a line counts as one in this total. A
        // mesh of 36 indices drawn 10 times adds 120. The counts add up over all cameras of the
        // frame.
        const SubMesh sm = b.mesh->subMesh(b.subMesh);
        stats_.triangles += static_cast<int>(sm.indexCount / (b.lines ? 2 : 3) * b.instanceCount);
    }
}

// Gives the text's cached mesh, rebuilding it when the string, size or colour differs from what it
// was built with. Returns null when there is no atlas or its texture cannot be made, and AddText
// then draws nothing. The mesh belongs to the cache.
const Mesh* Renderer::TextMeshFor(TextMesh& t) {
    const text::FontAtlas* atlas = text::FontAtlas::Get(text::FontStyle::Bold);
    if (!atlas) return nullptr;
    TextCache& c = texts_[&t];
    // The mesh is checked first because a new entry, or one whose build gave up below, has none
    // yet.
    if (c.mesh && c.text == t.text && c.size == t.characterSize && c.color == t.color) return c.mesh.get();
    c.text = t.text, c.size = t.characterSize, c.color = t.color;
    if (!textMaterial_->mainTexture()) {
        // The shared sheet lives as long as the process: the texture reads it instead of a copy.
        auto tex = Texture::Borrow(atlas->width(), atlas->height(), Texture::Format::R8, atlas->pixels());
        if (!tex) return nullptr;
        tex->repeat = false;
        tex->name = "glyph atlas";
        textMaterial_->setMainTexture(tex);
    }
    // Lines centred on the object; a line is `characterSize` world units tall.
    std::vector<std::u32string> lines;
    std::u32string cur;
    for (char32_t ch : text::DecodeUtf8(t.text)) {
        if (ch == U'\n')
            lines.push_back(cur), cur.clear();
        else
            cur.push_back(ch);
    }
    // The last line has no newline behind it, so it is added here. A text ending in a newline
    // therefore gets an empty last line, which counts in the height and shifts the rest up.
    lines.push_back(cur);
    const float px = text::FontAtlas::kBakeSize;
    const float lh = atlas->lineHeight();
    const float scale = t.characterSize / lh;
    const float total = lh * static_cast<float>(lines.size());
    // The old mesh is still held while the new one is made, so the two have different addresses
    // and FrameSignature can tell them apart.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "text";
    std::vector<text::GlyphQuad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        quads.clear();
        const float width = atlas->MeasureLine(lines[i], px);
        // Centres each line across and the whole block up and down, in atlas pixels with y growing
        // downwards. With a line height of 40, an ascent of 30 and two lines, the baselines are at
        // 30 - 40 = -10 and 30. At a characterSize of 2 the scale is 0.05, so they end up 0.5
        // above and 1.5 below the object.
        atlas->LayoutLine(lines[i], px, -width * 0.5f,
                          atlas->ascent() + lh * static_cast<float>(i) - total * 0.5f, quads);
        for (const auto& q : quads) {
            const auto base = static_cast<uint32_t>(mesh->vertices.size());
            auto vtx = [&](float x, float y, float u, float v) {
                // y is negated because the layout runs down the page while the world's y points
                // up.
                mesh->vertices.push_back({{x * scale, -y * scale, 0}, {0, 0, -1}, t.color, {u, v}, 0});
            };
            vtx(q.x0, q.y0, q.u0, q.v0);
            vtx(q.x1, q.y0, q.u1, q.v0);
            vtx(q.x1, q.y1, q.u1, q.v1);
            vtx(q.x0, q.y1, q.u0, q.v1);
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + k);
        }
    }
    mesh->RecalculateBounds();
    c.mesh = mesh;
    return c.mesh.get();
}

void Renderer::AddText(TextMesh& t, const Matrix4& view) {
    if (t.text.empty()) return;
    const Mesh* mesh = TextMeshFor(t);
    if (!mesh || mesh->indices.empty()) return;
    const Matrix4& model = t.transform()->localToWorldMatrix();
    const Vector3 center = Vector3(model * Vector4(mesh->bounds().center, 1.f));
    // The mesh's bounds are in the object's own units, so the radius is multiplied by the length
    // of the model's x axis: a radius of 2 at scale 3 becomes 6.
    const float radius = glm::length(mesh->bounds().extents) * glm::length(Vector3(model[0]));
    const Vector3 vc = Bent(Vector3(view * Vector4(center, 1.f)), textMaterial_.get());
    if (!SphereVisible(packet_.projection, vc, radius)) return;
    transparent_.push_back({{mesh, textMaterial_.get(), 0}, model, vc.z});
}

// Sprites are written as world-space quads along the camera's right and up axes, so they face it.
// That is why the mesh has to be rebuilt for each camera.
void Renderer::AddParticles(const Matrix4& camToWorld, const Matrix4& view, const Camera& cam) {
    // All sprites of one material share a sub-mesh of one mesh rebuilt per camera: one call each.
    std::map<const Material*, std::vector<const ParticleSystem*>> byMaterial;
    for (const ParticleSystem* ps : ParticleSystem::live())
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0 && cam.Sees(ps->gameObject()->layer()))
            byMaterial[ps->material ? ps->material.get() : ParticleSystem::DefaultMaterial().get()].push_back(
                ps);
    if (byMaterial.empty()) return;
    particleMesh_.vertices.clear();
    particleMesh_.indices.clear();
    particleMesh_.subMeshes.clear();
    const Vector3 right = Vector3(camToWorld[0]), up = Vector3(camToWorld[1]);
    std::vector<std::pair<const Material*, float>> order;
    for (const auto& [mat, systems] : byMaterial) {
        SubMesh sm{static_cast<uint32_t>(particleMesh_.indices.size()), 0};
        // Each system gathered here has at least one particle, so this start value is replaced.
        // The nearest particle's depth then places all sprites of the material in the transparent
        // order as one draw.
        float nearest = 1e30f;
        for (const ParticleSystem* ps : systems) {
            // Particles simulated in world space are already placed; the others still have to
            // follow their object.
            const Matrix4 local = ps->worldSpace ? Matrix4(1.f) : ps->transform()->localToWorldMatrix();
            for (const Particle& p : ps->particles()) {
                const float t = p.age / p.lifetime;
                const Vector4 col = ps->ColorAt(t);
                // The corners lie half a size from the centre: a size of 2 with a factor of 0.5
                // gives 0.5, a sprite 1 unit wide.
                const float half = 0.5f * p.size * ps->SizeFactorAt(t);
                const Vector3 c = Vector3(local * Vector4(p.position, 1.f));
                nearest = std::min(nearest, Vector3(view * Vector4(c, 1.f)).z);
                const auto base = static_cast<uint32_t>(particleMesh_.vertices.size());
                const Vector3 r = right * half, u = up * half;
                particleMesh_.vertices.push_back({c - r - u, {0, 0, -1}, col, {0, 0}, 1});
                particleMesh_.vertices.push_back({c + r - u, {0, 0, -1}, col, {1, 0}, 1});
                particleMesh_.vertices.push_back({c + r + u, {0, 0, -1}, col, {1, 1}, 1});
                particleMesh_.vertices.push_back({c - r + u, {0, 0, -1}, col, {0, 1}, 1});
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) particleMesh_.indices.push_back(base + k);
            }
        }
        sm.indexCount = static_cast<uint32_t>(particleMesh_.indices.size()) - sm.firstIndex;
        particleMesh_.subMeshes.push_back(sm);
        order.push_back({mat, nearest});
    }
    // The mesh is edited in place and keeps its address, so the change has to be announced for its
    // new contents to be noticed.
    particleMesh_.MarkChanged();
    // Entry i of order was added together with sub-mesh i, so the index links material and
    // sprites. The vertices are already in world space, hence the identity matrix.
    for (size_t i = 0; i < order.size(); ++i)
        transparent_.push_back(
            {{&particleMesh_, order[i].first, static_cast<int>(i)}, Matrix4(1.f), order[i].second});
}

void Renderer::AddLines() {
    const auto& lines = DebugDraw::lines();
    if (lines.empty()) return;
    lineMesh_.vertices.clear();
    lineMesh_.indices.clear();
    for (const DebugLine& l : lines) {
        const auto base = static_cast<uint32_t>(lineMesh_.vertices.size());
        lineMesh_.vertices.push_back({l.a, {0, 1, 0}, l.color, {0, 0}, 1});
        lineMesh_.vertices.push_back({l.b, {0, 1, 0}, l.color, {0, 0}, 1});
        lineMesh_.indices.push_back(base);
        lineMesh_.indices.push_back(base + 1);
    }
    lineMesh_.MarkChanged();
    // The batch takes the current instance count as its first instance, so the identity matrix has
    // to be pushed right after it. The final true marks the indices as pairs.
    packet_.batches.push_back(
        {&lineMesh_, 0, lineMaterial_.get(), static_cast<uint32_t>(packet_.instances.size()), 1, true});
    packet_.instances.push_back(Matrix4(1.f));
}

// Works in two passes: changes are recorded first and the callbacks run afterwards, because a
// callback may create or destroy renderers and so alter the live list. visible_ is already up to
// date for all renderers when the first callback runs.
void Renderer::EndFrame() {
    std::vector<VisibilityChange>& changes = changes_;
    changes.clear();
    for (MeshRenderer* r : MeshRenderer::live()) {
        if (r->seenThisFrame_ == r->visible_) continue;
        r->visible_ = r->seenThisFrame_;
        // Changes are kept per renderer, so an object with two renderers that both change gets the
        // callback twice.
        changes.push_back({Ref<GameObject>(r->gameObject()), r->visible_});
    }
    for (const VisibilityChange& c : changes) {
        GameObject* go = c.object.get();
        // An earlier callback may have destroyed this object.
        if (!go || go->isDestroyed()) continue;
        std::vector<Behaviour*>& bs = behavioursScratch_;
        bs.clear();
        go->GetComponents(bs);
        for (size_t i = 0; i < bs.size(); ++i) {
            Behaviour* b = bs[i];
            // A behaviour can be destroyed by one called before it in this same loop, so each is
            // checked just before its turn.
            if (b->isDestroyed()) continue;
            Engine::Guard(c.visible ? "OnBecameVisible" : "OnBecameInvisible", go->name(), [&] {
                if (c.visible)
                    b->OnBecameVisible();
                else
                    b->OnBecameInvisible();
            });
        }
    }
}

}  // namespace tb
