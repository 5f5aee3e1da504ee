/*
 * Builds a whole demonstration installation in one folder, with `gerar` driving the steps. It
 * creates the database of the year before and then that of the requested year, which takes over
 * the commitments the first left payable. It then writes the typed-in data files and the page
 * models, adapts the newer database to a state if one was given, and computes the unpaid
 * commitments. The steps share no members: they pass work on through paths, open connections and
 * files already on disk, so their order in `gerar` matters. The totals file, for instance, is
 * summed from both finished databases.
 */
#include "GeradorDemo.h"

#include "EsquemaBanco.h"
#include "ExercicioDemo.h"
#include "ModelosPaginas.h"

#include "figures/Anexo13_Q392.h"
#include "figures/Anexo17_PPP.h"
#include "figures/Anexo3_RCL_Q204.h"
#include "figures/Anexo7_RP_Q457.h"
#include "figures/Limites_SF.h"
#include "figures/restos/ApuracaoRestos.h"
#include "figures/restos/EsquemaFRESPA.h"
#include "lrf_xml/ModelosDemonstracaoMs.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo16/IndiceSaude.h"

#include <QDir>
#include <QFile>

namespace q582::gerador {

// Builds the database under a temporary name and renames it at the end, so `arquivo` never exists
// half filled. An empty `restosDe` leaves the list of carried commitments empty, and ExercicioDemo
// then invents a set; otherwise the list is read from that database as it stood at the end of `ano
// - 1`.
void GeradorDemo::gerarBanco(const QString &arquivo, int ano, int escala, const QString &restosDe,
                             const std::function<void(const QString &)> &aviso)
{
    QList<RestoPagar> restos;
    // The connection to the earlier database lives only inside this block; what goes on to the new
    // exercise is the list alone.
    if (!restosDe.isEmpty()) {
        db::ConnectionParams anterior;
        anterior.database = restosDe;
        db::Connection conexao(anterior);
        restos = ExercicioDemo::restosDoExercicio(conexao, ano - 1);
    }

    const QString temporario = arquivo + QStringLiteral(".criando");
    // An interrupted run may have left a file under this name, and creation has to start without
    // it.
    QFile::remove(temporario);
    try {
        EsquemaBanco::criarBanco(temporario);
        db::ConnectionParams params;
        params.database = temporario;
        db::Connection conexao(params);
        ExercicioDemo exercicio(conexao, ano, escala);
        exercicio.aoAvisar(aviso);
        exercicio.gerar(restos);
        // Closed inside the try, so an error raised while closing also discards the temporary
        // file.
        conexao.close();
    } catch (...) {
        // Unwinding has already destroyed the connection by the time this runs, so it no longer
        // holds the file being removed. The original error goes on to the caller.
        QFile::remove(temporario);
        throw;
    }
    // QFile::rename does not overwrite: if `arquivo` has appeared in the meantime, the existing
    // file stays, the temporary one is deleted and the caller gets an error.
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o banco de dados: ") + arquivo);
    }
}

// Creates the file with its standard rows, reopens it by name and types a goal of 1,800,000 into
// row 100. If that row is absent, the file stays as created.
void GeradorDemo::escreverMetaPrimario(const QString &pastaDados)
{
    ClientDataSet loja;
    Anexo7_RP_Q457::CRIA_ARQUIVO(loja, pastaDados);
    loja.Close();
    // There is no SaveToFile in this method: the edit reaches the disk because the dataset is
    // bound to this file name before Open.
    loja.SetFileName(QDir(pastaDados).filePath(QString::fromLatin1(Anexo7_RP_Q457::Arquivo)));
    loja.Open();
    if (loja.Locate(QStringLiteral("SEQ"), 100)) {
        loja.Edit();
        loja.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(Currency(1800000));
        // Called between Edit and Post, so the mark and the value are stored in the same record
        // update.
        Anexo7_RP_Q457::MarcaMetaEmReais(loja);  // as the goal panel keeps it
        loja.Post();
    }
    loja.Close();
}

