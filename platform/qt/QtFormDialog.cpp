#include "QtFormDialog.h"

#include "QtForms.h"
#include "QtText.h"
#include "platform/settings/Settings.h"
#include "ui_FindWindow.h"
#include "ui_GoToLineWindow.h"
#include "ui_ReplaceWindow.h"
#include "ui_UpdateWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>

namespace qtgui {
namespace {

// Key codes as the program's handlers expect them: Enter is 13.
int keyCodeOf(int qtKey)
{
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return platform::kEnterKey;
    return qtKey;
}

QString settingString(const platform::Setting &setting) { return toQString(platform::settingText(setting)); }

QString link(const QString &target, const QString &caption)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), caption.toHtmlEscaped());
}

// The update page is fetched once per opening. An unreachable page leaves
// the view as it is: the window adds no message of its own.
void showUpdatePage(FormDialog &dialog, QTextBrowser *view)
{
    const QUrl address(settingString(platform::kUpdatePageAddressSetting));
    auto *network = new QNetworkAccessManager(&dialog);
    QNetworkReply *reply = network->get(QNetworkRequest(address));
    QObject::connect(reply, &QNetworkReply::finished, view, [reply, view] {
        if (reply->error() == QNetworkReply::NoError)
            view->setHtml(QString::fromUtf8(reply->readAll()));
        reply->deleteLater();
    });
}

template <typename Form>
std::unique_ptr<FormDialog> fromForm(QWidget *parent, Form &form)
{
    auto dialog = std::make_unique<FormDialog>(parent);
    form.setupUi(dialog.get());
    dialog->move(kFormPosition);
    return dialog;
}

} // namespace

FormDialog::FormDialog(QWidget *parent) : QDialog(parent) {}

Text FormDialog::controlText(const std::string &control) const
{
    const QString name = QString::fromStdString(control);
    if (auto *edit = findChild<QLineEdit *>(name))
        return fromQString(edit->text());
    if (auto *box = findChild<QComboBox *>(name))
        return fromQString(box->currentText());
    if (auto *label = findChild<QLabel *>(name))
        return fromQString(label->text());
    return {};
}

platform::ComboBox &FormDialog::comboBox(const std::string &control)
{
    auto &adapter = comboBoxes_[control];
    if (!adapter)
        adapter = std::make_unique<ComboBox>(findChild<QComboBox *>(QString::fromStdString(control)));
    return *adapter;
}

void FormDialog::bind(const platform::WindowBindings &bindings)
{
    bindButtonClicks(*this, bindings.buttonClicks);
    for (const auto &[name, handler] : bindings.keyPresses) {
        QWidget *control = findChild<QWidget *>(QString::fromStdString(name));
        if (!control)
            continue;
        // Keys typed into an editable combo box reach its line edit.
        if (auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
            control = box->lineEdit();
        control->installEventFilter(this);
        keyHandlers_[control] = handler;
    }
}

bool FormDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto handler = keyHandlers_.find(watched); handler != keyHandlers_.end()) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            auto run = handler->second;
            run(keyCodeOf(keyEvent->key()), static_cast<int>(keyEvent->modifiers()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::unique_ptr<FormDialog> makeFormDialog(platform::WindowId window, QWidget *parent)
{
    switch (window) {
    case platform::WindowId::Find: {
        Ui::FindWindow form;
        return fromForm(parent, form);
    }
    case platform::WindowId::Replace: {
        Ui::ReplaceWindow form;
        return fromForm(parent, form);
    }
    case platform::WindowId::GoToLine: {
        Ui::GoToLineWindow form;
        auto dialog = fromForm(parent, form);
        form.lineNumberBox->setCurrentText(QStringLiteral("1"));
        return dialog;
    }
    case platform::WindowId::Update: {
        Ui::UpdateWindow form;
        auto dialog = fromForm(parent, form);
        form.feedbackLink->setText(
            link(QStringLiteral("mailto:") + settingString(platform::kFeedbackMailAddressSetting),
                 form.feedbackLink->text()));
        form.blogLink->setText(link(settingString(platform::kBlogPageAddressSetting), form.blogLink->text()));
        showUpdatePage(*dialog, form.updateView);
        return dialog;
    }
    case platform::WindowId::Main: break;
    }
    return nullptr;
}

} // namespace qtgui
