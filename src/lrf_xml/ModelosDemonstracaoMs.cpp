/*
 * Generates the demonstration templates from code instead of shipping them as files. A call in the
 * public function states a file name, an annex number, a type, a title and groups given as ranges
 * of line numbers. The helpers expand the ranges into rows with generated titles and hand one
 * annex at a time to GravaModeloLrf. The calls do not depend on one another, but an exception in
 * one stops the run, with the earlier files already written and the later ones not.
 */
#include "lrf_xml/ModelosDemonstracaoMs.h"

#include "lrf_xml/ModeloLrf.h"

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

// Begins with a space because it is joined straight onto the titles of annexes, groups and lines.
const QString Demonstracao = u" (modelo de demonstração)"_s;

GrupoModeloLrf grupo(int numero, const QString &titulo, int de, int ate)
{
    GrupoModeloLrf g{QString::number(numero), titulo + Demonstracao, {}};
    for (int n = de; n <= ate; ++n)
        g.linhas << LinhaModeloLrf{QString::number(n), u"Linha %1 do grupo %2"_s.arg(n).arg(numero) + Demonstracao};
    return g;
}

// The two names are joined as they stand, so pasta has to end with a separator; without one the
// folder's name would run into the file's name.
void escreve(const QString &pasta, const QString &arquivo, const QString &numero, const QString &tipo,
             const QString &titulo, const QList<GrupoModeloLrf> &grupos)
{
    GravaModeloLrf(pasta + arquivo, {AnexoModeloLrf{numero, tipo, titulo + Demonstracao, grupos}});
}

}  // namespace

