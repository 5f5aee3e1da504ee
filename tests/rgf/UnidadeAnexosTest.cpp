// Every annex window's report prints the unit the user chose: the run fills the labels
// named RotuloUnidade in every part of the report, and each report names its unit label
// so. The simplified summary (RREO XVIII) always reads "R$ 1": it copies the annexes as
// they were computed.
#include "rgf/RegistroRGF.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"
#include "shell/RegistroJanelas.h"

#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
