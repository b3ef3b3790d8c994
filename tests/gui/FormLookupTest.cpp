/*
 * Checks that asking a form dialog for a control its form lacks, or for a control of another kind,
 * ends the program with a message naming the window and the control. It also checks that a control
 * that is present is still found. Each Lookup row pairs a window id, a call made on a dialog built
 * by makeFormDialog, and the expected death message. The parameterised test runs every row inside
 * EXPECT_DEATH, and a plain test checks the found case on the replace form.
 */
#include "QtFormBinder.h"
#include "QtFormDialog.h"
#include "platform/FormControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::WindowId;

// A handler that asks a window for a control its form lacks, or for one of
// another kind, would leave its command doing nothing: whatever the build,
// the program ends there and names the control.
struct Lookup {
    // name is both the printed parameter and the instance suffix, so it must be a valid identifier
    // that no other row in kLookups uses.
    const char *name;
    WindowId window;
    // ask runs in the death-test child against a freshly built dialog and is expected never to
    // return normally.
    std::function<void(qtgui::FormDialog &)> ask;
    // EXPECT_DEATH matches message as a regular expression against the child's standard error, so
    // regex metacharacters added here would change what matches.
    const char *message;
};

// Lets GoogleTest print a failing parameter by its name instead of dumping the struct's raw bytes.
void PrintTo(const Lookup &lookup, std::ostream *out) { *out << lookup.name; }

const Lookup kLookups[] = {
    {"TextOfNoControl", WindowId::Find, [](auto &window) { window.controlText("noSuchBox"); },
     "FindWindow has no control \"noSuchBox\""},
    {"TextOfAButton", WindowId::Replace,
     [](auto &window) { window.setControlText(platform::form::kReplaceButton, "x"); },
     "ReplaceWindow has no control \"replaceButton\""},
    {"ComboBoxThatIsAnEditBox", WindowId::Find, [](auto &window) { window.comboBox(platform::form::kFindTextBox); },
     "FindWindow has no control \"findTextBox\""},
    {"ListThatIsAnEditBox", WindowId::PasswordKeeper,
     [](auto &window) { window.listView(platform::form::kAccountBox); },
     "PasswordKeeperWindow has no control \"accountBox\""},
    {"DateBoxThatIsATextBox", WindowId::Memo, [](auto &window) { window.dateBox(platform::form::kMemoTextBox); },
     "MemoWindow has no control \"memoTextBox\""},
    {"LinkThatIsAView", WindowId::Update,
     [](auto &window) { window.setLinkTarget(platform::form::kUpdateView, "http://example.org/"); },
     "UpdateWindow has no control \"updateView\""},
    {"ViewThatIsALink", WindowId::Update, [](auto &window) { window.setHtml(platform::form::kFeedbackLink, "<p/>"); },
     "UpdateWindow has no control \"feedbackLink\""},
    {"BoundButtonTheFormLacks", WindowId::Find,
     [](auto &window) {
         platform::WindowBindings bindings;
         // The find form has no control named stopButton, so bind must end the program before it
         // returns.
         bindings.buttonClicks["stopButton"] = [] {};
         window.bind(bindings);
     },
     "FindWindow has no \"stopButton\""},
};

class FormLookupTest : public testing::TestWithParam<Lookup> {};

TEST_P(FormLookupTest, aControlTheFormLacksEndsTheProgram)
{
    // The threadsafe style runs each death test by re-executing the test binary rather than only
    // forking, so the child starts with fresh GUI state of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Lookup &lookup = GetParam();
    // The dialog is built inside the statement, so both its construction and the lookup happen in
    // the child process.
    EXPECT_DEATH(
        {
            std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(lookup.window, nullptr);
            lookup.ask(*window);
        },
        lookup.message);
}

// Each row's name becomes the instance suffix, for example
// Lookups/FormLookupTest.aControlTheFormLacksEndsTheProgram/TextOfNoControl.
INSTANTIATE_TEST_SUITE_P(Lookups, FormLookupTest, testing::ValuesIn(kLookups),
                         [](const auto &info) { return std::string(info.param.name); });

// A control that is there, of its kind, is found as before.
TEST(FormLookupTest, aControlTheFormHasIsFound)
{
    std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(WindowId::Replace, nullptr);
    window->setControlText(platform::form::kSearchTextBox, "abc");
    EXPECT_EQ(window->controlText(platform::form::kSearchTextBox), "abc");
    // The replace form's case box is expected to start with exactly two items.
    EXPECT_EQ(window->comboBox(platform::form::kCaseBox).itemCount(), 2);
}

} // namespace
