#pragma once
// The "Input" group the first dot and top margin panels share: two gauges of
// the margins left, the edit box with its spinner, the distance in
// millimetres, the five step buttons and the Input and Read buttons. The
// panels differ only in names, captions, bitmaps and handlers.

#include <QObject>
#include <QString>
#include <array>
#include <span>
#include <string_view>

#include "adjust/MarginGauge.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dazeze::app {

class UpDown;

struct MarginInputNames {
    std::string_view firstGauge;
    const char* firstCaption;
    std::string_view secondGauge;
    const char* secondCaption;
    std::string_view edit;
    std::string_view upDown;
    std::string_view distance;
    std::string_view inputButton;
    std::string_view readButton;
    std::span<const margin::StepButton> stepButtons;
    std::array<const char*, 5> bitmaps;  // guide pictures, in the order of stepButtons
    const margin::Scale* scale;
    margin::Display (*spin)(std::string_view editText);
};

class MarginInput : public QObject {
    Q_OBJECT
public:
    // Builds the controls inside `group` (397 wide, 136 high) and shows 0.
    MarginInput(QGroupBox* group, const MarginInputNames& names);

    void Show(const margin::Display& display);
    QString Text() const;
    void Empty();

    QPushButton* InputButton() const { return input_; }
    QPushButton* ReadButton() const { return read_; }
    QLineEdit* Edit() const { return edit_; }

private:
    const MarginInputNames names_;
    QProgressBar* firstGauge_;
    QProgressBar* secondGauge_;
    QLineEdit* edit_;
    UpDown* upDown_;
    QLabel* distance_;
    QPushButton* input_;
    QPushButton* read_;
};

}  // namespace dazeze::app
