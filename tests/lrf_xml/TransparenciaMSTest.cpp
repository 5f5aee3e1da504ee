/*
 * Tests the decisions behind the export window without any widget: which annexes a period asks
 * for, what a click opens, and when the XML may be generated. The tests call the handlers in the
 * order a user would, with combo indexes counted from zero. Results come back along three paths:
 * the link states held by the logic, the annex flags in the shared TDMMS, and the calls recorded
 * by the fake services. Opening a report sets its annex's flag, and btnGerarClick then compares
 * the flags with the enabled links before it generates.
 */
#include "lrf_xml/TransparenciaMS.h"

#include "shell/EstadoExecucao.h"
#include "shell/UAnexoimprime.h"
#include "support/DialogoRoteiro.h"

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// Turns a numeral into its position in LinksAnexosMS(), the index that link() and LabAnexoClick()
// take. An unknown numeral is recorded as a failure and 0 is returned, so the test runs on with
// the first link and its later failures may mislead.
int indice(const QString &numeral)
{
    for (std::size_t i = 0; i < LinksAnexosMS().size(); ++i)
        if (LinksAnexosMS()[i].numeral == numeral)
            return int(i);
    ADD_FAILURE() << numeral.toStdString();
    return 0;
}

struct Abertura {
    QString form;
    PreparoJanela preparo;
};

// The export window's logic over fake openers: each opened window may "print", setting
// its annex's flag as a report window in export mode does.
class Transparencia : public ::testing::Test {
protected:
    Transparencia()
        : logica(dms, estado,
                 {[this](const QString &form, const PreparoJanela &p) {
                      aberturas.push_back({form, p});
                      // The form is looked up among both the RREO and the RGF names, and the flag
                      // is reached by the member pointer in the table, so a new annex needs no
                      // change here. A numeral in naoImprime keeps its flag as it was, although
                      // the opening is still recorded.
                      for (const LinkAnexoMS &l : LinksAnexosMS())
                          if ((l.formRREO == form || l.formRGF == form) && !naoImprime.contains(l.numeral))
                              dms.*l.sinalizador = true;
                      return 1;
                  },
                  [this](const QString &form) { return !fora.contains(form); },
                  [this](const AnexoImpressao &a) { avisos << a.tituloAviso; },
                  [this](TDMMS &d) {
                      // Writes no file: it counts the call, copies the path as it stands at that
                      // moment and reports success.
                      ++geracoes;
                      caminhoGerado = d.CaminhoXML;
                      return ResultadoLrf{true, {}, {}};
                  },
                  {}})
    {
    }

    // Numerals come out in table order, so expected lists must be written in that order too.
    QStringList habilitados() const
    {
        QStringList r;
        for (std::size_t i = 0; i < LinksAnexosMS().size(); ++i)
            if (logica.link(int(i)).habilitado)
                r << LinksAnexosMS()[i].numeral;
        return r;
    }
    // Reads the flags in dms, not the links: an annex can be enabled without being flagged.
    QStringList sinalizados() const
    {
        QStringList r;
        for (const LinkAnexoMS &l : LinksAnexosMS())
            if (dms.*l.sinalizador)
                r << l.numeral;
        return r;
    }

    DialogoRoteiro dialogos;
    TDMMS dms;
    EstadoExecucao estado;
    std::vector<Abertura> aberturas;
    QStringList fora;        // forms not in this build
    QStringList naoImprime;  // annexes whose window is closed without printing
    QStringList avisos;
    int geracoes = 0;
    QString caminhoGerado;
    // Declared last because its services use the members above: those are built before it and
    // destroyed after it.
    TransparenciaMS logica;
};

}  // namespace

