/*
 * Seeds a summary table with fixed lines whose values start at zero. `CRIA_ARQUIVO` makes the file
 * from `Campos` when it is missing and then runs `LINHAS_PADRAO`, which passes each entry of the
 * constant table to `INSERE_LINHA`. That function fills every column of the layout for one row.
 * The list of value columns is used by both the layout and the insert, so the two cannot drift
 * apart.
 */
#include "figures/Anexo17_Resumo.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582::Anexo17_Resumo {

namespace {

// One default line. The texts are zero-terminated UTF-16 literals, so `fromUtf16` needs no length.
// `grupo` and `ordem` together must be unique in the table, because they form the key under which
// the line is stored.
struct Linha {
    const char16_t *natu;
    int grupo, ordem;
    const char16_t *discricao;
    int linhama;
};

// There is no line with `ORDEM` 29 or 33.
const Linha LinhasPadrao[] = {
    {u"A", 1, 1, u"Previsão Inicial da Receita", 10},
    {u"A", 1, 2, u"Previsão Atualizada da Receita", 11},
    {u"A", 1, 3, u"Receitas Realizadas", 12},
    {u"A", 1, 4, u"Saldos de Exercícios Anteriores", 13},
    {u"A", 1, 5, u"Deficit Orçamentário", 14},
    {u"B", 1, 6, u"Dotação Inicial", 16},
    {u"B", 1, 7, u"Créditos Adicionais", 17},
    {u"B", 1, 8, u"Dotação Atualizada", 18},
    {u"B", 1, 9, u"Despesas Empenhadas", 19},
    {u"B", 1, 10, u"Despesas Líquidadas", 20},
    {u"B", 1, 11, u"Superavit Orçamentário", 21},
    {u"C", 2, 11, u"Despesas Empenhadas", 23},
    {u"C", 2, 12, u"Despesas Líquidadas", 24},
    {u"R", 3, 13, u"Receita Corrente Líquida", 26},
    {u"P", 4, 14, u"REGIME GERAL DE PREVIDÊNCIA SOCIAL", 29},
    {u"P", 4, 15, u"   Receitas Previdenciárias (I)", 30},
    {u"P", 4, 16, u"   Despesas Previdenciárias (II)", 31},
    {u"P", 4, 17, u"   Resultado Previdenciário (III)=(I-II)", 32},
    {u"P", 4, 18, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS", 33},
    {u"P", 4, 19, u"   Receitas Previdenciárias (IV)", 34},
    {u"P", 4, 20, u"   Despesas Previdenciárias (V)", 35},
    {u"P", 4, 21, u"   Resultado Previdenciário (VI)=(IV-V)", 36},
    {u"N", 5, 22, u"Resultado Nominal", 42},
    {u"N", 5, 23, u"Resultado Primário", 43},
    {u"G", 13, 24, u"REGIME GERAL DE PREVIDÊNCIA SOCIAL", 65},
    {u"G", 13, 25, u"   Receitas Previdenciárias (I)", 66},
    {u"G", 13, 26, u"   Despesas Previdenciárias (II)", 67},
    {u"G", 13, 27, u"   Resultado Previdenciário (I-II)", 68},
    {u"G", 13, 28, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS", 69},
    {u"G", 13, 30, u"   Receitas Previdenciárias (IV)", 70},
    {u"G", 13, 31, u"   Despesas Previdenciárias (V)", 71},
    {u"G", 13, 32, u"   Resultado Previdenciário (IV-V)", 72},
    {u"H", 14, 34, u"Receita de Capital Resultante de Alienação de Ativos", 74},
    {u"H", 14, 35, u"Aplicação dos Recursos da Alienação de Ativos", 75},
    {u"S", 15, 36, u"Despesas Próprias com Ações e Serviços Públicos de Saúde", 80},
};

// Positions match those of `Valores`: index 0 is PREV_INICIAL and index 5 is SALDO. Reordering one
// without the other would still compile but would put amounts into the wrong columns.
const QStringList &ColunasValores()
{
    static const QStringList nomes{QStringLiteral("PREV_INICIAL"), QStringLiteral("PREV_ATUAL"),
                                   QStringLiteral("PERIODO"),      QStringLiteral("ACUMULADA"),
                                   QStringLiteral("PERC"),         QStringLiteral("SALDO")};
    return nomes;
}

// Built on the first call and returned by reference from then on. The value columns go between
// DISCRICAO and LINHAMA, in the order of `ColunasValores`.
const LayoutArmazem &Campos()
{
    using armazem::Campo;
    static const LayoutArmazem campos = [] {
        LayoutArmazem c{Campo(QStringLiteral("NATU"), FieldType::String, 1),
                        Campo(QStringLiteral("GRUPO"), FieldType::Integer),
                        Campo(QStringLiteral("ORDEM"), FieldType::Integer),
                        Campo(QStringLiteral("DISCRICAO"), FieldType::String, 100)};
        for (const auto &nome : ColunasValores()) c.push_back(Campo(nome, FieldType::Currency));
        c.push_back(Campo(QStringLiteral("LINHAMA"), FieldType::Integer));
        return c;
    }();
    return campos;
}

}  // namespace

// Seeding follows in both cases, whether the file has just been made or was already there.
void CRIA_ARQUIVO(ClientDataSet &ds, const QString &caminho)
{
    armazem::CriaSeFaltar(ds, caminho, Campos());
    LINHAS_PADRAO(ds, caminho);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho)
{
    armazem::LinhasPadrao(ds, caminho, [&ds] {
        // `Valores{}` holds six zero amounts. All of them are written, so a row already stored
        // under the same key would go back to zero.
        for (const Linha &l : LinhasPadrao)
            INSERE_LINHA(ds, QString::fromUtf16(l.natu), l.grupo, l.ordem, QString::fromUtf16(l.discricao),
                         Valores{}, l.linhama);
    });
}

void INSERE_LINHA(ClientDataSet &ds, const QString &natu, int grupo, int ordem,
                  const QString &discricao, const Valores &valores, int linhama)
{
    // The key values must follow the order of the names: group first, then order. With ORDEM
    // alone, the line of group 2 with order 11 would land on the one of group 1 with order 11.
    armazem::InsereLinha(ds, Campos(), QStringLiteral("GRUPO;ORDEM"), QVariantList{grupo, ordem}, [&] {
        ds.FieldByName(QStringLiteral("NATU")).SetAsString(natu);
        ds.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(grupo);
        ds.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(ordem);
        ds.FieldByName(QStringLiteral("DISCRICAO")).SetAsString(discricao);
        for (std::size_t k = 0; k < valores.size(); ++k)
            ds.FieldByName(ColunasValores()[int(k)]).SetAsCurrency(valores[k]);
        ds.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(linhama);
    });
}

}  // namespace q582::Anexo17_Resumo
