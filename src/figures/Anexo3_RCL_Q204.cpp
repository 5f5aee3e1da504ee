/*
 * Maintains three tables for the net current revenue: totals per year, a configuration of lines
 * with codes and formulas, and a data table for the figures. The configuration is emptied and
 * rebuilt from constant tables, with the deductions chosen by state. The data table takes its
 * lines from the configuration file and not from the constants, so `CRIA_ARQUIVO_CONF` has to run
 * for a folder before `CRIA_ARQUIVO_DADOS` does. The totals table depends on neither. Rows of all
 * three are written through `armazem::InsereLinha`.
 */
#include "figures/Anexo3_RCL_Q204.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582::Anexo3_RCL_Q204 {

namespace {

using armazem::Campo;

struct Linha {
    int seq;
    const char16_t *codre, *recur, *nocat, *tipo, *total, *tpem, *calculo;
};

// Lines 1 to 23 (23 only in state PR). Codes and descriptions as stored, blanks included.
const Linha Receitas[] = {
    {1, u"1000.00.00", u"00010", u"RECEITAS CORRENTES (I)", u"14", u"T1", u"TI", u"3+4+5+6+7+8+9+10+11+12+14+15+16+17+18+19+20+21+22+23-"},
    {2, u"1100.00.00", u"00020", u" RECEITA TRIBUTÁRIA", u"15", u"", u"VA", u"3+4+5+6+7+"},
    {3, u"1112.02", u"00021", u"  IPTU", u"16", u"", u"VA", u""},
    {4, u"1113.05", u"00022", u"  ISS", u"17", u"", u"VA", u""},
    {5, u"1112.08", u"00023", u"  ITBI", u"18", u"", u"VA", u""},
    {6, u"1112.04", u"00024", u"  IRRF", u"19", u"", u"VA", u""},
    {7, u"11", u"00025", u"  Outras receitas Tributárias", u"20", u"", u"VA", u""},
    {8, u"1200.00.00", u"00030", u" RECEITA DE CONTRIBUIÇÕES", u"21", u"", u"VA", u""},
    {9, u"1300.00.00", u"00040", u" RECEITA PATRIMONIAL", u"22", u"", u"VA", u""},
    {10, u"1400.00.00", u"00050", u" RECEITA AGROPECUÁRIA", u"23", u"", u"VA", u""},
    {11, u"1500.00.00", u"00060", u" RECEITA INDUSTRIAL", u"24", u"", u"VA", u""},
    {12, u"1600.00.00", u"00070", u" RECEITA DE SERVIÇO", u"25", u"", u"VA", u""},
    {13, u"1700.00.00", u"00080", u" TRANSFERENCIAS CORRENTES", u"26", u"", u"VA", u"14+15+16+17+18+19+20+21+"},
    {14, u"1721.01.02", u"00081", u"   Cota Parte do FPM", u"27", u"", u"VA", u""},
    {15, u"1722.01.01", u"00082", u"   Cota Parte do ICMS", u"28", u"", u"VA", u""},
    {16, u"1722.01.02", u"00083", u"   Cota Parte do IPVA", u"29", u"", u"VA", u""},
    {17, u"1722.01.05", u"00084", u"   Cota Parte do ITR", u"30", u"", u"VA", u""},
    {18, u"1721.36.00", u"00085", u"   Transf. da LC 87/1996", u"31", u"", u"VA", u""},
    {19, u"1722.01.04", u"00086", u"   Transf. da LC 61/1989", u"32", u"", u"VA", u""},
    {20, u"FUNDEB", u"00087", u"   Transferencias do FUNDEB", u"33", u"", u"", u""},
    {21, u"17", u"00088", u"   Outras Transferências Correntes", u"34", u"", u"VA", u""},
    {22, u"19", u"00090", u" Outras Receitas Correntes", u"35", u"", u"VA", u""},
    {23, u"99", u"00099", u" (-) Renuncias/Restituições/Descontos", u"36", u"", u"VA", u""},
};

const Linha DeducoesPR[] = {
    {30, u"9", u"00100", u"DEDUÇÕES ( II )", u"36", u"T2", u"TI", u"35+36+37+38+39+40+"},
    {34, u"1210.29.", u"00130", u" Contrib. Plano de Seguridade Social Servidor", u"37", u"", u"VA", u"35+36+"},
    {35, u"1210.29.07", u"00140", u"  Servidor", u"00", u"", u"VA", u""},
    {36, u"1210.29.01", u"00140", u"  Patronal", u"00", u"", u"VA", u""},
    {37, u"1210.46", u"00150", u" Compens Financ. entre Regimes Previd.", u"38", u"", u"VA", u""},
    {38, u"972", u"00170", u" Dedução da Receita para Formação do FUNDEB", u"39", u"D", u"VA", u""},
    {39, u"901", u"00180", u" Acórdão TCE/PR 1509/06 e 870/07", u"38", u"", u"VA", u""},
    {40, u"902", u"00190", u" IN 56/2011 TCE-PR", u"39", u"D", u"VA", u""},
};

const Linha DeducoesMS[] = {
    {30, u"9", u"00100", u"DEDUÇÕES ( II )", u"36", u"T2", u"TI", u"31+32+33+34+35+36+38+39+"},
    {31, u"1210      ", u"00140", u"  Transferências Constituicionais e Legais", u"31", u"", u"VA", u""},
    {32, u"1210      ", u"00140", u"  Contrib. Empregados e Trab. para Seg. Social", u"32", u"", u"VA", u""},
    {33, u"1210.29.  ", u"00130", u"  Contrib. Plano de Seguridade Social Servidor", u"33", u"", u"VA", u""},
    {34, u"1210.29.07", u"00140", u"  Contrib. para o Custeio das Pensões Militares", u"34", u"", u"VA", u""},
    {35, u"1210.46   ", u"00150", u"  Compens Financ. entre Regimes Previd.", u"35", u"", u"VA", u""},
    {36, u"972       ", u"00170", u"  Dedução da Receita para Formação do FUNDEB", u"36", u"D", u"VA", u""},
    {37, u"901       ", u"00180", u"  Contribuições para PIS/PASEP ", u"37", u"", u"VA", u"38+39+"},
    {38, u"901       ", u"00180", u"     PIS", u"38", u"", u"VA", u""},
    {39, u"902       ", u"00190", u"     PASEP", u"39", u"", u"VA", u""},
};

// Line 36 ("  Patronal") only when the revenue table has employer contributions.
const Linha DeducoesOutros[] = {
    {30, u"9", u"00100", u"DEDUÇÕES ( II )", u"36", u"T2", u"TI", u"35+36+37+38+39+40+"},
    {34, u"1210.29.02", u"00130", u" Contrib. Plano de Seguridade Social Servidor", u"37", u"", u"VA", u"35+36+"},
    {35, u"1210.29.07", u"00140", u"  Servidor", u"00", u"", u"VA", u""},
    {36, u"1210.29.01", u"00140", u"  Patronal", u"00", u"", u"VA", u""},
    {37, u"1210.46", u"00150", u" Compens Financ. entre Regimes Previd.", u"38", u"", u"VA", u""},
    {38, u"972", u"00160", u" Dedução da Receita para Formação do FUNDEB", u"39", u"D", u"VA", u""},
};

const Linha Liquida = {45, u"9030", u"00200", u"RECEITA CORRENTE LÍQUIDA (I)-(II)", u"44", u"T3", u"TI", u"1+30-"};

// The loop makes the columns BIM1 to BIM6. `LINHAS_PADRAO_TOT` builds the same names with a loop
// of its own, so both must keep the same range.
const LayoutArmazem &CamposTot()
{
    static const LayoutArmazem campos = [] {
        LayoutArmazem c{Campo(QStringLiteral("ANO"), FieldType::Integer), Campo(QStringLiteral("NOME"), FieldType::String, 40)};
        for (int b = 1; b <= 6; ++b) c.push_back(Campo(QStringLiteral("BIM%1").arg(b), FieldType::Currency));
        c.push_back(Campo(QStringLiteral("SALD_ANT"), FieldType::Currency));
        return c;
    }();
    return campos;
}

const LayoutArmazem &CamposConf()
{
    static const LayoutArmazem campos{
        Campo(QStringLiteral("CODRE"), FieldType::String, 13),      Campo(QStringLiteral("RECUR"), FieldType::String, 5),
        Campo(QStringLiteral("NOCAT"), FieldType::String, 55),      Campo(QStringLiteral("SEQ"), FieldType::Integer),
        Campo(QStringLiteral("TIPO"), FieldType::String, 2),        Campo(QStringLiteral("TOTAL"), FieldType::String, 2),
        Campo(QStringLiteral("TPEM"), FieldType::String, 2),        Campo(QStringLiteral("CALCULO"), FieldType::String, 80),
        Campo(QStringLiteral("FILTRO"), FieldType::String, 255),    Campo(QStringLiteral("FILTROANT"), FieldType::String, 255),
        Campo(QStringLiteral("LINHAMA"), FieldType::Integer)};
    return campos;
}

// The first three columns have the sizes they have in `CamposConf`, so text copied from there
// fits. SEQ, TIPO, TPEM and CALCULO, which `LINHAS_PADRAO_DADOS` also writes, come in through
// `AdicionaCamposMensais`.
const LayoutArmazem &CamposDados()
{
    static const LayoutArmazem campos = [] {
        LayoutArmazem c{Campo(QStringLiteral("CODRE"), FieldType::String, 13),
                        Campo(QStringLiteral("RECUR"), FieldType::String, 5),
                        Campo(QStringLiteral("NOCAT"), FieldType::String, 55)};
        armazem::AdicionaCamposMensais(c, FieldType::Integer);
        c.push_back(Campo(QStringLiteral("TOTAL"), FieldType::Currency));
        c.push_back(Campo(QStringLiteral("PREV_ATUAL"), FieldType::Currency));
        return c;
    }();
    return campos;
}

// The revenue-code condition kept with a value line (nothing reads it back).
QString filtroDe(const Linha &l)
{
    // Without the trim, the blanks of a padded code would become part of the condition, and "1210"
    // followed by six blanks would not match 1210.29.
    const QString codre = QString::fromUtf16(l.codre).trimmed();
    if (codre.isEmpty() || QString::fromUtf16(l.tpem) != QLatin1String("VA")) return {};
    return QStringLiteral("CODRE LIKE '%1%'").arg(codre);
}

void insere(ClientDataSet &ds, const Linha &l)
{
    INSERE_LINHA_CONF(ds, QString::fromUtf16(l.codre), QString::fromUtf16(l.recur), QString::fromUtf16(l.nocat),
                      l.seq, QString::fromUtf16(l.tipo), QString::fromUtf16(l.total), QString::fromUtf16(l.tpem),
                      QString::fromUtf16(l.calculo), filtroDe(l));
}

}  // namespace

