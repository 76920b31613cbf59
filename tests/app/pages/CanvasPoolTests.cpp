/*
 * Checks which canvas a page is drawn on and how the canvases in use are stacked, by reading the
 * sorting orders the pool reports. A shown page holds its canvas until it is disposed, not just
 * until its hide begins, so the parameterized cases differ in whether Settle runs between HideLast
 * and the next ShowPage. One test takes and returns canvases on the pool directly, and the last
 * shows that an overlay uses its parent's canvas.
 */
#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "test/app/pages/PageTestScene.h"

namespace {

using test::TestPage;
using testing::ElementsAre;

class CanvasPoolTests : public test::PageSceneFixture {
protected:
    static app::CanvasObject* CanvasOf(TestPage& page) { return page.ElementsContainer()->Canvas()->Canvas(); }
    static int OrderOf(TestPage& page) { return CanvasOf(page)->Canvas()->SortingOrder(); }
};

TEST_F(CanvasPoolTests, TheFirstPageIsDrawnOnACanvasOfOrderOne) {
    auto a = ShowPage("A");
    EXPECT_EQ(OrderOf(*a), 1);
    EXPECT_EQ(a->Transform()->Parent(), &engine::RectTransform::Of(CanvasOf(*a)->GetGameObject()))
        << "the container sits on its canvas";
    EXPECT_EQ(engine::Canvas::RootCanvasOf(a->ElementsContainer()->GetGameObject()), CanvasOf(*a)->Canvas());
    EXPECT_THAT(canvasPool->SortingOrders(), ElementsAre(1));
}

// A and B are open (orders 1 and 2), B is hidden, then C is opened: before B's hide has ended,
// or after B has been disposed and its canvas given back.
struct ReuseCase {
    const char* Name;
    bool WaitForBToBeDisposed;
    int COrder;
    bool CReusesBsCanvas;
    size_t CanvasesMade;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's
// bytes.
void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.Name; }

class PageCanvasReuseTable : public CanvasPoolTests, public testing::WithParamInterface<ReuseCase> {};

TEST_P(PageCanvasReuseTable, APageOpenedAfterAHideIsDrawnAboveEveryCanvasStillInUse) {
    const ReuseCase& c = GetParam();
    auto a = ShowPage("A");
    auto b = ShowPage("B");
    Settle();
    ASSERT_EQ(OrderOf(*a), 1);
    ASSERT_EQ(OrderOf(*b), 2);
    // Kept from before the hide, so that C's canvas can be compared with it once B is gone.
    engine::Ref<app::CanvasObject> bCanvas(CanvasOf(*b));

    Stack().HideLast();
    EXPECT_THAT(canvasPool->SortingOrders(), ElementsAre(1, 2)) << "B keeps its canvas while it fades out";
    if (c.WaitForBToBeDisposed) {
        Settle();
        EXPECT_THAT(canvasPool->SortingOrders(), ElementsAre(1));
    }
    auto pageC = ShowPage("C");
    // A page gets one more than the highest order in use. While B fades, 1 and 2 are in use and C
    // gets 3 on a new canvas; after the dispose only 1 is, so C gets 2 on B's old canvas.
    EXPECT_EQ(OrderOf(*pageC), c.COrder);
    EXPECT_EQ(CanvasOf(*pageC) == bCanvas.Get(), c.CReusesBsCanvas);
    EXPECT_EQ(canvasCreator->CreatedCount(), c.CanvasesMade);
    EXPECT_EQ(OrderOf(*a), 1) << "the order of an open page never changes";
}

INSTANTIATE_TEST_SUITE_P(Cases, PageCanvasReuseTable,
                         testing::Values(ReuseCase{"after_the_dispose_c_reuses_bs_canvas", true, 2, true, 2},
                                         ReuseCase{"during_bs_hide_c_is_drawn_above_it", false, 3, false, 3}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(CanvasPoolTests, GivenBackCanvasesAreLentAgainOldestFirst) {
    app::CanvasObject& x = canvasPool->GetFree();
    app::CanvasObject& y = canvasPool->GetFree();
    app::CanvasObject& z = canvasPool->GetFree();
    EXPECT_EQ(x.Pool(), canvasPool) << "the creator tells each canvas its pool";
    canvasPool->SetFree(x);
    canvasPool->SetFree(y);
    EXPECT_THAT(canvasPool->SortingOrders(), ElementsAre(3));
    EXPECT_TRUE(x.GetGameObject().ActiveSelf()) << "a given-back canvas stays as it is";

    // Each loan sets a new order: z still holds 3, so x gets 4 and then y gets 5. Both come from
    // the free ones, so the count of made canvases stays at 3.
    EXPECT_EQ(&canvasPool->GetFree(), &x);
    EXPECT_EQ(&canvasPool->GetFree(), &y);
    EXPECT_EQ(x.Canvas()->SortingOrder(), 4) << "lent again above the canvas still in use";
    EXPECT_EQ(y.Canvas()->SortingOrder(), 5);
    EXPECT_EQ(z.Canvas()->SortingOrder(), 3);
    EXPECT_EQ(canvasCreator->CreatedCount(), 3u);
}

TEST_F(CanvasPoolTests, AnOverlayIsDrawnInItsParentsCanvasAboveTheParentsWidgets) {
    auto a = ShowPage("A");
    auto overlay = ShowOverlay(*a, "O1");
    engine::GameObject& object = overlay->ElementsContainer()->GetGameObject();
    engine::RectTransform* parent = a->Transform();
    EXPECT_EQ(overlay->Transform()->Parent(), parent);
    // Later siblings are drawn over earlier ones, so the last place puts the overlay above the
    // parent's widgets.
    EXPECT_EQ(object.GetSiblingIndex(), static_cast<int>(parent->ChildCount()) - 1);
    EXPECT_EQ(engine::Canvas::RootCanvasOf(object), CanvasOf(*a)->Canvas());
    EXPECT_THAT(canvasPool->SortingOrders(), ElementsAre(1)) << "no canvas of its own";
}

}  // namespace