// Writes values a user would otherwise type: a goal of -2,500,000, the health minimum in all five
// year columns, and the limit percentages in two separate files.
void GeradorDemo::escreverParametrosDigitados(const QString &pastaDados)
{
    const QDir pasta(pastaDados);
    Anexo06::CriaMeta(pasta.filePath(QString::fromLatin1(Anexo06::ArquivoMeta)), Currency(-2500000));

    ClientDataSet indice;
    IndiceSaude::Cria_Tabela_Anx16_Q168(indice, pastaDados);
    IndiceSaude::Abre(indice, pastaDados);
    if (indice.Locate(QStringLiteral("SEQ"), IndiceSaude::SeqMinimo)) {
        indice.Edit();
        for (int i = 1; i <= 5; ++i)
            indice.FieldByName(QStringLiteral("ANO%1").arg(i)).SetAsFloat(IndiceSaude::MinimoFinal);
        indice.Post();
    }
    indice.Close();

    // Percentages of the net current revenue, the same in every column.
    const std::pair<int, double> limites[] = {{1, 120}, {2, 22}, {3, 16}, {4, 7}};
    // Both files get the same four percentages. Each is created, closed and reopened under its own
    // path, with a fresh dataset per turn so nothing carries over from the first file to the
    // second.
    for (const char *arquivo : {Limites_SF::ArquivoQ516, Limites_SF::ArquivoQ913}) {
        ClientDataSet loja;
        const QString caminho = pasta.filePath(QString::fromLatin1(arquivo));
        Limites_SF::CRIA_ARQUIVO(loja, caminho);
        loja.Close();
        loja.SetFileName(caminho);
        loja.Open();
        for (const auto &[seq, percentual] : limites) {
            // A missing row is skipped without stopping the others. Row 1, when found, gets 120 in
            // SALD_ANT and in the three QUAD columns.
            if (!loja.Locate(QStringLiteral("SEQ"), seq)) continue;
            loja.Edit();
            for (const char *campo : {"SALD_ANT", "QUAD1", "QUAD2", "QUAD3"})
                loja.FieldByName(QString::fromLatin1(campo)).SetAsFloat(percentual);
            loja.Post();
        }
        loja.Close();
    }
}

void GeradorDemo::escreverPublicacaoSigap(const QString &pastaDados, int ano)
{
    // Every field is text, dates and numbers included, and AppendRecord fills by position, so the
    // values below must keep the order in which the fields are defined here.
    ClientDataSet tabela;
    for (const char *campo : {"Entidade", "DataRef", "Descricao", "Exercicio", "DataPub", "TipoComunic", "TipoRel"})
        tabela.FieldDefs().Add(QString::fromLatin1(campo), FieldType::String, 60);
    tabela.CreateDataSet();
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        // Last day of the two-month period: the first of its second month, plus a month, less a
        // day. For period 1 of 2024 that is 1 February, 1 March, 29 February, so leap years need
        // no special case. Publication falls 20 days later, here on 20 March; for period 6 it is
        // 20 January of the following year.
        const QDate fim = QDate(ano, bimestre * 2, 1).addMonths(1).addDays(-1);
        tabela.AppendRecord({QStringLiteral("12"), fim.toString(QStringLiteral("dd/MM/yyyy")),
                             QStringLiteral("Diário Oficial do Município - RREO do %1º bimestre").arg(bimestre),
                             QString::number(ano), fim.addDays(20).toString(QStringLiteral("dd/MM/yyyy")),
                             QStringLiteral("1"), QStringLiteral("3")});
    }
    // Folds the appended rows into the base data, so the saved file holds plain records instead of
    // a log of pending inserts.
    tabela.MergeChangeLog();
    tabela.SaveToFile(QDir(pastaDados).filePath(QStringLiteral("PublicacaoSIGAP.XML")));
}

