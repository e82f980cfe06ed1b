// Hook order, activation, deferred destruction and references.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Pins down the order in which components get their hooks, from scene load through steps and
// frames to destruction and quit. Recorder components append tagged entries to this shared vector;
// a test builds a scene, runs frames by hand and compares what was logged since its last look.
// Take empties the vector as it returns it, so a Take whose result is dropped discards set-up
// entries that would otherwise turn up in the next comparison. SetUp clears the vector because it
// outlives the single test.
std::vector<std::string> calls;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override { calls.push_back(tag_ + ".create"); }
  void OnStart() override { calls.push_back(tag_ + ".start"); }
  void OnEnable() override { calls.push_back(tag_ + ".enable"); }
  void OnDisable() override { calls.push_back(tag_ + ".disable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".destroy"); }
  void OnFrame() override { calls.push_back(tag_ + ".frame"); }
  void OnPhysicsStep() override { calls.push_back(tag_ + ".step"); }
  void OnQuit() override { calls.push_back(tag_ + ".quit"); }

 private:
  std::string tag_;
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { calls.clear(); }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyStartAndStartsBeforeTheFirstStep) {
  E().Scenes().Register(0, "A", [](Scene& s) {
    s.CreateObject("a").AddComponent<Recorder>("a");
    auto& b = s.CreateObject("b");
    b.AddComponent<Recorder>("b1");
    b.AddComponent<Recorder>("b2");
  });
  E().Scenes().LoadScene("A");
  EXPECT_TRUE(Take().empty()) << "a load at once is carried out at the start of the next frame";
  E().Frame(0.02f);
  // Create and enable come as a pair per component, followed by the starts, the steps and the
  // frames as separate passes. The single frame of 0.02 s is just long enough for one step.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.enable", "b1.create", "b1.enable", "b2.create",
                                              "b2.enable", "a.start", "b1.start", "b2.start", "a.step", "b1.step",
                                              "b2.step", "a.frame", "b1.frame", "b2.frame"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulatorAndAreCapped) {
  auto& s = EmptyScene();
  s.CreateObject("o").AddComponent<Recorder>("o");
  Take();
  // Counts the steps logged since the last look; Take empties the log, so the result covers one
  // frame and not the sum.
  auto steps = [&] {
    int n = 0;
    for (auto& c : Take()) n += c == "o.step";
    return n;
  };
  // With a step of 0.02 s, the first 0.01 gives none and the second completes one. Then 0.05 gives
  // two and leaves 0.01 over, and 1.0 would give fifty but stops at eight.
  E().Frame(0.01f);
  EXPECT_EQ(steps(), 0);
  E().Frame(0.01f);
  EXPECT_EQ(steps(), 1);
  E().Frame(0.05f);
  EXPECT_EQ(steps(), 2);
  E().Frame(1.0f);
  EXPECT_EQ(steps(), 8) << "at most eight steps per frame";
}

// The engine leaves out the per-frame hooks a class never overrides; one overridden anywhere
// between the class and Component must still be called.
class StepsOnly : public Component {
 public:
  void OnPhysicsStep() override { calls.push_back("steps-only.step"); }
};
// Overrides nothing itself, so its step hook has to be found one level up.
class InheritsSteps : public StepsOnly {};
// Combines a step hook inherited from two levels up with a frame hook of its own; both must be
// called.
class AddsFrames : public InheritsSteps {
 public:
  void OnFrame() override { calls.push_back("adds-frames.frame"); }
};
// Has no per-frame hooks to call, and that must not carry over to a class derived from it.
class Quiet : public Component {};
class BelowQuiet : public Quiet {
 public:
  void OnFrame() override { calls.push_back("below-quiet.frame"); }
};

TEST_F(LifecycleTest, FrameAndStepHooksReachEveryClassThatOverridesThemAtAnyDepth) {
  auto& s = EmptyScene();
  s.CreateObject("a").AddComponent<InheritsSteps>();
  s.CreateObject("b").AddComponent<AddsFrames>();
  s.CreateObject("c").AddComponent<Quiet>();
  s.CreateObject("d").AddComponent<BelowQuiet>();
  Take();
  E().Frame(0.02f);
  // InheritsSteps and AddsFrames both log the step under the text of StepsOnly, hence two equal
  // entries ahead of the frame entries.
  EXPECT_EQ(Take(), (std::vector<std::string>{"steps-only.step", "steps-only.step", "adds-frames.frame",
                                              "below-quiet.frame"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedWhenFirstActivatedAndDisabledComponentsGetNoEnable) {
  auto& s = LoadScene("A", [](Scene& s) {
    auto& off = s.CreateObject("off");
    off.AddComponent<Recorder>("off");
    // The builder is still running, so no hook has fired yet. Switching the object off now holds
    // back its create, and that of the child added below it, although the child itself is not
    // switched off.
    off.SetActive(false);
    auto& child = s.CreateObject("child", &off);
    child.AddComponent<Recorder>("child");
    s.CreateObject("disabled").AddComponent<Recorder>("disabled").SetEnabled(false);
  });
  // The disabled component sits on an active object, so it is still created; being disabled holds
  // back its enable.
  EXPECT_EQ(Take(), (std::vector<std::string>{"disabled.create"}));
  GameObject* off = s.Find("off");
  EXPECT_EQ(off, nullptr) << "find skips inactive objects";
  // Find cannot reach it, so it is taken by position: it was the first object made in this scene.
  off = s.Objects()[0].get();
  off->SetActive(true);
  // Parents come before children, and a create is followed by its own enable before the next
  // component's turn.
  EXPECT_EQ(Take(), (std::vector<std::string>{"off.create", "off.enable", "child.create", "child.enable"}));
  off->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"off.disable", "child.disable"}));
  // Neither "off" nor "child" has started yet, and being inactive holds back that start too. The
  // disabled recorder also stays silent.
  E().Frame(0.02f);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "inactive objects get no hooks";
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndClearsReferences) {
  auto& s = EmptyScene();
  auto& parent = s.CreateObject("parent");
  auto& rec = parent.AddComponent<Recorder>("p");
  auto& child = s.CreateObject("child", &parent);
  child.AddComponent<Recorder>("c");
  // This frame gets the starts and the first step out of the way, so the later log shows nothing
  // but the destruction. It also uses up the accumulator.
  E().Frame(0.02f);
  Take();
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Recorder> recRef(rec);

  Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  E().Frame(0.01f);  // no step: half a step in the accumulator
  // Both disables run before the first destroy, parent ahead of child, so in OnDestroy the whole
  // branch is already disabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}))
      << "a pending object gets no more frame hooks";
  EXPECT_FALSE(parentRef);
  // Destroy was called on the parent alone; its child goes with it, and references to the child
  // clear as well.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  // A cleared reference still knows it once had a target, which tells a destroyed target from one
  // that was never assigned.
  EXPECT_TRUE(recRef.WasSet());
  EXPECT_TRUE(s.Objects().empty());

  // A child moved out from under a destroyed parent before the frame ends goes with it all the same.
  auto& p2 = s.CreateObject("parent2");
  auto& c2 = s.CreateObject("child2", &p2);
  Ref<GameObject> c2Ref(c2);
  Destroy(p2);
  c2.transform().SetParent(nullptr);
  E().Frame(0.01f);
  EXPECT_FALSE(c2Ref);
  EXPECT_TRUE(s.Objects().empty());
}

TEST_F(LifecycleTest, ComponentsAddedAndRemovedAtRunTime) {
  auto& s = EmptyScene();
  auto& o = s.CreateObject("o");
  auto& r = o.AddComponent<Recorder>("r");
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.create", "r.enable"})) << "outside a load, hooks run at once";
  E().Frame(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.start", "r.step", "r.frame"}));
  // A second component of the same type, so the lookups below have to choose between this one and
  // r, which was added first.
  auto& later = o.AddComponent<Recorder>("later");
  Take();
  Destroy(r);
  EXPECT_TRUE(r.IsDestroyPending());
  EXPECT_FALSE(later.IsDestroyPending());
  EXPECT_EQ(o.GetComponent<Recorder>(), &later) << "lookups skip a component due to go, before it is gone";
  EXPECT_EQ(o.GetComponents<Recorder>(), std::vector<Recorder*>{&later});
  // A frame of zero length still runs starts, frame hooks and pending destruction, but adds
  // nothing to the accumulator, so no step appears.
  E().Frame(0.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"later.start", "later.frame", "r.disable", "r.destroy"}))
      << "a component due to go gets no more hooks";
  // No frame runs after this, so the checks see the pending state and the reference "later" still
  // points at a living component.
  Destroy(o);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr) << "destroying the object marks its components too";
  EXPECT_TRUE(later.IsDestroyPending());
}

