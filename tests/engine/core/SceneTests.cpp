/*
 * Checks the life of game objects and components as the runtime steps through frames: when
 * notifications arrive, when destruction takes effect, and which components take part in a frame.
 * Most tests attach small components that record what they receive, then call Step and compare the
 * record. Activation notifies at once, while Start, updates and the final destruction wait for a
 * step. The fixture's journal is shared by the recorders of a test, so its order shows the order
 * between objects as well.
 */
#include <gmock/gmock.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "test/support/RuntimeFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

// Records every notification it receives, prefixed with its name.
class Recorder : public Component {
public:
    // The journal is held by reference and must outlive the recorder, whose last note comes from
    // OnDestroy.
    Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (_logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (_logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Tests that care only about activation and destruction turn this off to keep per-frame
    // entries out of the journal.
    bool _logUpdates = true;

private:
    void Note(const char* what) { _journal.push_back(_name + "." + what); }
    std::vector<std::string>& _journal;
    std::string _name;
};

class SceneTests : public test::RuntimeFixture {
protected:
    // The runtime goes first: its shutdown notifies recorders that write into the journal.
    ~SceneTests() override { runtime.reset(); }
    std::vector<std::string> journal;
};

TEST_F(SceneTests, NotificationsFollowTheLifecycleOrder) {
    auto& object = GameObject::Create("Object");
    object.AddComponent<Recorder>(journal, "r");
    EXPECT_THAT(journal, testing::ElementsAre("r.Awake", "r.OnEnable"));
    // Awake and OnEnable came from AddComponent itself; clearing here leaves only what the steps
    // add.
    journal.clear();
    Rt().Step(1.0 / 60);
    Rt().Step(1.0 / 60);
    EXPECT_THAT(journal, testing::ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"));
    journal.clear();
    GameObject::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction is deferred to the end of the frame";
    // The object is already marked for destruction but still gets its updates in this frame;
    // OnDisable and OnDestroy follow after LateUpdate.
    Rt().Step(1.0 / 60);
    EXPECT_THAT(journal, testing::ElementsAre("r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(SceneTests, ParentsComeFirstOnTheWayInAndChildrenFirstOnTheWayOut) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    // Deactivated before the components are added, so that one SetActive call wakes both and shows
    // their order.
    parent.SetActive(false);
    parent.AddComponent<Recorder>(journal, "parent")._logUpdates = false;
    child.AddComponent<Recorder>(journal, "child")._logUpdates = false;
    EXPECT_TRUE(journal.empty()) << "components of inactive objects are not awoken";
    parent.SetActive(true);
    EXPECT_THAT(journal, testing::ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
    journal.clear();
    parent.SetActive(false);
    EXPECT_THAT(journal, testing::ElementsAre("child.OnDisable", "parent.OnDisable"));
    journal.clear();
    // The parent is already inactive, so OnDisable is not sent a second time; only OnDestroy
    // remains.
    GameObject::Destroy(parent);
    Rt().Step(0);
    EXPECT_THAT(journal, testing::ElementsAre("child.OnDestroy", "parent.OnDestroy"));
}

TEST_F(SceneTests, ARefTestsFalseOnceItsObjectIsDestroyed) {
    auto& object = GameObject::Create("Object");
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    // One ref to the object and one to its component: destroying the object must end both.
    Ref<GameObject> objectRef(object);
    Ref<Recorder> componentRef(recorder);
    GameObject::Destroy(object);
    EXPECT_TRUE(objectRef) << "alive until the end of the frame";
    EXPECT_TRUE(object.IsDestroyed());
    Rt().Step(0);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

// Life slots are reused: a thing made after another died (often at the same address, in the
// same slot) must not revive the dead one's refs, and refs to the living stay alive.
TEST_F(SceneTests, ARefToADestroyedThingStaysDeadWhenItsPlaceIsReused) {
    // Each object is destroyed and the frame finished before the next is created, so that the next
    // one can take over the freed place.
    std::vector<Ref<GameObject>> dead;
    for (int i = 0; i < 3; ++i) {
        auto& object = GameObject::Create("Doomed");
        dead.emplace_back(object);
        GameObject::Destroy(object);
        Rt().Step(0);
    }
    std::vector<Ref<GameObject>> alive;
    alive.reserve(5000);
    // Thousands of new objects make it very likely that the places of the three dead ones are
    // taken again.
    for (int i = 0; i < 5000; ++i) alive.emplace_back(GameObject::Create("Alive"));
    for (const auto& ref : dead) EXPECT_FALSE(ref);
    // ASSERT stops at the first dead ref instead of reporting up to 5000 failures.
    for (const auto& ref : alive) ASSERT_TRUE(ref);
    Ref<GameObject> copy = alive.front();
    EXPECT_EQ(copy, alive.front());
    GameObject::Destroy(*alive.front());
    Rt().Step(0);
    EXPECT_FALSE(copy) << "a copy of a ref dies with the thing";
    EXPECT_TRUE(alive.back());
}

TEST_F(SceneTests, AnObjectCanBeDestroyedAndCreatedDuringUpdate) {
    struct Spawner : Component {
        int frames = 0;
        void Update() override {
            // Only the first update acts. The child is created under an object that is then
            // destroyed in the same update, so it has to go with its parent at the end of the
            // frame; otherwise the scene would keep a root or a live spawner.
            if (++frames == 1) {
                GameObject::Create("Spawned", &GetGameObject());
                GameObject::Destroy(GetGameObject());
            }
        }
    };
    auto& object = GameObject::Create("Spawner");
    Ref<Spawner> spawner(object.AddComponent<Spawner>());
    Rt().Step(0);
    EXPECT_FALSE(spawner);
    EXPECT_TRUE(Rt().GetScene().Roots().empty());
}

TEST_F(SceneTests, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("update failed"); }
    };
    GameObject::Create("A").AddComponent<Thrower>();
    auto& b = GameObject::Create("B").AddComponent<Recorder>(journal, "b");
    (void)b;
    // Drops b.Awake and b.OnEnable, so that what is found below comes from the step.
    journal.clear();
    Rt().Step(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "update failed"));
    EXPECT_THAT(journal, testing::Contains("b.Update"));
}

TEST_F(SceneTests, SiblingOrderAndReparenting) {
    auto& root = GameObject::Create("Root");
    auto& a = GameObject::Create("A", &root);
    auto& b = GameObject::Create("B", &root);
    auto& c = GameObject::Create("C", &root);
    // The order A, B, C becomes C, A, B, which moves A from index 0 to 1.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0).Name(), "C");
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // B leaves the root for A, so the root keeps two children, C and A, and B's path grows by one
    // level.
    b.SetParent(&a);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(b.Path(), "Root/A/B");
    EXPECT_EQ(root.Find("A/B"), &b);
    // B is now a child of A, so this would close a cycle.
    EXPECT_THROW(a.SetParent(&b), engine::InvalidOperationException);
    // Deactivating A hides B through the hierarchy but leaves B's own flag as it was.
    a.SetActive(false);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_TRUE(b.ActiveSelf());
}

TEST_F(SceneTests, OnlyComponentsWithPerFrameWorkJoinTheFrame) {
    // Overrides a notification that does not come every frame, so a hundred of these must add
    // nothing to the frame's count.
    struct Passive : Component {
        void OnEnable() override {}
    };
    struct Starter : Component {
        bool started = false;
        void Start() override { started = true; }
    };
    // Overrides nothing itself: the updates it inherits from Recorder must be enough to put it
    // into the frame.
    struct Derived : Recorder {
        using Recorder::Recorder;
    };
    for (int i = 0; i < 100; ++i) GameObject::Create("Row").AddComponent<Passive>();
    auto& starter = GameObject::Create("S").AddComponent<Starter>();
    auto& derived = GameObject::Create("D").AddComponent<Derived>(journal, "d");
    auto& hidden = GameObject::Create("H");
    hidden.SetActive(false);
    auto& later = hidden.AddComponent<Starter>();
    // The three are the two Starters and the Derived. The Starter on the hidden object counts too,
    // although it cannot start yet.
    EXPECT_EQ(Rt().GetScene().FrameComponentCount(), 3u);
    journal.clear();
    Rt().Step(0);
    EXPECT_TRUE(starter.started);
    EXPECT_THAT(journal, testing::ElementsAre("d.Start", "d.Update", "d.LateUpdate"));
    // A component with nothing but Start leaves the frame once started; one not started yet waits.
    EXPECT_EQ(Rt().GetScene().FrameComponentCount(), 2u);
    GameObject::Destroy(derived.GetGameObject());
    Rt().Step(0);
    // Only the Starter on the hidden object is left, still waiting for its Start.
    EXPECT_EQ(Rt().GetScene().FrameComponentCount(), 1u);
    EXPECT_FALSE(later.started);
    // Activation alone does not start it; the next step calls Start, and with that the last
    // component leaves the frame.
    hidden.SetActive(true);
    Rt().Step(0);
    EXPECT_TRUE(later.started);
    EXPECT_EQ(Rt().GetScene().FrameComponentCount(), 0u);
}

TEST_F(SceneTests, ATemplateBuildsAFreshTreeEachTime) {
    struct Card : Component {};
    // The builder runs at each Instantiate and returns the component that stands for the whole
    // tree; the parent is passed on to the root it creates.
    engine::Template<Card> cardTemplate([](GameObject* parent) -> Card& {
        auto& root = GameObject::Create("Card", parent);
        GameObject::Create("Title", &root);
        return root.AddComponent<Card>();
    });
    auto& list = GameObject::Create("List");
    Card& first = cardTemplate.Instantiate(&list);
    Card& second = cardTemplate.Instantiate(&list);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(list.ChildCount(), 2u);
    EXPECT_NE(second.GetGameObject().Find("Title"), nullptr);
}

TEST_F(SceneTests, FocusChangesReachComponentsAndTheFocusEvent) {
    struct FocusRecorder : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto& recorder = GameObject::Create("F").AddComponent<FocusRecorder>();
    std::vector<bool> events;
    Rt().OnApplicationFocusChanged.Subscribe([&](bool f) { events.push_back(f); });
    // Both changes are queued before one step. They must arrive one by one and in order, not
    // merged into the final state.
    Rt().QueueFocusChange(false);
    Rt().QueueFocusChange(true);
    Rt().Step(0);
    EXPECT_THAT(recorder.seen, testing::ElementsAre(false, true));
    EXPECT_THAT(events, testing::ElementsAre(false, true));
}

}  // namespace
