/*
 * Builds the summary store that the annex windows fill, and brings older files up to the present
 * layout. New rows come from a fixed table, reached by ORDEM through INSERE_LINHA_PADRAO, whether
 * the whole set or a single line is wanted. Insertion uses no key, so the code that calls it must
 * make sure a line is not there yet. ATUALIZA_LEIAUTE works apart from that path, on a dataset
 * already loaded, and changes memory only.
 */
#include "figures/Anexo7_Q913.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582::Anexo7_Q913 {

namespace {

struct Linha {
    // `ordem` must be unique in the table: the lookup stops at the first match, so a second entry
    // with the same number could not be reached.
    int grupo, ordem;
    // Stored without shortening; the longest text has 75 characters and DISCRICAO takes 80.
    const char16_t *discricao;
    int linhama;
};

const Linha LinhasPadrao[] = {
    {1, 1, u"Total da Despesa com Pessoal para fins de apuração do Limite - DTP", 11},
    {1, 2, u"Limite Máximo(Incisos I,II e III, art. 20 da LRF)", 12},
    {1, 3, u"Limite Prudencial (§ único, art. 22 da LRF", 13},
    {2, 4, u"Dívida Consolidada Líquida", 16},
    {2, 5, u"Limite Definido por Resolução do Senado Federal", 17},
    {3, 6, u"Total das Garantias", 20},
    {3, 7, u"Limite Definido por Resolução do Senado Federal", 21},
    {4, 8, u"Operações de Crédito Internas e Externas", 24},
    {4, 9, u"Operações de Crédito por Antecipação da Receita", 25},
    {4, 10, u"Limite Definido p/ Senado Federal para Op. de Crédito Internas e Externas", 26},
    {4, 11, u"Limite Definido p/ Senado Federal para Op. de Crédito por Antec. da Receita", 27},
    {5, 12, u"Valor Apurado nos Demonstrativos Respectivos", 31},
};

const LayoutArmazem &Campos()
{
    using armazem::Campo;
    static const LayoutArmazem campos{
        Campo(QStringLiteral("GRUPO"), FieldType::Integer),     Campo(QStringLiteral("ORDEM"), FieldType::Integer),
        Campo(QStringLiteral("DISCRICAO"), FieldType::String, 80), Campo(QStringLiteral("VALOR01"), FieldType::Currency),
        Campo(QStringLiteral("VALOR02"), FieldType::Float),     Campo(QStringLiteral("LINHAMA"), FieldType::Integer),
        Campo(QStringLiteral("PERIODO"), FieldType::String, 40), Campo(QStringLiteral("DATAFIM"), FieldType::Date),
        Campo(QStringLiteral("UNIDADE"), FieldType::Integer)};
    return campos;
}

}  // namespace

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &caminho)
{
    armazem::CriaSeFaltar(ds, caminho, Campos());
    // Seeding follows even if the file was already there, and would then add orders 1 to 12 a
    // second time.
    LINHAS_PADRAO(ds, caminho);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho)
{
    armazem::LinhasPadrao(ds, caminho, [&ds] {
        // The result can be ignored because each order comes from the table being searched.
        for (const Linha &l : LinhasPadrao) INSERE_LINHA_PADRAO(ds, l.ordem);
    });
}

// Order 4, for example, yields group 2 and LINHAMA 16, while 0 or 13 matches nothing and returns
// false.
bool INSERE_LINHA_PADRAO(ClientDataSet &ds, int ordem)
{
    for (const Linha &l : LinhasPadrao)
        if (l.ordem == ordem) {
            INSERE_LINHA(ds, l.grupo, l.ordem, QString::fromUtf16(l.discricao), Currency(), 0.0, l.linhama);
            return true;
        }
    return false;
}

void INSERE_LINHA(ClientDataSet &ds, int grupo, int ordem, const QString &discricao,
                  Currency valor01, double valor02, int linhama)
{
    // The empty key name and value mean that no existing row is looked for. PERIODO, DATAFIM and
    // UNIDADE are not set in the callback.
    armazem::InsereLinha(ds, Campos(), {}, {}, [&] {
        ds.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(grupo);
        ds.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(ordem);
        ds.FieldByName(QStringLiteral("DISCRICAO")).SetAsString(discricao);
        ds.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(valor01);
        ds.FieldByName(QStringLiteral("VALOR02")).SetAsFloat(valor02);
        ds.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(linhama);
    });
}

// Copies the rows into a temporary dataset with the full layout, then loads that content back into
// `ds`. The row position is not restored.
bool ATUALIZA_LEIAUTE(ClientDataSet &ds)
{
    bool falta = false;
    // Compares names only. In a file with just the first six fields, PERIODO is the first one
    // missing and triggers the rebuild.
    for (const FieldDef &def : Campos()) falta = falta || !ds.FindField(def.name);
    if (!falta) return false;
    ClientDataSet novo;
    novo.FieldDefs().assign(Campos());
    novo.CreateDataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        novo.Append();
        // Goes by the new layout, so a field missing in the old rows is skipped and an old column
        // outside the layout is dropped.
        for (const FieldDef &def : Campos())
            if (const Field *f = ds.FindField(def.name)) novo.FieldByName(def.name).SetValue(f->Value());
        novo.Post();
    }
    // Replaced in memory only: the caller saves it when it writes the file.
    const QString arquivo = ds.FileName();
    // The name is set aside while the dataset is closed and refilled, so neither step runs with
    // the file attached. It returns at the end, for the caller's save.
    ds.SetFileName({});
    ds.Close();
    // The old definitions must go before the new content brings its own.
    ds.FieldDefs().Clear();
    ds.SetXMLData(novo.XMLData());
    ds.SetFileName(arquivo);
    return true;
}

}  // namespace q582::Anexo7_Q913
