// The frame loop, object life cycle and scene loading.
#include "engine/scene/World.h"

#include "engine/content/ObjectCopy.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Fields.h"
#include "engine/ui/InterfacePointer.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

World::World() : physics_(std::make_unique<Physics>(*this)) { registerEngineComponents(); }

World::~World() {
    // Routines end first, while the behaviours that own them are whole: a routine's locals may
    // still touch its behaviour's members as they unwind.
    for (Behaviour* b : behaviours_)
        if (b) b->stopRoutines();
    // Tear down children before parents, with no handlers: the program is ending.
    kept_.clear();
    // kept_ holds plain pointers to trees that roots_ owns, so this line is what frees them.
    // Clearing kept_ first leaves no pointer behind to a freed object.
    roots_.clear();
}

// --- objects -------------------------------------------------------------------------------

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Takes ownership of a detached tree and brings it to life: first its place in the hierarchy, then
// its world, then the handlers in registerTree. A handler can therefore already use its object's
// parent and world.
SceneObject& World::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    assert(tree && !tree->world() && !tree->parent());
    // Taken before the moves below leave `tree` null. The object itself stays at the same address,
    // whichever list owns it.
    SceneObject& root = *tree;
    if (parent) {
        assert(parent->world() == this);
        tree->parent_ = parent;
        // Until now the tree worked out its activity as if it stood at the top. Under an inactive
        // parent it becomes inactive here, and registerTree then creates its behaviours without
        // activating them.
        tree->refreshActiveInHierarchy();
        parent->children_.push_back(std::move(tree));
    } else {
        roots_.push_back(std::move(tree));
    }
    root.setWorld(this);
    registerTree(root);
    return root;
}

void World::registerTree(SceneObject& root) {
    reportMotion(Motion::Active);
    startsMayBeDue_ = true;
    // Handlers run from this list and not during the walk, because onCreate may add components or
    // children and so change the very vectors the walk is going through.
    std::vector<Behaviour*> created;
    root.forEachInSubtree([&](SceneObject& o) {
        for (auto& c : o.components_) {
            c->onAttached();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // Keeps behaviours_[worldIndex_] == b, which lets unregisterTree empty the right
                // slot without a search.
                b->worldIndex_ = behaviours_.size();
                behaviours_.push_back(b);
                created.push_back(b);
            }
        }
    });
    // Creation handlers see a complete tree with its content fields set.
    for (Behaviour* b : created) {
        b->created_ = true;
        b->onCreate();
    }
    // Asked after the creation handlers, since one of them may have switched the root off or
    // destroyed it.
    if (root.activeInHierarchy() && !root.isDestroyed()) activationChanged(root, true);
}

// The same sequence as registerTree for a single component: attach, list, create, activate. The
// activity test comes after onCreate because that handler may disable the behaviour or destroy its
// object.
void World::registerComponent(Component& component) {
    component.onAttached();
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    b->worldIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    b->created_ = true;
    b->onCreate();
    if (b->enabled_ && b->object().activeInHierarchy() && !b->object().isDestroyed()) {
        b->activated_ = true;
        b->onActivate();
    }
}

// Runs the handlers for a change that has already been made: activeInHierarchy must hold the new
// value before the call. The check also stops a pass that has gone stale, as when an earlier
// handler switched the object back. A parent's handlers run before its children's.
void World::activationChanged(SceneObject& object, bool nowActive) {
    if (object.isDestroyed() || object.activeInHierarchy() != nowActive) return;
    reportMotion(Motion::Active); // something appeared or went away
    if (nowActive) startsMayBeDue_ = true;
    // By index, since a handler may add a component and make the vector grow. The component lives
    // on the heap, so the reference `c` outlasts that growth.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.onActiveChanged(nowActive);
        auto* b = dynamic_cast<Behaviour*>(&c);
        if (!b) continue;
        // activated_ pairs the handlers: onActivate is not repeated without an onDeactivate
        // between. A disabled behaviour is passed over when its object comes on, and so gets no
        // onDeactivate when it goes off.
        if (nowActive && b->enabled_ && !b->activated_) {
            b->activated_ = true;
            b->onActivate();
        } else if (!nowActive && b->activated_) {
            b->activated_ = false;
            b->onDeactivate();
        }
        // Outside the branches above, so that a disabled behaviour, which was never activated,
        // loses its routines too.
        if (!nowActive) b->stopRoutines();
    }
    // By index, and only into children that are active themselves: a handler may change both.
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        if (child.activeSelf_) activationChanged(child, nowActive);
    }
}

