/*
 * Gives each window's form the named controls that handlers reach and the kind of each, as
 * constant tables returned as spans. The run time checks a handler's request for a control against
 * these tables.
 */
#include "FormControls.h"

namespace platform {
namespace {

using enum ControlKind;

// The main window's handlers reach only its two buttons by name.
constexpr FormControl kMainWindow[] = {
    {form::kReadButton, Button},
    {form::kPauseButton, Button},
};

constexpr FormControl kFindWindow[] = {
    {form::kFindTextBox, EditBox},
};

constexpr FormControl kReplaceWindow[] = {
    {form::kSearchTextBox, EditBox}, {form::kReplacementBox, EditBox}, {form::kCaseBox, ComboBox},
    {form::kReplaceButton, Button},  {form::kCancelButton, Button},
};

constexpr FormControl kGoToLineWindow[] = {
    {form::kLineNumberBox, ComboBox},
    {form::kGoToButton, Button},
};

constexpr FormControl kUpdateWindow[] = {
    {form::kFeedbackLink, Link},
    {form::kBlogLink, Link},
    {form::kUpdateView, HtmlView},
};

// The keeper and edit windows use the same names for their entry boxes and method box, so a
// handler can reach either form with the same constants. The cancel button name appears in four
// tables.
constexpr FormControl kPasswordKeeperWindow[] = {
    {form::kEntryList, ListView},  {form::kAccountBox, EditBox},  {form::kPasswordBox, EditBox},
    {form::kPurposeBox, EditBox},  {form::kMethodBox, ComboBox},  {form::kAddButton, Button},
    {form::kModifyButton, Button}, {form::kDeleteButton, Button}, {form::kCancelButton, Button},
};

constexpr FormControl kEditEntryWindow[] = {
    {form::kAccountBox, EditBox}, {form::kPasswordBox, EditBox}, {form::kPurposeBox, EditBox},
    {form::kMethodBox, ComboBox}, {form::kModifyButton, Button}, {form::kCancelButton, Button},
};

// The memo window pairs a multiline text box with a date box.
constexpr FormControl kMemoWindow[] = {
    {form::kMemoTextBox, TextBox},
    {form::kMemoDateBox, DateBox},
    {form::kOkButton, Button},
    {form::kCancelButton, Button},
};

} // namespace

std::span<const FormControl> formControls(WindowId window)
{
    switch (window) {
    case WindowId::Main: return kMainWindow;
    case WindowId::Find: return kFindWindow;
    case WindowId::Replace: return kReplaceWindow;
    case WindowId::GoToLine: return kGoToLineWindow;
    case WindowId::Update: return kUpdateWindow;
    case WindowId::PasswordKeeper: return kPasswordKeeperWindow;
    case WindowId::EditEntry: return kEditEntryWindow;
    case WindowId::Memo: return kMemoWindow;
    }
    // A window id outside the switch gets an empty span, so no control of it is found.
    return {};
}

} // namespace platform
