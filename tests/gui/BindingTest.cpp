#include "QtFormBinder.h"
#include "QtFormDialog.h"
#include "QtMainWindow.h"
#include "app/WindowCatalogue.h"
#include "platform/GbkCodec.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(platform::WindowId)

namespace {

struct NamedWindow {
    const char *name;
    platform::WindowId window;
};

const NamedWindow kEveryWindow[] = {
    {"main", platform::WindowId::Main},           {"find", platform::WindowId::Find},
    {"replace", platform::WindowId::Replace},     {"goToLine", platform::WindowId::GoToLine},
    {"update", platform::WindowId::Update},       {"passwordKeeper", platform::WindowId::PasswordKeeper},
    {"editEntry", platform::WindowId::EditEntry}, {"memo", platform::WindowId::Memo},
};

bool bindsAnything(const platform::WindowBindings &bindings)
{
    return !bindings.menuItems.empty() || !bindings.buttonClicks.empty() || !bindings.keyPresses.empty()
           || !bindings.rightClicks.empty() || bindings.created;
}

std::unique_ptr<QWidget> makeForm(platform::WindowId window)
{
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
        if (!form) {
            QVERIFY2(!bindsAnything(bindings), "a window with handlers has no form");
            return;
        }
        QCOMPARE(toStrings(qtgui::FormBinder::unmatchedNames(*form, bindings)), QStringList());
    }

    void aNameTheFormLacksIsFound()
    {
        qtgui::MainWindow form;
        platform::WindowBindings bindings = bindingsOf(platform::WindowId::Main);
        bindings.menuItems[gbkText("另存为")] = [] {};
        bindings.buttonClicks["stopButton"] = [] {};
        bindings.keyPresses["readButton"] = [](int, int) {};
        bindings.rightClicks["voiceList"] = [] {};
        QCOMPARE(toStrings(qtgui::FormBinder::unmatchedNames(form, bindings)),
                 QStringList({"另存为", "stopButton", "voiceList"}));
    }
};

QTEST_MAIN(BindingTest)
#include "BindingTest.moc"
