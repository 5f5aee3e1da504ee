// The whole road of the bimonthly export on the demo municipality: annex I printed in the
// export window's mode leaves its data files and its flag; the export then writes them into
// the court's file through the stand-in template.
#include "lrf_xml/ConstrutoresLrf.h"
#include "lrf_xml/ModelosDemonstracaoMs.h"
#include "lrf_xml/UDmMs.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/anexo01/UnitRel01.h"
#include "lrf_xml/TransparenciaMS.h"
#include "rreo/RegistroRREO.h"
#include "shell/JanelaAnexo.h"
#include "shell/RegistroJanelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

class AnexoIExportado : public teste::ExecucaoAnexoTeste {};

}  // namespace

TEST_F(AnexoIExportado, PrimeiroBimestreDoMunicipioDeDemonstracao)
{
    executa("UPDATE CADCLI SET EST = 'MS', TRANSP_WEB = 'N'");
    {
        Anexo01 anexo(*dm);
        anexo.Tag = 1;
        anexo.varMes = 0;
        anexo.FormCreate();
        anexo.FormShow();
        ASSERT_TRUE(anexo.Executa());
    }
    ASSERT_TRUE(tdmms.FazAnexoI);

    teste::PastasTeste p;
    EscreveModelosDemonstracaoMs(p.modelos());
    tdmms.TipoPER = u"BIM"_s;
    tdmms.TipoREF = u"1"_s;
    tdmms.CaminhoXML = p.saida();
    const ResultadoLrf r = GeraArquivoLrf(tdmms, {p.modelos(), RetornaCaminho(u"D"_s)});
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_ESQUEMA_LRF(bytes);

    DocumentoXml doc;
    lrf::Lrf raiz(doc);
    ExecucaoLrf(tdmms, {p.modelos(), RetornaCaminho(u"D"_s)}, XML_RREO_ANX1()).Executa(raiz);
    const QStringList linhas = teste::ColunasDoDocumento(raiz.Elemento());
    // Revenue line 1 (revenue except intra-budget) carries the period's figures; every
    // expenditure line its nine colunas.
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.first().startsWith(u"g1/1: "_s));
    EXPECT_NE(linhas.first(), u"g1/1: 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s);
    for (const QString &l : linhas) {
        if (l.startsWith(u"g2/"_s)) {
            EXPECT_EQ(l.count(u' '), 9) << l.toStdString();
        }
    }
}

// A link opens the registered report window in its export mode: the reference period
// fixed, "Exportar arquivo LRF MS" ticked and locked.
TEST_F(AnexoIExportado, LinkAbreAJanelaRegistradaNoModoDeExportacao)
{
    RegistraJanelasRREO(*dm);
    struct Visto {
        bool achou = false;
        QString periodo;
        bool periodoHabilitado = true, exporta = false, exportaHabilitado = true;
    } visto;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&visto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *janela = qobject_cast<JanelaAnexo *>(w);
            if (!janela || !janela->isVisible()) continue;
            visto = {true, janela->combomes->currentText(), janela->combomes->isEnabled(), janela->ckms->isChecked(),
                     janela->ckms->isEnabled()};
            janela->reject();
        }
    });
    espera.start(10);
    TransparenciaMS logica(tdmms, estado,
                           {[](const QString &form, const PreparoJanela &p) { return AbreJanelaRelatorio(form, p); },
                            [](const QString &form) { return RegistroJanelas::registrada(form); },
                            {}, {}, {}});
    logica.FormShow();
    logica.ComboREFChange(3);
    logica.LabAnexoClick(1);  // Anexo II
    ASSERT_TRUE(visto.achou);
    EXPECT_TRUE(visto.periodo.startsWith(u"4 - Julho"_s)) << visto.periodo.toStdString();
    EXPECT_FALSE(visto.periodoHabilitado);
    EXPECT_TRUE(visto.exporta);
    EXPECT_FALSE(visto.exportaHabilitado);
    EXPECT_TRUE(logica.link(1).vermelho);
    for (const char *f : {"Form01", "Form02", "Form03", "FrmparamRCL", "Form06", "Form07"})
        RegistroJanelas::registra(QString::fromLatin1(f), {});
}
