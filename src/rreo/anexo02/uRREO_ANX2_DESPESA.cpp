#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "rreo/ChaveDespesaNivel.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <compare>
#include <map>
#include <vector>

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");

// The procedure yields one row per appropriation; its rows are grouped by section
// (intra-budget or not), function and subfunction before the names are looked up, so
// each name table is read once per group. An appropriation without a modality is in
// neither section, as the section tests (= '91', <> '91') leave it.
const QString SqlGrupos = QStringLiteral(
    "SELECT G.INTRA, CAST(G.FUNCAO AS INTEGER) AS FUNCAO, A.NOME AS NFUNCAO, "
    "CAST(G.SUBFUNCAO AS INTEGER) AS SUBFUNCAO, S.NOME AS NSUBFUNCAO, "
    "G.DOTAC, G.ALTDO, G.EMPMES, G.EMPATUAL, G.LIQMES, G.LIQATUAL "
    "FROM (SELECT IIF(D.MODALIDADE = '91', 1, 0) AS INTRA, D.FUNCAO, D.SUBFUNCAO, "
    "COALESCE(SUM(N.DOTAC), 0) AS DOTAC, COALESCE(SUM(N.ALTDO), 0) AS ALTDO, "
    "COALESCE(SUM(N.EMPMES), 0) AS EMPMES, COALESCE(SUM(N.EMPATUAL), 0) AS EMPATUAL, "
    "COALESCE(SUM(N.LIQMES), 0) AS LIQMES, COALESCE(SUM(N.LIQATUAL), 0) AS LIQATUAL "
    "FROM DESPESA_NIVEL(:DATAI_TXT, :DATAF_TXT) N "
    "INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
    "WHERE D.EXTRA = 'N' AND D.MODALIDADE IS NOT NULL "
    "GROUP BY IIF(D.MODALIDADE = '91', 1, 0), D.FUNCAO, D.SUBFUNCAO) G "
    "INNER JOIN TABFUNCAO A ON A.FUNCAO = G.FUNCAO "
    "INNER JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = G.SUBFUNCAO");

// The figures of a group, a function or a total, in reais.
struct Somas {
    Currency dotac, altdo, empmes, empatual, liqmes, liqatual;

    Somas &operator+=(const Somas &o)
    {
        dotac += o.dotac;
        altdo += o.altdo;
        empmes += o.empmes;
        empatual += o.empatual;
        liqmes += o.liqmes;
        liqatual += o.liqatual;
        return *this;
    }
};

struct ChaveGrupo {
    int intra;
    int funcao;
    int subfuncao;
    auto operator<=>(const ChaveGrupo &) const = default;
};

struct Grupo {
    QString nomeFuncao;
    QString nomeSubfuncao;
    Somas somas;
};

// One row of the annex before its arithmetic.
struct Linha {
    int grupo;
    int funcao;
    QString nfuncao;
    int codigo;
    QString nome;
    QVariant linhama;  // invalid: empty (the intra-budget rows)
    Somas somas;
};

// The name as the report's column holds it: three blanks and at most 77 characters.
QString nomeSubfuncao(const QString &nome) { return QStringLiteral("   ") + nome.left(77); }

const QStringList ColunasValor = {
    QStringLiteral("DOT_INICIAL"), QStringLiteral("CRED_ADD"),   QStringLiteral("DOT_ATUAL"),
    QStringLiteral("DEMP_PER"),    QStringLiteral("DEMP_ACUM"),  QStringLiteral("DEMP_PERC"),
    QStringLiteral("DEMP_TPERC"),  QStringLiteral("DLIQ_PER"),   QStringLiteral("DLIQ_ACUM"),
    QStringLiteral("DLIQ_PERC"),   QStringLiteral("DLIQ_TPERC"), QStringLiteral("SALDO"),
    QStringLiteral("SALDOEMP"),    QStringLiteral("RP_NAO_PROCESSADO")};

