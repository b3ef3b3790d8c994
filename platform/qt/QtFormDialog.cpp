/*
 * Builds the program's side windows from their uic forms and lets the platform layer reach their
 * controls by form name. makeFormDialog picks the form for a window kind, fromForm sets it up on a
 * new FormDialog, gives the controls their starting values and places the window, and bind then
 * hands the window's handlers to a FormBinder. Every control lookup goes through requireControl,
 * so a handler that names a control the form lacks ends the program. The combo box, list view and
 * date box adapters are made on first use and kept per control name for as long as the window
 * lives.
 */
#include "QtFormDialog.h"

#include "QtFormBinder.h"
#include "QtFormControl.h"
#include "QtForms.h"
#include "QtOuterSize.h"
#include "QtText.h"
#include "ui_EditEntryWindow.h"
#include "ui_FindWindow.h"
#include "ui_GoToLineWindow.h"
#include "ui_MemoWindow.h"
#include "ui_PasswordKeeperWindow.h"
#include "ui_ReplaceWindow.h"
#include "ui_UpdateWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTreeWidget>

#include <limits>

namespace qtgui {
namespace {

template <typename Form>
std::unique_ptr<FormDialog> fromForm(QWidget *parent, Form &form)
{
    auto dialog = std::make_unique<FormDialog>(parent);
    // The order matters: setupUi fills the dialog with the form's widgets and size, startControls
    // then walks those children, and only after both is the window sized from the form's size and
    // its frame placed at kFormPosition.
    form.setupUi(dialog.get());
    dialog->startControls();
    OuterSize::apply(dialog.get(), dialog->size(), kFormPosition);
    return dialog;
}

// Gives the object name each menu has in the forms; menu() searches the dialog's children by that
// name, so on a form without that menu popUpMenu and setMenuState do nothing.
const char *menuName(platform::MenuId menu)
{
    switch (menu) {
    case platform::MenuId::Edit: return "editMenu";
    case platform::MenuId::Tray: return "trayMenu";
    case platform::MenuId::OpenAddress: return "openAddressMenu";
    }
    return "";
}

bool isWebAddress(const QUrl &url)
{
    // Only a valid http or https address is fetched; a file address or any other scheme gets an
    // empty page instead.
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

FormDialog::FormDialog(QWidget *parent) : QDialog(parent), post_(std::make_shared<GuiThreadPost>(this)) {}

// post_ may be shared with whoever posts routines and can outlive the window, so it is detached
// here and no routine is queued on a receiver being deleted.
FormDialog::~FormDialog() { post_->detach(); }

template <typename Widget>
Widget &FormDialog::require(const std::string &control, platform::ControlKind kind) const
{
    // requireControl has already checked the kind, so this cast relies on each ControlKind being
    // backed by the widget class the caller names, such as QComboBox for ComboBox.
    return static_cast<Widget &>(requireControl(*this, control, {kind}));
}

QWidget &FormDialog::requireTextControl(const std::string &control) const
{
    using enum platform::ControlKind;
    return requireControl(*this, control, {EditBox, ComboBox, TextBox, Link});
}

Text FormDialog::controlText(const std::string &control) const
{
    QWidget &widget = requireTextControl(control);
    if (auto *edit = qobject_cast<QLineEdit *>(&widget))
        return fromQString(edit->text());
    if (auto *box = qobject_cast<QComboBox *>(&widget))
        return fromQString(box->currentText());
    if (auto *multiLine = qobject_cast<QPlainTextEdit *>(&widget))
        return fromQString(multiLine->toPlainText());
    // Whatever is not a line edit, combo box or plain text edit is taken for a label, the widget
    // behind a Link control.
    return fromQString(static_cast<QLabel &>(widget).text());
}

void FormDialog::setControlText(const std::string &control, const Text &text)
{
    QWidget &widget = requireTextControl(control);
    if (auto *edit = qobject_cast<QLineEdit *>(&widget))
        edit->setText(toQString(text));
    else if (auto *box = qobject_cast<QComboBox *>(&widget); box && box->isEditable())
        box->setCurrentText(toQString(text));
    else if (box)
        // A box the user cannot type into shows one of its items or nothing.
        box->setCurrentIndex(box->findText(toQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
    else if (auto *multiLine = qobject_cast<QPlainTextEdit *>(&widget))
        multiLine->setPlainText(toQString(text));
    else
        static_cast<QLabel &>(widget).setText(toQString(text));
}

platform::ComboBox &FormDialog::comboBox(const std::string &control)
{
    // operator[] makes an empty slot for a new name. The adapter is made once and the same object
    // is returned on every later call, so references handed out stay valid while the window lives.
    auto &adapter = comboBoxes_[control];
    if (!adapter)
        adapter = std::make_unique<ComboBox>(&require<QComboBox>(control, platform::ControlKind::ComboBox));
    return *adapter;
}

platform::ListView &FormDialog::listView(const std::string &control)
{
    auto &adapter = listViews_[control];
    if (!adapter)
        adapter = std::make_unique<ListView>(&require<QTreeWidget>(control, platform::ControlKind::ListView));
    return *adapter;
}

platform::DateBox &FormDialog::dateBox(const std::string &control)
{
    auto &adapter = dateBoxes_[control];
    if (!adapter)
        adapter = std::make_unique<DateBox>(&require<QDateEdit>(control, platform::ControlKind::DateBox));
    return *adapter;
}

int FormDialog::outerHeight() const { return OuterSize::of(this).height(); }

void FormDialog::setOuterHeight(int height) { OuterSize::setHeight(this, height); }

platform::WindowState FormDialog::state() const { return windowStateOf(*this); }

QMenu *FormDialog::menu(platform::MenuId menu) const { return findChild<QMenu *>(QString::fromLatin1(menuName(menu))); }

void FormDialog::popUpMenu(platform::MenuId menuId, int x, int y)
{
    // exec blocks in the menu's own event loop until it closes, and x and y are taken as global
    // screen coordinates.
    if (QMenu *popUp = menu(menuId))
        popUp->exec(QPoint(x, y));
}

void FormDialog::setMenuState(platform::MenuId menuId, int state)
{
    if (QMenu *popUp = menu(menuId))
        popUp->setProperty("state", state);
}

void FormDialog::setLinkTarget(const std::string &control, const Text &target)
{
    auto *label = &require<QLabel>(control, platform::ControlKind::Link);
    // The caption is the form's; only the target is the program's.
    QVariant caption = label->property("caption");
    // The first call stores the form's text as the caption property. Later calls therefore wrap
    // that same caption, not the link markup the label now holds.
    if (!caption.isValid()) {
        caption = label->text();
        label->setProperty("caption", caption);
    }
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    // The target and the caption are both HTML-escaped, so a quote or angle bracket stays inside
    // the href or the link text: a target a"b becomes a&quot;b.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(toQString(target).toHtmlEscaped(), caption.toString().toHtmlEscaped()));
}

void FormDialog::setHtml(const std::string &control, const Text &html)
{
    require<QTextBrowser>(control, platform::ControlKind::HtmlView).setHtml(toQString(html));
}

// The network manager is the window's child: a page that arrives after the
// window has gone has nobody left to answer.
void FormDialog::fetchWebPage(const Text &address, std::size_t byteLimit,
                              std::function<void(const platform::WebPage &)> answer)
{
    const QUrl url(toQString(address));
    // A rejected address still gets an answer, but through the event queue. The answer therefore
    // never runs inside the caller's own call, just as a real fetch's would not.
    if (!isWebAddress(url)) {
        QMetaObject::invokeMethod(
            this, [answer] { answer(platform::WebPage()); }, Qt::QueuedConnection);
        return;
    }
    // One network manager serves every fetch of the window: it is made on the first fetch and
    // found again as a child afterwards.
    auto *network = findChild<QNetworkAccessManager *>();
    if (!network)
        network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // Redirects are followed only where they do not step down from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network->get(request);
    // The page is shared by the two handlers: readyRead fills it and finished hands it over.
    auto page = std::make_shared<platform::WebPage>();
    connect(reply, &QNetworkReply::readyRead, reply, [reply, page, byteLimit] {
        // Reads at most what is left under the limit; a limit of 1000 with 900 bytes held asks for
        // 100. If bytes still wait once the limit is reached, the page is marked cut short and the
        // download is aborted.
        const QByteArray more = reply->read(static_cast<qint64>(byteLimit - page->body.size()));
        page->body.append(more.constData(), static_cast<size_t>(more.size()));
        if (page->body.size() >= byteLimit && reply->bytesAvailable() > 0) {
            page->cutShort = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, page, answer] {
        // An aborted reply finishes with an error, so a page cut short at the limit still counts
        // as reached.
        page->reached = reply->error() == QNetworkReply::NoError || page->cutShort;
        page->contentType = fromQString(reply->header(QNetworkRequest::ContentTypeHeader).toString());
        // deleteLater, since the reply is still in the middle of emitting this signal.
        reply->deleteLater();
        answer(*page);
    });
}

void FormDialog::startControls()
{
    for (QDateEdit *edit : findChildren<QDateEdit *>())
        edit->setDate(QDate::currentDate());
    // A box that takes typed text keeps its list as the form or the program
    // fills it: Enter does not add what was typed.
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setInsertPolicy(QComboBox::NoInsert);
    // A line edit would cut what is typed, pasted or set at 32,767
    // characters; the program takes every text whole. (A date box makes
    // its own text.)
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            edit->setMaxLength(std::numeric_limits<int>::max());
    }
    // Forms give a list's column widths as a property of their own, since
    // the form format keeps none per column.
    for (QTreeWidget *list : findChildren<QTreeWidget *>()) {
        // The property is a comma list such as "120, 80,200": each part is trimmed, so columns 0,
        // 1 and 2 get 120, 80 and 200. Empty parts are dropped before counting, so "120,,80" gives
        // column 1 the width 80, and a part that is not a number gives width 0.
        const QStringList widths = list->property("columnWidths").toString().split(u',', Qt::SkipEmptyParts);
        for (int column = 0; column < widths.size(); ++column)
            list->setColumnWidth(column, widths[column].trimmed().toInt());
    }
}

void FormDialog::bind(const platform::WindowBindings &bindings)
{
    // The binder gets the window and the form's object name; nothing here keeps the pointer.
    auto *binder = new FormBinder(*this, objectName().toStdString());
    binder->bind(bindings);
}

std::unique_ptr<FormDialog> makeFormDialog(platform::WindowId window, QWidget *parent)
{
    switch (window) {
    case platform::WindowId::Find: {
        Ui::FindWindow form;
        // Each form object lives only inside its case. setupUi has already made the widgets as the
        // dialog's children, so they stay with the dialog after the form object goes.
        return fromForm(parent, form);
    }
    case platform::WindowId::Replace: {
        Ui::ReplaceWindow form;
        return fromForm(parent, form);
    }
    case platform::WindowId::GoToLine: {
        Ui::GoToLineWindow form;
        auto dialog = fromForm(parent, form);
        // The line number box starts showing 1; this is set here because the box exists only once
        // setupUi has run.
        form.lineNumberBox->setCurrentText(QStringLiteral("1"));
        return dialog;
    }
    case platform::WindowId::Update: {
        Ui::UpdateWindow form;
        return fromForm(parent, form);
    }
    case platform::WindowId::Memo: {
        Ui::MemoWindow form;
        return fromForm(parent, form);
    }
    case platform::WindowId::PasswordKeeper: {
        Ui::PasswordKeeperWindow form;
        return fromForm(parent, form);
    }
    case platform::WindowId::EditEntry: {
        Ui::EditEntryWindow form;
        return fromForm(parent, form);
    }
    // The main window has no form dialog. It gets null, as does any kind not listed, and
    // loadWindow then opens nothing.
    case platform::WindowId::Main: break;
    }
    return nullptr;
}

} // namespace qtgui
