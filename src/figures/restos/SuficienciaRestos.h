#pragma once
// Financial sufficiency of one earmarked resource at year end, and the manual inscription
// of its commitments' not-processed parts as unpaid commitments ("restos a pagar").
//
// Everything reads the computation connection: the database of the exercise being closed
// (last year's in the normal mode, this year's in the current-year mode). A commitment's
// not-processed part may be inscribed while the resource's cash covers it:
//
//   DISPONIVEL = cash of the resource's accounts - earlier exercises' unpaid commitments
//                - processed parts of this exercise's commitments
//   inscribe when INSCRITOS + NPROCESSADO <= DISPONIVEL
//
// where INSCRITOS is the not-processed total already inscribed. The processed part of a
// commitment is already in DISPONIVEL, so only its not-processed part is compared.
//
//   SuficienciaRestos s(dm.ConexaoAnt);
//   if (s.Inscreve(recurso, pkemp) == SuficienciaRestos::SemSuficiencia) MensagemDlg(...);

#include "figures/restos/RestosComum.h"

#include <QDate>
#include <QString>

#include <vector>

namespace q582 {

// The resource's balance before the not-processed parts are inscribed.
struct SaldoRecurso {
    Currency SALDO_CC;   // cash: credits less debits of the resource's bank accounts
    Currency RP_ANT;     // unpaid commitments of earlier exercises
    Currency PROC_EXER;  // processed parts of the exercise's commitments not inscribed ('F', 'E')
    Currency PROC_OBRI;  // processed parts of inscribed commitments with both parts ('S')
    Currency DISPONIVEL() const { return SALDO_CC - RP_ANT - PROC_EXER - PROC_OBRI; }
};

// The resource's totals of the inscription tabs.
struct TotaisRecurso {
    Currency INSC_ANT;             // earlier exercises ('R')
    Currency INSC_PROCESSADOS;     // processed parts of the exercise ('E', 'F', 'S')
    Currency INSC_NAO_PROCESSADO;  // inscribed not-processed parts ('S')
    Currency N_INSC_PROC;          // not-processed parts of 'F' commitments left out
    Currency N_INSC_NPROC;         // 'N' commitments left out
    Currency INSCRITOS() const { return INSC_NAO_PROCESSADO; }
    Currency NINSCRITOS() const { return N_INSC_NPROC + N_INSC_PROC; }
};

// A commitment of the resource as the inscription grids list it.
struct CompromissoRestos {
    int PKEMP = 0;
    QVariant NEMPG;
    QVariant EMPRESA;
    QString TIPO, TPEM, CFPRO, CATEC, NOME, INSC;
    QDate DATAE;
    QVariant FICHA;
    Currency NPROCESSADO, PROCESSADO, APAGAR;
};

// A resource offered by the chooser: used by a commitment, a revenue record, an unpaid
// commitment or a bank account.
struct RecursoOferecido {
    Recurso recurso;
    QString FONTE;  // VINGRUPO + "  " + VINCODIGO + "  " + VINCODIGONOME
};

// A resource whose not-processed parts the year-end marking may inscribe: its balance,
// what it has inscribed, and its 'N' and 'F' commitments in the order of the marking
// (those with a processed part first, then by date and key).
struct RecursoAInscrever {
    Recurso recurso;
    SaldoRecurso saldo;
    Currency INSCRITOS;
    struct Pendente {
        int PKEMP = 0;
        Currency NPROCESSADO;
    };
    std::vector<Pendente> pendentes;
};

class SuficienciaRestos {
public:
    enum Resultado { Feito, SemSuficiencia, NadaAFazer };

    // The refusal shown to the user.
    static QString MensagemSemSuficiencia();

    explicit SuficienciaRestos(db::Connection &calculo) : m_calculo(calculo) {}

    std::vector<RecursoOferecido> Recursos();
    SaldoRecurso Saldo(const Recurso &recurso);
    TotaisRecurso Totais(const Recurso &recurso);
    // 'S' commitments with a not-processed part; and the 'N' and 'F' ones left out.
    std::vector<CompromissoRestos> Inscritos(const Recurso &recurso);
    std::vector<CompromissoRestos> NaoInscritos(const Recurso &recurso);
    // Every commitment of the resource that is an unpaid commitment ("Restos à Pagar
    // Inscritos": all but the 'N' ones).
    std::vector<CompromissoRestos> RestosInscritos(const Recurso &recurso);

    // Inscribes commitment `pkemp` ('N' or 'F') of `recurso` when the cash covers it;
    // SemSuficiencia changes nothing. A commitment in another state: NadaAFazer. The
    // change is committed at once; a database error rolls back and is thrown.
    Resultado Inscreve(const Recurso &recurso, int pkemp);
    // An inscribed commitment back to 'F' (both parts) or 'N' (no processed part).
    Resultado Desinscreve(int pkemp);

    // Every resource (of the VINCODIGO table) with 'N' or 'F' commitments outside the
    // extra-budget lines, by code, with what Saldo and Totais give of it: FRESPA is read
    // twice in all, not three times per resource.
    std::vector<RecursoAInscrever> AInscrever();

    // Sets 'S' on the given commitments of one resource: inside the connection's active
    // transaction when there is one (the computation's unit of work), else in one of its own.
    void MarcaInscritos(const std::vector<int> &pkemps);

private:
    Currency caixa(const Recurso &recurso);
    std::vector<CompromissoRestos> compromissos(const QString &condicao, const Recurso &recurso);
    void gravaInscricao(int pkemp, const QString &de, const QString &para);

    db::Connection &m_calculo;
};

}  // namespace q582
