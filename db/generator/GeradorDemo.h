#pragma once
// Creates a whole demo installation of the suite in a folder: the program folder with
// QORA.INI, the table-definition and template folders, and the databases of the exercise
// and of the year before, filled with the fictional municipality of Vila Quimera.
//
// The year before is generated first; its commitments still payable at 31 December are
// then carried into the exercise as unpaid commitments of earlier exercises, so both
// databases tell one story. The exercise ends closed as the suite closes a year: its own
// commitments still payable at 31 December computed into FRESPA. Each database is built
// under a temporary name and renamed when complete: an interrupted run never leaves a
// half-filled database behind.

#include "Instalacao.h"

#include <QString>

#include <functional>

namespace q582::db { class Connection; }

namespace q582::gerador {

struct OpcoesGeracao {
    QString pasta;       // the installation goes to <pasta>/QORA_8/
    int ano = 2026;      // exercise year
    int escala = 1;      // 1: a small town (a few thousand movements a year); N: N times the movements
    std::function<void(const QString &)> aviso;  // progress messages, optional
    // The entity's state (CADCLI.EST); empty keeps the demo's own. "SP" and "PR" also get
    // the audit court's chart with its ledger and its month-14 trial balance.
    QString estado;
};

class GeradorDemo {
public:
    // The entity's state `uf`; for "SP" and "PR" the audit court's chart too (see
    // OpcoesGeracao::estado), drawn from the exercise's own chart and balances.
    static void aplicarEstado(db::Connection &conexao, const QString &uf);

    // Builds the installation. Refuses (ErroAplicacao) a folder that already holds the
    // databases, an invalid year or scale; database failures come as db::DbError.
    static Instalacao gerar(const OpcoesGeracao &opcoes);

    // Builds only the database of one exercise (the file must not exist); `restosDe`
    // names the database of the year before whose unpaid commitments are carried, or is
    // empty to invent them.
    static void gerarBanco(const QString &arquivo, int ano, int escala, const QString &restosDe = {},
                           const std::function<void(const QString &)> &aviso = {});

    // The figures the municipality typed in its data folder: the primary-result goal of
    // its budget guidelines law (annex VII's store, in reais).
    static void escreverMetaPrimario(const QString &pastaDados);
    // The other figures an accountant types once a year: the nominal result goal (annex
    // VI), the minimum health share of 15 % (annex XVI) and the Senate limits of debt,
    // guarantees and credit operations (RGF II to IV).
    static void escreverParametrosDigitados(const QString &pastaDados);
    // The actuarial projection of its pension regime (annex XIII's typed table), 75
    // exercises from the year before `ano`.
    static void escreverProjecaoAtuarial(const QString &pastaDados, int ano);
    // One public-private partnership (annex XVII's two typed tables).
    static void escreverParcerias(const QString &pastaDados);
    // The personnel-expense history RGF annex I keeps ("ANX1_RGF_Q582_TPD.XML"): the first
    // two quadrimesters of `ano`, the second above the executive's limit of 54 %, so the
    // third quadrimester's statement prints the trajectory of return to the limit.
    static void escreverHistoricoPessoal(const QString &pastaDados, int ano);
    // The year's row of the net current revenue totals ("ANX3_RCL_TOT.XML"), as RREO annex
    // III leaves it: the current revenue less its deductions over the twelve months ending
    // with bimesters 2, 3, 4 and 6, from the receipts of both databases.
    static void escreverTotaisRCL(const QString &pastaDados, int ano, const QString &bancoAnterior,
                                  const QString &bancoAtual);
    // The exercise closed as the suite closes it: its commitments still payable at 31
    // December computed into FRESPA, as "Apurar Restos à Pagar" of the exercise itself
    // leaves them (RGF annex I then finds them as the accounts have them).
    static void apurarRestos(const QString &arquivoBanco, int ano,
                             const std::function<void(const QString &)> &aviso = {});
    // State RO: the publication records that the suite's SIGAP generator leaves for the
    // court's export ("PublicacaoSIGAP.XML"), one at each bimester's end of `ano` for
    // the demo entity (court code 12).
    static void escreverPublicacaoSigap(const QString &pastaDados, int ano);
};

}  // namespace q582::gerador
