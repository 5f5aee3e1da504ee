// Every report the annex windows print, on the demo installation at the year's last
// period, in reais and in thousands, with the entity's name and the signatures at their
// longest: nothing prints over anything, no text is cut, every page carries its number.
// The pages checked are the ones the preview shows (VerificadorLeiaute on its document).
#include "figures/restos/UFrmRestosVinc.h"
#include "platform/Dialogo.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/VerificadorLeiaute.h"
#include "rgf/RegistroRGF.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"
#include "shell/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace q582;

namespace {

// Answers every question "Não" (nothing exported, nothing recomputed: the report goes
// on) and every message with its only button; keeps the errors shown.
class RespostasDosLeiautes : public ServicoDialogo {
public:
    RespostasDosLeiautes() { ServicoDialogo::instala(this); }
    ~RespostasDosLeiautes() override { ServicoDialogo::instala(nullptr); }
    Botao mostra(const PedidoDialogo &pedido) override
    {
        if (pedido.tipo == TipoDialogo::Erro) erros << pedido.texto;
        vistos << pedido.texto;
        if (pedido.botoes & BotaoNao) return BotaoNao;
        for (unsigned b = 1; b != 0; b <<= 1)
            if (pedido.botoes & b) return static_cast<Botao>(b);
        return BotaoNenhum;
    }
    QStringList erros;
    QStringList vistos;   // every dialog's text, to tell why a run printed nothing
};

// The last period of the window's list, and the unit.
void rodaUltimoPeriodo(ProtocoloAnexo &p, int unidade)
{
    p.FormCreate();
    p.FormShow();
    if (p.periodoRGF) {
        p.OPClick(0);
        p.comboQChange(int(p.comboQItens.size()) - 1);
    } else {
        p.combomesChange(int(p.combomesItens.size()) - 1);
    }
    p.grunidIndice = unidade;
    p.BtnImprimirClick();
}

class LeiautesImpressos : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        estado.USA_PLANO_TCE = QStringLiteral("N");   // the demo's own chart
        // Long names, as a large municipality's are (the entity's in the reports' headings).
        executa("UPDATE TABEMPRESA SET NOME = 'PREFEITURA MUNICIPAL DA ESTÂNCIA TURÍSTICA DE SANTA LUZIA DO NORTE'");
        executa("UPDATE PARAMRELATORIO SET ASSINAR577 = 'S', "
                "NOME1 = 'Maria Aparecida dos Santos Albuquerque Ferreira', CARGO1 = 'Prefeita Municipal', "
                "NOME2 = 'José Carlos de Oliveira Vasconcelos Filho', "
                "CARGO2 = 'Contador Responsável - CRC 1SP000000/O-0', "
                "NOME3 = 'Ana Beatriz Cavalcanti de Moraes Sarmento', "
                "CARGO3 = 'Controladora Interna do Município'");
        // Annex IX refuses the demo's carried commitments until classified ("Restos").
        ClassificaRestosDaDemo();
        dm->cdsPARAM.Close();
        fecha.vista = [this](const report::ReportPreview &p) { documentos.push_back(p.document()); };
    }

    // The errors shown and the failures of every document shown since the last call, ""
    // when none. With Q582_LEIAUTES_PDF naming a folder, each document is also saved
    // there as `nome`.pdf (`nome`-2.pdf, ...), to be looked at.
    QString falhas(const QString &nome)
    {
        QString r = respostas.erros.join(u'\n');
        respostas.erros.clear();
        const QString pastaPdf = qEnvironmentVariable("Q582_LEIAUTES_PDF");
        for (std::size_t i = 0; i < documentos.size(); ++i) {
            const report::Document &d = documentos[i];
            if (!pastaPdf.isEmpty())
                report::writePdf(d, QDir(pastaPdf).filePath(nome + (i ? QStringLiteral("-%1").arg(i + 1) : QString()) +
                                                            QStringLiteral(".pdf")));
            EXPECT_FALSE(d.pages.empty());
            const QString f = report::VerificadorLeiaute::relata(verificador.verifica(d));
            if (!f.isEmpty()) r += (r.isEmpty() ? QString() : QStringLiteral("\n")) + f;
        }
        documentos.clear();
        return r;
    }

    // Annex III at the year's end: the RCL the RGF annexes read; its pages are not kept.
    void rodaRCL()
    {
        RegistraJanelasRREO(*dm);
        std::unique_ptr<QWidget> w(RegistroJanelas::cria(QStringLiteral("Form03"), nullptr));
        rodaUltimoPeriodo(dynamic_cast<JanelaAnexo &>(*w).protocolo(), 0);
        documentos.clear();
    }

    RespostasDosLeiautes respostas;
    report::VerificadorLeiaute verificador;
    std::vector<report::Document> documentos;
};

