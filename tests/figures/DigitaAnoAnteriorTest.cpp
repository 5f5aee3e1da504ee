// The previous year's figures typed into the annex stores, without the window: the
// lists by entity, each item's store and grid, "Ok" and "Cancela", seeding, entity codes
// and the stores that must not be touched.
#include "figures/DigitaAnoAnterior.h"

#include "figures/Anexo1_DP_Q913.h"
#include "figures/ArquivoAnexo.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace q582;

namespace {

const QString kPrefeitura = QStringLiteral("1  -  PREFEITURA MUNICIPAL DE VILA QUIMERA");

class DigitaTeste : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        teste::InstalacaoTeste::SetUp();
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        pasta = RetornaCaminho(QStringLiteral("D"));
        digita = std::make_unique<DigitaAnoAnterior>(*dm);
    }
    void TearDown() override
    {
        digita.reset();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    QString arquivo(const QString &nome) const { return armazem::Caminho(pasta, nome); }
    // Opens item `item` for the previous exercise (the entity for item 0).
    void abre(ItemDigita item, const QString &entidade = kPrefeitura)
    {
        digita->FormShow();
        digita->cmbAnexosChange(int(item));
        ASSERT_TRUE(digita->cmbAnoChange(digita->Anos().front(), entidade));
    }
    // The grid column of a field: -1 when the field has none.
    int coluna(const QString &campo) const
    {
        for (int c = 0; c < digita->Grade.columnCount(); ++c)
            if (digita->Grade.FieldAt(c)->FieldName() == campo) return c;
        return -1;
    }
    // "title|shown|editable" of a field's column.
    QString descreve(const QString &campo) const
    {
        const int c = coluna(campo);
        if (c < 0) return QStringLiteral("sem coluna");
        const DataSetGridModel &g = digita->Grade;
        return g.headerData(c, Qt::Horizontal).toString() + '|' + (g.ColumnShown(c) ? "visível" : "oculta") + '|' +
               (g.flags(g.index(0, c)) & Qt::ItemIsEditable ? "editável" : "fixa");
    }
    bool digitaValor(int seq, const QString &campo, const QString &texto)
    {
        ClientDataSet &d = digita->cdsDados;
        EXPECT_TRUE(d.Locate(QStringLiteral("SEQ"), seq)) << seq;
        return digita->Grade.setData(digita->Grade.index(d.RecNo() - 1, coluna(campo)), texto);
    }
    // A line's value in the store file as it is on disk.
    QString valorNoArquivo(const QString &nome, int seq, const QString &campo)
    {
        ClientDataSet ds;
        ds.LoadFromFile(arquivo(nome));
        return ds.Locate(QStringLiteral("SEQ"), seq) ? ds.FieldByName(campo).AsString() : QStringLiteral("sem linha");
    }

    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    QString pasta;
    std::unique_ptr<DigitaAnoAnterior> digita;
};

}  // namespace

TEST_F(DigitaTeste, ListsTheAnnexesOfTheEntityAndCreatesTheMissingStores)
{
    struct Caso {
        const char *camara;
        QStringList anexos;
    } casos[] = {
        {"", {QStringLiteral("I   - Despesa com Pessoal  (Q.582)"), QStringLiteral("III - Receita corrente Líquida  (Q.582)"),
              QStringLiteral("V   - Receita e Despesa Previdenciárias (Q.582)"),
              QStringLiteral("VII - Resultado Primário  (Q.582)")}},
        {"2", {QStringLiteral(" I    -   Despesa com Pessoal  (Q913)")}},
    };
    for (const Caso &c : casos) {
        estado.EMPRESA_CAMARA = QString::fromLatin1(c.camara);
        digita->FormShow();
        EXPECT_EQ(digita->Anexos(), c.anexos) << c.camara;
        EXPECT_EQ(digita->Legislativa(), !estado.EMPRESA_CAMARA.isEmpty());
    }
    EXPECT_EQ(digita->Entidades().value(0), kPrefeitura);
    EXPECT_EQ(digita->Entidades().value(1), QStringLiteral("2  -  CÂMARA MUNICIPAL DE VILA QUIMERA"));
    EXPECT_EQ(digita->Anos(), QStringList{QStringLiteral("2025")});
    for (const char *nome : {"ANX3_RCL_Q582_CONF.XML", "ANX7_RP_Q168.XML", "ANX1_DP_Q582_DADOS.XML", "ANX5_PREV_Q168.XML"})
        EXPECT_TRUE(QFileInfo::exists(arquivo(QLatin1String(nome)))) << nome;
    // Only missing files are created: what was typed in an existing one stays.
    estado.EMPRESA_CAMARA.clear();
    digita->FormShow();
    digita->cmbAnexosChange(3);
    ASSERT_TRUE(digita->cmbAnoChange(QStringLiteral("2025"), {}));
    ASSERT_TRUE(digitaValor(1, QStringLiteral("VALOR01"), QStringLiteral("77")));
    digita->btncancelClick();
    digita->FormShow();
    EXPECT_EQ(valorNoArquivo(QStringLiteral("ANX7_RP_Q168.XML"), 1, QStringLiteral("VALOR01")), QStringLiteral("77"));
}

