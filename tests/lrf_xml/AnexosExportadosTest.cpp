// Annexes II, V and VII printed in the export window's mode on the demo municipality at the
// year's end: the data files the reports leave are the ones the export reads.
#include "lrf_xml/ConstrutoresLrf.h"

#include "figures/Anexo7_RP_Q457.h"
#include "lrf_xml/ModelosDemonstracaoMs.h"
#include "lrf_xml/UDmMs.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo05/UQuadroV_577.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

class AnexosExportados : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        executa("UPDATE CADCLI SET EST = 'MS', TRANSP_WEB = 'N'");
    }

    // The year-end bimonthly file from the data files the print run left, through the
    // stand-in templates (it must pass the schema); then the builder's own linhas.
    QStringList exporta(const ConstrutorLrf &c, DocumentoXml &doc)
    {
        EscreveModelosDemonstracaoMs(p.modelos());
        tdmms.TipoPER = u"BIM"_s;
        tdmms.TipoREF = u"6"_s;
        tdmms.CaminhoXML = p.saida();
        const ResultadoLrf r = GeraArquivoLrf(tdmms, {p.modelos(), RetornaCaminho(u"D"_s)});
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        QFile f(r.arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_ESQUEMA_LRF(f.readAll());
        return teste::RodaConstrutor(tdmms, {p.modelos(), RetornaCaminho(u"D"_s)}, c, &doc);
    }

    teste::PastasTeste p;
};

}  // namespace

// Annex II: every subfunction of both blocks with its codes and ten colunas.
TEST_F(AnexosExportados, AnexoIINoSextoBimestre)
{
    {
        Anexo02 anexo(*dm);
        anexo.Tag = 1;
        anexo.FormCreate();
        anexo.FormShow();
        anexo.combomesChange(5);
        ASSERT_TRUE(anexo.Executa());
    }
    ASSERT_TRUE(tdmms.FazAnexoII);
    DocumentoXml doc;
    exporta(XML_RREO_ANX2(), doc);
    const QList<ElementoXml> linhas = doc.Raiz().Filho(u"anexo"_s).Filho(u"grupo"_s).Filhos(u"linha"_s);
    ASSERT_FALSE(linhas.isEmpty());
    // The intra-budget block first; a subfunction is never its function's code alone.
    EXPECT_EQ(linhas.first().Filho(u"tipofuncao"_s).Texto(), u"1"_s);
    EXPECT_EQ(linhas.last().Filho(u"tipofuncao"_s).Texto(), u"2"_s);
    for (const ElementoXml &l : linhas) {
        EXPECT_EQ(l.Filhos(u"coluna"_s).size(), 10);
        EXPECT_NE(l.Filho(u"subfuncao"_s).Texto(), l.Filho(u"funcao"_s).Texto());
        EXPECT_FALSE(l.Filho(u"descricao"_s).Texto().startsWith(u' '));
    }
}

// Annex VII at the year's end: every line of the stand-in template answered, those past
// the result with the unprocessed commitments, the goal as typed in the annex's store.
TEST_F(AnexosExportados, AnexoVIINoSextoBimestreComAMetaDigitada)
{
    {
        Anexo07 anexo(*dm);
        anexo.Tag = 1;
        anexo.FormCreate();
        anexo.FormShow();
        anexo.combomesIndice = 5;
        ASSERT_TRUE(anexo.Executa());
    }
    ASSERT_TRUE(tdmms.FazAnexoVII);
    {
        ClientDataSet loja;
        loja.LoadFromFile(Anexo07::ArquivoLoja());
        ASSERT_TRUE(loja.Locate(u"SEQ"_s, 100));
        loja.Edit();
        loja.FieldByName(u"VALOR01"_s).SetAsFloat(1500000.25);
        Anexo7_RP_Q457::MarcaMetaEmReais(loja);  // typed in reais, as the goal panel keeps it
        loja.Post();
        loja.MergeChangeLog();
        loja.SaveToFile(Anexo07::ArquivoLoja());
    }
    DocumentoXml doc;
    const QStringList linhas = exporta(XML_RREO_ANX7(), doc);
    ASSERT_EQ(linhas.size(), 56);
    EXPECT_NE(linhas.at(0), u"g1/1: 0 0 0 0"_s);
    EXPECT_EQ(linhas.at(16), u"g1/17: 0.00 0.00 0.00 0.00"_s);
    EXPECT_EQ(linhas.at(55), u"g1/56: 1500000.25"_s);
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(linhas.at(i).count(u' '), i < 37 ? 4 : 6) << linhas.at(i).toStdString();
}

// Annex V: the commitment lines with their seven colunas, the balance lines with three.
TEST_F(AnexosExportados, AnexoVNoSextoBimestre)
{
    {
        Anexo05 anexo(*dm);
        anexo.Tag = 1;
        anexo.varMes = 5;
        anexo.FormCreate();
        anexo.FormShow();
        anexo.combomesChange(5);
        ASSERT_TRUE(anexo.Executa());
    }
    ASSERT_TRUE(tdmms.FazAnexoV);
    DocumentoXml doc;
    const QStringList linhas = exporta(XML_RREO_ANX5(), doc);
    ASSERT_EQ(linhas.size(), 86);
    for (int i = 0; i < 86; ++i) {
        const int n = i + 1;
        const int colunas = n == 56 ? 1 : n >= 57 && n <= 60 ? 3 : n >= 28 && n <= 46 ? 7 : 5;
        EXPECT_EQ(linhas.at(i).count(u' '), colunas) << linhas.at(i).toStdString();
    }
    // The demo's pension regime shows in revenue, expenditure and the balance lines.
    for (int n : {1, 28, 56, 58})
        EXPECT_TRUE(linhas.at(n - 1).contains(QRegularExpression(u" [1-9]"_s))) << linhas.at(n - 1).toStdString();
}
