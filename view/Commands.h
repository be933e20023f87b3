// Command numbers of the menu, the toolbar and the view.
#pragma once

namespace nuvask::Command {

// The numbers are neither in order nor contiguous: 57665 stands before 57664. They are plain ints,
// so two names with the same value would compile here unnoticed; compare a new number with the
// whole list before adding it.
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FileKeepBackup = 32787;
constexpr int FileMruFirst = 57616;
constexpr int EditUndo = 57643;
constexpr int EditRedo = 57644;
constexpr int AppExit = 57665;
constexpr int AppAbout = 57664;
constexpr int ViewToolbar = 59392;

constexpr int EditShips = 32771;
constexpr int EditPlayers = 32773;
constexpr int EditSystems = 32776;
constexpr int EditHeroes = 32777;
constexpr int ViewGrid = 32780;
constexpr int ViewShips = 32781;
constexpr int ViewSystems = 32782;
constexpr int EditAntarans = 32786;
constexpr int FileCompareWith = 32790;

} // namespace nuvask::Command