TEST_F(LifecycleTest, LookupsOnChildrenAndParents) {
  struct Marker : Component {};
  auto& s = EmptyScene();
  auto& root = s.CreateObject("root");
  auto& mid = s.CreateObject("mid", &root);
  auto& leaf = s.CreateObject("leaf", &mid);
  auto& leafMarker = leaf.AddComponent<Marker>();
  auto& rootMarker = root.AddComponent<Marker>();
  // These lookups begin at the object itself: root and leaf find their own markers first. mid has
  // none, so it gets the one on leaf below it or on root above it.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &rootMarker);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &leafMarker);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &leafMarker);
  EXPECT_EQ(mid.GetComponentInParent<Marker>(), &rootMarker);
  // Switching off mid makes leaf inactive as well, so by default root's marker alone counts;
  // passing true brings back leaf's.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST_F(LifecycleTest, TransformComposesParentPoseAndKeepsWorldPoseWhenReparented) {
  auto& s = EmptyScene();
  auto& parent = s.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(90);
  auto& child = s.CreateObject("child", &parent);
  // The parent's turn of 90 degrees takes the local (1, 0) to (0, 1), and adding its position
  // gives (10, 1). The child's right and up axes turn the same way, to (0, 1) and (-1, 0).
  child.transform().SetLocalPosition({1, 0, 0});
  Vec3 p = child.transform().Position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(child.transform().Right().y, 1, 1e-6);
  EXPECT_NEAR(child.transform().Up().x, -1, 1e-6);
  // With no parent left, local and world pose are the same thing, so the local position has to
  // change from (1, 0) to (10, 1) and the local rotation from 0 to 90, or the child would jump.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().Position().y, 1, 1e-5);
  EXPECT_NEAR(child.transform().Rotation(), 90, 1e-5);
}