// The copy is finished and renamed while still detached, so its creation handlers already see the
// new name: a copy of "Die" is "Die(Clone)", while its children keep their names.
SceneObject& World::instantiate(const SceneObject& templateObject, SceneObject* parent) {
    // Content fields are copied and references inside the template point into the copy.
    std::unique_ptr<SceneObject> made = copyDetached(templateObject);
    // Only the top of the copy carries the mark.
    made->setName(templateObject.name() + "(Clone)");
    return adopt(std::move(made), parent);
}

// Marks now, frees later: the object and its subtree stay in memory until flushDestroyed, at the
// end of the step or during a scene load. Destroying something already marked, or below a marked
// object, does nothing.
void World::destroy(SceneObject& object) {
    if (object.isDestroyed()) return;
    object.forEachInSubtree([](SceneObject& o) { o.destroyed_ = true; });
    marked_.push_back(&object);
}

bool World::isMarked(const SceneObject& o) const { return o.destroyed_; }

void World::flushDestroyed() {
    // An onDestroy handler may destroy further objects. Those land in the emptied marked_ and are
    // taken by another round.
    while (!marked_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(marked_);
        for (SceneObject* top : batch) {
            // An object under another marked object goes with that one.
            bool underMarked = false;
            // Needed when a child is destroyed before its parent: both are then in the batch. The
            // child is skipped, and its handlers run once, as part of the parent's tree.
            for (SceneObject* p = top->parent_; p; p = p->parent_)
                if (std::find(batch.begin(), batch.end(), p) != batch.end()) underMarked = true;
            if (underMarked) continue;
            // The handlers run while the tree still hangs in its place, so they can reach parents
            // and siblings.
            unregisterTree(*top);
            // Holds the tree once it is out of its list and frees it at the end of this pass of
            // the loop.
            std::unique_ptr<SceneObject> owned;
            if (top->parent_) {
                owned = top->parent_->release(*top);
            } else {
                auto it = std::find_if(roots_.begin(), roots_.end(),
                                       [&](auto& r) { return r.get() == top; });
                assert(it != roots_.end());
                owned = std::move(*it);
                roots_.erase(it);
                // Must go with the root, or kept_ would point at freed memory.
                std::erase(kept_, top);
            }
        }
    }
}

void World::unregisterTree(SceneObject& root) {
    root.forEachInSubtree([&](SceneObject& o) {
        for (auto& c : o.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                if (b->activated_) {
                    b->activated_ = false;
                    b->onDeactivate();
                }
                b->stopRoutines();
                b->onDestroy();
                // Emptied and not erased: erasing would shift the later behaviours and make their
                // worldIndex_ wrong. Loops over behaviours_ therefore test for null until
                // compactBehaviours closes the gaps.
                behaviours_[b->worldIndex_] = nullptr;
                behaviourGaps_ = true;
            }
            c->onDestroyed();
        }
    });
}

// Closes the gaps and keeps the order: [A, null, B, null, C] becomes [A, B, C], and C's
// worldIndex_ goes from 4 to 2. Since pointers change slots, this must not run inside a loop over
// behaviours_.
void World::compactBehaviours() {
    if (!behaviourGaps_) return;
    behaviourGaps_ = false;
    size_t out = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->worldIndex_ = out;
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
}

