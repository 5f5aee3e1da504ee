#pragma once
// Shared routines about windows: help, the program's version, the legacy connection
// close-down, and the switching of a data-entry window between "choosing" and
// "editing".

#include <QString>

#include <functional>

class QWidget;

namespace q582 {

// Opens the module's help file at a topic. Receives the help file's full path and the
// topic as the windows give it ("::/VR384.htm"); returns false when the file could not
// be read as help. Tests install one that only records the request.
using AbridorAjuda = std::function<bool(const QString &arquivo, const QString &topico)>;
// Installs `abridor` for the whole process; an empty one restores the module's help
// window (AbreAjuda, shell/Ajuda.h).
void defineAbridorAjuda(AbridorAjuda abridor);

// Opens the help file "help_q582.qhc" at `topico` in the module's help window. The file
// is looked for in the program folder, then beside the executable. When it is missing, a
// warning captioned "Arquivo de Ajuda" names the file that should be in the program
// folder; a file that cannot be read as help gives a warning of its own. Never raises.
void ChamaAjuda(const QString &topico);

// The program's version: major, minor, release and build numbers joined by dots.
QString VersaoSistema();

// Closed every database the legacy engine's session held open. This module has no such
// engine (every database goes through the data module's Firebird connections), so
// there is nothing to close; the call stays where the windows make it.
inline void FechaConexoesBDE() {}

// A data-entry window while a store is open for editing: the choice controls (edits,
// memos, combo boxes, date edits) disabled and painted in the button-face colour, the
// free edits and memos emptied, check boxes disabled; the tool buttons "BtnIncluir",
// "BtnAlterar", "BtnExcluir" and "BtnPesquisar" disabled and the other tool buttons
// enabled; the push buttons "btnok" and "btncancel" enabled and the others disabled.
// Names are compared without regard to case. An edit or memo bound to a dataset field
// (dynamic property PropriedadeCampo set) shows the record and is never emptied.
// When the window is placed directly inside another window (not an MDI child, not a
// window of its own), that host's menu items, tool buttons and group bar "Barra" are
// disabled as well.
void DesabilitaCampos(QWidget &janela);
// The opposite: controls enabled and painted in the window colour (free edits and
// memos emptied), check boxes enabled, the four named tool buttons enabled and the
// others disabled, "btnok" and "btncancel" disabled and the other push buttons
// enabled; the host's menus, tool buttons and group bar enabled again.
void HabilitaCampos(QWidget &janela);

// Name of the dynamic property that marks an edit or memo bound to a dataset field.
inline constexpr char PropriedadeCampo[] = "campo";

}  // namespace q582