// Each item opens its store with its filter, and its month columns by field name.
TEST_F(DigitaTeste, EachItemOpensItsStoreWithItsFilterAndItsMonthColumns)
{
    struct Caso {
        ItemDigita item;
        const char *arquivo, *filtro;
        QStringList colunas;  // "FIELD:title|shown|editable"
        const char *campo;    // a line the filter shows or hides
        QVariant chave;
        bool mostrada;
    } casos[] = {
        {ItemDigita::Pessoal, "ANX1_DP_Q582_DADOS1.XML", "SEQ < 30",
         {"NOCAT:DESCRIÇÃO|visível|fixa", "SEQ:LINHA|visível|fixa", "CALCULO:CÁLCULO|visível|fixa",
          "VALOR01:JANEIRO|visível|editável", "VALOR12:DEZEMBRO|visível|editável", "VALOR13:sem coluna",
          "TOTAL:TOTAL\n(ÚLTIMOS 12 MESES)|visível|fixa", "PREV_ATUAL:PREVISÃO\nATUALIZADA|visível|editável",
          "RESTOS:RESTOS A PAGAR\nNÃO PROCESSADOS|visível|editável", "EXPORTAR:EXPORTAR|oculta|fixa",
          "LINHAMA:LINHAMA|oculta|fixa"},
         "SEQ", 30, false},
        {ItemDigita::ReceitaCorrenteLiquida, "ANX3_RCL_Q582_Dados.XML", "",
         {"NOCAT:DESCRIÇÃO|visível|fixa", "SEQ:LINHA|visível|fixa", "CALCULO:CÁLCULO|visível|editável",
          "TIPO:LINHA DA\nPLANILHA|visível|fixa", "TPEM:TIPO DA\nLINHA|visível|fixa",
          "VALOR01:JANEIRO|visível|editável", "VALOR12:DEZEMBRO|visível|editável", "VALOR24:sem coluna",
          "CODRE:CODRE|oculta|fixa", "TOTAL:TOTAL\n(ÚLTIMOS 12 MESES)|visível|fixa",
          "PREV_ATUAL:PREVISÃO\nATUALIZADA|visível|fixa"},
         "SEQ", 45, true},
        {ItemDigita::Previdencia, "ANX5_PREV_Q316.XML", "",
         {"NOCAT:DESCRIÇÃO|visível|fixa", "SEQ:LINHA|visível|fixa", "TPEM:TIPO DA\nLINHA|oculta|fixa",
          "CALCULO:CÁLCULO|visível|fixa",
          "VALOR01:1º BIM|visível|editável", "VALOR06:6º BIM|visível|editável"},
         "SEQ", 113, true},
        {ItemDigita::ResultadoPrimario, "ANX7_RP_Q168.XML", "NORDE<>'M'",
         {"SEQ:LINHA|visível|fixa", "VALOR01:JANEIRO|visível|editável", "VALOR13:sem coluna", "NORDE:NATUREZA|visível|fixa"},
         "NORDE", QStringLiteral("M"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        abre(c.item);
        ClientDataSet &d = digita->cdsDados;
        EXPECT_EQ(QFileInfo(d.FileName()).fileName(), QLatin1String(c.arquivo));
        EXPECT_EQ(d.Filter(), QLatin1String(c.filtro));
        EXPECT_EQ(d.IndexName(), QStringLiteral("INDICE"));
        for (const QString &esperado : c.colunas) {
            const QString campo = esperado.section(':', 0, 0);
            EXPECT_EQ(campo + ':' + descreve(campo), esperado);
        }
        EXPECT_EQ(d.Locate(QLatin1String(c.campo), c.chave), c.mostrada);
        digita->btncancelClick();
    }
}

// A personnel file written before `EXPORTAR` existed gets the column at its end when it
// is reseeded: the months keep their titles.
TEST_F(DigitaTeste, AMigratedPersonnelFileShowsTheSameColumns)
{
    digita->FormShow();
    const QString caminho = arquivo(QStringLiteral("ANX1_DP_Q582_DADOS1.XML"));
    {
        ClientDataSet velho;
        Anexo1_DP_Q913::CRIA_ARQUIVO(velho, pasta, QStringLiteral("1"), QLatin1String(Anexo1_DP_Q913::BaseDados), {});
        velho.LoadFromFile(caminho);
        ClientDataSet semExportar;
        auto defs = velho.FieldDefs().list();
        defs.erase(std::remove_if(defs.begin(), defs.end(), [](const FieldDef &d) { return d.name == "EXPORTAR"; }),
                   defs.end());
        semExportar.FieldDefs().assign(defs);
        semExportar.CreateDataSet();
        semExportar.AppendRecord({QStringLiteral("210"), QStringLiteral("00020"), QStringLiteral("   Pessoal Ativo"), 2});
        semExportar.SaveToFile(caminho);
        Anexo1_DP_Q913::LINHAS_PADRAO(velho, caminho, QStringLiteral("1"), {});  // what the RGF window does
        velho.LoadFromFile(caminho);
        ASSERT_EQ(velho.FieldNames().last(), QStringLiteral("EXPORTAR"));
    }
    digita->cmbAnexosChange(0);
    ASSERT_TRUE(digita->cmbAnoChange(QStringLiteral("2025"), kPrefeitura));
    for (const char *esperado : {"VALOR01:JANEIRO|visível|editável", "VALOR12:DEZEMBRO|visível|editável",
                                 "EXPORTAR:EXPORTAR|oculta|fixa", "CALCULO:CÁLCULO|visível|fixa",
                                 "TOTAL:TOTAL\n(ÚLTIMOS 12 MESES)|visível|fixa"}) {
        const QString campo = QString::fromUtf8(esperado).section(':', 0, 0);
        EXPECT_EQ(campo + ':' + descreve(campo), QString::fromUtf8(esperado));
    }
}

// One "Ok" settles totals of totals: the net current revenue (line 45) is the current
// revenue (title line 1) less the deductions (title line 30), both fed by value lines.
TEST_F(DigitaTeste, OkSavesAndEvaluatesTheValueThenTheTitlePass)
{
    abre(ItemDigita::ReceitaCorrenteLiquida);
    EXPECT_TRUE(digitaValor(3, QStringLiteral("VALOR01"), QStringLiteral("1000,50")));  // IPTU
    EXPECT_TRUE(digitaValor(4, QStringLiteral("VALOR01"), QStringLiteral("200")));      // ISS
    EXPECT_TRUE(digitaValor(35, QStringLiteral("VALOR01"), QStringLiteral("100")));     // servants' contribution
    digita->btnokClick();
    EXPECT_FALSE(digita->cdsDados.Active());
    const QString dados = QStringLiteral("ANX3_RCL_Q582_Dados.XML");
    EXPECT_EQ(valorNoArquivo(dados, 2, QStringLiteral("VALOR01")), QStringLiteral("1200,5"));
    EXPECT_EQ(valorNoArquivo(dados, 34, QStringLiteral("VALOR01")), QStringLiteral("100"));
    EXPECT_EQ(valorNoArquivo(dados, 1, QStringLiteral("VALOR01")), QStringLiteral("1200,5"));
    EXPECT_EQ(valorNoArquivo(dados, 45, QStringLiteral("VALOR01")), QStringLiteral("1100,5"));

    // Annex V evaluates its six bimesters.
    abre(ItemDigita::Previdencia);
    const int total = 60;  // "TOTAL DOS APORTES PARA O EPPS": 62+63+64+66+67+68+
    EXPECT_TRUE(digitaValor(62, QStringLiteral("VALOR06"), QStringLiteral("10")));
    EXPECT_TRUE(digitaValor(68, QStringLiteral("VALOR06"), QStringLiteral("5")));
    digita->btnokClick();
    EXPECT_EQ(valorNoArquivo(QStringLiteral("ANX5_PREV_Q316.XML"), total, QStringLiteral("VALOR06")), QStringLiteral("15"));
}

TEST_F(DigitaTeste, AFormulaThatCannotBeReadStopsBeforeTheTitlePass)
{
    abre(ItemDigita::ReceitaCorrenteLiquida);
    EXPECT_TRUE(digitaValor(3, QStringLiteral("VALOR01"), QStringLiteral("10")));
    EXPECT_TRUE(digitaValor(13, QStringLiteral("CALCULO"), QStringLiteral("14+X+")));
    EXPECT_THROW(digita->btnokClick(), DataSetError);
    const QString dados = QStringLiteral("ANX3_RCL_Q582_Dados.XML");
    EXPECT_EQ(valorNoArquivo(dados, 3, QStringLiteral("VALOR01")), QStringLiteral("10"));  // typed, saved
    EXPECT_EQ(valorNoArquivo(dados, 2, QStringLiteral("VALOR01")), QStringLiteral("10"));  // evaluated before it
    EXPECT_EQ(valorNoArquivo(dados, 45, QStringLiteral("VALOR01")), QString());           // no title pass
    digita->btncancelClick();  // back to the choice
    EXPECT_FALSE(digita->cdsDados.Active());
}

TEST_F(DigitaTeste, CancelaDropsOnlyTheEditInProgress)
{
    abre(ItemDigita::ResultadoPrimario);
    EXPECT_TRUE(digitaValor(1, QStringLiteral("VALOR02"), QStringLiteral("33")));
    ClientDataSet &d = digita->cdsDados;
    ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), 2));
    d.Edit();
    d.FieldByName(QStringLiteral("VALOR02")).SetAsString(QStringLiteral("44"));
    digita->btncancelClick();
    EXPECT_EQ(valorNoArquivo(QStringLiteral("ANX7_RP_Q168.XML"), 1, QStringLiteral("VALOR02")), QStringLiteral("33"));
    EXPECT_EQ(valorNoArquivo(QStringLiteral("ANX7_RP_Q168.XML"), 2, QStringLiteral("VALOR02")), QString());
}