TEST(AnexosPedidosMS, TabelaDoTribunal)
{
    struct Caso {
        const char *ent, *pop, *per, *ref, *anexos;
    };
    // Columns are the entity, the population range, the kind of period, its number counted from 1,
    // and the annexes joined by blanks, with "" for none. The cases sit on the points where the
    // answer changes. For the smaller population the fifth bimester asks for just I, II and X,
    // while the third and sixth ask for the long list. XVI is there for the larger population in
    // the third bimester but not in the fourth. The last period of the year adds annexes, such as
    // V and VI in the third quadrimester.
    const Caso casos[] = {
        {"PRE", "INF", "BIM", "1", "I II X"},
        {"PRE", "INF", "BIM", "5", "I II X"},
        {"PRE", "INF", "BIM", "3", "I II III V VI VII IX X XVI XVII XVIII"},
        {"PRE", "INF", "BIM", "6", "I II III V VI VII IX X XI XIII XIV XVI XVII XVIII"},
        {"PRE", "SUP", "BIM", "4", "I II III V VI VII IX X XVII XVIII"},
        {"PRE", "SUP", "BIM", "3", "I II III V VI VII IX X XVI XVII XVIII"},
        {"PRE", "SUP", "BIM", "6", "I II III V VI VII IX X XI XIII XIV XVI XVII XVIII"},
        {"PRE", "INF", "QUA", "2", "I II III IV VII"},
        {"PRE", "SUP", "QUA", "1", "I II III IV VII"},
        {"PRE", "SUP", "QUA", "3", "I II III IV V VI VII"},
        {"PRE", "INF", "SEM", "1", "I II III IV VII"},
        {"PRE", "INF", "SEM", "2", "I II III IV V VI VII"},
        {"PRE", "SUP", "SEM", "1", ""},
        {"PRE", "SUP", "SEM", "2", ""},
        {"CAM", "INF", "BIM", "6", ""},
        {"CAM", "SUP", "BIM", "1", ""},
        {"CAM", "SUP", "QUA", "2", "I"},
        {"CAM", "INF", "QUA", "3", "I V VI VII"},
        {"CAM", "INF", "SEM", "1", "I"},
        {"CAM", "INF", "SEM", "2", "I V VI VII"},
        {"CAM", "SUP", "SEM", "2", ""},
    };
    // The four keys are printed on failure, since every row reports from the same source line.
    for (const Caso &c : casos)
        EXPECT_EQ(AnexosPedidosMS(QString::fromLatin1(c.ent), QString::fromLatin1(c.pop), QString::fromLatin1(c.per),
                                  QString::fromLatin1(c.ref))
                      .join(u' '),
                  QString::fromLatin1(c.anexos))
            << c.ent << c.pop << c.per << c.ref;
}

TEST_F(Transparencia, PrimeiroBimestreDaPopulacaoMenorEFaltantesComEspacoDuplo)
{
    logica.FormShow();
    EXPECT_EQ(habilitados(), (QStringList{u"I"_s, u"II"_s, u"X"_s}));
    EXPECT_EQ(dms.TipoPER + dms.TipoPOP + dms.TipoENT + dms.TipoREF, u"BIMINFPRE1"_s);
    EXPECT_EQ(logica.PainelTipo(), u"RREO - 1º Bimestre (Janeiro a Fevereiro)"_s);
    naoImprime = {u"I"_s, u"X"_s};
    for (const QString &n : {u"I"_s, u"II"_s, u"X"_s})
        logica.LabAnexoClick(indice(n));
    logica.btnGerarClick(u"/tmp/saida"_s);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].titulo, u"Erro"_s);
    EXPECT_EQ(dialogos.mostrados[0].texto, u"Existem Anexos que não foram gerados para o Periodo BIMESTRAL.\r\r"
                                           "Faça a geração dos Anexos I, X,  e volte a executar esta rotina."_s);
    EXPECT_EQ(geracoes, 0);
    EXPECT_EQ(sinalizados(), QStringList{u"II"_s});  // kept for the next try
}

TEST_F(Transparencia, TodosProduzidosGeraComACaixaComoDigitada)
{
    logica.FormShow();
    for (const QString &n : {u"I"_s, u"II"_s, u"X"_s})
        logica.LabAnexoClick(indice(n));
    // The leading blank must reach the generator unchanged. A path made of blanks alone is refused
    // before generating, so the count stays at 1.
    logica.btnGerarClick(u" /tmp/saida"_s);
    EXPECT_EQ(geracoes, 1);
    EXPECT_EQ(caminhoGerado, u" /tmp/saida"_s);
    logica.btnGerarClick(u"   "_s);
    EXPECT_EQ(dialogos.mostrados.back().texto, u"Informe o caminho onde o arquivo XML será gerado!!!"_s);
    EXPECT_EQ(geracoes, 1);
}

TEST_F(Transparencia, CamaraNoBimestreSemInformacao)
{
    estado.CAMARA_SELECIONADA = true;
    // Ticked before the window shows, so that FormShow has a choice to undo: with no annex enabled
    // there is nothing to skip, and the box ends up both unticked and disabled.
    logica.CheckPularClick(true);
    logica.FormShow();
    EXPECT_TRUE(habilitados().isEmpty());
    EXPECT_FALSE(logica.pularHabilitado());
    EXPECT_FALSE(logica.pular());
    logica.btnGerarClick(u"/tmp"_s);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].titulo, u"Sem Informação"_s);
    EXPECT_EQ(dialogos.mostrados[0].texto, u"Não Existe Anexo a ser gerado para População Inferior a 50 mil "
                                           "Habitantes no 1º BIMESTRE (JANEIRO A FEVEREIRO)."_s);
    // Capitals are made for a to z alone, so the ç of Março stays small inside the capitals.
    EXPECT_EQ(MaiusculasAZ(u"2º Bimestre (Março a Abril)"_s), u"2º BIMESTRE (MARçO A ABRIL)"_s);
}

