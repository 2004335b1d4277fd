#pragma once
// The start-up window: the technician picks model, port and market; OK opens
// the port, checks the device and negotiates the link. It stays alive, hidden,
// while the main window is in use, and closing it ends the program.

#include <QWidget>

class QComboBox;
class QMenu;
class QPushButton;

namespace dazeze {
class AdjustContext;
class PortList;
}  // namespace dazeze

namespace dazeze::app {

class DialogService;

class TFormBoot : public QWidget {
    Q_OBJECT
public:
    TFormBoot(AdjustContext& context, PortList& ports, DialogService& dialogs);

    // Handlers.
    void FormShow();
    void FormClose();
    void ModelNameComboChange();
    void DestinationComboChange();
    void PortSelectOKBtnClick();
    void EndBtnClick();
    void MenuVersionClick();

    QMenu* PopupMenu() const { return popupMenu_; }

signals:
    // The link is up: the main window takes over.
    void Connected();
    void VersionRequested();
    void Closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildPortList();
    void ShowFailure(std::string_view text);

    AdjustContext& context_;
    PortList& ports_;
    DialogService& dialogs_;
    QComboBox* modelCombo_ = nullptr;
    QComboBox* interfaceCombo_ = nullptr;
    QComboBox* destinationCombo_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QMenu* popupMenu_ = nullptr;
};

}  // namespace dazeze::app
