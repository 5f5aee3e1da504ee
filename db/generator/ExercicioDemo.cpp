#include "ExercicioDemo.h"

#include "LoteInsercao.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QMap>
#include <QVariant>

#include <algorithm>

namespace q582::gerador {
namespace {

// Monthly weights of the receipts (per thousand of the year); property tax is paid
// mostly in the first quarter.
constexpr std::array<int, 12> PesoMensal = {80, 85, 84, 82, 83, 81, 83, 85, 82, 84, 83, 88};
constexpr std::array<int, 12> PesoIptu = {40, 260, 200, 90, 70, 60, 50, 50, 50, 45, 45, 40};

// Occasional revenue (capital): the months in which it is received.
QList<int> mesesEventuais(const QString &codre)
{
    if (codre.startsWith(QLatin1String("2114"))) return {5, 9};
    if (codre.startsWith(QLatin1String("2211"))) return {4, 11};
    return {3, 7, 10, 12};
}

// Receipts that make up the base of the education and health shares.
bool baseDeVinculacao(const QString &codre)
{
    for (const char *prefixo : {"1112", "1113", "1721.01", "1721.36", "1722.01"})
        if (codre.startsWith(QLatin1String(prefixo))) return true;
    return false;
}

// Amounts grow 6% a year around 2026, so the year before looks a little smaller.
std::int64_t fatorDoAno(int ano) { return std::max<std::int64_t>(500, 1000 + 60 * (ano - 2026)); }

QVariant nulo() { return QVariant(); }
QVariant texto(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// What a commitment buys, in the upper case the suite keeps (reports search it with
// LIKE, e.g. school meals by '%MERENDA%').
QString descricaoDe(const QString &funcao, const QString &catec)
{
    const QString elemento = catec.mid(7, 2);
    if (catec.startsWith(QLatin1String("3.1.90.11"))) return QStringLiteral("FOLHA DE PAGAMENTO - VENCIMENTOS E VANTAGENS");
    if (catec.startsWith(QLatin1String("3.1"))) return QStringLiteral("OBRIGAÇÕES PATRONAIS SOBRE A FOLHA");
    if (elemento == QLatin1String("01") || elemento == QLatin1String("03"))
        return QStringLiteral("FOLHA DE APOSENTADORIAS E PENSÕES DO REGIME PRÓPRIO");
    if (elemento == QLatin1String("21") || elemento == QLatin1String("71"))
        return QStringLiteral("PARCELA DO CONTRATO DE FINANCIAMENTO");
    if (elemento == QLatin1String("30") && funcao == QLatin1String("12"))
        return QStringLiteral("AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR");
    if (elemento == QLatin1String("30")) return QStringLiteral("AQUISIÇÃO DE MATERIAL DE CONSUMO");
    if (elemento == QLatin1String("32")) return QStringLiteral("AQUISIÇÃO DE CESTAS BÁSICAS PARA DISTRIBUIÇÃO GRATUITA");
    if (elemento == QLatin1String("51")) return QStringLiteral("EXECUÇÃO DE OBRA CONFORME CONTRATO");
    if (elemento == QLatin1String("52")) return QStringLiteral("AQUISIÇÃO DE EQUIPAMENTOS E MATERIAL PERMANENTE");
    return QStringLiteral("PRESTAÇÃO DE SERVIÇOS CONFORME CONTRATO");
}

QString cfproDe(const DotacaoDemo &d)
{
    return QStringLiteral("%1.%2.%3.%4.0000").arg(d.funcao, d.subfuncao, d.programa, d.acao);
}

}  // namespace

ExercicioDemo::ExercicioDemo(db::Connection &conexao, int ano, int escala)
    : m_conexao(conexao),
      m_lote(std::make_unique<LoteInsercao>(conexao)),
      m_ano(ano),
      m_escala(std::max(1, escala)),
      m_fimAno(ano, 12, 31),
      m_sorteio(0x51582D4445ULL + std::uint64_t(ano))
{
}

ExercicioDemo::~ExercicioDemo() = default;

qint64 ExercicioDemo::linhasInseridas() const { return m_lote->linhasInseridas(); }

void ExercicioDemo::avisar(const QString &texto)
{
    if (m_aviso) m_aviso(QStringLiteral("%1: %2 (%3 linhas)").arg(m_ano).arg(texto).arg(linhasInseridas()));
}

QDate ExercicioDemo::dia(int mes, int d) const
{
    const QDate primeiro(m_ano, mes, 1);
    return QDate(m_ano, mes, std::clamp(d, 1, primeiro.daysInMonth()));
}

int ExercicioDemo::fornecedor()
{
    return m_sorteio.entre(MunicipioDemo::PrimeiroFornecedor, int(MunicipioDemo::credores().size()));
}

void ExercicioDemo::gerar(const QList<RestoPagar> &restosAnteriores)
{
    MunicipioDemo::inserirCadastros(*m_lote, m_ano, m_escala);
    declararMovimentos();
    m_alienacao[dia(1, 1)] += escalar(MunicipioDemo::contaAlienacao().saldoInicial);
    avisar(QStringLiteral("cadastros"));

    gerarReceitas();
    avisar(QStringLiteral("receitas"));

    gerarDotacoes();
    const QList<RestoPagar> restos = restosAnteriores.isEmpty() ? restosInventados() : restosAnteriores;
    gerarRestos(restos);
    avisar(QStringLiteral("restos a pagar de exercícios anteriores"));

    gerarDespesas();
    avisar(QStringLiteral("despesas"));

    gerarCaixa();
    m_lote->confirmar();
    gerarCancelamentosRestos();
    m_lote->confirmar();

    Currency processados, naoProcessados;
    for (const RestoPagar &r : restos) {
        processados += r.processado;
        naoProcessados += r.naoProcessado;
    }
    gerarContabilidade(processados, naoProcessados);
    m_lote->confirmar();
    avisar(QStringLiteral("contabilidade"));
    gerarCasosRestos();
    // The asset-sale works before the ledger copies the cash book, which then holds them.
    gerarAlienacaoPropria();
    m_lote->confirmar();
    gerarRazaoDoCaixa();
    gerarSaldosContas();
    m_lote->confirmar();
}

// The asset-sale resource of its own: its appropriation, committed for two paving works,
// liquidated and paid from its account within the year. Fixed figures at the end of the
// exercise, drawing nothing, so the rest of the exercise is generated as before.
void ExercicioDemo::gerarAlienacaoPropria()
{
    Ficha f;
    f.ficha = int(MunicipioDemo::dotacoes().size()) + 1;
    f.dotacao = MunicipioDemo::dotacaoAlienacaoPropria();
    f.empresa = MunicipioDemo::empresaDaUnidade(f.dotacao.codlo);
    f.inicial = escalar(f.dotacao.dotacao);
    inserirDotacao(f);
    m_fichas.push_back(f);
    const Ficha &ficha = m_fichas.back();
    const int conta = MunicipioDemo::contaAlienacaoPropria().conta;
    const struct { int mes; qint64 valor; } obras[] = {{3, 70000}, {9, 35000}};
    for (const auto &o : obras) {
        Empenho e = empenhar(ficha, dia(o.mes, 12), escalar(o.valor), QStringLiteral("OR"),
                             int(MunicipioDemo::credores().size()));
        e.conta = conta;
        liquidarEPagar(e, dia(o.mes + 1, 8), escalar(o.valor), 7);
    }
}

// The ledger's cash and bank accounts follow the cash book: the movements of each bank
// account on each day, by kind (receipts, payments, the others), are posted to the
// ledger account, entity and resource of that account, what comes in as a debit. The
// balances of 1 January are the opening entries (type 1). Run once the cash book is
// complete, the year-end handing back of a linked balance included.
void ExercicioDemo::gerarRazaoDoCaixa()
{
    db::Query q(m_conexao,
                "SELECT D.EMPRESA, D.BALCO, D.VINGRUPO, D.VINCODIGO, D.NOME, G.DTLAN, G.ORIGEM, "
                "SUM(COALESCE(G.CREDI, 0)), SUM(COALESCE(G.DEBIT, 0)) FROM ORDCAI G "
                "JOIN DESCON D ON D.CONTA = G.CONTA "
                "GROUP BY G.DTLAN, G.CONTA, G.ORIGEM, D.EMPRESA, D.BALCO, D.VINGRUPO, D.VINCODIGO, D.NOME "
                "ORDER BY G.DTLAN, G.CONTA, G.ORIGEM");
    for (q.open(); !q.eof(); q.next()) {
        const QDate data = q.value(5).toDate();
        const QString origem = q.value(6).toString();
        const Currency entrada = q.value(7).value<Currency>();
        const Currency saida = q.value(8).value<Currency>();
        if (entrada.isZero() && saida.isZero()) continue;
        const bool abertura = origem == QLatin1String("M") && data == dia(1, 1);
        const QString historico = abertura                        ? QStringLiteral("Saldo de Balanco - ")
                                  : origem == QLatin1String("R") ? QStringLiteral("Receitas do dia - ")
                                  : origem == QLatin1String("P") ? QStringLiteral("Pagamentos do dia - ")
                                                                  : QStringLiteral("Movimentos de caixa - ");
        m_lote->inserir("CONDIA", {++m_seqDiario, q.value(0), q.value(1), data, abertura ? 1 : 10,
                                   QVariant::fromValue(entrada), QVariant::fromValue(saida),
                                   historico + q.value(4).toString(), q.value(2), q.value(3)});
    }
    q.close();
    m_lote->confirmar();
}

// The accounts' current balance in their own nature (a credit account's credit balance
// positive), which the balance sheet of the consolidated tables reads, and the
// synthetic accounts that carry the totals of their analytic ones, as the sheet's fixed
// lines name them.
void ExercicioDemo::gerarSaldosContas()
{
    db::Query(m_conexao, QStringLiteral(
        "UPDATE CONPLA C SET SALDO = (SELECT COALESCE(SUM(IIF(C.D_C = 'C', D.CREDI - D.DEBIT, D.DEBIT - D.CREDI)), 0) "
        "FROM CONDIA D WHERE D.BALCO = C.BALCO)")).execute();
    const std::tuple<const char *, const char *, const char *, const char *> sinteticas[] = {
        {"311100", "CAIXA", "D", "3111%"},
        {"312100", "BANCOS CONTA MOVIMENTO", "D", "3121%"},
        {"311400", "FUNDOS DE INVESTIMENTO", "D", "3114%"},
        {"311500", "OUTRAS DISPONIBILIDADES", "D", "3115%"},
        {"313100", "CRÉDITOS A RECEBER", "D", "3131%"},
        {"332200", "EMPRÉSTIMOS E FINANCIAMENTOS - LONGO PRAZO", "D", "3322%"},
        {"341000", "OPERAÇÕES DE CRÉDITO INTERNAS", "C", "3411%"},
        {"342000", "OUTROS DÉBITOS A PAGAR", "C", "342%"}};
    for (const auto &[balco, titulo, natureza, filhas] : sinteticas) {
        db::Query q(m_conexao, QStringLiteral(
            "INSERT INTO CONPLA (BALCO, TITCO, D_C, TIPO, GRUPO, SALDO) SELECT :BALCO, :TITCO, :D_C, 'S', '3', "
            "COALESCE(SUM(SALDO), 0) FROM CONPLA WHERE BALCO LIKE :FILHAS AND TIPO = 'A'"));
        q.setParam(QStringLiteral("BALCO"), QString::fromLatin1(balco));
        q.setParam(QStringLiteral("TITCO"), QString::fromUtf8(titulo));
        q.setParam(QStringLiteral("D_C"), QString::fromLatin1(natureza));
        q.setParam(QStringLiteral("FILHAS"), QString::fromLatin1(filhas));
        q.execute();
    }
}

// What the unpaid-commitment windows have to point out: carried commitments whose
// classification at the time was left blank in its masked box (the dots alone), names a
// unit that does not exist, or lacks its sub-element; and one linked account handed back
// to the free account at year end, so that its resource's cash falls short of its unpaid
// commitments (the others keep more than theirs). Annulments always name the commitment
// they annul here (the key requires an existing one); the upkeep's tests cover one that
// does not.
// Carried commitments cancelled in part on both sides of the ends of the second and
// fourth bimesters, which also end the first and second quadrimesters: a tenth of one
// processed commitment (with its liquidation) and of one not processed on each of those
// days and on the day after, so that a report cut at either end counts one and not the
// other. Each is the last carried commitment of its kind untouched during the year (never
// paid nor annulled; the not processed one never liquidated), and the first untouched not
// processed one stays for the October cancellation of the cases below.
void ExercicioDemo::gerarCancelamentosRestos()
{
    const QDate datas[] = {dia(4, 30), dia(5, 1), dia(8, 31), dia(9, 1)};
    for (const bool processado : {true, false}) {
        db::Query q(m_conexao,
                    QStringLiteral("SELECT FIRST 2 E.PKEMP, E.VADEM FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                   "WHERE D.BALCO = :BALCO AND E.PKEMPA IS NULL AND E.VADEM > 0 "
                                   "AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMPA = E.PKEMP) "
                                   "AND NOT EXISTS (SELECT 1 FROM DESPAG P WHERE P.PKEMP = E.PKEMP) %1"
                                   "ORDER BY E.PKEMP DESC")
                        .arg(processado ? QString()
                                        : QStringLiteral("AND NOT EXISTS (SELECT 1 FROM DESLIQ L WHERE L.PKEMP = E.PKEMP) ")));
        q.setParam("BALCO", processado ? QStringLiteral("321101") : QStringLiteral("321102"));
        q.open();
        if (q.eof()) continue;
        const int pkemp = q.value(0).toInt();
        const Currency parte = Sorteio::fracao(q.value(1).value<Currency>(), 1, 10);
        q.next();
        const bool outroFica = !q.eof();
        q.close();
        if (parte.isZero() || (!processado && !outroFica)) continue;
        for (const QDate &data : datas) {
            db::Query anulacao(m_conexao, QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA, VINGRUPO, VINCODIGO, CATEGORIA, "
                "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DOCUM, ANULA, CODLO_ANT, CFPRO_ANT, CATEC_ANT) "
                "SELECT :N, NEMPG, FICHA, :D, :V, 'AN', PKEMP, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE, "
                "ELEMENTO, DESDOBRO, TIPO, 'ANE ' || NEMPG || '/' || CAST(:ANO AS VARCHAR(4)), 'S', CODLO_ANT, "
                "CFPRO_ANT, CATEC_ANT FROM DESPES WHERE PKEMP = :P"));
            anulacao.setParam("N", ++m_pkemp);
            anulacao.setParam("D", data);
            anulacao.setParam("V", QVariant::fromValue(-parte));
            anulacao.setParam("ANO", QString::number(m_ano));
            anulacao.setParam("P", pkemp);
            anulacao.execute();
            if (processado) m_lote->inserir("DESLIQ", {++m_pkliq, pkemp, data, QVariant::fromValue(-parte)});
        }
    }
}

void ExercicioDemo::gerarCasosRestos()
{
    QList<int> carregados;
    {
        db::Query q(m_conexao, "SELECT FIRST 5 E.PKEMP FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                               "WHERE D.BALCO LIKE '3211%' AND E.PKEMPA IS NULL AND E.VADEM > 0 ORDER BY E.PKEMP");
        for (q.open(); !q.eof(); q.next()) carregados << q.value(0).toInt();
    }
    auto executa = [&](const char *sql, const QVariantMap &parametros) {
        db::Query q(m_conexao, QString::fromLatin1(sql));
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.setParam(it.key(), it.value());
        q.execute();
    };
    if (carregados.size() == 5) {
        executa("UPDATE DESPES SET CATEC_ANT = ' . .  .  .  ' WHERE PKEMP = :P", {{"P", carregados[0]}});
        executa("UPDATE DESPES SET CODLO_ANT = '999999' WHERE PKEMP = :P", {{"P", carregados[1]}});
        executa("UPDATE DESPES SET CATEC_ANT = SUBSTRING(CATEC_ANT FROM 1 FOR 10) WHERE PKEMP = :P",
                {{"P", carregados[2]}});
        // Two carried commitments were intra-budget (the employer's contributions to the
        // own pension scheme), with their annulments.
        for (const int pkemp : {carregados[3], carregados[4]})
            executa("UPDATE DESPES SET CATEC_ANT = '3.1.91.13.00' WHERE PKEMP = :P OR PKEMPA = :P", {{"P", pkemp}});
        // Of the not processed ones, the first was made two years before, and the first
        // never liquidated nor annulled has a tenth cancelled in October, after the fourth
        // bimester.
        const auto primeiroNaoProcessado = [&](const char *condicao) {
            db::Query q(m_conexao, QStringLiteral("SELECT FIRST 1 E.PKEMP FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                                  "WHERE D.BALCO LIKE '3211%' AND D.RPROC = 'N' AND E.PKEMPA IS NULL "
                                                  "AND E.VADEM > 0 AND E.PKEMP > :ULTIMO %1 ORDER BY E.PKEMP")
                                       .arg(QLatin1String(condicao)));
            q.setParam("ULTIMO", carregados.last());
            q.open();
            return q.eof() ? 0 : q.value(0).toInt();
        };
        if (const int antigo = primeiroNaoProcessado(""))
            executa("UPDATE DESPES SET DATAE = DATEADD(-1 YEAR TO DATAE) WHERE PKEMP = :P", {{"P", antigo}});
        if (const int cancelado = primeiroNaoProcessado("AND NOT EXISTS (SELECT 1 FROM DESLIQ L WHERE L.PKEMP = E.PKEMP) "
                                                                "AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMPA = E.PKEMP)"))
            executa("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA, VINGRUPO, VINCODIGO, TIPO, "
                    "DOCUM, ANULA, CODLO_ANT, CFPRO_ANT, CATEC_ANT) "
                    "SELECT :N, NEMPG, FICHA, :D, -CAST(VADEM / 10 AS NUMERIC(15,2)), 'AN', PKEMP, VINGRUPO, VINCODIGO, "
                    "TIPO, 'ANE ' || NEMPG, 'S', CODLO_ANT, CFPRO_ANT, CATEC_ANT FROM DESPES WHERE PKEMP = :P",
                    {{"N", ++m_pkemp}, {"D", dia(10, 15)}, {"P", cancelado}});
    }
    // The linked account whose resource leaves the most unliquidated commitments at year
    // end: which one it is moves with the drawn figures, so it is looked up, not fixed.
    constexpr int Livre = 1;
    db::Query maisDevedora(
        m_conexao,
        "SELECT FIRST 1 C.CONTA FROM DESCON C INNER JOIN (SELECT T.VINGRUPO, T.VINCODIGO, "
        "SUM(A.NPROCESSADO) AS NP FROM CALCULA_APAGAR(:FIM) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS T ON T.FICHA = D.FICHA GROUP BY 1, 2) R "
        "ON R.VINGRUPO = C.VINGRUPO AND R.VINCODIGO = C.VINCODIGO "
        "WHERE COALESCE(C.TIPO, '') = '' AND C.EMPRESA = :EMPRESA AND C.VINCODIGO <> :LIVRE AND R.NP > 0 "
        "ORDER BY R.NP DESC, C.CONTA");
    maisDevedora.setParam("FIM", m_fimAno.toString(QStringLiteral("dd.MM.yyyy")));
    maisDevedora.setParam("EMPRESA", int(Prefeitura));
    maisDevedora.setParam("LIVRE", QStringLiteral("100"));
    maisDevedora.open();
    if (maisDevedora.eof()) return;
    const int vinculada = maisDevedora.value(0).toInt();
    maisDevedora.close();
    db::Query saldo(m_conexao, "SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI WHERE CONTA = :C");
    saldo.setParam("C", vinculada);
    saldo.open();
    const Currency devolver = (saldo.isNull(0) ? Currency() : saldo.value(0).value<Currency>()) - escalar(1000);
    saldo.close();
    if (devolver <= Currency()) return;
    // The balance handed back to the Treasury: out of the linked account, into the free one.
    executa("INSERT INTO ORDCAI (ORIGEM, SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES ('M', :S, :C, :D, 0, :V)",
            {{"S", ++m_seqCaixa}, {"C", vinculada}, {"D", m_fimAno}, {"V", QVariant::fromValue(devolver)}});
    executa("INSERT INTO ORDCAI (ORIGEM, SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES ('M', :S, :C, :D, :V, 0)",
            {{"S", ++m_seqCaixa}, {"C", Livre}, {"D", m_fimAno}, {"V", QVariant::fromValue(devolver)}});
}

void ExercicioDemo::declararMovimentos()
{
    LoteInsercao &l = *m_lote;
    l.tabela("RECDIS", {"FICHA", "EMPRESA", "CODRE", "NOME", "TIPO", "EXTRA", "VINGRUPO", "VINCODIGO", "TOTOR"});
    l.tabela("RECALP", {"SEQ", "FICHA", "DTLAN", "VALOR", "HISTORICO"});
    l.tabela("RECEIT", {"SEQ", "FICHA", "DTLAN", "VAREC", "CONTA"});
    l.tabela("DESDIS", {"FICHA", "EMPRESA", "CODLO", "CFPRO", "FUNCAO", "SUBFUNCAO", "CATEC", "CATEGORIA",
                        "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "TIPO", "EXTRA", "BALCO", "VINGRUPO",
                        "VINCODIGO", "DOTAC", "ESFERA", "RPROC", "NOME", "PODER"});
    l.tabela("DESALD", {"SEQ", "FICHA", "DTLAN", "VALOR", "IE", "HISTORICO"});
    l.tabela("DESPES", {"PKEMP", "NEMPG", "FICHA", "DATAE", "VADEM", "TPEM", "PKEMPA", "CODIF", "VINGRUPO",
                        "VINCODIGO", "CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO",
                        "TIPO", "VENCI", "DOCUM", "ANULA", "CODLO_ANT", "CFPRO_ANT", "CATEC_ANT",
                        "TPEM_RESTO", "PRODU"});
    l.tabela("DESLIQ", {"PKLIQ", "PKEMP", "DATAE", "VALIQ"});
    l.tabela("DESPAG", {"ORDPG", "PKEMP", "PKLIQ", "DTPAG", "VAPAG", "CONTA"});
    l.tabela("RATEIO_PAGAMENTO", {"PKEMP", "DTLAN", "VALOR"});
    // The cash book's own movements; receipts and payments post theirs through the
    // database (db/interno/090_caixa.sql).
    l.tabela("ORDCAI", {"ORIGEM", "SEQ", "CONTA", "DTLAN", "CREDI", "DEBIT"});
    l.tabela("CONDIA", {"SEQUENCIA", "EMPRESA", "BALCO", "DATAE", "IE", "DEBIT", "CREDI", "DISCRI", "VINGRUPO",
                        "VINCODIGO"});
}

// ---------------------------------------------------------------------------------------
// Revenue

void ExercicioDemo::gerarReceitas()
{
    const std::int64_t fator = fatorDoAno(m_ano);
    int ficha = 0;
    for (const NaturezaReceita &n : MunicipioDemo::naturezas()) {
        m_fichaReceita.insert(n.codre, ++ficha);
        const Currency previsao = Sorteio::fracao(escalar(n.previsao), fator, 1000);
        m_lote->inserir("RECDIS", {ficha, n.empresa, n.codre, n.nome, texto(n.tipo), "N", n.vinculo.grupo,
                                   n.vinculo.codigo, QVariant::fromValue(previsao)});
    }

    // Re-estimates of the forecast during the year.
    struct Reestimativa { const char *codre; int porMil; int mes; };
    const Reestimativa reestimativas[] = {{"1721.01.02", 40, 6}, {"1113.05.00", -30, 9}, {"2421.01.00", 200, 8}};
    QHash<QString, Currency> alteracao;
    for (const Reestimativa &r : reestimativas) {
        const QString codre = QString::fromLatin1(r.codre);
        const NaturezaReceita &n = *std::find_if(MunicipioDemo::naturezas().begin(), MunicipioDemo::naturezas().end(),
                                                 [&](const NaturezaReceita &x) { return x.codre == codre; });
        const Currency valor = Sorteio::fracao(Sorteio::fracao(escalar(n.previsao), fator, 1000), r.porMil, 1000);
        alteracao.insert(codre, valor);
        m_lote->inserir("RECALP", {++m_seqAlteracao, m_fichaReceita.value(codre), dia(r.mes, 30),
                                   QVariant::fromValue(valor), QStringLiteral("Reestimativa da receita")});
    }

    QHash<QString, QString> acompanhante;  // a record -> the one that follows its receipts
    for (const NaturezaReceita &n : MunicipioDemo::naturezas())
        if (!n.acompanha.isEmpty()) acompanhante.insert(n.acompanha, n.codre);
    for (const NaturezaReceita &n : MunicipioDemo::naturezas()) {
        if (n.previsao < 0) continue;  // deductions are withheld from the transfers below
        if (!n.acompanha.isEmpty()) continue;  // received beside the record it follows
        if (n.soPrevisao) continue;
        const Currency previsto = Sorteio::fracao(escalar(n.previsao), fator, 1000) + alteracao.value(n.codre);
        const Currency realizado = m_sorteio.variar(previsto, 40);
        const int conta = n.codre.startsWith(QLatin1String("2211")) ? MunicipioDemo::contaAlienacao().conta
                                                                     : MunicipioDemo::contaDo(n.empresa, n.vinculo.chave());
        const int ficha = m_fichaReceita.value(n.codre);

        const QList<int> meses = n.recebimentosPorMes > 0 ? QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                                           : mesesEventuais(n.codre);
        const std::array<int, 12> &peso = n.sazonalIptu ? PesoIptu : PesoMensal;
        int somaPesos = 0;
        for (int m : meses) somaPesos += peso[m - 1];

        Currency distribuido;
        for (qsizetype i = 0; i < meses.size(); ++i) {
            const int mes = meses[i];
            const Currency doMes = i + 1 == meses.size() ? realizado - distribuido
                                                         : Sorteio::fracao(realizado, peso[mes - 1], somaPesos);
            distribuido += doMes;
            const int vezes = std::max(1, n.recebimentosPorMes) * m_escala;
            Currency recebidoNoMes;
            for (int k = 0; k < vezes; ++k) {
                const Currency valor = k + 1 == vezes ? doMes - recebidoNoMes : Sorteio::fracao(doMes, 1, vezes);
                recebidoNoMes += valor;
                receber(ficha, dia(mes, 1 + k * 27 / vezes + m_sorteio.entre(0, 1)), valor, conta);
                if (!n.deducao.isEmpty())
                    receber(m_fichaReceita.value(n.deducao), dia(mes, 1 + k * 27 / vezes),
                            -Sorteio::fracao(valor, 20, 100), conta);
                if (acompanhante.contains(n.codre))
                    receber(m_fichaReceita.value(acompanhante.value(n.codre)), dia(mes, 1 + k * 27 / vezes),
                            Sorteio::fracao(valor, 1, 2), conta);
            }
            if (baseDeVinculacao(n.codre)) m_baseVinculacao[mes] += doMes;
            if (n.codre.startsWith(QLatin1String("1724"))) m_fundeb[mes] += doMes;
        }
    }
}

void ExercicioDemo::receber(int ficha, const QDate &data, Currency valor, int conta)
{
    // 1 January is a bank holiday: what falls on it is received on the 2nd, so that the
    // cash book's movements of that day are the opening balances alone, which the
    // reports read as the balance at the close of the year before.
    const QDate recebimento = data == dia(1, 1) ? dia(1, 2) : data;
    m_lote->inserir("RECEIT", {++m_seqReceita, ficha, recebimento, QVariant::fromValue(valor), conta});
    if (conta == MunicipioDemo::contaAlienacao().conta) m_alienacao[recebimento] += valor;
}

// ---------------------------------------------------------------------------------------
// Appropriations and their changes

void ExercicioDemo::inserirDotacao(const Ficha &f)
{
    const DotacaoDemo &d = f.dotacao;
    const QString esfera = (d.funcao == "09" || d.funcao == "10" || d.funcao == "08") ? "S" : "F";
    m_lote->inserir("DESDIS", {f.ficha, f.empresa, d.codlo, cfproDe(d), d.funcao, d.subfuncao, d.catec,
                               d.catec.mid(0, 1), d.catec.mid(2, 1), d.catec.mid(4, 2), d.catec.mid(7, 2),
                               d.catec.mid(10, 2), d.tipo, "N", nulo(), d.vinculo.grupo, d.vinculo.codigo,
                               QVariant::fromValue(f.inicial), esfera, "S",
                               QStringLiteral("Dotação %1 - %2").arg(d.acao, d.catec), d.codlo.left(2)});
}

void ExercicioDemo::gerarDotacoes()
{
    const std::int64_t fator = fatorDoAno(m_ano);
    int numero = 0;
    for (const DotacaoDemo &d : MunicipioDemo::dotacoes()) {
        Ficha f;
        f.ficha = ++numero;
        f.dotacao = d;
        f.empresa = MunicipioDemo::empresaDaUnidade(d.codlo);
        f.inicial = Sorteio::fracao(escalar(d.dotacao), fator, 1000);
        inserirDotacao(f);
        m_fichas.push_back(f);
    }

    // Additional credits: some purchase and contract appropriations are reinforced;
    // credits by annulment of appropriation (IE 1) come out of the contingency reserve.
    Ficha &reserva = *std::find_if(m_fichas.begin(), m_fichas.end(),
                                   [](const Ficha &f) { return f.dotacao.catec.startsWith(QLatin1String("9.9")); });
    int fonte = 0;
    for (Ficha &f : m_fichas) {
        if (f.dotacao.perfil != Perfil::Compra && f.dotacao.perfil != Perfil::Contrato) continue;
        if (!m_sorteio.chance(45)) continue;
        const Currency credito = Sorteio::fracao(f.inicial, m_sorteio.entre(80, 250), 1000);
        const QDate data = dia(m_sorteio.entre(3, 10), 15);
        int ie = 1 + fonte++ % 3;
        if (ie == 1 && reserva.atual() - credito < Sorteio::fracao(reserva.inicial, 1, 10)) ie = 2;
        if (ie == 1) {
            reserva.alteracoes -= credito;
            m_lote->inserir("DESALD", {++m_seqCredito, reserva.ficha, data, QVariant::fromValue(-credito), 1,
                                       QStringLiteral("Anulação para crédito suplementar")});
        }
        f.alteracoes += credito;
        m_lote->inserir("DESALD", {++m_seqCredito, f.ficha, data, QVariant::fromValue(credito), ie,
                                   QStringLiteral("Crédito adicional suplementar")});
    }
}

// ---------------------------------------------------------------------------------------
// Commitments, liquidations, payments

ExercicioDemo::Empenho ExercicioDemo::empenhar(const Ficha &f, const QDate &data, Currency valor,
                                               const QString &tpem, int credor)
{
    const DotacaoDemo &d = f.dotacao;
    Empenho e{++m_pkemp, ++m_nempg, &f, contaDoEmpenho(f, data, valor), tpem};
    m_lote->inserir("DESPES", {e.pkemp, e.nempg, f.ficha, data, QVariant::fromValue(valor), tpem, nulo(), credor,
                               d.vinculo.grupo, d.vinculo.codigo, d.catec, d.catec.mid(0, 1), d.catec.mid(2, 1),
                               d.catec.mid(4, 2), d.catec.mid(7, 2), d.catec.mid(10, 2), d.tipo, data.addDays(30),
                               QStringLiteral("NE %1/%2").arg(e.nempg).arg(m_ano), "N", nulo(), nulo(), nulo(),
                               nulo(), descricaoDe(d.funcao, d.catec)});
    return e;
}

int ExercicioDemo::contaDoEmpenho(const Ficha &f, const QDate &data, Currency valor)
{
    // Proceeds of asset sales may only fund capital expenditure: the municipality's
    // equipment and debt amortisation from its own resources are paid from them while
    // they last (the annex of those proceeds then has payments to show).
    const DotacaoDemo &d = f.dotacao;
    const ContaBancaria &alienacao = MunicipioDemo::contaAlienacao();
    const bool capital = d.catec.startsWith(QLatin1String("4.4")) || d.catec.startsWith(QLatin1String("4.6"));
    if (capital && f.empresa == alienacao.empresa && d.vinculo.chave() == alienacao.vinculo.chave()
        && cabeNaAlienacao(data, valor)) {
        m_alienacao[data] -= valor;
        return alienacao.conta;
    }
    return MunicipioDemo::contaDo(f.empresa, d.vinculo.chave());
}

bool ExercicioDemo::cabeNaAlienacao(const QDate &data, Currency valor) const
{
    // The account must still hold `valor` on the commitment's day and on every later
    // day on which it moves, so that it never pays more than it has received.
    Currency saldo;
    for (auto it = m_alienacao.cbegin(); it != m_alienacao.cend(); ++it) {
        saldo += it.value();
        if (it.key() >= data && saldo < valor) return false;
    }
    return saldo >= valor;
}

void ExercicioDemo::anular(const Empenho &e, const QDate &data, Currency valor, const RestoPagar *carregado)
{
    // An annulment repeats the commitment's classification; CATEC stays empty on the
    // lines of earlier exercises, as on the commitment itself, and the cancellation of a
    // carried commitment is typed 'AN'.
    const DotacaoDemo &d = e.ficha->dotacao;
    const bool resto = e.ficha->ficha > 900;
    m_lote->inserir("DESPES", {++m_pkemp, e.nempg, e.ficha->ficha, data, QVariant::fromValue(-valor),
                               carregado ? QStringLiteral("AN") : e.tpem,
                               e.pkemp, nulo(), d.vinculo.grupo, d.vinculo.codigo, resto ? nulo() : QVariant(d.catec),
                               d.catec.mid(0, 1), d.catec.mid(2, 1), d.catec.mid(4, 2), d.catec.mid(7, 2),
                               d.catec.mid(10, 2), d.tipo, nulo(),
                               QStringLiteral("ANE %1/%2").arg(e.nempg).arg(m_ano), "S",
                               carregado ? QVariant(carregado->codlo) : nulo(),
                               carregado ? QVariant(carregado->cfpro) : nulo(),
                               carregado ? QVariant(carregado->catec) : nulo(), nulo(), nulo()});
}

int ExercicioDemo::liquidar(const Empenho &e, const QDate &data, Currency valor)
{
    m_lote->inserir("DESLIQ", {++m_pkliq, e.pkemp, data, QVariant::fromValue(valor)});
    return m_pkliq;
}

void ExercicioDemo::pagar(const Empenho &e, int pkliq, const QDate &data, Currency valor)
{
    m_lote->inserir("DESPAG", {++m_ordpg, e.pkemp, pkliq, data, QVariant::fromValue(valor), e.conta});
    // Each payment settles its own commitment whole: one share of the same amount and day.
    m_lote->inserir("RATEIO_PAGAMENTO", {e.pkemp, data, QVariant::fromValue(valor)});
}

void ExercicioDemo::liquidarEPagar(const Empenho &e, const QDate &dataLiquidacao, Currency valor,
                                   int diasAtePagamento)
{
    if (!noExercicio(dataLiquidacao)) return;
    const int pkliq = liquidar(e, dataLiquidacao, valor);
    const QDate pagamento = dataLiquidacao.addDays(diasAtePagamento);
    if (noExercicio(pagamento)) pagar(e, pkliq, pagamento, valor);
}

void ExercicioDemo::gerarDespesas()
{
    for (const Ficha &f : m_fichas) {
        if (f.ficha > 900) continue;  // lines of earlier exercises
        const Perfil perfil = f.dotacao.perfil;
        const int porMil = perfil == Perfil::Folha || perfil == Perfil::Divida ? m_sorteio.entre(950, 985)
                                                                               : m_sorteio.entre(880, 960);
        const Currency anual = Sorteio::fracao(f.atual(), porMil, 1000);
        switch (perfil) {
        case Perfil::Folha: executarFolha(f, anual); break;
        case Perfil::Contrato: executarContrato(f, anual); break;
        case Perfil::Compra: executarCompra(f, anual); break;
        case Perfil::Divida: executarDivida(f, anual); break;
        case Perfil::ReservaDotacao: executarReservaDotacao(f, anual); break;
        case Perfil::Reserva: break;
        }
    }
}

void ExercicioDemo::executarFolha(const Ficha &f, Currency anual)
{
    int credor = MunicipioDemo::CredorFolha;
    if (f.dotacao.catec.startsWith(QLatin1String("3.3.90.0"))) credor = MunicipioDemo::CredorInativos;
    if (f.dotacao.catec.startsWith(QLatin1String("3.1.91"))) credor = MunicipioDemo::CredorPrevidencia;
    const Currency parcela = Sorteio::fracao(anual, 1, 12 * m_escala);
    for (int mes = 1; mes <= 12; ++mes) {
        for (int parte = 0; parte < m_escala; ++parte) {
            const Empenho e = empenhar(f, dia(mes, 2), parcela, "ES", credor);
            // December's payroll is liquidated before Christmas and half of it paid only
            // in January: it is carried as processed unpaid commitments.
            if (mes < 12) liquidarEPagar(e, dia(mes, 25), parcela, 3);
            else liquidarEPagar(e, dia(12, 20), parcela, m_sorteio.chance(50) ? 10 : 15);
        }
    }
}

void ExercicioDemo::executarContrato(const Ficha &f, Currency anual)
{
    const int contratos = 2 * m_escala;
    for (int c = 0; c < contratos; ++c) {
        const Currency valor = Sorteio::fracao(anual, 1, contratos);
        const Empenho e = empenhar(f, dia(1, 5 + c % 20), valor, "GL", fornecedor());
        // Most contracts run the whole year; some stop early and leave a balance that is
        // either annulled in December or carried as not processed.
        const int meses = m_sorteio.chance(70) ? 12 : m_sorteio.entre(9, 11);
        const Currency mensal = Sorteio::fracao(valor, 1, 12);
        Currency liquidado;
        for (int mes = 1; mes <= meses; ++mes) {
            const Currency parcela = mes == 12 ? valor - liquidado : mensal;
            liquidado += parcela;
            liquidarEPagar(e, dia(mes, 25), parcela, m_sorteio.entre(6, 12));
        }
        if (liquidado < valor && m_sorteio.chance(50)) anular(e, dia(12, 20), valor - liquidado);
    }
}

void ExercicioDemo::executarCompra(const Ficha &f, Currency anual)
{
    // Purchases of different sizes that add up to no more than the year's amount.
    const int compras = 8 * m_escala;
    QList<int> pesos;
    int somaPesos = 0;
    for (int c = 0; c < compras; ++c) somaPesos += pesos.emplace_back(m_sorteio.entre(750, 1250));
    for (int c = 0; c < compras; ++c) {
        const Currency valor = Sorteio::fracao(anual, pesos[c], somaPesos);
        const QDate data = dia(1 + c * 12 / compras, m_sorteio.entre(1, 28));
        const Empenho e = empenhar(f, data, valor, "OR", fornecedor());
        QDate liquidacao = data.addDays(m_sorteio.entre(10, 45));
        if (m_sorteio.chance(12)) {
            // Partly delivered: the rest of the commitment is annulled.
            const Currency entregue = Sorteio::fracao(valor, m_sorteio.entre(60, 90), 100);
            liquidarEPagar(e, liquidacao, entregue, m_sorteio.entre(5, 30));
            const QDate anulacao = liquidacao.addDays(5);
            if (noExercicio(liquidacao) && noExercicio(anulacao)) anular(e, anulacao, valor - entregue);
        } else if (m_sorteio.chance(30)) {
            // Delivered in two parts.
            const Currency primeira = Sorteio::fracao(valor, 60, 100);
            liquidarEPagar(e, liquidacao, primeira, m_sorteio.entre(5, 30));
            liquidacao = liquidacao.addDays(m_sorteio.entre(20, 40));
            liquidarEPagar(e, liquidacao, valor - primeira, m_sorteio.entre(5, 30));
        } else {
            liquidarEPagar(e, liquidacao, valor, m_sorteio.entre(5, 30));
        }
    }
}

void ExercicioDemo::executarDivida(const Ficha &f, Currency anual)
{
    const Currency parcela = Sorteio::fracao(anual, 1, 12 * m_escala);
    for (int mes = 1; mes <= 12; ++mes)
        for (int parte = 0; parte < m_escala; ++parte)
            liquidarEPagar(empenhar(f, dia(mes, 10), parcela, "ES", MunicipioDemo::CredorBanco), dia(mes, 10),
                           parcela, 5);
}

void ExercicioDemo::executarReservaDotacao(const Ficha &f, Currency anual)
{
    // Appropriation reserved for a tender that never happened: committed in March,
    // a quarter annulled in September, never liquidated.
    const Currency parcela = Sorteio::fracao(anual, 6, 10 * m_escala);
    for (int parte = 0; parte < m_escala; ++parte) {
        const Empenho e = empenhar(f, dia(3, 10), parcela, "RD", fornecedor());
        anular(e, dia(9, 9), Sorteio::fracao(parcela, 1, 4));
    }
}

// ---------------------------------------------------------------------------------------
// Unpaid commitments of earlier exercises

QList<RestoPagar> ExercicioDemo::restosInventados()
{
    QList<RestoPagar> restos;
    QList<const Ficha *> candidatas;
    for (const Ficha &f : m_fichas)
        if (f.dotacao.perfil == Perfil::Compra || f.dotacao.perfil == Perfil::Contrato) candidatas << &f;
    const int quantos = 12 * m_escala;
    for (int i = 0; i < quantos; ++i) {
        const Ficha &f = *candidatas[m_sorteio.entre(0, int(candidatas.size()) - 1)];
        RestoPagar r;
        r.empresa = f.empresa;
        r.tipo = f.dotacao.tipo;
        r.vinculo = f.dotacao.vinculo;
        r.nempg = 5000 + i;
        r.codif = fornecedor();
        r.datae = QDate(m_ano - 1, m_sorteio.entre(3, 12), m_sorteio.entre(1, 28));
        r.tpem = QStringLiteral("OR");
        r.codlo = f.dotacao.codlo;
        r.cfpro = cfproDe(f.dotacao);
        r.catec = f.dotacao.catec;
        const Currency valor = Currency(std::int64_t(m_sorteio.entre(3000, 60000)));
        const int tipo = m_sorteio.entre(1, 10);
        if (tipo <= 5) r.processado = valor;
        else if (tipo <= 8) r.naoProcessado = valor;
        else {
            r.processado = Sorteio::fracao(valor, 1, 2);
            r.naoProcessado = valor - r.processado;
        }
        restos << r;
    }
    return restos;
}

void ExercicioDemo::gerarRestos(const QList<RestoPagar> &restos)
{
    // One extra-budget line per entity, resource type, resource and kind (processed or
    // not), numbered from 901.
    QMap<QString, int> linhas;
    auto linhaDe = [&](const RestoPagar &r, bool processado) -> const Ficha & {
        const QString chave = QStringLiteral("%1|%2|%3|%4").arg(r.empresa).arg(r.tipo, r.vinculo.chave()).arg(processado);
        if (!linhas.contains(chave)) {
            Ficha f;
            f.ficha = 901 + int(linhas.size());
            f.empresa = r.empresa;
            f.dotacao.tipo = r.tipo;
            f.dotacao.vinculo = r.vinculo;
            f.dotacao.perfil = Perfil::Reserva;
            m_lote->inserir("DESDIS", {f.ficha, f.empresa, nulo(), nulo(), nulo(), nulo(), nulo(), nulo(), nulo(),
                                       nulo(), nulo(), nulo(), texto(r.tipo), "S", processado ? "321101" : "321102",
                                       r.vinculo.grupo, r.vinculo.codigo, QVariant::fromValue(Currency()), nulo(),
                                       processado ? "S" : "N",
                                       QStringLiteral("Restos a Pagar %1 - %2")
                                           .arg(processado ? QStringLiteral("Processados")
                                                           : QStringLiteral("Não Processados"),
                                                r.vinculo.chave()),
                                       r.empresa == Camara ? QStringLiteral("01") : QStringLiteral("02")});
            linhas.insert(chave, f.ficha);
            m_fichas.push_back(f);
        }
        const int numero = linhas.value(chave);
        return *std::find_if(m_fichas.begin(), m_fichas.end(), [&](const Ficha &x) { return x.ficha == numero; });
    };

    for (const RestoPagar &r : restos) {
        for (const bool processado : {true, false}) {
            const Currency valor = processado ? r.processado : r.naoProcessado;
            if (valor <= Currency()) continue;
            const Ficha &f = linhaDe(r, processado);
            // Carried commitments keep their own number and date; their classification at
            // the time goes to the *_ANT columns, CATEC stays empty.
            Empenho e{++m_pkemp, r.nempg, &f, MunicipioDemo::contaDo(f.empresa, r.vinculo.chave()), r.tpem};
            const QString &c = r.catec;
            m_lote->inserir("DESPES", {e.pkemp, r.nempg, f.ficha, r.datae, QVariant::fromValue(valor), r.tpem, nulo(),
                                       r.codif, r.vinculo.grupo, r.vinculo.codigo, nulo(), c.mid(0, 1), c.mid(2, 1),
                                       c.mid(4, 2), c.mid(7, 2), c.mid(10, 2), texto(r.tipo), nulo(),
                                       QStringLiteral("NE %1").arg(r.nempg), "N", r.codlo, r.cfpro, r.catec,
                                       processado ? "RP" : "RN", descricaoDe(r.cfpro.left(2), r.catec)});
            if (processado) {
                const int pkliq = liquidar(e, QDate(m_ano - 1, 12, 31), valor);
                if (m_sorteio.chance(80)) {
                    pagar(e, pkliq, dia(m_sorteio.entre(1, 4), m_sorteio.entre(5, 28)), valor);
                } else if (m_sorteio.chance(25)) {
                    // Cancelled: the liquidation and the commitment are annulled.
                    liquidar(e, dia(6, 30), -valor);
                    anular(e, dia(6, 30), valor, &r);
                }
            } else if (m_sorteio.chance(55)) {
                const QDate liquidacao = dia(m_sorteio.entre(2, 6), m_sorteio.entre(1, 28));
                liquidarEPagar(e, liquidacao, valor, m_sorteio.chance(80) ? m_sorteio.entre(10, 30) : 400);
            } else if (m_sorteio.chance(35)) {
                anular(e, dia(6, 30), valor, &r);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Cash and ledger

void ExercicioDemo::gerarCaixa()
{
    // The balances of 1 January, as movements of that day.
    for (const ContaBancaria &c : MunicipioDemo::contas())
        m_lote->inserir("ORDCAI", {QStringLiteral("M"), ++m_seqCaixa, c.conta, dia(1, 1),
                                   QVariant::fromValue(escalar(c.saldoInicial)), QVariant::fromValue(Currency())});

    // Monthly transfers between accounts: the education (25%) and health (17%) shares
    // of taxes and transfers, the chamber's twelfth, the FUNDEB 30% part.
    Currency camara;
    for (const Ficha &f : m_fichas)
        if (f.empresa == Camara && f.ficha < 900) camara += f.inicial;
    auto transferir = [&](int de, int para, const QDate &data, Currency valor) {
        if (valor <= Currency()) return;
        m_lote->inserir("ORDCAI", {QStringLiteral("M"), ++m_seqCaixa, de, data, QVariant::fromValue(Currency()),
                                   QVariant::fromValue(valor)});
        m_lote->inserir("ORDCAI", {QStringLiteral("M"), ++m_seqCaixa, para, data, QVariant::fromValue(valor),
                                   QVariant::fromValue(Currency())});
    };
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate fim = dia(mes, 31);
        transferir(1, 2, fim, Sorteio::fracao(m_baseVinculacao[mes], 25, 100));   // MDE
        transferir(1, 3, fim, Sorteio::fracao(m_baseVinculacao[mes], 17, 100));   // ASPS
        transferir(1, 13, dia(mes, 20), Sorteio::fracao(camara, 1, 12));          // the chamber's twelfth
        transferir(5, 6, fim, Sorteio::fracao(m_fundeb[mes], 30, 100));           // FUNDEB, the 30% part
    }
}

void ExercicioDemo::gerarContabilidade(Currency restosProcessados, Currency restosNaoProcessados)
{
    auto lancarNa = [&](int empresa, const QString &balco, const QDate &data, int ie, Currency debito,
                        Currency credito, const QString &historico, const Vinculo &vinculo = {}) {
        if (debito.isZero() && credito.isZero()) return;
        m_lote->inserir("CONDIA", {++m_seqDiario, empresa, balco, data, ie, QVariant::fromValue(debito),
                                   QVariant::fromValue(credito), historico, texto(vinculo.grupo),
                                   texto(vinculo.codigo)});
    };
    auto lancar = [&](const QString &balco, const QDate &data, int ie, Currency debito, Currency credito,
                      const QString &historico) { lancarNa(Prefeitura, balco, data, ie, debito, credito, historico); };
    const QDate abertura = dia(1, 1);
    const Currency zero;

    // Opening balances (entry types 1 to 3); those of the cash and bank accounts come with
    // the cash book (gerarRazaoDoCaixa).
    lancar("313101", abertura, 1, escalar(150000), zero, QStringLiteral("Saldo de Balanco - Créditos a receber"));
    lancar("321101", abertura, 2, zero, restosProcessados, QStringLiteral("Saldo de Balanco - Restos processados"));
    lancar("321102", abertura, 2, zero, restosNaoProcessados, QStringLiteral("Saldo de Balanco - Restos não processados"));
    lancar("341101", abertura, 3, zero, escalar(4800000), QStringLiteral("Saldo de Balanco - Contrato de financiamento"));
    lancar("342101", abertura, 3, zero, escalar(900000), QStringLiteral("Saldo de Balanco - Parcelamento previdenciário"));
    lancar("342102", abertura, 3, zero, escalar(200000), QStringLiteral("Saldo de Balanco - Parcelamento do FGTS"));
    lancar("342401", abertura, 3, zero, escalar(300000), QStringLiteral("Saldo de Balanco - Precatórios de %1").arg(m_ano - 3));
    lancar("342401", abertura, 3, zero, escalar(120000), QStringLiteral("Saldo de Balanco - Precatórios <2000"));
    lancar("332201", abertura, 1, escalar(250000), zero, QStringLiteral("Saldo de Balanco - Créditos parcelados"));
    lancar("332201", dia(4, 30), 10, zero, escalar(20000), QStringLiteral("Recebimento de créditos parcelados"));
    // The own pension scheme's books: its actuarial provision and its other assets (its
    // unpaid commitments are in the executive's opening balance above).
    lancarNa(Previdencia, "343101", abertura, 3, zero, escalar(25000000),
             QStringLiteral("Saldo de Balanco - Provisão matemática"));
    lancarNa(Previdencia, "343101", dia(6, 30), 10, zero, escalar(600000), QStringLiteral("Reavaliação atuarial"));
    lancarNa(Previdencia, "313101", abertura, 1, escalar(400000), zero, QStringLiteral("Saldo de Balanco - Créditos a receber"));
    // Guarantees granted and counter-guarantees received, and the credit operations of the
    // year besides the financing contract: an external loan and a revenue anticipation
    // taken in March and settled in November.
    lancar("383201", abertura, 1, zero, escalar(350000), QStringLiteral("Saldo de Balanco - Avais concedidos"));
    lancar("383201", dia(5, 15), 10, zero, escalar(80000), QStringLiteral("Aval em operação de crédito"));
    lancar("384101", dia(9, 10), 10, zero, escalar(40000), QStringLiteral("Garantia concedida"));
    lancar("374201", abertura, 1, zero, escalar(350000), QStringLiteral("Saldo de Balanco - Contragarantias"));
    lancar("374201", dia(5, 15), 10, zero, escalar(80000), QStringLiteral("Contragarantia recebida"));
    lancar("341201", dia(10, 20), 10, zero, escalar(500000), QStringLiteral("Contratação de operação de crédito externa"));
    lancar("324101", dia(3, 10), 10, zero, escalar(200000), QStringLiteral("Antecipação de receita orçamentária"));
    lancar("324101", dia(11, 30), 10, escalar(200000), zero, QStringLiteral("Liquidação da antecipação de receita"));

    // Movements of the year, month by month, from the data just generated.
    db::Query q(m_conexao);
    auto porMes = [&](const QString &sql) {
        std::array<Currency, 13> valores{};
        q.setSql(sql);
        for (q.open(); !q.eof(); q.next())
            valores[q.value(0).toInt()] = q.value(1).value<Currency>();
        q.close();
        return valores;
    };
    const auto amortizacao = porMes(
        "SELECT EXTRACT(MONTH FROM P.DTPAG), SUM(P.VAPAG) FROM DESPAG P JOIN DESPES E ON E.PKEMP = P.PKEMP "
        "WHERE E.CATEC LIKE '4.6%' GROUP BY 1");
    const auto financiamento = porMes(
        "SELECT EXTRACT(MONTH FROM R.DTLAN), SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
        "WHERE D.CODRE LIKE '2114%' GROUP BY 1");
    auto restosPagos = [&](const char *balco) {
        return porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM P.DTPAG), SUM(P.VAPAG) FROM DESPAG P "
                                     "JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA "
                                     "WHERE D.BALCO = '%1' AND P.DTPAG BETWEEN '01.01.%2' AND '31.12.%2' GROUP BY 1")
                          .arg(QLatin1String(balco))
                          .arg(m_ano));
    };
    auto restosCancelados = [&](const char *balco) {
        return porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM E.DATAE), -SUM(E.VADEM) FROM DESPES E "
                                     "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO = '%1' AND E.VADEM < 0 "
                                     "GROUP BY 1")
                          .arg(QLatin1String(balco)));
    };
    const auto pagosProcessados = restosPagos("321101");
    const auto pagosNaoProcessados = restosPagos("321102");
    const auto canceladosProcessados = restosCancelados("321101");
    const auto canceladosNaoProcessados = restosCancelados("321102");
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate fim = dia(mes, 31);
        lancar("341101", fim, 10, amortizacao[mes], financiamento[mes], QStringLiteral("Movimento do mês"));
        lancar("342101", fim, 10, escalar(15000), zero, QStringLiteral("Parcela do parcelamento previdenciário"));
        lancar("321101", fim, 10, pagosProcessados[mes], zero, QStringLiteral("Pagamento de restos processados"));
        lancar("321102", fim, 10, pagosNaoProcessados[mes], zero, QStringLiteral("Pagamento de restos não processados"));
        lancar("321101", fim, 11, canceladosProcessados[mes], zero, QStringLiteral("Cancelamento de restos processados"));
        lancar("321102", fim, 11, canceladosNaoProcessados[mes], zero, QStringLiteral("Cancelamento de restos não processados"));
    }

    // Year-end inscription of the exercise's own unpaid commitments (entry types 35 and 36).
    q.setSql(QStringLiteral("SELECT SUM(A.PROCESSADO), SUM(A.NPROCESSADO) FROM CALCULA_APAGAR('31.12.%1') A "
                            "JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.EXTRA = 'N'")
                 .arg(m_ano));
    q.open();
    const Currency processados = q.value(0).value<Currency>();
    const Currency naoProcessados = q.value(1).value<Currency>();
    q.close();
    lancar("321101", m_fimAno, 35, zero, processados, QStringLiteral("Inscrição de restos a pagar processados"));
    lancar("321102", m_fimAno, 36, zero, naoProcessados, QStringLiteral("Inscrição de restos a pagar não processados"));

    // Financial obligations of the ledger at year end, by resource: the withholdings of
    // December's salaries not yet passed on (2% of a month of each salary line), and SUS
    // money to be given back to the Union.
    QMap<std::pair<int, QString>, std::pair<Vinculo, Currency>> consignacoes;  // by entity and resource
    for (const Ficha &f : m_fichas) {
        if (f.ficha > 900 || !f.dotacao.catec.startsWith(QLatin1String("3.1.90.11")) || f.empresa == Previdencia)
            continue;
        auto &[vinculo, valor] = consignacoes[{f.empresa, f.dotacao.vinculo.chave()}];
        vinculo = f.dotacao.vinculo;
        valor += Sorteio::fracao(f.inicial, 2, 1200);
    }
    for (auto it = consignacoes.cbegin(); it != consignacoes.cend(); ++it)
        lancarNa(it.key().first, "323101", m_fimAno, 10, zero, it->second,
                 QStringLiteral("Consignações da folha de dezembro"), it->first);
    const auto sus = std::find_if(MunicipioDemo::naturezas().begin(), MunicipioDemo::naturezas().end(),
                                  [](const NaturezaReceita &n) { return n.codre == QLatin1String("1721.33.00"); });
    lancarNa(Prefeitura, "324201", m_fimAno, 10, zero, escalar(8000), QStringLiteral("Devolução de saldo do SUS a pagar"),
             sus->vinculo);
}

