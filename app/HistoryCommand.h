// File > History, in builds that have it (Qt Charts): its row of the main window's commands.
#pragma once

#include "CommandTable.h"

#include <vector>

class QWidget;

namespace nuvask {

class CNuvaskDoc;

// The command, or none in a build without the History window. It asks for saves (several at
// once) and adds them to the frame's History window, made when there is none yet.
std::vector<Command> HistoryCommands(QWidget *frame, CNuvaskDoc &doc);

} // namespace nuvask
