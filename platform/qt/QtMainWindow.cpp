#include "QtMainWindow.h"

#include "QtFormBinder.h"
#include "QtForms.h"
#include "QtOuterSize.h"
#include "QtStatusPart.h"
#include "QtText.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>

// Resources of a static library are not registered on their own.
static void registerResources() { Q_INIT_RESOURCE(resources); }

namespace qtgui {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      commonDialog_(this),
      colourDialog_(this)
{
    registerResources();
    ui_->setupUi(this);
    OuterSize::apply(this, size(), kFormPosition);
    editor_ = std::make_unique<RichEditor>(ui_->editor);
    voiceBox_ = std::make_unique<ComboBox>(ui_->voiceBox);
    createStatusParts();
    enablePopUpMenuShortcuts();
    // The status bar hides its size grip while the window is maximised, which
    // would change the window's minimum size. Qt hands a changed minimum to
    // the window manager with the window's current, maximised size, and some
    // window managers then restore the window to that size instead of the one
    // it had. A fixed minimum leaves nothing to hand over.
    setMinimumSize(minimumSizeHint());
}

MainWindow::~MainWindow() = default;

// The form gives the status bar's parts, as properties of its own: their
// widths and the text each shows until the program writes another.
void MainWindow::createStatusParts()
{
    const QStringList widths = ui_->statusBar->property("partWidths").toString().split(u',');
    const QStringList texts = ui_->statusBar->property("partTexts").toStringList();
    StatusPart *parts[StatusBar::kPartCount];
    for (int i = 0; i < StatusBar::kPartCount; ++i) {
        const bool last = i == StatusBar::kPartCount - 1;
        parts[i] = new StatusPart(widths.value(i).trimmed().toInt(), last, ui_->statusBar);
        parts[i]->setObjectName(QStringLiteral("statusPart%1").arg(i));
        parts[i]->setText(texts.value(i));
        ui_->statusBar->addWidget(parts[i]);
    }
    statusBar_ = std::make_unique<StatusBar>(parts);
}

// The edit menu is only a pop-up, yet its hot keys must work while the
// editor has the focus: its actions belong to the window as well, and the
// editor lets the window's shortcuts take the keys it would otherwise handle
// itself (Ctrl+Z, Ctrl+C and so on), so that the menu's handlers run.
void MainWindow::enablePopUpMenuShortcuts()
{
    addActions(ui_->editMenu->actions());
    ui_->editor->installEventFilter(this);
}

void MainWindow::bindEditorEvents(const platform::WindowBindings &bindings)
{
    QPlainTextEdit *edit = ui_->editor;
    if (bindings.editorTextChanged) {
        connect(edit, &QPlainTextEdit::textChanged, this, [this, run = bindings.editorTextChanged] {
            if (!editor_->isFormatting())
                run();
        });
    }
    if (bindings.editorSelectionChanged) {
        connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this, run = bindings.editorSelectionChanged] {
            if (editor_->reportsSelectionChanges())
                run();
        });
    }
    editorKeyReleased_ = bindings.editorKeyReleased;
    editorRightClick_ = bindings.editorRightClick;
    // The right button belongs to the program's own pop-up menu.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->viewport()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui_->editor && event->type() == QEvent::KeyRelease && editorKeyReleased_) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        editorKeyReleased_(keyEvent->key(), static_cast<int>(keyEvent->modifiers()));
    }
    if (watched == ui_->editor->viewport() && event->type() == QEvent::MouseButtonPress && editorRightClick_) {
        auto *mouseEvent = static_cast<QMouseEvent *>(event);
        if (mouseEvent->button() == Qt::RightButton) {
            const QPoint at = mouseEvent->position().toPoint();
            editorRightClick_(static_cast<int>(mouseEvent->button()), at.x(), at.y());
            return true;
        }
    }
    if (watched == ui_->editor && event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        QKeySequence pressed(keyEvent->keyCombination());
        for (QAction *action : ui_->editMenu->actions()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
                return true; // not accepted: the shortcut goes ahead
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::bind(const platform::WindowBindings &bindings)
{
    bindEditorEvents(bindings);
    canClose_ = bindings.canClose;
    trayEvent_ = bindings.trayEvent;
    positionChanged_ = bindings.positionChanged;
    auto *binder = new FormBinder(*this, objectName().toStdString());
    binder->bind(bindings);
}

// A fade asks for 255 opacities inside one handler, which returns at once;
// the window shows them one by one while the event loop runs on.
void MainWindow::setOpacity(int opacity) { fade_.setOpacity(opacity); }

void MainWindow::setWindowShown(bool shown)
{
    fade_.then([this, shown] { showOrHide(shown); });
}

void MainWindow::showOrHide(bool shown)
{
    if (shown) {
        minimisedForTray_ = false;
        if (isMinimized())
            showNormal();
        show();
        raise();
        activateWindow();
        return;
    }
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
    } else {
        minimisedForTray_ = true;
        showMinimized();
    }
}

platform::WindowState MainWindow::state() const { return windowStateOf(*this); }

QWidget *MainWindow::layoutWidget(platform::LayoutControl control) const
{
    switch (control) {
    case platform::LayoutControl::Editor: return ui_->editor;
    case platform::LayoutControl::SpeechBar: return ui_->speechBar;
    case platform::LayoutControl::StatusBar: return ui_->statusBar;
    }
    return nullptr;
}

platform::Rect MainWindow::controlRect(platform::LayoutControl control) const
{
    const QRect r = layoutWidget(control)->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void MainWindow::setControlRect(platform::LayoutControl control, const platform::Rect &rect)
{
    layoutWidget(control)->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (canClose_ && !canClose_())
        event->ignore();
    else
        event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (minimisedForTray_ && !isMinimized()) {
        minimisedForTray_ = false;
        if (trayEvent_)
            trayEvent_(platform::kTrayShowWindow);
    }
    if (positionChanged_)
        positionChanged_();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (positionChanged_)
        positionChanged_();
}

int MainWindow::outerWidth() const { return OuterSize::of(this).width(); }

int MainWindow::outerHeight() const { return OuterSize::of(this).height(); }

QMenu *MainWindow::popUpMenu(platform::MenuId menu) const
{
    switch (menu) {
    case platform::MenuId::Edit: return ui_->editMenu;
    case platform::MenuId::Tray: return ui_->trayMenu;
    case platform::MenuId::OpenAddress: break;
    }
    return nullptr;
}

} // namespace qtgui