// Fills every row the table holds after Incluir_Anx13 is called with the year before the exercise;
// the number of rows is not fixed here.
void GeradorDemo::escreverProjecaoAtuarial(const QString &pastaDados, int ano)
{
    ClientDataSet tabela;
    Anexo13_Q392::Cria_Tabela_Anx13_Q392(tabela, pastaDados);
    const QString arquivo = QDir(pastaDados).filePath(QString::fromLatin1(Anexo13_Q392::Arquivo));
    tabela.LoadFromFile(arquivo);
    Anexo13_Q392::Incluir_Anx13(tabela, ano - 1);
    // Contributions grow more slowly than the benefits: the fund's balance rises for some
    // decades, then is spent.
    Currency saldo(8000000);
    int i = 0;
    for (tabela.First(); !tabela.Eof(); tabela.Next(), ++i) {
        // Each row's result is 500,000 less 17,000 times `i`. Row 0 takes the balance from
        // 8,000,000 to 8,500,000; row 29 still adds 7,000 and brings it to its peak of 15,605,000;
        // row 30 is the first to lose, by 10,000. The balance accumulates, so the rows must be
        // visited in order.
        const Currency receita = Currency(2400000) + Currency(35000) * i;
        const Currency despesa = Currency(1900000) + Currency(52000) * i;
        saldo += receita - despesa;
        tabela.Edit();
        tabela.FieldByName(QStringLiteral("RECEITA")).SetAsCurrency(receita);
        tabela.FieldByName(QStringLiteral("DESPESA")).SetAsCurrency(despesa);
        tabela.FieldByName(QStringLiteral("SALDO")).SetAsCurrency(saldo);
        tabela.Post();
    }
    tabela.SaveToFile(arquivo);
}

void GeradorDemo::escreverParcerias(const QString &pastaDados)
{
    ClientDataSet esp, des;
    Anexo17_PPP::CRIA_XML(esp, Anexo17_PPP::Tabela::Especificacao, pastaDados);
    Anexo17_PPP::CRIA_XML(des, Anexo17_PPP::Tabela::Despesas, pastaDados);
    // One partnership (a street-lighting concession): its assets, liabilities and the
    // guarantee given, typed totals included.
    const struct { int seq; double inicial, bimestre, acumulada, saldo; } linhas[] = {
        {1, 1200000, 50000, 300000, 1500000}, {2, 1200000, 50000, 300000, 1500000},
        {5, 900000, 40000, 240000, 1140000},  {8, 900000, 40000, 240000, 1140000},
        {9, 200000, 0, 0, 200000},            {10, 700000, 40000, 240000, 940000},
        {11, 150000, 0, 0, 150000},           {12, 150000, 0, 0, 150000},
    };
    // The figures are typed, not calculated, and have to agree with each other: `saldo` is
    // `inicial` plus `acumulada` (1,200,000 + 300,000 = 1,500,000), `acumulada` is six times
    // `bimestre`, and rows 9 and 10 add up to row 8. Changing one figure means changing those that
    // depend on it.
    for (const auto &l : linhas) {
        if (!esp.Locate(QStringLiteral("SEQ"), l.seq)) continue;
        esp.Edit();
        esp.FieldByName(QStringLiteral("SALDO_INICIAL")).SetAsFloat(l.inicial);
        esp.FieldByName(QStringLiteral("BIMESTRE")).SetAsFloat(l.bimestre);
        esp.FieldByName(QStringLiteral("ACUMULADA")).SetAsFloat(l.acumulada);
        esp.FieldByName(QStringLiteral("SALDO")).SetAsFloat(l.saldo);
        esp.Post();
    }
    const struct { const char *titulo; double base, passo; } despesas[] = {
        {"Do Ente Federado", 0, 360000},
        {"TOTAL DAS DESPESAS", 0, 360000},
        {"RECEITA CORRENTE LÍQUIDA (RCL)", 48000000, 1500000},
    };
    // A positive `base` marks a series that grows from COLUNA00: the revenue goes from 48,000,000
    // to 49,500,000 in COLUNA01 and 63,000,000 in COLUNA10. A zero `base` means nothing in
    // COLUNA00 and then a flat `passo` of 360,000 in each later column.
    for (const auto &d : despesas) {
        if (!des.Locate(QStringLiteral("TITULO"), QString::fromUtf8(d.titulo))) continue;
        des.Edit();
        // From the exercise on (COLUNA01), the payments of the concession.
        for (int i = 0; i <= 10; ++i)
            des.FieldByName(QStringLiteral("COLUNA%1").arg(i, 2, 10, QLatin1Char('0')))
                .SetAsFloat(d.base > 0 ? d.base + d.passo * i : (i == 0 ? 0 : d.passo));
        des.Post();
    }
    // Repeats the constants of the table above, so both must change together. COLUNA01 gives
    // 360,000 × 100 / 49,500,000, about 0.73, and COLUNA10 about 0.57. COLUNA00 is not written, as
    // it has no payments.
    if (des.Locate(QStringLiteral("TITULO"), QStringLiteral("TOTAL DAS DESPESAS / RCL (%)"))) {
        des.Edit();
        for (int i = 1; i <= 10; ++i)
            des.FieldByName(QStringLiteral("COLUNA%1").arg(i, 2, 10, QLatin1Char('0')))
                .SetAsFloat(360000.0 * 100 / (48000000 + 1500000.0 * i));
        des.Post();
    }
    esp.SaveToFile(QDir(pastaDados).filePath(QString::fromLatin1(Anexo17_PPP::ArquivoEspecificacao)));
    des.SaveToFile(QDir(pastaDados).filePath(QString::fromLatin1(Anexo17_PPP::ArquivoDespesas)));
}

