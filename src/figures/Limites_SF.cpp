/*
 * Builds the limits dataset from one field layout and a fixed table of four lines. CRIA_ARQUIVO
 * creates the file from the layout and passes to LINHAS_PADRAO, whose callback sends each table
 * entry through INSERE_LINHA. DISCRICAO_PADRAO reads the same table, so a text looked up by number
 * matches the text stored for it.
 */
#include "figures/Limites_SF.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/Rotinas.h"

namespace q582::Limites_SF {

namespace {

struct Linha {
    int seq;
    const char16_t *tipo, *discricao;
};

const Linha LinhasPadrao[] = {
    {1, u"DCL", u"DÍVIDA CONSOLIDADA LÍQUIDA"},
    {2, u"DGC", u"GARANTIAS E CONTRAGARANTIAS DE VALORES"},
    {3, u"OPE", u"OPER. CRÉDITO INTERNAS E EXTERNAS"},
    {4, u"OPE", u"OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA"},
};

// Built on the first call and then shared by creation and insertion, so the names and types set in
// INSERE_LINHA must match this list.
const LayoutArmazem &Campos()
{
    using armazem::Campo;
    static const LayoutArmazem campos{
        Campo(QStringLiteral("SEQ"), FieldType::Integer),   Campo(QStringLiteral("TIPO"), FieldType::String, 3),
        Campo(QStringLiteral("DISCRICAO"), FieldType::String, 45), Campo(QStringLiteral("SALD_ANT"), FieldType::Float),
        Campo(QStringLiteral("QUAD1"), FieldType::Float),   Campo(QStringLiteral("QUAD2"), FieldType::Float),
        Campo(QStringLiteral("QUAD3"), FieldType::Float)};
    return campos;
}

}  // namespace

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &caminho)
{
    armazem::CriaSeFaltar(ds, caminho, Campos());
    LINHAS_PADRAO(ds, caminho);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho)
{
    armazem::LinhasPadrao(ds, caminho, [&ds] {
        for (const Linha &l : LinhasPadrao)
            INSERE_LINHA(ds, l.seq, QString::fromUtf16(l.tipo), QString::fromUtf16(l.discricao), 0, 0, 0, 0);
    });
}

QString DISCRICAO_PADRAO(int seq)
{
    for (const Linha &l : LinhasPadrao)
        if (l.seq == seq) return QString::fromUtf16(l.discricao);
    return {};
}

void INSERE_LINHA(ClientDataSet &ds, int seq, const QString &tipo, const QString &discricao,
                  double saldAnt, double quad1, double quad2, double quad3)
{
    // The four amounts are rounded before they are stored: 1234.56789 goes in as 1234.5679.
    armazem::InsereLinha(ds, Campos(), {}, {}, [&] {
        ds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        ds.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
        ds.FieldByName(QStringLiteral("DISCRICAO")).SetAsString(discricao);
        ds.FieldByName(QStringLiteral("SALD_ANT")).SetAsFloat(ArredondaValor(saldAnt, 4));
        ds.FieldByName(QStringLiteral("QUAD1")).SetAsFloat(ArredondaValor(quad1, 4));
        ds.FieldByName(QStringLiteral("QUAD2")).SetAsFloat(ArredondaValor(quad2, 4));
        ds.FieldByName(QStringLiteral("QUAD3")).SetAsFloat(ArredondaValor(quad3, 4));
    });
}

}  // namespace q582::Limites_SF
