/*
 * Starts the program and wires up the main window. programEntry creates the speech engine,
 * registers cleanUpAtExit and installs the skin kit. It then loads the main window and runs the
 * message loop while a password keeper exists. onMainWindowCreated sets the common dialog up for
 * text files, shows the clock, applies the start-up skin, checks the memo reminder and fills the
 * voice list. mainWindowBindings ties the window's events, its buttons and each menu caption,
 * converted to GBK, to a handler.
 */
#include "MainWindow.h"

#include "EditorCommands.h"
#include "FileCommands.h"
#include "FindReplace.h"
#include "Globals.h"
#include "HelpCommands.h"
#include "SpeechReader.h"
#include "TrayAndLayout.h"
#include "memo/MemoReminder.h"
#include "memo/MemoWindow.h"
#include "passwords/PasswordKeeper.h"
#include "passwords/PasswordKeeperWindow.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "skins/ApplySkin.h"
#include "skins/SkinKitInstaller.h"

#include <string_view>
#include <utility>

namespace form = platform::form;

namespace {

// Skin 2 is the look every start opens with.
constexpr int kStartUpSkin = 2;

// One skin menu entry: its caption and the skin number passed to onSkinMenuItem.
struct SkinItem {
    std::string_view caption;
    int skinNumber;
};

constexpr SkinItem kSkinItems[] = {
    {"银白皮肤", 1}, {"浅白皮肤", 10}, {"浅灰皮肤", 13}, {"浅蓝皮肤", 19}, {"浅黑皮肤", 5},
    {"炫银皮肤", 2}, {"炫白皮肤", 15}, {"炫蓝皮肤", 18}, {"深黑皮肤", 14},
};

} // namespace

void programEntry()
{
    platform::GuiRuntime &gui = platform::gui();
    // Created before the window loads, because onMainWindowCreated calls loadVoiceList, which
    // dereferences ttsEngine.
    createTtsEngine();
    gui.registerExitRoutine(cleanUpAtExit);
    installSkinKit();
    {
        // The password keeper lives as long as the main window it is opened
        // from; its end waits for the walks it started, before the program's.
        const passwords::PasswordKeeper keeper;
        gui.loadStartWindow(platform::WindowId::Main, mainWindowBindings());
        gui.runMessageLoop();
    }
    // Reached only once the message loop has ended and the keeper's scope has closed.
    gui.exitProgram(0);
}

void onMainWindowCreated()
{
    platform::CommonDialog &dialog = platform::gui().mainWindow().commonDialog();
    dialog.setFilter(gbkText("txt|*.txt"));
    dialog.setDefaultExtension(gbkText("txt"));
    dialog.setTitle(gbkText("澄禾语音阅读..."));
    showTimeAndDate();
    // This goes through the same path as choosing 炫银皮肤, skin 2, from the menu.
    onSkinMenuItem(kStartUpSkin);
    checkMemoReminder();
    loadVoiceList();
}

void cleanUpAtExit()
{
    // Resetting after disposal means a second call leaves the engine alone.
    if (ttsEngine) {
        platform::speech().disposeTtsEngine(*ttsEngine);
        ttsEngine.reset();
    }
    // Swapping with an empty string releases the name's storage, which clear alone may keep.
    Text().swap(currentFileName);
}

platform::WindowBindings mainWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = onMainWindowCreated;
    bindings.buttonClicks = {
        {form::kReadButton, onReadButton},
        {form::kPauseButton, onPauseButton},
    };
    // onMainWindowCanClose returns false, so closing fades the window into the tray instead of
    // ending the program.
    bindings.canClose = onMainWindowCanClose;
    bindings.trayEvent = onTrayEvent;
    bindings.positionChanged = layoutMainWindow;
    bindings.destroyed = onMainWindowDestroyed;
    bindings.editorTextChanged = onEditorTextChanged;
    bindings.editorSelectionChanged = onEditorSelectionChanged;
    bindings.editorKeyReleased = onEditorKeyReleased;
    bindings.editorRightClick = onEditorRightClick;

    // One item a line, in the menus' order.
    // clang-format off
    const std::pair<std::string_view, platform::Handler> menuItems[] = {
        {"新建", onNewMenu},
        {"打开", onOpenMenu},
        {"保存", onSaveMenu},
        {"保存到...", onSaveAsMenu},
        {"撤销", onUndoMenu},
        {"剪切", onCutMenu},
        {"复制", onCopyMenu},
        {"粘连", onPasteMenu},
        {"删除", onDeleteMenu},
        {"清空", onClearMenu},
        {"寻找", onFindMenu},
        {"寻找下一个", onFindNextMenu},
        {"文本替换", onReplaceMenu},
        {"跳到", onGoToMenu},
        {"全选", onSelectAllMenu},
        {"时间/日期", showTimeAndDate},
        {"字体设置", onFontMenu},
        {"背景颜色", onBackgroundColourMenu},
        {"关于", onAboutMenu},
        {"升级", onUpdateMenu},
        {"密码保管", passwords::onPasswordKeeperMenu},
        {"备忘录", onMemoMenu},
        {"计算器", onCalculatorMenu},
        {"打开语音记事本", onTrayOpenNotepadMenu},
        {"打开备忘录", onTrayMemoMenu},
        {"密码管理", onTrayPasswordMenu},
        {"关闭", onTrayCloseMenu},
    };
    // clang-format on
    for (const auto &[caption, handler] : menuItems)
        bindings.menuItems.emplace(gbkText(caption), handler);
    for (const SkinItem &item : kSkinItems) {
        // Each lambda keeps its own copy of the number, so the second item calls
        // onSkinMenuItem(10).
        int skinNumber = item.skinNumber;
        bindings.menuItems.emplace(gbkText(item.caption), [skinNumber] { onSkinMenuItem(skinNumber); });
    }
    return bindings;
}