void World::reparent(SceneObject& object, SceneObject* newParent) {
    std::unique_ptr<SceneObject> owned;
    if (object.parent_) {
        owned = object.parent_->release(object);
    } else {
        auto it =
            std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
        assert(it != roots_.end());
        // Moved out before the erase, which would otherwise destroy the object. Until it joins its
        // new list, `owned` alone keeps the tree alive.
        owned = std::move(*it);
        roots_.erase(it);
    }
    if (newParent) {
        owned->parent_ = newParent;
        owned->refreshActiveInHierarchy();
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
}

// Depth-first from the roots, so a match deep under the first root wins over a later root of the
// same name. An inactive or destroyed object hides its whole subtree.
SceneObject* World::find(std::string_view name) const {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        if (!o.activeSelf_ || o.destroyed_) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& c : o.children_)
            if (SceneObject* found = search(*c)) return found;
        return nullptr;
    };
    for (auto& r : roots_)
        if (SceneObject* found = search(*r)) return found;
    return nullptr;
}

void World::forEachActive(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeSelf_ || o.destroyed_) return;
        visit(o);
        // By index, with the size read again each time: `visit` may add children, and those are
        // visited too.
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

std::vector<SceneObject*> World::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachActive([&](SceneObject& o) {
        if (o.tag_ == tag) found.push_back(&o);
    });
    return found;
}

// The first camera in hierarchy order whose object is active and carries the tag. Tagged objects
// without a Camera are passed over; callers must expect null.
Camera* World::mainCamera() const {
    for (SceneObject* o : findWithTag("MainCamera"))
        if (auto* camera = o->get<Camera>()) return camera;
    return nullptr;
}

Resources& World::resources() const {
    if (!resources_) {
        std::fprintf(stderr, "pebblix: no resources registry was given to the world\n");
        std::abort();
    }
    return *resources_;
}

PrefsStore& World::prefs() const {
    if (!prefs_) {
        std::fprintf(stderr, "pebblix: no preferences store was given to the world\n");
        std::abort();
    }
    return *prefs_;
}

// --- scenes --------------------------------------------------------------------------------

void World::registerScene(std::string name, SceneBuilder build) {
    // The position in this list is the build index that loadScene(int) takes. If two scenes share
    // a name, loading by name finds the earlier one.
    scenes_.push_back({std::move(name), std::move(build)});
}

void World::loadScene(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            // Just a request, carried out at the end of the step so that the calling behaviour is
            // not freed under its own feet. A later request in the same frame replaces it.
            pendingScene_ = i;
            return;
        }
    log_.error("Scene '" + std::string(name) + "' is not in the build");
}

void World::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes_.size()) {
        log_.error("Scene index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    pendingScene_ = static_cast<size_t>(buildIndex);
}

void World::loadSceneNow(std::string_view name) {
    loadScene(name);
    if (pendingScene_) {
        size_t index = *pendingScene_;
        // Cleared before the load, so a scene requested by the builder itself stays pending for a
        // later step.
        pendingScene_.reset();
        performSceneLoad(index);
    }
}

void World::performSceneLoad(size_t index) {
    interfaceFocus_.clear(*this);
    for (auto& r : roots_)
        if (!isKeptAcrossLoads(*r)) destroy(*r);
    // destroy() only marked the old roots. They are freed before the builder runs, so old and new
    // scene do not mix.
    flushDestroyed();
    compactBehaviours();
    activeScene_ = scenes_[index].name;
    scenes_[index].build(*this);
}

void World::keepAcrossLoads(SceneObject& object) {
    // performSceneLoad looks at roots alone, so a child has to move to the top to be spared. It
    // keeps its world placement.
    if (object.parent_) object.setParent(nullptr, true);
    if (!isKeptAcrossLoads(object)) kept_.push_back(&object);
}

bool World::isKeptAcrossLoads(const SceneObject& object) const {
    return std::find(kept_.begin(), kept_.end(), &object) != kept_.end();
}

// --- the frame -----------------------------------------------------------------------------

void World::runPendingStarts() {
    if (!startsMayBeDue_) return;
    // A start that makes another start due sets this again, for the next look.
    startsMayBeDue_ = false;
    // The size is read on each pass, so behaviours created by a start() are reached in this same
    // pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            // Set before the call, so start() is not run again if starts are looked at from within
            // it.
            b->started_ = true;
            b->start();
        }
    }
}

