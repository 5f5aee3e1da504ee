/*
 * Turns one exercise's receipts, budget changes and forecasts into the annex rows. GeraQuadro
 * takes from the step table the lines that apply to the run and carry a condition, and SomaLinhas
 * sums them together before a single row is written. A second walk over the same table appends
 * each line with its sums and lets formula steps fill the totals from lines already in place, so
 * the table's order is also the calculation order. Each line's values travel as one vector of 13,
 * January to December at 0 to 11 and the forecast at 12, in the order Colunas gives.
 */
#include "rreo/anexo03/uRREO_ANX3_RCL.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/Caminhos.h"

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ");
const QString PREV_ATUAL = QStringLiteral("PREV_ATUAL");

// No year condition: each exercise has its own database. R is the receipt's own revenue
// record, T the record a deduction reduces. Movements are grouped first by record,
// deduction record (and month), so the lines' conditions are tested on a few groups.
const QString SqlRecebimentos = QStringLiteral(
    "SELECT RECEIT.MES, %1 FROM (SELECT FICHA, FICHADEDUZ, EXTRACT(MONTH FROM DTLAN) AS MES, SUM(VAREC) AS VALOR "
    "FROM RECEIT GROUP BY 1, 2, 3) RECEIT INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA "
    "LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ GROUP BY RECEIT.MES");
// Changes are not split by month and carry no date limit, so those of the whole exercise count.
// The LEFT JOIN keeps changes that name no deduction record: T's columns are then null, a test on
// T fails, and the test on R alone decides.
const QString SqlAlteracoes = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) AS VALOR FROM RECALP GROUP BY 1, 2) RECALP "
    "INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ");
// Only R exists here, so a condition that mentions {T} cannot be used in this statement.
const QString SqlPrevisoes = QStringLiteral("SELECT %1 FROM RECDIS R");

// Deductions are booked as negative receipts: these lines show them as positive amounts.
bool linhaDeDeducao(int seq)
{
    // Tested by number alone, whatever the state, although numbers change meaning between blocks:
    // 35 is "Servidor" in the PR and general blocks but the compensation between regimes in MS.
    // Renumbering a line in the table means checking this list too. Only lines with a condition
    // get this far; headings and totals skip the sign step.
    return seq == 30 || seq == 35 || seq == 36 || seq == 38 || seq == 39 || seq == 40;
}

bool pr(const ParametrosConstrutor &p) { return p.UF_ENTE == u"PR"; }
bool ms(const ParametrosConstrutor &p) { return p.UF_ENTE == u"MS"; }
// Takes in any state code other than the two above, an empty one included, so exactly one
// deduction block runs.
bool geral(const ParametrosConstrutor &p) { return !pr(p) && !ms(p); }
bool geralFundeb(const ParametrosConstrutor &p) { return geral(p) && TRREO_ANX3_RCL::ModoFundeb(p); }
bool geralDeducoes(const ParametrosConstrutor &p) { return geral(p) && !TRREO_ANX3_RCL::ModoFundeb(p); }

DefinicaoAnexo definicao()
{
    std::vector<CampoAnexo> campos{
        {SEQ, FieldType::Integer},
        {QStringLiteral("EXPORTAR"), FieldType::String, 10},
        {QStringLiteral("CODRE"), FieldType::String, 25},
        {QStringLiteral("NOME"), FieldType::String, 80},
        {QStringLiteral("ANO"), FieldType::String, 4},
    };
    // Built from Colunas so that the fields and the 13 values handed over for each row keep the
    // same order.
    for (const QString &coluna : TRREO_ANX3_RCL::Colunas()) campos.push_back({coluna, FieldType::Float});
    campos.push_back({QStringLiteral("FILTRO"), FieldType::String, 1024});
    return {
        std::move(campos), SEQ, TRREO_ANX3_RCL::Colunas(), SEQ,
        -1,     // the window sets one maximum for both runs
        false,  // and rests the gauge itself
        {},     // the file is written filled, at the end
    };
}

// Conditions on the statements' own aliases.
QString condicaoMovimento(const QString &condicao)
{
    return CondicaoPara(condicao, {{QStringLiteral("R"), QStringLiteral("R")}, {QStringLiteral("T"), QStringLiteral("T")}});
}

QString condicaoPrevisao(const QString &condicao)
{
    // {T} is left out of the aliases because the forecast statement joins no such record.
    return CondicaoPara(condicao, {{QStringLiteral("R"), QStringLiteral("R")}});
}