// Two users on one store (two modules on the shared folder): "Ok" over a store the other
// saved since it was opened writes nothing and asks, naming the file. "Continuar editando"
// keeps the window as it was, with what was typed; "Recarregar" shows the store as the
// other left it, for the figure to be typed again and saved beside the other's.
TEST_F(DigitaTeste, OkOverAStoreAnotherUserSavedAsksToReloadOrKeepEditing)
{
    const QString loja = QStringLiteral("ANX7_RP_Q168.XML");
    abre(ItemDigita::ResultadoPrimario);
    DigitaAnoAnterior outro(*dm);
    outro.FormShow();
    outro.cmbAnexosChange(int(ItemDigita::ResultadoPrimario));
    ASSERT_TRUE(outro.cmbAnoChange(outro.Anos().front(), kPrefeitura));
    const int valor02 = coluna(QStringLiteral("VALOR02"));
    // FPM and ICMS: typed lines, summed by line 14 on each "Ok".

    EXPECT_TRUE(digitaValor(15, QStringLiteral("VALOR02"), QStringLiteral("11")));
    ASSERT_TRUE(outro.cdsDados.Locate(QStringLiteral("SEQ"), 16));
    ASSERT_TRUE(outro.Grade.setData(outro.Grade.index(outro.cdsDados.RecNo() - 1, valor02), QStringLiteral("22")));
    outro.btnokClick();
    ASSERT_TRUE(dialogos.mostrados.empty());

    dialogos.responde(BotaoNao);
    EXPECT_THROW(digita->btnokClick(), AbortoSilencioso);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(
        QStringLiteral(u"O arquivo \"%1\" foi alterado por outro usuário").arg(arquivo(loja))))
        << dialogos.mostrados[0].texto.toStdString();
    EXPECT_EQ(dialogos.mostrados[0].legendas, QStringList({"Recarregar", "Continuar editando"}));
    ClientDataSet &d = digita->cdsDados;
    ASSERT_TRUE(d.Active());
    ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), 15));
    EXPECT_EQ(d.FieldByName(QStringLiteral("VALOR02")).AsString(), QStringLiteral("11"));
    EXPECT_EQ(valorNoArquivo(loja, 15, QStringLiteral("VALOR02")), QString());
    EXPECT_EQ(valorNoArquivo(loja, 16, QStringLiteral("VALOR02")), QStringLiteral("22"));

    dialogos.responde(BotaoSim);
    EXPECT_THROW(digita->btnokClick(), AbortoSilencioso);
    ASSERT_TRUE(d.Active());
    ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), 15));
    EXPECT_EQ(d.FieldByName(QStringLiteral("VALOR02")).AsString(), QString());
    ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), 16));
    EXPECT_EQ(d.FieldByName(QStringLiteral("VALOR02")).AsString(), QStringLiteral("22"));
    EXPECT_EQ(descreve(QStringLiteral("VALOR02")), QStringLiteral("FEVEREIRO|visível|editável"));  // the grid as before

    EXPECT_TRUE(digitaValor(15, QStringLiteral("VALOR02"), QStringLiteral("11")));
    digita->btnokClick();
    EXPECT_FALSE(d.Active());
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(valorNoArquivo(loja, 15, QStringLiteral("VALOR02")), QStringLiteral("11"));
    EXPECT_EQ(valorNoArquivo(loja, 16, QStringLiteral("VALOR02")), QStringLiteral("22"));
    EXPECT_EQ(valorNoArquivo(loja, 14, QStringLiteral("VALOR02")), QStringLiteral("33"));
}

