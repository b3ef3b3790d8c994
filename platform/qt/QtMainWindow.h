#pragma once

#include "QtColourDialog.h"
#include "QtComboBox.h"
#include "QtCommonDialog.h"
#include "QtFadeTimeline.h"
#include "QtRichEditor.h"
#include "QtStatusBar.h"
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
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void bind(const platform::WindowBindings &bindings);
    QMenu *popUpMenu(platform::MenuId menu) const;

    platform::RichEditor &editor() override { return *editor_; }
    platform::ComboBox &voiceBox() override { return *voiceBox_; }
    platform::StatusBar &statusBar() override { return *statusBar_; }
    platform::CommonDialog &commonDialog() override { return commonDialog_; }
    platform::ColourDialog &colourDialog() override { return colourDialog_; }

    // Both are made in turn, at the fade's pace.
    void setOpacity(int opacity) override;
    // Not QWidget::setVisible: Qt calls that itself, from show() and
    // showMinimized() among others.
    void setWindowShown(bool shown) override;
    // Makes a change that goes with the window's fade once the opacities
    // and visibility asked for before it have been shown.
    void afterFade(std::function<void()> change) { fade_.then(std::move(change)); }
    bool isFading() const { return fade_.isPlaying(); }
    // Drops the fade's steps not shown yet.
    void stopFade() { fade_.stop(); }
    platform::WindowState state() const override;
    int outerWidth() const override;
    int outerHeight() const override;
    platform::Rect controlRect(platform::LayoutControl control) const override;
    void setControlRect(platform::LayoutControl control, const platform::Rect &rect) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createStatusParts();
    void enablePopUpMenuShortcuts();
    void bindEditorEvents(const platform::WindowBindings &bindings);
    QWidget *layoutWidget(platform::LayoutControl control) const;
    void showOrHide(bool shown);

    std::unique_ptr<Ui::MainWindow> ui_;
    std::unique_ptr<RichEditor> editor_;
    std::unique_ptr<ComboBox> voiceBox_;
    std::unique_ptr<StatusBar> statusBar_;
    CommonDialog commonDialog_;
    ColourDialog colourDialog_;
    std::function<bool(int, int)> editorKeyReleased_;
    std::function<void(int, int, int)> editorRightClick_;
    std::function<bool()> canClose_;
    std::function<void(int)> trayEvent_;
    platform::Handler positionChanged_;
    // Without a system tray the window is minimised instead of hidden, and
    // coming back from the taskbar fades it in as the tray icon would.
    bool minimisedForTray_ = false;
    FadeTimeline fade_{*this};
};

} // namespace qtgui
