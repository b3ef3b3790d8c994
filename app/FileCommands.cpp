#include "FileCommands.h"

#include "Globals.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

#include <optional>
#include <utility>

namespace {

platform::RichEditor &editor() { return platform::gui().mainWindow().editor(); }

// Shows the common dialog as a file dialog; the chosen path, or nothing when
// it was cancelled or no name was given.
std::optional<Text> chooseFile(platform::DialogKind kind)
{
    platform::CommonDialog &dialog = platform::gui().mainWindow().commonDialog();
    dialog.setKind(kind);
    if (!dialog.open())
        return std::nullopt;
    Text path = dialog.fileName();
    if (path.empty())
        return std::nullopt;
    return path;
}

void writeEditorText(const Text &path)
{
    if (!platform::system().writeFile(path, editor().text()))
        platform::MessageBox::inform(gbkText("保存文件失败!"));
}

void saveToChosenFile()
{
    if (std::optional<Text> path = chooseFile(platform::DialogKind::Save))
        writeEditorText(*path);
}

} // namespace

void onNewMenu()
{
    if (editor().textLength() == 0)
        return;
    if (!platform::MessageBox::askYesNo(gbkText("您还没保存!请问您要进行保存吗?")))
        return;
    saveToChosenFile();
}

void onOpenMenu()
{
    std::optional<Text> path = chooseFile(platform::DialogKind::Open);
    if (!path)
        return;
    std::optional<ByteSet> contents = platform::system().readFile(*path);
    if (!contents) {
        // Leave the editor and the current file alone, so that a later save
        // cannot overwrite that file with the wrong text.
        platform::MessageBox::inform(gbkText("打开文件失败!"));
        return;
    }
    editor().setText(std::move(*contents));
    currentFileName = *path;
}

void onSaveMenu()
{
    if (!currentFileName.empty()) {
        writeEditorText(currentFileName);
        return;
    }
    saveToChosenFile();
}

void onSaveAsMenu() { saveToChosenFile(); }
