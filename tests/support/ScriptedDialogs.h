#pragma once
// Answers the windows' modal questions without a modal loop: message boxes
// from a queue (Ok when empty), our own dialogs by a scripted action.

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DialogService.h"

namespace dazeze::test {

class ScriptedDialogs : public app::DialogService {
public:
    struct Shown {
        QString ownerName;  // empty: no owner
        MessageRequest request;
    };

    MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request) override {
        shown.push_back({owner ? owner->objectName() : QString(), request});
        if (onMessage) onMessage(request);
        if (answers.empty()) return MessageAnswer::Ok;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<std::string> AskSaveFileName(QWidget*, const SaveFileRequest&) override { return saveFileName; }

    // Shows the dialog, lets the script act on it (click a button), and
    // returns the result the dialog ended with.
    int Exec(QDialog* dialog) override {
        executed.push_back(dialog->objectName());
        dialog->setResult(0);
        dialog->show();
        if (onExec) onExec(dialog);
        const int result = dialog->result();
        dialog->hide();
        return result;
    }

    std::vector<Shown> shown;
    std::deque<MessageAnswer> answers;
    std::optional<std::string> saveFileName;
    std::vector<QString> executed;
    std::function<void(QDialog*)> onExec;
    // Runs before a message box is answered (e.g. to switch the virtual
    // printer off when the technician is asked to).
    std::function<void(const MessageRequest&)> onMessage;
};

}  // namespace dazeze::test
