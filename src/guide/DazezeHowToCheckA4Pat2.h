#pragma once
// Page 2 of the A4 check guide: top margin and first dot standards and the
// accumulated pitch line, whose length depends on the sheet page 1 was
// opened for. "Back" returns to page 1.

#include "guide/GuideWindow.h"

class QLabel;

namespace dazeze::guide {

class THowToCheckA4PatForm;

class THowToCheckA4Pad2Form : public GuideWindow {
    Q_OBJECT
public:
    THowToCheckA4Pad2Form();

    void SetFirstPage(THowToCheckA4PatForm* page) { firstPage_ = page; }
    void SetPitchLine(const QString& text);

    // "Back": page 1 shown, then this page closed.
    void A4SFCheckBackBtnClick();

private:
    QLabel* pitchLine_;
    THowToCheckA4PatForm* firstPage_ = nullptr;
};

}  // namespace dazeze::guide
