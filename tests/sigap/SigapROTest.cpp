// The logic of the "LRF SIGAP - RO" window, with a fake opener for the annex windows.

#include "sigap/SigapRO.h"

#include "sigap/EscritoresRGF.h"
#include "sigap/EscritoresRREO.h"
#include "sigap/EsquemaSigap.h"
#include "sigap/FixturaSigap.h"
#include "shell/InicioExecucaoSigap.h"
#include "shell/MarcaSigap.h"
#include "shell/UAnexoimprime.h"
#include "support/LimiteTamanho.h"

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
        {armazem::RestosSigap, {u"VINCULADO"_s, u"VINCODIGONOME"_s, u"SALDO_ANT_PR"_s, u"PROCESSADO"_s,
                                u"SALDO_ANT_NP"_s, u"NPROCESSADO"_s, u"DISPONIBILIDADE"_s, u"ANULADO"_s}},
        {armazem::ResultadoNominalSigap, {u"SIGAPLRF_RO"_s, u"DESCRLRF_RO"_s, u"C"_s, u"E"_s, u"G"_s}},
        {armazem::MetaFiscal, {u"NOME"_s, u"VALOR"_s}},
        {armazem::RestosUnidadeSigap, {u"GRUPO"_s, u"ORGAO"_s, u"RP_EXER"_s, u"RP_CANC"_s, u"RP_PAGO"_s,
                                       u"RP_APAGAR"_s, u"RPN_EXER"_s, u"RPN_CANC"_s, u"RPN_PAGO"_s, u"RPN_APAGAR"_s}},
        {armazem::MDESigap, {u"SEQ"_s, u"SIGAPLRF_RO"_s, u"NOME"_s, u"PREV_INICIAL"_s, u"PREV_ATUAL"_s,
                             u"PERIODO"_s, u"ACUMULADO"_s}},
        {armazem::OperacoesReceitaSigap, {u"ORDEM"_s, u"NOME"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s}},
        {armazem::OperacoesDespesaSigap, {u"ORDEM"_s, u"NOME"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s}},
        {armazem::OperacoesApuracaoSigap, {u"ORDEM"_s, u"NOME"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s}},
        {armazem::ProjecaoAtuarialSigap, {u"ANO"_s, u"RECEITA"_s, u"DESPESA"_s}},
        {armazem::PublicacaoSigap, {u"Entidade"_s, u"DataRef"_s}},
    };
    for (const auto &[arquivo, campos] : armazens) {
        QList<CampoFixtura> c;
        for (const QString &n : campos)
            c << CampoFixtura{n, S};
        GravaDados(pasta + arquivo, c, {});
    }
}