// ---------------------------------------------------------------------------------------

QList<RestoPagar> ExercicioDemo::restosDoExercicio(db::Connection &conexao, int ano)
{
    db::Query q(conexao,
                "SELECT A.NEMPG, A.CODIF, A.VINGRUPO, A.VINCODIGO, A.CATEC, A.PROCESSADO, A.NPROCESSADO, "
                "B.DATAE, B.TPEM, B.CODLO_ANT, B.CFPRO_ANT, B.CATEC_ANT, C.EMPRESA, C.TIPO, C.CODLO, C.CFPRO, "
                "C.EXTRA "
                "FROM CALCULA_APAGAR(:DATA) A "
                "JOIN DESPES B ON B.PKEMP = A.PKEMP "
                "JOIN DESDIS C ON C.FICHA = A.FICHA "
                "WHERE A.PROCESSADO >= 0 AND A.NPROCESSADO >= 0 "
                "ORDER BY A.PKEMP");
    q.setParam("DATA", QStringLiteral("31.12.%1").arg(ano));
    QList<RestoPagar> restos;
    for (q.open(); !q.eof(); q.next()) {
        RestoPagar r;
        const bool anterior = q.value("EXTRA").toString() == QLatin1String("S");
        r.nempg = q.value("NEMPG").toInt();
        r.codif = q.value("CODIF").toInt();
        r.vinculo = {q.value("VINGRUPO").toString(), q.value("VINCODIGO").toString()};
        r.processado = q.value("PROCESSADO").value<Currency>();
        r.naoProcessado = q.value("NPROCESSADO").value<Currency>();
        r.datae = q.value("DATAE").toDate();
        r.tpem = q.value("TPEM").toString();
        r.empresa = q.value("EMPRESA").toInt();
        r.tipo = q.value("TIPO").toString();
        r.codlo = q.value(anterior ? "CODLO_ANT" : "CODLO").toString();
        r.cfpro = q.value(anterior ? "CFPRO_ANT" : "CFPRO").toString();
        r.catec = q.value(anterior ? "CATEC_ANT" : "CATEC").toString();
        restos << r;
    }
    return restos;
}

}  // namespace q582::gerador
