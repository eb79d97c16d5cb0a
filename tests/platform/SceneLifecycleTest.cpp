// SPDX-License-Identifier: MIT
// The scene contract the game rules stand on: when hooks run, when objects disappear, what refs
// read, and how a scene load rebuilds everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Scene.hpp"
#include "platform/Singleton.hpp"

namespace cl {
namespace {

// Builds small scenes whose components write to a log or act from inside Update, then steps the
// engine and compares the result with the expected order. LoadWith makes a build function the only
// scene and loads it, so a later load of scene 0 runs the same function again. Objects made in a
// build function get their first hooks once the build has finished, while those made on a running
// scene get them at once. Many tests turn on that difference.
constexpr float kDt = 1.0f / 60.0f;

// Records every hook it gets into a shared log, prefixed with its object's name.
struct Probe : Component {
    explicit Probe(std::vector<std::string>& log) : log(&log) {}
    std::vector<std::string>* log;
    // The name is read when the hook runs, so renaming an object changes the prefix of its later
    // entries.
    void Note(const char* hook) { log->push_back(gameObject().name + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;

    // The engine keeps the build function and calls it again on each load of scene 0, so whatever
    // it captures by reference must still exist then. The returned scene is valid until the next
    // load replaces it.
    Scene& LoadWith(std::function<void(Scene&)> build) {
        engine.SetSceneList({std::move(build)});
        engine.LoadScene(0);
        return engine.scene();
    }
    // During a build the probe's hooks wait, so a caller may still hide or tag the object before
    // Awake. On a running scene Awake and OnEnable have already been logged when this returns.
    GameObject& MakeProbe(Scene& scene, const std::string& name, Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddComponent<Probe>(log);
        return object;
    }
};

TEST_F(SceneFixture, BuildAwakesInCreationOrderAfterEverythingExists) {
    std::vector<bool> foundLaterObject;
    struct Finder : Component {
        std::vector<bool>* found;
        explicit Finder(std::vector<bool>& f) : found(&f) {}
        void Awake() override { found->push_back(scene().Find("made later") != nullptr); }
    };
    LoadWith([&](Scene& scene) {
        MakeProbe(scene, "a");
        // Created before the object it looks for: its Awake can find that object only if the whole
        // build ran first.
        scene.CreateObject("finder").AddComponent<Finder>(foundLaterObject);
        MakeProbe(scene, "made later");
    });
    EXPECT_EQ(foundLaterObject, std::vector<bool>{true});
    // Awake and OnEnable run as a pair for one object before the next object's turn, not as two
    // passes over the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "made later.Awake",
                                             "made later.OnEnable"}));
    engine.Step(kDt);
    // Entries 0 to 3 are the ones checked above. Both Starts come before the first Update.
    EXPECT_EQ(log[4], "a.Start");
    EXPECT_EQ(log[5], "made later.Start");
    EXPECT_EQ(log[6], "a.Update");
}

TEST_F(SceneFixture, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        // Limits the spawner to one child; without it the second step would create another and add
        // its Awake and OnEnable to the log.
        bool spawned = false;
        explicit Spawner(std::vector<std::string>& l) : log(&l) {}
        void Update() override {
            if (spawned) return;
            spawned = true;
            scene().CreateObject("child").AddComponent<Probe>(*log);
        }
    };
    Scene& scene =
        LoadWith([&](Scene& s) { s.CreateObject("spawner").AddComponent<Spawner>(log); });
    engine.Step(kDt);
    // A copy made at run time awakes inside the call that makes it, but neither starts nor
    // updates in the frame it was made.
    EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    engine.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start",
                                             "child.Update"}));
    (void)scene;
}

TEST_F(SceneFixture, ObjectMadeBetweenFramesStartsBeforeItGetsInputOrUpdate) {
    // Takes over Probe's constructor and logs the press in the same log, so its place among the
    // lifecycle hooks can be compared.
    struct Pressable : Probe, PointerHandler {
        using Probe::Probe;
        void OnPointerDown(const PointerEvent&) override { Note("OnPointerDown"); }
    };
    Scene& scene = LoadWith([](Scene& s) {
        GameObject& camera = s.CreateObject("camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = {0, 0, -20};
        camera.AddComponent<Camera>();
    });
    // Gets the scene running before the block exists, so the block really is made between two
    // frames.
    engine.Step(kDt);
    GameObject& block = scene.CreateObject("block");
    // The collider gives the block a shape for the pointer to hit.
    block.AddComponent<BoxCollider>();
    block.AddComponent<Pressable>(log);
    // The block sits at the origin in front of the camera at z = -20; projecting its position
    // gives the pixel at which a press lands on it.
    const glm::vec3 screen = Camera::main(scene)->WorldToScreenPoint(block.transform().position());
    // The press is only recorded here and delivered inside the next Step, which leaves room for
    // the block's Start to come first.
    engine.input().Press({screen.x, screen.y});
    engine.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"block.Awake", "block.OnEnable", "block.Start",
                                             "block.OnPointerDown", "block.Update"}));
}

