// The annex V line table: its size, a sample of its lines and the block order.
#include "rreo/anexo05/LinhasAnexo5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace q582;
namespace {

// Pins the annex V table from two sides. The first test reads the table itself and looks sampled
// lines up by `seq`, comparing their columns and filters with literal values. The second walks the
// blocks, which refer to lines by that same `seq`, and collects what they call and recompute to
// match it against the table. A line added, dropped or renumbered therefore has to be changed in
// the table, the blocks and these expectations together.
TEST(LinhasAnexo5, TableHoldsEightySixLinesWithUniqueNumbersAndTheirColumns)
{
    const auto &linhas = LinhasAnexo5();
    EXPECT_EQ(linhas.size(), 86u);
    std::set<int> seqs;
    for (const LinhaAnexo5 &l : linhas) EXPECT_TRUE(seqs.insert(l.seq).second) << l.seq;

    const struct { int seq, quadro, linhama; const char *nome, *tipo, *exportar, *formula; } amostra[] = {
        {1, 1, 12, "RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)", "PR", "RecPrevide",
         "5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-"},
        {7, 1, 18, "            Pensionista", "PR", "PensiCivil", ""},
        {26, 1, 37, "RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)", "IN", "", ""},
        {36, 2, 49, "         Aposentados", "PR", "PC Aposent", ""},
        {50, 3, 62, "RESULTADO PREVIDENCÍARIO (VII) = (III-VI)", "", "ResConRPPS", "27+47-"},
        {70, 5, 78, "VALOR", "", "", ""},
        {78, 6, 85, "OUTROS BENS E DIREITOS", "", "OutBensDir", ""},
        {101, 7, 111, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)", "", "ReceitasIn",
         "84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-"},
        {113, 8, 119, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)", "", "PrevSocial",
         "111+112+"},
    };
    for (const auto &a : amostra) {
        const LinhaAnexo5 *l = LinhaAnexo5PorSeq(a.seq);
        // Ends the test on an unknown `seq`, before the pointer is dereferenced below.
        ASSERT_NE(l, nullptr) << a.seq;
        EXPECT_EQ(l->quadro, a.quadro) << a.seq;
        EXPECT_EQ(l->linhama, a.linhama) << a.seq;
        // Leading spaces are part of the name, so a changed indent fails here.
        EXPECT_EQ(l->nome, QString::fromUtf8(a.nome)) << a.seq;
        EXPECT_EQ(l->tipo, QString::fromUtf8(a.tipo)) << a.seq;
        EXPECT_EQ(l->exportar, QString::fromUtf8(a.exportar)) << a.seq;
        EXPECT_EQ(l->formula, QString::fromUtf8(a.formula)) << a.seq;
    }
    // Filters as the statements receive them (placeholders still unrendered).
    EXPECT_EQ(LinhaAnexo5PorSeq(5)->filtro,
              QStringLiteral(" and ({R}.CODRE like '1210.29.07%' OR {R}.CODRE like'1210.29.15%')"));
    EXPECT_EQ(LinhaAnexo5PorSeq(99)->filtro,
              QStringLiteral(" and ({R}.CODRE like '8%') and ( NOT {R}.CODRE like '82%' AND  NOT {R}.CODRE like'8300%')"));
    EXPECT_TRUE(LinhaAnexo5PorSeq(40)->filtro.isEmpty());
}

TEST(LinhasAnexo5, BlocksCallEveryLineOnceAndTheirFormulasAfterTheirLines)
{
    std::set<int> chamadas;
    std::vector<int> formulas;
    for (const BlocoAnexo5 &b : BlocosAnexo5()) {
        for (const int seq : b.linhas) EXPECT_TRUE(chamadas.insert(seq).second) << seq;
        for (const int seq : b.formulas) {
            // A block's lines are inserted before its formulas are checked, so a formula may
            // recompute a line of its own block or an earlier one.
            EXPECT_TRUE(chamadas.count(seq)) << "formula " << seq << " before its line";
            EXPECT_FALSE(LinhaAnexo5PorSeq(seq)->formula.isEmpty()) << seq;
            formulas.push_back(seq);
        }
    }
    // Repeats were rejected above, so a table line that no block calls leaves this count short.
    EXPECT_EQ(chamadas.size(), LinhasAnexo5().size());
    // The vector comparison fixes the order of recomputation too, not just which lines have
    // formulas.
    EXPECT_EQ(formulas, (std::vector<int>{1, 2, 3, 4, 8, 13, 18, 21, 27, 30, 31, 34, 35, 39, 43, 47, 50, 60, 61, 65,
                                          80, 81, 82, 83, 87, 96, 101, 110, 113}));
    // Every line with a formula is recomputed by it.
    for (const LinhaAnexo5 &l : LinhasAnexo5())
        if (!l.formula.isEmpty()) {
            EXPECT_NE(std::find(formulas.begin(), formulas.end(), l.seq), formulas.end()) << l.seq;
        }
}

}  // namespace
