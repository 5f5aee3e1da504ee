// The logic of the "LRF SIGAP - RO" window, with a fake opener for the annex windows.

#include "sigap/SigapRO.h"

#include "sigap/EscritoresRGF.h"
#include "sigap/EscritoresRREO.h"
#include "sigap/EsquemaSigap.h"
#include "sigap/FixturaSigap.h"
#include "shell/InicioExecucaoSigap.h"
#include "shell/UAnexoimprime.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace q582;
using namespace q582::sigap;
using namespace q582::teste;

namespace {


// Every store with its fields and no rows: the files come out with their fixed rows only.
void GravaArmazensVazios(const QString &pasta)
{
    const QList<QPair<QString, QStringList>> armazens{
        {armazem::RetLimSigap, {u"Quad1Lim"_s, u"Quad1PercDTP"_s, u"Quad1Redutor"_s, u"Quad2Lim"_s, u"Quad2Redutor"_s,
                                u"Quad2PercDTP"_s, u"OcorrQuadLim"_s, u"OcorrQuadExcedente"_s, u"OcorrPercDTP"_s}},
        {armazem::DividaSigap, {u"Ordem"_s, u"SIGAPLRF_RO"_s, u"Nome"_s, u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s,
                                u"QUADR3"_s, u"TIPOGERACAO"_s}},
        {armazem::DividaPrevSigap, {u"SIGAPLRF_RO"_s, u"DESCRICAO"_s, u"EXERC_ANT"_s, u"QUAD1"_s, u"QUAD2"_s,
                                    u"QUAD3"_s, u"TIPOGERACAO"_s}},
        {armazem::DividaLimitesSigap, {u"TIPO"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s}},
        {armazem::Garantias, {u"SIGAPLRF_RO"_s, u"NOME"_s, u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s,
                              u"TIPOGERACAO"_s}},
        {armazem::OperacoesSigap, {u"SIGAPLRF_RO"_s, u"Nome"_s, u"EXERC_ANT"_s, u"PERIODO"_s, u"ACUMULADO"_s,
                                   u"TIPOGERACAO"_s}},
        {armazem::RclTotais, {u"ANO"_s, u"SALD_ANT"_s}},
        {armazem::DispCaixaSigap, {u"VINCULADO"_s, u"CAIXA"_s, u"OBRIGACOES"_s}},
        {armazem::RestosSigap, {u"VINCULADO"_s, u"VINCODIGONOME"_s}},
        {armazem::ResultadoNominalSigap, {u"SIGAPLRF_RO"_s, u"DESCRLRF_RO"_s, u"C"_s, u"E"_s, u"G"_s}},
        {armazem::MetaFiscal, {u"NOME"_s, u"VALOR"_s}},
        {armazem::RestosUnidadeSigap, {u"GRUPO"_s, u"ORGAO"_s}},
        {armazem::MDESigap, {u"SEQ"_s, u"SIGAPLRF_RO"_s}},
        {armazem::OperacoesReceitaSigap, {u"ORDEM"_s, u"NOME"_s}},
        {armazem::OperacoesDespesaSigap, {u"ORDEM"_s, u"NOME"_s}},
        {armazem::OperacoesApuracaoSigap, {u"ORDEM"_s, u"NOME"_s}},
        {armazem::ProjecaoAtuarialSigap, {u"ANO"_s}},
        {armazem::PublicacaoSigap, {u"Entidade"_s, u"DataRef"_s}},
    };
    for (const auto &[arquivo, campos] : armazens) {
        QList<CampoFixtura> c;
        for (const QString &n : campos)
            c << CampoFixtura{n, S};
        GravaDados(pasta + arquivo, c, {});
    }
}

class SigapROTeste : public ::testing::Test {
protected:
    PastasSigap pastas;
    EstadoExecucao estado;
    QStringList mensagens, avisos;
    QStringList abertas;                  // form names opened
    QList<PreparoJanela> preparos;
    QStringList indisponiveis;            // form names not in this build
    bool imprime = true;                  // the fake window prints
    bool falha = false;                   // the fake window's run begins and fails
    QList<std::pair<int, int>> barrasNaMensagem;  // P2 / P4 when the closing message shows
    std::unique_ptr<SigapRO> logica;