TEST_F(SceneFixture, InactiveObjectAwakesAtFirstActivation) {
    GameObject* hidden = nullptr;
    LoadWith([&](Scene& scene) {
        hidden = &MakeProbe(scene, "hidden");
        // Hidden while the build is still running, so the object has not had its Awake yet and
        // gets none when the build ends.
        hidden->SetActive(false);
    });
    engine.Step(kDt);
    EXPECT_TRUE(log.empty());
    hidden->SetActive(true);
    // Both hooks run inside SetActive itself; no frame is stepped in between.
    EXPECT_EQ(log, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    hidden->SetActive(false);
    EXPECT_EQ(log.back(), "hidden.OnDisable");
}

// Updates run in creation order, however late each component came to life: one shown after the
// others started takes its place among them, not after them.
TEST_F(SceneFixture, UpdatesRunInCreationOrderWhateverOrderTheyStartedIn) {
    GameObject* first = nullptr;
    GameObject* third = nullptr;
    LoadWith([&](Scene& scene) {
        first = &MakeProbe(scene, "first");
        first->SetActive(false);
        MakeProbe(scene, "second");
        third = &MakeProbe(scene, "third");
        third->SetActive(false);
    });
    engine.Step(kDt);
    // The components start in the order second, third, first, one in each frame, so an update list
    // kept in starting order would fail the check below.
    third->SetActive(true);
    engine.Step(kDt);
    first->SetActive(true);
    // Drops the earlier frames and the Awake and OnEnable that showing "first" has just logged,
    // leaving one frame to compare.
    log.clear();
    engine.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"first.Start", "first.Update", "second.Update",
                                             "third.Update"}));
}

TEST_F(SceneFixture, RemovedObjectIsPresentUntilTheEndOfItsFrameAndReadsEmptyAfter) {
    struct Remover : Component {
        Ref<GameObject> target;
        std::vector<bool> seenDuringFrame;
        void Update() override {
            // Once the target is gone the ref reads empty, and this return keeps later updates
            // from dereferencing it.
            if (!target) return;
            scene().Destroy(*target);
            // Read straight after Destroy, in the same Update: the object is only marked, so the
            // ref still has to be true.
            seenDuringFrame.push_back(static_cast<bool>(target));
        }
    };
    Remover* remover = nullptr;
    GameObject* victim = nullptr;
    GameObject* child = nullptr;
    LoadWith([&](Scene& scene) {
        victim = &MakeProbe(scene, "victim");
        child = &MakeProbe(scene, "child", &victim->transform());
        remover = &scene.CreateObject("remover").AddComponent<Remover>();
        remover->target = victim;
    });
    // Taken before the step, because the raw pointers to the victim and its child are dangling
    // once the frame has ended.
    Ref<GameObject> childRef = child;
    engine.Step(kDt);
    EXPECT_EQ(remover->seenDuringFrame, std::vector<bool>{true});
    EXPECT_FALSE(remover->target);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_NE(std::find(log.begin(), log.end(), "victim.OnDestroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "child.OnDestroy"), log.end());
    EXPECT_EQ(engine.scene().Find("victim"), nullptr);
}

TEST_F(SceneFixture, MarkedObjectGetsNoStartAndNoUpdate) {
    Scene& scene = LoadWith([&](Scene& s) { MakeProbe(s, "doomed"); });
    scene.Destroy(*scene.Find("doomed"));
    // Find still returns an object that is marked, and the dereference relies on it.
    scene.Destroy(*scene.Find("doomed"));  // twice is harmless
    engine.Step(kDt);
    // Awake and OnEnable date from the load, before the mark. The step then skips Start and Update
    // but still carries out the removal at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"doomed.Awake", "doomed.OnEnable", "doomed.OnDisable",
                                             "doomed.OnDestroy"}));
}

TEST_F(SceneFixture, DelayedRemovalHappensAtTheEndOfTheFrameInWhichTheDelayEnds) {
    Scene& scene = LoadWith([&](Scene& s) { s.CreateObject("burst"); });
    Ref<GameObject> burst = scene.Find("burst");
    scene.Destroy(*burst, 0.5f);
    int frames = 0;
    // The bound ends the loop if the object is never removed; the count of 100 then fails the
    // check below.
    while (burst && frames < 100) {
        engine.Step(0.1f);
        ++frames;
    }
    // Five frames of 0.1 s make up the 0.5 s delay, and the removal falls at the end of the fifth,
    // not in a sixth.
    EXPECT_EQ(frames, 5);
}