TEST_F(LeiautesImpressos, EveryAnnexReportInBothUnits)
{
    RegistraJanelasRREO(*dm);
    RegistraJanelasRGF(*dm);
    // The summary annex (Form18) copies the annexes run before it, always in R$ 1: it runs
    // after the annexes' run in reais.
    const char *const janelas[] = {"Form01", "Form02", "Form03", "FQuadroV_577", "Form06", "Form07",
                                   "Form09", "FQuadroX_577", "Form11", "Form13", "Form14", "Form16",
                                   "Form17", "Form18", "FGF_Anx02", "FGF_Anx03", "FGF_Anx04",
                                   "FGF_Anx05", "FGF_Anx06", "FGF_Anx07"};
    for (const int unidade : {0, 1}) {
        for (const char *formulario : janelas) {
            if (unidade == 1 && QLatin1String(formulario) == QLatin1String("Form18")) continue;
            SCOPED_TRACE(testing::Message() << formulario << " unidade " << unidade);
            std::unique_ptr<QWidget> w(RegistroJanelas::cria(QLatin1String(formulario), nullptr));
            auto *janela = dynamic_cast<JanelaAnexo *>(w.get());
            ASSERT_TRUE(janela);
            respostas.vistos.clear();
            rodaUltimoPeriodo(janela->protocolo(), unidade);
            EXPECT_FALSE(documentos.empty()) << respostas.vistos.join(u'\n').toStdString();
            const QString f = falhas(QStringLiteral("%1-%2").arg(QLatin1String(formulario)).arg(unidade));
            EXPECT_TRUE(f.isEmpty()) << f.toStdString();
        }
        // RGF annex I at the year's end, by power and consolidated.
        for (const bool consolidado : {false, true}) {
            SCOPED_TRACE(testing::Message() << "FGR_577_Anx01 consolidado " << consolidado << " unidade " << unidade);
            std::unique_ptr<QWidget> w(RegistroJanelas::cria(QStringLiteral("FGR_577_Anx01"), nullptr));
            auto *anexo = dynamic_cast<AnexoIRGF *>(&dynamic_cast<JanelaAnexo &>(*w).protocolo());
            ASSERT_TRUE(anexo);
            anexo->FormCreate();
            anexo->FormShow();
            anexo->OPClick(0);
            anexo->comboQChange(int(anexo->comboQItens.size()) - 1);
            anexo->grunidIndice = unidade;
            consolidado ? anexo->btnConsolidadoClick() : anexo->btnPoderClick();
            EXPECT_FALSE(documentos.empty());
            const QString f = falhas(QStringLiteral("FGR_577_Anx01-%1-%2")
                                         .arg(consolidado ? QStringLiteral("consolidado") : QStringLiteral("poder"))
                                         .arg(unidade));
            EXPECT_TRUE(f.isEmpty()) << f.toStdString();
        }
    }
}

// The unpaid-commitment window's two reports: the summary by resource and the register
// of every commitment, consolidated.
TEST_F(LeiautesImpressos, TheUnpaidCommitmentSummaryAndRegister)
{
    ASSERT_TRUE(dm->ConectaConexaoAnt());
    TFrmRestosVinc janela(*dm);
    janela.show();
    janela.BtnApurar->click();
    janela.BitBtn3Click();
    const QString resumo = falhas(QStringLiteral("restos-resumo"));
    EXPECT_TRUE(resumo.isEmpty()) << resumo.toStdString();
    janela.ComboBox1->setCurrentIndex(0);
    janela.OptConsolidado->setChecked(true);
    janela.btnimprimir->click();
    ASSERT_GT(janela.relatorioRegistro.dados.recordCount(), 0);
    const QString registro = falhas(QStringLiteral("restos-registro"));
    EXPECT_TRUE(registro.isEmpty()) << registro.toStdString();
}