// Group and line numbers are data, not decoration: the export writes them to the XML and uses the
// line number as its default search key, so renumbering here changes which rows are found.
void EscreveModelosDemonstracaoMs(const QString &pasta)
{
    const QString rreo = u"RREO"_s, rgf = u"RGF"_s;
    // Revenue lines by the report's court line numbers; expenditure lines 132 to 164.
    escreve(pasta, u"ID_ANX1_RREO.XML"_s, u"01"_s, rreo, u"Balanço Orçamentário"_s,
            {grupo(1, u"Receitas"_s, 1, 60), grupo(2, u"Despesas"_s, 132, 164)});
    // Annex II has no template. Annexes III, V and VII by the lines their builders map.
    escreve(pasta, u"ID_ANX3_RREO.XML"_s, u"03"_s, rreo, u"Receita Corrente Líquida"_s,
            {grupo(1, u"Receita corrente líquida"_s, 1, 33)});
    escreve(pasta, u"ID_ANX5_RREO.XML"_s, u"05"_s, rreo, u"Receitas e Despesas Previdenciárias"_s,
            {grupo(1, u"Regime próprio"_s, 1, 86)});
    escreve(pasta, u"ID_ANX7_RREO.XML"_s, u"07"_s, rreo, u"Resultado Primário"_s,
            {grupo(1, u"Resultado primário"_s, 1, 56)});
    // Comes after Annex VII without effect on the result, as an annex goes to a file of its own.
    escreve(pasta, u"ID_ANX6_RREO.XML"_s, u"06"_s, rreo, u"Resultado Nominal"_s, {grupo(1, u"Dívida"_s, 1, 22)});
    escreve(pasta, u"ID_ANX9_RREO.XML"_s, u"09"_s, rreo, u"Restos a Pagar por Poder e Órgão"_s,
            {grupo(1, u"Restos a pagar"_s, 1, 26)});
    QList<GrupoModeloLrf> educacao;
    // Group g holds the five lines g * 10 to g * 10 + 4: group 1 has 10 to 14 and group 13 has 130
    // to 134. The ranges do not overlap, so a line number alone tells its group.
    for (int g = 1; g <= 13; ++g)
        educacao << grupo(g, u"Educação, grupo %1"_s.arg(g), g * 10, g * 10 + 4);
    escreve(pasta, u"ID_ANX10_RREO.XML"_s, u"10"_s, rreo, u"Manutenção e Desenvolvimento do Ensino"_s, educacao);
    // Numbering runs on through the three groups: 1, then 2 to 5, then 6.
    escreve(pasta, u"ID_ANX11_RREO.XML"_s, u"11"_s, rreo, u"Operações de Crédito e Despesas de Capital"_s,
            {grupo(1, u"Receitas de operações de crédito"_s, 1, 1), grupo(2, u"Despesas de capital"_s, 2, 5),
             grupo(3, u"Resultado"_s, 6, 6)});
    escreve(pasta, u"ID_ANX13_RREO.XML"_s, u"13"_s, rreo, u"Projeção Atuarial do Regime Próprio"_s,
            {grupo(1, u"Projeção"_s, 1, 1)});
    escreve(pasta, u"ID_ANX14_RREO.XML"_s, u"14"_s, rreo, u"Alienação de Ativos e Aplicação dos Recursos"_s,
            {grupo(1, u"Receitas de alienação"_s, 1, 3), grupo(2, u"Aplicação dos recursos"_s, 4, 12)});
    // Health lines 1 to 44; PPP: the assets and liabilities rows, the entity group, the expense
    // totals; the summary's 51 lines in one group.
    escreve(pasta, u"ID_ANX16_RREO.XML"_s, u"16"_s, rreo, u"Receitas e Despesas com Ações e Serviços Públicos de Saúde"_s,
            {grupo(1, u"Saúde"_s, 1, 44)});
    escreve(pasta, u"ID_ANX17_RREO.XML"_s, u"17"_s, rreo, u"Parcerias Público-Privadas"_s,
            {grupo(1, u"Ativos, passivos e garantias"_s, 1, 17), grupo(2, u"Despesas por ente"_s, 1, 1),
             grupo(3, u"Totais"_s, 18, 20)});
    escreve(pasta, u"ID_ANX18_RREO.XML"_s, u"18"_s, rreo, u"Demonstrativo Simplificado do RREO"_s,
            {grupo(1, u"Resumo"_s, 1, 51)});
    // The number "03" is also used by an RREO annex; the type and the file name keep the two
    // apart.
    escreve(pasta, u"ID_ANX3_RGF.XML"_s, u"03"_s, rgf, u"Garantias e Contragarantias"_s,
            {grupo(1, u"Garantias"_s, 1, 10)});
    escreve(pasta, u"ID_ANX4_RGF.XML"_s, u"04"_s, rgf, u"Operações de Crédito"_s, {grupo(1, u"Operações"_s, 1, 10)});
    escreve(pasta, u"ID_ANX7_RGF.XML"_s, u"07"_s, rgf, u"Demonstrativo Simplificado"_s, {grupo(1, u"Resumo"_s, 1, 10)});

    // RGF I: expense lines in group 1, totals and limits in groups 2 and 3; II: one group of
    // 44 lines; V and VI: 27 lines, a chamber's templates with its line 1 only.
    escreve(pasta, u"ID_ANX1_RGF.XML"_s, u"01"_s, rgf, u"Despesa com Pessoal"_s,
            {grupo(1, u"Despesa com pessoal"_s, 1, 10), grupo(2, u"Apuração do limite"_s, 11, 15),
             grupo(3, u"Limites"_s, 11, 15)});
    escreve(pasta, u"ID_ANX2_RGF.XML"_s, u"02"_s, rgf, u"Dívida Consolidada Líquida"_s,
            {grupo(1, u"Dívida consolidada"_s, 1, 44)});
    escreve(pasta, u"ID_ANX5_RGF.XML"_s, u"05"_s, rgf, u"Disponibilidade de Caixa"_s,
            {grupo(1, u"Destinações de recursos"_s, 1, 27)});
    escreve(pasta, u"ID_ANX5_RGF_L.XML"_s, u"05"_s, rgf, u"Disponibilidade de Caixa (Legislativo)"_s,
            {grupo(1, u"Destinações de recursos"_s, 1, 1)});
    escreve(pasta, u"ID_ANX6_RGF.XML"_s, u"06"_s, rgf, u"Restos a Pagar"_s, {grupo(1, u"Destinações de recursos"_s, 1, 27)});
    escreve(pasta, u"ID_ANX6_RGF_L.XML"_s, u"06"_s, rgf, u"Restos a Pagar (Legislativo)"_s,
            {grupo(1, u"Destinações de recursos"_s, 1, 1)});
}

}  // namespace q582