DefinicaoAnexo definicao()
{
    std::vector<CampoAnexo> campos{
        {QStringLiteral("GRUPO"), FieldType::Integer},   {ORDEM, FieldType::Integer},
        {QStringLiteral("LINHAMA"), FieldType::Integer}, {QStringLiteral("FUNCAO"), FieldType::String, 10},
        {QStringLiteral("NFUNCAO"), FieldType::String, 80}, {QStringLiteral("CODIGO"), FieldType::String, 10},
        {QStringLiteral("NOME"), FieldType::String, 80}};
    for (const QString &c : ColunasValor) campos.push_back({c, FieldType::Float});
    return {std::move(campos), ORDEM, ColunasValor, ORDEM, 0, true, {}};
}

// The groups of the run, in section, function and subfunction order.
std::map<ChaveGrupo, Grupo> leGrupos(ConstrutorAnexo &c)
{
    std::map<ChaveGrupo, Grupo> grupos;
    ClientDataSet &cds = c.AbreConsulta(SqlGrupos);
    const auto valor = [&cds](const char *campo) { return cds.FieldByName(QString::fromLatin1(campo)).AsCurrency(); };
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const ChaveGrupo chave{cds.FieldByName(QStringLiteral("INTRA")).AsInteger(),
                               cds.FieldByName(QStringLiteral("FUNCAO")).AsInteger(),
                               cds.FieldByName(QStringLiteral("SUBFUNCAO")).AsInteger()};
        Grupo &g = grupos[chave];
        g.nomeFuncao = cds.FieldByName(QStringLiteral("NFUNCAO")).AsString();
        g.nomeSubfuncao = cds.FieldByName(QStringLiteral("NSUBFUNCAO")).AsString();
        g.somas += {valor("DOTAC"), valor("ALTDO"), valor("EMPMES"), valor("EMPATUAL"), valor("LIQMES"), valor("LIQATUAL")};
    }
    cds.Close();
    return grupos;
}

// The rows in the annex's order: each section's total, then per function its row
// (before its subfunctions) and its subfunctions; the grand total last.
std::vector<Linha> linhasDoAnexo(const std::map<ChaveGrupo, Grupo> &grupos)
{
    using T = TRREO_ANX2_DESPESA;
    std::vector<Linha> linhas;
    Somas geral;
    const auto secao = [&](int intra, int grupoTotal, int grupoLinhas, const QString &titulo, int linhaTotal) {
        const std::size_t posTotal = linhas.size();
        linhas.push_back({grupoTotal, 0, titulo, 0, titulo, linhaTotal, {}});
        std::size_t posFuncao = 0;
        int funcaoAtual = -1;
        for (const auto &[chave, g] : grupos) {
            if (chave.intra != intra) continue;
            if (chave.funcao != funcaoAtual) {
                funcaoAtual = chave.funcao;
                posFuncao = linhas.size();
                const QVariant linhaMA = intra ? QVariant() : QVariant(T::LinhaMAFuncao(chave.funcao));
                linhas.push_back({grupoLinhas, chave.funcao, g.nomeFuncao, chave.funcao, g.nomeFuncao, linhaMA, {}});
            }
            linhas.push_back({grupoLinhas, chave.funcao, g.nomeFuncao, chave.subfuncao, nomeSubfuncao(g.nomeSubfuncao),
                              intra ? QVariant() : QVariant(0), g.somas});
            linhas[posFuncao].somas += g.somas;
            linhas[posTotal].somas += g.somas;
        }
        geral += linhas[posTotal].somas;
    };
    secao(0, T::GrupoTotalDespesas, T::GrupoDespesas, QStringLiteral("DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"),
          T::LinhaMATotalDespesas);
    secao(1, T::GrupoTotalIntra, T::GrupoIntra, QStringLiteral("DESPESAS INTRA-ORÇAMENTÁRIAS (II)"),
          T::LinhaMATotalIntra);
    const QString total = QStringLiteral("TOTAL (III)=(I+II)");
    linhas.push_back({T::GrupoTotal, 0, total, 0, total, T::LinhaMATotal, geral});
    return linhas;
}

bool positivo(Currency v) { return v > Currency(); }

}  // namespace

