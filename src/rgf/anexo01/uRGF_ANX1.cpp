/*
 * Builds the month-by-month personnel expense table of the annex and, on the same lines, the
 * totals of commitments not yet liquidated. The run's options come first, because the list of
 * lines, their filters and the entity condition depend on them. GeraQuadro then gathers each
 * line's twelve months in reais into one map keyed by line number, with as few grouped statements
 * as it can, and finally walks the steps to write the rows, let the formulas add them up and save
 * the table. RestosNaoProcessados reuses the same steps and conditions, so both results classify
 * an expense by the same rules.
 */
#include "rgf/anexo01/uRGF_ANX1.h"

#include "figures/restos/RestosComum.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");

// A text option of the first row of `sql`; empty when there is none.
QString leTexto(db::Connection &conexao, const QString &sql)
{
    // A null value also comes out as an empty string, so callers that compare the result with "S"
    // treat null, blank and a missing row alike.
    db::Query q(conexao, sql);
    q.open();
    const QString valor = q.eof() ? QString() : q.value(0).toString().trimmed();
    q.close();
    return valor;
}

DefinicaoAnexo definicao()
{
    std::vector<CampoAnexo> campos{
        {ORDEM, FieldType::Integer},
        {QStringLiteral("GRUPO"), FieldType::Integer},
        {QStringLiteral("CODIGO"), FieldType::String, 25},
        {QStringLiteral("NOME"), FieldType::String, 100},
        {QStringLiteral("EXPORTAR"), FieldType::String, 10},
    };
    for (const QString &coluna : TRGF_ANX1::Colunas()) campos.push_back({coluna, FieldType::Float});
    return {std::move(campos), ORDEM, TRGF_ANX1::Colunas(), ORDEM, -1, false, {}};
}

// The lines write their conditions with {E} for the commitment and {D} for the appropriation,
// because the statements use different table aliases. This puts in the aliases of one statement
// just before it is run.
QString comAliases(const QString &condicao, const QString &despesa, const QString &dotacao)
{
    return CondicaoPara(condicao, {{QStringLiteral("E"), despesa}, {QStringLiteral("D"), dotacao}});
}

// Elements 01, 03, 05 and 09 of group `grupo` ("3.1"): retired staff and pensioners.
QStringList inativos(const QString &grupo)
{
    QStringList elementos;
    for (const char *e : {"01", "03", "05", "09"}) elementos << QStringLiteral("%1.__.%2").arg(grupo, QLatin1String(e));
    return elementos;
}

// The statements, one per kind of aggregate, each grouped by month. No year condition:
// each exercise has its own database. %2 is the run's entity condition on D (DESDIS).
const QString SqlEmpenhos = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM E.DATAE) AS MES, %1 FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE 1 = 1%2 GROUP BY 1");
// The inner select adds up the liquidations per commitment and month before the joins. The "+ 0"
// changes no value; in Firebird it keeps an index on DESPES.PKEMP from being used for this join.
const QString SqlLiquidacoes = QStringLiteral(
    "SELECT L.MES, %1 FROM (SELECT PKEMP, EXTRACT(MONTH FROM DATAE) AS MES, SUM(VADEM) AS VALOR FROM VIEWLIQ "
    "GROUP BY 1, 2) L INNER JOIN DESPES E ON E.PKEMP + 0 = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE 1 = 1%2 GROUP BY L.MES");
// DESPES is not joined here, so a condition on {E}, such as one by element, cannot be used with
// this statement; a condition on D can.
const QString SqlPagamentos = QStringLiteral(
    "SELECT P.MES, %1 FROM (SELECT FICHA, EXTRACT(MONTH FROM DTPAG) AS MES, SUM(VAPAG) AS VALOR FROM VIEWVAPAG "
    "GROUP BY 1, 2) P INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE 1 = 1%2 GROUP BY P.MES");
