// SPDX-License-Identifier: MIT
#include "platform/Scene.hpp"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/Engine.hpp"
#include "platform/LookHash.hpp"

namespace cl {

Scene::Scene(Engine& engine, int buildIndex) : engine_(&engine), buildIndex_(buildIndex) {
    static std::atomic<std::uint64_t> made{0};
    serial_ = ++made;
}

Scene::~Scene() {
    // OnDestroy hooks may still create or destroy objects, so walk by index.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        // Only roots are started from here, since RemoveSubtree takes the children along. The
        // removed_ test skips objects already handled, whose memory stays until the clear below.
        if (!object.transform().parent() && !object.removed_) RemoveSubtree(object);
    }
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    // Objects and components draw from one counter, so no two orders in a scene are equal.
    object.creationOrder_ = nextCreationOrder_++;
    ++structureVersion_;
    ++membershipVersion_;
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* root = nullptr;
    Construct([&] {
        root = &prefab(*this);
        // Parented inside the build, so that when the components wake they see their final parent
        // and whether it is active.
        if (parent) root->transform().SetParent(parent, false);
    });
    return *root;
}

void Scene::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Wake in creation order only once the outermost build is done, so every object it made is
    // there to be found. An Awake may build again (and use waking_ for it).
    RecycledVector<Component*> waking;
    waking.swap(waking_);
    waking.swap(awaitingConstruction_);
    for (Component* c : waking)
        c->awaitingConstruction_ = false;
    for (Component* c : waking)
        if (c->owner_->activeInHierarchy() && !c->owner_->removed_) WakeComponent(*c);
    waking.clear();
    if (waking.capacity() > waking_.capacity()) waking_.swap(waking);
}

void Scene::RegisterComponent(Component& component) {
    component.creationOrder_ = nextCreationOrder_++;
    ++structureVersion_;
    ++membershipVersion_;
    if (constructionDepth_ > 0) {
        component.awaitingConstruction_ = true;
        awaitingConstruction_.push_back(&component);
        return;
    }
    if (component.owner_->activeInHierarchy()) WakeComponent(component);
}

void Scene::WakeComponent(Component& component) {
    if (component.awoken_) return;
    component.awoken_ = true;
    component.Awake();
    // Tested after Awake, which may have switched off the component or its object.
    if (component.enabled_ && component.owner_->activeInHierarchy()) EnableComponent(component);
}

void Scene::EnableComponent(Component& component) {
    // enableNotified_ pairs the hooks: OnEnable runs only after an OnDisable or for the first
    // time, and OnDisable only after an OnEnable.
    if (component.enableNotified_) return;
    component.enableNotified_ = true;
    ++structureVersion_;
    component.OnEnable();
    if (!component.started_) pendingStarts_.push_back(&component);
}

void Scene::DisableComponent(Component& component) {
    if (!component.enableNotified_) return;
    component.enableNotified_ = false;
    ++structureVersion_;
    component.OnDisable();
}

void Scene::ActivateSubtree(GameObject& root) {
    // A child switched off on its own stays off, with everything below it, when its parent is
    // activated.
    if (!root.activeSelf_) return;
    for (const auto& c : root.components_) {
        // Construct wakes these once the outermost build ends.
        if (c->awaitingConstruction_) continue;
        if (!c->awoken_)
            WakeComponent(*c);
        else if (c->enabled_)
            EnableComponent(*c);
    }
    for (int i = 0; i < root.transform().childCount(); ++i)
        ActivateSubtree(root.transform().GetChild(i)->gameObject());
}

void Scene::DeactivateSubtree(GameObject& root) {
    for (const auto& c : root.components_)
        DisableComponent(*c);
    // Routines end with deactivation; activating the object again does not bring them back.
    engine_->routines().StopAllOwnedBy(root.handle());
    for (int i = 0; i < root.transform().childCount(); ++i) {
        GameObject& child = root.transform().GetChild(i)->gameObject();
        // A child that was inactive on its own has nothing left to switch off.
        if (child.activeSelf_) DeactivateSubtree(child);
    }
}

