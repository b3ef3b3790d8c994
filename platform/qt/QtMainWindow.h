#pragma once

#include "QtControls.h"
#include "platform/Gui.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class MainWindow;
}
class QMenu;

namespace qtgui {

// The main window made from its form, with its controls seen through the
// platform's control interfaces.
class MainWindow : public QMainWindow, public platform::MainWindowView {
    Q_OBJECT

public:
    static constexpr QPoint kFormPosition{50, 50};
    static constexpr int kStatusPartWidths[StatusBar::kPartCount] = {300, 125, 180};

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void bind(const platform::WindowBindings &bindings);
    QMenu *popUpMenu(platform::MenuId menu) const;

    platform::RichEditor &editor() override { return *editor_; }
    platform::ComboBox &voiceBox() override { return *voiceBox_; }
    platform::StatusBar &statusBar() override { return *statusBar_; }
    platform::CommonDialog &commonDialog() override { return commonDialog_; }
    platform::ColourDialog &colourDialog() override { return colourDialog_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createStatusParts();
    void enablePopUpMenuShortcuts();
    void bindEditorEvents(const platform::WindowBindings &bindings);

    std::unique_ptr<Ui::MainWindow> ui_;
    std::unique_ptr<RichEditor> editor_;
    std::unique_ptr<ComboBox> voiceBox_;
    std::unique_ptr<StatusBar> statusBar_;
    CommonDialog commonDialog_;
    ColourDialog colourDialog_;
    std::function<bool(int, int)> editorKeyReleased_;
    std::function<void(int, int, int)> editorRightClick_;
};

} // namespace qtgui
