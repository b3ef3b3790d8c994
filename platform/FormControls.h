#pragma once

#include "Gui.h"

#include <span>
#include <string_view>

namespace platform {

// What a control of a form is to the handlers that reach it by name.
enum class ControlKind {
    Button,
    // One line of text.
    EditBox,
    // Lines of text.
    TextBox,
    ComboBox,
    DateBox,
    ListView,
    // A label that links to an address.
    Link,
    HtmlView,
};

struct FormControl {
    std::string_view name;
    ControlKind kind;
};

// The names of the forms' controls that the handlers reach, as the forms
// give them.
namespace form {
inline constexpr char kAccountBox[] = "accountBox";
inline constexpr char kAddButton[] = "addButton";
inline constexpr char kBlogLink[] = "blogLink";
inline constexpr char kCancelButton[] = "cancelButton";
inline constexpr char kCaseBox[] = "caseBox";
inline constexpr char kDeleteButton[] = "deleteButton";
inline constexpr char kEntryList[] = "entryList";
inline constexpr char kFeedbackLink[] = "feedbackLink";
inline constexpr char kFindTextBox[] = "findTextBox";
inline constexpr char kGoToButton[] = "goToButton";
inline constexpr char kLineNumberBox[] = "lineNumberBox";
inline constexpr char kMemoDateBox[] = "memoDateBox";
inline constexpr char kMemoTextBox[] = "memoTextBox";
inline constexpr char kMethodBox[] = "methodBox";
inline constexpr char kModifyButton[] = "modifyButton";
inline constexpr char kOkButton[] = "okButton";
inline constexpr char kPasswordBox[] = "passwordBox";
inline constexpr char kPauseButton[] = "pauseButton";
inline constexpr char kPurposeBox[] = "purposeBox";
inline constexpr char kReadButton[] = "readButton";
inline constexpr char kReplaceButton[] = "replaceButton";
inline constexpr char kReplacementBox[] = "replacementBox";
inline constexpr char kSearchTextBox[] = "searchTextBox";
inline constexpr char kUpdateView[] = "updateView";
} // namespace form

// The controls of a window's form that the handlers reach by name, each
// with its kind. A handler that asks a window for a control its form lacks,
// or for one of another kind, is at fault: the run time then ends the
// program rather than go on with a command that does nothing.
std::span<const FormControl> formControls(WindowId window);

} // namespace platform
