#pragma once
// The windows the main window opens, found by their form name ("FrmImprime",
// "FrmImprimeGF", "FrmDigita", "FrmparamRCL"...). Each subsystem registers a factory
// for its windows once (at start-up or in a test); the main window asks the registry
// and tells the user when a window is not part of this build yet.
//
//   RegistroJanelas::registra("FrmImprime", [](QWidget *dono) { return new TFrmImprime(dono); });
//   std::unique_ptr<QWidget> j = RegistroJanelas::cria("FrmImprime", this);

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace q582 {

class RegistroJanelas {
public:
    // Creates the window with `dono` as its parent (it may be null). Modal windows are
    // QDialogs.
    using Fabrica = std::function<QWidget *(QWidget *dono)>;

    // Registers (or replaces) the factory of `nomeForm`; an empty factory removes it.
    static void registra(const QString &nomeForm, Fabrica fabrica);
    static bool registrada(const QString &nomeForm);
    // A new window of `nomeForm`, or null when none is registered. The caller owns it.
    static QWidget *cria(const QString &nomeForm, QWidget *dono);
};

// Registers a factory while it lives and removes it afterwards (tests).
class RegistroTemporario {
public:
    RegistroTemporario(const QString &nomeForm, RegistroJanelas::Fabrica fabrica);
    ~RegistroTemporario();
    RegistroTemporario(const RegistroTemporario &) = delete;
    RegistroTemporario &operator=(const RegistroTemporario &) = delete;

private:
    QString m_nome;
};

}  // namespace q582