struct Manager : Component {
    // Static, so it is shared by all scenes in the process. A new scene's manager can claim it
    // because the ref reads empty once the old manager is destroyed.
    static inline Ref<Manager> instance;
    void Awake() override { ClaimSingleton(instance, *this); }
};

TEST_F(SceneFixture, SceneLoadRebuildsEverythingAndSingletonsRegisterAnew) {
    int builds = 0;
    Scene& first = LoadWith([&](Scene& scene) {
        ++builds;
        scene.CreateObject("manager").AddComponent<Manager>();
        scene.CreateObject("newcomer").AddComponent<Manager>();
    });
    Manager* firstManager = Manager::instance.Get();
    ASSERT_NE(firstManager, nullptr);
    // Awake follows creation order, so "manager" claims the instance first and "newcomer" finds it
    // taken.
    EXPECT_EQ(&firstManager->gameObject(), first.Find("manager"));
    EXPECT_TRUE(first.Find("newcomer")->isMarkedForRemoval()) << "the newcomer removes itself";

    // Carries out the newcomer's removal. After the load that follows, neither the old scene
    // reference nor firstManager may be used.
    engine.Step(kDt);
    engine.LoadScene(0);  // between frames: at once
    EXPECT_EQ(builds, 2);
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(&Manager::instance->gameObject(), engine.scene().Find("manager"));
    // The second newcomer has marked itself too, but no frame has ended since the load, so it
    // still counts.
    EXPECT_EQ(engine.scene().objects().size(), 2u);
}

TEST_F(SceneFixture, SceneLoadAskedDuringAFrameWaitsForItsEnd) {
    struct Reloader : Component {
        // Belongs to this component, not to the test: the reloader in the rebuilt scene starts
        // with false and would ask again in a further frame.
        bool asked = false;
        void Update() override {
            if (asked) return;
            asked = true;
            engine().LoadScene(0);
            // Writing to the object after the request shows that it is still alive; an immediate
            // load would have destroyed it under the running Update.
            gameObject().name = "still here this frame";
        }
    };
    int builds = 0;
    LoadWith([&](Scene& scene) {
        ++builds;
        scene.CreateObject("reloader").AddComponent<Reloader>();
    });
    engine.Step(kDt);
    EXPECT_EQ(builds, 2);
    // The old object was renamed, so finding "reloader" proves that the scene was built afresh.
    EXPECT_NE(engine.scene().Find("reloader"), nullptr);
}

TEST_F(SceneFixture, TransformHierarchyFindsChildrenAndKeepsWorldPosition) {
    Scene& scene = LoadWith([](Scene&) {});
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().localPosition = {1, 2, 0};
    parent.transform().localScale = {2, 2, 2};
    GameObject& a = scene.CreateObject("a", &parent.transform());
    GameObject& b = scene.CreateObject("b", &parent.transform());
    a.transform().localPosition = {1, 0, 0};
    EXPECT_EQ(parent.transform().GetChild(1), &b.transform());
    // The parent has two children, so index 2 is one past the end and gives null.
    EXPECT_EQ(parent.transform().GetChild(2), nullptr);
    EXPECT_EQ(parent.transform().Find("a"), &a.transform());
    // The parent's scale applies to the child's offset: 1 + 2 * 1 = 3.
    EXPECT_FLOAT_EQ(a.transform().position().x, 3.0f);
    a.transform().SetParent(nullptr);  // keeps its place in the world
    EXPECT_FLOAT_EQ(a.transform().position().x, 3.0f);
    // Without its parent the object must carry the inherited scale itself, so its local scale goes
    // from 1 to 2.
    EXPECT_FLOAT_EQ(a.transform().localScale.x, 2.0f);
    EXPECT_EQ(parent.transform().childCount(), 1);
}

TEST_F(SceneFixture, FindsByTagAndTypeWithInactiveOnRequest) {
    Scene& scene = LoadWith([&](Scene& s) {
        MakeProbe(s, "shown").tag = "Block";
        GameObject& hidden = MakeProbe(s, "hidden");
        hidden.tag = "Block";
        hidden.SetActive(false);
    });
    EXPECT_EQ(scene.FindGameObjectsWithTag("Block").size(), 1u);
    // Hidden objects are left out unless the argument asks for them, as in the tag search above.
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 2u);
}

}  // namespace
}  // namespace cl
