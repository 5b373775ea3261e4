/*
 * Builds scene objects, keeps their active state in step with the hierarchy and searches the
 * engine's object list. Create hands construction to the current engine, and Attach later links a
 * component, registers it and refreshes it. SetActive and OnParentChanged both feed
 * RefreshHierarchy, which carries a change down through components and children. Renaming,
 * retagging and attaching advance two revision numbers, one shared by all engines and one per
 * object, so cached scans can tell they are stale.
 */
#include "platform/GameObject.h"

#include "platform/Behaviour.h"
#include "platform/BorrowedList.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tb {

GameObject::GameObject(Engine* e, std::string name) : engine_(e), name_(std::move(name)) {
    transform_.reset(new Transform());
    transform_->go_ = this;
    // The transform's own transform_ is itself, matching the field that Attach fills on each
    // component.
    transform_->transform_ = transform_.get();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* e = Engine::Current();
    if (!e) {
        log::Error("GameObject::Create('{}') with no running engine", name);
        return nullptr;
    }
    GameObject* g = e->NewObject(std::move(name));
    if (parent) g->transform_->SetParent(parent, false);
    return g;
}

bool GameObject::survivesSceneLoad() const {
    const Transform* t = transform_.get();
    while (t->parent()) t = t->parent();
    // Only the root's flag counts: persistent_ set on a child has no effect here while it has a
    // parent.
    return t->gameObject()->persistent_;
}

void GameObject::setName(std::string n) {
    name_ = std::move(n);
    Engine::NoteStructureChange();
    ++shapeRevision_;
}

void GameObject::setTag(std::string t) {
    tag_ = std::move(t);
    Engine::NoteStructureChange();
    ++shapeRevision_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Engine::NoteStructureChange();
    ++shapeRevision_;
    // The links go in before Register and RefreshLive, which receive nothing but the component.
    // The raw pointer outlives the move below, since ownership changes hands but the component
    // stays where it is in memory.
    raw->go_ = this;
    raw->transform_ = transform_.get();
    if (raw->watchesVisibility_) ++visibilityWatchers_;
    components_.push_back(std::move(c));
    engine_->Register(raw);
    raw->RefreshLive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_->parent();
    // A root counts as having an active parent, so its own flag decides alone.
    RefreshHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
    const Transform* p = transform_->parent();
    RefreshHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the descent: a child switched off by its own flag stays off when
    // its parent comes back, and nothing below it is touched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Components may change the hierarchy from their hooks; walk what is there now.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
    // The children are copied first, since refreshing them can run hooks that alter the live list
    // in mid-walk.
    BorrowedList<Transform> children;
    children.items().assign(transform_->children().begin(), transform_->children().end());
    for (Transform* c : children.items()) c->gameObject()->RefreshHierarchy(activeInHierarchy_);
}

namespace {
// What the finders look at: live objects active in the hierarchy.
bool Findable(const GameObject& o) {
    return !o.isDestroyed() && o.activeInHierarchy();
}
template <typename Pred>
GameObject* FindFirst(Pred&& pred) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (const auto& o : e->objects())
        if (Findable(*o) && pred(*o)) return o.get();
    return nullptr;
}
template <typename Pred>
std::vector<GameObject*> FindAll(Pred&& pred) {
    std::vector<GameObject*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (const auto& o : e->objects())
        if (Findable(*o) && pred(*o)) out.push_back(o.get());
    return out;
}
}  // namespace

GameObject* GameObject::Find(std::string_view n) {
    return FindFirst([&](const GameObject& o) { return o.name_ == n; });
}
GameObject* GameObject::FindContaining(std::string_view n) {
    // An empty text is found in every name, so it yields the first findable object.
    return FindFirst([&](const GameObject& o) { return o.name_.find(n) != std::string::npos; });
}
GameObject* GameObject::FindWithTag(std::string_view t) {
    return FindFirst([&](const GameObject& o) { return o.tag_ == t; });
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    return FindAll([&](const GameObject& o) { return o.tag_ == t; });
}
size_t GameObject::CountWithTag(std::string_view t) {
    Engine* e = Engine::Current();
    if (!e) return 0;
    size_t n = 0;
    for (const auto& o : e->objects())
        if (Findable(*o) && o->tag_ == t) ++n;
    return n;
}
GameObject* GameObject::FindWithTagContaining(std::string_view t) {
    return FindFirst([&](const GameObject& o) { return o.TagContains(t); });
}
std::vector<GameObject*> GameObject::FindAllWithTagContaining(std::string_view t) {
    return FindAll([&](const GameObject& o) { return o.TagContains(t); });
}

void Destroy(Object* o, float delay) {
    if (!o) return;
    // The call does nothing when no engine is current.
    if (Engine* e = Engine::Current()) e->MarkDestroy(o, delay);
}

void DestroyImmediate(Object* o) {
    if (!o) return;
    if (Engine* e = Engine::Current()) e->DestroyNow(o);
}

void DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    if (Engine* e = Engine::Current()) e->MarkPersistent(o);
}

}  // namespace tb
