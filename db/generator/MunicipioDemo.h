#pragma once
// The fictional municipality of the demo installation, Vila Quimera: its entities,
// budget units, classifications, earmarked resources, bank accounts, revenue natures and
// appropriations, with their yearly amounts at scale 1. Every name here is invented.

#include "platform/Currency.h"

#include <QList>
#include <QString>

namespace q582::gerador {

class LoteInsercao;

// Entity codes of TABEMPRESA.
enum Entidade : int { Prefeitura = 1, Camara = 2, Previdencia = 3 };

// How an appropriation is spent during the year.
enum class Perfil {
    Folha,           // payroll: one commitment a month, liquidated and paid within it
    Contrato,        // yearly contracts committed in January, liquidated every month
    Compra,          // purchases and works: commitments through the year, liquidated later
    Divida,          // debt service: monthly, paid on the due day
    ReservaDotacao,  // a reservation of appropriation ('RD'), never liquidated
    Reserva,         // contingency reserves: appropriated, never committed
};

// An earmarked resource as "GGGCCC" (VINGRUPO followed by VINCODIGO).
struct Vinculo {
    QString grupo;
    QString codigo;
    QString chave() const { return grupo + codigo; }
};

struct NaturezaReceita {
    QString codre;
    QString nome;
    int empresa;
    QString tipo;            // resource type of the record
    Vinculo vinculo;
    qint64 previsao;         // yearly initial forecast at scale 1, in reais (negative: deduction)
    int recebimentosPorMes;  // receipts a month at scale 1 (0: only in a few months)
    QString deducao;         // code of the FUNDEB deduction withheld from each receipt, if any
    bool sazonalIptu = false;
    // The record whose receipts this one follows, half of each on the same day (the
    // employer's contribution beside the server's), drawing nothing of its own.
    QString acompanha = {};
    bool soPrevisao = false;  // a forecast never received (a reserve kept under a revenue code)
};

struct DotacaoDemo {
    QString codlo;
    QString funcao;
    QString subfuncao;
    QString programa;
    QString acao;
    QString catec;
    QString tipo;
    Vinculo vinculo;
    qint64 dotacao;  // yearly initial appropriation at scale 1, in reais
    Perfil perfil;
};

struct ContaBancaria {
    int conta;
    int empresa;
    QString nome;
    QString balco;
    Vinculo vinculo;
    QString tipo;      // '' ordinary, 'AA' asset sales, 'PR' pension scheme, 'FU'/'FA' FUNDEB
    qint64 saldoInicial;  // 1 January, at scale 1
};

class MunicipioDemo {
public:
    static const QList<NaturezaReceita> &naturezas();
    static const QList<DotacaoDemo> &dotacoes();
    static const QList<ContaBancaria> &contas();
    static const QStringList &credores();

    // The entity a budget unit belongs to.
    static int empresaDaUnidade(const QString &codlo);
    // The bank account that receives and pays for an entity and a resource (the
    // ordinary account when none matches).
    static int contaDo(int empresa, const QString &vinculo);
    // The account typed 'AA' that keeps the proceeds of asset sales (under the ordinary
    // resource, shared with other accounts).
    static const ContaBancaria &contaAlienacao();
    // The 'AA' account of the asset-sale resource of its own, and the appropriation
    // that resource alone funds (outside dotacoes(): its movements are fixed, drawn from
    // nothing, see ExercicioDemo::gerarAlienacaoPropria).
    static const ContaBancaria &contaAlienacaoPropria();
    static const DotacaoDemo &dotacaoAlienacaoPropria();

    // Inserts the reference tables of one exercise database: entities, client record
    // (exercise `ano`), parameters, signatures, classifications, resources, creditors,
    // charts of accounts and bank accounts (opening balances at `escala`).
    static void inserirCadastros(LoteInsercao &lote, int ano, int escala);

    // Creditor codes of DESFOR with a fixed role.
    static constexpr int CredorFolha = 1;
    static constexpr int CredorInativos = 2;
    static constexpr int CredorPrevidencia = 3;
    static constexpr int CredorBanco = 4;
    static constexpr int PrimeiroFornecedor = 5;
};

}  // namespace q582::gerador