TEST_F(DigitaTeste, AnExistingEmptyStoreOfEveryItemIsSeeded)
{
    digita->FormShow();
    for (const ItemDigita item : {ItemDigita::Pessoal, ItemDigita::ReceitaCorrenteLiquida, ItemDigita::Previdencia,
                                  ItemDigita::ResultadoPrimario}) {
        const QString nome = DigitaAnoAnterior::ArquivoItem(item, QStringLiteral("1"));
        SCOPED_TRACE(nome.toStdString());
        abre(item);  // created with its lines; now emptied
        digita->btncancelClick();
        {
            ClientDataSet ds;
            ds.LoadFromFile(arquivo(nome));
            ds.EmptyDataSet();
            ds.SaveToFile(arquivo(nome));
        }
        abre(item);
        EXPECT_GT(digita->cdsDados.RecordCount(), 5);
        digita->btncancelClick();
    }
}

TEST_F(DigitaTeste, ThePersonnelStoreIsNamedByTheWholeEntityCode)
{
    EXPECT_EQ(DigitaAnoAnterior::CodigoEntidade(kPrefeitura), QStringLiteral("1"));
    db::Query(dm->Conexao, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1234, "
                                          "'CONSÓRCIO INTERMUNICIPAL DE SAÚDE', 5)")).execute();
    digita->FormShow();
    const QString consorcio = QStringLiteral("1234  -  CONSÓRCIO INTERMUNICIPAL DE SAÚDE");
    ASSERT_TRUE(digita->Entidades().contains(consorcio));
    for (const QString &entidade : {kPrefeitura, consorcio}) {
        abre(ItemDigita::Pessoal, entidade);
        digita->btncancelClick();
    }
    EXPECT_TRUE(QFileInfo::exists(arquivo(QStringLiteral("ANX1_DP_Q582_DADOS1.XML"))));
    EXPECT_TRUE(QFileInfo::exists(arquivo(QStringLiteral("ANX1_DP_Q582_DADOS1234.XML"))));
    EXPECT_FALSE(QFileInfo::exists(arquivo(QStringLiteral("ANX1_DP_Q582_DADOS123.XML"))));
}

