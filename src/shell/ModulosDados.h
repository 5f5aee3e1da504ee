#pragma once
// The data modules of the run, in the start-up order, each kept for the whole run and
// freed in the reverse order at its end:
//   Tdm            the shared data module; creating it installs the error handler of the
//                  whole process before any window exists;
//   TDMMS          the audit-court LRF export engine;
//   TDMImg         the button images;
//   TdmRelatorios  the report templates (reads through Tdm's `Conexao`).
// The main window comes after them.
//
//   AplicacaoQ582 app(argc, argv);
//   ModulosDados modulos(&app);
//   TFrmPrincipalQ582 janela(modulos.dm);

#include "shell/BaseDados.h"
#include "shell/DMImg.h"
#include "shell/DMMS.h"
#include "shell/EstadoExecucao.h"
#include "shell/UdmRelatorios.h"

class QObject;

namespace q582 {

struct ModulosDados {
    // `dono` owns the modules that are objects of the application (the application
    // itself at start-up); it must outlive them.
    explicit ModulosDados(QObject *dono = nullptr, EstadoExecucao &estado = EstadoExecucao::atual())
        : dm(estado), dmms(dono), dmImg(dono), dmRelatorios(dm, dono)
    {
    }
    ModulosDados(const ModulosDados &) = delete;
    ModulosDados &operator=(const ModulosDados &) = delete;

    // Declared in the start-up order: members are built in this order.
    Tdm dm;
    TDMMS dmms;
    TDMImg dmImg;
    TdmRelatorios dmRelatorios;
};

}  // namespace q582
