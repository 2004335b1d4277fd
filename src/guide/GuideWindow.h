#pragma once
// A how-to window: a small fixed window with instructions and example
// pictures, shown beside the main window without blocking it.

#include <QWidget>

namespace dazeze::guide {

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    GuideWindow(const QString& name, const QString& caption, const QSize& size = QSize(420, 360));
    // Shows the window, or brings the one already shown to the front.
    void Open();
};

}  // namespace dazeze::guide
