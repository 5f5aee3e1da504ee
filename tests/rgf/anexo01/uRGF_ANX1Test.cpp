// The annex I builder on the exercise of PessoalFixture.h. By hand (liquidations, an
// executive run leaving the chamber out):
//   line 2  active staff, 3.1 but 01/03/05/09/34: Jan 6,000, Feb 4,000, May 700 (94), Jun 300 (91)
//   line 3  3.1 elements 01/03/05/09: Mar 2,000, Sep 1,000 (the pension fund's)
//   line 4  3.3.__.34: Apr 1,000;   line 1 = 2 + 3 + 4
//   line 9  inactive staff on pension resources (PR): Mar 2,000, Sep 1,000
//   line 5  = 6 + 7 + 8 + 9 (May 700, Jun 300, Mar 2,000, Sep 1,000)
//   line 30 payments: Feb 6,000;   line 95 = 1 - 5 + 30
#include "rgf/anexo01/uRGF_ANX1.h"

#include "PessoalFixture.h"

// The benchmark's hand-written reference, proved here to give the builder's figures.
#include "../../../bench/ReferenciaRGF1.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

constexpr const char *ColunasURGF_ANX1[] = {"VALOR1", "VALOR2", "VALOR3", "VALOR4",  "VALOR5",  "VALOR6",
                                   "VALOR7", "VALOR8", "VALOR9", "VALOR10", "VALOR11", "VALOR12"};