    void SetUp() override
    {
        SigapRO::Servicos s;
        s.abreJanela = [this](const QString &nomeForm, const PreparoJanela &p) {
            EXPECT_TRUE(estado.MODO_SIGAP || p.sigap == &estado);
            abertas << nomeForm;
            preparos << p;
            if (falha)
                ContaExecucaoSigapIniciada();
            else if (imprime)
                for (const BotaoSigap &b : BotoesSigap())
                    if (b.nomeForm == nomeForm)
                        estado.*(b.gerou) = true;
            return 1;
        };
        s.disponivel = [this](const QString &nomeForm) { return !indisponiveis.contains(nomeForm); };
        s.mensagem = [this](const QString &t) {
            mensagens << t;
            barrasNaMensagem << std::pair{logica->P2.valor * 10 / std::max(1, logica->P2.maximo),
                                          logica->P4.valor * 10 / std::max(1, logica->P4.maximo)};
        };
        s.aviso = [this](const QString &t) { avisos << t; };
        logica = std::make_unique<SigapRO>(estado, s);
        logica->FormShow(u"12"_s, u"2013"_s, pastas.dados(), QDate(2013, 5, 10));
    }

    void PressionaTodos(bool rgf)
    {
        for (int i = 0; i < BotoesSigap().size(); ++i)
            if (BotoesSigap().at(i).rgf == rgf)
                logica->BotaoClick(i);
    }
};

}  // namespace

TEST_F(SigapROTeste, DezembroMarcaOsDoisAnuais)
{
    EXPECT_FALSE(logica->anualRGF || logica->anualRREO);
    logica->FormShow(u"12"_s, u"2013"_s, pastas.dados(), QDate(2013, 12, 1));
    EXPECT_TRUE(logica->anualRGF && logica->anualRREO);
}

TEST_F(SigapROTeste, ConferenciasNaOrdemAPrimeiraFalhaVence)
{
    // The folder first, then the entity's code, then each annex in screen order.
    EXPECT_FALSE(logica->BtnGerarRGFClick(u"  "_s));
    logica->FormShow(u""_s, u"2013"_s, pastas.dados(), QDate(2013, 5, 10));
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    logica->FormShow(u"12345"_s, u"2013"_s, pastas.dados(), QDate(2013, 5, 10));
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    logica->FormShow(u"12"_s, u"2013"_s, pastas.dados(), QDate(2013, 5, 10));
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    logica->BotaoClick(0);
    logica->BotaoClick(2);
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    logica->BotaoClick(1);
    logica->BotaoClick(3);
    logica->anualRGF = true;
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    ASSERT_EQ(mensagens.size(), 6);
    EXPECT_EQ(mensagens.at(0), u"Informe o caminho onde o arquivo XML será gerado!!!"_s);
    EXPECT_TRUE(mensagens.at(1).contains(u"CODAUDESP"_s));
    EXPECT_TRUE(mensagens.at(2).contains(u"CODAUDESP"_s) && mensagens.at(2).contains(u"12345"_s));
    EXPECT_EQ(mensagens.at(3), u"Efetue a geração do Anexo I da RGF!!!"_s);
    EXPECT_EQ(mensagens.at(4), u"Efetue a geração do Anexo II da RGF!!!"_s);
    EXPECT_EQ(mensagens.at(5), u"Efetue a geração do Anexo V da RGF!!!"_s);
    EXPECT_TRUE(QDir(pastas.saida()).entryList(QDir::Files).isEmpty());
}

TEST_F(SigapROTeste, BotaoAbreAJanelaComOPeriodoEModoSigap)
{
    logica->combomesChange(4);
    logica->BotaoClick(6);   // RREO VI
    logica->BotaoClick(10);  // RREO XIII
    logica->BotaoClick(11);  // RREO XVI
    EXPECT_EQ(abertas, (QStringList{u"Form06"_s, u"Form13"_s, u"Form16"_s}));
    EXPECT_EQ(preparos.at(0).tag, 1);
    EXPECT_EQ(preparos.at(0).combomes, 4);
    EXPECT_FALSE(preparos.at(1).combomes.has_value());
    EXPECT_EQ(preparos.at(2).combomes, 1);
    EXPECT_EQ(preparos.at(0).sigap, &estado);
    EXPECT_FALSE(estado.MODO_SIGAP);
    EXPECT_TRUE(logica->vermelho(6) && !logica->vermelho(7));

    // Annex V takes the resolution text through its window's hook, as from the print dialog.
    estado.TEXTO_RESOLUCAO = u"Resolução 905/2009"_s;
    QString recebida;
    RegistraGanchoResolucao(u"FGF_Anx05"_s, [&](JanelaRelatorio &, const QString &t) { recebida = t; });
    logica->BotaoClick(4);
    RegistraGanchoResolucao(u"FGF_Anx05"_s, {});
    ASSERT_TRUE(preparos.last().antesDeMostrar);
    JanelaRelatorio janela;
    preparos.last().antesDeMostrar(janela);
    EXPECT_EQ(recebida, u"Resolução 905/2009"_s);
    EXPECT_EQ(preparos.last().tag, 0);

    indisponiveis << u"FGF_Anx02"_s;
    logica->BotaoClick(1);
    EXPECT_EQ(abertas.size(), 4);
    EXPECT_FALSE(logica->disponivel(1));
}

