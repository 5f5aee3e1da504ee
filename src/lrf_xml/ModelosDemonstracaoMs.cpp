#include "lrf_xml/ModelosDemonstracaoMs.h"

#include "lrf_xml/ModeloLrf.h"

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

const QString Demonstracao = u" (modelo de demonstração)"_s;

GrupoModeloLrf grupo(int numero, const QString &titulo, int de, int ate)
{
    GrupoModeloLrf g{QString::number(numero), titulo + Demonstracao, {}};
    for (int n = de; n <= ate; ++n)
        g.linhas << LinhaModeloLrf{QString::number(n), u"Linha %1 do grupo %2"_s.arg(n).arg(numero) + Demonstracao};
    return g;
}

void escreve(const QString &pasta, const QString &arquivo, const QString &numero, const QString &tipo,
             const QString &titulo, const QList<GrupoModeloLrf> &grupos)
{
    GravaModeloLrf(pasta + arquivo, {AnexoModeloLrf{numero, tipo, titulo + Demonstracao, grupos}});
}

}  // namespace

void EscreveModelosDemonstracaoMs(const QString &pasta)
{
    const QString rreo = u"RREO"_s, rgf = u"RGF"_s;
    // Revenue lines by the report's court line numbers; expenditure lines 132 to 164.
    escreve(pasta, u"ID_ANX1_RREO.XML"_s, u"01"_s, rreo, u"Balanço Orçamentário"_s,
            {grupo(1, u"Receitas"_s, 1, 60), grupo(2, u"Despesas"_s, 132, 164)});
    escreve(pasta, u"ID_ANX6_RREO.XML"_s, u"06"_s, rreo, u"Resultado Nominal"_s, {grupo(1, u"Dívida"_s, 1, 22)});
    QList<GrupoModeloLrf> educacao;
    for (int g = 1; g <= 13; ++g)
        educacao << grupo(g, u"Educação, grupo %1"_s.arg(g), g * 10, g * 10 + 4);
    escreve(pasta, u"ID_ANX10_RREO.XML"_s, u"10"_s, rreo, u"Manutenção e Desenvolvimento do Ensino"_s, educacao);
    escreve(pasta, u"ID_ANX11_RREO.XML"_s, u"11"_s, rreo, u"Operações de Crédito e Despesas de Capital"_s,
            {grupo(1, u"Receitas de operações de crédito"_s, 1, 1), grupo(2, u"Despesas de capital"_s, 2, 5),
             grupo(3, u"Resultado"_s, 6, 6)});
    escreve(pasta, u"ID_ANX13_RREO.XML"_s, u"13"_s, rreo, u"Projeção Atuarial do Regime Próprio"_s,
            {grupo(1, u"Projeção"_s, 1, 1)});
    escreve(pasta, u"ID_ANX14_RREO.XML"_s, u"14"_s, rreo, u"Alienação de Ativos e Aplicação dos Recursos"_s,
            {grupo(1, u"Receitas de alienação"_s, 1, 3), grupo(2, u"Aplicação dos recursos"_s, 4, 12)});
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