// State PR, line 18: the revenue of the extra-budget IRRF records (no entity condition).
const QString SqlReceitaPR = QStringLiteral(
    "SELECT R.MES, %1 FROM (SELECT FICHA, EXTRACT(MONTH FROM DTLAN) AS MES, SUM(VAREC) AS VALOR FROM RECEIT "
    "GROUP BY 1, 2) R INNER JOIN RECDIS S ON S.FICHA = R.FICHA WHERE S.EXTRA = 'S' GROUP BY R.MES");
// Starts with " AND" like the conditions of the lines, which is the form the grouped sums are
// given throughout; an empty string there means no further restriction.
const QString CondicaoReceitaPR = QStringLiteral(" AND (S.BALCO_TCE LIKE '21113010%')");
// The audit court's layout, line 2: the commitments still unliquidated at 31 December.
const QString SqlNaoProcessados = QStringLiteral(
    "SELECT %1 FROM CALCULA_APAGAR('31.12.' || (SELECT FIRST 1 MEXER FROM CADCLI)) A "
    "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE E.CATEC IS NOT NULL%2");

// The audit court's layout, line 9 (state SP): the inactive staff paid with pension
// resources (A), capped by the pension fund's linked revenue (C). %2: the entity
// condition on C (DESDIS) or P.UG.
const QString AnoDaBase = QStringLiteral("(SELECT FIRST 1 MEXER FROM CADCLI)");
// The aliases are A for the liquidation, B for the commitment and C for the appropriation, unlike
// the other statements. Commitments of type 'RD' are left out by the TPEM test, and the NOT EXISTS
// also drops negative commitments whose PKEMPA leads to an 'RD' one. %3 is the year.
const QString SqlAudespLiquidacoes = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM A.DATAE) AS MES, %1 FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND B.TPEM <> 'RD' "
    "AND EXTRACT(YEAR FROM A.DATAE) = %3 AND NOT EXISTS (SELECT 1 FROM DESPES Z WHERE Z.PKEMP = B.PKEMP "
    "AND Z.VADEM < 0 AND EXISTS (SELECT 1 FROM DESPES W WHERE W.PKEMP = Z.PKEMPA AND W.TPEM = 'RD'))%2 GROUP BY 1");
const QString SqlAudespRazao = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM P.DATAE) AS MES, %1 FROM CONDIA_TCE P WHERE P.IE <= 33 "
    "AND EXTRACT(YEAR FROM P.DATAE) = %3%2 GROUP BY 1");
// Here %2 is the year, not the entity: the revenue is chosen by the type of its entity in
// TABEMPRESA and does not follow the run's entity condition.
const QString SqlAudespReceita = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM R.DTLAN) AS MES, %1 FROM RECEIT R INNER JOIN RECDIS S ON S.FICHA = R.FICHA "
    "INNER JOIN TABEMPRESA T ON T.EMPRESA = S.EMPRESA WHERE T.TIPO = 8 AND EXTRACT(YEAR FROM R.DTLAN) = %2 "
    "GROUP BY 1");

using PorMes = std::map<int, std::vector<Currency>>;

// The twelve months of column `coluna` of a grouped result (a month without rows: 0).
std::vector<Currency> meses(const PorMes &porMes, std::size_t coluna)
{
    // Month 3 goes to index 2. Rows with a month outside 1 to 12 are dropped, and a column the
    // result does not have leaves zeros instead of reading past the end.
    std::vector<Currency> v(12);
    for (const auto &[mes, colunas] : porMes)
        if (mes >= 1 && mes <= 12 && coluna < colunas.size()) v[std::size_t(mes - 1)] = colunas[coluna];
    return v;
}

}  // namespace

// The run's options, read once: from the database being read and the current one.
struct TRGF_ANX1::Execucao {
    QString uf;
    bool legislativo = false;
    bool pasep = false;          // state SP counts the PASEP contribution
    bool elemento34 = true;      // element 34 of group 3.3 counts as outsourcing
    // Taken from the current exercise even when the previous one is being read, so both exercises
    // of a run are measured on the same basis.
    bool empenhado = false;      // commitments instead of liquidations
    bool audesp = false;
    // Still holds the {D} placeholder when leExecucao returns it. GeraQuadro resolves it at once,
    // while RestosNaoProcessados replaces the whole "{D}.EMPRESA" with an expression of its own.
    QString entidade;            // " AND ({D}.EMPRESA ...)" or empty
    // Meaningful only while `entidade` is not empty. It comes from toInt, so a text that is not a
    // number gives 0.
    int empresaFiltro = 0;       // the code it binds (:EMPRESA_FILTRO)
    QString sufixo;              // " (PASEP)" or empty

