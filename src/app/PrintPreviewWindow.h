#pragma once
// The pages a print job would put on paper, one at a time, with zoom and the
// page number. The job runs on a scratch printer behind the JobPreviewer seam
// (a fresh virtual printer with a copy of the EEPROM and a clock of its own);
// nothing reaches the printer the technician is connected to but the EEPROM
// reads of the copy.

#include <QDialog>
#include <QString>

#include "link/JobPreviewer.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace dazeze {
class AdjustContext;
}

namespace dazeze::app {

// Look: a window to look at the pages and close. Approve: the question a
// print button asks before it prints ("Preview before printing"), answered
// with "Print" (accepted) or "Cancel" (rejected).
enum class PreviewMode { Look, Approve };

class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    PrintPreviewWindow(JobPreview preview, const QString& title, QWidget* parent = nullptr,
                       PreviewMode mode = PreviewMode::Look);

    PreviewMode Mode() const { return mode_; }
    int PageCount() const { return static_cast<int>(preview_.pages.size()); }
    const JobPreview& Preview() const { return preview_; }
    int CurrentPage() const { return page_; }  // from 0
    int ZoomPercent() const { return zoom_; }
    // The page's size on the screen at the present zoom.
    QSize ShownSize() const;

    void ShowPage(int index);
    void SetZoomPercent(int percent);
    void ZoomIn();
    void ZoomOut();

private:
    void Refresh();

    JobPreview preview_;
    PreviewMode mode_ = PreviewMode::Look;
    int page_ = 0;
    int zoom_ = 100;
    QLabel* pageLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QLabel* image_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};

// Runs `job` on the previewer's scratch printer with the connected printer's
// model, market and a copy of its EEPROM read through the context. A failed
// read gives no pages and says why.
JobPreview PreviewOnConnectedPrinter(JobPreviewer& previewer, AdjustContext& context, const PrinterJob& job);

// Runs `job` on the previewer's scratch printer with `request` (model,
// market, EEPROM copy) and shows the window; it deletes itself when closed.
PrintPreviewWindow* ShowPrintPreview(QWidget* parent, JobPreviewer& previewer, const PreviewRequest& request,
                                     const PrinterJob& job, const QString& title);
// The same with the connected printer's model, market and a copy of its
// EEPROM read through the context.
PrintPreviewWindow* ShowPrintPreview(QWidget* parent, JobPreviewer& previewer, AdjustContext& context,
                                     const PrinterJob& job, const QString& title);

}  // namespace dazeze::app
