/*
 * Checks when box colliders report the start and end of a contact, and how a collider works out
 * its box. Each test body couples an object, its collider and a rectangle that the collider reads
 * through a callback, so a test moves a box by writing to that rectangle. Contacts are found when
 * the runtime is stepped, and both sides' handlers append a line to one shared event list. Tests
 * step, then take the list, which empties it for the next check.
 */
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "test/support/RuntimeFixture.h"

namespace engine {
namespace {

class BoxColliderTest : public test::RuntimeFixture {
protected:
    // The scene goes first: destroying it ends contacts, whose handlers record into `events`.
    ~BoxColliderTest() override { runtime.reset(); }

    // Rect is the live source of the collider's box: a change to it is seen without telling the
    // collider.
    struct Body {
        GameObject* Object;
        BoxCollider* Collider;
        ScreenRect Rect;
    };

    // Handlers and rect sources keep references to what is made here, so bodies are held by
    // pointer: the vector may grow and move its elements while every Body stays at its address.
    Body& Make(const std::string& name, ScreenRect rect) {
        bodies.push_back(std::make_unique<Body>());
        Body& body = *bodies.back();
        body.Object = &GameObject::Create(name);
        body.Collider = &body.Object->AddComponent<BoxCollider>();
        body.Rect = rect;
        body.Collider->SetRectSource([&body] { return body.Rect; });
        body.Collider->OnContactBegin.Subscribe(
            [this, name](BoxCollider& other) { events.push_back(name + " begin " + other.GetGameObject().Name()); });
        body.Collider->OnContactEnd.Subscribe(
            [this, name](BoxCollider& other) { events.push_back(name + " end " + other.GetGameObject().Name()); });
        return body;
    }
    // Hands over the events so far and leaves the list empty, so the next call returns only what
    // came after.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::string> events;
};

TEST_F(BoxColliderTest, ContactsBeginWhenBoxesOverlapAndEndWhenTheyPart) {
    Body& ad = Make("ad", {0, 0, 100, 100});
    Body& overlay = Make("overlay", {200, 0, 100, 100});
    Rt().Step(0.016);
    EXPECT_TRUE(Take().empty());

    // The overlay now spans 50 to 150 on X and overlaps the ad's 0 to 100.
    overlay.Rect.X = 50;
    Rt().Step(0.016);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ad begin overlay", "overlay begin ad"}));
    EXPECT_TRUE(ad.Collider->IsTouching(*overlay.Collider));
    Rt().Step(0.016);
    EXPECT_TRUE(Take().empty()) << "a contact begins once";

    overlay.Rect.X = 100;  // edges touch: no overlap
    Rt().Step(0.016);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ad end overlay", "overlay end ad"}));
    EXPECT_EQ(ad.Collider->ContactCount(), 0u);
}

TEST_F(BoxColliderTest, DisablingDeactivatingOrDestroyingEndsContactsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Body&)> act;
    } cases[] = {
        {"disabled", [](Body& b) { b.Collider->SetEnabled(false); }},
        {"deactivated", [](Body& b) { b.Object->SetActive(false); }},
        {"destroyed", [](Body& b) { GameObject::Destroy(*b.Object); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body& ad = Make("ad", {0, 0, 100, 100});
        Body& cover = Make("cover", {50, 50, 100, 100});
        Rt().Step(0.016);
        // Drops the two begin events so that the check below sees the end events alone.
        Take();
        c.act(cover);
        if (std::string(c.name) == "destroyed") Rt().Step(0.016);  // destruction ends the frame
        EXPECT_EQ(Take(), (std::vector<std::string>{"ad end cover", "cover end ad"}));
        Rt().Step(0.016);
        EXPECT_TRUE(Take().empty());
        // The cases reuse the same place, so both boxes must go before the next round or they
        // would touch its new ones. The cover is skipped where the case has already destroyed it,
        // and the last step and Take clear what the cleanup reports.
        GameObject::Destroy(*ad.Object);
        if (std::string(c.name) != "destroyed") GameObject::Destroy(*cover.Object);
        Rt().Step(0.016);
        Take();
    }
}

TEST_F(BoxColliderTest, TheBoxFollowsItsSourceWithItsOwnSizeAndCentre) {
    Body& body = Make("box", {100, 100, 200, 50});
    EXPECT_EQ(body.Collider->WorldRect(), (ScreenRect{100, 100, 200, 50}));
    body.Collider->SetSize({20, 10});
    body.Collider->SetCenter({5, -5});
    // The box is centred in the source and then shifted: X is 100 + (200 - 20) / 2 + 5 = 195, Y is
    // 100 + (50 - 10) / 2 - 5 = 115.
    EXPECT_EQ(body.Collider->WorldRect(), (ScreenRect{195, 115, 20, 10}));
    body.Collider->ClearSize();
    // With its own size cleared the collider takes the source's 200 by 50 again.
    EXPECT_EQ(body.Collider->Size(), (Vector2{200, 50}));
}

TEST_F(BoxColliderTest, HandlersMayDisableCollidersWhileContactsAreReported) {
    Body& a = Make("a", {0, 0, 100, 100});
    Body& b = Make("b", {10, 10, 100, 100});
    Body& c = Make("c", {20, 20, 100, 100});
    // a switches c off as soon as it touches b: c's contacts never begin, or end at once.
    a.Collider->OnContactBegin.Subscribe([&](BoxCollider& other) {
        if (&other == b.Collider) c.Collider->SetEnabled(false);
    });
    Rt().Step(0.016);
    int begins = 0, ends = 0;
    for (const auto& e : Take()) {
        if (e.find(" begin ") != std::string::npos) ++begins;
        if (e.find(" end ") != std::string::npos) ++ends;
    }
    // The order in which the pairs are reported is left open. Each a-b side begins once and gives
    // 2, while any contact of c that did begin must have ended, so it cancels out.
    EXPECT_EQ(begins - ends, 2) << "only a-b is left in contact";
    EXPECT_TRUE(a.Collider->IsTouching(*b.Collider));
    EXPECT_EQ(c.Collider->ContactCount(), 0u);
}

}  // namespace
}  // namespace engine
