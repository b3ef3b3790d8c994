/*
 * Checks that the fake's side windows act as modal dialogs: loadWindow runs the created handler,
 * then the script queued by whileOpen, and returns only once the window is closed. Other tests
 * check that only the window on top takes input, that asking a form for a control it lacks throws,
 * and that routines posted to a window are dropped once it closes.
 */
#include "FakePlatform.h"

#include <stdexcept>

using platform::WindowId;
using ::testing::ElementsAre;

namespace {

// The fake's dialog mode must behave as the real one does, or code that runs
// after loading a window would be tested at the wrong moment.
class FakeDialogModeTest : public FakePlatformTest {
protected:
    // Events from handlers, scripts and test code, in the order they happened.
    std::vector<std::string> order;
};

TEST_F(FakeDialogModeTest, CodeAfterLoadingAWindowRunsOnceTheWindowIsClosed)
{
    platform::WindowBindings bindings;
    bindings.created = [&] { order.push_back("created"); };
    bindings.buttonClicks["okButton"] = [&] {
        order.push_back("ok clicked");
        // Closing the window does not end the handler, so "still in the click" is recorded before
        // the script goes on.
        gui.destroyWindow(WindowId::Memo);
        order.push_back("still in the click");
    };
    gui.whileOpen(WindowId::Memo, [&](fake::FormWindow &) {
        order.push_back("user types");
        gui.clickButton("okButton");
        order.push_back("script ends");
    });
    // Returns only after the script has ended and the window is closed, so "after loading" comes
    // last.
    gui.loadWindow(WindowId::Memo, bindings);
    order.push_back("after loading");
    EXPECT_THAT(order, ElementsAre("created", "user types", "ok clicked", "still in the click", "script ends",
                                   "after loading"));
    EXPECT_FALSE(gui.isOpen(WindowId::Memo));
}

TEST_F(FakeDialogModeTest, AWindowLoadedFromAnOpenWindowClosesFirst)
{
    platform::WindowBindings inner;
    inner.buttonClicks["cancelButton"] = [&] { gui.destroyWindow(WindowId::EditEntry); };
    platform::WindowBindings outer;
    outer.buttonClicks["modifyButton"] = [&] {
        // The inner script clicks cancel, which closes EditEntry before this call returns.
        gui.loadWindow(WindowId::EditEntry, inner);
        order.push_back(gui.isOpen(WindowId::EditEntry) ? "inner still open" : "inner closed");
    };
    gui.whileOpen(WindowId::EditEntry, [&](fake::FormWindow &) {
        // Only the window on top takes input.
        EXPECT_THROW(gui.clickButton("modifyButton"), std::out_of_range);
        gui.clickButton("cancelButton");
    });
    gui.whileOpen(WindowId::PasswordKeeper, [&](fake::FormWindow &) { gui.clickButton("modifyButton"); });
    gui.loadWindow(WindowId::PasswordKeeper, outer);
    EXPECT_THAT(order, ElementsAre("inner closed"));
    // The outer script leaves PasswordKeeper open, so the fake closes it by its frame, once.
    EXPECT_THAT(log.matching("closeByFrame"), ElementsAre("closeByFrame passwordKeeper"));
}

TEST_F(FakeDialogModeTest, AWindowNobodyExpectedIsAFaultOfTheTest)
{
    // No script is queued for Memo.
    EXPECT_THROW(gui.loadWindow(WindowId::Memo, {}), std::logic_error);
}

// As on the real run time, a handler may ask a window only for the
// controls its form has, of their kinds; the rest is a fault the test sees.
TEST_F(FakeDialogModeTest, AControlTheFormLacksIsAFault)
{
    gui.whileOpen(WindowId::Find, [&](fake::FormWindow &window) {
        EXPECT_NO_THROW(window.controlText(platform::form::kFindTextBox));
        EXPECT_THROW(window.controlText("noSuchBox"), std::logic_error);
        // The find box exists, but it is not a combo box.
        EXPECT_THROW(window.comboBox(platform::form::kFindTextBox), std::logic_error);
        // The account box is not a control of the Find form.
        EXPECT_THROW(window.setControlText(platform::form::kAccountBox, "x"), std::logic_error);
    });
    gui.loadWindow(WindowId::Find, {});
}

TEST_F(FakeDialogModeTest, WorkPostedToAClosedWindowIsDropped)
{
    std::shared_ptr<platform::GuiThreadPost> post;
    gui.whileOpen(WindowId::PasswordKeeper, [&](fake::FormWindow &window) {
        post = window.guiThreadPost();
        post->post([&] { order.push_back("first row"); });
        // Only the one routine posted so far runs.
        EXPECT_EQ(gui.runPostedRoutines(), 1);
        // Still queued when the script ends and the window closes, so it is dropped, not run.
        post->post([&] { order.push_back("queued when closed"); });
    });
    gui.loadWindow(WindowId::PasswordKeeper, {});
    post->post([&] { order.push_back("posted after closing"); });
    EXPECT_EQ(gui.runPostedRoutines(), 0);
    EXPECT_THAT(order, ElementsAre("first row"));
    // The routine queued at closing and the one posted after it are both counted.
    EXPECT_EQ(std::static_pointer_cast<fake::GuiThreadPost>(post)->dropped(), 2);
}

} // namespace
