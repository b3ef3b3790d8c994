#include "MemoWindow.h"

#include "MemoFile.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

namespace form = platform::form;

namespace {

platform::FormWindow &memoWindow() { return platform::gui().formWindow(platform::WindowId::Memo); }

} // namespace

void onMemoMenu() { platform::gui().loadWindow(platform::WindowId::Memo, memoWindowBindings()); }

void onTrayMemoMenu() { onMemoMenu(); }

// The tray's password item opens the memo window too, as it always has; the
// password keeper is reached from the tools menu.
void onTrayPasswordMenu() { onMemoMenu(); }

// Only the text is shown again: the date box keeps its own start, today. A
// memo file that cannot be read is not taken for a missing one: the window
// says so, and opens empty.
void onMemoWindowCreated()
{
    const std::optional<Text> text =
        platform::ini().readIniValue(memoIniPath(), gbkText(kMemoSection), gbkText(kMemoTextKey));
    if (!text) {
        platform::MessageBox::inform(gbkText("备忘录读取失败!"));
        return;
    }
    memoWindow().setControlText(form::kMemoTextBox, *text);
}

// Text and date go into the file together, so that a failed save leaves the
// previous memo whole; the window then stays open with what was typed.
void saveMemo()
{
    platform::FormWindow &window = memoWindow();
    const std::vector<platform::IniValue> memo = {
        {gbkText(kMemoTextKey), window.controlText(form::kMemoTextBox)},
        {gbkText(kReminderDateKey), platform::toText(window.dateBox(form::kMemoDateBox).value())},
    };
    if (!platform::ini().writeIniValues(memoIniPath(), gbkText(kMemoSection), memo)) {
        platform::MessageBox::inform(gbkText("备忘录保存失败!"));
        return;
    }
    platform::MessageBox::inform(gbkText("备忘录更新成功!"));
    platform::gui().destroyWindow(platform::WindowId::Memo);
}

void onMemoCancel() { platform::gui().destroyWindow(platform::WindowId::Memo); }

platform::WindowBindings memoWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = onMemoWindowCreated;
    bindings.buttonClicks = {
        {form::kOkButton, saveMemo},
        {form::kCancelButton, onMemoCancel},
    };
    return bindings;
}
