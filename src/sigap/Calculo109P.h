#pragma once
// The computation of the consolidated accounting tables: the three stores of
// Armazens109P filled from the year's database.
//
//   anexo109p::Calculo109P c(conexao, pastaDados, usaPlanoTce);
//   if (c.FaltaA1() || usuarioDisseSim) c.Recalcula();   // every store
//   else if (c.FaltaA3()) c.RecalculaBalanco();           // the balance sheet alone
//
// Each procedure of the suite is read once: RECEITA_NIVEL for "300", DESPESA_NIVEL
// (joined with the appropriation's classification) for "301" and "302",
// CALCULA_SITUACAO_COM_ANULACAO for "303" and "304"; the groups are summed here in exact
// money and numbered in the ascending order of their grouping columns. The period is
// the exercise year of CADCLI.MEXER, bound as parameters.
//
// Nothing is written until every table is computed, and then all stores at once
// (GravaArmazens): a failure leaves the stores of the earlier run untouched. Database
// errors propagate unchanged; an invalid stored condition ends with ErroCondicao; a
// data folder that cannot be written with ErroAplicacao naming the file.

#include "sigap/Armazens109P.h"

#include <QString>

#include <functional>

namespace q582 {

namespace db { class Connection; }

namespace anexo109p {

class Calculo109P {
public:
    Calculo109P(db::Connection &conexao, const QString &pastaDados, const QString &usaPlanoTce);

    bool FaltaA1() const;  // "a1_101Re.XML" or "a1_101De.XML" missing
    bool FaltaA3() const;  // "a3_101Re.XML" missing

    // The run order: a missing a1 store rebuilds everything without a question, else
    // `perguntaRecalcular` decides; without a rebuild a missing "a3_101Re.XML" is
    // rebuilt alone. `antesDeCalcular` (when given) runs just before any computation (the
    // window shows its wait box there). True when something was computed.
    bool Executa(const std::function<bool()> &perguntaRecalcular, const std::function<void()> &antesDeCalcular = {});

    // Rebuilds the three stores.
    void Recalcula();
    // Rebuilds "a3_101Re.XML" alone (the a1 stores of the earlier run are kept).
    void RecalculaBalanco();

    // The tables, for the run and the tests.
    Quadro Receitas();                                   // "300"
    std::pair<Quadro, Quadro> Despesas();                // "301", "302"
    std::pair<Quadro, Quadro> Restos();                  // "303", "304"
    Quadro Balanco();                                    // "310" and "311", values settled

    QString caminho(const QString &nome) const;

    // The statements, with their parameters: :DATAI and :DATAF ("dd.mm.yyyy") for the
    // first two, :DATA and :RESTOS ("3211%") for the third.
    static const QString SqlReceitas, SqlDespesas, SqlRestos;

private:
    QString ano();

    db::Connection &m_conexao;
    QString m_pasta;
    QString m_usaPlanoTce;
    QString m_ano;
};

}  // namespace anexo109p
}  // namespace q582
