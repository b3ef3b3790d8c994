/*
 * Qt Test case that builds each of the program's forms for real and checks it against the handler
 * bindings and the control list kept per window. For every window in kEveryWindow, data-driven
 * slots check that each bound name is found in the form, that each listed control is there with
 * its kind, and that each control bound to a click, key or right-click handler is listed with a
 * kind fitting that event. A last slot adds names the main form lacks and expects exactly those
 * reported.
 */
#include "QtFormBinder.h"
#include "QtFormControl.h"
#include "QtFormDialog.h"
#include "QtMainWindow.h"
#include "app/WindowCatalogue.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"

#include <QTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(platform::WindowId)

namespace {

struct NamedWindow {
    const char *name;
    platform::WindowId window;
};

// Rows for the data-driven slots; a window not named here goes unchecked.
const NamedWindow kEveryWindow[] = {
    {"main", platform::WindowId::Main},           {"find", platform::WindowId::Find},
    {"replace", platform::WindowId::Replace},     {"goToLine", platform::WindowId::GoToLine},
    {"update", platform::WindowId::Update},       {"passwordKeeper", platform::WindowId::PasswordKeeper},
    {"editEntry", platform::WindowId::EditEntry}, {"memo", platform::WindowId::Memo},
};

bool bindsAnything(const platform::WindowBindings &bindings)
{
    // A set created handler counts as a binding even though it names nothing.
    return !bindings.menuItems.empty() || !bindings.buttonClicks.empty() || !bindings.keyPresses.empty()
           || !bindings.rightClicks.empty() || bindings.created;
}

std::unique_ptr<QWidget> makeForm(platform::WindowId window)
{
    // Only the main window is built directly; the others come from makeFormDialog, which may give
    // null for a window without a form.
    if (window == platform::WindowId::Main)
        return std::make_unique<qtgui::MainWindow>();
    return qtgui::makeFormDialog(window, nullptr);
}

QStringList toStrings(const std::vector<std::string> &names)
{
    QStringList strings;
    for (const std::string &name : names)
        strings << QString::fromStdString(name);
    return strings;
}

} // namespace

// Handlers are bound to captions and control names of the forms; a name that
// a form lacks would leave a command dead.
class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void everyBoundNameIsInItsForm_data()
    {
        QTest::addColumn<platform::WindowId>("window");
        for (const NamedWindow &named : kEveryWindow)
            QTest::newRow(named.name) << named.window;
    }

    void everyBoundNameIsInItsForm()
    {
        QFETCH(platform::WindowId, window);
        const platform::WindowBindings bindings = bindingsOf(window);
        std::unique_ptr<QWidget> form = makeForm(window);
        // A window without a form passes only when nothing is bound for it.
        if (!form) {
            QVERIFY2(!bindsAnything(bindings), "a window with handlers has no form");
            return;
        }
        // An empty list means every bound caption and control name was found in the form.
        QCOMPARE(toStrings(qtgui::FormBinder::unmatchedNames(*form, bindings)), QStringList());
    }

    // The one list of the controls the handlers reach by name: each is in
    // its form, of its kind.
    void everyListedControlIsInItsForm_data() { everyBoundNameIsInItsForm_data(); }

    void everyListedControlIsInItsForm()
    {
        QFETCH(platform::WindowId, window);
        std::unique_ptr<QWidget> form = makeForm(window);
        // Unlike the first check, every window here must have a form.
        QVERIFY(form);
        QStringList missing;
        for (const platform::FormControl &control : platform::formControls(window)) {
            // The control must be found under its name with its listed kind; a name present with
            // another kind counts as missing.
            if (!qtgui::findControl(*form, control.name, {control.kind}))
                missing << QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
        }
        QCOMPARE(missing, QStringList());
    }

    // The names the handlers bind are in that list too, so that it holds
    // every control name they use.
    void everyBoundControlIsListed_data() { everyBoundNameIsInItsForm_data(); }

    void everyBoundControlIsListed()
    {
        QFETCH(platform::WindowId, window);
        const platform::WindowBindings bindings = bindingsOf(window);
        QStringList unlisted;
        // A name counts as listed only if its entry's kind is one the event allows, e.g. a key
        // press on a ListView entry is reported.
        const auto check = [&](const std::string &name, std::initializer_list<platform::ControlKind> kinds) {
            const auto listed = platform::formControls(window);
            const bool found = std::any_of(listed.begin(), listed.end(), [&](const platform::FormControl &control) {
                return control.name == name && std::find(kinds.begin(), kinds.end(), control.kind) != kinds.end();
            });
            if (!found)
                unlisted << QString::fromStdString(name);
        };
        using enum platform::ControlKind;
        // Menu items are left out, as they are bound by caption rather than by control name.
        for (const auto &[name, handler] : bindings.buttonClicks)
            check(name, {Button});
        for (const auto &[name, handler] : bindings.keyPresses)
            check(name, {EditBox, ComboBox, TextBox});
        for (const auto &[name, handler] : bindings.rightClicks)
            check(name, {ListView});
        QCOMPARE(unlisted, QStringList());
    }

    void aNameTheFormLacksIsFound()
    {
        qtgui::MainWindow form;
        platform::WindowBindings bindings = bindingsOf(platform::WindowId::Main);
        bindings.menuItems[gbkText("另存为")] = [] {};
        bindings.buttonClicks["stopButton"] = [] {};
        // The main form has a readButton, so this key-press binding must not be reported, though a
        // button takes no key presses.
        bindings.keyPresses["readButton"] = [](int, int) {};
        bindings.rightClicks["voiceList"] = [] {};
        // Expected in the order the bindings are checked: menu items, button clicks, then right
        // clicks.
        QCOMPARE(toStrings(qtgui::FormBinder::unmatchedNames(form, bindings)),
                 QStringList({"另存为", "stopButton", "voiceList"}));
    }
};

QTEST_MAIN(BindingTest)
#include "BindingTest.moc"