    // The outsourcing line (4): element 34 of group 3.1, the personnel expense's own, and
    // the options' elements of group 3.3.
    ContasLinha terceirizacao() const
    {
        ContasLinha l{{QStringLiteral("3.1.__.34")}};
        if (elemento34) l.contas << (uf == u"SP" ? QStringLiteral("3.3.90.34") : QStringLiteral("3.3.__.34"));
        if (uf == u"SP" && pasep) {
            // The PASEP contribution: element 3.3.90.47.12, or 3.3.90.47 whose description
            // names PASEP.
            l.contas << QStringLiteral("3.3.90.47");
            l.ressalva = QStringLiteral("{E}.CATEC NOT LIKE '3.3.90.47%' OR {E}.CATEC LIKE '3.3.90.47.12%' OR "
                                        "UPPER(CAST(SUBSTRING({E}.PRODU FROM 1 FOR 250) AS VARCHAR(250))) LIKE '%PASEP%'");
        }
        return l;
    }
};

// Empty for a line without elements. An empty condition would match every expense, so callers test
// elementos.Vazia() before using it.
QString TRGF_ANX1::Linha::Condicao() const
{
    return elementos.Vazia() ? QString() : QStringLiteral(" AND ") + elementos.Condicao(QStringLiteral("{E}.CATEC"));
}

// The order matters: the value vectors are matched to these names by position, index 0 being
// VALOR1 (January) and index 11 VALOR12 (December).
QStringList TRGF_ANX1::Colunas()
{
    QStringList colunas;
    for (int m = 1; m <= 12; ++m) colunas << QStringLiteral("VALOR%1").arg(m);
    return colunas;
}

std::vector<PassoAnexo<TRGF_ANX1::Linha>> TRGF_ANX1::Passos(const QString &uf, bool legislativo, bool pasep, bool elemento34)
{
    Execucao x;
    x.uf = uf;
    x.legislativo = legislativo;
    x.pasep = uf == u"SP" && pasep;
    x.elemento34 = elemento34;
    return passosDa(x);
}

