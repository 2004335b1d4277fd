#pragma once
// The version box.

#include <QDialog>

namespace dazeze::app {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox();
    void OKButtonClick();
};

}  // namespace dazeze::app
