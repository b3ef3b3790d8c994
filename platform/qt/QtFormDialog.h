#pragma once

#include "QtComboBox.h"
#include "QtDateBox.h"
#include "QtGuiThreadPost.h"
#include "QtListView.h"
#include "platform/FormControls.h"
#include "platform/Gui.h"

#include <QDialog>

#include <map>
#include <memory>

class QMenu;

namespace qtgui {

// A side window made from its form: a modal dialog whose controls the
// program reaches by their form names.
class FormDialog : public QDialog, public platform::FormWindow {
    Q_OBJECT

public:
    explicit FormDialog(QWidget *parent = nullptr);
    ~FormDialog() override;

    Text controlText(const std::string &control) const override;
    void setControlText(const std::string &control, const Text &text) override;
    platform::ComboBox &comboBox(const std::string &control) override;
    platform::ListView &listView(const std::string &control) override;
    platform::DateBox &dateBox(const std::string &control) override;

    int outerHeight() const override;
    void setOuterHeight(int height) override;
    platform::WindowState state() const override;

    void popUpMenu(platform::MenuId menu, int x, int y) override;
    void setMenuState(platform::MenuId menu, int state) override;

    void setLinkTarget(const std::string &control, const Text &target) override;
    void setHtml(const std::string &control, const Text &html) override;
    void fetchWebPage(const Text &address, std::size_t byteLimit,
                      std::function<void(const platform::WebPage &)> answer) override;

    std::shared_ptr<platform::GuiThreadPost> guiThreadPost() override { return post_; }

    // Gives the controls the values a new window starts with, beyond the
    // form's own: every date box starts on today, and no combo box adds the
    // text typed into it to its list.
    void startControls();
    void bind(const platform::WindowBindings &bindings);

private:
    // The control a handler asks for; a form without it ends the program.
    template <typename Widget>
    Widget &require(const std::string &control, platform::ControlKind kind) const;
    QWidget &requireTextControl(const std::string &control) const;
    QMenu *menu(platform::MenuId menu) const;

    std::map<std::string, std::unique_ptr<ComboBox>> comboBoxes_;
    std::map<std::string, std::unique_ptr<ListView>> listViews_;
    std::map<std::string, std::unique_ptr<DateBox>> dateBoxes_;
    std::shared_ptr<GuiThreadPost> post_;
};

// Makes the window of that kind from its form, sized and placed as the form
// says and ready to show; nothing for a window without a form.
std::unique_ptr<FormDialog> makeFormDialog(platform::WindowId window, QWidget *parent);

} // namespace qtgui
