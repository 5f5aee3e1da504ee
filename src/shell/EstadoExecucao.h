#pragma once
// The run-wide state: what the main window and the data module settle once per run
// (exercise year, legislative-entity mode, accounting plan, regulation texts) and what
// the annex windows and the exports read or flag while the run lasts. One object for
// the whole process, reached through EstadoExecucao::atual(); texts start empty and
// flags false.

#include <QHash>
#include <QString>

namespace q582 {

struct EstadoExecucao {
    // Exercise year of the run (from the report header when the main window shows).
    QString ANO_EXERCICIO;
    // Nothing assigns it; readers see an empty text.
    QString ANO_BASE;
    // Year of the open current-year database (CADCLI.MEXER, set on connecting).
    QString ANO_BANCO;
    // Regulation number and text printed in titles and footers (set on connecting).
    QString NUM_PORTARIA;
    QString TEXTO_PORTARIA;
    // Resolution text of the annex reports and the RGF print dialog.
    QString TEXTO_RESOLUCAO;

    // The previous exercise's database exists and is connected; readers use the
    // previous-year connection only when it is true. BASE_ANTERIOR_OK keeps the same
    // value for its own readers.
    bool EXISTE_BASE_ANTERIOR = false;
    bool BASE_ANTERIOR_OK = false;

    // The reports are made for a legislative entity (a municipal chamber).
    bool MODO_CAMARA = false;
    // That entity is known by its entity type 2, not only by its name.
    bool CAMARA_SELECIONADA = false;
    // Code and name of the legislative entity chosen in the main window; empty = none.
    // The report header takes this entity when it is set.
    QString EMPRESA_CAMARA;
    QString NOME_EMPRESA_CAMARA;
    // The module's own entity is legislative (RGF annexes / RREO annexes print the
    // one-page notice instead).
    bool ENTIDADE_LEGISLATIVA = false;
    bool ENTIDADE_LEGISLATIVA_RREO = false;

    // "S": the builders read the audit court's ledger tables CONDIA_TCE/CONPLA_TCE.
    QString USA_PLANO_TCE;

    // An annex window runs for the SIGAP export and writes its SIGAP store.
    bool MODO_SIGAP = false;
    // That annex's SIGAP store was written in this run.
    bool GEROU_RGF_ANX1 = false;
    bool GEROU_RGF_ANX2 = false;
    bool GEROU_RGF_ANX3 = false;
    bool GEROU_RGF_ANX4 = false;
    bool GEROU_RGF_ANX5 = false;
    bool GEROU_RGF_ANX6 = false;
    bool GEROU_RREO_ANX6 = false;
    bool GEROU_RREO_ANX9 = false;
    bool GEROU_RREO_ANX10 = false;
    bool GEROU_RREO_ANX11 = false;
    bool GEROU_RREO_ANX13 = false;
    bool GEROU_RREO_ANX16 = false;
    // The period each of those flags was raised for, by flag name ("GEROU_RGF_ANX1"):
    // the SIGAP window counts a flag only for the period it was produced in.
    QHash<QString, QString> PERIODO_SIGAP;
    // The period the SIGAP window asked of the annex window it has open, in its words
    // ("2º quadrimestre"); empty when none is open. The window marks its SIGAP stores
    // with it.
    QString PERIODO_PEDIDO_SIGAP;

    // The hand-shake's vouched user (UsuarioDaExecucao); template footers print "Usuário: " and it.
    QString NOME_USUARIO;

    // The state of this run.
    static EstadoExecucao &atual();
};

}  // namespace q582
