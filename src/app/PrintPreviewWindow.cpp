/*
 * Shows a JobPreview's pages in a dialog. The constructor builds a button bar with page arrows,
 * zoom buttons, and either Print and Cancel or Close, depending on the mode. Below the bar come a
 * note line and a scroll area holding the page image. Every change of page or zoom goes through
 * ShowPage or SetZoomPercent, which clamp the value and call Refresh to redraw the labels, the
 * arrows and the scaled image. The free functions build the preview, from a given request or from
 * the connected printer's EEPROM, and show a window that deletes itself.
 */
#include "app/PrintPreviewWindow.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "link/AdjustContext.h"

namespace dazeze::app {

namespace {

// Zoom levels in ascending percent. ZoomIn and ZoomOut step between them by binary search, and
// SetZoomPercent clamps any value to 25..400.
constexpr int kZoomSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};

QString ResultText(ResultCode result) {
    char code[8];
    // Writes 0x and at least four upper-case hex digits, e.g. 26 gives "0x001A", which fits the
    // eight bytes with its terminator.
    std::snprintf(code, sizeof code, "0x%04X", result);
    return QString::fromLatin1(code);
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(JobPreview preview, const QString& title, QWidget* parent,
                                       PreviewMode mode)
    : QDialog(parent), preview_(std::move(preview)), mode_(mode) {
    setObjectName(QStringLiteral("PrintPreviewWindow"));
    setWindowTitle(QStringLiteral("Preview - ") + title);

    previous_ = new QPushButton(QStringLiteral("< Page"), this);
    previous_->setObjectName(QStringLiteral("PreviewPrevBtn"));
    next_ = new QPushButton(QStringLiteral("Page >"), this);
    next_->setObjectName(QStringLiteral("PreviewNextBtn"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PreviewPageLbl"));
    auto* zoomOut = new QPushButton(QStringLiteral("-"), this);
    zoomOut->setObjectName(QStringLiteral("PreviewZoomOutBtn"));
    auto* zoomIn = new QPushButton(QStringLiteral("+"), this);
    zoomIn->setObjectName(QStringLiteral("PreviewZoomInBtn"));
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("PreviewZoomLbl"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addSpacing(16);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomLabel_);
    bar->addWidget(zoomIn);
    bar->addStretch();
    if (mode_ == PreviewMode::Approve) {
        // The answer to "print this?": closing the window by its title bar
        // is a Cancel too (reject).
        auto* question = new QLabel(QStringLiteral("Send this to the printer?"), this);
        question->setObjectName(QStringLiteral("PreviewQuestionLbl"));
        auto* print = new QPushButton(QStringLiteral("Print"), this);
        print->setObjectName(QStringLiteral("PreviewPrintBtn"));
        print->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("PreviewCancelBtn"));
        bar->addWidget(question);
        bar->addWidget(print);
        bar->addWidget(cancel);
        connect(print, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("PreviewCloseBtn"));
        bar->addWidget(close);
        connect(close, &QPushButton::clicked, this, &QDialog::close);
    }

    noteLabel_ = new QLabel(this);
    noteLabel_->setObjectName(QStringLiteral("PreviewNoteLbl"));
    noteLabel_->setWordWrap(true);
    // No parent is given here because setWidget hands the label to the scroll area, which then
    // owns it.
    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("PreviewImageLbl"));
    image_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(image_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(noteLabel_);
    layout->addWidget(scroll_, 1);
    resize(820, 900);

    // The arrows pass the neighbouring index. ShowPage clamps it, and Refresh disables an arrow at
    // either end.
    connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(zoomIn, &QPushButton::clicked, this, &PrintPreviewWindow::ZoomIn);
    connect(zoomOut, &QPushButton::clicked, this, &PrintPreviewWindow::ZoomOut);

    QStringList notes;
    // The note line lists a failed result, each problem the preview reports, and an empty job; it
    // stays hidden when none applies.
    if (preview_.result != result::kSuccess) {
        notes << QStringLiteral("The job stopped with result %1; the pages show what it sent until then.")
                     .arg(ResultText(preview_.result));
    }
    for (const auto& problem : preview_.problems) {
        notes << QString::fromStdString(problem);
    }
    if (preview_.pages.empty()) notes << QStringLiteral("The job puts no page out.");
    noteLabel_->setText(notes.join(QLatin1Char('\n')));
    noteLabel_->setVisible(!notes.isEmpty());
    // Draws the first page at 100 % from the defaults of page_ and zoom_.
    Refresh();
}

QSize PrintPreviewWindow::ShownSize() const { return image_->pixmap().size(); }

void PrintPreviewWindow::ShowPage(int index) {
    // Example: with 3 pages, 5 becomes 2 and -1 becomes 0. With no pages every index becomes 0,
    // and Refresh shows "No page".
    page_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    Refresh();
}

void PrintPreviewWindow::SetZoomPercent(int percent) {
    zoom_ = std::clamp(percent, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    Refresh();
}

void PrintPreviewWindow::ZoomIn() {
    // upper_bound finds the first step above the zoom: both 100 and 120 give 150. At 400 there is
    // no such step, and the zoom stays.
    const auto* step = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom_);
    SetZoomPercent(step == std::end(kZoomSteps) ? zoom_ : *step);
}

void PrintPreviewWindow::ZoomOut() {
    // lower_bound finds the first step not below the zoom, and the step before it is the next
    // smaller one: 100 gives 75, 120 gives 100, and 25 stays.
    const auto* step = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom_);
    SetZoomPercent(step == std::begin(kZoomSteps) ? zoom_ : *(step - 1));
}

void PrintPreviewWindow::Refresh() {
    const int count = PageCount();
    pageLabel_->setText(count == 0 ? QStringLiteral("No page")
                                   : QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(count));
    zoomLabel_->setText(QStringLiteral("%1 %").arg(zoom_));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    if (count == 0) {
        image_->setPixmap(QPixmap());
        image_->adjustSize();
        return;
    }
    const PreviewPage& page = preview_.pages[static_cast<std::size_t>(page_)];
    // The QImage wraps the page bytes without copying them, three bytes per pixel and no row
    // padding, so rgb has to hold width*height*3 bytes. The scaled copy is what the pixmap keeps.
    const QImage picture(page.rgb.data(), page.width, page.height, page.width * 3, QImage::Format_RGB888);
    // Example: a 600x800 page at 75 % shows as 450x600. At least one pixel in each direction is
    // kept for tiny pages.
    const QSize shown(std::max(1, page.width * zoom_ / 100), std::max(1, page.height * zoom_ / 100));
    // Enlarged pages keep their pixels sharp: a dot stays a square, not a blur.
    const auto mode = zoom_ > 100 ? Qt::FastTransformation : Qt::SmoothTransformation;
    image_->setPixmap(QPixmap::fromImage(picture.scaled(shown, Qt::IgnoreAspectRatio, mode)));
    // adjustSize resizes the label to its pixmap, so the scroll area's range follows the shown
    // page size.
    image_->adjustSize();
}

PrintPreviewWindow* ShowPrintPreview(QWidget* parent, JobPreviewer& previewer, const PreviewRequest& request,
                                     const PrinterJob& job, const QString& title) {
    auto* window = new PrintPreviewWindow(previewer.Preview(request, job), title, parent);
    // Qt deletes the window when it closes, so the returned pointer is invalid after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

JobPreview PreviewOnConnectedPrinter(JobPreviewer& previewer, AdjustContext& context, const PrinterJob& job) {
    PreviewRequest request;
    request.modelCode = context.selection.modelCode;
    // A negative market index from the selection is sent as 0.
    request.destinationIndex = std::max(0, context.selection.destinationIndex);
    const EepromCopy copy = ReadEepromCopy(context);
    // On a failed read the previewer is not run: the returned preview has no pages and carries the
    // problem text.
    if (copy.result != result::kSuccess) {
        JobPreview failed;
        failed.problems.push_back("The printer's EEPROM could not be read for the preview (result " +
                                  ResultText(copy.result).toStdString() + ").");
        return failed;
    }
    request.eeprom = copy.bytes;
    return previewer.Preview(request, job);
}

PrintPreviewWindow* ShowPrintPreview(QWidget* parent, JobPreviewer& previewer, AdjustContext& context,
                                     const PrinterJob& job, const QString& title) {
    // The EEPROM is read before the window is built, so a failed read still opens a window that
    // shows the reason.
    auto* window = new PrintPreviewWindow(PreviewOnConnectedPrinter(previewer, context, job), title, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

}  // namespace dazeze::app
