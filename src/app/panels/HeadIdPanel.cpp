#include "app/panels/HeadIdPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "adjust/Dazezeheadid.h"
#include "guide/GuidePicture.h"
#include "link/ControlNames.h"
#include "link/HeadIdCode.h"

namespace dazeze::app {

HeadIdPanel::HeadIdPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Enter the Head ID (15 digits) and click the [Input] button to write Head ID in EEPROM."),
            {20, 36, 373, 40});
    AddText(QStringLiteral("Head ID"), {20, 90, 56, 24});
    idEdit_ = AddEdit(Name(names::kHeadIDInputEdit), QString(), {80, 90, 200, 24});
    idEdit_->setMaxLength(head_id::kLength);
    SetCapitals(idEdit_);
    QPushButton* input = AddButton(Name(head_id::kHeadIDInputOKBtn), QStringLiteral("Input"), {300, 88, 90, 28});
    QPushButton* read = AddButton(Name(head_id::kHeadIDReadBtn), QStringLiteral("Read"), {300, 122, 90, 28});

    // The printed label, so that the technician knows where to find the ID.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("HeadIDPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(26, 158, 360, 150);
    const QPixmap label = guide::LoadGuidePicture(QStringLiteral("head-id-label.jpg"));
    if (!label.isNull()) picture->setPixmap(label);

    QPushButton* toPrint =
        AddButton(Name(head_id::kHeadCheckPrintShowBtn), QStringLiteral("Go to print page"), {253, 318, 140, 28});

    // Both report through the context alone: the memo, the focus after a
    // refusal and, for a written ID, the adjusted items' head ID field.
    connect(input, &QPushButton::clicked, this,
            [this] { HeadIDInputOKBtnClick(Context(), {idEdit_->text().toStdString()}); });
    connect(read, &QPushButton::clicked, this, [this] { HeadIDReadBtnClick(Context()); });
    connect(toPrint, &QPushButton::clicked, this, [this] { ShowPanel(names::kHeadCheckPrintPnl); });
}

}  // namespace dazeze::app
