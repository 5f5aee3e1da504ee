#pragma once
// Fills one exercise database of Vila Quimera: the reference tables, the revenue
// (forecasts, re-estimates, receipts and the FUNDEB deductions withheld from the
// transfers), the expenditure (appropriations, credits, commitments, annulments,
// liquidations and payments), the unpaid commitments carried from the year before and
// what happens to them during the year, the cash movements and the ledger.
//
// The year runs from January to December; whatever would fall after 31 December
// (a payment, a liquidation) is left undone and becomes an unpaid commitment of the
// next exercise. The same year, scale and seed always give the same database.

#include "MunicipioDemo.h"
#include "Sorteio.h"

#include "platform/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace q582::db { class Connection; }

namespace q582::gerador {

class LoteInsercao;

// A commitment still payable at the end of an exercise, as it is carried into the next.
struct RestoPagar {
    int empresa = 0;
    QString tipo;       // resource type of its appropriation
    Vinculo vinculo;
    int nempg = 0;
    int codif = 0;
    QDate datae;        // the commitment's own date (an earlier exercise)
    QString tpem;
    QString codlo;      // classification when it was made
    QString cfpro;
    QString catec;
    Currency processado;     // liquidated, not paid
    Currency naoProcessado;  // not liquidated
};

class ExercicioDemo {
public:
    ExercicioDemo(db::Connection &conexao, int ano, int escala);
    ~ExercicioDemo();

    // Generates the exercise. `restosAnteriores` are the commitments carried from the
    // year before; when empty, a plausible set made in the year before is invented.
    void gerar(const QList<RestoPagar> &restosAnteriores);

    // The commitments still payable at 31 December of `ano`, read from a database
    // through CALCULA_APAGAR (rows with a negative part are left out).
    static QList<RestoPagar> restosDoExercicio(db::Connection &conexao, int ano);

    // Progress messages ("Receitas: 1234 linhas").
    void aoAvisar(std::function<void(const QString &)> aviso) { m_aviso = std::move(aviso); }
    qint64 linhasInseridas() const;

private:
    struct Ficha {
        int ficha = 0;
        DotacaoDemo dotacao;
        int empresa = 0;
        Currency inicial;
        Currency alteracoes;
        Currency atual() const { return inicial + alteracoes; }
    };
    struct Empenho {
        int pkemp = 0;
        int nempg = 0;
        const Ficha *ficha = nullptr;
        int conta = 0;
        QString tpem;
    };

    void avisar(const QString &texto);
    void declararMovimentos();
    void gerarReceitas();
    void receber(int ficha, const QDate &data, Currency valor, int conta);
    void gerarDotacoes();
    void gerarDespesas();
    void executarFolha(const Ficha &f, Currency anual);
    void executarContrato(const Ficha &f, Currency anual);
    void executarCompra(const Ficha &f, Currency anual);
    void executarDivida(const Ficha &f, Currency anual);
    void executarReservaDotacao(const Ficha &f, Currency anual);
    void gerarRestos(const QList<RestoPagar> &restos);
    void gerarCaixa();
    void gerarContabilidade(Currency restosProcessados, Currency restosNaoProcessados);
    void gerarCancelamentosRestos();
    void gerarCasosRestos();
    void gerarRazaoDoCaixa();
    void gerarSaldosContas();
    void gerarAlienacaoPropria();
    void inserirDotacao(const Ficha &f);

    Empenho empenhar(const Ficha &f, const QDate &data, Currency valor, const QString &tpem, int credor);
    // The account that pays a commitment: the asset-sale account for the capital lines it
    // may fund while its proceeds cover them, else the account of the line's resource.
    int contaDoEmpenho(const Ficha &f, const QDate &data, Currency valor);
    bool cabeNaAlienacao(const QDate &data, Currency valor) const;
    // A carried commitment's annulment (`carregado`) repeats its classification at the time.
    void anular(const Empenho &e, const QDate &data, Currency valor, const RestoPagar *carregado = nullptr);
    int liquidar(const Empenho &e, const QDate &data, Currency valor);
    void pagar(const Empenho &e, int pkliq, const QDate &data, Currency valor);
    // Liquidates on `dataLiquidacao` and pays `diasAtePagamento` days later; steps past
    // 31 December are skipped.
    void liquidarEPagar(const Empenho &e, const QDate &dataLiquidacao, Currency valor, int diasAtePagamento);

    QList<RestoPagar> restosInventados();
    int fornecedor();
    QDate dia(int mes, int dia) const;
    bool noExercicio(const QDate &data) const { return data <= m_fimAno; }
    Currency escalar(qint64 reais) const { return Currency(std::int64_t(reais) * m_escala); }

    db::Connection &m_conexao;
    std::unique_ptr<LoteInsercao> m_lote;
    int m_ano;
    int m_escala;
    QDate m_fimAno;
    Sorteio m_sorteio;
    std::function<void(const QString &)> m_aviso;

    std::deque<Ficha> m_fichas;  // a deque: commitments keep pointers to their line
    QHash<QString, int> m_fichaReceita;  // CODRE -> FICHA
    std::array<Currency, 13> m_baseVinculacao{};  // tax and transfer receipts by month
    std::array<Currency, 13> m_fundeb{};           // FUNDEB receipts by month
    // The asset-sale account by day: its opening balance and receipts, less the
    // commitments charged to it (on the day each is made, before it is paid).
    QMap<QDate, Currency> m_alienacao;

    int m_seqReceita = 0;
    int m_seqAlteracao = 0;
    int m_seqCredito = 0;
    int m_pkemp = 0;
    int m_nempg = 0;
    int m_pkliq = 0;
    int m_ordpg = 0;
    int m_seqCaixa = 0;
    int m_seqDiario = 0;
};

}  // namespace q582::gerador
