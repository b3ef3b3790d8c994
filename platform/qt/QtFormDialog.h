#pragma once

#include "QtComboBox.h"
#include "platform/Gui.h"

#include <QDialog>
#include <map>
#include <memory>

namespace qtgui {

// A side window made from its form: a modal dialog whose controls the
// program reaches by their form names.
class FormDialog : public QDialog, public platform::FormWindow {
    Q_OBJECT

public:
    explicit FormDialog(QWidget *parent = nullptr);

    Text controlText(const std::string &control) const override;
    platform::ComboBox &comboBox(const std::string &control) override;

    void bind(const platform::WindowBindings &bindings);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::map<std::string, std::unique_ptr<ComboBox>> comboBoxes_;
    std::map<QObject *, std::function<void(int, int)>> keyHandlers_;
};

// Makes the window of that kind from its form, filled in and ready to show.
std::unique_ptr<FormDialog> makeFormDialog(platform::WindowId window, QWidget *parent);

} // namespace qtgui
