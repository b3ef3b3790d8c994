/*
 * Stands in for the platform's GUI in tests: every control and window writes what it is asked to
 * do into one shared CallLog as UTF-8 lines and keeps state that tests read and set. Message
 * boxes, common dialogs, pop-up menus and side windows answer from queues the test fills
 * beforehand, and throw logic_error when a queue is empty. loadWindow opens a side window, runs
 * its created handler and then the test's queued user script, and closes the window itself if the
 * handler left it open. Clicks, keys and menu choices go to the most recently opened side window
 * that is still open, or else to the main window's bindings.
 */
#include "FakeGui.h"

#include "platform/GbkCodec.h"
#include "platform/MemoryTextSource.h"

#include <algorithm>
#include <stdexcept>

// A prefix test at position 0 only, so an empty prefix matches every call.
std::vector<std::string> CallLog::matching(const std::string &prefix) const
{
    std::vector<std::string> result;
    for (const std::string &call : calls) {
        if (call.rfind(prefix, 0) == 0)
            result.push_back(call);
    }
    return result;
}

namespace fake {
namespace {

// The kinds of control that have a text a handler reads or sets.
constexpr std::initializer_list<platform::ControlKind> kTextControls = {
    platform::ControlKind::EditBox, platform::ControlKind::TextBox, platform::ControlKind::ComboBox,
    platform::ControlKind::Link};

} // namespace

void ComboBox::addItem(const Text &text)
{
    items.push_back(text);
    log_.add("addComboItem " + gbk::toUtf8(text));
}

// Any index out of range, including -1 for no current item, gives empty text.
Text ComboBox::itemText(int index) const
{
    if (index < 0 || index >= itemCount())
        return {};
    return items[static_cast<size_t>(index)];
}

void ComboBox::setCurrentIndex(int index)
{
    // The index asked for is logged even when it is stored as -1, e.g. an empty box given -1 logs
    // "setComboCurrent -1".
    current = index >= 0 && index < itemCount() ? index : -1;
    log_.add("setComboCurrent " + std::to_string(index));
}

void StatusBar::setPartText(int part, const Text &text)
{
    parts[part] = text;
    log_.add("setStatusText " + std::to_string(part) + " " + gbk::toUtf8(text));
}

void CommonDialog::setFilter(const Text &value)
{
    filter = value;
    log_.add("dialogFilter " + gbk::toUtf8(value));
}

void CommonDialog::setDefaultExtension(const Text &value)
{
    defaultExtension = value;
    log_.add("dialogDefaultExtension " + gbk::toUtf8(value));
}

void CommonDialog::setTitle(const Text &value)
{
    title = value;
    log_.add("dialogTitle " + gbk::toUtf8(value));
}

// Unlike editText, this clears the undo history and remembers nothing.
void RichEditor::setText(Text text)
{
    content = text;
    selectionStartByte = 0;
    selectionLengthBytes = 0;
    undoTexts.clear();
    log_.add("editorSetText " + gbk::toUtf8(text));
}

std::unique_ptr<platform::TextSource> RichEditor::textSource() const
{
    return std::make_unique<platform::MemoryTextSource>(content);
}

// openEdits counts nested groups; only the outermost one resets the flag so the group remembers a
// single undo state.
void RichEditor::beginEdit()
{
    if (openEdits++ == 0)
        groupRemembered_ = false;
}

// Inside a group only the first change saves the content; outside, every change does. Two editText
// calls in one group leave one entry, the text before the first.
void RichEditor::rememberForUndo()
{
    if (openEdits > 0) {
        if (groupRemembered_)
            return;
        groupRemembered_ = true;
    }
    undoTexts.push_back(content);
}

void RichEditor::editText(const Text &text)
{
    rememberForUndo();
    content = text;
    selectionStartByte = 0;
    selectionLengthBytes = 0;
    log_.add("editorEditText " + gbk::toUtf8(text));
}

void RichEditor::undo()
{
    // The undo is logged even when there is nothing to undo.
    log_.add("editorUndo");
    if (undoTexts.empty())
        return;
    content = undoTexts.back();
    undoTexts.pop_back();
}

void RichEditor::deleteSelection()
{
    rememberForUndo();
    log_.add("editorDeleteSelection");
    // The length is never past the end, as setSelectionLength clamps it.
    content.erase(static_cast<size_t>(selectionStartByte), static_cast<size_t>(selectionLengthBytes));
    selectionLengthBytes = 0;
}

// One more than the number of newlines: empty text gives 1, "a\r\nb" gives 2.
int RichEditor::lineCount() const { return 1 + static_cast<int>(std::count(content.begin(), content.end(), '\n')); }

void RichEditor::setSelectionLength(int length)
{
    // Clamped to the bytes after the start: 10 bytes of content, start 4 and length 20 give 6,
    // while the log keeps 20.
    selectionLengthBytes = std::min(length, static_cast<int>(content.size()) - selectionStartByte);
    log_.add("editorSetSelectionLength " + std::to_string(length));
}

void RichEditor::setFontFormat(const platform::FontSpec &format)
{
    fontFormats.push_back(format);
    log_.add("editorSetFontFormat " + gbk::toUtf8(format.fontName) + " " + std::to_string(format.fontSize));
}

void RichEditor::setColourFormat(const platform::FontSpec &format)
{
    colourFormats.push_back(format);
    log_.add("editorSetColourFormat " + gbk::toUtf8(format.fontName) + " " + std::to_string(format.fontSize));
}

void RichEditor::setBackgroundColour(platform::Colour colour)
{
    background = colour;
    log_.add("editorSetBackgroundColour " + std::to_string(colour));
}

void RichEditor::notifySelection(int mask) { log_.add("editorNotifySelection " + std::to_string(mask)); }

bool CommonDialog::open()
{
    // Indexed by the kind's value, in the enum's order open, save, font.
    static const char *const kinds[] = {"open", "save", "font"};
    log_.add(std::string("openCommonDialog ") + kinds[static_cast<int>(kind)]);
    if (answers.empty())
        throw std::logic_error("common dialog shown with no scripted answer");
    // The answer stays in current, so the handler can read the chosen file or font after the
    // dialog returns.
    current = answers.front();
    answers.pop_front();
    return current.confirmed;
}

bool ColourDialog::show()
{
    log_.add("showColourDialog");
    // Returns the test's fixed choice; nothing is queued.
    return confirms;
}

Gui::Gui(CallLog &log)
    : editorControl(log),
      voiceBoxControl(log),
      statusBarControl(log),
      commonDialogControl(log),
      colourDialogControl(log),
      log_(log)
{
    // Part 0 starts with a preset text, so a test can see whether the program ever set it.
    statusBarControl.parts[0] = gbkText("行 0               文本长度 0");
}

void Gui::registerExitRoutine(platform::Handler routine)
{
    exitRoutines.push_back(std::move(routine));
    log_.add("registerExitRoutine");
}

void Gui::loadStartWindow(platform::WindowId, const platform::WindowBindings &windowBindings)
{
    log_.add("loadStartWindow");
    // created runs before windowShown is logged, so its calls come first in the log.
    bindings = windowBindings;
    if (bindings.created)
        bindings.created();
    log_.add("windowShown");
}

void Gui::runMessageLoop()
{
    log_.add("runMessageLoop");
    // Lets a test act as the user while the loop runs; otherwise the loop returns at once.
    if (whileTheLoopRuns)
        whileTheLoopRuns();
}

void Gui::exitProgram(int code)
{
    log_.add("exitProgram " + std::to_string(code));
    // The code is recorded before the exit routines run, in the order they were registered.
    exitCode = code;
    for (const platform::Handler &routine : exitRoutines)
        routine();
}

// Copies a template form for a new window; members not in the list, pendingFetch among them, are
// not copied from the template.
FormWindow::FormWindow(const FormWindow &other)
    : platform::FormWindow(),
      menuChoices(other.menuChoices),
      window(other.window),
      bindings(other.bindings),
      texts(other.texts),
      combos(other.combos),
      lists(other.lists),
      dates(other.dates),
      windowHeight(other.windowHeight),
      windowState(other.windowState),
      menuStates(other.menuStates),
      linkTargets(other.linkTargets),
      htmls(other.htmls),
      log_(other.log_)
{}

const char *windowName(platform::WindowId window)
{
    switch (window) {
    case platform::WindowId::Main: return "main";
    case platform::WindowId::Find: return "find";
    case platform::WindowId::Replace: return "replace";
    case platform::WindowId::GoToLine: return "goToLine";
    case platform::WindowId::Update: return "update";
    case platform::WindowId::PasswordKeeper: return "passwordKeeper";
    case platform::WindowId::EditEntry: return "editEntry";
    case platform::WindowId::Memo: return "memo";
    }
    // Values outside the listed enumerators are logged as "?".
    return "?";
}

void FormWindow::requireControl(const std::string &control, std::initializer_list<platform::ControlKind> kinds) const
{
    // A form with no window id, as the blank one loadWindow makes before setting it, is not
    // checked.
    if (!window)
        return;
    for (const platform::FormControl &known : platform::formControls(*window)) {
        if (known.name == control && std::find(kinds.begin(), kinds.end(), known.kind) != kinds.end())
            return;
    }
    // Throws when the form has no control of that name and kind.
    throw std::logic_error("the form of the " + std::string(windowName(*window)) + " window has no control \"" + control
                           + "\" of the kind asked for");
}

Text FormWindow::controlText(const std::string &control) const
{
    requireControl(control, kTextControls);
    // Text set on the control comes first, then a combo box's current item, else empty text.
    auto text = texts.find(control);
    if (text != texts.end())
        return text->second;
    if (auto combo = combos.find(control); combo != combos.end())
        return combo->second.itemText(combo->second.current);
    return {};
}

void FormWindow::setControlText(const std::string &control, const Text &text)
{
    requireControl(control, kTextControls);
    log_.add("setControlText " + control + " " + gbk::toUtf8(text));
    texts[control] = text;
}

platform::ComboBox &FormWindow::comboBox(const std::string &control)
{
    requireControl(control, {platform::ControlKind::ComboBox});
    // Builds the combo box on first use and returns the same one after.
    return combos.try_emplace(control, log_).first->second;
}

platform::ListView &FormWindow::listView(const std::string &control)
{
    requireControl(control, {platform::ControlKind::ListView});
    return lists.try_emplace(control, log_).first->second;
}

platform::DateBox &FormWindow::dateBox(const std::string &control)
{
    requireControl(control, {platform::ControlKind::DateBox});
    // A date box is default-constructed on first use.
    return dates[control];
}

void FormWindow::setOuterHeight(int height)
{
    log_.add("setWindowHeight " + std::to_string(height));
    windowHeight = height;
}

const char *menuName(platform::MenuId menu)
{
    switch (menu) {
    case platform::MenuId::Edit: return "edit";
    case platform::MenuId::Tray: return "tray";
    case platform::MenuId::OpenAddress: return "openAddress";
    }
    return "?";
}

void FormWindow::popUpMenu(platform::MenuId menu, int x, int y)
{
    log_.add(std::string("popUpMenu ") + menuName(menu) + " " + std::to_string(x) + "," + std::to_string(y));
    // Takes the next scripted choice; an empty string dismisses the menu without choosing, and no
    // queued choice leaves it shown with nothing done.
    if (menuChoices.empty())
        return;
    const std::string choice = menuChoices.front();
    menuChoices.pop_front();
    if (!choice.empty())
        bindings.menuItems.at(gbkText(choice))();
}

void FormWindow::setMenuState(platform::MenuId menu, int state)
{
    log_.add(std::string("setMenuState ") + menuName(menu) + " " + std::to_string(state));
    menuStates[menu] = state;
}

void FormWindow::setLinkTarget(const std::string &control, const Text &target)
{
    requireControl(control, {platform::ControlKind::Link});
    log_.add("setLinkTarget " + control + " " + gbk::toUtf8(target));
    linkTargets[control] = target;
}

void FormWindow::setHtml(const std::string &control, const Text &html)
{
    requireControl(control, {platform::ControlKind::HtmlView});
    log_.add("setHtml " + control);
    htmls[control] = html;
}

void FormWindow::fetchWebPage(const Text &address, std::size_t byteLimit,
                              std::function<void(const platform::WebPage &)> answer)
{
    log_.add("fetchWebPage " + gbk::toUtf8(address) + " " + std::to_string(byteLimit));
    // Only one fetch waits; a second before the answer replaces the first.
    pendingFetch = Fetch{address, byteLimit, std::move(answer)};
}

void FormWindow::answerFetch(const platform::WebPage &page)
{
    if (!pendingFetch)
        throw std::logic_error("no fetch is waiting for an answer");
    // Moved out and cleared before the call, so the callback may start another fetch without it
    // being wiped.
    auto answer = std::move(pendingFetch->answer);
    pendingFetch.reset();
    answer(page);
}

int ListView::insertRow()
{
    rows.emplace_back();
    // The new row's index.
    return static_cast<int>(rows.size()) - 1;
}

void ListView::setCellText(int row, int column, const Text &text)
{
    // Bad rows and negative columns are ignored; a column past the row's end grows the row.
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    TextArray &cells = rows[static_cast<size_t>(row)];
    if (cells.size() <= static_cast<size_t>(column))
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = text;
}

Text ListView::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const TextArray &cells = rows[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : Text();
}

void ListView::deleteRow(int row)
{
    // Logged even when the row is out of range.
    log_.add("deleteListRow " + std::to_string(row));
    if (row < 0 || row >= rowCount())
        return;
    rows.erase(rows.begin() + row);
    // The selection follows its row: with row 3 selected, deleting row 1 selects row 2 and
    // deleting row 3 leaves -1.
    if (selected == row)
        selected = -1;
    else if (selected > row)
        --selected;
}

void GuiThreadPost::post(platform::Handler routine)
{
    std::lock_guard lock(mutex_);
    // After detach, posted routines are counted as dropped instead of queued.
    if (attached_)
        queue_.push_back(std::move(routine));
    else
        ++dropped_;
}

void GuiThreadPost::detach()
{
    std::lock_guard lock(mutex_);
    attached_ = false;
    // Routines still queued never run and count as dropped.
    dropped_ += static_cast<int>(queue_.size());
    queue_.clear();
}

int GuiThreadPost::runPosted()
{
    std::deque<platform::Handler> now;
    {
        std::lock_guard lock(mutex_);
        // The queue is swapped out under the lock and run outside it, so a routine can post again
        // without deadlock; those posts wait for the next call.
        now.swap(queue_);
    }
    for (platform::Handler &routine : now)
        routine();
    return static_cast<int>(now.size());
}

int GuiThreadPost::dropped() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Scripts are queued per window and each loadWindow takes the oldest.
void Gui::whileOpen(platform::WindowId window, UserScript script) { userScripts[window].push_back(std::move(script)); }

// Like the real call, this returns only once the window is gone: the user's
// script runs in between, and anything the handler does after the call sees
// the window closed.
void Gui::loadWindow(platform::WindowId window, const platform::WindowBindings &windowBindings)
{
    log_.add(std::string("loadWindow ") + windowName(window));
    auto script = userScripts.find(window);
    // Opening a window the test did not script is an error.
    if (script == userScripts.end() || script->second.empty())
        throw std::logic_error(std::string("window loaded with no user script: ") + windowName(window));
    UserScript user = std::move(script->second.front());
    script->second.pop_front();

    auto form = formTemplates.find(window);
    // A copy of the window's template if one is given, else a blank form sharing the log.
    auto opened = std::make_unique<FormWindow>(form != formTemplates.end() ? form->second : FormWindow(log_));
    opened->window = window;
    opened->bindings = windowBindings;
    FormWindow &open = *opened;
    // Closes any open instance first, so reopening a window replaces it.
    closeSideWindow(window);
    openWindows.emplace(window, std::move(opened));
    openOrder.push_back(window);

    if (open.bindings.created)
        open.bindings.created();
    // The created handler may already have closed the window, and then the script is skipped.
    if (isOpen(window))
        user(open);
    // Still open after the script means the user closed it through the frame, which is logged.
    if (isOpen(window)) {
        log_.add(std::string("closeByFrame ") + windowName(window));
        closeSideWindow(window);
    }
}

FormWindow &Gui::openForm(platform::WindowId window)
{
    auto open = openWindows.find(window);
    if (open == openWindows.end())
        throw std::logic_error(std::string("the window is not open: ") + windowName(window));
    return *open->second;
}

platform::FormWindow &Gui::formWindow(platform::WindowId window) { return openForm(window); }

void Gui::closeSideWindow(platform::WindowId window)
{
    auto open = openWindows.find(window);
    if (open == openWindows.end())
        return;
    // Detached so routines posted to this window afterwards are dropped rather than run.
    open->second->post->detach();
    // The window's own code may still be running: it goes once the call
    // that loaded it has returned.
    closedWindows.push_back(std::move(open->second));
    openWindows.erase(open);
    // Removing it from the order lets topWindow fall back to the previous window.
    std::erase(openOrder, window);
}

void Gui::destroyWindow(platform::WindowId window)
{
    log_.add(std::string("destroyWindow ") + windowName(window));
    // The main window is only marked destroyed and its destroyed handler run; side windows stay
    // open.
    if (window == platform::WindowId::Main) {
        mainWindowDestroyed = true;
        if (bindings.destroyed)
            bindings.destroyed();
        return;
    }
    closeSideWindow(window);
}

// The most recently opened window still open, or null when none is.
FormWindow *Gui::topWindow() { return openOrder.empty() ? nullptr : openWindows.at(openOrder.back()).get(); }

int Gui::runPostedRoutines()
{
    int ran = 0;
    // Posts are gathered first because the routines may open or close windows, and openWindows
    // would change mid-loop; the shared pointers keep each post alive.
    std::vector<std::shared_ptr<GuiThreadPost>> posts;
    for (auto &[window, open] : openWindows)
        posts.push_back(open->post);
    for (auto &post : posts)
        ran += post->runPosted();
    return ran;
}

void Gui::setTrayIcon(const ByteSet &icon, const Text &tip)
{
    log_.add("setTrayIcon " + icon + " " + gbk::toUtf8(tip));
    // An empty icon removes it and clears the tip; each non-empty icon counts as one more set.
    if (icon.empty()) {
        trayTip.reset();
    } else {
        trayTip = tip;
        ++trayIconSets;
    }
}

int Gui::mouseX() const
{
    log_.add("mouseX");
    return mouse.left;
}

int Gui::mouseY() const
{
    log_.add("mouseY");
    return mouse.top;
}

void Gui::setWindowShown(bool shown)
{
    visible = shown;
    // Records how many opacities had been set at that moment, so tests see where in a fade the
    // window was shown or hidden.
    shownChanges.push_back({shown, opacities.size()});
    log_.add(shown ? "show" : "hide");
}

platform::Rect Gui::controlRect(platform::LayoutControl control) const { return controls.at(control); }

void Gui::setControlRect(platform::LayoutControl control, const platform::Rect &rect) { controls[control] = rect; }

void Gui::pressKey(const std::string &control, int keyCode, int keyState)
{
    FormWindow *top = topWindow();
    // Keys go only to side windows; the main window has no key path here.
    if (!top)
        throw std::logic_error("no side window is open to take the key");
    auto handler = top->bindings.keyPresses.find(control);
    if (handler == top->bindings.keyPresses.end())
        throw std::logic_error("the window taking input has no key handler on " + control);
    auto run = handler->second; // the handler may close its window
    run(keyCode, keyState);
}

void Gui::rightClick(const std::string &control)
{
    FormWindow *top = topWindow();
    if (!top)
        throw std::logic_error("no side window is open to take the click");
    auto run = top->bindings.rightClicks.at(control);
    run();
}

platform::MessageAnswer Gui::messageBox(const Text &text, platform::MessageButtons buttons, const Text &title)
{
    // Logged and recorded before the script check, so the box shows in the log even when it
    // throws.
    log_.add("messageBox " + gbk::toUtf8(text));
    messageTitles.push_back(title);
    messageButtons.push_back(buttons);
    if (scriptedAnswers.empty())
        throw std::logic_error("message box shown with no scripted answer: " + gbk::toUtf8(text));
    platform::MessageAnswer answer = scriptedAnswers.front();
    scriptedAnswers.pop_front();
    return answer;
}

void Gui::popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y)
{
    // Logged as "mouse" unless both coordinates are given.
    std::string where = x && y ? std::to_string(*x) + "," + std::to_string(*y) : "mouse";
    log_.add(std::string("popUpMenu ") + menuName(menu) + " " + where);
}

void Gui::clickButton(const std::string &name)
{
    // The top side window takes the click; with none open, the main window's binding runs, and an
    // unknown name throws.
    if (FormWindow *top = topWindow()) {
        auto run = top->bindings.buttonClicks.at(name); // the handler may close its window
        run();
        return;
    }
    bindings.buttonClicks.at(name)();
}

void Gui::chooseMenuItem(const std::string &utf8Caption)
{
    if (FormWindow *top = topWindow()) {
        // Captions are written in UTF-8 and converted to GBK to match the bindings' keys.
        auto run = top->bindings.menuItems.at(gbkText(utf8Caption));
        run();
        return;
    }
    bindings.menuItems.at(gbkText(utf8Caption))();
}

} // namespace fake