class ConstrutorRGF1 : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(teste::ExercicioPessoal(QStringLiteral("MG"), false, false, false),
                                         QStringLiteral("pessoal"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void opcoesDaBase(const QString &uf, bool pasep, bool empenhado, bool semElemento34)
    {
        const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
        db::Query q(dm.Conexao, QStringLiteral("UPDATE CADCLI SET EST = :EST, RGF_DP_PASEP = :P"));
        q.setParam(QStringLiteral("EST"), uf);
        q.setParam(QStringLiteral("P"), sn(pasep));
        q.execute();
        db::Query r(dm.Conexao, QStringLiteral("UPDATE PARAMORC SET EMPENHADOSPR = :E, ANX_DP_ELEMENTO_34 = :S"));
        r.setParam(QStringLiteral("E"), sn(empenhado));
        r.setParam(QStringLiteral("S"), sn(semElemento34));
        r.execute();
    }
    ClientDataSet &gera(const OpcoesRGF_ANX1 &o, int divisor = 1)
    {
        ParametrosConstrutor p;
        p.DATAI = QDate(2026, 9, 1);
        p.DATAF = QDate(2026, 12, 31);
        p.ANO_REF = QStringLiteral("2026");
        p.DIVISOR = divisor;
        TRGF_ANX1::GeraQuadro(cds, progresso, p, o, dm);
        return cds;
    }
    QString linha(int ordem) { return teste::LinhaAnexo(cds, ordem, {"VALOR1", "VALOR2", "VALOR3", "VALOR4", "VALOR5", "VALOR6", "VALOR7", "VALOR8", "VALOR9", "VALOR10", "VALOR11", "VALOR12"}); }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsTDP")};
    ProgressoNulo progresso{100};
};

OpcoesRGF_ANX1 executivo(const char *excluida = "2")
{
    OpcoesRGF_ANX1 o;
    o.EMPRESA_EXCLUIDA = QLatin1String(excluida);
    return o;
}

OpcoesRGF_ANX1 legislativo(const char *camara)
{
    OpcoesRGF_ANX1 o;
    o.PODER_RGF = QStringLiteral("C");
    o.EMPRESA_CAMARA = QLatin1String(camara);
    return o;
}

TEST_F(ConstrutorRGF1, CadaModoEEstado)
{
    struct Caso {
        const char *nome, *uf;
        bool pasep, empenhado, semElemento34;
        OpcoesRGF_ANX1 opcoes;
    };
    OpcoesRGF_ANX1 audesp = executivo("0");
    audesp.AUDESP_ANX1 = true;
    const Caso casos[] = {
        {"executivo MG", "MG", false, false, false, executivo()},
        {"executivo MG empenhado sem elemento 34", "MG", false, true, true, executivo()},
        {"legislativo PR da camara 2", "PR", false, false, false, legislativo("2")},
        {"legislativo sem camara escolhida", "MG", false, false, false, legislativo("")},
        {"consolidado SP PASEP AUDESP", "SP", true, false, false, audesp},
        {"executivo SP sem PASEP", "SP", false, false, false, executivo()},
    };
    QString tudo;
    for (const Caso &c : casos) {
        opcoesDaBase(QLatin1String(c.uf), c.pasep, c.empenhado, c.semElemento34);
        gera(c.opcoes);
        tudo += QStringLiteral("== %1\n").arg(QLatin1String(c.nome)) + teste::DumpAnexo(cds, ColunasURGF_ANX1);
        cds.Locate(QStringLiteral("ORDEM"), 4);
        tudo += QStringLiteral("linha 4: ") + cds.FieldByName("NOME").AsString() + u'\n';
    }
    EXPECT_GOLDEN(QStringLiteral("construtor-modos.txt"), tudo);
}

TEST_F(ConstrutorRGF1, FigurasAMao)
{
    gera(executivo());
    for (const auto &[ordem, meses] : bench::ReferenciaRGF1(dm.Conexao, 2)) {
        ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR%1").arg(m + 1)).AsCurrency(), meses[std::size_t(m)])
                << ordem << " mês " << m + 1;
    }
    EXPECT_EQ(linha(2), "6000.00 4000.00 0.00 0.00 700.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(1), "6000.00 4000.00 2000.00 1000.00 700.00 300.00 0.00 0.00 1000.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(5), "0.00 0.00 2000.00 0.00 700.00 300.00 0.00 0.00 1000.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(30), "0.00 6000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(95), "6000.00 10000.00 0.00 1000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(10), "ausente");  // only a legislative run has line 10
    EXPECT_EQ(linha(18), "ausente");  // only state PR has lines 11 to 18

    // Commitments by commitment date; element 34 switched off leaves line 4 at 0
    opcoesDaBase(QStringLiteral("MG"), false, true, true);
    gera(executivo());
    EXPECT_EQ(linha(2), "10000.00 0.00 0.00 0.00 700.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(4), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");

    // The chamber: its own records only, line 10 present and counted in line 5
    opcoesDaBase(QStringLiteral("PR"), false, false, false);
    gera(legislativo("2"));
    EXPECT_EQ(linha(2), "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(10), "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 800.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(5), linha(10));
    // state PR: line 18 is the IRRF revenue, whatever the entity; line 15 its sub-total
    EXPECT_EQ(linha(18), "0.00 0.00 0.00 0.00 250.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(linha(15), linha(18));
}

// One state for the run: the current exercise's (UF_ENTE), whatever the database read
// says. The chamber in state PR counts only element 11 as active staff and has lines 11
// to 18; in MG its element 13 (August) counts too and those lines are absent.
TEST_F(ConstrutorRGF1, OEstadoEDoExercicioAtual)
{
    const struct {
        const char *ufEnte, *linha2, *linha18;
    } casos[] = {
        {"PR", "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
         "0.00 0.00 0.00 0.00 250.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        {"", "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 800.00 0.00 0.00 0.00 0.00", "ausente"},
    };
    opcoesDaBase(QStringLiteral("MG"), false, false, false);
    for (const auto &c : casos) {
        OpcoesRGF_ANX1 o = legislativo("2");
        o.UF_ENTE = QLatin1String(c.ufEnte);
        gera(o);
        EXPECT_EQ(linha(2), QLatin1String(c.linha2)) << c.ufEnte;
        EXPECT_EQ(linha(18), QLatin1String(c.linha18)) << c.ufEnte;
    }
}

// Each expense in one line of its total. Two more liquidations, hand-worked:
//   ficha 17 ent 1 3.1.90.34.00 NV  01.11 250: outsourcing of group 3.1, line 4 (line 2
//            leaves element 34 out; before, no line took it and line 1 lost it)
//   ficha 22 ent 2 3.1.90.94.00 CE  01.12 120: an indemnity of the chamber's extraordinary
//            session, line 10 only (before, line 6 too, and line 5 took it twice)
TEST_F(ConstrutorRGF1, CadaDespesaEmUmaLinhaDoSeuTotal)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA) VALUES (17, 1, '3.1.90.34.00', 'NV', 'N');\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA) VALUES (22, 2, '3.1.90.94.00', 'CE', 'N');\n"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEC, PRODU) VALUES (17, 17, 17, '01.11.2026', 250, 'OR', '3.1.90.34.00', '');\n"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEC, PRODU) VALUES (22, 22, 22, '01.12.2026', 120, 'OR', '3.1.90.94.00', '');\n"
        "INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (17, 17, '01.11.2026', 250);\n"
        "INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (22, 22, '01.12.2026', 120);\n"),
                                     QStringLiteral("linhas"));
    const struct {
        const char *nome;
        OpcoesRGF_ANX1 opcoes;
        std::map<int, const char *> linhas;
    } casos[] = {
        {"executivo", executivo(),
         {{2, "6000.00 4000.00 0.00 0.00 700.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00"},
          {4, "0.00 0.00 0.00 1000.00 0.00 0.00 0.00 0.00 0.00 0.00 250.00 0.00"},
          {1, "6000.00 4000.00 2000.00 1000.00 700.00 300.00 0.00 0.00 1000.00 0.00 250.00 0.00"}}},
        {"camara", legislativo("2"),
         {{2, "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 800.00 0.00 0.00 0.00 120.00"},
          {6, "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
          {10, "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 800.00 0.00 0.00 0.00 120.00"},
          {5, "1000.00 1000.00 0.00 0.00 0.00 0.00 0.00 800.00 0.00 0.00 0.00 120.00"}}},
    };
    for (const auto &c : casos) {
        gera(c.opcoes);
        for (const auto &[ordem, esperado] : c.linhas) EXPECT_EQ(linha(ordem), QLatin1String(esperado)) << c.nome << " linha " << ordem;
    }
}