// Writes two earlier periods of the exercise with opposite results: 512,000 of 1,000,000 gives
// 51.2 and SIT false, while 552,000 gives 55.2 and SIT true.
void GeradorDemo::escreverHistoricoPessoal(const QString &pastaDados, int ano)
{
    ClientDataSet historico;
    historico.FieldDefs().Add(QStringLiteral("ANO"), FieldType::Integer);
    historico.FieldDefs().Add(QStringLiteral("QUADRIMESTRE"), FieldType::Integer);
    historico.FieldDefs().Add(QStringLiteral("TRCL"), FieldType::Currency);
    historico.FieldDefs().Add(QStringLiteral("TDP"), FieldType::Currency);
    historico.FieldDefs().Add(QStringLiteral("PERC"), FieldType::Float);
    historico.FieldDefs().Add(QStringLiteral("SIT"), FieldType::Boolean);
    historico.CreateDataSet();
    const struct {
        int quadrimestre;
        int rcl, dtp;
    } periodos[] = {{1, 1000000, 512000}, {2, 1000000, 552000}};
    for (const auto &p : periodos) {
        historico.Append();
        historico.FieldByName(QStringLiteral("ANO")).SetAsInteger(ano);
        historico.FieldByName(QStringLiteral("QUADRIMESTRE")).SetAsInteger(p.quadrimestre);
        historico.FieldByName(QStringLiteral("TRCL")).SetAsCurrency(Currency(p.rcl));
        historico.FieldByName(QStringLiteral("TDP")).SetAsCurrency(Currency(p.dtp));
        // The 100.0 makes the whole expression floating-point; in integers 51.2 would be cut to
        // 51.
        const double perc = 100.0 * p.dtp / p.rcl;
        historico.FieldByName(QStringLiteral("PERC")).SetAsFloat(perc);
        historico.FieldByName(QStringLiteral("SIT")).SetAsBoolean(perc > 54);
        historico.Post();
    }
    historico.SaveToFile(QDir(pastaDados).filePath(QStringLiteral("ANX1_RGF_Q582_TPD.XML")));
    historico.Close();
}