void CRIA_ARQUIVO_TOT(ClientDataSet &ds, const QString &pasta, int exercicio)
{
    const QString caminho = armazem::Caminho(pasta, QLatin1String(ArquivoTot));
    armazem::CriaSeFaltar(ds, caminho, CamposTot());
    LINHAS_PADRAO_TOT(ds, caminho, exercicio);
}

void LINHAS_PADRAO_TOT(ClientDataSet &ds, const QString &caminho, int exercicio)
{
    armazem::Guarda(ds, [&] {
        armazem::LinhasPadrao(ds, caminho, [&] {
            // An `exercicio` of 2024 gives a row for 2023 and then one for 2024, both with zero in
            // all seven amounts.
            for (int ano : {exercicio - 1, exercicio}) {
                armazem::InsereLinha(ds, CamposTot(), {}, {}, [&] {
                    ds.FieldByName(QStringLiteral("ANO")).SetAsInteger(ano);
                    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("TOTAL RECEITA CORRENTE LIQUIDA"));
                    for (int b = 1; b <= 6; ++b) ds.FieldByName(QStringLiteral("BIM%1").arg(b)).SetAsCurrency({});
                    ds.FieldByName(QStringLiteral("SALD_ANT")).SetAsCurrency({});
                });
            }
        });
    });
}