// The SIGAP stores each annex window leaves, by its form name.
const QHash<QString, QStringList> &ArmazensDaJanela()
{
    static const QHash<QString, QStringList> a{
        {u"FGR_577_Anx01"_s, {armazem::RetLimSigap}},
        {u"FGF_Anx02"_s, {armazem::DividaSigap, armazem::DividaPrevSigap, armazem::DividaLimitesSigap}},
        {u"FGF_Anx03"_s, {armazem::Garantias}},
        {u"FGF_Anx04"_s, {armazem::OperacoesSigap}},
        {u"FGF_Anx05"_s, {armazem::DispCaixaSigap}},
        {u"FGF_Anx06"_s, {armazem::RestosSigap}},
        {u"Form06"_s, {armazem::ResultadoNominalSigap}},
        {u"Form09"_s, {armazem::RestosUnidadeSigap}},
        {u"FQuadroX_577"_s, {armazem::MDESigap}},
        {u"Form11"_s,
         {armazem::OperacoesReceitaSigap, armazem::OperacoesDespesaSigap, armazem::OperacoesApuracaoSigap}},
        {u"Form13"_s, {armazem::ProjecaoAtuarialSigap}},
        {u"Form16"_s, {armazem::SaudeSigap}},
    };
    return a;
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
            if (falha) {
                ContaExecucaoSigapIniciada();
            } else if (imprime) {
                // A window that prints marks the stores it left with the period asked of it.
                for (const QString &a : ArmazensDaJanela().value(nomeForm))
                    MarcaArmazemSigap(pastas.dados() + a, estado.PERIODO_PEDIDO_SIGAP, 1);
                for (const BotaoSigap &b : BotoesSigap())
                    if (b.nomeForm == nomeForm)
                        estado.*(b.gerou) = true;
            }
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

// Outside the semester's end the health file comes only from a store marked for the run's
// own semester: the January-June store serves a 2nd-bimester run, never a 4th-bimester
// one, whose message names the annex and the bimester; the store of the whole year serves
// the 4th; a store without a mark serves none.
TEST_F(SigapROTeste, SaudeForaDoSemestreSoDeArmazemDoMesmoSemestre)
{
    GravaArmazensVazios(pastas.dados());
    const struct {
        const char *marca;  // nullptr: a store without the mark
        int bimestre;       // 0-based item of the run's box
        bool gera;
    } casos[] = {{"janeiro a junho", 1, true},
                 {"janeiro a junho", 3, false},
                 {"janeiro a dezembro", 3, true},
                 {nullptr, 4, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.marca ? c.marca : "sem marca") + " / " + std::to_string(c.bimestre + 1));
        QDir(pastas.saida()).removeRecursively();
        QDir().mkpath(pastas.saida());
        logica->combomesChange(c.bimestre);
        PressionaTodos(false);
        // The store an earlier run of annex XVI left.
        QList<CampoFixtura> campos{{u"ORDEM"_s, FieldType::Integer}, {u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S},
                                   {u"PREV_INICIAL"_s, F}, {u"PREV_ATUAL"_s, F}, {u"ACUMULADA"_s, F},
                                   {u"NPROCESSADO"_s, F}};
        QVariantList linha{125, u"116010100000000"_s, u"a"_s, 1.0, 2.0, 3.0, 4.0};
        if (c.marca) {
            campos << CampoFixtura{CampoUnidadeSigap, FieldType::Integer} << CampoFixtura{CampoPeriodoSigap, S};
            linha << 1 << QString::fromUtf8(c.marca);
        }
        GravaDados(pastas.dados() + armazem::SaudeSigap, campos, {linha});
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
    // Nothing of the run reaches the folder: the files of the annexes before it neither.
    EXPECT_TRUE(QDir(pastas.saida()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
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

namespace {

// Rewrites a store with one row of `valores` over its own fields and the SIGAP mark
// (`periodo` empty: no mark at all, as another print or opening of the annex leaves it).
void GravaArmazem(const QString &arquivo, const QList<CampoFixtura> &campos, QVariantList valores, int unidade,
                  const QString &periodo)
{
    QList<CampoFixtura> c = campos;
    if (!periodo.isEmpty()) {
        c << CampoFixtura{CampoUnidadeSigap, FieldType::Integer} << CampoFixtura{CampoPeriodoSigap, S};
        valores << unidade << periodo;
    }
    GravaDados(arquivo, c, {valores});
}

// The fields of a store GravaArmazensVazios wrote, every one as text.
QList<CampoFixtura> CamposDoArmazem(const QString &arquivo)
{
    ClientDataSet vazio;
    vazio.LoadFromFile(arquivo);
    QList<CampoFixtura> campos;
    for (int i = 0; i < vazio.FieldCount(); ++i)
        campos << CampoFixtura{vazio.Fields(i).FieldName(), S};
    return campos;
}

const QList<CampoFixtura> CamposDivida{{u"Ordem"_s, FieldType::Integer}, {u"SIGAPLRF_RO"_s, S}, {u"Nome"_s, S},
                                       {u"EXER_ANT"_s, F}, {u"QUADR1"_s, F}, {u"QUADR2"_s, F},
                                       {u"QUADR3"_s, F}, {u"TIPOGERACAO"_s, S}};

}  // namespace

// A store the run cannot take is refused and named with the button that prints it again:
// amounts in thousands (6.200.000,00 kept as 6200), a period other than the run's, or no
// mark at all (annex III's table as its window leaves it on opening). Every such store of
// the run is named at once, the run never says "sucesso" and writes nothing.
TEST_F(SigapROTeste, ArmazemDeOutraUnidadeOuPeriodoERecusadoENomeado)
{
    const QString divida = u"ANX2_RGF_SIGAP.XML tem os valores em milhares de reais (R$1000)"_s;
    const QString garantias = u"ANX03_Q516.XML não é de uma impressão do anexo pelo botão \"RGF - Anexo III\""_s;
    const QString operacoes = u"ANX4_RGF_SIGAP.XML foi impresso para o 1º semestre, e esta geração é para o 1º "
                              "quadrimestre"_s;
    const auto emMilhares = [this] {
        GravaArmazem(pastas.dados() + armazem::DividaSigap, CamposDivida,
                     {1, u"202010100000000"_s, u"DÍVIDA CONSOLIDADA"_s, 6200.0, 6200.0, 0.0, 0.0, u"Q"_s}, 1000,
                     u"1º quadrimestre"_s);
    };
    const auto semMarca = [this] {
        GravaArmazem(pastas.dados() + armazem::Garantias,
                     {{u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S}, {u"EXER_ANT"_s, F}, {u"QUADR1"_s, F}, {u"QUADR2"_s, F},
                      {u"QUADR3"_s, F}, {u"TIPOGERACAO"_s, S}},
                     {u"203010100000000"_s, u"Externas"_s, 0.0, 0.0, 0.0, 0.0, u"Q"_s}, 1, {});
    };
    const auto outroPeriodo = [this] {
        GravaArmazem(pastas.dados() + armazem::OperacoesSigap,
                     {{u"SIGAPLRF_RO"_s, S}, {u"Nome"_s, S}, {u"EXERC_ANT"_s, F}, {u"PERIODO"_s, F},
                      {u"ACUMULADO"_s, F}, {u"TIPOGERACAO"_s, S}},
                     {u"204010100000000"_s, u"Mobiliária"_s, 0.0, 10.0, 10.0, u"S"_s}, 1, u"1º semestre"_s);
    };
    const struct {
        const char *nome;
        QList<std::function<void()>> estraga;
        QStringList nomeados;
    } casos[] = {
        {"milhares", {emMilhares}, {divida}},
        {"sem marca", {semMarca}, {garantias}},
        {"outro período", {outroPeriodo}, {operacoes}},
        {"os três", {emMilhares, semMarca, outroPeriodo}, {divida, garantias, operacoes}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        GravaArmazensVazios(pastas.dados());
        PressionaTodos(true);  // 1st quadrimester
        for (const auto &estraga : c.estraga)
            estraga();
        EXPECT_FALSE(logica->BtnGerarRGFClick(pastas.saida()));
        const QString m = mensagens.last();
        for (const QString &n : c.nomeados)
            EXPECT_TRUE(m.contains(n)) << m.toStdString();
        EXPECT_FALSE(m.contains(u"sucesso"_s)) << m.toStdString();
        EXPECT_TRUE(m.contains(u"Imprima o anexo novamente pelo botão"_s)) << m.toStdString();
        EXPECT_TRUE(QDir(pastas.saida()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    // Printed again for the run's period in reais, the same stores serve.
    GravaArmazensVazios(pastas.dados());
    PressionaTodos(true);
    emMilhares();
    MarcaArmazemSigap(pastas.dados() + armazem::DividaSigap, u"1º quadrimestre"_s, 1);
    ClientDataSet ds;
    ds.LoadFromFile(pastas.dados() + armazem::DividaSigap);
    ds.First();
    ds.Edit();
    ds.FieldByName(CampoUnidadeSigap).SetAsInteger(1);
    ds.FieldByName(u"QUADR1"_s).SetAsFloat(6200000.0);
    ds.Post();
    ds.MergeChangeLog();
    ds.SaveToFile(pastas.dados() + armazem::DividaSigap);
    ASSERT_TRUE(logica->BtnGerarRGFClick(pastas.saida())) << mensagens.last().toStdString();
    EXPECT_TRUE(LeArquivo(pastas.saida() + u"RGFdividaConsolidadaLiquida.xml"_s)
                    .contains("<dclSaldoAte1oQuad>6200000.00</dclSaldoAte1oQuad>"));
}

// Every writer refuses a store whose amounts are in thousands, called on its own too (no
// period asked), naming the store and the button that prints it again.
TEST_F(SigapROTeste, TodoEscritorRecusaArmazemEmMilhares)
{
    const struct {
        QString armazem, botao;
        RegistrosSigap (*monta)(const ValoresExecucao &);
    } casos[] = {
        {armazem::RetLimSigap, u"RGF - Anexo I"_s, MontaRetLimDespesaPessoal},
        {armazem::DividaSigap, u"RGF - Anexo II"_s, MontaDividaConsolidadaLiquida},
        {armazem::DividaPrevSigap, u"RGF - Anexo II"_s, MontaDividaConsolidadaLiquida},
        {armazem::DividaLimitesSigap, u"RGF - Anexo II"_s, MontaTrajetoriaAjusteDividaConsolidada},
        {armazem::Garantias, u"RGF - Anexo III"_s, MontaGarantiaContraGarantia},
        {armazem::OperacoesSigap, u"RGF - Anexo IV"_s, MontaOperacaoCredito},
        {armazem::DispCaixaSigap, u"RGF - Anexo V"_s, MontaDisponibilidadeCaixa},
        {armazem::RestosSigap, u"RGF - Anexo VI"_s, MontaRestosPagar},
        {armazem::ResultadoNominalSigap, u"RREO - Anexo VI"_s, MontaResultadoNominalDivida},
        {armazem::RestosUnidadeSigap, u"RREO - Anexo IX"_s, MontaRestosUnidadeOrcamentaria},
        {armazem::MDESigap, u"RREO - Anexo X"_s, MontaReceitaDespesaMDE},
        {armazem::OperacoesDespesaSigap, u"RREO - Anexo XI"_s, MontaReceitaOpeCreDespesaCapital},
        {armazem::ProjecaoAtuarialSigap, u"RREO - Anexo XIII"_s, MontaProjecaoAtuarialRPPS},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.armazem.toStdString());
        GravaArmazensVazios(pastas.dados());
        // The store's own fields, one row with a title row's empty unit and one in thousands.
        QList<CampoFixtura> campos = CamposDoArmazem(pastas.dados() + c.armazem);
        campos << CampoFixtura{CampoUnidadeSigap, FieldType::Integer};
        GravaDados(pastas.dados() + c.armazem, campos,
                   {QVariantList(campos.size() - 1, QString()) << QVariant(),
                    QVariantList(campos.size() - 1, QString()) << 1000});
        const ValoresExecucao v = pastas.valores();
        try {
            c.monta(v);
            ADD_FAILURE() << "aceitou o arquivo em milhares";
        } catch (const ErroAplicacao &e) {
            EXPECT_TRUE(e.mensagem().contains(c.armazem + u" tem os valores em milhares de reais"_s))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(u"\"%1\""_s.arg(c.botao))) << e.mensagem().toStdString();
        }
    }
}

// A run that fails halfway leaves the folder as it was, every earlier file byte for byte
// and nothing of the run's own: a disk that fills up on the second file, a folder where a
// later file must go, a store refused after the first files were built. A good run then
// replaces the whole set.
TEST_F(SigapROTeste, FalhaNoMeioDeixaAPastaComoEstava)
{
    const QStringList conjunto{u"RGFretornoLimiteDespesaPessoal.xml"_s, u"RGFdividaConsolidadaLiquida.xml"_s,
                               u"RGFtrajetoriaAjusteDividaConsolidada.xml"_s, u"RGFgarantiaContragarantia.xml"_s,
                               u"RGFoperacaoCredito.xml"_s, u"RGFdisponibilidadeCaixa.xml"_s,
                               u"RGFrestosPagar.xml"_s};
    const QString obstaculo = u"RGFoperacaoCredito.xml"_s;
    const struct {
        const char *nome;
        std::function<void()> prepara;
        bool discoCheio;
        const char *motivo;
    } casos[] = {
        {"disco cheio", [] {}, true, "disco cheio"},
        {"pasta no lugar de um arquivo",
         [&] {
             QFile::remove(pastas.saida() + obstaculo);
             QDir(pastas.saida()).mkdir(obstaculo);
         },
         false, "já há na pasta um item com o nome RGFoperacaoCredito.xml"},
        {"armazém recusado",
         [&] { MarcaArmazemSigap(pastas.dados() + armazem::DividaSigap, u"2º quadrimestre"_s, 1); }, false,
         "ANX2_RGF_SIGAP.XML foi impresso para o 2º quadrimestre"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(pastas.saida()).removeRecursively();
        QDir().mkpath(pastas.saida());
        GravaArmazensVazios(pastas.dados());
        // The debt rows make the second file the largest.
        QList<QVariantList> linhas;
        for (int i = 0; i < 40; ++i)
            linhas << QVariantList{20 + i, u"2020101%1000000"_s.arg(i, 2, 10, QChar(u'0')), u"Dívida"_s, 1.0, 2.0,
                                   3.0, 4.0, u"Q"_s};
        GravaDados(pastas.dados() + armazem::DividaSigap, CamposDivida, linhas);
        logica->anualRGF = true;
        PressionaTodos(true);
        // The earlier period's set, one of them spelt in capitals.
        QHash<QString, QByteArray> antes;
        for (const QString &a : conjunto) {
            const QString nome = a == conjunto.first() ? a.chopped(4) + u".XML"_s : a;
            QFile f(pastas.saida() + nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("anterior " + nome.toUtf8());
            f.close();
        }
        c.prepara();
        for (const QString &a : QDir(pastas.saida()).entryList(QDir::Files))
            antes.insert(a, LeArquivo(pastas.saida() + a));
        const QStringList entradasAntes =
            QDir(pastas.saida()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);

        bool gerou = true;
        if (c.discoCheio) {
            const teste::LimiteDeTamanho limite(4096);
            gerou = logica->BtnGerarRGFClick(pastas.saida());
        } else {
            gerou = logica->BtnGerarRGFClick(pastas.saida());
        }
        EXPECT_FALSE(gerou);
        const QString m = mensagens.last();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString();
        EXPECT_TRUE(m.contains(u"Nenhum arquivo foi gravado"_s)) << m.toStdString();
        EXPECT_EQ(QDir(pastas.saida()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  entradasAntes);
        for (auto a = antes.cbegin(); a != antes.cend(); ++a)
            EXPECT_EQ(LeArquivo(pastas.saida() + a.key()), a.value()) << a.key().toStdString();
    }

    // All new: the capitals' spelling gives way to the court's, nothing of before is left.
    QDir(pastas.saida()).rmdir(obstaculo);
    MarcaArmazemSigap(pastas.dados() + armazem::DividaSigap, u"1º quadrimestre"_s, 1);
    ASSERT_TRUE(logica->BtnGerarRGFClick(pastas.saida())) << mensagens.last().toStdString();
    QStringList novos = conjunto;
    novos.sort();
    EXPECT_EQ(QDir(pastas.saida()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              novos);
    for (const QString &a : conjunto)
        EXPECT_FALSE(LeArquivo(pastas.saida() + a).startsWith("anterior")) << a.toStdString();
}

// The file bar of each page takes the rows of the store being written as its total and
// steps once per row (P1 and P3 go 0, 1, ..., rows for every file), so a long file shows
// that the run is moving; the publication file counts its selected rows.
TEST_F(SigapROTeste, BarraDoArquivoTemAsLinhasDoArmazemEAndaPorLinha)
{
    QList<std::pair<int, int>> estados;  // (value, maximum) of the page's file bar, as repainted
    bool rgf = true;
    SigapRO::Servicos s;
    s.abreJanela = [this](const QString &nomeForm, const PreparoJanela &) {
        for (const QString &a : ArmazensDaJanela().value(nomeForm))
            MarcaArmazemSigap(pastas.dados() + a, estado.PERIODO_PEDIDO_SIGAP, 1);
        for (const BotaoSigap &b : BotoesSigap())
            if (b.nomeForm == nomeForm)
                estado.*(b.gerou) = true;
        return 1;
    };
    s.mensagem = [this](const QString &t) { mensagens << t; };
    s.aviso = s.mensagem;
    s.repinta = [&] {
        const BarraProgresso &b = rgf ? logica->P1 : logica->P3;
        if (estados.isEmpty() || estados.last() != std::pair{b.valor, b.maximo})
            estados << std::pair{b.valor, b.maximo};
    };
    logica = std::make_unique<SigapRO>(estado, s);
    logica->FormShow(u"12"_s, u"2013"_s, pastas.dados(), QDate(2013, 12, 10));  // both yearly boxes ticked
    logica->RbRefClick(0);
    logica->ComboBox2Change(2);
    logica->combomesChange(5);

    // Stores of as many rows as given, every field empty.
    const auto linhas = [this](const QString &arquivo, int n) {
        const QList<CampoFixtura> campos = CamposDoArmazem(pastas.dados() + arquivo);
        GravaDados(pastas.dados() + arquivo, campos, QList<QVariantList>(n, QVariantList(campos.size(), QString())));
    };
    GravaArmazensVazios(pastas.dados());
    const QList<QPair<QString, int>> armazens{
        {armazem::RetLimSigap, 2},         {armazem::DividaSigap, 3},          {armazem::DividaPrevSigap, 1},
        {armazem::DividaLimitesSigap, 2},  {armazem::Garantias, 5},            {armazem::OperacoesSigap, 3},
        {armazem::DispCaixaSigap, 4},      {armazem::RestosSigap, 2},          {armazem::ResultadoNominalSigap, 3},
        {armazem::RestosUnidadeSigap, 4},  {armazem::MDESigap, 6},             {armazem::OperacoesReceitaSigap, 1},
        {armazem::OperacoesDespesaSigap, 2}, {armazem::OperacoesApuracaoSigap, 3}, {armazem::ProjecaoAtuarialSigap, 5},
    };
    for (const auto &[arquivo, n] : armazens)
        linhas(arquivo, n);
    GravaDados(pastas.dados() + armazem::SaudeSigap,
               {{u"ORDEM"_s, S}, {u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S}, {u"PREV_INICIAL"_s, S}, {u"PREV_ATUAL"_s, S},
                {u"ACUMULADA"_s, S}, {u"NPROCESSADO"_s, S}},
               QList<QVariantList>(7, QVariantList(7, QString())));
    // Two of the three publication rows are the entity's for the 6th bimester.
    GravaDados(pastas.dados() + armazem::PublicacaoSigap,
               {{u"Entidade"_s, S}, {u"DataRef"_s, S}, {u"Descricao"_s, S}, {u"Exercicio"_s, S}, {u"DataPub"_s, S},
                {u"TipoComunic"_s, S}, {u"TipoRel"_s, S}},
               {{u"12"_s, u"31/12/2013"_s, u"Jornal"_s, u"2013"_s, u""_s, u"1"_s, u"3"_s},
                {u"13"_s, u"31/12/2013"_s, u"Outra"_s, u"2013"_s, u""_s, u"1"_s, u"3"_s},
                {u"12"_s, u"31/12/2013"_s, u"Mural"_s, u"2013"_s, u""_s, u"2"_s, u"3"_s}});
    PressionaTodos(true);
    PressionaTodos(false);

    const struct {
        bool rgf;
        QList<int> linhas;  // per file, in the run's order
    } paginas[] = {
        {true, {2, 3 + 1, 2, 5, 3, 4, 2}},
        {false, {3, 4, 6, 1 + 2 + 3, 5, 7, 2}},
    };
    for (const auto &p : paginas) {
        SCOPED_TRACE(p.rgf ? "RGF" : "RREO");
        rgf = p.rgf;
        estados.clear();
        ASSERT_TRUE(p.rgf ? logica->BtnGerarRGFClick(pastas.saida()) : logica->BtnGerarRREOClick(pastas.saida()))
            << mensagens.last().toStdString();
        // Each file: (0, n), (1, n), ..., (n, n).
        QList<QList<std::pair<int, int>>> arquivos;
        for (const auto &e : estados) {
            if (e.first == 0)
                arquivos.append(QList<std::pair<int, int>>());
            if (!arquivos.isEmpty())
                arquivos.last() << e;
        }
        // A bar that only rests (before the first file, emptied at the end) is no file's.
        arquivos.removeIf([](const auto &a) { return a.size() == 1; });
        ASSERT_EQ(arquivos.size(), p.linhas.size());
        for (int i = 0; i < p.linhas.size(); ++i) {
            SCOPED_TRACE(i);
            const int n = p.linhas.at(i);
            QList<std::pair<int, int>> esperado;
            for (int k = 0; k <= n; ++k)
                esperado << std::pair{k, n};
            EXPECT_EQ(arquivos.at(i), esperado);
        }
    }
}
