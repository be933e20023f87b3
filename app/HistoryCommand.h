// File > History, in builds that have it (Qt Charts): its row of the main window's commands.
#pragma once

#include "CommandTable.h"

#include <vector>

class QWidget;

namespace nuvask {

class CNuvaskDoc;

// The command, or none in a build without the History window.
std::vector<Command> HistoryCommands(QWidget *frame, CNuvaskDoc &doc);

// Asks for saves (several at once) and shows them in the frame's History window, made when
// there is none yet; the saves chosen are added to those it shows.
void OnFileHistory(QWidget *frame, CNuvaskDoc &doc);

} // namespace nuvask
