/*
 * Implements the base of every function panel. The constructor names and places the frame, adds a
 * bold navy title across its top and leaves it hidden until Open shows and raises it. The Add
 * helpers place controls at fixed rectangles, on the panel or on a group passed as parent, so
 * subclasses only lay out and connect. SetDefaultButton both marks a button and remembers it for
 * DefaultButton.
 */
#include "app/panels/FunctionPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "app/FormWidgets.h"
#include "link/DataConversion.h"

namespace dazeze::app {
namespace {

// Built from pointer and size, since a string_view need not end in a null.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Letters become capitals as they are typed; what is still not allowed is
// left for the handler to refuse with its own text.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Every text is rewritten in place and reported Acceptable, so no keystroke is ever blocked
    // here.
    State validate(QString& input, int&) const override {
        input = QString::fromStdString(EditBoxCapitals(input.toStdString()));
        return Acceptable;
    }
};

}  // namespace

void FunctionPanel::SetCapitals(QLineEdit* edit) { edit->setValidator(new CapitalsValidator(edit)); }

QString FunctionPanel::Name(std::string_view name) { return Latin1(name); }

FunctionPanel::FunctionPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : QFrame(window), context_(context) {
    const QString name = Latin1(panel.name);
    setObjectName(name);
    setGeometry(place);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The title spans the panel's width less 8 pixels on each side: a 413 wide panel gets a 397
    // wide title.
    QLabel* title = app::AddLabel(this, TitleLabelName(name), Latin1(panel.title), {8, 6, place.width() - 16, 22});
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: navy;"));
    // Starts hidden, so a panel only appears once Open or a panel request shows it.
    hide();
}

bool FunctionPanel::Open() {
    ShowOnTop();
    return true;
}

void FunctionPanel::ShowOnTop() {
    show();
    raise();
}

QString FunctionPanel::TitleLabelName(const QString& panelName) {
    QString base = panelName;
    // Only a trailing "Pnl" is dropped: "HeadIDInputPnl" gives "HeadIDInputTitleLbl", while a name
    // without it just gains the suffix.
    if (base.endsWith(QStringLiteral("Pnl"))) base.chop(3);
    return base + QStringLiteral("TitleLbl");
}

QLabel* FunctionPanel::AddText(const QString& text, const QRect& place, QWidget* parent, const QString& name) {
    QLabel* label = app::AddLabel(parent ? parent : this, name, text, place);
    // Word wrap lets long instructions fill the height their rectangle gives.
    label->setWordWrap(true);
    return label;
}

QPushButton* FunctionPanel::AddButton(const QString& name, const QString& text, const QRect& place,
                                      QWidget* parent) {
    return app::AddButton(parent ? parent : this, name, text, place);
}

void FunctionPanel::SetDefaultButton(QPushButton* button) {
    button->setDefault(true);
    defaultButton_ = button;
}

QLineEdit* FunctionPanel::AddEdit(const QString& name, const QString& text, const QRect& place, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent ? parent : this);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

QCheckBox* FunctionPanel::AddCheckBox(const QString& name, const QString& text, const QRect& place,
                                      QWidget* parent) {
    auto* box = new QCheckBox(text, parent ? parent : this);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

QGroupBox* FunctionPanel::AddGroup(const QString& title, const QRect& place) {
    auto* group = new QGroupBox(title, this);
    group->setGeometry(place);
    return group;
}

}  // namespace dazeze::app
