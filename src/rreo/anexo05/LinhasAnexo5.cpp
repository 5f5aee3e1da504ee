/*
 * Holds the annex's lines as data: each line couples its name and export positions with either a
 * filter on a classification code or a formula over other lines. Small helpers turn pattern lists
 * into filter text, and the finished table is built once, on first use. The blocks are then
 * derived from that table by ranges of line numbers, and each adds the order in which its formula
 * lines are recomputed. That order matters where a formula reads another formula's result, as the
 * result line does with the two grand totals.
 */
#include "rreo/anexo05/LinhasAnexo5.h"

#include "shell/Rotinas.h"

namespace q582 {

namespace {

// Builds the filter of a revenue line from LIKE patterns separated by semicolons. The {R}
// placeholder stays in the text for the builder engine to replace, so no table alias may be
// written here.
QString receita(const char *lista)
{
    return FiltroLista(QString::fromUtf8(lista), QStringLiteral("{R}.CODRE"));
}

QString despesa(const char *lista)
{
    return FiltroLista(QString::fromUtf8(lista), QStringLiteral("{C}.CATEC"));
}

// Every category-7 (or 8) revenue that none of the block's other lines names.
QString receitaExceto(const char *lista, const char *exceto)
{
    // The exclusion list has to repeat the patterns of the block's other lines. Giving a new line
    // a 7% or 8% pattern without adding it here would count that revenue twice in the block's
    // total, once on its own line and once on this remainder line.
    return receita(lista) + FiltroLista(QString::fromUtf8(exceto), QStringLiteral(" NOT {R}.CODRE"));
}

// Line 32: current administration expenses except the benefit elements of lines 36-38.
QString despesasCorrentesAdministracao()
{
    return QStringLiteral(" AND ( ({C}.CATEC NOT LIKE '3._.90.01%') AND ({C}.CATEC NOT LIKE '3._.90.03%') AND "
                          "({C}.CATEC NOT LIKE '3._.90.05%') AND ({C}.CATEC NOT LIKE '3._.90.08%') AND "
                          "({C}.CATEC NOT LIKE '3._.90.09%') ) ") +
           despesa("3%");
}

// Line 24: capital revenues other than those of lines 22 and 23.
QString outrasReceitasCapital()
{
    return receita("2%") + QStringLiteral(" AND ((NOT {R}.CODRE LIKE '2300%') AND (NOT {R}.CODRE LIKE '2219%') AND "
                                          "(NOT {R}.CODRE LIKE '2229%')) ");
}

// Packs one row of the table, converting the accented literals from UTF-8. With both defaults left
// out, the row is a data line without a filter or a formula. Since the formula is the last
// argument, a formula line has to pass an empty filter to reach it.
LinhaAnexo5 L(int seq, int quadro, const char *nome, const char *tipo, const char *exportar, int linhama,
              QString filtro = {}, const char *formula = "")
{
    return {seq,
            quadro,
            QString::fromUtf8(nome),
            QString::fromUtf8(tipo),
            QString::fromUtf8(exportar),
            linhama,
            std::move(filtro),
            QString::fromUtf8(formula)};
}

std::vector<LinhaAnexo5> tabela()
{
    // Stands for "no filter" in rows that go on to give a formula.
    const QString nada;
    return {
        // Revenues (except intra-budget).
        L(1, 1, "RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)", "PR", "RecPrevide", 12, nada,
          "5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-"),
        L(2, 1, "   RECEITAS CORRENTES", "PR", "RecCorrent", 13, nada, "5+6+7+9+10+11+12+14+15+16+17+19+20+"),
        L(3, 1, "      Receita de Contribuição dos Segurados", "PR", "RecContrib", 14, nada, "5+6+7+9+10+11+"),
        L(4, 1, "         Pessoal Civil", "PR", "Pess Civil", 15, nada, "5+6+7+"),
        L(5, 1, "            Ativo", "PR", "AtivoCivil", 16, receita("1210.29.07%;1210.29.15%")),
        L(6, 1, "            Inativo", "PR", "InatiCivil", 17, receita("1210.29.09%")),
        L(7, 1, "            Pensionista", "PR", "PensiCivil", 18, receita("1210.29.11%")),
        L(8, 1, "         Pessoal Militar", "PR", "Pess Milit", 19, nada, "9+10+11+"),
        L(9, 1, "            Ativo", "PR", "AtivoMilit", 20, receita("1210.29.08%")),
        L(10, 1, "            Inativo", "PR", "InatiMilit", 21, receita("1210.29.10%")),
        L(11, 1, "            Pensionista", "PR", "PensiMilit", 22, receita("1210.29.12%")),
        L(12, 1, "      Outras Receitas de Contribuições", "PR", "D+Contribu", 23, receita("1210.99%;1210.29.99%")),
        L(13, 1, "      Receita Patrimonial", "PR", "RecPatrimo", 24, nada, "14+15+16+"),
        L(14, 1, "         Receitas Imobiliárias", "PR", "RecImobil", 25, receita("1311%;1319%")),
        L(15, 1, "         Receitas de Valores Mobiliários", "PR", "RecVIMobil", 26,
          receita("1322%;1325%;1329%;1321%;1328%")),
        L(16, 1, "         Outras Receitas Patrimoniais", "PR", "D+RecPatri", 27, receita("1390%")),
        L(17, 1, "      Receita de Serviços", "PR", "RecServico", 28, receita("1600.02%;1600.13%;1600.99%")),
        L(18, 1, "      Outras Receitas Correntes", "", "", 29, nada, "19+20+"),
        L(19, 1, "         Compensação Previdenciária do RGPS para o RPPS", "PR", "CpRgpsRpps", 30, receita("1922.10%")),
        L(20, 1, "         Demais Receitas Correntes", "PR", "D+RecCorre", 31,
          receita("1914%;1912%;1915%;1918%;1919%;1921%;1922.99%;1932%;1990%")),
        L(21, 1, "   RECEITAS DE CAPITAL", "PR", "RecCapital", 32, nada, "22+23+24+"),
        L(22, 1, "      Alienação de Bens, Direitos e Ativos", "PR", "AlienaBens", 33, receita("2219%;2229%")),
        L(23, 1, "      Amortização de Empréstimo", "PR", "AmortizEmp", 34, receita("2300%")),
        L(24, 1, "      Outras Receitas de Capital", "PR", "D+RecCapit", 35, outrasReceitasCapital()),
        L(25, 1, "   (-) DEDUÇÕES DA RECEITA", "PR", "Deducoes", 36, receita("95%;97%")),
        L(26, 1, "RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)", "IN", "", 37, receita("7%;8%")),
        L(27, 1, "TOTAL DAS RECEITAS PREVIDENCÍARIAS - RPPS (III) = (I+II)", "", "", 38, nada,
          "5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-26+"),
        // Expenses (except intra-budget) and the result.
        L(30, 2, "DESPESAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (IV)", "", "", 43, nada,
          "32+33+36+37+38+40+41+42+44+45+"),
        L(31, 2, "   ADMINISTRAÇÃO", "", "AdmGeral", 44, nada, "32+33+"),
        L(32, 2, "      Despesas Correntes", "", "AdmGerDCor", 45, despesasCorrentesAdministracao()),
        L(33, 2, "      Despesas de Capital", "", "AdmGerDCap", 46, despesa("4.4%;4.5%;4.6%")),
        L(34, 2, "   PREVIDÊNCIA", "", "PrevSocial", 47, nada, "36+37+38+40+41+42+44+45+"),
        L(35, 2, "      Pessoal Civil", "", "PC", 48, nada, "36+37+38+"),
        L(36, 2, "         Aposentados", "PR", "PC Aposent", 49, despesa("3._.90.01%")),
        L(37, 2, "         Pensões", "PR", "PC Pensoes", 50, despesa("3._.90.03%")),
        L(38, 2, "         Outros Benefícios Previdencíarios", "PR", "PC D+Benef", 51,
          despesa("3._.90.05%;3._.90.08%;3._.90.09%")),
        L(39, 2, "      Pessoal Militar", "", "", 52, nada, "40+41+42+"),
        L(40, 2, "         Reformas", "PR", "", 53),
        L(41, 2, "         Pensões", "PR", "", 54),
        L(42, 2, "         Outros Benefícios Previdencíarios", "PR", "", 55),
        L(43, 2, "      Outras Despesas Previdencíarias", "", "D+DesCorre", 56, nada, "44+45+"),
        L(44, 2, "         Compensação Previdencíaria do RPPS para o RGPS", "", "CPAposenta", 57,
          despesa("3.3.20.01.01%;3.3.20.25.01%")),
        L(45, 2, "         Demais Despesas Previdencíarias", "", "D+DesPrevi", 58, despesa("3.3.20.03.01%")),
        L(46, 2, "DESPESAS PREVIDENCIÁRIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (V)", "IN", "", 59, despesa("%")),
        L(47, 2, "TOTAL DAS DESPESAS PRECIDENCIÁRIAS - RPPS (VI) = (IV+V)", "", "", 60, nada, "30+46+"),
        L(50, 3, "RESULTADO PREVIDENCÍARIO (VII) = (III-VI)", "", "ResConRPPS", 62, nada, "27+47-"),
        // Contributions to the RPPS: no rule of their own (zeros unless typed elsewhere).
        L(60, 4, "TOTAL DOS APORTES PARA O EPPS", "", "", 67, nada, "62+63+64+66+67+68+"),
        L(61, 4, "   Plano Financeiro", "", "", 68, nada, "62+63+64+"),
        L(62, 4, "      Recursos para Cobertura de Insufuciências Financeiras", "", "PFInsFinan", 69),
        L(63, 4, "      Recursos para Formatação de Reserva", "", "PFFormRese", 70),
        L(64, 4, "      Outros Aportes para o RPPS", "", "PFOutAport", 71),
        L(65, 4, "   Plano Previdenciário", "", "", 72, nada, "66+67+68+"),
        L(66, 4, "      Recursos para Cobertura de Déficit Financeiro", "", "PPDefFinan", 73),
        L(67, 4, "      Recursos para Cobertura de Déficit Atuarial", "", "PPDefAtuar", 74),
        L(68, 4, "      Outros Aportes para o RPPS", "", "PPOutAport", 75),
        // Budget reserve and assets.
        L(70, 5, "VALOR", "", "", 78, receita("7799.99.99%;9999.99.99%")),
        L(75, 6, "CAIXA", "", "Caixa", 82),
        L(76, 6, "BANCOS CONTA MOVIMENTO", "", "Cta Movto", 83),
        L(77, 6, "INVESTIMENTOS", "", "Investimen", 84),
        L(78, 6, "OUTROS BENS E DIREITOS", "", "OutBensDir", 85),
        // Intra-budget revenues.
        L(80, 7, "RECEITAS CORRENTES (VIII)", "", "RecCorrent", 90, nada, "84+85+86+88+89+90+91+92+93+94+95+"),
        L(81, 7, "   Receitas de Contribuições", "", "", 91, nada, "84+85+86+88+89+90+91+92+"),
        L(82, 7, "      Patronal", "", "CPE", 92, nada, "84+85+86+88+89+90+"),
        L(83, 7, "         Pessoal Civil", "", "CPEC", 93, nada, "84+85+86+"),
        L(84, 7, "            Ativo", "", "", 94, receita("7210.29.01%")),
        L(85, 7, "            Inativo", "", "", 95, receita("7210.29.03%")),
        L(86, 7, "            Pensionista", "", "", 96, receita("7210.29.05%")),
        L(87, 7, "         Pessoal Militar", "", "CPEM", 97, nada, "88+89+90+"),
        L(88, 7, "            Ativo", "", "", 98, receita("7210.29.02%")),
        L(89, 7, "            Inativo", "", "", 99, receita("7210.29.04%")),
        L(90, 7, "            Pensionista", "", "", 100, receita("7210.29.06%")),
        L(91, 7, "      Para Cobertura de Déficit Atuarial", "", "", 101, receita("7210.29.13%")),
        L(92, 7, "      Em Regime de Débitos e Parcelamentos", "", "", 102, receita("7210.29.15%")),
        L(93, 7, "   Receita Patrimonial", "", "RecPatrimo", 103, receita("731%;732%")),
        L(94, 7, "   Receita de Serviços", "", "RecServico", 104, receita("7600%")),
        L(95, 7, "   Outras Receitas Correntes", "", "D+RecCorre", 105,
          receitaExceto("7%", "7210.29.01%;7210.29.03%;7210.29.05%;7210.29.02%;7210.29.04%;7210.29.06%;"
                              "7210.29.13%;7210.29.15%;731%;732%;7600%")),
        L(96, 7, "RECEITAS DE CAPITAL (IX)", "", "RecCapital", 106, nada, "97+98+99+"),
        L(97, 7, "   Alienação de Bens", "", "AlienaBens", 107, receita("82%")),
        L(98, 7, "   Amortização de Empréstimos", "", "AmortizEmp", 108, receita("8300%")),
        L(99, 7, "   Outras Receitas de Capital", "", "D+RecCapit", 109, receitaExceto("8%", "82%;8300%")),
        L(100, 7, "DEDUÇÕES DA RECEITA (X)", "", "DeducoesIO", 110),
        L(101, 7, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)", "", "ReceitasIn", 111,
          nada, "84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-"),
        // Intra-budget expenses. Capital expense is read like line 33: a category "34"
        // pattern could never match the dotted classification ("4.4.91...").
        L(110, 8, "ADMINISTRAÇÃO (XII)", "", "AdmGeral", 116, nada, "111+112+"),
        L(111, 8, "   Despesas Correntes", "", "AdmGerDCor", 117, despesa("3%")),
        L(112, 8, "   Despesas de Capital", "", "AdmGerCap", 118, despesa("4.4%;4.5%;4.6%")),
        L(113, 8, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)", "", "PrevSocial", 119, nada,
          "111+112+"),
    };
}