TEST_F(SigapROTeste, AnexoContaSoNoPeriodoEmQueFoiGerado)
{
    logica->combomesChange(1);
    logica->BotaoClick(6);
    EXPECT_TRUE(logica->produzido(6));
    logica->combomesChange(2);
    EXPECT_TRUE(estado.GEROU_RREO_ANX6);
    EXPECT_FALSE(logica->produzido(6));  // another bimester: produce it again

    // Closed without printing: the earlier flag and its period stay.
    imprime = false;
    logica->BotaoClick(6);
    EXPECT_TRUE(estado.GEROU_RREO_ANX6);
    EXPECT_FALSE(logica->produzido(6));
    logica->combomesChange(1);
    EXPECT_TRUE(logica->produzido(6));

    // Health counts per semester, yearly annexes for the year.
    imprime = true;
    logica->combomesChange(3);
    logica->BotaoClick(11);
    logica->BotaoClick(10);
    logica->combomesChange(5);
    EXPECT_TRUE(logica->produzido(11));
    EXPECT_TRUE(logica->produzido(10));
    logica->combomesChange(2);
    EXPECT_FALSE(logica->produzido(11));
    EXPECT_TRUE(logica->produzido(10));
}

TEST_F(SigapROTeste, ExecucaoRGFCompletaEnchePEGravaOsSete)
{
    GravaArmazensVazios(pastas.dados());
    logica->anualRGF = true;
    logica->RbRefClick(1);
    logica->ComboBox2Change(1);
    PressionaTodos(true);
    QString pasta = pastas.saida();
    pasta.chop(1);  // typed without a separator
    ASSERT_TRUE(logica->BtnGerarRGFClick(pasta));
    EXPECT_EQ(mensagens.last(), u"Arquivos de RGF gerados com sucesso"_s);
    EXPECT_EQ(barrasNaMensagem.last().first, 10);
    EXPECT_EQ(logica->P2.valor, 0);
    QStringList arquivos = QDir(pastas.saida()).entryList(QDir::Files);
    EXPECT_EQ(arquivos.size(), 7) << arquivos.join(u' ').toStdString();
    for (const QString &a : arquivos)
        EXPECT_ESQUEMA_SIGAP(LeArquivo(pastas.saida() + a));
    EXPECT_TRUE(LeArquivo(pastas.saida() + u"RGFrestosPagar.xml"_s).contains("2013-12-31"));

    // Without the yearly box, V and VI are neither asked for nor written; P2 still ends full.
    QDir(pastas.saida()).removeRecursively();
    QDir().mkpath(pastas.saida());
    logica->anualRGF = false;
    ASSERT_TRUE(logica->BtnGerarRGFClick(pastas.saida()));
    EXPECT_EQ(barrasNaMensagem.last().first, 10);
    EXPECT_EQ(QDir(pastas.saida()).entryList(QDir::Files).size(), 5);
}

TEST_F(SigapROTeste, JanelaAusenteDeixaOArquivoDeForaENomeiaNoFim)
{
    GravaArmazensVazios(pastas.dados());
    indisponiveis << u"FGR_577_Anx01"_s << u"FGF_Anx03"_s;
    PressionaTodos(true);
    ASSERT_TRUE(logica->BtnGerarRGFClick(pastas.saida()));
    // Both are required in the period: the set is not called a success.
    EXPECT_TRUE(mensagens.last().startsWith(
        u"Arquivos gravados, mas o conjunto está INCOMPLETO: ficaram de fora anexos exigidos no período "
        "(RGF - Anexo I, RGF - Anexo III)."_s))
        << mensagens.last().toStdString();
    EXPECT_TRUE(mensagens.last().contains(u"RGFretornoLimiteDespesaPessoal.xml, RGFgarantiaContragarantia.xml"_s))
        << mensagens.last().toStdString();
    EXPECT_EQ(QDir(pastas.saida()).entryList(QDir::Files).size(), 3);
}