TEST_F(Transparencia, PularMarcaSoOsHabilitadosComIXEVoltaACorDosLinks)
{
    logica.FormShow();
    logica.ComboREFChange(2);  // 3rd bimester: IX is asked for
    // Opened first to turn the link red, so that the return to the normal colour after generating
    // can be seen.
    logica.LabAnexoClick(indice(u"I"_s));
    EXPECT_TRUE(logica.link(indice(u"I"_s)).vermelho);
    logica.CheckPularClick(true);
    logica.btnGerarClick(u"/tmp"_s);
    EXPECT_EQ(geracoes, 1);
    // One window was opened, yet the flags match all the enabled links: skipping the runs is what
    // marked the rest.
    EXPECT_EQ(sinalizados(), habilitados());
    EXPECT_TRUE(sinalizados().contains(u"IX"_s));
    EXPECT_FALSE(logica.link(indice(u"I"_s)).vermelho);
}

TEST_F(Transparencia, IXHabilitadoEntraNaConferencia)
{
    logica.FormShow();
    logica.ComboREFChange(2);
    naoImprime = {u"IX"_s};
    // Every enabled annex is opened and IX alone fails to set its flag, so the message must name
    // IX and nothing else.
    for (const QString &n : habilitados())
        logica.LabAnexoClick(indice(n));
    logica.btnGerarClick(u"/tmp"_s);
    EXPECT_EQ(geracoes, 0);
    EXPECT_TRUE(dialogos.mostrados.back().texto.endsWith(u"Anexos IX,  e volte a executar esta rotina."_s));
}

TEST_F(Transparencia, LinksAbremAJanelaComOPeriodo)
{
    logica.FormShow();
    // Index 1 is the second bimester. Both forms receive it as varMes; II is also checked for the
    // combomes item.
    logica.ComboREFChange(1);
    logica.LabAnexoClick(indice(u"I"_s));
    logica.LabAnexoClick(indice(u"II"_s));
    ASSERT_EQ(aberturas.size(), 2u);
    EXPECT_EQ(aberturas[0].form, u"Form01"_s);
    EXPECT_EQ(aberturas[0].preparo.tag, 1);
    EXPECT_EQ(aberturas[0].preparo.varMes, 1);
    EXPECT_EQ(aberturas[1].form, u"Form02"_s);
    EXPECT_EQ(aberturas[1].preparo.combomes, 1);
    EXPECT_EQ(aberturas[1].preparo.varMes, 1);

    // Health takes its first period item up to the third bimester, its second after.
    for (const auto &[ref, item] : {std::pair{2, 0}, std::pair{5, 1}}) {
        // Index 2 is the third bimester and index 5 the sixth, two periods in which the smaller
        // population is asked for XVI.
        logica.ComboREFChange(ref);
        logica.LabAnexoClick(indice(u"XVI"_s));
        EXPECT_EQ(aberturas.back().form, u"Form16"_s);
        EXPECT_EQ(aberturas.back().preparo.tag, 2);
        EXPECT_EQ(aberturas.back().preparo.combomes, item) << ref;
        EXPECT_EQ(aberturas.back().preparo.varMes, item) << ref;
    }

    // From here the period is a quadrimester, so the same links open the RGF forms. Index 2, the
    // third one, is where V is asked for; its window gets no varMes, while III receives 2.
    logica.ComboPERChange(1);
    logica.ComboREFChange(2);
    logica.LabAnexoClick(indice(u"III"_s));
    EXPECT_EQ(aberturas.back().form, u"FGF_Anx03"_s);
    EXPECT_EQ(aberturas.back().preparo.tag, 1);
    EXPECT_EQ(aberturas.back().preparo.varMes, 2);
    logica.LabAnexoClick(indice(u"V"_s));
    EXPECT_EQ(aberturas.back().form, u"FGF_Anx05"_s);
    EXPECT_FALSE(aberturas.back().preparo.varMes.has_value());
    // Taken before two clicks that must be refused: IX in a quadrimester and, after the switch
    // back, IV in a bimester. An unchanged count at the end proves that neither opened a window.
    const std::size_t antes = aberturas.size();
    logica.LabAnexoClick(indice(u"IX"_s));
    EXPECT_EQ(dialogos.mostrados.back().texto, u"Este Anexo não existe no Quadrimestre!"_s);
    logica.ComboPERChange(0);
    logica.LabAnexoClick(indice(u"IV"_s));
    EXPECT_EQ(dialogos.mostrados.back().texto, u"Este Anexo não existe no Bimestre!"_s);
    EXPECT_FALSE(logica.link(indice(u"IV"_s)).vermelho);
    EXPECT_EQ(aberturas.size(), antes);
}