TEST_F(DigitaTeste, RefusesAnnexIWithoutEntityAndAStoreThatCannotBeUsed)
{
    digita->FormShow();
    digita->cmbAnexosChange(0);
    EXPECT_FALSE(digita->cmbAnoChange(QStringLiteral("2025"), {}));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados.back().texto, QStringLiteral("Selecione uma Entidade Antes de Continuar."));
    EXPECT_FALSE(digita->cdsDados.Active());

    // A bimester store of another structure: the store message, the file as it was.
    const QString caminho = arquivo(QStringLiteral("ANX5_PREV_Q316.XML"));
    {
        ClientDataSet estranho;
        estranho.FieldDefs().assign({armazem::Campo(QStringLiteral("SEQ"), FieldType::Integer),
                                     armazem::Campo(QStringLiteral("NOCAT"), FieldType::String, 55)});
        estranho.CreateDataSet();
        estranho.SaveToFile(caminho);
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    digita->cmbAnexosChange(2);
    EXPECT_THROW(digita->cmbAnoChange(QStringLiteral("2025"), {}), AbortoSilencioso);
    EXPECT_EQ(dialogos.mostrados.back().texto, MensagemErroArmazem(caminho));
    EXPECT_FALSE(digita->cdsDados.Active());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();

    // A file that cannot be read: the dataset layer's error, the file left alone.
    QFile rp(arquivo(QStringLiteral("ANX7_RP_Q168.XML")));
    ASSERT_TRUE(rp.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rp.write("<?xml version=\"1.0\"?><DATAPACKET");
    rp.close();
    digita->cmbAnexosChange(3);
    EXPECT_THROW(digita->cmbAnoChange(QStringLiteral("2025"), {}), DataSetError);
    EXPECT_FALSE(digita->cdsDados.Active());
    ASSERT_TRUE(rp.open(QIODevice::ReadOnly));
    EXPECT_EQ(rp.readAll(), QByteArray("<?xml version=\"1.0\"?><DATAPACKET"));
}
