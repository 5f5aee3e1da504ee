/*
 * Builds the table of credit operations from a list of steps, each a row or a formula that totals
 * rows. Passos picks the list for the chart in use. GeraQuadro turns the rows that read accounts
 * into ledger conditions, has them summed in one call and walks the same list to append the rows,
 * handing the sums out in the order they were asked for. That pairing is by position alone, so
 * both walks must skip the same rows. The amounts in reais are read back from the builder before
 * it concludes. GravaSigap is a separate save of a dataset the caller already holds.
 */
#include "rgf/anexo04/uRGF_ANX4.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/RazaoRGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"

namespace q582 {

namespace {

// Formulas name their target and their terms by this field's value, so a row's ORDEM is its
// identity and not its position in the table.
const QString ORDEM = QStringLiteral("ORDEM");
// The order is a contract with GeraQuadro: amount 0 is the period, 1 the accumulated months and 2
// the opening balance. The same index is used for the ledger periods and for the arrays returned
// in EmReais, so a change here must be made there too.
const QStringList Colunas = {QStringLiteral("PERIODO"), QStringLiteral("ACUMULADO"), QStringLiteral("EXERC_ANT")};

DefinicaoAnexo definicao()
{
    // The three amount fields take their names from Colunas, so the field list and the list of
    // amount columns cannot drift apart. The export codes in the tables fill EXPORTAR's 10
    // characters exactly ("MobExterna", "CIAbertCre"), so a longer code needs a wider field.
    return {
        {
            {ORDEM, FieldType::Integer},
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {QStringLiteral("LINHAMS"), FieldType::Integer},
            // The longest caption, the revenue-anticipation limit's, takes 116 characters.
            {QStringLiteral("NOME"), FieldType::String, 120},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {Colunas[0], FieldType::Float},
            {Colunas[1], FieldType::Float},
            {QStringLiteral("PERC"), FieldType::Float},
            {QStringLiteral("SIGAPLRF_RO"), FieldType::String, 30},
            {QStringLiteral("TIPOGERACAO"), FieldType::String, 1},
            {Colunas[2], FieldType::Float},
        },
        ORDEM,
        Colunas,
        ORDEM,
        -1,
        false,
        QString::fromLatin1(TRGF_ANX4::Arquivo),
    };
}

QStringList lista(std::initializer_list<const char *> prefixos)
{
    QStringList l;
    for (const char *p : prefixos) l << QString::fromLatin1(p);
    return l;
}

// The first list holds the account prefixes a row takes, the second those it leaves to another
// row: {"341"} except {"3412"} takes 3411 but not 3412. A row written with {} instead reads no
// account at all.
ContasLinha contas(std::initializer_list<const char *> prefixos, std::initializer_list<const char *> exceto = {})
{
    return {lista(prefixos), lista(exceto)};
}

}  // namespace

// A total is listed after the rows and totals it adds, so inner totals come before outer ones: 8
// and 11, then 6, then 5, then 1. In a formula each term is followed by its sign, as in "3+4+". On
// the module's own chart, with 100 in row 3, 40 in row 13 and 60 in row 19, row 2 gives 100, rows
// 11, 6 and 5 give 40, row 1 gives 140, rows 18 and 17 give 60, and row 32 gives 200. No row that
// a formula targets has accounts of its own.
std::vector<PassoAnexo<TRGF_ANX4::Linha>> TRGF_ANX4::Passos(bool planoTce, bool sigap)
{
    using L = Linha;
    using F = FormulaAnexo;
    std::vector<PassoAnexo<Linha>> passos;
    // A row marked soSigap is dropped outside a SIGAP run; formulas hold no such mark and always
    // pass. Since the court's table marks no row, the sigap argument changes nothing there.
    const auto acrescenta = [&](std::initializer_list<std::variant<Linha, FormulaAnexo>> l) {
        for (const auto &p : l) {
            if (const Linha *linha = std::get_if<Linha>(&p); linha && linha->soSigap && !sigap) continue;
            passos.push_back({p});
        }
    };
    // The charts number the same caption differently: "De Tributos" is row 19 in this table and
    // row 22 in the court's. An ORDEM therefore has a meaning only together with the chart it was
    // built for.
    if (!planoTce) {
        // Rows 6 and 11 are overwritten by their totals: their own accounts are not read.
        // Line 13 leaves the external operations to line 3, line 22 the pension and FGTS
        // installments to lines 21 and 23.
        acrescenta({
            L{1, 1, 13, 1, QStringLiteral("204010100000000"), {}, QStringLiteral("SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (I)"), {}},
            L{2, 1, 14, 2, QStringLiteral("204010101000000"), {}, QStringLiteral("  Mobiliária"), {}},
            L{3, 1, 16, 3, QStringLiteral("204010101020000"), QStringLiteral("MobExterna"), QStringLiteral("    Externas"), contas({"3412"})},
            L{4, 1, 15, 4, QStringLiteral("204010101010000"), QStringLiteral("MobInterna"), QStringLiteral("    Internas"), {}},
            F{2, QStringLiteral("3+4+")},
            L{5, 1, 17, 5, QStringLiteral("204010102000000"), {}, QStringLiteral("  Contratual"), {}},
            L{6, 1, 18, 6, QStringLiteral("204010102010000"), {}, QStringLiteral("    Internas"), {}},
            L{7, 1, 19, 7, QStringLiteral("204010102010100"), QStringLiteral("CIAbertCre"), QStringLiteral("      Abertura de Crédito"), {}},
            L{8, 1, 20, 8, QStringLiteral("204010102010200"), {}, QStringLiteral("      Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"), {}},
            L{9, 1, 21, 9, QStringLiteral("204010102010201"), QStringLiteral("CIAFDerPPP"), QStringLiteral("        Derivadas de PPP"), {}},
            L{10, 1, 22, 10, QStringLiteral("204010102010202"), QStringLiteral("CIAFDemais"), QStringLiteral("        Demais Aquisições Financiadas"), {}},
            F{8, QStringLiteral("9+10+")},
            L{11, 1, 23, 11, QStringLiteral("204010102010300"), {}, QStringLiteral("      Antecipação de Receita"), {}},
            L{12, 1, 24, 12, QStringLiteral("204010102010301"), QStringLiteral("CIARPelaVB"), QStringLiteral("        Pela Venda a Termo de Bens e Serviços"), {}},
            L{13, 1, 25, 13, QStringLiteral("204010102010302"), QStringLiteral("CIAntRCDem"), QStringLiteral("        Demais Antecipações de Receita"), contas({"341"}, {"3412"})},
            F{11, QStringLiteral("12+13+")},
            L{14, 1, 26, 14, QStringLiteral("204010102010400"), QStringLiteral("CIAssuncao"), QStringLiteral("      Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"), {}},
            L{15, 1, 27, 15, QStringLiteral("204010102010500"), QStringLiteral("CtrlOutras"), QStringLiteral("      Outras Operações de Crédito"), {}},
            F{6, QStringLiteral("7+8+11+14+15+")},
            L{16, 1, 28, 16, QStringLiteral("204010102020000"), QStringLiteral("CtrExterna"), QStringLiteral("    Externa"), {}},
            L{16, 1, 28, 16, QStringLiteral("204010102020100"), {}, QStringLiteral("   Desdobramento - Tipo Operação"), {}, true},
            F{5, QStringLiteral("6+16+")},
            F{1, QStringLiteral("2+5+")},
            L{17, 1, 30, 17, QStringLiteral("204010200000000"), {}, QStringLiteral("NÃO SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (II)"), {}},
            L{18, 1, 31, 18, QStringLiteral("204010201000000"), {}, QStringLiteral("  Parcelamentos de Dívidas"), {}},
            L{19, 1, 32, 19, QStringLiteral("204010201010000"), QStringLiteral("PrDivtribu"), QStringLiteral("    De Tributos"), contas({"342201"})},
            L{20, 1, 33, 20, QStringLiteral("204010201020000"), {}, QStringLiteral("    De Contribuições Sociais"), {}},
            L{21, 1, 34, 21, QStringLiteral("204010201020100"), QStringLiteral("PrDivPrevi"), QStringLiteral("      Previdenciárias"), contas({"342101"})},
            L{22, 1, 35, 22, QStringLiteral("204010201020200"), QStringLiteral("PrDvDemais"), QStringLiteral("      Demais Contribuições Sociais"),
              contas({"3421"}, {"342101", "342102"})},
            F{20, QStringLiteral("21+22+")},
            L{23, 1, 36, 23, QStringLiteral("204010201030000"), QStringLiteral("PriDivFGTS"), QStringLiteral("    Do FGTS"), contas({"342102"})},
            F{18, QStringLiteral("19+20+23+")},
            L{24, 1, 37, 24, QStringLiteral("204010202000000"), QStringLiteral("MelhAdmRec"), QStringLiteral("  Melhoria da Administração de Receitas e da Gestão Fiscal, Financeira e Patrimonial"), {}},
            L{25, 1, 38, 25, QStringLiteral("204010203000000"), QStringLiteral("ProgrReluz"), QStringLiteral("  Programa de Iluminação Pública - RELUZ"), {}},
            F{17, QStringLiteral("18+24+25+")},
            L{26, 2, 41, 26, QStringLiteral("204020100000000"), {}, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL"), {}},
            L{27, 3, 42, 27, QStringLiteral("204020200000000"), QStringLiteral("OperVedada"), QStringLiteral("OPERÇÕES VEDADAS"), {}},
            L{28, 4, 43, 28, QStringLiteral("204020300000000"), {}, QStringLiteral("TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (IV)=(Ia+III)"), {}},
            L{29, 5, 44, 29, QStringLiteral("204020400000000"), {}, QStringLiteral("LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDEREAL PARA AS OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS"), {}},
            L{30, 6, 45, 30, QStringLiteral("204020500000000"), QStringLiteral("OpCreAntRe"), QStringLiteral("OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"), {}},
            L{31, 7, 46, 31, QStringLiteral("204020600000000"), {}, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"), {}},
            L{32, 8, 47, 32, QStringLiteral("204020700000000"), {}, QStringLiteral("TOTAL CONSIDERADO PARA CONTRATAÇÃO DE NOVAS OPERAÇÕES DE CRÉDITO (V)=(IV + IIa)"), {}},
            F{32, QStringLiteral("1+17+")},
        });
        return passos;
    }
    // The audit court's chart: no SIGAP codes but on line 31; rows 6 and 11 are totals.
    // Line 15 leaves the securities 2122201 to line 4 and the external contracts
    // 212220204 and 212220206 to line 16.
    acrescenta({
        L{1, 1, 13, 0, {}, {}, QStringLiteral("SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (I)"), {}},
        L{2, 1, 14, 0, {}, {}, QStringLiteral("   Mobiliária"), {}},
        L{3, 1, 16, 0, {}, QStringLiteral("MobExterna"), QStringLiteral("      Externas"), contas({"2123201", "22221"})},
        L{4, 1, 15, 0, {}, QStringLiteral("MobInterna"), QStringLiteral("      Internas"), contas({"2122201", "2123101", "22211"})},
        F{2, QStringLiteral("3+4+")},
        L{5, 1, 17, 0, {}, {}, QStringLiteral("   Contratual"), {}},
        L{6, 1, 18, 0, {}, {}, QStringLiteral("      Internas"), {}},
        L{7, 1, 19, 0, {}, QStringLiteral("CIAbertCre"), QStringLiteral("         Abertura de Crédito"), {}},
        L{8, 1, 20, 0, {}, {}, QStringLiteral("         Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"), {}},
        L{9, 1, 21, 0, {}, QStringLiteral("CIAFDerPPP"), QStringLiteral("            Derivadas de PPP"), {}},
        L{10, 1, 22, 0, {}, QStringLiteral("CIAFDemais"), QStringLiteral("            Demais Aquisições Financiadas"), {}},
        F{8, QStringLiteral("9+10+")},
        L{11, 1, 23, 0, {}, {}, QStringLiteral("         Antecipação de Receita"), {}},
        L{12, 1, 24, 0, {}, QStringLiteral("CIARPelaVB"), QStringLiteral("            Pela Venda a Termo de Bens e Serviços"), {}},
        L{13, 1, 25, 0, {}, QStringLiteral("CIAntRCDem"), QStringLiteral("            Demais Antecipações de Receita"), contas({"21161"})},
        F{11, QStringLiteral("12+13+")},
        L{14, 1, 26, 0, {}, QStringLiteral("CIAssuncao"), QStringLiteral("         Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"), {}},
        L{15, 1, 27, 0, {}, QStringLiteral("CtrlOutras"), QStringLiteral("         Outras Operações de Crédito"),
          contas({"212220203", "212220205", "21222", "22212", "22219"}, {"2122201", "212220204", "212220206"})},
        F{6, QStringLiteral("7+8+11+14+15+")},
        L{16, 1, 28, 0, {}, QStringLiteral("CtrExterna"), QStringLiteral("      Externa"),
          contas({"212220204", "212220206", "2123102", "2123202", "22222"})},
        F{5, QStringLiteral("6+16+")},
        F{1, QStringLiteral("2+5+")},
        L{20, 1, 30, 0, {}, {}, QStringLiteral("NÃO SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (II)"), {}},
        L{21, 1, 31, 0, {}, {}, QStringLiteral("   Parcelamentos de Dívidas"), {}},
        L{22, 1, 32, 0, {}, QStringLiteral("PrDivtribu"), QStringLiteral("      De Tributos"), {}},
        L{23, 1, 33, 0, {}, {}, QStringLiteral("      De Contribuições Sociais"), {}},
        L{24, 1, 34, 0, {}, QStringLiteral("PrDivPrevi"), QStringLiteral("         Previdenciárias"), contas({"2224401"})},
        L{25, 1, 35, 0, {}, QStringLiteral("PrDvDemais"), QStringLiteral("         Demais Contribuições Sociais"),
          contas({"2224403", "2224405"}, {"2224404"})},
        F{23, QStringLiteral("24+25+")},
        L{26, 1, 36, 0, {}, QStringLiteral("PriDivFGTS"), QStringLiteral("      Do FGTS"), contas({"2224404"})},
        F{21, QStringLiteral("22+23+26+")},
        L{27, 1, 37, 0, {}, QStringLiteral("MelhAdmRec"), QStringLiteral("    Melhoria da Administração de Receitas e da Gestão Fiscal, Financeira e Patrimonial"), {}},
        L{28, 1, 38, 0, {}, QStringLiteral("ProgrReluz"), QStringLiteral("    Programa de Iluminação Pública - RELUZ"), {}},
        F{20, QStringLiteral("21+27+28+")},
        L{30, 2, 41, 0, {}, {}, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL"), {}},
        L{31, 3, 42, 27, QStringLiteral("204020200000000"), QStringLiteral("OperVedada"), QStringLiteral("OPERÇÕES VEDADAS"), {}},
        L{32, 3, 0, 0, {}, {}, QStringLiteral("   Do Período de Referência (III)"), {}},
        L{33, 3, 0, 0, {}, {}, QStringLiteral("   Do Períodos Anteriores ao de Referência"), {}},
        L{34, 4, 42, 0, {}, {}, QStringLiteral("TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE = (IV)=(Ia+III)"), {}},
        L{35, 5, 43, 0, {}, {}, QStringLiteral("LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDEREAL PARA AS OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS"), {}},
        L{36, 6, 44, 0, {}, QStringLiteral("OpCreAntRe"), QStringLiteral("OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"), {}},
        L{37, 7, 45, 0, {}, {}, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"), {}},
        L{40, 8, 47, 0, {}, {}, QStringLiteral("TOTAL CONSIDERADO PARA CONTRATAÇÃO DE NOVAS OPERAÇÕES DE CRÉDITO IV = (IV + IIa)"), {}},
        F{40, QStringLiteral("1+20+")},
    });
    // This table's numbers have gaps (17 to 19, 29, 38 and 39 are not used), which is harmless
    // because rows are found by ORDEM. LinhaRCL repeats the number of the net current revenue row,
    // 30 here and 26 in the other table, and must follow if either is renumbered.
    return passos;
}

TRGF_ANX4::EmReais TRGF_ANX4::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &TIPO_PERIODO,
                                         const ParametrosConstrutor &parametros, Tdm &dm)
{
    const EstadoExecucao &estado = dm.Estado();
    const PlanoRazao &plano = PlanoRazao::De(estado);
    // Every run starts from the builder's own field definitions.
    CDS.Close();
    CDS.FieldDefs().Clear();
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    // One list serves the conditions, the filling and the reading back. Building it a second time
    // with other arguments would break the pairing between rows and sums.
    const auto passos = Passos(plano.tce, estado.MODO_SIGAP);

    // Operations are the year's movements: the opening entries stay out. The audit
    // court's ledger counts only the entries of a known managing unit.
    const QString movimento = plano.tce ? QStringLiteral("COALESCE({C}.IE, 0) NOT IN (1, 2, 3) AND {T}.EMPRESA IS NOT NULL")
                                        : QStringLiteral("COALESCE({C}.IE, 0) NOT IN (1, 2, 3)");
    // COALESCE keeps entries whose IE is null: without it NOT IN would yield unknown and drop
    // them. The periods compare months alone, so both dates are expected within one year. From May
    // to August the first condition takes months 5 to 8 and the second 1 to 8, while from November
    // to February the first would be BETWEEN 11 AND 2 and match nothing.
    QStringList periodos{
        QStringLiteral("{C}.MES BETWEEN EXTRACT(MONTH FROM CAST(:DATAI AS DATE)) AND EXTRACT(MONTH FROM CAST(:DATAF AS DATE)) AND ") + movimento,
        QStringLiteral("{C}.MES <= EXTRACT(MONTH FROM CAST(:DATAF AS DATE)) AND ") + movimento};
    // The SIGAP opening column, own chart only.
    const bool abertura = estado.MODO_SIGAP && !plano.tce;
    // This condition goes without the movement filter, which would shut out the opening entries it
    // is meant to find. Adding it raises the sums per row from two to three, and the code below
    // takes that stride from the size of the list.
    if (abertura) periodos << QStringLiteral("{C}.BALANCO = 1");

    QStringList condicoes, prefixos;
    for (const Linha *l : c.LinhasDaExecucao(passos)) {
        // Conditions are laid out row by row, with a row's periods side by side. On the module's
        // own chart six rows read accounts (3, 13, 19, 21, 22 and 23), which makes 12 conditions
        // with two periods and 18 with three. With two periods, row 13 owns positions 2 and 3.
        if (l->contas.Vazia()) continue;
        AcrescentaPrefixos(l->contas, prefixos);
        for (const QString &periodo : periodos) condicoes << periodo + QStringLiteral(" AND ") + l->contas.Condicao();
    }
    // The prefixes of all the rows are gathered for this one call, and the results are read by the
    // position of their condition in the list.
    const std::vector<SomaRazao> somas = SomasRazao(c, plano, prefixos, condicoes, estado.EMPRESA_CAMARA);

    // This counts sums and not rows. It moves on by a whole set of periods, and only for a row
    // with accounts. The test below must stay the same as in the loop that wrote the conditions,
    // or every later row would receive a neighbour's amounts.
    std::size_t proxima = 0;
    const QString tipo = TIPO_PERIODO.trimmed().toUpper();
    c.ExecutaPassos(passos, [&](const Linha &l) {
        // There are always three amounts, one for each of Colunas, even when two periods were
        // asked for. The opening balance then keeps its initial value, as do all three amounts of
        // a heading, a total or an apuração row.
        std::vector<Currency> reais(3);
        if (!l.contas.Vazia()) {
            for (std::size_t k = 0; k < std::size_t(periodos.size()); ++k) reais[k] = somas[proxima + k].credito();
            proxima += std::size_t(periodos.size());
        }
        // Headings and totals are appended here like any other row, since a formula needs its
        // target row to exist. PERC is written as 0 in every row.
        c.AcrescentaLinhaEmReais({{ORDEM, l.ordem},
                           {QStringLiteral("GRUPO"), l.grupo},
                           {QStringLiteral("LINHAMA"), l.linhama},
                           {QStringLiteral("LINHAMS"), l.linhams},
                           {QStringLiteral("NOME"), l.nome},
                           {QStringLiteral("EXPORTAR"), l.exportar},
                           {QStringLiteral("PERC"), 0},
                           {QStringLiteral("SIGAPLRF_RO"), l.sigap},
                           {QStringLiteral("TIPOGERACAO"), tipo}},
                          reais);
    });
    // The map is read from the builder rather than from the local sums, so it also carries what
    // the formulas computed.
    EmReais emReais;
    for (const Linha *l : c.LinhasDaExecucao(passos))
        for (std::size_t k = 0; k < 3; ++k) emReais[l->ordem][k] = c.ValorEmReais(l->ordem, Colunas[qsizetype(k)]);
    // The targets of the formulas are read explicitly. One that the loop above has already stored
    // is simply overwritten, since the map holds one entry per ORDEM.
    for (const auto &p : passos)
        if (const auto *f = std::get_if<FormulaAnexo>(&p.passo))
            for (std::size_t k = 0; k < 3; ++k) emReais[f->alvo][k] = c.ValorEmReais(f->alvo, Colunas[qsizetype(k)]);
    // The amounts are taken before this closing step, while the run is still open.
    c.Conclui();
    return emReais;
}

void TRGF_ANX4::GravaSigap(ClientDataSet &cdsOPC)
{
    const bool filtrado = cdsOPC.Filtered();
    // The filter is switched off just for the save, so that hidden rows are written too, and then
    // returns to the state the caller had. The filter's own condition is not touched.
    cdsOPC.SetFiltered(false);
    cdsOPC.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(ArquivoSigap)));
    cdsOPC.SetFiltered(filtrado);
}

}  // namespace q582
