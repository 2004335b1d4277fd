#pragma once
// Every modal question the windows ask goes through here, so that tests can
// answer without a modal loop and the program asks the real thing.

#include <QString>
#include <optional>
#include <string>

#include "link/OperatorScreen.h"

class QDialog;
class QWidget;

namespace dazeze::app {

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request) = 0;
    virtual std::optional<std::string> AskSaveFileName(QWidget* owner, const SaveFileRequest& request) = 0;
    // Runs one of the program's own modal windows; returns its result code.
    virtual int Exec(QDialog* dialog) = 0;
};

// The real thing: message boxes, the file dialog and modal loops.
class QtDialogService : public DialogService {
public:
    MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request) override;
    std::optional<std::string> AskSaveFileName(QWidget* owner, const SaveFileRequest& request) override;
    int Exec(QDialog* dialog) override;
};

// Status texts use "\n" between lines; a few carry "\r\n" as the printer
// firmware's texts do. Qt wants plain "\n".
QString ToDisplayText(std::string_view text);

// A save dialog's filter as the program writes it, pairs of description and
// pattern separated by "|" ("EEP files(*.eep)|*.eep"), in the form Qt
// wants: one "description (pattern)" per filter, separated by ";;". A
// description that already shows its pattern keeps it once.
QString ToQtFilter(std::string_view filter);

}  // namespace dazeze::app
