/*
 * Builds the fixed-size version dialog: a printer picture drawn in code, the product, platform and
 * version labels, and an OK button that accepts it. AdjustProgram runs it modally through its
 * dialog service.
 */
#include "app/DazezeFormAbout.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/FormWidgets.h"

namespace dazeze::app {
namespace {

// A small printer drawn for the box: body, paper and the output slot.
QPixmap PrinterPicture() {
    // Drawn at 64 by 64, the size of the label that shows it; the transparent fill lets the
    // dialog's colour show around the shapes.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(18, 4, 28, 22);  // paper in the feeder
    painter.setBrush(QColor(70, 90, 140));
    painter.drawRoundedRect(4, 22, 56, 26, 4, 4);  // body
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRect(12, 38, 40, 4);  // output slot
    painter.setBrush(Qt::white);
    painter.drawRect(14, 46, 36, 14);  // printed sheet
    // Two coloured lines on the sheet stand for printed output.
    painter.setPen(QPen(QColor(0, 150, 200), 2));
    painter.drawLine(18, 51, 46, 51);
    painter.setPen(QPen(QColor(200, 0, 120), 2));
    painter.drawLine(18, 55, 40, 55);
    painter.setBrush(QColor(120, 220, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(50, 28, 5, 5);  // power lamp
    return picture;
}

}  // namespace

TAboutBox::TAboutBox() {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Version"));
    setFixedSize(300, 230);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QLabel* picture = AddLabel(this, QStringLiteral("ProgramIcon"), QString(), {20, 20, 64, 64});
    picture->setPixmap(PrinterPicture());
    AddLabel(this, QStringLiteral("ProductName"), QStringLiteral("DEDEDU ZUDUZ M700/M710/ "), {100, 20, 190, 18});
    AddLabel(this, QStringLiteral("ProductName2"), QStringLiteral("M720"), {100, 38, 190, 18});
    AddLabel(this, QStringLiteral("Comments"), QStringLiteral("Adjustment Program"), {100, 62, 190, 18});
    AddLabel(this, QStringLiteral("Copyright"), QStringLiteral("for Windows 98/Me/2000/XP"), {100, 80, 190, 18});
    // DAZEZE_VERSION is joined to "Version " as adjacent string literals, so the build must define
    // it as a string literal.
    AddLabel(this, QStringLiteral("Version"), QStringLiteral("Version " DAZEZE_VERSION), {100, 110, 190, 18});
    QPushButton* ok = AddButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"), {110, 180, 80, 28});
    // As the default button, OK takes the Enter key.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

// Closes the box with Accepted, the result the dialog service's Exec returns.
void TAboutBox::OKButtonClick() { accept(); }

}  // namespace dazeze::app
