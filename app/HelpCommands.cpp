#include "HelpCommands.h"

#include "UpdatePage.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"

namespace form = platform::form;

namespace {

// The update page comes from outside: a larger answer is shown as far as this.
constexpr std::size_t kUpdatePageByteLimit = 4 << 20;

Text setting(const platform::Setting &setting) { return platform::configuration().settingText(setting); }

platform::FormWindow &updateWindow() { return platform::gui().formWindow(platform::WindowId::Update); }

} // namespace

void onAboutMenu()
{
    const Text lineEnd = "\r\n";
    const Text about = gbkText("澄禾语音阅读器2.1") + lineEnd + gbkText("作者：")
                       + setting(platform::kAboutAuthorNameSetting) + lineEnd + gbkText("E mail：")
                       + setting(platform::kAboutMailAddressSetting) + lineEnd + gbkText("感谢您的支持");
    platform::gui().messageBox(about, platform::MessageButtons::Ok, gbkText("关于"));
}

void onUpdateMenu() { platform::gui().loadWindow(platform::WindowId::Update, updateWindowBindings()); }

void onCalculatorMenu() { platform::system().runExternalProgram("calc"); }

// The two links take their targets from the settings, and the view shows the
// update page from the window's creation on.
void onUpdateWindowCreated()
{
    platform::FormWindow &window = updateWindow();
    window.setLinkTarget(form::kFeedbackLink, "mailto:" + setting(platform::kFeedbackMailAddressSetting));
    window.setLinkTarget(form::kBlogLink, setting(platform::kBlogPageAddressSetting));
    window.fetchWebPage(setting(platform::kUpdatePageAddressSetting), kUpdatePageByteLimit, showUpdatePage);
}

// An unreachable page leaves the view as it is: the window adds no message of
// its own.
void showUpdatePage(const platform::WebPage &page)
{
    if (page.reached)
        updateWindow().setHtml(form::kUpdateView, pageText(page));
}

platform::WindowBindings updateWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = onUpdateWindowCreated;
    return bindings;
}
