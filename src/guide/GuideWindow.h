#pragma once
// A how-to window: a small fixed window with instructions and example
// pictures, shown beside the main window without blocking it.

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace dazeze::guide {

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    GuideWindow(const QString& name, const QString& caption, const QSize& size = QSize(420, 360));
    // Shows the window, or brings the one already shown to the front.
    void Open();

protected:
    // Controls of the window's design, each under its own name.
    QLabel* AddText(const QString& name, const QString& text, const QRect& place, bool bold = false);
    // A picture area showing the picture `file` of the guide pictures; the
    // area stays empty when the picture is missing or cannot be read.
    QLabel* AddPicture(const QString& name, const QString& file, const QRect& place);
    QPushButton* AddButton(const QString& name, const QString& text, const QRect& place);
    // The captions under a picture of three cases side by side (the first dot
    // and top margin guides): each caption sits under its third of `picture`.
    void AddThreeCaseCaptions(const QRect& picture);
};

}  // namespace dazeze::guide