// The parentheses keep a condition with a top-level OR as one term; without them the AND would
// bind to its first part only.
QString fragmento(const QString &condicao) { return QStringLiteral(" AND (") + condicao + u')'; }

}  // namespace

// The order is a contract: SomaLinhas, DeducaoPositiva and Inclui_Linha address the months as 0 to
// 11 and the forecast as 12. A column added or moved here must be followed there.
QStringList TRREO_ANX3_RCL::Colunas()
{
    QStringList colunas;
    for (int m = 1; m <= 12; ++m) colunas << QStringLiteral("VALOR%1").arg(m);
    return colunas << PREV_ATUAL;
}

// Expects all 13 values; the indexes are not checked. Months of -100, -50 and +20 sum to -130, so
// all are turned and become 100, 50 and -20, which keeps the reversal as a reduction. Turning each
// month by its own sign would give 170 instead of 130.
void TRREO_ANX3_RCL::DeducaoPositiva(std::vector<Currency> &valores)
{
    Currency ano;
    for (std::size_t m = 0; m < 12; ++m) ano += valores[m];
    if (ano < Currency())
        for (std::size_t m = 0; m < 12; ++m) valores[m] = -valores[m];
    // Judged apart from the months, since a forecast may be entered with the opposite sign or
    // exist in a year without receipts.
    if (valores[12] < Currency()) valores[12] = -valores[12];
}

bool TRREO_ANX3_RCL::ModoFundeb(const ParametrosConstrutor &p)
{
    return p.COD_DEDUCAO_FUNDEB == u"1724" && p.UF_ENTE == u"SP";
}