// Adds up the receipts by month in both databases and stores, for four two-month periods of the
// exercise, the total of the twelve months ending with each. Both databases must already be
// filled.
void GeradorDemo::escreverTotaisRCL(const QString &pastaDados, int ano, const QString &bancoAnterior,
                                    const QString &bancoAtual)
{
    // Month 1..12 the year before, 13..24 the exercise.
    std::vector<Currency> meses(24);
    // The order fixes the position in `meses`: the earlier database fills indexes 0 to 11 and the
    // current one 12 to 23.
    const QString bancos[] = {bancoAnterior, bancoAtual};
    for (int i = 0; i < 2; ++i) {
        db::ConnectionParams params;
        params.database = bancos[i];
        db::Connection conexao(params);
        // Codes starting with 9 are added with whatever sign they are stored under; nothing is
        // subtracted here.
        db::Query q(conexao, QStringLiteral("SELECT EXTRACT(MONTH FROM R.DTLAN), SUM(R.VAREC) FROM RECEIT R INNER JOIN "
                                            "RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE STARTING WITH '1' OR "
                                            "D.CODRE STARTING WITH '9' GROUP BY 1"));
        for (q.open(); !q.eof(); q.next()) {
            const int mes = q.value(0).toInt();
            const QVariant v = q.value(1);
            // March of the exercise goes to index 12 + 3 - 1 = 14. Months without receipts return
            // no row and stay at zero. The sum may arrive as a Decimal or as a Currency, so the
            // type is tested before it is read.
            if (mes >= 1 && mes <= 12 && !v.isNull())
                meses[std::size_t(12 * i + mes - 1)] =
                    v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toCurrency() : v.value<Currency>();
        }
        q.close();
    }
    // Twelve months ending with the given period. Period 2 covers months 5 to 16, May of the year
    // before to April of the exercise; period 6 covers 13 to 24, the exercise itself. An argument
    // above 6 would read past the 24 months.
    const auto dozeAte = [&](int bimestre) {
        Currency t;
        for (int m = 2 * bimestre + 1; m <= 2 * bimestre + 12; ++m) t += meses[std::size_t(m - 1)];
        return t;
    };
    ClientDataSet totais;
    Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(totais, pastaDados, ano);
    totais.Close();
    const QString caminho = QDir(pastaDados).filePath(QString::fromLatin1(Anexo3_RCL_Q204::ArquivoTot));
    totais.LoadFromFile(caminho);
    // If the file has no row for `ano`, it is saved again without new totals.
    if (totais.Locate(QStringLiteral("ANO"), ano)) {
        totais.Edit();
        for (int b : {2, 3, 4, 6}) totais.FieldByName(QStringLiteral("BIM%1").arg(b)).SetAsCurrency(dozeAte(b));
        totais.Post();
    }
    totais.SaveToFile(caminho);
    totais.Close();
}

