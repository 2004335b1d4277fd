#include "guide/GuideWindow.h"

namespace dazeze::guide {

GuideWindow::GuideWindow(const QString& name, const QString& caption, const QSize& size) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(size);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void GuideWindow::Open() {
    show();
    raise();
    activateWindow();
}

}  // namespace dazeze::guide