TEST_F(Transparencia, MudarPopulacaoVoltaAoPrimeiroPeriodoELimpa)
{
    logica.FormShow();
    logica.ComboREFChange(3);
    // Leaves a flag and a red link from the fourth bimester, so the change of population has both
    // to clear.
    logica.LabAnexoClick(indice(u"I"_s));
    logica.ComboPOPChange(1);
    EXPECT_EQ(logica.referencia(), 0);
    EXPECT_TRUE(sinalizados().isEmpty());
    EXPECT_FALSE(logica.link(indice(u"I"_s)).vermelho);
    EXPECT_EQ(dms.TipoPOP, u"SUP"_s);
}

TEST_F(Transparencia, EntidadeLegislativaImprimeOAviso)
{
    estado.ENTIDADE_LEGISLATIVA_RREO = true;  // a client name beginning with C
    logica.FormShow();
    logica.ComboREFChange(2);
    // The legislative setting changes what a click does, not the entity type, so the annexes asked
    // for are still those of PRE.
    EXPECT_EQ(dms.TipoENT, u"PRE"_s);
    logica.LabAnexoClick(indice(u"I"_s));
    logica.LabAnexoClick(indice(u"XVII"_s));  // no notice: its window opens
    EXPECT_EQ(avisos, QStringList{u"BALANÇO ORÇAMENTÁRIO"_s});
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].form, u"Form17"_s);
    // Printing the notice marks the link as opening the window would.
    EXPECT_TRUE(logica.link(indice(u"I"_s)).vermelho);
}

TEST_F(Transparencia, JanelasForaDestaVersao)
{
    // This is the form behind X in the bimester. Without it X leaves the enabled links and is
    // listed as unavailable, although the period still asks for it.
    fora = {u"FQuadroX_577"_s};
    logica.FormShow();
    EXPECT_EQ(habilitados(), (QStringList{u"I"_s, u"II"_s}));
    EXPECT_EQ(logica.Indisponiveis(), QStringList{u"X"_s});
    EXPECT_TRUE(logica.link(indice(u"X"_s)).indisponivel);
    // Skipping the runs marks only what this build can produce.
    logica.CheckPularClick(true);
    logica.ComboREFChange(0);
    EXPECT_EQ(sinalizados(), (QStringList{u"I"_s, u"II"_s}));
    // Generating asks, naming them; No is the default and generates nothing.
    dialogos.responde(BotaoNao);
    // The answer is queued before the click because the question is asked and answered inside this
    // call.
    logica.btnGerarClick(u"/tmp"_s);
    EXPECT_EQ(geracoes, 0);
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(dialogos.mostrados.back().texto.contains(u"Os Anexos X ainda não estão disponíveis"_s));
    EXPECT_EQ(dialogos.mostrados.back().padrao, BotaoNao);
    dialogos.responde(BotaoSim);
    logica.btnGerarClick(u"/tmp"_s);
    EXPECT_EQ(geracoes, 1);
}

TEST_F(Transparencia, ImprimirTodosDizOQueNaoFoiGerado)
{
    logica.FormShow();
    logica.ComboREFChange(2);
    naoImprime = {u"VI"_s};
    logica.btnImprimirTodosClick();
    // Each enabled annex is opened once, VI included: a window that leaves no flag does not stop
    // the ones after it.
    EXPECT_EQ(aberturas.size(), std::size_t(habilitados().size()));
    EXPECT_EQ(dialogos.mostrados.back().texto,
              u"Os Anexos VI não foram gerados. Faça a geração deles antes de gerar o XML."_s);
    // With no window held back, the second run flags VI as well and the message changes to
    // success.
    naoImprime.clear();
    logica.btnImprimirTodosClick();
    EXPECT_EQ(dialogos.mostrados.back().texto, u"Relatórios gerados com Sucesso. Faça a Geração do XML!"_s);
}