// Runs as many fixed steps as the clock has passed, perhaps none. With a step of 0.02, fixedTime
// at 0.10 and time at 0.15, two run (0.12 and 0.14) and 0.01 is left for later frames.
void World::runFixedSteps() {
    // Lets a step that is due but for floating-point rounding run now and not a frame late.
    constexpr double EPSILON = 1e-9;
    while (clock_.fixedTime + Clock::FIXED_DELTA_TIME <= clock_.time + EPSILON) {
        clock_.fixedTime += Clock::FIXED_DELTA_TIME;
        clock_.inFixedStep = true;
        size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
        }
        physics_->fixedStep(Clock::FIXED_DELTA_TIME);
        clock_.inFixedStep = false;
    }
}

void World::dispatchPointerPresses() {
    if (!input_.mouseButtonDown(0)) return;
    Camera* camera = mainCamera();
    if (!camera) return;
    auto hit = physics_->pointerRaycast(camera->screenPointToRay(input_.pointerPosition()));
    if (!hit) return;
    SceneObject& target = hit->object();
    for (size_t i = 0; i < target.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(target.components_[i].get()))
            if (b->isActiveAndEnabled()) b->onPointerDown();
}

void World::resumeRoutines() {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Asks whether the object is active, not whether the behaviour is enabled: disabling a
        // behaviour does not by itself hold up its routines here.
        if (b && !b->routines_.empty() && b->object().activeInHierarchy() &&
            !b->object().isDestroyed()) {
            b->resumeRoutines(clock_.frame);
            reportMotion(Motion::Active); // a routine is a motion in progress
        }
    }
}

void World::step(float deltaTime) {
    assert(!inFrame_ && "World::step called from inside a frame");
    inFrame_ = true;
    clock_.frame++;
    // A negative time counts as 0 and a long one is cut to the limit, which also bounds the fixed
    // steps one frame can run.
    clock_.deltaTime = std::clamp(deltaTime, 0.0f, Clock::MAX_DELTA_TIME);
    clock_.time += clock_.deltaTime;
    // What changed between frames (a scene built, objects made) is drawn with this frame.
    motion_ = std::max(betweenFrames_, input_.changedThisFrame() ? Motion::Active : Motion::None);
    betweenFrames_ = Motion::None;

    runPendingStarts();
    runFixedSteps();
    // Fixed steps may have created or activated behaviours. They start here, so they get their
    // update() in this same frame.
    runPendingStarts();
    dispatchPointerPresses();
    dispatchInterfacePointer(*this);

    // Fixed before the loop: behaviours added by an update() wait for the next frame.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->update();
    }
    interfaceFocus_.dispatch(*this);
    resumeRoutines();
    // Swapped out first: a task asked for by a task waits for the next frame.
    std::swap(afterRoutines_, runningAfterRoutines_);
    // Before the flush below, so a task can still reach objects destroyed during this frame.
    for (auto& task : runningAfterRoutines_) task();
    // Left empty for the next frame's swap, which hands this list back as afterRoutines_.
    runningAfterRoutines_.clear();

    // Asked before the flush, which empties marked_.
    if (!marked_.empty()) reportMotion(Motion::Active);
    flushDestroyed();
    compactBehaviours();
    // Last, when no loop over behaviours_ is running: the load frees objects and moves slots.
    if (pendingScene_) {
        size_t index = *pendingScene_;
        pendingScene_.reset();
        performSceneLoad(index);
        reportMotion(Motion::Active);
    }
    inFrame_ = false;
}

// Tells active, enabled behaviours that the run is ending, including those that have not started
// yet. Nothing is destroyed here.
void World::endRun() {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->isActiveAndEnabled()) b->onQuit();
    }
}

} // namespace engine