const std::vector<PassoAnexo<TRREO_ANX3_RCL::Linha>> &TRREO_ANX3_RCL::Passos()
{
    using L = Linha;
    using F = FormulaAnexo;
    const QString servidor = QStringLiteral(
        "(({R}.CODRE LIKE '1210.29.07%' OR {R}.CODRE LIKE '1210.29.09%' OR {R}.CODRE LIKE '1210.29.11%') "
        "OR ({R}.CODRE LIKE '12%' AND {R}.TIPO = 'CS'))");
    const QString compensacao =
        QStringLiteral("(({R}.CODRE LIKE '1922.10%') OR ({R}.CODRE LIKE '12%' AND {R}.TIPO = 'CF'))");
    const QString deducaoFundeb = QStringLiteral("(({R}.CODRE LIKE '97%') OR ({R}.CODRE LIKE '95%'))");
    const QString receitaFundeb = QStringLiteral("({R}.CODRE LIKE '1724%')");
    // Line 30 is a total: the formula closing its block overwrites every column, so it
    // needs no receipts of its own.
    static const std::vector<PassoAnexo<Linha>> passos = {
        {L{1, QStringLiteral("10"), QStringLiteral("RECEITAS CORRENTES (I)"), QStringLiteral("RECCORRENT")}},
        {L{2, QStringLiteral("11"), QStringLiteral("   Receita Tributária"), QStringLiteral("RECTRIBUTA")}},
        {L{3, QStringLiteral("1112.02"), QStringLiteral("      IPTU"), QStringLiteral("IPTU"),
           QStringLiteral("({R}.CODRE LIKE '1112.02%')")}},
        {L{4, QStringLiteral("1113.05"), QStringLiteral("      ISS"), QStringLiteral("ISS"),
           QStringLiteral("({R}.CODRE LIKE '1113.05%')")}},
        {L{5, QStringLiteral("1112.08"), QStringLiteral("      ITBI"), QStringLiteral("ITBI"),
           QStringLiteral("({R}.CODRE LIKE '1112.08%')")}},
        {L{6, QStringLiteral("1112.04"), QStringLiteral("      IRRF"), {}, QStringLiteral("({R}.CODRE LIKE '1112.04%')")}},
        {L{7, QStringLiteral("1100.00"), QStringLiteral("      Outras Receitas Tributárias"), {},
           QStringLiteral("({R}.CODRE LIKE '11%' AND {R}.CODRE NOT LIKE '1112.02%' AND {R}.CODRE NOT LIKE "
                          "'1113.05%' AND {R}.CODRE NOT LIKE '1112.08%' AND {R}.CODRE NOT LIKE '1112.04%')")}},
        {F{2, QStringLiteral("3+4+5+6+7+")}},
        {L{8, QStringLiteral("12"), QStringLiteral("   Receita de Contribuições"), QStringLiteral("RECCONTRIB"),
           QStringLiteral("({R}.CODRE LIKE '12%')")}},
        // Property revenue also counts the deductions from it; its forecast only its own.
        {L{9, QStringLiteral("13"), QStringLiteral("   Receita Patrimonial"), QStringLiteral("RECPATRIMO"),
           QStringLiteral("(({R}.CODRE LIKE '13%') OR ({T}.CODRE LIKE '13%'))"),
           QStringLiteral("({R}.CODRE LIKE '13%')")}},
        {L{10, QStringLiteral("14"), QStringLiteral("   Receita Agropecuária"), QStringLiteral("RECAGROPEC"),
           QStringLiteral("({R}.CODRE LIKE '14%')")}},
        {L{11, QStringLiteral("15"), QStringLiteral("   Receita Industrial"), QStringLiteral("RECINDUSTR"),
           QStringLiteral("({R}.CODRE LIKE '15%')")}},
        {L{12, QStringLiteral("16"), QStringLiteral("   Receita de Serviço"), QStringLiteral("RECSERVICO"),
           QStringLiteral("({R}.CODRE LIKE '16%')")}},
        {L{13, QStringLiteral("17"), QStringLiteral("   Transferências Correntes"), QStringLiteral("TRANCORREN")}},
        {L{14, QStringLiteral("1721.01.02"), QStringLiteral("      Cota-Parte do FPM"), QStringLiteral("COTA-FPM"),
           QStringLiteral("({R}.CODRE LIKE '1721.01.02%')")}},
        {L{15, QStringLiteral("1722.01.01"), QStringLiteral("      Cota-Parte do ICMS"), QStringLiteral("COTA-ICMS"),
           QStringLiteral("({R}.CODRE LIKE '1722.01.01%')")}},
        {L{16, QStringLiteral("1722.01.02"), QStringLiteral("      Cota-Parte do IPVA"), QStringLiteral("COTA-IPVA"),
           QStringLiteral("({R}.CODRE LIKE '1722.01.02%')")}},
        {L{17, QStringLiteral("1721.01.05"), QStringLiteral("      Cota Parte do ITR"), QStringLiteral("COTA-ITR"),
           QStringLiteral("({R}.CODRE LIKE '1721.01.05%')")}},
        {L{18, QStringLiteral("1721.36.00"), QStringLiteral("      Transf. da LC 87/1996"), QStringLiteral("LC 87/96"),
           QStringLiteral("({R}.CODRE LIKE '1721.36%')")}},
        {L{19, QStringLiteral("1722.01.04"), QStringLiteral("      Transf. da LC 61/1989"), QStringLiteral("LC 61/89"),
           QStringLiteral("({R}.CODRE LIKE '1722.01.04%')")}},
        {L{20, QStringLiteral("FUNDEF"), QStringLiteral("      Transferências do FUNDEB"), QStringLiteral("TRANFUNDEF"),
           receitaFundeb}},
        {L{21, QStringLiteral("17"), QStringLiteral("      Outras Transferências Correntes"), {},
           QStringLiteral("({R}.CODRE LIKE '17%') AND (SUBSTRING({R}.CODRE FROM 1 FOR 10) NOT IN ('1721.01.02', "
                          "'1722.01.01', '1722.01.02', '1721.01.05', '1722.01.04') AND {R}.CODRE NOT LIKE "
                          "'1721.36%' AND {R}.CODRE NOT LIKE '1724%')")}},
        {F{13, QStringLiteral("SOMA(14:21)")}},
        {L{22, QStringLiteral("19"), QStringLiteral("   Outras Receitas Correntes"), QStringLiteral("RECOUTRAS"),
           QStringLiteral("({R}.CODRE LIKE '19%')")}},
        {L{23, QStringLiteral("20"), QStringLiteral("   (-) Renuncias/Restituições/Descontos"), QStringLiteral("RENUNCIA"),
           QStringLiteral("(({R}.CODRE LIKE '9%') AND ({R}.EXTRA = 'N') AND (NOT {R}.CODRE LIKE '97%') AND "
                          "(NOT {R}.CODRE LIKE '95%'))")},
         pr},
        {F{1, QStringLiteral("2+8+9+10+11+12+13+22+23-")}},

        // Deductions, state PR
        {L{30, QStringLiteral("97"), QStringLiteral("DEDUÇÕES (II)"), {}}, pr},
        {L{34, QStringLiteral("1210.30.00"), QStringLiteral("   Contrib. Plano de Seg. Social Servidor"),
           QStringLiteral("CPSS-SERVI")},
         pr},
        {L{35, QStringLiteral("1210.30.00"), QStringLiteral("     Servidor"), QStringLiteral("SERVIDOR"), servidor}, pr},
        {L{36, QStringLiteral("1210.29.01"), QStringLiteral("     Patronal"), QStringLiteral("PATRONAL"),
           QStringLiteral("({R}.CODRE LIKE '1210.29.01%')")},
         pr},
        {F{34, QStringLiteral("35+36+")}, pr},
        {L{37, QStringLiteral("1922.10"), QStringLiteral("   Compensação Financ. entre Regimes Previd."),
           QStringLiteral("COMPFINANC"), compensacao},
         pr},
        {L{38, QStringLiteral("972"), QStringLiteral("   Dedução da Receita para Formação do FUNDEB"),
           QStringLiteral("DEDFUNDEF"), deducaoFundeb},
         pr},
        {L{39, QStringLiteral("972"), QStringLiteral("   Acórdão TCE/PR 1509/06 e 870/07"), {}}, pr},
        {L{40, QStringLiteral("972"), QStringLiteral("   IN 56/2011 TCE-PR"), {}}, pr},
        {F{30, QStringLiteral("34+37+38+39+40+")}, pr},

        // Deductions, state MS (numbered as the state's lines of the typed-in store)
        {L{30, QStringLiteral("97"), QStringLiteral("DEDUÇÕES (II)"), {}}, ms},
        {L{31, QStringLiteral("1210"), QStringLiteral("  Transferências Constituicionais e Legais"),
           QStringLiteral("CPSS-SERVI")},
         ms},
        {L{32, QStringLiteral("1210"), QStringLiteral("  Contrib. Empregados e Trab. para Seg. Social"),
           QStringLiteral("SERVIDOR")},
         ms},
        {L{33, QStringLiteral("1210.29."), QStringLiteral("  Contrib. Plano de Seguridade Social Servidor"),
           QStringLiteral("PATRONAL"), servidor},
         ms},
        {L{34, QStringLiteral("1210.29.07"), QStringLiteral("  Contrib. para o Custeio das Pensões Militares"),
           QStringLiteral("PATRONAL")},
         ms},
        {L{35, QStringLiteral("1210.46"), QStringLiteral("  Compensação Financ. entre Regimes Previd."),
           QStringLiteral("COMPFINANC"), compensacao},
         ms},
        {L{36, QStringLiteral("972"), QStringLiteral("  Dedução da Receita para Formação do FUNDEB"),
           QStringLiteral("DEDFUNDEF"), deducaoFundeb},
         ms},
        {L{37, QStringLiteral("901"), QStringLiteral("  Contribuições para PIS/PASEP "), {}}, ms},
        {L{38, QStringLiteral("901"), QStringLiteral("     PIS"), {}}, ms},
        {L{39, QStringLiteral("901"), QStringLiteral("     PASEP"), {}}, ms},
        {F{37, QStringLiteral("38+39+")}, ms},
        {F{30, QStringLiteral("31+32+33+34+35+36+38+39+")}, ms},

        // Deductions, every other state
        {L{30, QStringLiteral("97"), QStringLiteral("DEDUÇÕES (II)"), {}}, geral},
        {L{34, QStringLiteral("1210.30.00"), QStringLiteral("   Contrib. Plano de Seg. Social Servidor"), {}}, geral},
        {L{35, QStringLiteral("1210.30.00"), QStringLiteral("     Servidor"), QStringLiteral("SERVIDOR"), servidor},
         geral},
        {L{37, QStringLiteral("1922.10"), QStringLiteral("   Compensação Financ. entre Regimes Previd."),
           QStringLiteral("COMPFINANC"), compensacao},
         geral},
        {L{38, QStringLiteral("972"), QStringLiteral("   *Dedução da Receita para Formação do FUNDEB"),
           QStringLiteral("DEDFUNDEF"), receitaFundeb},
         geralFundeb},
        {L{38, QStringLiteral("972"), QStringLiteral("   Dedução da Receita para Formação do FUNDEB"),
           QStringLiteral("DEDFUNDEF"), deducaoFundeb},
         geralDeducoes},
        {F{30, QStringLiteral("35+37+38+")}, geral},

        {L{45, QStringLiteral("10"), QStringLiteral("RECEITAS CORRENTE LÍQUIDA (III)=(I)-(II)"), {}}},
        {F{45, QStringLiteral("1+30-")}},
    };
    return passos;
}