TEST_F(SigapROTeste, ExecucaoRREOPublicacaoESaudeForaDoSemestre)
{
    PressionaTodos(false);
    EXPECT_FALSE(logica->BtnGerarRREOClick(pastas.saida()));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(u"Operação Cancelada!\r"_s));

    GravaArmazensVazios(pastas.dados());
    QFile::rename(pastas.dados() + armazem::PublicacaoSigap, pastas.dados() + u"PublicacaoSIGAP.xml"_s);
    logica->combomesChange(3);  // 4th bimester: no health store yet
    PressionaTodos(false);
    ASSERT_TRUE(logica->BtnGerarRREOClick(pastas.saida()));
    EXPECT_EQ(barrasNaMensagem.last().second, 10);
    EXPECT_TRUE(mensagens.last().contains(u"RRreceitaDespesaSAUDE.xml não gerado"_s)) << mensagens.last().toStdString();
    EXPECT_EQ(QDir(pastas.saida()).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              "Publicidade.xml RRreceitaDespesaMDE.xml RRrestosUnidadeOrcamentaria.xml RRresultadoNominalDivida.xml");

    // Sixth bimester: the health annex is required and its store read.
    logica->combomesChange(5);
    EXPECT_FALSE(logica->BtnGerarRREOClick(pastas.saida()));
    EXPECT_EQ(mensagens.last(), u"Efetue a geração do Anexo VI do RREO!!!"_s);
}

// Outside the semester's end the health file comes only from a store of the run's own
// semester: the January-June store (item 1 of annex XVI's box) serves a 2nd-bimester run,
// never a 4th-bimester one, whose message names the annex and the bimester; the store of
// the whole year serves the 4th.
TEST_F(SigapROTeste, SaudeForaDoSemestreSoDeArmazemDoMesmoSemestre)
{
    GravaArmazensVazios(pastas.dados());
    const struct {
        const char *bim;
        int bimestre;  // 0-based item of the run's box
        bool gera;
    } casos[] = {{"1", 1, true}, {"1", 3, false}, {"2", 3, true}, {"", 4, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.bim) + " / " + std::to_string(c.bimestre + 1));
        QDir(pastas.saida()).removeRecursively();
        QDir().mkpath(pastas.saida());
        GravaDados(pastas.dados() + armazem::SaudeSigap,
                   {{u"ORDEM"_s, FieldType::Integer}, {u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S}, {u"PREV_INICIAL"_s, F},
                    {u"PREV_ATUAL"_s, F}, {u"ACUMULADA"_s, F}, {u"NPROCESSADO"_s, F}, {u"BIM"_s, S}},
                   {{125, u"116010100000000"_s, u"a"_s, 1.0, 2.0, 3.0, 4.0, QString::fromLatin1(c.bim)}});
        logica->combomesChange(c.bimestre);
        PressionaTodos(false);
        ASSERT_TRUE(logica->BtnGerarRREOClick(pastas.saida())) << mensagens.last().toStdString();
        EXPECT_EQ(QFile::exists(pastas.saida() + u"RRreceitaDespesaSAUDE.xml"_s), c.gera);
        if (!c.gera) {
            EXPECT_TRUE(mensagens.last().contains(u"RRreceitaDespesaSAUDE.xml não gerado: o arquivo do Anexo XVI"_s));
            EXPECT_TRUE(mensagens.last().contains(u"não serve ao %1º bimestre"_s.arg(c.bimestre + 1)))
                << mensagens.last().toStdString();
        }
    }
}

TEST_F(SigapROTeste, ArmazemQueFaltaParaAExecucaoSemMensagemDeSucesso)
{
    GravaArmazensVazios(pastas.dados());
    QFile::remove(pastas.dados() + armazem::Garantias);
    PressionaTodos(true);
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    EXPECT_TRUE(mensagens.last().contains(armazem::Garantias)) << mensagens.last().toStdString();
    EXPECT_EQ(QDir(pastas.saida()).entryList(QDir::Files).size(), 3);  // the files before it stay
}

// A re-run that begins and fails leaves the annex unproduced, whatever an earlier run
// left: the export refuses it and says the last run failed. A window closed without a
// run does not count as a failure.
TEST_F(SigapROTeste, ARerunThatFailsLeavesTheAnnexUnproducedAndTheExportSaysWhy)
{
    logica->RbRefClick(1);
    PressionaTodos(true);
    logica->anualRGF = true;
    falha = true;
    logica->BotaoClick(3);  // RGF IV again, failing
    EXPECT_FALSE(estado.GEROU_RGF_ANX4);
    EXPECT_FALSE(logica->produzido(3));
    EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), u"A última geração do Anexo IV da RGF não terminou com sucesso: efetue-a novamente "
                                "antes de gerar os arquivos!!!"_s);
    EXPECT_TRUE(QDir(pastas.saida()).entryList(QDir::Files).isEmpty());

    // Opened and closed without a run: still refused for the failure, not restored.
    falha = false;
    imprime = false;
    logica->BotaoClick(3);
    EXPECT_FALSE(logica->produzido(3));
    // A good run clears it.
    imprime = true;
    logica->BotaoClick(3);
    EXPECT_TRUE(logica->produzido(3));
}