// The words of a PDF as its text layer places them (pdftotext -bbox), page by page, in
// points; a word of two glyph runs that meet is told by the page's words meeting.
std::vector<std::vector<std::pair<QRectF, QString>>> palavrasDoPdf(const QString &arquivo)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    const QString xhtml = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression elemento(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<std::pair<QRectF, QString>>> paginas;
    for (auto it = elemento.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            paginas.emplace_back();
            continue;
        }
        if (paginas.empty()) continue;
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble()), b(m.captured(3).toDouble(), m.captured(4).toDouble());
        paginas.back().emplace_back(QRectF(a, b), m.captured(5));
    }
    return paginas;
}

// RGF annex IV's PDF, as the text layer reads it: no two words meet anywhere, and the
// longest captions are there whole.
TEST_F(LeiautesImpressos, AnnexIVsPdfWordsNeverMeet)
{
    rodaRCL();
    RegistraJanelasRGF(*dm);
    std::unique_ptr<QWidget> w(RegistroJanelas::cria(QStringLiteral("FGF_Anx04"), nullptr));
    rodaUltimoPeriodo(dynamic_cast<JanelaAnexo &>(*w).protocolo(), 0);
    ASSERT_EQ(documentos.size(), 1u);
    const QString pdf = pasta.filePath(QStringLiteral("anexo04.pdf"));
    report::writePdf(documentos.front(), pdf);
    documentos.clear();
    const auto paginas = palavrasDoPdf(pdf);
    ASSERT_FALSE(paginas.empty());
    ASSERT_FALSE(paginas.front().empty());
    QStringList encontros;
    constexpr double Folga = 0.3;   // points: glyph boxes of one line may just touch
    for (std::size_t p = 0; p < paginas.size(); ++p)
        for (std::size_t i = 0; i < paginas[p].size(); ++i)
            for (std::size_t j = i + 1; j < paginas[p].size(); ++j) {
                const QRectF a = paginas[p][i].first.adjusted(Folga, Folga, -Folga, -Folga);
                if (a.intersects(paginas[p][j].first.adjusted(Folga, Folga, -Folga, -Folga)))
                    encontros << QStringLiteral("página %1: \"%2\" e \"%3\"").arg(p + 1).arg(paginas[p][i].second, paginas[p][j].second);
            }
    EXPECT_TRUE(encontros.isEmpty()) << encontros.join(u'\n').toStdString();
    // The limits' captions print whole, never cut at a field's width.
    QStringList texto;
    for (const auto &pagina : paginas)
        for (const auto &palavra : pagina) texto << palavra.second;
    const QString corrido = texto.join(u' ');
    for (const char *legenda : {"PARA AS OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS",
                                "PARA AS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"})
        EXPECT_TRUE(corrido.contains(QString::fromUtf8(legenda))) << legenda;
}

// The check finds a caption moved onto another: the unit label put over the annex line.
TEST_F(LeiautesImpressos, ACaptionMovedOntoAnotherIsFound)
{
    rodaRCL();
    RegistraJanelasRGF(*dm);
    std::unique_ptr<QWidget> w(RegistroJanelas::cria(QStringLiteral("FGF_Anx04"), nullptr));
    ProtocoloAnexo &p = dynamic_cast<JanelaAnexo &>(*w).protocolo();
    report::Report &r = p.relatorio();
    report::Component *unidade = r.find(RotuloUnidade);
    ASSERT_TRUE(unidade);
    unidade->rect.moveLeft(0);
    unidade->align = report::Align::Left;
    rodaUltimoPeriodo(p, 0);
    ASSERT_FALSE(documentos.empty());
    const auto achadas = verificador.verifica(documentos.front());
    documentos.clear();
    const bool achou = std::any_of(achadas.begin(), achadas.end(), [](const report::FalhaLeiaute &f) {
        return f.tipo == report::FalhaLeiaute::Tipo::Sobreposicao && (f.componente == RotuloUnidade || f.outro == RotuloUnidade);
    });
    EXPECT_TRUE(achou) << report::VerificadorLeiaute::relata(achadas).toStdString();
}

}  // namespace