TEST_F(LifecycleTest, QuitHooksRunOnceForActiveObjects) {
  auto& s = EmptyScene();
  s.CreateObject("a").AddComponent<Recorder>("a");
  auto& off = s.CreateObject("off");
  off.AddComponent<Recorder>("off");
  // The component was created when it was added, so it is the inactive object, not a missing
  // create, that keeps its quit hook from running.
  off.SetActive(false);
  Take();
  E().RunQuitHooks();
  E().RunQuitHooks();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.quit"})) << "once, and only for created components of active objects";
}

TEST_F(LifecycleTest, APrefabThatThrowsInsideAHookStillEndsItsBatch) {
  // OnCreate instantiates a prefab that fails halfway: the hook's guard logs it, what the prefab
  // made so far is created, and components added afterwards are created at once again.
  struct Spawner : Component {
    void OnCreate() override {
      Instantiate([](Scene& s) -> GameObject& {
        // Added before the throw, so there is something half made for the end of the batch to
        // create.
        s.CreateObject("half").AddComponent<Recorder>("half");
        throw std::runtime_error("no wings left");
      });
    }
  };
  auto& s = EmptyScene();
  s.CreateObject("spawner").AddComponent<Spawner>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled exception in OnCreate: no wings left"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"half.create", "half.enable"}));
  // Were the batch still open after the throw, the hooks of "after" below would be held back
  // instead of running at once.
  EXPECT_FALSE(E().InBatch());
  s.CreateObject("after").AddComponent<Recorder>("after");
  EXPECT_EQ(Take(), (std::vector<std::string>{"after.create", "after.enable"}));
}

TEST_F(LifecycleTest, AMissingReferenceCostsOneHookNotTheProcess) {
  // The rule: warn once on start naming the field, then skip; a forgotten check throws instead
  // of reading through null, and the hook's guard logs it.
  struct Follower : Component {
    // target is used without a test and so shows the throw; checked is tested before use and just
    // warns on start.
    Ref<GameObject> target;
    Ref<GameObject> checked;
    int followed = 0;
    void OnStart() override { WarnIfMissing(checked, "checked not assigned", *this); }
    void OnFrame() override {
      if (checked) ++followed;
      // With target unset the arrow throws before anything is added, so a failed frame leaves
      // followed as it was.
      followed += static_cast<int>(target->Name().size());
    }
  };
  auto& s = EmptyScene();
  auto& f = s.CreateObject("follower").AddComponent<Follower>();
  s.CreateObject("r").AddComponent<Recorder>("r");
  E().Frame(0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "checked not assigned"), 1);
  // The warning is the first entry because start runs ahead of the frame hook, and its context is
  // the name of the component's object.
  EXPECT_EQ(log.Entries().front().context, "follower");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Unhandled exception in OnFrame: Missing reference: a Ref<engine::GameObject> "
                           "that was never set was used"));

  auto& target = s.CreateObject("target");
  f.target = target;
  E().Frame(0.0f);
  // The name "target" has six letters. The first frame threw before adding and checked stays
  // unset, so one good frame gives exactly 6.
  EXPECT_EQ(f.followed, 6);
  Destroy(target);
  Take();
  // Emptied so that the counts below cover just the two frames that follow, not the first frame's
  // warning.
  log.Clear();
  E().Frame(0.0f);
  E().Frame(0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Unhandled exception in OnFrame: Missing reference: a Ref<engine::GameObject> "
                      "whose target was destroyed was used"),
            1)
      << "the frame that destroys it still sees it; the next one misses it";
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.frame", "r.frame"})) << "the other components run on";
  EXPECT_EQ(log.Count(LogLevel::Warning, "checked not assigned"), 0) << "warned once, on start";
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  auto& s = EmptyScene();
  // Added ahead of the recorder, so the throw comes first and the entry "r.frame" proves that the
  // pass went on.
  s.CreateObject("t").AddComponent<Thrower>();
  s.CreateObject("r").AddComponent<Recorder>("r");
  Take();
  E().Frame(0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled exception in OnFrame: boom"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.start", "r.frame"}));
}

}  // namespace
