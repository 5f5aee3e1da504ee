// The unpaid-commitment register changed in the template designer as a user would ("&Layout
// " -> "Alterar" on a copy of its template): a column added, a line drawn, a caption
// deleted, a format and the orientation changed, a slip undone, saved. The register the
// window prints next from the stored template is exactly what the designer showed.
#include "figures/restos/RelatoriosRestos.h"
#include "figures/restos/RegistroRestos.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/Query.h"
#include "platform/report/LayoutStream.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportDesignerWindow.h"
#include "shell/BaseDados.h"
#include "shell/ModelosRelatorio.h"
#include "shell/URelatorio.h"
#include "support/DialogoRoteiro.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

const report::LayoutOptions HoraDesenhoRegistro{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};

// Two commitments of 2025, one resource: enough to show every band of the register.
std::vector<LinhaRegistro> linhasDesenhoRegistro()
{
    auto linha = [](int empenho, const char *tipo, const char *nome, qint64 aPagarCentavos) {
        LinhaRegistro l;
        l.EMPRESA = 1;
        l.TIPOS = 2025;
        l.TIPO = QString::fromLatin1(tipo);
        l.NEMPG = empenho;
        l.DATAE = QDateTime(QDate(2025, 11, 3), QTime(0, 0));
        l.CATEC = QStringLiteral("3.3.90.39.00");
        l.NOME = QString::fromLatin1(nome);
        l.Naoprocessado = Currency::fromRaw(aPagarCentavos * 100);
        l.APAGAR = l.Naoprocessado;
        l.VINGRUPO = QStringLiteral("01");
        l.VINCODIGO = QStringLiteral("110");
        l.VINCODIGONOME = QStringLiteral("GERAL");
        l.CREDOR = QStringLiteral("Outros");
        l.GrTipo = QStringLiteral("Ensino");
        return l;
    };
    return {linha(15, "EI", "PAPELARIA CENTRAL", 123456), linha(27, "EI", "OFICINA SAO JOSE", 98700)};
}

struct RegistroDesenhado {
    RegistroDesenhado()
    {
        LegendasRegistro l;
        l.exercicio = QStringLiteral("EXERCÍCIO DE 2025");
        l.escopo = QStringLiteral("CONSOLIDADO");
        registro.Carrega(linhasDesenhoRegistro(), l);
    }
    report::Document imprime() { return report::layoutReport(registro.relatorio, HoraDesenhoRegistro); }
    RelatorioRegistroRestos registro;
};

// The printed items of one component, on every page.
std::vector<report::PageItem> itensDe(const report::Document &doc, const QString &componente)
{
    std::vector<report::PageItem> v;
    for (const report::Page &p : doc.pages)
        for (const report::PageItem &i : p.items)
            if (i.component == componente) v.push_back(i);
    return v;
}

class DesenhoRegistro : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        // No footer stamp (it prints the time of day), and the entity's header read before
        // the designer previews, as it is when the window prints.
        db::Query(dm->Conexao, QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'N'")).execute();
        dm->cdsCliente.Close();
        dm->cdsCliente.Open();
    }
    void TearDown() override
    {
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
};

