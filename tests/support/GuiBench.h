#pragma once
// The whole program on virtual printers and a virtual clock, with modal
// questions answered by a script: for driving the windows by their names.

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <stdexcept>

#include "ScriptedDialogs.h"
#include "TestBench.h"
#include "app/AdjustProgram.h"
#include "app/DazezeFormAdjust.h"
#include "app/DazezeFormBoot.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::test {

class GuiBench {
public:
    explicit GuiBench(std::vector<vprinter::PortConfig> ports = vprinter::DefaultPorts())
        : printer(clock, std::move(ports), stateDir.Path()),
          portList(printer),
          program(printer, portList, clock, dialogs) {}

    // A named child of a window; fails the test loudly when it is missing.
    template <typename T>
    T* Find(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) throw std::runtime_error(std::string("no widget named ") + name);
        return found;
    }

    QWidget& Boot() { return program.FormBoot(); }
    QWidget& Main() { return program.FormAdjust(); }

    // Picks model, port entry and destination in the start-up window and clicks OK.
    void ChooseAndConnect(int model, const QString& portEntry, int destination) {
        auto* models = Find<QComboBox>(Boot(), "ModelNameCombo");
        models->setCurrentIndex(model);
        emit models->activated(model);
        auto* ports = Find<QComboBox>(Boot(), "InterfaceCombo");
        ports->setCurrentIndex(ports->findText(portEntry));
        auto* destinations = Find<QComboBox>(Boot(), "DestinationCombo");
        destinations->setCurrentIndex(destination);
        Find<QPushButton>(Boot(), "PortSelectOKBtn")->click();
    }

    TempDir stateDir;
    VirtualClock clock;
    vprinter::VirtualPrinter printer;
    vprinter::VirtualPortList portList;
    ScriptedDialogs dialogs;
    app::AdjustProgram program;
};

}  // namespace dazeze::test
