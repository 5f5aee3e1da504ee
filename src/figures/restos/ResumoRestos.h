#pragma once
// The summary of the unpaid commitments by entity and earmarked resource ("RESUMO DOS
// RESTOS À PAGAR POR CÓDIGO DE APLICAÇÃO (VÍNCULO)"): per (entity, resource) the cash,
// the earlier exercises' and the exercise's processed and not-processed parts, what was
// left out for lack of cash and the total to pay. An entity left blank counts as 0; a
// pair whose cash and total to pay are both 0 is not listed.
//
//   for (const LinhaResumoRestos &l : ResumoRestos(dm.Conexao, dm.ConexaoAnt).Calcula()) ...

#include "figures/restos/RestosComum.h"

#include <QString>

#include <vector>

namespace q582 {

struct LinhaResumoRestos {
    int EMPRESA = 0;
    QString VINGRUPO, VINCODIGO;
    QString CA;   // the resource's name
    QString CAG;  // the resource group's name
    Currency DISPONIVEL, RP_ANT_PROC, RP_ANT_NPROC, RP_INSC_PROC, RP_INSC_NPROC, RP_NAO_INSCR, APAGAR;
    Currency SALDO_FINAL() const { return DISPONIVEL - APAGAR; }
};

class ResumoRestos {
public:
    // Figures from `calculo`, the resources' names from `atual`.
    ResumoRestos(db::Connection &atual, db::Connection &calculo) : m_atual(atual), m_calculo(calculo) {}

    // Ordered by resource group, resource and entity (the report groups by resource group).
    std::vector<LinhaResumoRestos> Calcula();

private:
    db::Connection &m_atual;
    db::Connection &m_calculo;
};

}  // namespace q582