// Collects the line numbers that exist from de to ate, both included, in table order. Gaps in the
// numbering are skipped: faixa(70, 78) gives 70, 75, 76, 77 and 78. A line added inside a range
// therefore joins its block without further change, but if it has a formula it must also be listed
// in BlocosAnexo5.
std::vector<int> faixa(int de, int ate)
{
    std::vector<int> r;
    for (const LinhaAnexo5 &l : LinhasAnexo5())
        if (l.seq >= de && l.seq <= ate) r.push_back(l.seq);
    return r;
}

}  // namespace

const std::vector<LinhaAnexo5> &LinhasAnexo5()
{
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. It must not depend on the blocks, which are themselves computed from it.
    static const std::vector<LinhaAnexo5> linhas = tabela();
    return linhas;
}

const LinhaAnexo5 *LinhaAnexo5PorSeq(int seq)
{
    // A plain search from the first line. Numbers in the gaps, such as 28 or 74, end in null, so
    // callers have to test the result.
    for (const LinhaAnexo5 &l : LinhasAnexo5())
        if (l.seq == seq) return &l;
    return nullptr;
}

const std::vector<BlocoAnexo5> &BlocosAnexo5()
{
    static const std::vector<BlocoAnexo5> blocos = {
        {faixa(1, 27), {1, 2, 3, 4, 8, 13, 18, 21, 27}},
        {faixa(30, 50), {30, 31, 34, 35, 39, 43, 47, 50}},
        {faixa(60, 68), {60, 61, 65}},
        {faixa(70, 78), {}},
        {faixa(80, 101), {80, 81, 82, 83, 87, 96, 101}},
        {faixa(110, 113), {110, 113}},
    };
    return blocos;
}

}  // namespace q582