void CRIA_ARQUIVO_CONF(ClientDataSet &ds, const QString &pasta, const QString &uf, bool temPatronal)
{
    armazem::CriaSeFaltar(ds, armazem::Caminho(pasta, QLatin1String(ArquivoConf)), CamposConf());
    LINHAS_PADRAO_CONF(ds, pasta, uf, temPatronal);
}

void LINHAS_PADRAO_CONF(ClientDataSet &ds, const QString &pasta, const QString &uf, bool temPatronal)
{
    // `uf` is compared exactly as passed, so lower case or added blanks would select the third set
    // of deductions.
    const bool pr = uf == QLatin1String("PR"), ms = uf == QLatin1String("MS");
    armazem::LinhasPadrao(ds, armazem::Caminho(pasta, QLatin1String(ArquivoConf)), [&] {
        ds.EmptyDataSet();
        for (const Linha &l : Receitas)
            if (l.seq != 23 || pr) insere(ds, l);
        if (pr) {
            for (const Linha &l : DeducoesPR) insere(ds, l);
        } else if (ms) {
            for (const Linha &l : DeducoesMS) insere(ds, l);
        } else {
            for (const Linha &l : DeducoesOutros)
                if (l.seq != 36 || temPatronal) insere(ds, l);
        }
        insere(ds, Liquida);
    });
}

