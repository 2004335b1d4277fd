#include "app/DialogService.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace dazeze::app {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString ToDisplayText(std::string_view text) {
    QString display = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return display;
}

MessageAnswer QtDialogService::ShowMessage(QWidget* owner, const MessageRequest& request) {
    QMessageBox box(ToQtIcon(request.icon), ToDisplayText(request.caption), ToDisplayText(request.text),
                    QMessageBox::NoButton, owner);
    box.addButton(QMessageBox::Ok);
    if (request.buttons == MessageButtons::OkCancel) box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<std::string> QtDialogService::AskSaveFileName(QWidget* owner, const SaveFileRequest& request) {
    QFileDialog dialog(owner, ToDisplayText(request.caption), QDir::currentPath(),
                       ToDisplayText(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToDisplayText(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

int QtDialogService::Exec(QDialog* dialog) { return dialog->exec(); }

}  // namespace dazeze::app
