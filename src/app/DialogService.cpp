/*
 * Turns the core's message and save-file requests into modal Qt dialogs. Captions and texts are
 * read as UTF-8 with CRLF line ends changed to LF. Pipe-separated file filters are converted to
 * Qt's filter syntax.
 */
#include "app/DialogService.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace dazeze::app {
namespace {

// None, and any value not listed, maps to no icon.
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
    // Only CRLF pairs are changed; a lone CR stays as it is.
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return display;
}

// Reads description and pattern pairs. "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)". A
// description that already ends in "(*.txt)" is not given the pattern twice. A final description
// without a pattern is kept as it stands.
QString ToQtFilter(std::string_view filter) {
    const QStringList parts = ToDisplayText(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        const QString shown = QStringLiteral("(") + pattern + QStringLiteral(")");
        if (pattern.isEmpty() || description.endsWith(shown)) {
            filters << description;
        } else {
            filters << description + QStringLiteral(" ") + shown;
        }
    }
    return filters.join(QStringLiteral(";;"));
}

MessageAnswer QtDialogService::ShowMessage(QWidget* owner, const MessageRequest& request) {
    QMessageBox box(ToQtIcon(request.icon), ToDisplayText(request.caption), ToDisplayText(request.text),
                    QMessageBox::NoButton, owner);
    box.addButton(QMessageBox::Ok);
    if (request.buttons == MessageButtons::OkCancel) box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    // Cancel, Escape or closing the box all give Cancel; only the OK button gives Ok.
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<std::string> QtDialogService::AskSaveFileName(QWidget* owner, const SaveFileRequest& request) {
    // The dialog opens in the process's current directory.
    QFileDialog dialog(owner, ToDisplayText(request.caption), QDir::currentPath(), ToQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The function that asked decides about an existing file (it asks the
    // same question on the command line), so the dialog does not ask too.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(ToDisplayText(request.defaultSuffix));
    // A cancelled dialog, or one with no file selected, gives nullopt. Otherwise the first
    // selected path is returned, converted with toStdString.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// Returns the dialog's exec result code unchanged.
int QtDialogService::Exec(QDialog* dialog) { return dialog->exec(); }

}  // namespace dazeze::app
