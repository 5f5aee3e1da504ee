/*
 * Seeds the personnel-expense table of one entity and adapts its lines to the kind of entity and
 * its state. `CRIA_ARQUIVO` builds the path, creates a missing file and hands over to
 * `LINHAS_PADRAO`, which chooses the limit percentages, adds the EXPORTAR column to a file without
 * it and then writes the lines. The constant lines pass through `insere`, while the two limit
 * lines go straight to `INSERE_LINHA` because their text is put together at run time. Both ways
 * store a row under its `SEQ`.
 */
#include "figures/Anexo1_DP_Q913.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582::Anexo1_DP_Q913 {

namespace {

using armazem::Campo;

struct Linha {
    int seq;
    const char16_t *catec, *recur, *nocat, *exportar, *tpem, *calculo;
    int linhama;
};

// "TIT" is stored as "TI", the two characters of `TPEM`: those are title lines.
const Linha Despesas[] = {
    {1, u"210", u"00010", u"DESPESA BRUTA COM PESSOAL (I)", u"", u"TIT", u"2+3+4+", 16},
    {2, u"210", u"00020", u"   Pessoal Ativo", u"PESS-ATIVO", u"VA", u"", 17},
    {3, u"210", u"00030", u"   Pessoal Inativo e Pensionistas", u"PESS-INATI", u"VA", u"", 18},
    {4, u"210", u"00035", u"   Outras despesas de pessoal decorrentes de contratos de terceirização(art. 18, § 1º da LRF)", u"OUTRASDESP", u"VA", u"", 19},
    {5, u"210", u"00040", u"DESPESAS NÃO COMPUTADAS (art. 19, § 1º da LRF)(II)", u"", u"TIT", u"6+7+8+9+10+11+13+14+16+17+18+", 20},
    {6, u"210", u"00050", u"   Indenizações por Demissão e Incentivos à Demissão Voluntária", u"INDDEMISSA", u"VA", u"", 21},
    {7, u"210", u"00060", u"   Decorrentes Decisão Judiciais", u"PRECATORIO", u"VA", u"", 22},
    {8, u"210", u"00070", u"   Despesas de Exercícios Anteriores", u"DESPEXANTE", u"VA", u"", 23},
    {9, u"210", u"00080", u"   Inativos e Pensionistas com Recursos Vinculados", u"INATRECVIN", u"VA", u"", 24},
};

// Entities of state PR only.
const Linha DespesasPR[] = {
    {11, u"210", u"00081", u"   Despesas com Recursos Vinculados - Acórdão TCE/PR 1509/06", u"", u"VA", u"", 0},
    {12, u"210", u"00082", u"  ACÓRDÃO TCE/PR 1568/06", u"", u"VA", u"13+14+", 0},
    {13, u"210", u"00083", u"   Pensionistas", u"", u"VA", u"", 0},
    {14, u"210", u"00084", u"   IRRF", u"", u"VA", u"", 0},
    {15, u"210", u"00085", u"  INSTRUÇÃO NORMATIVA TCE/PR 56/2011", u"", u"VA", u"16+17+18+", 0},
    {16, u"210", u"00086", u"   Despesas com Recursos Vinculados", u"", u"VA", u"", 0},
    {17, u"210", u"00087", u"   Pensionistas", u"", u"VA", u"", 0},
    {18, u"210", u"00088", u"   IRRF", u"", u"VA", u"", 0},
};

const Linha Apuracao[] = {
    {30, u"300", u"00100", u"DESPESA LÍQUIDA COM PESSOAL ( III ) = ( I-II )", u"", u"TIT", u"1+5-", 25},
    {40, u"350", u"00101", u"DESPESA TOTAL COM PESSOAL - DTP ( IV ) = ( IIIa + IIIb )", u"", u"TIT", u"", 26},
    {50, u"400", u"00110", u"RECEITA CORRENTE LÍQUIDA - RCL ( V )", u"RCL", u"", u"", 29},
    {60, u"500", u"00120", u"% DA DESPESA TOTAL COM PESSOAL  - DTP sobre a RCL ( VI ) = IV / V * 100", u"", u"", u"", 30},
};

// Legislative chambers only.
const Linha Convocacao = {10, u"210", u"00080", u"   Convocação Extraordinária (inciso II, § 6º, art. 57 da CF)", u"CONVOCACAO", u"VA", u"", 0};

const LayoutArmazem &Campos()
{
    static const LayoutArmazem campos = [] {
        LayoutArmazem c{Campo(QStringLiteral("CATEC"), FieldType::String, 13),
                        Campo(QStringLiteral("RECUR"), FieldType::String, 5),
                        Campo(QStringLiteral("NOCAT"), FieldType::String, 130),
                        Campo(QStringLiteral("EXPORTAR"), FieldType::String, 10)};
        // `INSERE_LINHA` also writes SEQ, TIPO, TPEM and CALCULO. They are not listed in this
        // function because this call brings them in.
        armazem::AdicionaCamposMensais(c, FieldType::Integer);
        for (const char *nome : {"TOTAL", "PREV_ATUAL", "RESTOS"})
            c.push_back(Campo(QLatin1String(nome), FieldType::Currency));
        c.push_back(Campo(QStringLiteral("LINHAMA"), FieldType::Integer));
        return c;
    }();
    return campos;
}

// `TextoPadrao` receives the layout and the column name along with the text, so that the text is
// fitted to that column. The type and the total are passed empty, which leaves TOTAL without a
// value.
void insere(ClientDataSet &ds, const Linha &l)
{
    INSERE_LINHA(ds, QString::fromUtf16(l.catec), QString::fromUtf16(l.recur),
                 armazem::TextoPadrao(Campos(), QStringLiteral("NOCAT"), QString::fromUtf16(l.nocat)),
                 QString::fromUtf16(l.exportar), l.seq, {}, {},
                 armazem::TextoPadrao(Campos(), QStringLiteral("TPEM"), QString::fromUtf16(l.tpem)),
                 QString::fromUtf16(l.calculo), l.linhama);
}

// Rewrites a file that lacks `EXPORTAR` with that column added (String(10), empty). A
// file that does not otherwise fit the layout is left alone: its first line will fail
// with the store message, and the file must not be changed on the way.
void acrescentaExportar(const QString &caminho)
{
    ClientDataSet velho;
    velho.LoadFromFile(caminho);
    // Names are compared without outer blanks and in upper case, so a column spelled in another
    // case counts as present and the file is not rewritten.
    for (const auto &nome : velho.FieldNames())
        if (nome.trimmed().toUpper() == QLatin1String("EXPORTAR")) return;
    // A column of another type stops the rewrite just as a missing one does, for instance a TOTAL
    // stored as text. The loop only reads, so returning from it leaves the file as it was.
    for (const auto &def : Campos()) {
        const Field *f = velho.FindField(def.name);
        if (def.name != QLatin1String("EXPORTAR") && (!f || f->DataType() != def.type)) return;
    }
    ClientDataSet novo;
    // Starts from the definitions found in the file, not from `Campos`, so additional columns
    // survive. The new column must go last: the copy below works by index and relies on column i
    // being the same in both datasets.
    auto defs = velho.FieldDefs().list();
    defs.push_back(Campo(QStringLiteral("EXPORTAR"), FieldType::String, 10));
    novo.FieldDefs().assign(defs);
    novo.CreateDataSet();
    for (velho.First(); !velho.Eof(); velho.Next()) {
        novo.Append();
        // The bound is the old column count, so EXPORTAR, at the index after the last old one,
        // receives no value.
        for (int i = 0; i < velho.FieldCount(); ++i) novo.Fields(i).SetValue(velho.Fields(i).Value());
        novo.Post();
    }
    novo.SaveToFile(caminho);
}

}  // namespace

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta, const QString &entidade,
                  const QString &base, const Entidade &dados)
{
    // Entity 12 with an empty `base` gives ANX1_RGF_Q582_Dados12.XML; an empty entity code gives
    // the same name without a number.
    const QString nome = (base.isEmpty() ? QLatin1String(BasePadrao) : base) + entidade + QStringLiteral(".XML");
    const QString caminho = armazem::Caminho(pasta, nome);
    armazem::CriaSeFaltar(ds, caminho, Campos());
    LINHAS_PADRAO(ds, caminho, entidade, dados);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho, const QString &entidade,
                   const Entidade &dados)
{
    // The limits of the entity's power, in percent of the net current revenue.
    QString maximo = QStringLiteral("54"), prudencial = QStringLiteral("51,3");
    // The consolidated code is tested first. After that an empty code is judged by `tipoCliente`
    // and any other code by `empresaCamara`. In each case the second limit is 95 percent of the
    // first: 54 gives 51,3, 60 gives 57 and 6 gives 5,7. They are texts with a decimal comma
    // because they are only joined into descriptions.
    if (entidade == QLatin1String("0")) {
        maximo = QStringLiteral("60");
        prudencial = QStringLiteral("57");
    } else if (entidade.isEmpty() ? dados.tipoCliente.trimmed() == QLatin1String("2") : dados.empresaCamara) {
        maximo = QStringLiteral("6");
        prudencial = QStringLiteral("5,7");
    }
    const bool camara = !entidade.isEmpty() && entidade != QLatin1String("0") && dados.camara;

    // The column has to be added before the seeding starts, since `INSERE_LINHA` assigns EXPORTAR
    // by name in each row.
    ds.Close();
    ds.SetFileName(caminho);
    acrescentaExportar(caminho);
    armazem::LinhasPadrao(ds, caminho, [&] {
        for (const Linha &l : Despesas) insere(ds, l);
        if (dados.uf.trimmed() == QLatin1String("PR"))
            for (const Linha &l : DespesasPR) insere(ds, l);
        for (const Linha &l : Apuracao) insere(ds, l);
        if (camara) insere(ds, Convocacao);
        // One blank before the dash for a chamber, two otherwise.
        const QString traco = camara ? QStringLiteral(" - <") : QStringLiteral("  - <");
        // For a chamber with limit 6 the description ends in " - <6%>".
        INSERE_LINHA(ds, QStringLiteral("600"), QStringLiteral("00130"),
                     QStringLiteral(u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)") + traco + maximo
                         + QStringLiteral("%>"),
                     {}, 70, {}, {}, {}, {}, 31);
        INSERE_LINHA(ds, QStringLiteral("700"), QStringLiteral("00140"),
                     QStringLiteral(u"LIMITE PRUDENCIAL (§ único, art. 22 da LRF)") + traco + prudencial
                         + QStringLiteral("%>"),
                     {}, 80, {}, {}, {}, {}, 32);
    });
}