int TRREO_ANX2_DESPESA::LinhaMAFuncao(int funcao)
{
    if (funcao >= 1 && funcao <= 28) return 14 + 2 * funcao;
    return funcao == 99 ? 72 : 0;
}

void TRREO_ANX2_DESPESA::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                    const ParametrosConstrutor &parametros, Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    std::map<ChaveGrupo, Grupo> grupos;
    {
        // The procedure counts reservation commitments as the client record's switch says:
        // the switch holds the module's parameter for this run's transaction alone.
        const ChaveDespesaNivel chave(dm.qrClasse.Conexao());
        grupos = leGrupos(c);
    }
    const std::vector<Linha> linhas = linhasDoAnexo(grupos);
    BARRAPROGRESSO.setMaximo(int(linhas.size()));
    BARRAPROGRESSO.setPosicao(0);

    const bool fim = parametros.FimDoExercicio();
    Currency baseEmpenho, baseLiquidacao;  // of the section's total, in reais
    int ordem = 0;
    for (const Linha &l : linhas) {
        const Somas &s = l.somas;
        const Currency u = fim ? s.empatual - s.liqatual : Currency();
        const Currency atualizada = s.dotac + s.altdo;
        const Currency executada = s.liqatual + u;
        const bool total = l.grupo == GrupoTotalDespesas || l.grupo == GrupoTotalIntra || l.grupo == GrupoTotal;
        if (total) {
            baseEmpenho = s.empatual;
            baseLiquidacao = executada;
        }
        const Currency percEmpenho =
            positivo(atualizada) && positivo(s.empatual) ? Percentual(s.empatual, atualizada) : Currency();
        // Executed is liquidated + u: at year end a row whose commitments are all
        // unliquidated has executed them too, and its percentage says so.
        const Currency percLiquidacao =
            positivo(atualizada) && positivo(executada) ? Percentual(executada, atualizada) : Currency();
        const Currency partEmpenho =
            positivo(s.empatual) && positivo(baseEmpenho) ? Percentual(s.empatual, baseEmpenho) : Currency();
        const Currency partLiquidacao =
            positivo(executada) && positivo(baseLiquidacao) ? Percentual(executada, baseLiquidacao) : Currency();

        const Currency dempPer = c.NaUnidade(s.empmes);
        const Currency dempAcum = c.NaUnidade(s.empatual);
        const Currency saldoEmp = c.NaUnidade(atualizada - s.empatual);
        const bool comoEmpenho = parametros.EMPENHADO_LIQUIDADO;
        // DOT_INICIAL CRED_ADD DOT_ATUAL DEMP_PER DEMP_ACUM DEMP_PERC DEMP_TPERC DLIQ_PER
        // DLIQ_ACUM DLIQ_PERC DLIQ_TPERC SALDO SALDOEMP RP_NAO_PROCESSADO
        c.AcrescentaLinha({{QStringLiteral("GRUPO"), l.grupo},
                           {ORDEM, ++ordem},
                           {QStringLiteral("LINHAMA"), l.linhama},
                           {QStringLiteral("FUNCAO"), QString::number(l.funcao)},
                           {QStringLiteral("NFUNCAO"), l.nfuncao},
                           {QStringLiteral("CODIGO"), QString::number(l.codigo)},
                           {QStringLiteral("NOME"), l.nome}},
                          {c.NaUnidade(s.dotac), c.NaUnidade(s.altdo), c.NaUnidade(atualizada), dempPer, dempAcum,
                           percEmpenho, partEmpenho, comoEmpenho ? dempPer : c.NaUnidade(s.liqmes),
                           comoEmpenho ? dempAcum : c.NaUnidade(s.liqatual),
                           comoEmpenho ? percEmpenho : percLiquidacao, comoEmpenho ? partEmpenho : partLiquidacao,
                           comoEmpenho ? saldoEmp : c.NaUnidade(atualizada - executada), saldoEmp, c.NaUnidade(u)});
        c.AvancaProgresso();
    }
    c.Conclui();
    CDS.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(Arquivo)));
}

}  // namespace q582