void Scene::RunPendingStarts() {
    // Starts made by a Start (objects created there) run in this same phase. A component that is
    // switched off before its Start leaves the list: switching it on again puts it back.
    const auto byCreation = [](const Component* a, const Component* b) {
        return a->creationOrder_ < b->creationOrder_;
    };
    while (!pendingStarts_.empty()) {
        // Creation orders are unique, so a plain sort keeps their order (and needs no buffer).
        std::sort(pendingStarts_.begin(), pendingStarts_.end(), byCreation);
        startsRunning_.swap(pendingStarts_);
        const auto joined = static_cast<std::ptrdiff_t>(updating_.size());
        for (Component* c : startsRunning_) {
            if (c->started_ || c->owner_->markedForRemoval_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            ++structureVersion_;
            updating_.push_back(c);
            c->Start();
        }
        startsRunning_.clear();
        // The batch went in in creation order; it is usually younger than everything before it.
        const auto middle = updating_.begin() + joined;
        if (middle != updating_.begin() && middle != updating_.end() &&
            byCreation(*middle, *(middle - 1))) {
            // Merged through a kept buffer (an in-place merge takes one from the heap each time).
            merging_.resize(updating_.size());
            std::merge(updating_.begin(), middle, middle, updating_.end(), merging_.begin(),
                       byCreation);
            updating_.swap(merging_);
        }
    }
}

void Scene::RunUpdates() {
    const size_t count = updating_.size();
    bool anyWithoutUpdate = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c->started_ && !c->owner_->markedForRemoval_ && c->isActiveAndEnabled()) {
            c->Update();
            anyWithoutUpdate |= c->noUpdate_;
        }
    }
    // A component whose Update is the empty default costs nothing from here on.
    if (anyWithoutUpdate) std::erase_if(updating_, [](const Component* c) { return c->noUpdate_; });
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.markedForRemoval_ || object.removed_) return;
    if (delaySeconds > 0.0f) {
        // The object stays fully alive until the delay ends: called at time 10 with 0.5, it is due
        // at 10.5. The Ref reads as empty if the object is removed sooner.
        delayedRemovals_.push_back({Ref<GameObject>(object), engine_->time().time + delaySeconds});
        return;
    }
    // Marking the whole subtree now stops its starts and updates at once, although its memory
    // remains until the flush.
    MarkSubtree(object);
    removalQueue_.emplace_back(object);
}

void Scene::MarkSubtree(GameObject& root) {
    ++structureVersion_;
    root.markedForRemoval_ = true;
    for (int i = 0; i < root.transform().childCount(); ++i)
        MarkSubtree(root.transform().GetChild(i)->gameObject());
}

