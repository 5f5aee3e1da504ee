// Every annex window's report prints the unit the user chose: the run fills the labels
// named RotuloUnidade in every part of the report, and each report names its unit label
// so. The simplified summary (RREO XVIII) always reads "R$ 1": it copies the annexes as
// they were computed. What an RGF annex leaves for annex VII is in reais whatever the
// unit printed.
#include "rgf/ArmazensRGF.h"
#include "rgf/RegistroRGF.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "figures/Limites_SF.h"
#include "support/QtPrinters.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"
#include "shell/RegistroJanelas.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <memory>

using namespace q582;

namespace {

class UnidadeDosAnexos : public teste::ExecucaoAnexoTeste {};

// The captions of the report's labels that state a unit ("R$ ..."), in every part.
QStringList unidades(report::Report &r)
{
    QStringList v;
    std::function<void(report::ComponentList &)> percorre = [&](report::ComponentList &lista) {
        for (report::Component &c : lista.items()) {
            if (c.kind == report::ComponentKind::Label && c.caption.startsWith(u"R$ ")) v << c.caption;
            percorre(c.children);
            if (c.report)
                for (report::Band *b : c.report->bands()) percorre(b->components);
        }
    };
    for (report::Band *b : r.bands()) percorre(b->components);
    return v;
}

TEST_F(UnidadeDosAnexos, CadaAnexoImprimeAUnidadeEscolhida)
{
    RegistraJanelasRREO(*dm);
    RegistraJanelasRGF(*dm);
    const struct {
        const char *formulario;
        bool fixa;  // always "R$ 1"
    } janelas[] = {
        {"Form01", false},       {"Form02", false},    {"Form03", false},    {"Form06", false},
        {"Form07", false},       {"FQuadroV_577", false}, {"Form09", false}, {"FQuadroX_577", false},
        {"Form11", false},       {"Form13", false},    {"Form17", false},    {"Form14", false},    {"Form16", false},
        {"Form18", true},        {"FGR_577_Anx01", false}, {"FGF_Anx02", false}, {"FGF_Anx03", false},
        {"FGF_Anx04", false},    {"FGF_Anx05", false}, {"FGF_Anx06", false}, {"FGF_Anx07", false},
    };
    for (const auto &j : janelas) {
        std::unique_ptr<QWidget> w(RegistroJanelas::cria(QLatin1String(j.formulario), nullptr));
        auto *janela = dynamic_cast<JanelaAnexo *>(w.get());
        ASSERT_TRUE(janela) << j.formulario;
        report::Report &r = janela->protocolo().relatorio();
        for (const int unidade : {0, 1}) {
            ProtocoloAnexo::DefineUnidade(r, unidade);
            const QString esperada = unidade == 1 && !j.fixa ? QStringLiteral("R$ Milhares") : QStringLiteral("R$ 1");
            const QStringList v = unidades(r);
            EXPECT_FALSE(v.isEmpty()) << j.formulario;
            for (const QString &u : v) EXPECT_EQ(u, esperada) << j.formulario << " " << unidade;
        }
    }
}

// The summary rows annexes I, IV and VI write on the demo, run in reais and then in
// thousands: each row holds the same amount to the cent (and the same share) in both, and
// records UNIDADE 1. The RCL of August, 32,157,058.63, makes the limits figures with
// centavos: 54 % 17,364,811.66, 51.3 % 16,496,571.08 (annex I), 16 % 5,145,129.38, 7 %
// 2,250,994.10 (annex IV). The demo's DTP (row 1), operations (row 8) and year's
// unliquidated commitments (row 12) have centavos of their own. Printed in thousands and
// multiplied back, each lost up to R$ 5 (17,364,811.66 came back 17,364,810.00).
TEST_F(UnidadeDosAnexos, AThousandsRunKeepsTheCentavosOfTheSummaryRows)
{
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    teste::GravaTotaisRCL(pasta, 2026, {{"BIM4", 0}});
    teste::AlteraTotalRCL(pasta, 2026, "BIM4", *Currency::parse(QStringLiteral("32157058.63")));
    teste::GravaLimites(QDir(pasta).filePath(QString::fromLatin1(Limites_SF::ArquivoQ913)), QStringLiteral("SEQ"),
                        {{3, 16.0}, {4, 7.0}});
    struct Caso {
        const char *anexo;
        std::map<int, const char *> linhas;     // the rows it writes: the hand-computed amount, or
                                                // nullptr for the demo's (the reais run's)
        std::function<void(int unidade)> roda;  // a run of the 2nd quadrimester (VI: the year)
    };
    // A run of `a` for the 2nd quadrimester in `unidade` (0 reais, 1 thousands).
    const auto quadrimestre2 = [](auto &a, int unidade) {
        a.FormCreate();
        a.FormShow();
        a.OPClick(0);
        a.comboQChange(1);
        a.grunidIndice = unidade;
        ASSERT_TRUE(a.Executa());
    };
    const std::vector<Caso> casos = {
        {"I", {{1, nullptr}, {2, "17364811.66"}, {3, "16496571.08"}}, [&](int unidade) {
             AnexoIRGF a(*dm);
             quadrimestre2(a, unidade);
         }},
        {"IV", {{8, nullptr}, {9, "0.00"}, {10, "5145129.38"}, {11, "2250994.10"}}, [&](int unidade) {
             Anexo04RGF a(*dm);
             quadrimestre2(a, unidade);
         }},
        {"VI", {{12, nullptr}}, [&](int unidade) {
             Anexo06RGF a(*dm);
             a.FormCreate();
             a.FormShow();
             a.btnConsolidadoClick();
             a.grunidIndice = unidade;
             ASSERT_TRUE(a.Executa());
         }},
    };
    // Each row `linhas` names: "amount share|unit".
    const auto le = [&](const std::map<int, const char *> &linhas) {
        std::map<int, QString> v;
        for (const LinhaResumoLida &l : ResumoLimite::Le(pasta))
            if (linhas.count(l.ORDEM))
                v[l.ORDEM] = QStringLiteral("%1 %2|%3").arg(l.VALOR01.toString(2)).arg(l.VALOR02, 0, 'f', 4).arg(l.origem.unidade);
        return v;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.anexo);
        QFile::remove(QDir(pasta).filePath(QString::fromLatin1(ResumoLimite::Arquivo)));
        c.roda(0);
        const std::map<int, QString> emReais = le(c.linhas);
        c.roda(1);
        const std::map<int, QString> emMilhares = le(c.linhas);
        ASSERT_EQ(emReais.size(), c.linhas.size());
        EXPECT_EQ(emMilhares, emReais);
        for (const auto &[ordem, valor] : emMilhares) {
            SCOPED_TRACE(ordem);
            const QString quantia = valor.section(u' ', 0, 0);
            EXPECT_TRUE(valor.endsWith(u"|1")) << valor.toStdString();
            if (const char *esperada = c.linhas.at(ordem)) EXPECT_EQ(quantia, QString::fromLatin1(esperada));
            // The demo's own figures show the fault only when a thousands run would round them.
            else EXPECT_NE(quantia.right(4), QStringLiteral("0.00")) << quantia.toStdString();
        }
    }
}

}  // namespace