// The lines of a run, in the table's order, with their conditions.
std::vector<PassoAnexo<TRGF_ANX1::Linha>> TRGF_ANX1::passosDa(const Execucao &x)
{
    using L = Linha;
    using F = FormulaAnexo;
    const bool pr = x.uf == u"PR";
    const bool sp = x.uf == u"SP";
    // This is the CODIGO text of rows that have no account of their own; it is stored in the row
    // and is not used as a filter.
    const QString vazio = QStringLiteral("_._.__.__%");
    const auto elementos = [](std::initializer_list<const char *> l) {
        QStringList e;
        for (const char *p : l) e << QString::fromLatin1(p);
        return e;
    };
    // A legislative run's extraordinary session (line 10) takes the expenses of its own
    // resource 'CE': the dismissal indemnities (line 6) leave them to it.
    const QString foraDaConvocacao = x.legislativo ? QStringLiteral("COALESCE({D}.TIPO, '') <> 'CE'") : QString();
    std::vector<PassoAnexo<Linha>> passos = {
        {L{1, 1, QStringLiteral("DESPESA BRUTA COM PESSOAL (I)"), QStringLiteral("DESP.LIQ.P  "), {}}},
        // Active staff: group 3.1 but the retired (line 3) and the outsourcing (line 4).
        {L{2, 1, QStringLiteral("   Pessoal Ativo"), QStringLiteral("3.1.__.ATIVO"), QStringLiteral("PESS-ATIVO"),
           pr && x.legislativo ? ContasLinha{elementos({"3.1.90.11"})}
                               : ContasLinha{elementos({"3.1"}), inativos(QStringLiteral("3.1")) << QStringLiteral("3.1.__.34")},
           L::Despesa}},
        {L{3, 1, QStringLiteral("   Pessoal Inativo e Pensionistas"), QStringLiteral("3.1.__.INATO"),
           QStringLiteral("PESS-INATI"), ContasLinha{inativos(QStringLiteral("3.1"))}, L::Despesa}},
        {L{4, 1,
           QStringLiteral("   Outras desp. de pessoal decorrentes de contr. de terceirização(art.18,§1º da LRF)") +
               x.sufixo,
           QStringLiteral("3.1.__.34%  "), QStringLiteral("OUTRASDESP"), x.terceirizacao(), L::Despesa}},
        {F{1, QStringLiteral("2+3+4+")}},
        {L{5, 1, QStringLiteral("DESPESAS NÃO COMPUTADAS (art. 19, § 1º da LRF)(II)"), QStringLiteral("DESP.COMPT"), {}}},
        {L{6, 1, QStringLiteral("   Indenizações por Demissão e Incentivos à Demissão Voluntária"),
           QStringLiteral("3.1.__.94%"), QStringLiteral("INDDEMISSA"),
           ContasLinha{sp ? elementos({"3.1.90.94.16", "3.1.90.13.11", "3.1.90.94.15"}) : elementos({"3.1.__.94"}), {},
                       foraDaConvocacao},
           L::Despesa}},
        {L{7, 1, QStringLiteral("   Decorrentes de Decisão Judicial"), QStringLiteral("3.1.__.91%"),
           QStringLiteral("PRECATORIO"), ContasLinha{elementos({"3.1.__.91"})}, L::Despesa}},
        {L{8, 1, QStringLiteral("   Despesas de Exercícios Anteriores"), QStringLiteral("3.1.__.92%"),
           QStringLiteral("DESPEXANTE"), ContasLinha{elementos({"3.1.__.92"})}, L::Despesa}},
        {L{9, 1, QStringLiteral("   Inativos e Pensionistas com Recursos Vinculados"), QStringLiteral("3.1.__.01%"),
           QStringLiteral("INATRECVIN"), ContasLinha{inativos(QStringLiteral("3.1")), {}, QStringLiteral("{D}.TIPO = 'PR'")},
           L::Despesa}},
    };
    if (pr) {
        const auto semFonte = [&](int ordem, const char *nome) {
            passos.push_back({L{ordem, 1, QString::fromUtf8(nome), vazio, {}}});
        };
        semFonte(11, "   Despesas com Recursos Vinculados - Acórdão TCE/PR 1509/06");
        semFonte(12, "  ACÓRDÃO TCE/PR 1568/06");
        semFonte(13, "   Pensionistas");
        semFonte(14, "   IRRF");
        passos.push_back({F{12, QStringLiteral("13+14+")}});
        semFonte(15, "  INSTRUÇÃO NORMATIVA TCE/PR 56/2011");
        semFonte(16, "   Despesas com Recursos Vinculados");
        semFonte(17, "   Pensionistas");
        passos.push_back({L{18, 1, QStringLiteral("   IRRF"), vazio, {}, {}, L::ReceitaPR}});
        passos.push_back({F{15, QStringLiteral("16+17+18+")}});
    }
    if (x.legislativo)
        passos.push_back({L{10, 1, QStringLiteral("   Convocação Extraordinária (Inciso II, & 6º, art. 57 da CF"),
                            QStringLiteral("3.1.__.11%"), QStringLiteral("CONVOCACAO"),
                            ContasLinha{elementos({"3.1.__.11", "3.1.__.13", "3.1.__.94"}), {}, QStringLiteral("{D}.TIPO = 'CE'")},
                            L::Despesa}});
    passos.push_back({F{5, QStringLiteral("6+7+8+9+10+11+")}});
    // Payments with the entity condition alone; without one the line has no filter (zeros).
    passos.push_back({L{30, 1, QStringLiteral("DESPESA LÍQUIDA COM PESSOAL ( III ) = ( I-II )"), vazio, {}, {},
                        x.entidade.isEmpty() ? L::Nenhuma : L::Pagamentos}});
    passos.push_back({L{40, 1, QStringLiteral("DESPESA TOTAL COM PESSOAL - DTP ( IV ) = ( IIIa + IIIb )"), vazio, {}}});
    passos.push_back({L{50, 1, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL ( V )"), vazio, {}}});
    passos.push_back(
        {L{60, 1, QStringLiteral("% DA DESPESA TOTAL COM PESSOAL  - DTP sobre a RCL ( VI ) = IV / V * 100"), vazio, {}}});
    passos.push_back({L{70, 1, QStringLiteral("LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)"), vazio, {}}});
    passos.push_back({L{80, 1, QStringLiteral("LIMITE PRUDENCIAL (§ único, art. 22 da LRF)"), vazio, {}}});
    passos.push_back({L{90, 1, QStringLiteral("REPASSES PREVIDENCIÁRIOS AO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (III)"),
                        QStringLiteral("P           "), QStringLiteral("REPASSRPPS")}});
    // The one line of GRUPO 2; the others all belong to group 1.
    passos.push_back({L{95, 2, QStringLiteral("TOT. DESP. COM PESSOAL PARA FINS DE APUR. LIMITE (IV)=(I - II + III)"),
                        QStringLiteral("TDP_I+II    "), {}}});
    passos.push_back({F{95, QStringLiteral("1+5-30+")}});

    return passos;
}

// The options of a run on `base` (the database read); `atual` is the current exercise's.
TRGF_ANX1::Execucao TRGF_ANX1::leExecucao(const OpcoesRGF_ANX1 &opcoes, db::Connection &base, db::Connection &atual)
{
    Execucao x;
    x.legislativo = opcoes.PODER_RGF == u"C";
    x.audesp = opcoes.AUDESP_ANX1;
    // A database without the option counts element 34.
    try {
        x.elemento34 = leTexto(base, QStringLiteral("SELECT ANX_DP_ELEMENTO_34 FROM PARAMORC")) != u"S";
    } catch (const std::exception &) {
        x.elemento34 = true;
    }
    // One state for the whole run: the current exercise's, though the previous
    // exercise's database may say another.
    x.uf = opcoes.UF_ENTE.trimmed();
    // The state must be settled before the PASEP option below, which is read only for SP. The
    // database is asked only when the caller gives no state.
    if (x.uf.isEmpty()) x.uf = leTexto(base, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
    x.pasep = x.uf == u"SP" && leTexto(base, QStringLiteral("SELECT FIRST 1 RGF_DP_PASEP FROM CADCLI")) == u"S";
    x.sufixo = x.pasep ? QStringLiteral(" (PASEP)") : QString();
    x.empenhado = leTexto(atual, QStringLiteral("SELECT FIRST 1 EMPENHADOSPR FROM PARAMORC")) == u"S";
    if (!x.legislativo) {
        x.entidade = QStringLiteral(" AND ({D}.EMPRESA <> :EMPRESA_FILTRO)");
        x.empresaFiltro = opcoes.EMPRESA_EXCLUIDA.trimmed().toInt();
    } else if (!opcoes.EMPRESA_CAMARA.trimmed().isEmpty()) {
        x.entidade = QStringLiteral(" AND ({D}.EMPRESA = :EMPRESA_FILTRO)");
        x.empresaFiltro = opcoes.EMPRESA_CAMARA.trimmed().toInt();
    }
    return x;
}

void TRGF_ANX1::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const ParametrosConstrutor &parametros,
                           const OpcoesRGF_ANX1 &opcoes, Tdm &dm)
{
    // The connection of qrClasse decides which exercise is read, and dm.Conexao supplies what must
    // come from the current one.
    Execucao x = leExecucao(opcoes, dm.qrClasse.Conexao(), dm.Conexao);
    // Must come before the statements are assembled and before the alias replacements of the audit
    // court's layout, which search for the resolved text "D.EMPRESA".
    x.entidade = comAliases(x.entidade, QStringLiteral("E"), QStringLiteral("D"));
    ParametrosConstrutor p = parametros;
    // The parameter is filled in only when the statements contain :EMPRESA_FILTRO, that is, when
    // there is an entity condition.
    if (!x.entidade.isEmpty()) p.EMPRESA_FILTRO = x.empresaFiltro;

    ConstrutorAnexo c(dm, p, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    const std::vector<PassoAnexo<Linha>> passos = passosDa(x);
    using L = Linha;
    const bool sp = x.uf == u"SP";
    // The months of every line with a source, in reais: one statement per kind.
    const bool audespInativos = sp && x.audesp;
    // Each condition list runs parallel to its list of line numbers: condition i becomes column i
    // of the result and belongs to line ordens[i]. Adding to one without the other would give
    // amounts to the wrong line.
    QStringList empenhos, liquidacoes;
    std::vector<int> ordensEmp, ordensLiq;
    for (const Linha *l : c.LinhasDaExecucao(passos)) {
        if (l->fonte != L::Despesa || l->elementos.Vazia()) continue;  // never every expense
        const bool inativosSP = sp && l->ordem == LinhaInativosVinculados;
        if (inativosSP && audespInativos) continue;
        const QString cond = comAliases(l->Condicao(), QStringLiteral("E"), QStringLiteral("D"));
        if (x.empenhado && !inativosSP) {
            empenhos << cond;
            ordensEmp.push_back(l->ordem);
        } else {
            liquidacoes << cond;
            ordensLiq.push_back(l->ordem);
        }
    }
    std::map<int, std::vector<Currency>> reais;
    const auto guarda = [&](const PorMes &porMes, const std::vector<int> &ordens) {
        for (std::size_t i = 0; i < ordens.size(); ++i) reais[ordens[i]] = meses(porMes, i);
    };
    // The "%1" passed as the first argument puts the marker back, so that SomasPorGrupo can still
    // insert its columns there. All arguments go in one arg call because Qt then replaces them in
    // a single pass; in a chained call the restored %1 would be taken by the next value.
    if (!empenhos.isEmpty())
        guarda(c.SomasPorGrupo(SqlEmpenhos.arg(QStringLiteral("%1"), x.entidade), QStringLiteral("E.VADEM"), empenhos),
               ordensEmp);
    if (!liquidacoes.isEmpty())
        guarda(c.SomasPorGrupo(SqlLiquidacoes.arg(QStringLiteral("%1"), x.entidade), QStringLiteral("L.VALOR"),
                               liquidacoes),
               ordensLiq);
    // The audit court's layout with liquidations: December of line 2 also holds what was
    // committed and not liquidated by 31 December.
    if (x.audesp && !x.empenhado && reais.count(2)) {
        const Linha *l2 = nullptr;
        for (const Linha *l : c.LinhasDaExecucao(passos))
            if (l->ordem == 2) l2 = l;
        const auto np = c.SomasPorCondicao(SqlNaoProcessados.arg(QStringLiteral("%1"), x.entidade),
                                           QStringLiteral("A.NPROCESSADO"),
                                           {comAliases(l2->Condicao(), QStringLiteral("E"), QStringLiteral("D"))},
                                           {QString()});
        // Index 11 is December. With 1,000 liquidated in December and 200 still unliquidated at
        // the year's end, the month becomes 1,200.
        reais[2][11] += np.front().front();
    }
    if (audespInativos) {
        // Plain text replacement, so an empty entity condition stays empty and both statements
        // then cover all entities.
        const QString entidadeC = QString(x.entidade).replace(QStringLiteral("D.EMPRESA"), QStringLiteral("C.EMPRESA"));
        const QString entidadeP = QString(x.entidade).replace(QStringLiteral("D.EMPRESA"), QStringLiteral("P.UG"));
        // Takes the four inactive-staff elements of groups 3.1 and 3.3, restricted to resource
        // 'PR'. The resource is already written with alias C, so only {E} is left to resolve
        // below.
        const QString categorias =
            QStringLiteral(" AND ") + ContasLinha{inativos(QStringLiteral("3.1")) + inativos(QStringLiteral("3.3")), {},
                                                  QStringLiteral("C.TIPO = 'PR'")}
                                          .Condicao(QStringLiteral("{E}.CATEC"));
        const auto a1 = c.SomasPorGrupo(SqlAudespLiquidacoes.arg(QStringLiteral("%1"), entidadeC, AnoDaBase),
                                        QStringLiteral("A.VADEM"),
                                        {CondicaoPara(categorias, {{QStringLiteral("E"), QStringLiteral("B")}})});
        // One statement returns two figures: column 0 joins the expense side (A2) and column 1 the
        // revenue side (C5), both as credits less debits. Changing the order of the conditions
        // would swap them.
        const auto saldo = c.SomasPorGrupo(
            SqlAudespRazao.arg(QStringLiteral("%1"), entidadeP, AnoDaBase), QStringLiteral("P.CREDI - P.DEBIT"),
            {QStringLiteral(" AND (P.BALCO LIKE '512170401%')"),
             QStringLiteral(" AND (P.BALCO LIKE '292130200%' AND P.CDCATEC LIKE '3.1.91.13%' AND "
                            "SUBSTRING(P.CDCATEC FROM 11 FOR 2) BETWEEN '40' AND '53')")});
        const auto credito = c.SomasPorGrupo(SqlAudespRazao.arg(QStringLiteral("%1"), entidadeP, AnoDaBase),
                                             QStringLiteral("P.CREDI"), {QStringLiteral(" AND (P.BALCO LIKE '211110300%')")});
        // Codes starting with 1 or 7 count unless their second digit is 0 or 2, with 121099 and
        // 721099 let back in by name. So 131000 and 121099 count and 121501 does not.
        const auto receita = c.SomasPorGrupo(
            SqlAudespReceita.arg(QStringLiteral("%1"), AnoDaBase), QStringLiteral("R.VAREC"),
            {QStringLiteral(" AND (S.CODRE LIKE '121099%' OR S.CODRE LIKE '721099%' OR "
                            "(SUBSTRING(S.CODRE FROM 1 FOR 1) IN ('1', '7') AND SUBSTRING(S.CODRE FROM 2 FOR 1) IN "
                            "('1', '3', '4', '5', '6', '7', '8', '9')) OR SUBSTRING(S.CODRE FROM 1 FOR 1) IN ('2', '8'))")});
        const auto A1 = meses(a1, 0), A2 = meses(saldo, 0), C5 = meses(saldo, 1), C4 = meses(credito, 0),
                   C3 = meses(receita, 0);
        std::vector<Currency> v(12);
        // The limit is applied to each month by itself, so revenue left over in one month does not
        // make room for expense in another.
        for (std::size_t m = 0; m < 12; ++m) v[m] = InativosVinculados(A1[m] + A2[m], C3[m] + C4[m] + C5[m]);
        reais[LinhaInativosVinculados] = v;
    }
    for (const Linha *l : c.LinhasDaExecucao(passos)) {
        if (l->fonte == L::Pagamentos)
            reais[l->ordem] = meses(c.SomasPorGrupo(SqlPagamentos.arg(QStringLiteral("%1"), x.entidade),
                                                    QStringLiteral("P.VALOR"), {QString()}),
                                    0);
        else if (l->fonte == L::ReceitaPR)
            reais[l->ordem] = meses(c.SomasPorGrupo(SqlReceitaPR, QStringLiteral("R.VALOR"), {CondicaoReceitaPR}), 0);
    }

    // Called for the lines alone; the formulas are carried out by the builder. A line with nothing
    // in `reais` still gets its row, with twelve zeros.
    c.ExecutaPassos(passos, [&](const Linha &l) {
        std::vector<Currency> valores(12);
        // Amounts stay in reais up to here and are converted to the run's unit month by month as
        // the row is written.
        if (const auto it = reais.find(l.ordem); it != reais.end())
            for (std::size_t m = 0; m < 12; ++m) valores[m] = c.NaUnidade(it->second[m]);
        c.AcrescentaLinha({{ORDEM, l.ordem},
                           {QStringLiteral("GRUPO"), l.grupo},
                           {QStringLiteral("CODIGO"), l.codigo},
                           {QStringLiteral("NOME"), l.nome},
                           {QStringLiteral("EXPORTAR"), l.exportar}},
                          valores);
    });
    c.Conclui();
    // The file name carries no exercise, so a later run saving to the same folder replaces it.
    CDS.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(Arquivo)));
}

void RestosAnexo1::Totaliza()
{
    const auto soma = [&](std::initializer_list<int> linhas) {
        Currency t;
        for (int l : linhas)
            if (const auto it = porLinha.find(l); it != porLinha.end()) t += it->second;
        return t;
    };
    // Totals are assigned, not accumulated, so calling this twice gives the same result. The
    // component lines must be in the map beforehand.
    porLinha[1] = soma({2, 3, 4});
    porLinha[5] = soma({6, 7, 8, 9, 10});
}

RestosAnexo1 TRGF_ANX1::RestosNaoProcessados(const OpcoesRGF_ANX1 &opcoes, db::Connection &conexao)
{
    // The same connection serves as the database read and as the current exercise, so all options
    // come from it.
    const Execucao x = leExecucao(opcoes, conexao, conexao);
    // Each unpaid commitment as the lines' conditions read an expense: {E} the commitment
    // (its element CATEC_ANT as CATEC, its description), {D} its appropriation, missing
    // when FICHA names none. The entity is the appropriation's, else the commitment's own.
    const QString origem = QStringLiteral(
        "FROM (SELECT PKEMP, NEMPG, FICHA, EMPRESA, NPROCESSADO, CATEC_ANT AS CATEC, PRODU FROM FRESPA) E "
        "LEFT JOIN DESDIS D ON D.FICHA = E.FICHA WHERE 1 = 1");
    // A commitment without an appropriation has a null D.EMPRESA and would fail either entity
    // comparison; falling back on its own EMPRESA keeps it in the sums.
    const QString entidade =
        QString(x.entidade).replace(QStringLiteral("{D}.EMPRESA"), QStringLiteral("COALESCE(D.EMPRESA, E.EMPRESA)"));
    const auto abre = [&](db::Query &q) {
        if (!x.entidade.isEmpty()) q.setParam(QStringLiteral("EMPRESA_FILTRO"), x.empresaFiltro);
        q.open();
    };

    std::vector<int> ordens;
    QStringList colunas, qualquer;
    for (const auto &passo : passosDa(x)) {
        const auto *l = std::get_if<Linha>(&passo.passo);
        if (!l || l->fonte != Linha::Despesa || l->elementos.Vazia()) continue;
        const QString cond = comAliases(l->Condicao(), QStringLiteral("E"), QStringLiteral("D"));
        ordens.push_back(l->ordem);
        colunas << QStringLiteral("SUM(CASE WHEN 1 = 1") + cond + QStringLiteral(" THEN E.NPROCESSADO END)");
        // Gathers the same conditions for the second query, so that it names only commitments that
        // entered at least one line.
        qualquer << QStringLiteral("(1 = 1") + cond + u')';
    }
    RestosAnexo1 r;
    {
        db::Query q(conexao, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + u' ' + origem + entidade);
        abre(q);
        for (std::size_t i = 0; i < ordens.size(); ++i)
            r.porLinha[ordens[i]] = q.eof() ? Currency() : ValorDe(q.value(int(i)));
    }
    r.Totaliza();

    // Commitments counted without their appropriation's resource.
    db::Query q(conexao, QStringLiteral("SELECT E.EMPRESA, E.NEMPG, E.PKEMP ") + origem + entidade +
                             QStringLiteral(" AND D.FICHA IS NULL AND E.NPROCESSADO <> 0 AND (") +
                             qualquer.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY E.EMPRESA, E.NEMPG, E.PKEMP"));
    for (abre(q); !q.eof(); q.next()) {
        // A commitment without a NEMPG is identified by its PKEMP instead.
        const QVariant empenho = q.value(1).isNull() ? q.value(2) : q.value(1);
        r.semDotacao << QStringLiteral("Entidade %1, empenho %2").arg(q.value(0).toString().trimmed(), empenho.toString().trimmed());
    }
    return r;
}

}  // namespace q582