// Adapts a generated database to one state. The statements for the court's chart build on each
// other and must run in this order. `uf` is compared exactly, so it must arrive trimmed and in
// upper case.
void GeradorDemo::aplicarEstado(db::Connection &conexao, const QString &uf)
{
    // The UF parameter is bound only when a value is passed, because most of these statements do
    // not declare it.
    const auto executa = [&conexao](const QString &sql, const QString &uf = {}) {
        db::Query q(conexao, sql);
        if (!uf.isEmpty()) q.setParam(QStringLiteral("UF"), uf);
        q.execute();
    };
    executa(QStringLiteral("UPDATE CADCLI SET EST = :UF"), uf);
    // The entity's code at the RO court, which every SIGAP file carries.
    if (uf == QLatin1String("RO"))
        executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = '12' "
                               "WHERE EMPRESA = (SELECT FIRST 1 EMPRESA FROM CADCLI)"));
    // The other states have no use for the chart tables and stop here.
    if (uf != QLatin1String("SP") && uf != QLatin1String("PR")) return;
    // The court's chart: class 1 the own assets (3.1, 3.3), class 2 the liabilities
    // (3.2, 3.4), each under a synthetic account; one ledger entry per account and the
    // closing balances of month 14 (liabilities as credit, negative).
    executa(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('100000000', 'ATIVO', 'D', 'S', '1')"));
    executa(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('200000000', 'PASSIVO', 'C', 'S', '2')"));
    // The first digit comes from the account's nature, 2 for credit and 1 for anything else, and
    // is put before its own code. Accounts with a zero balance are left out, and the later
    // statements rebuild the same prefix to find these rows.
    executa(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) "
        "SELECT IIF(D_C = 'C', '2', '1') || BALCO, TITCO, D_C, 'A', IIF(D_C = 'C', '2', '1') FROM CONPLA "
        "WHERE TIPO = 'A' AND SALDO <> 0"));
    // Entries are numbered in account order and carry the date of the last ledger entry, so CONDIA
    // must be filled beforehand. Each balance goes to the debit or the credit side, with zero on
    // the other.
    executa(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) "
        "SELECT ROW_NUMBER() OVER (ORDER BY C.BALCO), 1, 1, IIF(C.D_C = 'C', '2', '1') || C.BALCO, "
        "(SELECT MAX(DATAE) FROM CONDIA), 1, IIF(C.D_C = 'C', 0, C.SALDO), IIF(C.D_C = 'C', C.SALDO, 0), "
        "'Saldo do exercício' FROM CONPLA C WHERE C.TIPO = 'A' AND C.SALDO <> 0"));
    // The join rebuilds the prefixed code to match each court account with its source. An account
    // of credit nature with a balance of 500 gets a credit of 500 and a closing balance of -500.
    executa(QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_INICIAL, DEBITO, CREDITO, SALDO_FINAL) "
        "SELECT B.BALCO, 14, 0, IIF(B.D_C = 'C', 0, C.SALDO), IIF(B.D_C = 'C', C.SALDO, 0), "
        "IIF(B.D_C = 'C', -C.SALDO, C.SALDO) FROM CONPLA_TCE B "
        "INNER JOIN CONPLA C ON B.BALCO = IIF(C.D_C = 'C', '2', '1') || C.BALCO"));
    // Runs last because each synthetic account sums the closing balances just inserted for the
    // accounts sharing its first digit. Its own debit and credit stay at zero.
    executa(QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_INICIAL, DEBITO, CREDITO, SALDO_FINAL) "
        "SELECT S.BALCO, 14, 0, 0, 0, (SELECT SUM(M.SALDO_FINAL) FROM CONPLA_TCE_MES M "
        "WHERE M.MES = 14 AND M.BALCO STARTING WITH SUBSTRING(S.BALCO FROM 1 FOR 1)) "
        "FROM CONPLA_TCE S WHERE S.TIPO = 'S'"));
}

// Computes the unpaid commitments of one exercise on a connection of its own. The state's rules
// are read from the database itself, and annulments are aligned before the computation starts.
void GeradorDemo::apurarRestos(const QString &arquivoBanco, int ano, const std::function<void(const QString &)> &aviso)
{
    db::ConnectionParams params;
    params.database = arquivoBanco;
    db::Connection conexao(params);
    AtualizaEsquemaFRESPA(conexao);
    ApuracaoRestos apuracao(conexao, conexao, ano, RegrasEstado::DaBase(conexao));
    apuracao.AlinhaAnulacoes();
    ProgressoNulo progresso;
    const ResultadoApuracao resultado = apuracao.Apura(progresso, false);
    conexao.close();
    // The count below serves only the message, so it is skipped when nobody is listening.
    if (!aviso) return;
    int linhas = 0;
    for (const auto &[inscricao, n] : resultado.linhas) linhas += n;
    aviso(QStringLiteral("%1: restos a pagar apurados (%2 empenhos)").arg(ano).arg(linhas));
}