void INSERE_LINHA_CONF(ClientDataSet &ds, const QString &codre, const QString &recur,
                       const QString &nocat, int seq, const QString &tipo, const QString &total,
                       const QString &tpem, const QString &calculo, const QString &filtro)
{
    armazem::InsereLinha(ds, CamposConf(), QStringLiteral("SEQ"), seq, [&] {
        // The Edit state means that a row with this `SEQ` was already stored. Its condition moves
        // to FILTROANT, and this must happen before FILTRO is overwritten by the last assignment
        // below.
        if (ds.State() == DataSetState::Edit)
            ds.FieldByName(QStringLiteral("FILTROANT")).SetAsString(ds.FieldByName(QStringLiteral("FILTRO")).AsString());
        ds.FieldByName(QStringLiteral("CODRE")).SetAsString(codre);
        ds.FieldByName(QStringLiteral("RECUR")).SetAsString(recur);
        ds.FieldByName(QStringLiteral("NOCAT")).SetAsString(nocat);
        ds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        ds.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
        ds.FieldByName(QStringLiteral("TOTAL")).SetAsString(total);
        ds.FieldByName(QStringLiteral("TPEM")).SetAsString(tpem);
        ds.FieldByName(QStringLiteral("CALCULO")).SetAsString(calculo);
        ds.FieldByName(QStringLiteral("FILTRO")).SetAsString(filtro);
    });
}

void CRIA_ARQUIVO_DADOS(ClientDataSet &ds, const QString &pasta)
{
    armazem::CriaSeFaltar(ds, armazem::Caminho(pasta, QLatin1String(ArquivoDados)), CamposDados());
    LINHAS_PADRAO_DADOS(ds, pasta);
}

// Brings the lines of the configuration file in the same folder into the data table. Unlike the
// configuration, `ds` is not emptied here, because it also holds figures that the configuration
// could not restore.
void LINHAS_PADRAO_DADOS(ClientDataSet &ds, const QString &pasta)
{
    // Copied by name, so each of these must exist in both layouts. The amounts and TOTAL are not
    // in the list, and the copy therefore does not overwrite them.
    static const QStringList copiados{QStringLiteral("CODRE"), QStringLiteral("RECUR"), QStringLiteral("NOCAT"),
                                      QStringLiteral("TIPO"),  QStringLiteral("TPEM"),  QStringLiteral("SEQ"),
                                      QStringLiteral("CALCULO")};
    const QString caminho = armazem::Caminho(pasta, QLatin1String(ArquivoDados));
    ds.SetFileName(caminho);  // the file the message names, whatever fails first
    armazem::Guarda(ds, [&] {
        armazem::LinhasPadrao(ds, caminho, [&] {
            // The configuration is read from disk into a dataset of its own on each call, so lines
            // changed there reach the data table at the next seeding.
            ClientDataSet conf;
            conf.LoadFromFile(armazem::Caminho(pasta, QLatin1String(ArquivoConf)));
            // Goes through the lines in the order of the file; a configuration without rows adds
            // nothing.
            for (conf.First(); !conf.Eof(); conf.Next()) {
                armazem::InsereLinha(ds, CamposDados(), QStringLiteral("SEQ"),
                                     conf.FieldByName(QStringLiteral("SEQ")).AsInteger(), [&] {
                                         for (const auto &campo : copiados)
                                             ds.FieldByName(campo).SetValue(conf.FieldByName(campo).Value());
                                     });
            }
        });
    });
}

}  // namespace q582::Anexo3_RCL_Q204