// The three lists of sums are matched to the lines by position: column i of every result belongs
// to linhas[i]. Both condition lists must therefore get exactly one entry per line, in the same
// order.
TRREO_ANX3_RCL::Somas TRREO_ANX3_RCL::SomaLinhas(ConstrutorAnexo &c, const std::vector<const Linha *> &linhas)
{
    QStringList movimentos, previsoes;
    for (const Linha *l : linhas) {
        movimentos << fragmento(condicaoMovimento(l->condicao));
        previsoes << fragmento(condicaoPrevisao(l->condicaoPrevisao.isEmpty() ? l->condicao : l->condicaoPrevisao));
    }
    const auto porMes = c.SomasPorGrupo(SqlRecebimentos, QStringLiteral("RECEIT.VALOR"), movimentos);
    // Uses the movement conditions, not the forecast ones, since a budget change can also name the
    // record it deducts from.
    const auto alteracoes = c.SomasPorCondicao(SqlAlteracoes, QStringLiteral("RECALP.VALOR"), movimentos, {QString()});
    const auto previsao = c.SomasPorCondicao(SqlPrevisoes, QStringLiteral("R.TOTOR"), previsoes, {QString()});
    Somas somas;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        std::vector<Currency> valores(13);  // a month without receipts stays 0
        for (const auto &[mes, colunas] : porMes)
            if (mes >= 1 && mes <= 12) valores[std::size_t(mes - 1)] = colunas[i];
        // Forecast and changes share one slot: a forecast of 1000 with changes of -200 is stored
        // as 800. There is a single period, hence front().
        valores[12] = previsao[i].front() + alteracoes[i].front();
        somas[linhas[i]->seq] = std::move(valores);
    }
    return somas;
}

