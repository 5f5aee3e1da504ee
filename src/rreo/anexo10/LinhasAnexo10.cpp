/*
 * Builds, as plain data, the annex's lines and the sequence in which a run appends them and
 * evaluates their formulas. Small helpers compose the filter texts, the table gathers them with
 * captions and formulas, and the step list then expands number ranges against that table, so the
 * table has to exist first. Nothing is queried here: filters keep placeholders such as {R}, {D},
 * {E} and {V} for whoever builds the statements. Both lists are created once on first use and
 * shared read-only; lookup by number and caption expansion work on the same rows.
 */
#include "rreo/anexo10/LinhasAnexo10.h"

namespace q582 {

namespace {

using X = ExecucaoLinha10;

// A tax-revenue line: the records of the code pattern in the education resource.
QString rec(const char *codigo)
{
    // The code brings its own trailing % as the LIKE wildcard, so rec("1112.02%") gives ({R}.CODRE
    // LIKE '1112.02%') AND {R}.TIPO = 'ED' and takes in the codes below it. The single arg() call
    // does not scan the inserted text again, so that % cannot be mistaken for a marker.
    return QStringLiteral("({R}.CODRE LIKE '%1') AND {R}.TIPO = 'ED'").arg(QString::fromLatin1(codigo));
}

QString f(const char *condicao)
{
    return QString::fromUtf8(condicao);
}

// Makes one table row from literals. Captions go through UTF-8 because they hold accents and signs
// such as § and º. Leaving out the last argument puts the line in ordinary runs; the SIGAP and
// Parana rows have to name their kind explicitly.
LinhaAnexo10 L(int seq, int quadro, int recuo, const char *nome, const char *exportar, QString filtro,
               const char *formula, int ma, int rr, int ms, const char *contalrf, X execucao = X::Sempre)
{
    // The values are matched to the struct's fields by position alone. Several neighbours are
    // plain ints, so swapping two of them still compiles and only shows up as wrong output.
    return {seq,
            quadro,
            recuo,
            QString::fromUtf8(nome),
            QString::fromUtf8(exportar),
            std::move(filtro),
            QString::fromUtf8(formula),
            ma,
            rr,
            ms,
            QString::fromLatin1(contalrf),
            execucao};
}

// Functional-programmatic patterns shared by several expense lines.
const char *const Infantil = "({D}.CFPRO LIKE '12.365%')";
// The outer parentheses matter once e() appends " AND ...". AND binds tighter than OR, so without
// them rows of 12.361 and 12.366 would pass whatever their TIPO, and only 12.367 would be tied to
// it.
const char *const Fundamental =
    "(({D}.CFPRO LIKE '12.361%') OR ({D}.CFPRO LIKE '12.366%') OR ({D}.CFPRO LIKE '12.367%'))";

// Lines 151 and 152: expense paid from the salary-education contribution and from credit
// operations. Line 153 ("other revenues") leaves out what they take, so that line 154
// counts each expense once.
const char *const SalarioEducacao =
    "({D}.TIPO IN ('EF','QE')) AND ({D}.FUNCAO = '12') AND ({D}.SUBFUNCAO = '361') AND "
    "(({E}.VINGRUPO||{E}.VINCODIGO) IN (SELECT (RECDIS.VINGRUPO||VINCODIGO) FROM RECDIS WHERE (CODRE LIKE "
    "'1721.35.01%')))";
const char *const OperacoesCredito =
    "NOT {D}.EXTRA = 'S' AND ({D}.TIPO IN ('EF','EI','ED','NV')) AND ({D}.FUNCAO = '12') AND "
    "(({E}.VINGRUPO||{E}.VINCODIGO) IN(SELECT (RECDIS.VINGRUPO||VINCODIGO) FROM RECDIS WHERE (CODRE LIKE "
    "'2114.01.00%' OR CODRE LIKE '2123.01.00%')))";

// " AND not any of `condicoes`", an unknown (NULL) condition counting as not taken.
QString foraDe(std::initializer_list<const char *> condicoes)
{
    // The result starts with " AND ", so it can only be appended to a condition that already has
    // text. An empty list returns an empty string and leaves that condition unchanged.
    QString r;
    for (const char *c : condicoes)
        r += QStringLiteral(" AND (CASE WHEN (%1) THEN 1 ELSE 0 END) = 0").arg(QString::fromUtf8(c));
    return r;
}

QString e(const char *a, const char *b)
{
    return QString::fromUtf8(a) + QStringLiteral(" AND ") + QString::fromUtf8(b);
}

// Line numbers must be unique, because lookup by number stops at the first match, and they need
// not be contiguous: 8 and 9, for instance, do not exist. Rows stand in ascending order, which the
// range steps in ordem() pass on to the run. No ordinary line's formula reads a SIGAP or Parana
// line, so leaving those groups out of a run does not change the ordinary totals; the reverse does
// occur, as 205 reads 144 and 206 reads 113.
std::vector<LinhaAnexo10> tabela()
{
    // Stands for "no filter" on total lines and on lines whose amount comes from elsewhere. A row
    // with neither filter nor formula, such as 7, 110 or 142, gets no amount from the text in this
    // table.
    const QString n;
    return {
        L(1, 1, 0, "1. RECEITAS DE IMPOSTOS", "", n,
          "3+4+5+6+7+11+12+13+14+15+21+22+23+24+25+31+32+33+34+35+41+42+43+44+45+", 12, 1, 1, ""),
        L(2, 1, 3, "1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU", "", n,
          "3+4+5+6+7+", 13, 2, 2, ""),
        L(3, 1, 6, "1.1.1 - IPTU", "IMPOSTO", rec("1112.02%"), "", 14, 3, 3, ""),
        L(4, 1, 6, "1.1.2 - Multas, Juros de Mora e Outros Encargos do IPTU", "MULTJURDIV", rec("1911.38%"), "", 15, 4, 4, ""),
        L(5, 1, 6, "1.1.3 - Dívida Ativa do IPTU", "DIVATIVIMP", rec("1931.11%"), "", 16, 5, 5, ""),
        L(6, 1, 6, "1.1.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do IPTU",
          "MULTJURIMP", rec("1913.11%"), "", 17, 6, 6, ""),
        L(7, 1, 6, "1.1.5 - (-)Deduções da Receita do IPTU", "DEDUC_IPTU", n, "", 18, 7, 7, ""),
        L(10, 1, 3, "1.2 - Receitas Resultante do Imposto sobre Transmissão Inter Vivos - ITBI", "", n, "11+12+13+14+15+",
          19, 8, 8, ""),
        L(11, 1, 6, "1.2.1 - ITBI", "ITBI", rec("1112.08%"), "", 20, 9, 9, ""),
        L(12, 1, 6, "1.2.2 - Multas, Juros de Mora e Outros Encargos do ITBI", "MULTAITBI", rec("1911.39%"), "", 21, 10, 10, ""),
        L(13, 1, 6, "1.2.3 - Dívida Ativa do ITBI", "DIVATVITBI", rec("1931.12%"), "", 22, 11, 11, ""),
        L(14, 1, 6, "1.2.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do ITBI",
          "MULDIVITBI", rec("1913.12%"), "", 23, 12, 12, ""),
        L(15, 1, 6, "1.2.5 - (-) Deduções da Receita do ITBI", "DEDUC_ITBI", n, "", 24, 13, 13, ""),
        L(20, 1, 3, "1.3 - Receitas Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS", "", n,
          "21+22+23+24+25+", 25, 14, 14, ""),
        L(21, 1, 6, "1.3.1 - ISS", "ISS", rec("1113.05%"), "", 26, 15, 15, ""),
        L(22, 1, 6, "1.3.2 - Multas, Juros de Mora e Outros Encargos do ISS", "MULTASISS", rec("1911.40%"), "", 27, 16, 16, ""),
        L(23, 1, 6, "1.3.3 - Dívida Ativa do ISS", "DIVATVISS", rec("1931.13%"), "", 28, 17, 17, ""),
        L(24, 1, 6, "1.3.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do ISS",
          "MULTDIVISS", rec("1913.13%"), "", 29, 18, 18, ""),
        L(25, 1, 6, "1.3.5 - (-) Deduções da Receita de ISS", "DEDUC_ISS", n, "", 30, 19, 19, ""),
        L(30, 1, 3, "1.4 - Receitas Resultante do Imposto de Renda Retido na Fonte - IRRF", "", n, "31+32+33+34+35+", 31,
          20, 20, ""),
        L(31, 1, 6, "1.4.1 - IRRF", "IRRF",
          f("({R}.CODRE LIKE '1112.04.31%' OR {R}.CODRE LIKE '1112.04.34%') AND {R}.TIPO = 'ED'"), "", 32, 21, 21, ""),
        L(32, 1, 6, "1.4.2 - Multas, Juros de Mora e Outros Encargos do IRRF", "MULTASIRRF", rec("1911.02.03%"), "", 33,
          22, 22, ""),
        L(33, 1, 6, "1.4.3 - Dívida Ativa do IRRF", "DIVATVIRRF", rec("1931.01.03%"), "", 34, 23, 23, ""),
        L(34, 1, 6, "1.4.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do IRRF", "",
          rec("1913.02.03%"), "", 35, 24, 24, ""),
        L(35, 1, 6, "1.4.5 - (-) Deduções da Receita do IRRF", "DEDUC_IRRF", n, "", 36, 25, 25, ""),
        L(40, 1, 3, "1.5 - Receitas Resultante do Imposto Territorial Rural - ITR (CF, art. 153, §4º, inciso III)", "", n,
          "41+42+43+44+45", 37, 26, 26, ""),
        L(41, 1, 6, "1.5.1 - ITR", "ITR", rec("1112.01%"), "", 38, 27, 27, ""),
        L(42, 1, 6, "1.5.2 - Multas, Juros de Mora e Outros Encargos do ITR", "MULTASITR", rec("1911.08%"), "", 39, 28, 28, ""),
        L(43, 1, 6, "1.5.3 - Dívida Ativa do ITR", "DIVATVITR", rec("1931.04%"), "", 40, 29, 29, ""),
        L(44, 1, 6, "1.5.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do ITR",
          "MULDIVITR", rec("1913.08%"), "", 41, 30, 30, ""),
        L(45, 1, 6, "1.5.5 - (-) Deduções da Receita do ITR", "DEDUC_ITR", n, "", 42, 31, 31, ""),
        L(50, 1, 0, "2. RECEITAS DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", "", n, "52+53+54+55+56+57+58+59+", 43, 32, 32,
          ""),
        L(51, 1, 3, "2.1 - Cota-Parte FPM", "", n, "52+53+", 44, 33, 33, ""),
        L(52, 1, 6, "2.1.1 - Parcela referente à CF, art. 159, I alínea b", "FPMALIN_B",
          f("({R}.CODRE LIKE '1721.01.02%' AND {R}.CODRE NOT LIKE '1721.01.02.02%') AND {R}.TIPO = 'ED'"), "", 45, 34, 34,
          ""),
        L(53, 1, 6, "2.1.2 - Parcela referente à CF, art. 159, I alínea d", "FPMALIN_D", rec("1721.01.02.02%"), "", 46, 35,
          35, ""),
        L(54, 1, 3, "2.2 - Cota-Parte ICMS", "ICMS", rec("1722.01.01%"), "", 47, 36, 36, ""),
        L(55, 1, 3, "2.3 - ICMS-Desoneração - L.C. nº87/1996", "LC 87/96", rec("1721.36.00%"), "", 48, 37, 37, ""),
        L(56, 1, 3, "2.4 - Cota-Parte IPI-Exportação", "IPI/EXPORT", rec("1722.01.04%"), "", 49, 38, 38, ""),
        L(57, 1, 3, "2.5 - Cota-Parte ITR", "", rec("1721.01.05%"), "", 50, 39, 39, ""),
        L(58, 1, 3, "2.6 - Cota-Parte IPVA", "IPVA", rec("1722.01.02%"), "", 51, 40, 40, ""),
        L(59, 1, 3, "2.7 - Cota-Parte IOF-Ouro", "IOF-OURO",
          f("({R}.CODRE LIKE '1721.01.32%' or {R}.CODRE LIKE '1722.22.20%') AND {R}.TIPO = 'ED'"), "", 52, 41, 41, ""),
        L(60, 1, 0, "3. TOTAL DA RECEITA DE IMPOSTOS (1+2)", "", n,
          "3+4+5+6+7+11+12+13+14+15+21+22+23+24+25+31+32+33+34+35+41+42+43+44+45+52+53+54+55+56+57+58+59+", 53, 42, 42, ""),
        L(65, 3, 0, "4. RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO", "",
          f("({R}.CODRE LIKE '1325%') AND ({R}.TIPO IN('ED','EF','EI','QE')) AND ({V}.TIPO = 'R')"), "", 57, 43, 43, ""),
        L(66, 3, 0, "5. RECEITA DE TRANSFERÊNCIA DO FNDE", "", n, "67+68+69+", 59, 44, 44, ""),
        L(67, 3, 3, "5.1 - Transferências do Salário-Educação", "SALED-FNDE",
          f("({R}.CODRE LIKE '1721.35.01%') AND ({R}.TIPO IN('ED','EF','EI','QE')) AND ({V}.TIPO = 'U')"), "", 60, 45, 45,
          ""),
        L(68, 3, 3, "5.2 - Outras Transferências do FNDE", "D+TRANSFNDE",
          f("({R}.CODRE NOT LIKE '1721.35.01%') AND ({R}.CODRE LIKE '1721.35%') AND ({R}.TIPO IN('ED','EF','EI','QE')) "
            "AND ({V}.TIPO = 'U')"),
          "", 61, 46, 46, ""),
        L(69, 3, 3, "5.3 - Aplicação Financeira dos Recursos do FNDE", "AplFinFNDE",
          f("({R}.CODRE LIKE '1325%') AND ({R}.TIPO IN('ED','EF','EI','QE')) AND ({V}.TIPO = 'U')"), "", 62, 47, 47, ""),
        L(70, 3, 0, "6. RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS", "", n, "71+72+", 63, 48, 48, ""),
        L(71, 3, 3, "6.1 - Transferências de Convênios", "TRANSFCONV",
          f("({R}.CODRE LIKE '176%' OR {R}.CODRE LIKE '247%') AND ({R}.TIPO IN('ED','EF','EI')) AND ({V}.TIPO = 'O')"), "",
          64, 49, 49, ""),
        L(72, 3, 3, "6.2 - Aplicação Financeira dos Recursos de Convênios", "AplFinCONV",
          f("({R}.CODRE LIKE '1325%') AND ({R}.TIPO IN('ED','EF','EI','QE')) AND ({V}.TIPO = 'O')"), "", 65, 50, 50, ""),
        L(73, 3, 0, "7. RECEITA DE OPERAÇÕES DE CRÉDITO", "OPERCREDED",
          f("({R}.CODRE LIKE '2114.01.00%' OR {R}.CODRE LIKE '2123.01.00%') AND ({R}.TIPO = 'ED' OR {R}.TIPO = 'EF' OR "
            "{R}.TIPO = 'EI' OR {R}.TIPO = 'QE')"),
          "", 66, 51, 51, ""),
        L(74, 3, 0, "8. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", "OUTRASRECE", n, "", 67, 52, 52, ""),
        L(75, 3, 0, "9. TOTAL DAS OUTRAS RECEITAS ADICIONAIS DO ENSINO (4+5+6+7+8)", "", n, "65+67+68+69+71+72+73+74+", 68,
          53, 53, ""),
        L(80, 4, 0, "10. RECEITAS DESTINADAS AO FUNDEB", "", n, "81+82+83+84+85+86+", 73, 54, 54, "110010110000000"),
        L(81, 4, 3, "10.1 - Cota-Parte FPM Destinada ao FUNDEB - (20% de 2.1.1)", "FPM-RED", f("9721.01.02%"), "", 74, 55,
          55, "110010110010000"),
        L(82, 4, 3, "10.2 - Cota-Parte ICMS Destinada ao FUNDEB - (20% de 2.2)", "ICMS-RED", f("9722.01.01%"), "", 75, 56,
          56, "110010110020000"),
        L(83, 4, 3, "10.3 - ICMS - Desoneração Destinada ao FUNDEB - (20% de 2.3)", "LC87-96-RE", f("9721.36.00%"), "", 76,
          57, 57, "110010110030000"),
        L(84, 4, 3, "10.4 - Cota-Parte IPI-Exportação Destinada ao FUNDEB - (20% de 2.4)", "IPI/EXP-RE", f("9722.01.04%"),
          "", 77, 58, 58, "110010110040000"),
        L(85, 4, 3, "10.5 - Cota-Parte ITR Destinada ao FUNDEB - (20% de (1.5 + 2.5))", "ITR-RED", f("9721.01.05%"), "", 78,
          59, 59, "110010110050000"),
        L(86, 4, 3, "10.6 - Cota-Parte IPVA Destinada ao FUNDEB - (20% de 2.6)", "IPVA-RED", f("9722.01.02%"), "", 79, 60,
          60, "110010110060000"),
        L(87, 5, 0, "11. RECEITAS RECEBIDAS DO FUNDEB", "", n, "88+89+90+", 80, 61, 61, "110010111000000"),
        L(88, 5, 3, "11.1 - Transferências de Recursos do FUNDEB", "TRANSFUNDE",
          f("({R}.CODRE LIKE '1724.01%') AND {R}.TIPO = 'FU'"), "", 81, 62, 62, "110010111010000"),
        L(89, 5, 3, "11.2 - Complementação da União ao FUNDEB", "COMPLEFUND",
          f("({R}.CODRE LIKE '1724.02%') AND {R}.TIPO = 'FU'"), "", 82, 63, 63, "110010111020000"),
        L(90, 5, 3, "11.3 - Receita de Aplicação Financeira dos Recursos do FUNDEB", "APLICFINAN",
          f("({R}.CODRE LIKE '1325%') AND {R}.TIPO = 'FU'"), "", 83, 64, 64, "110010111030000"),
        L(91, 5, 0, "12. RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)", "", n, "88+81-82-83-84-85-86-", 84,
          65, 65, "110010112000000"),
        L(99, 6, 0, "Despesas do FUNDEB", "", n, "101+102+104+105+", 0, 0, 0, "110010200000000", X::Sigap),
        L(100, 6, 0, "13. PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", "", n, "101+102+", 90, 66, 68, "110010213000000"),
        L(101, 6, 3, "13.1 - Com Educação Infantil", "DESPEDUINF", e(Infantil, "({D}.TIPO LIKE 'FM')"), "", 91, 67, 69,
          "110010213010000"),
        L(102, 6, 3, "13.2 - Com Ensino Fundamental", "DESPENS", e(Fundamental, "({D}.TIPO LIKE 'FM')"), "", 92, 68, 70,
          "110010213020000"),
        L(103, 6, 0, "14. OUTRAS DESPESAS", "", n, "104+105+", 93, 69, 71, "110010214000000"),
        L(104, 6, 3, "14.1 - Com Educação Infantil", "OUTRASDESP", e(Infantil, "({D}.TIPO LIKE 'FO')"), "", 94, 70, 72,
          "110010214010000"),
        L(105, 6, 3, "14.2 - Com Ensino Fundamental", "PAGTOPROF", e(Fundamental, "({D}.TIPO LIKE 'FO')"), "", 95, 71, 73,
          "110010214020000"),
        L(106, 6, 0, "15. TOTAL DAS DESPESAS DO FUNDEB (13+14)", "", n, "101+102+104+105+", 96, 72, 74, "110010215000000"),
        L(109, 7, 0, "Deduções para fins de Limite do FUNDEB para Pagamento dos Profissionais do magistério", "", n,
          "112+", 0, 0, 0, "110010300000000", X::Sigap),
        L(110, 7, 0,
          "16. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB", "", n, "",
          98, 73, 75, "110010316000000"),
        L(111, 7, 0, "17. DESPESAS VINCULADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB", "", n, "", 99,
          74, 76, "110010317000000"),
        L(112, 7, 0, "18. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16+17)", "", n, "110+111+", 100,
          75, 77, "110010318000000"),
        L(113, 7, 0,
          "19. MÍNIMO DE 60% DO FUNDEB NA RENUMERAÇÃO DO MAGISTÉRIO COM EDUCAÇÃO INFANTIL E ENSINO FUNDAMENTAL¹ "
          "((13-18)/11)x100%)",
          "", n, "", 101, 76, 78, "110010319000000"),
        L(114, 8, 0, "Controle da Utilização de Recursos no Exercício subsequente", "", n, "115+116+", 0, 0, 0,
          "110010400000000", X::Sigap),
        L(115, 8, 0, "20. RECURSOS RECEBIDOS DO FUNDEB EM {ANO_ANTERIOR} QUE NÃO FORAM UTILIZADOS", "", n, "", 103, 77, 79,
          "110010420000000"),
        L(116, 8, 0, "21. DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE {ANO}", "DesCuslt20", n, "", 104,
          78, 80, "110010421000000"),
        L(117, 9, 0, "Receitas com ações típicas de MDE", "", n, "118+", 0, 0, 0, "110010500000000", X::Sigap),
        L(118, 9, 0, "22. IMPOSTOS E TRANSFERÊNCIAS DESTINADAS À MDE (25% de 3)", "", n, "", 109, 79, 81,
          "110010522000000"),
        L(119, 10, 0, "Receitas com ações típicas de MDE", "", n, "130+", 0, 0, 0, "110010600000000", X::Sigap),
        L(120, 10, 0, "23. EDUCAÇÃO INFANTIL", "", n, "121+122+", 113, 80, 82, "110010623000000"),
        L(121, 10, 3, "23.1 - Despesas Custeadas com Recursos do FUNDEB", "EDUINFFUNB",
          e(Infantil, "({D}.TIPO LIKE 'FM' OR {D}.TIPO LIKE 'FO')"), "", 114, 81, 83, "110010623010000"),
        L(122, 10, 3, "23.2 - Despesas Custeadas com Outros Recursos de Impostos", "EDUINFOUTR",
          e(Infantil, "({D}.TIPO LIKE 'EI' OR {D}.TIPO LIKE 'ED') AND ({V}.TIPO = 'R' OR {V}.TIPO IS NULL)"), "", 115, 82,
          84, "110010623020000"),
        L(123, 10, 0, "24. ENSINO FUNDAMENTAL", "", n, "124+125+", 116, 83, 85, "110010624000000"),
        L(124, 10, 3, "24.1 - Despesas Custeadas com Recursos do FUNDEB", "EDUFUNDAMF",
          e(Fundamental, "({D}.TIPO LIKE 'FM' OR {D}.TIPO LIKE 'FO')"), "", 117, 84, 86, "110010624010000"),
        L(125, 10, 3, "24.2 - Despesas Custeadas com Outros Recursos de Impostos", "EDUFUNDAMO",
          e(Fundamental,
            "({D}.TIPO LIKE 'EF' OR {D}.TIPO LIKE 'ED') AND ({V}.TIPO = 'R' OR {V}.TIPO IS NULL) AND "
            "(({E}.VINGRUPO||{E}.VINCODIGO) NOT IN (SELECT (RECDIS.VINGRUPO||VINCODIGO) FROM RECDIS WHERE (CODRE LIKE "
            "'1325.01.05%')))"),
          "", 118, 85, 87, "110010624020000"),
        L(126, 10, 0, "25. ENSINO MÉDIO", "ENSINOMEDI", f("({D}.CFPRO LIKE '12.362%') AND ({D}.TIPO LIKE 'NV')"), "", 119,
          86, 88, "110010625000000"),
        L(127, 10, 0, "26. ENSINO SUPERIOR", "ENSINOSUP", f("({D}.CFPRO LIKE '12.364%') AND ({D}.TIPO LIKE 'NV')"), "", 120,
          87, 89, "110010626000000"),
        L(128, 10, 0, "27. ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR", "ENSINOPROF",
          f("({D}.CFPRO LIKE '12.363%') AND ({D}.TIPO LIKE 'NV')"), "", 121, 88, 90, "110010627000000"),
        L(129, 10, 0, "28. OUTRAS", "FINANCVINC",
          f("({D}.CFPRO NOT LIKE '12.361%' AND {D}.CFPRO NOT LIKE '12.362%' AND {D}.CFPRO NOT LIKE '12.363%' AND "
            "{D}.CFPRO NOT LIKE '12.364%' AND {D}.CFPRO NOT LIKE '12.365%') AND ({D}.CFPRO LIKE '12%') AND ({D}.TIPO LIKE "
            "'EI' OR {D}.TIPO LIKE 'EF' OR {D}.TIPO LIKE 'ED') AND ({V}.TIPO = 'R')"),
          "", 122, 89, 91, "110010628000000"),
        L(130, 10, 0, "29. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO (23+24+25+26+27+28)", "",
          n, "121+122+124+125+126+127+128+129+", 123, 90, 92, "110010629000000"),
        L(134, 11, 0, "Deduções consideradas para fins de limite constitucional", "", n, "135+136+137+138+139+140+142+", 0,
          0, 0, "110010700000000", X::Sigap),
        L(135, 11, 0, "30. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (12)", "", n, "", 127, 91, 93,
          "110010730000000"),
        L(136, 11, 0, "31. DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO", "CUSTEADAFU", n, "", 128, 92,
          94, "110010731000000"),
        L(137, 11, 0, "32. RECEITA DE APLICAÇÃO FINANCEIRA DOS RECURSOS DO FUNDEB ATÉ O BIMESTRE = (50 h)", "RecApFFund", n,
          "", 129, 93, 95, "110010732000000"),
        L(138, 11, 0, "33. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB", "DCSupFinEA",
          n, "", 130, 94, 96, "110010733000000"),
        L(139, 11, 0,
          "34. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE IMPOSTOS",
          "DCSupFinOR", n, "", 131, 95, 97, "110010734000000"),
        L(140, 11, 0,
          "35. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS VINCULADOS "
          "AO ENSINO²",
          "", n, "", 132, 96, 98, "110010735000000"),
        L(141, 11, 0,
          "36. CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE "
          "IMPOSTOS ",
          "", n, "", 0, 97, 99, "110010736000000"),
        L(142, 11, 4, "VINCULADOS AO ENSINO = (46g)", "", n, "", 133, 0, 0, ""),
        L(143, 11, 0,
          "37. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (30+31+32+33+34+35+36)", "", n,
          "135+136+137+138+139+140+142+", 134, 98, 100, "110010837000000"),
        L(144, 11, 0, "38. TOTAL DAS DESPESAS PARA FINS DE LIMITE ((23+24)-37)", "", n, "120+123+143-", 135, 99, 101,
          "110010838000000"),
        L(145, 11, 0, "39. MÍNIMO DE 25% DAS RECEITAS RESULTANTES DE IMPOSTOS NA MDE³ ((38)/(3)x100)%", "", n, "", 136, 100,
          102, "110010839000000"),
        L(149, 12, 0, "Outras despesas custeadas com receitas adicionais para financiamento do ensino", "", n,
          "150+151+152+153+", 0, 0, 0, "110010900000000", X::Sigap),
        L(150, 12, 0,
          "40. DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO", "",
          f("({R}.CODRE LIKE '1325.01.05%') AND ({R}.TIPO IN ('EF','EI','ED','QE')) AND (({R}.VINGRUPO||{R}.VINCODIGO) "
            "IN (SELECT(DESDIS.VINGRUPO||DESDIS.VINCODIGO) FROM DESDIS INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = "
            "DESDIS.VINGRUPO AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO WHERE VINCODIGO.TIPO = 'R'));"),
          "", 142, 101, 103, "110010940000000"),
        L(151, 12, 0, "41. DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO", "VINCCONTRI",
          f(SalarioEducacao),
          "", 143, 102, 104, "110010941000000"),
        L(152, 12, 0, "42. DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO, '", "FINANCOPER",
          f(OperacoesCredito),
          "", 144, 103, 105, "110010942000000"),
        L(153, 12, 0, "43. DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", "",
          f("NOT {D}.EXTRA = 'S' AND ({D}.TIPO IN ('EF','EI','ED')) AND ({D}.FUNCAO = '12') AND ({V}.TIPO <> 'R' AND NOT "
            "{V}.TIPO IS NULL)") +
              foraDe({SalarioEducacao, OperacoesCredito}),
          "", 145, 104, 106, "110010943000000"),
        L(154, 12, 0,
          "44. TOTAL DAS OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (40+41+42+43)",
          "", n, "150+151+152+153+", 146, 105, 107, "110011044000000"),
        L(155, 12, 0, "45. TOTAL GERAL DAS DESPESAS COM MDE (29+44)", "", n, "130+154+", 147, 106, 108, "110011045000000"),
        L(159, 13, 0,
          "Restos a pagar inscritos com disponibilidade financeira de recursos de impostos vinculados ao ensino", "", n,
          "160+", 0, 0, 0, "110011100000000", X::Sigap),
        L(160, 13, 0, "46. RESTOS A PAGAR DE DESPESAS COM MDE", "", n, "", 151, 107, 109, "110011146000000"),
        L(164, 14, 0, "Fluxo financeiro dos recursos", "", n, "169+", 0, 0, 0, "110011200000000", X::Sigap),
        L(165, 14, 0, "47. SALDO FINANCEIRO DO FUNDEB EM 31 DE DEZEMBRO DE {ANO_ANTERIOR}", "", n, "", 155, 108, 110,
          "110011247000000"),
        L(166, 14, 0, "48. (+) INGRESSO DE RECURSOS DO FUNDEB ATÉ O BIMESTRE", "", n, "", 156, 109, 111,
          "110011248000000"),
        L(167, 14, 0, "49. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE", "", n, "", 157, 110, 112, "110011249000000"),
        L(168, 14, 0, "50. (+) RECEITAS DE APLICAÇÃO FINANCEIRA DOS RECURSOS DO FUNDEB ATÉ O BIMESTRE", "", n, "", 158,
          111, 113, "110011250000000"),
        L(169, 14, 0, "51. (=) SALDO FINANCEIRO DO FUNDEB NO EXERCÍCIO ATUAL", "", n, "165+166+167-168+", 159, 112, 114,
          "110011251000000"),
        L(200, 15, 0,
          "Dedução das despesas consideradas para fins do limite constitucional face a contabilização indevida em MDE", "",
          n, "", 0, 0, 0, "", X::Parana),
        L(201, 15, 0,
          "Dedução das despesas realizadas com recursos vinculados em identificação nos emepenhos do Ensino Fundamental",
          "", n, "", 0, 0, 0, "", X::Parana),
        L(202, 15, 0,
          "Insuficiência da aplicação dos recursos do FUNDEB (Saldo anterio+Receita-Despesa-Saldo Financeiro Atual)", "",
          n, "", 0, 0, 0, "", X::Parana),
        L(203, 15, 0, "Dedução de Cancelamentos da Dívida Flutuante (ISS/IRRF) por Interferência/Variação Patrimonial", "",
          n, "", 0, 0, 0, "", X::Parana),
        L(204, 15, 0, "TOTAL DOS AJUSTES NO CÁLCULO DO ÍNDICE", "", n, "200+201+202+203+", 0, 0, 0, "", X::Parana),
        L(205, 15, 0, "DESPESA LÍQUIDA CONSIDERADA PARA FINS DO LIMITE", "", n, "144+204-", 0, 0, 0, "", X::Parana),
        L(206, 15, 0, "Mínimo 60% do Fundeb na Remuneração do Magistério Ensino Fundamental", "", n, "113+", 0, 0, 0, "",
          X::Parana),
        L(207, 15, 0, "ÍNDICE AJUSTADO DE APLICAÇÃO NO ENSINO (Mínimo de 25%)", "", n, "", 0, 0, 0, "", X::Parana),
    };
}

// The run's order: a line, then the formulas of the block once every line they read is in.
std::vector<PassoAnexo10> ordem()
{
    // Each step is a flag and a line number: false appends the line, true evaluates its formula. A
    // line's append step comes before its formula step. The list takes no options and holds the
    // SIGAP and Parana steps too, so whoever walks it has to skip the lines outside the current
    // run.
    std::vector<PassoAnexo10> o;
    // Pushes the numbers exactly as given, without checking that the table has them.
    const auto linhas = [&](std::initializer_list<int> seqs) {
        for (const int s : seqs) o.push_back({false, s});
    };
    // Both bounds are inclusive, and only numbers present in the table give a step: ate(1, 91)
    // yields 65 steps, not 91. A row added inside a range used below is picked up by itself, but
    // one numbered in a gap between ranges, such as 92 or 146, is never appended until a step
    // names it.
    const auto ate = [&](int de, int a) {
        for (const LinhaAnexo10 &l : LinhasAnexo10())
            if (l.seq >= de && l.seq <= a) o.push_back({false, l.seq});
    };
    // Formulas run in the order listed, not by number, so one that reads another's result has to
    // stand after it.
    const auto formulas = [&](std::initializer_list<int> seqs) {
        for (const int s : seqs) o.push_back({true, s});
    };
    ate(1, 91);
    // These formulas read detail lines only, so their order among themselves is free. They have to
    // follow the whole range, since a line not yet computed counts as 0 and would lower a total
    // without any error.
    formulas({1, 2, 10, 20, 30, 40, 50, 51, 60, 66, 70, 75, 80, 87, 91});
    linhas({99});
    ate(100, 106);
    formulas({100, 103, 106, 99});
    linhas({109, 110, 111, 112});
    formulas({112});
    linhas({113});
    formulas({109});
    linhas({114, 115, 116});
    formulas({114});
    linhas({117, 118});
    formulas({117});
    linhas({119});
    ate(120, 130);
    formulas({120, 123, 130, 119});
    linhas({134});
    ate(135, 142);
    formulas({134});
    linhas({143, 144});
    formulas({143, 144});
    linhas({145, 149});
    ate(150, 153);
    formulas({149});
    linhas({154, 155});
    formulas({154, 155});
    linhas({159, 160});
    formulas({159});
    linhas({164});
    ate(165, 169);
    formulas({169, 164});
    ate(200, 204);
    formulas({204});
    linhas({205});
    formulas({205});
    linhas({206});
    formulas({206});
    linhas({207});
    return o;
}

}  // namespace

const std::vector<LinhaAnexo10> &LinhasAnexo10()
{
    // The vector is built by the first call and never changed afterwards, so references and row
    // pointers taken from it stay valid, including the row pointer kept in each calculated line.
    static const std::vector<LinhaAnexo10> t = tabela();
    return t;
}

// Returns null when no row has the number, for example 8, so the caller has to check before using
// the result. The scan is linear over the small table.
const LinhaAnexo10 *LinhaAnexo10PorSeq(int seq)
{
    for (const LinhaAnexo10 &l : LinhasAnexo10())
        if (l.seq == seq) return &l;
    return nullptr;
}

const std::vector<PassoAnexo10> &OrdemAnexo10()
{
    // Building the steps calls LinhasAnexo10(), which creates the table if nobody has asked for it
    // yet. The table must not in turn call this function, or the two initialisations would depend
    // on each other.
    static const std::vector<PassoAnexo10> o = ordem();
    return o;
}

QString NomeLinhaAnexo10(const LinhaAnexo10 &linha, int ano)
{
    // Works on a copy, because the row belongs to the shared table and has to keep its markers for
    // runs of other years.
    QString nome = linha.nome;
    nome.replace(QStringLiteral("{ANO_ANTERIOR}"), QString::number(ano - 1));
    nome.replace(QStringLiteral("{ANO}"), QString::number(ano));
    return QString(linha.recuo, u' ') + nome;
}

}  // namespace q582
