#include "EditorCommands.h"

#include "platform/GbkCodec.h"
#include "platform/Services.h"

#include <string>

namespace {

platform::RichEditor &editor() { return platform::gui().mainWindow().editor(); }
platform::StatusBar &statusBar() { return platform::gui().mainWindow().statusBar(); }

constexpr int kCountsPart = 0;
constexpr int kClockPart = 1;
constexpr int kEditorFontSize = 9;
// Keep selection changes reported.
constexpr int kNotifySelectionChanges = 1;

platform::FontSpec makeFontSpec()
{
    // Made on every text change: the name is converted once.
    static const Text kEditorFontName = gbkText("宋体");
    platform::FontSpec spec;
    spec.fontName = kEditorFontName;
    spec.fontSize = kEditorFontSize;
    return spec;
}

Text toText(int number) { return std::to_string(number); }

} // namespace

void onUndoMenu() { editor().undo(); }
void onCutMenu() { editor().cut(); }
void onCopyMenu() { editor().copy(); }
void onPasteMenu() { editor().paste(); }

// Both edits of the text are taken back by one undo.
void onDeleteMenu()
{
    platform::RichEditor &edit = editor();
    edit.beginEdit();
    edit.deleteSelection();
    // The command also drops the text's last character. It goes whole: a
    // double-byte character never leaves its lead byte behind.
    const Text text = edit.text();
    edit.editText(text.substr(0, gbk::lastCharacterStart(text)));
    edit.endEdit();
}

// An edit, not a load: undo brings the text back.
void onClearMenu() { editor().editText(Text()); }

void onSelectAllMenu()
{
    platform::RichEditor &edit = editor();
    edit.setSelectionLength(edit.textByteLength());
}

void showTimeAndDate()
{
    // One reading of the clock, so that a minute or a day turning over
    // between the parts cannot mix two times.
    const platform::DateTime time = platform::system().now();
    const Text shown = toText(platform::hourOf(time)) + ":" + toText(platform::minuteOf(time)) + "  "
                       + toText(platform::yearOf(time)) + "-" + toText(platform::monthOf(time)) + "-"
                       + toText(platform::dayOf(time));
    statusBar().setPartText(kClockPart, shown);
}

void onFontMenu()
{
    platform::CommonDialog &dialog = platform::gui().mainWindow().commonDialog();
    platform::FontSpec spec = makeFontSpec();
    dialog.setKind(platform::DialogKind::Font);
    if (!dialog.open())
        return;
    spec.fontName = dialog.fontName();
    spec.fontSize = dialog.fontSize();
    spec.colour = dialog.colour();
    editor().setFontFormat(spec);
}

void onBackgroundColourMenu()
{
    platform::ColourDialog &dialog = platform::gui().mainWindow().colourDialog();
    if (!dialog.show())
        return;
    editor().setBackgroundColour(dialog.colour());
}

void onEditorTextChanged()
{
    platform::SystemServices &system = platform::system();
    platform::FontSpec spec = makeFontSpec();
    const int red = system.randomNumber(0, 255);
    const int green = system.randomNumber(0, 255);
    const int blue = system.randomNumber(0, 255);
    spec.colour = platform::rgbColour(red, green, blue);

    platform::RichEditor &edit = editor();
    edit.setColourFormat(spec);
    const int lines = edit.lineCount();
    const int length = edit.textLength();
    static const Text kLinesLabel = gbkText("行 ");
    static const Text kLengthLabel = gbkText("               文本长度 ");
    statusBar().setPartText(kCountsPart, kLinesLabel + toText(lines) + kLengthLabel + toText(length));
}

void onEditorSelectionChanged() { editor().notifySelection(kNotifySelectionChanges); }

bool onEditorKeyReleased(int, int) { return true; }

void onEditorRightClick(int, int, int) { platform::gui().popUpMenu(platform::MenuId::Edit); }
