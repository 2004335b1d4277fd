#pragma once
// Remote-mode commands: two-letter commands framed by the enter and exit
// sequences, appended to the command buffer.

#include <cstdint>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

ResultCode RemoteEnter(AdjustContext& context);
ResultCode RemoteExit(AdjustContext& context);
// Media parameter table 2..6; any other number is an internal error.
ResultCode RemoteTableSend(AdjustContext& context, int tableNumber);
ResultCode NozzleCheckPrint(AdjustContext& context);
ResultCode FirmwareVersionPrint(AdjustContext& context);
ResultCode RemoteLoadDefault(AdjustContext& context);

}  // namespace dazeze
