/*
 * Checks that Share::Text puts the text on the Clipboard and shows a non-empty confirmation as the
 * current NativeMessageBox.
 */
#include "engine/ui/Share.h"

#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"
#include "engine/ui/NativeMessageBox.h"
#include "test/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ShareTest = test::UiFixture;

TEST_F(ShareTest, TheTextGoesOnTheClipboardAndTheConfirmationIntoAToast) {
    // The later checks read the text back through Clipboard::GetText.
    ASSERT_FALSE(Clipboard::UsesDesktop()) << "tests run without a window";
    EXPECT_TRUE(Share::Text("https://example.org/app", "Link copied"));
    Step();

    EXPECT_EQ(Clipboard::GetText(), "https://example.org/app");
    ASSERT_NE(NativeMessageBox::Current(), nullptr);
    EXPECT_EQ(NativeMessageBox::Current()->Message(), "Link copied");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Share"));
}

TEST_F(ShareTest, AnEmptyConfirmationShowsNoToast) {
    EXPECT_TRUE(Share::Text("plain text", ""));
    EXPECT_EQ(Clipboard::GetText(), "plain text");
    // An empty confirmation leaves out only the message box; the copy still happens and the call
    // returns true.
    EXPECT_EQ(NativeMessageBox::Current(), nullptr);
}

}  // namespace
}  // namespace engine
