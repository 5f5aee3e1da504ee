// Every builder that keeps a data file of its own (the files the exports and the later
// annexes read) replaces it only with a finished run: a run that fails once it has
// read the database leaves the earlier file byte for byte.
#include "rgf/anexo01/uRGF_ANX1.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "rreo/anexo16/uRREO_ANX16.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// A gauge that stops the run at its first step, that is after the builder's first
// line, whose figures came from the database.
class ProgressoQueFalhaNoPrimeiroPasso final : public Progresso {
protected:
    void mostra() override
    {
        if (posicao() > 0) throw ErroAplicacao(QStringLiteral("falha simulada"));
    }
};

using Execucao = std::function<void(ClientDataSet &, Progresso &, const ParametrosConstrutor &, Tdm &)>;

struct CasoArquivo {
    const char *arquivo;
    Execucao executa;
};

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArquivosConstrutores : public teste::InstalacaoTeste {};

TEST_F(ArquivosConstrutores, AFailedRunLeavesTheEarlierFileByteForByte)
{
    EstadoExecucao estado;
    estado.USA_PLANO_TCE = QStringLiteral("N");
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco());
    dm.LigaCadeiaClasse(dm.Conexao);
    ParametrosConstrutor p;
    p.DATAI = QDate(Ano, 1, 1);
    p.DATAF = QDate(Ano, 4, 30);
    p.ANO_REF = QString::number(Ano);
    p.UF_ENTE = QStringLiteral("SP");
    p.NUM_BIMESTRE = 2;
    p.VINCULO_RPPS = QStringLiteral("003300");

    const CasoArquivo casos[] = {
        {"RREO_ANX1_RECEITA.XML", [](auto &cds, auto &g, const auto &par, auto &d) { TRREO_ANX1_RECEITA::GeraQuadro(cds, g, par, d); }},
        {TRREO_ANX2_DESPESA::Arquivo, [](auto &cds, auto &g, const auto &par, auto &d) { TRREO_ANX2_DESPESA::GeraQuadro(cds, g, par, d); }},
        {TRREO_ANX3_RCL::Arquivo, [](auto &cds, auto &g, const auto &par, auto &d) { TRREO_ANX3_RCL::GeraQuadro(cds, g, par, d); }},
        {TRREO_ANX6::Arquivo,
         [](auto &cds, auto &g, const auto &par, auto &d) { TRREO_ANX6::GeraQuadro(cds, g, QStringLiteral("2"), 1, par, d); }},
        {"RREO_ANX7_REC_DES.XML", [](auto &cds, auto &g, const auto &par, auto &d) { TRREO_ANX7_REC_DES::GeraQuadro(cds, g, par, d); }},
        {TRREO_ANX16::Arquivo,
         [](auto &cds, auto &g, const auto &par, auto &d) { TRREO_ANX16::GeraQuadro(cds, g, QStringLiteral("2"), 1, par, d); }},
        {TRGF_ANX1::Arquivo,
         [](auto &cds, auto &g, const auto &par, auto &d) { TRGF_ANX1::GeraQuadro(cds, g, par, OpcoesRGF_ANX1{}, d); }},
        {TRGF_ANX2::Arquivo,
         [](auto &cds, auto &g, const auto &par, auto &d) { TRGF_ANX2::GeraQuadro(cds, g, QStringLiteral("Q"), 1, 1, par, d); }},
        {TRGF_ANX2_PR::Arquivo,
         [](auto &cds, auto &g, const auto &par, auto &d) { TRGF_ANX2_PR::GeraQuadro(cds, g, QStringLiteral("Q"), par, d); }},
        {TRGF_ANX4::Arquivo,
         [](auto &cds, auto &g, const auto &par, auto &d) { TRGF_ANX4::GeraQuadro(cds, g, QStringLiteral("Q"), par, d); }},
    };
    for (const CasoArquivo &caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const QString arquivo = ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(caso.arquivo));
        QFile::remove(arquivo);

        // A finished run leaves its lines in the file.
        ClientDataSet cds;
        ProgressoNulo progresso;
        caso.executa(cds, progresso, p, dm);
        ClientDataSet lido;
        lido.LoadFromFile(arquivo);
        EXPECT_GT(lido.RecordCount(), 0);
        EXPECT_EQ(lido.RecordCount(), cds.RecordCount());
        lido.Close();
        const QByteArray antes = conteudo(arquivo);

        // The same dataset run again and stopped after its first line.
        ProgressoQueFalhaNoPrimeiroPasso falha;
        EXPECT_THROW(caso.executa(cds, falha, p, dm), ErroAplicacao);
        EXPECT_EQ(conteudo(arquivo), antes);
    }
}

}  // namespace