// Column ( b ): the unprocessed unpaid commitments of PessoalFixture.h's RestosPessoal
// under each line's own element, resource and entity condition. Retired staff from
// ordinary resources and the chamber's stay in the DTP; only pension resources leave it
// by line 9, and only the chamber's elements 11 and 13 on 'CE' by line 10. The commitment
// without its appropriation counts by its element alone and is named.
TEST_F(ConstrutorRGF1, RestosPelasCondicoesDasLinhas)
{
    db::ScriptRunner(dm.Conexao).run(teste::RestosPessoal(), QStringLiteral("restos"));
    const struct {
        const char *nome;
        OpcoesRGF_ANX1 opcoes;
        const char *linhas;  // line:amount of lines 1 to 10 with a value
        const char *semDotacao;
    } casos[] = {
        {"executivo", executivo(), "1:1320 2:570 3:750 4:0 5:370 6:70 7:0 8:0 9:300", "Entidade 1, empenho 7"},
        {"camara", legislativo("2"), "1:450 2:300 3:150 4:0 5:300 6:0 7:0 8:0 9:0 10:300", ""},
        {"consolidado", executivo("0"), "1:1770 2:870 3:900 4:0 5:370 6:70 7:0 8:0 9:300", "Entidade 1, empenho 7"},
    };
    for (const auto &c : casos) {
        const RestosAnexo1 r = TRGF_ANX1::RestosNaoProcessados(c.opcoes, dm.Conexao);
        QStringList linhas;
        for (const auto &[l, v] : r.porLinha) linhas << QStringLiteral("%1:%2").arg(l).arg(v.toString(0));
        EXPECT_EQ(linhas.join(u' '), QLatin1String(c.linhas)) << c.nome;
        EXPECT_EQ(r.semDotacao.join(u'|'), QLatin1String(c.semDotacao)) << c.nome;
    }
}

TEST_F(ConstrutorRGF1, LeiauteAudespEPasep)
{
    opcoesDaBase(QStringLiteral("SP"), true, false, false);
    OpcoesRGF_ANX1 o = executivo("0");
    o.AUDESP_ANX1 = true;
    gera(o);
    // Line 9: March A 2,000 with no pension revenue (C 0) gives A; September A 1,000
    // against C 800 gives 800.
    EXPECT_EQ(linha(9), "0.00 0.00 2000.00 0.00 0.00 0.00 0.00 0.00 800.00 0.00 0.00 0.00");
    EXPECT_EQ(TRGF_ANX1::InativosVinculados(Currency(1000), Currency(800)), Currency(800));
    EXPECT_EQ(TRGF_ANX1::InativosVinculados(Currency(1000), Currency()), Currency(1000));
    EXPECT_EQ(TRGF_ANX1::InativosVinculados(Currency(500), Currency(800)), Currency(500));
    // Line 2 (every entity): December holds the chamber's 1,000 committed and not
    // liquidated at 31/12
    EXPECT_EQ(linha(2), "7000.00 5000.00 0.00 0.00 700.00 300.00 0.00 800.00 0.00 0.00 0.00 1000.00");
    // Line 4 with PASEP: elements 3.3.90.34, 3.3.90.47.12 and a 3.3.90.47 naming PASEP
    EXPECT_EQ(linha(4), "0.00 0.00 0.00 1000.00 0.00 0.00 400.00 0.00 0.00 150.00 0.00 0.00");
    EXPECT_EQ(cds.FieldByName("NOME").AsString().right(8), u" (PASEP)");
}

TEST_F(ConstrutorRGF1, MilharArredondadoEUmaConsultaPorEspecie)
{
    GravadorConsultas gravador;
    gera(executivo(), 1000);
    // liquidations and payments: two statements serve every line
    EXPECT_EQ(gravador.consultas().size(), 2) << gravador.consultas().join(u'\n').toStdString();
    EXPECT_EQ(linha(2), "6.00 4.00 0.00 0.00 0.70 0.30 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("ORDEM"));
    // a second run on the same dataset never doubles a line
    gera(executivo(), 1000);
    int linhas = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) linhas += cds.FieldByName("ORDEM").AsInteger() == 2;
    EXPECT_EQ(linhas, 1);
    // rounded to cents once: half away from zero
    EXPECT_EQ(ConstrutorAnexo::DivideArredonda(Currency::fromDouble(1234567.894), 1), Currency::fromDouble(1234567.89));
}

}  // namespace
