/*
 * Provides the shared setup and building blocks of every how-to window. The constructor fixes the
 * name, caption and size. Derived constructors then add named labels, pictures and buttons as
 * children of the window, so Qt deletes them with it. Open may be called again on a window that is
 * already shown.
 */
#include "guide/GuideWindow.h"

#include <QLabel>
#include <QPushButton>

#include "guide/GuidePicture.h"

namespace dazeze::guide {

GuideWindow::GuideWindow(const QString& name, const QString& caption, const QSize& size) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(size);
    // A top-level window of fixed size whose title bar asks for a caption and a close button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void GuideWindow::Open() {
    show();
    raise();
    activateWindow();
}

QLabel* GuideWindow::AddText(const QString& name, const QString& text, const QRect& place, bool bold) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(place);
    // Word wrap lets text wider than its box continue on the next line; the box's height decides
    // how many lines can show.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel* GuideWindow::AddPicture(const QString& name, const QString& file, const QRect& place) {
    auto* picture = new QLabel(this);
    picture->setObjectName(name);
    picture->setGeometry(place);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = LoadGuidePicture(file);
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
    return picture;
}

QPushButton* GuideWindow::AddButton(const QString& name, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

void GuideWindow::AddThreeCaseCaptions(const QRect& picture) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Left to right: the line where it belongs, too near the edge, too far.
    static constexpr Case kCases[] = {
        {"NoAdjustmentLbl", "No adjustment"},
        {"HigherValueLbl", "Input the higher value than current one."},
        {"LowerValueLbl", "Input the lower value than current one."},
    };
    // Uses integer division. For the 508 by 196 picture at (16, 44), each third is 169 wide, so
    // the captions are 157 wide at x 22, 191 and 360. They sit at y 245, because QRect::bottom()
    // is top+height-1 = 239.
    const int width = picture.width() / 3;
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = AddText(QString::fromLatin1(kCases[i].name), QString::fromLatin1(kCases[i].text),
                                  {picture.left() + i * width + 6, picture.bottom() + 6, width - 12, 36});
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

}  // namespace dazeze::guide