TEST_F(DesenhoRegistro, TheRegisterChangedInTheDesignerPrintsFromItsTemplateExactlyAsDesigned)
{
    RegistroDesenhado janela;   // the register of the unpaid-commitment window
    const report::Document desenhado = janela.imprime();
    ASSERT_FALSE(itensDe(desenhado, QStringLiteral("ppColuna9")).empty());   // the "UG" caption
    ModelosRelatorio modelos(dm->Conexao, ChaveLayoutRegistroRestos(), janela.registro.relatorio.name);
    const int codigo = modelos.Inclui(QStringLiteral("Cópia do Registro"), report::saveLayout(janela.registro.relatorio), true);

    QString previa;
    report::ComponentRef coluna;
    TFRelatorio gerenciador(*dm, ChaveLayoutRegistroRestos(), janela.registro.relatorio, janela.registro.relatorio);
    gerenciador.abreEditor = [&](report::ReportDesignerWindow &desenho) {
        report::ReportDesigner &d = desenho.designer();
        const QString dados = d.pipelineNames().front();
        ASSERT_TRUE(d.fieldNames(dados).contains(QStringLiteral("TIPO")));
        // Landscape first, so the new column fits right of "UG".
        report::PageSetup pagina = d.report().page;
        pagina.orientation = report::Orientation::Landscape;
        d.setPage(pagina);
        coluna = d.addField(QStringLiteral("detail"), {205, 0}, dados, QStringLiteral("TIPO"));
        const report::ComponentRef linha = d.addLine(QStringLiteral("groupFooter:TIPOS"), {0, 0});
        d.setGeometry(linha, {0, 0, 235, 1});
        d.remove({{QStringLiteral("groupHeader:TIPOS"), QStringLiteral("ppColuna9")}});
        d.setDisplayFormat({QStringLiteral("detail"), QStringLiteral("ppRegAPAGAR")}, QStringLiteral("#,##0"));
        d.addLabel(QStringLiteral("summary"), {100, 0}, QStringLiteral("POR ENGANO"));
        d.undoStack().undo();
        previa = d.preview(HoraDesenhoRegistro).dump();
        EXPECT_TRUE(desenho.salva());
        desenho.reject();
    };
    gerenciador.Seleciona(0);
    gerenciador.Alterar();
    EXPECT_TRUE(dialogos.mostrados.empty());

    // The window opened anew loads the stored default before printing.
    RegistroDesenhado nova;
    CarregarLayoutPadrao(*dm, {&nova.registro.relatorio}, ChaveLayoutRegistroRestos(), nova.registro.relatorio);
    const report::Document impresso = nova.imprime();
    EXPECT_EQ(impresso.dump(), previa);

    // Letter, landscape.
    ASSERT_EQ(impresso.pages.size(), 1u);
    EXPECT_NEAR(impresso.pages[0].size.width(), 279.4, 0.1);
    EXPECT_NEAR(impresso.pages[0].size.height(), 215.9, 0.1);
    // The new column: each commitment's type, 205 mm from the left margin, in the detail.
    const double margem = nova.registro.relatorio.page.margins.left;
    const auto tipos = itensDe(impresso, coluna.name);
    const auto nomes = itensDe(impresso, QStringLiteral("ppRegNOME"));
    ASSERT_EQ(tipos.size(), 2u);
    ASSERT_EQ(nomes.size(), 2u);
    for (size_t i = 0; i < tipos.size(); ++i) {
        EXPECT_EQ(tipos[i].text, QStringLiteral("EI"));
        EXPECT_DOUBLE_EQ(tipos[i].rect.x(), margem + 205);
        EXPECT_EQ(tipos[i].band, nomes[i].band);
        EXPECT_DOUBLE_EQ(tipos[i].rect.y(), nomes[i].rect.y());
    }
    // The line under the year's totals, 235 mm long.
    const auto linhas = itensDe(impresso, QStringLiteral("Linha1"));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].kind, report::PageItem::Kind::Line);
    EXPECT_DOUBLE_EQ(linhas[0].rect.width(), 235);
    EXPECT_GT(linhas[0].rect.y(), nomes.back().rect.y());
    // "UG" is gone, "Total R$" stays; the amounts to pay without cents; the slip undone.
    EXPECT_TRUE(itensDe(impresso, QStringLiteral("ppColuna9")).empty());
    EXPECT_EQ(itensDe(impresso, QStringLiteral("ppColuna8")).at(0).text, QStringLiteral("Total R$"));
    const auto aPagar = itensDe(impresso, QStringLiteral("ppRegAPAGAR"));
    ASSERT_EQ(aPagar.size(), 2u);
    EXPECT_EQ(aPagar[0].text, QStringLiteral("1.235"));
    EXPECT_EQ(aPagar[1].text, QStringLiteral("987"));
    EXPECT_EQ(itensDe(impresso, QStringLiteral("ppRegNaoprocessado")).at(0).text, QStringLiteral("1.234,56"));
    EXPECT_FALSE(impresso.dump().contains(QStringLiteral("POR ENGANO")));

    // Only the template changed: the designed layout, and its stored bytes, are the designer's.
    RegistroDesenhado semModelo;
    EXPECT_EQ(semModelo.imprime().dump(), desenhado.dump());
    EXPECT_TRUE(report::isOwnLayout(modelos.Layout(codigo)));
}

}  // namespace
