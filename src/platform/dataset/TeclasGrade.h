#pragma once
// The keys of a data grid over a client dataset: Insert appends a record (or does what
// the window gives for it), Ctrl+Delete deletes the current one after "Excluir o
// registro?" is answered Yes. Windows call it from their grid's key handler.

#include <functional>

class QKeyEvent;

namespace q582 {

class ClientDataSet;

// True when `tecla` was one of those keys (handled, whatever the answer).
bool TeclaEdicaoGrade(const QKeyEvent &tecla, ClientDataSet &ds, const std::function<void()> &insere = {});

}  // namespace q582