void Scene::FlushRemovals(double now) {
    for (DelayedRemoval& delayed : delayedRemovals_) {
        GameObject* object = delayed.object.Get();
        if (object && delayed.removeAt <= now + 1e-6) {
            // Without a delay this puts the object in removalQueue_, so it goes in this same flush
            // and delayedRemovals_ does not grow while it is walked.
            Destroy(*object);
            delayed.object.Reset();
        }
    }
    std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) { return !d.object; });
    if (removalQueue_.empty()) return;

    // OnDestroy may destroy more objects; they go in the same flush.
    for (size_t i = 0; i < removalQueue_.size(); ++i) {
        GameObject* object = removalQueue_[i].Get();
        if (object && !object->removed_) RemoveSubtree(*object);
    }
    removalQueue_.clear();

    // The pointer lists are cleaned before objects_, because these tests read the owner; freeing
    // the objects first would leave dangling pointers.
    std::erase_if(updating_, [](const Component* c) { return c->owner_->removed_; });
    std::erase_if(pendingStarts_, [](const Component* c) { return c->owner_->removed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
}

// Parents get their hooks before their children. The object is only flagged and detached here; its
// memory is freed by FlushRemovals or the destructor.
void Scene::RemoveSubtree(GameObject& root) {
    if (root.activeInHierarchy())
        for (const auto& c : root.components_)
            DisableComponent(*c);
    // A component that never woke gets no OnDestroy.
    for (const auto& c : root.components_)
        if (c->awoken_) c->OnDestroy();
    engine_->routines().StopAllOwnedBy(root.handle());
    root.removed_ = true;
    root.markedForRemoval_ = true;
    ++structureVersion_;
    ++membershipVersion_;
    // Children go with their parent, whatever their own state.
    while (root.transform().childCount() > 0)
        RemoveSubtree(root.transform().GetChild(root.transform().childCount() - 1)->gameObject());
    // Detaching lowers the parent's child count, which is what ends the loop above when this call
    // came from it.
    root.transform().DetachFromParent();
    // The identity ends now, so every Ref to the object reads as empty from here on.
    ObjectRegistry::Current().Release(root.handle_);
}

// The object's order decides first: component 9 on object 4 comes before component 7 on object 6.
// Component order matters only within one object.
bool Scene::FoundBefore(const Component* a, const Component* b) {
    const std::uint64_t x = a->owner_->creationOrder_;
    const std::uint64_t y = b->owner_->creationOrder_;
    return x != y ? x < y : a->creationOrder_ < b->creationOrder_;
}

int Scene::NewLiveKind() {
    static std::atomic<int> kinds{0};
    return kinds.fetch_add(1);
}

const RecycledVector<Component*>& Scene::LiveComponents(int kind) const {
    static const RecycledVector<Component*> kNone;
    const auto at = static_cast<std::size_t>(kind);
    return at < live_.size() ? live_[at] : kNone;
}

// Where FindObjectsOfType would list it: by its object's creation, then its own.
void Scene::AddLive(int kind, Component& component) {
    const auto at = static_cast<std::size_t>(kind);
    if (at >= live_.size()) live_.resize(at + 1);
    RecycledVector<Component*>& live = live_[at];
    if (std::find(live.begin(), live.end(), &component) != live.end()) return;
    live.insert(std::upper_bound(live.begin(), live.end(), &component, &FoundBefore), &component);
}

void Scene::RemoveLive(int kind, Component& component) {
    const auto at = static_cast<std::size_t>(kind);
    if (at < live_.size()) std::erase(live_[at], &component);
}

double Scene::nextDelayedRemoval() const {
    // Infinity means that no removal is waiting, so a caller can take the minimum with other times
    // directly.
    double earliest = std::numeric_limits<double>::infinity();
    for (const DelayedRemoval& delayed : delayedRemovals_)
        if (delayed.object) earliest = std::min(earliest, delayed.removeAt);
    return earliest;
}

void Scene::AddLook(LookHash& look) const {
    for (const auto& object : objects_) {
        const Transform& t = object->transform();
        look.Add(object->activeSelf_);
        // The parent's address stands for its identity, so results are comparable only within one
        // run of the program.
        look.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t.parent())));
        look.Add(t.localPosition);
        look.Add(t.localRotation);
        look.Add(t.localScale);
        for (const auto& c : object->components_) {
            look.Add(c->enabled_);
            c->AddLook(look);
        }
    }
}

// Returns the oldest match, since objects_ stays in creation order. Inactive objects are skipped,
// but one already passed to Destroy is still found until it is flushed.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->tag == tag && object->activeInHierarchy() && !object->removed_)
            return object.get();
    return nullptr;
}

RecycledVector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    RecycledVector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->tag == tag && object->activeInHierarchy() && !object->removed_)
            found.push_back(object.get());
    return found;
}

// Names need not be unique; the oldest active object wins, and null means none matched.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->name == name && object->activeInHierarchy() && !object->removed_)
            return object.get();
    return nullptr;
}

}  // namespace cl