// Lines without a condition are appended with 13 zeros, which stay unless a formula later targets
// the line.
void TRREO_ANX3_RCL::Inclui_Linha(ConstrutorAnexo &c, const Linha &l, const Somas &somas)
{
    std::vector<Currency> valores(13);
    if (!l.condicao.isEmpty()) {
        // at() throws if the line was not among those summed, so GeraQuadro must pick the lines by
        // the same predicates in both passes.
        valores = somas.at(l.seq);
        // The sign is settled on the amounts in reais, before they are divided into the report's
        // unit.
        if (linhaDeDeducao(l.seq)) DeducaoPositiva(valores);
        for (Currency &v : valores) v = c.NaUnidade(v);
    }
    // Codes shorter than ten characters are padded with blanks ("97" gets eight); longer ones
    // would not be cut.
    c.AcrescentaLinha({{SEQ, l.seq},
                       {QStringLiteral("EXPORTAR"), l.exportar},
                       {QStringLiteral("CODRE"), l.codre.leftJustified(10, u' ')},
                       {QStringLiteral("NOME"), l.nome},
                       {QStringLiteral("ANO"), c.Parametros().ANO_REF}},
                      valores);
}

void TRREO_ANX3_RCL::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const ParametrosConstrutor &parametros,
                                Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    // These pointers lead into the static step table, so they stay valid for the whole run.
    std::vector<const Linha *> comMovimento;
    for (const Linha *l : c.LinhasDaExecucao(Passos()))
        if (!l->condicao.isEmpty()) comMovimento.push_back(l);
    const Somas somas = SomaLinhas(c, comMovimento);
    // The gauge steps once per line (line 23 too where the state has none), not per formula.
    for (const auto &p : Passos()) {
        const auto *linha = std::get_if<Linha>(&p.passo);
        // A step without a predicate runs for every state. Formulas are skipped along with the
        // lines of their block, so a total is never computed for a block that was left out.
        if (p.quando && !p.quando(parametros)) {
            if (linha && linha->seq == 23) c.AvancaProgresso();
            continue;
        }
        if (const auto *f = std::get_if<FormulaAnexo>(&p.passo)) {
            // The target row was appended by an earlier step, with zeros, and is now filled in.
            c.Totaliza_Linha(f->alvo, f->formula);
            continue;
        }
        Inclui_Linha(c, *linha, somas);
        c.AvancaProgresso();
    }
    c.Conclui();
    // The file name is fixed, so a later run that saves to the same folder replaces the file of
    // the earlier one.
    CDS.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(Arquivo)));
}

}  // namespace q582