// Checks the options, then runs the steps in order of dependence. A failure midway leaves the
// finished files in place, and a later run into the same folder is refused if either database is
// among them.
Instalacao GeradorDemo::gerar(const OpcoesGeracao &opcoes)
{
    if (opcoes.pasta.trimmed().isEmpty()) throw ErroAplicacao(QStringLiteral("Informe a pasta da instalação."));
    if (opcoes.ano < 2000 || opcoes.ano > 2099)
        throw ErroAplicacao(QStringLiteral("Ano inválido: %1 (use um ano entre 2000 e 2099).").arg(opcoes.ano));
    if (opcoes.escala < 1 || opcoes.escala > 10000)
        throw ErroAplicacao(QStringLiteral("Escala inválida: %1 (use um número entre 1 e 10000).").arg(opcoes.escala));

    const Instalacao instalacao = Instalacao::em(opcoes.pasta, opcoes.ano);
    // Both years are checked before any folder or file is created, so a refusal leaves the target
    // as it was.
    for (const int ano : {opcoes.ano, opcoes.ano - 1})
        if (QFile::exists(instalacao.arquivoBanco(ano)))
            throw ErroAplicacao(QStringLiteral("A pasta já contém o banco de dados %1; escolha outra pasta.")
                                    .arg(instalacao.arquivoBanco(ano)));
    instalacao.criarPastas();

    // The year before comes first and has no predecessor, so its carried commitments are invented.
    // Its finished file is then the source of those carried into the exercise.
    gerarBanco(instalacao.arquivoBanco(opcoes.ano - 1), opcoes.ano - 1, opcoes.escala, {}, opcoes.aviso);
    gerarBanco(instalacao.arquivoBanco(opcoes.ano), opcoes.ano, opcoes.escala,
               instalacao.arquivoBanco(opcoes.ano - 1), opcoes.aviso);
    escreverMetaPrimario(instalacao.pastaExercicio(opcoes.ano));
    escreverParametrosDigitados(instalacao.pastaExercicio(opcoes.ano));
    escreverProjecaoAtuarial(instalacao.pastaExercicio(opcoes.ano), opcoes.ano);
    escreverParcerias(instalacao.pastaExercicio(opcoes.ano));
    escreverHistoricoPessoal(instalacao.pastaExercicio(opcoes.ano), opcoes.ano);
    escreverTotaisRCL(instalacao.pastaExercicio(opcoes.ano), opcoes.ano, instalacao.arquivoBanco(opcoes.ano - 1),
                      instalacao.arquivoBanco(opcoes.ano));
    EscreveModelosPaginas(instalacao.pastaPrograma + QStringLiteral("TABDEF/"), opcoes.ano);
    // Only the exercise's own database is adapted to the state; that of the year before stays as
    // generated. Without a state, the whole block is skipped.
    if (!opcoes.estado.isEmpty()) {
        db::ConnectionParams params;
        params.database = instalacao.arquivoBanco(opcoes.ano);
        db::Connection conexao(params);
        aplicarEstado(conexao, opcoes.estado.trimmed().toUpper());
        // Closed before `apurarRestos` opens the same file on a connection of its own.
        conexao.close();
        if (opcoes.estado.trimmed().toUpper() == QLatin1String("MS"))
            EscreveModelosDemonstracaoMs(instalacao.pastaPrograma + QStringLiteral("TABDEF/"));
        if (opcoes.estado.trimmed().toUpper() == QLatin1String("RO"))
            escreverPublicacaoSigap(instalacao.pastaExercicio(opcoes.ano), opcoes.ano);
    }
    // After the state, whose rules the computation follows.
    apurarRestos(instalacao.arquivoBanco(opcoes.ano), opcoes.ano, opcoes.aviso);
    // The configuration file last: an installation is only complete once it exists.
    instalacao.escreverConfiguracao();
    return instalacao;
}

}  // namespace q582::gerador