void INSERE_LINHA(ClientDataSet &ds, const QString &catec, const QString &recur,
                  const QString &nocat, const QString &exportar, int seq, const QString &tipo,
                  const QString &total, const QString &tpem, const QString &calculo, int linhama)
{
    armazem::InsereLinha(ds, Campos(), QStringLiteral("SEQ"), seq, [&] {
        ds.FieldByName(QStringLiteral("CATEC")).SetAsString(catec);
        ds.FieldByName(QStringLiteral("RECUR")).SetAsString(recur);
        ds.FieldByName(QStringLiteral("NOCAT")).SetAsString(nocat);
        ds.FieldByName(QStringLiteral("EXPORTAR")).SetAsString(exportar);
        ds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        ds.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
        // An empty text means that there is no total, and the field becomes null instead of 0. On
        // a row that is already stored this also drops the earlier total.
        Field &campoTotal = ds.FieldByName(QStringLiteral("TOTAL"));
        if (total.isEmpty())
            campoTotal.Clear();
        else
            campoTotal.SetAsString(total);
        ds.FieldByName(QStringLiteral("TPEM")).SetAsString(tpem);
        ds.FieldByName(QStringLiteral("CALCULO")).SetAsString(calculo);
        ds.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(linhama);
    });
}

}  // namespace q582::Anexo1_DP_Q913
