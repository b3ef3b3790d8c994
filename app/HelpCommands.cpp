#include "HelpCommands.h"

#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/settings/Settings.h"

void onAboutMenu()
{
    const Text lineEnd = "\r\n";
    const Text about = gbkText("澄禾语音阅读器2.1") + lineEnd + gbkText("作者：")
                       + platform::settingText(platform::kAboutAuthorNameSetting) + lineEnd + gbkText("E mail：")
                       + platform::settingText(platform::kAboutMailAddressSetting) + lineEnd + gbkText("感谢您的支持");
    platform::gui().messageBox(about, platform::MessageButtons::Ok, gbkText("关于"));
}

void onUpdateMenu() { platform::gui().loadWindow(platform::WindowId::Update, platform::WindowBindings()); }

void onCalculatorMenu() { platform::system().runExternalProgram("calc"); }
