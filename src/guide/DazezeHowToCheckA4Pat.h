#pragma once
// Page 1 of the two-page A4 check guide. The same window serves the photo
// quality ink jet sheet and the photo paper sheet: its opener sets the
// caption, the title, where Label5 sits and how tall the window is (a short
// window leaves out the head angular picture, which the photo paper sheet
// does not carry). "Next" fills page 2 after the caption.

#include "guide/GuideWindow.h"

class QLabel;
class QPushButton;

namespace dazeze::guide {

class THowToCheckA4Pad2Form;

inline constexpr const char* kA4PhotoPaperCaption1 = "How to check the A4 photo paper/glossy photo paper print (1/2)";
inline constexpr const char* kA4PhotoQualityCaption1 = "How to check the A4 photo qualitiy ink jet paper print (1/2)";

class THowToCheckA4PatForm : public GuideWindow {
    Q_OBJECT
public:
    THowToCheckA4PatForm();

    void SetSecondPage(THowToCheckA4Pad2Form* page) { secondPage_ = page; }

    // What the openers change: caption, first-page title, Label5's left, height.
    void SetTitle(const QString& title);
    void MoveLabel5(int left);
    void SetWindowHeight(int height);

    // "Next": page 2's caption and pitch line after this page's caption, then
    // page 2 shown; this page stays open.
    void A4SFCheckNextBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* title_;
    QLabel* label5_;
    QPushButton* next_;
    THowToCheckA4Pad2Form* secondPage_ = nullptr;
};

}  // namespace dazeze::guide
