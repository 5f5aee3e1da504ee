// Annex III on the large demo installation, bimester 6 (the builder runs on the previous
// exercise's database and on the current one, in reais), three figures interleaved
// repetition by repetition:
//   - both builder runs;
//   - their SQL alone: the statements both runs send (recorded once), each prepared and
//     run straight on its database's connection;
//   - the reference: hand-written grouped statements computing the same data lines
//     (ReferenciaAnexo3.h; the annex III tests prove them equal to the builder's).
// Before the timings the builder's figures are checked against the reference's on both
// databases, and each kind of sum must have run once per database (three statements a
// run): a difference ends the run. On the error output, each figure's min / median / max
// and its ratio to the reference, then each statement's time alone (see
// MedicaoDoisExercicios.h).
#include "MedicaoDoisExercicios.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo3.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"

namespace {

using namespace q582;

struct Anexo3 : bench::DoisExercicios {
    static constexpr int consultasPorBanco = 3;
    static constexpr const char *rotuloReferencia = "3 consultas agrupadas por banco";

    ClientDataSet anterior{QStringLiteral("cdsRCLant")};
    ClientDataSet atual{QStringLiteral("cdsRCL")};
    ProgressoNulo progresso{50};

    static ParametrosConstrutor parametros(int ano)
    {
        ParametrosConstrutor p = bench::periodoEmReais(11, ano);
        p.UF_ENTE = QStringLiteral("GO");
        p.COD_DEDUCAO_FUNDEB = QStringLiteral("9795");
        return p;
    }
    static auto referencia(db::Connection &conexao) { return bench::ReferenciaAnexo3(conexao); }

    ClientDataSet &cds(int ano) { return ano == bench::Ano ? atual : anterior; }
    void gera(int ano)
    {
        if (ano != bench::Ano) progresso.setPosicao(0);
        TRREO_ANX3_RCL::GeraQuadro(cds(ano), progresso, parametros(ano), dm);
    }
    void confere(int ano)
    {
        for (const auto &[seq, valores] : referencia(conexao(ano))) {
            if (!cds(ano).Locate(QStringLiteral("SEQ"), seq)) throw std::runtime_error("linha ausente");
            for (int k = 0; k < 13; ++k)
                if (cds(ano).FieldByName(TRREO_ANX3_RCL::Colunas()[k]).AsCurrency() != valores[std::size_t(k)])
                    throw std::runtime_error(QStringLiteral("o construtor e a referência diferem na linha %1 de %2")
                                                 .arg(seq)
                                                 .arg(ano)
                                                 .toStdString());
        }
    }
    QString rotulo()
    {
        atual.Locate(QStringLiteral("SEQ"), TRREO_ANX3_RCL::LinhaLiquida);
        return QStringLiteral("RCL de dezembro %1").arg(atual.FieldByName(QStringLiteral("VALOR12")).AsCurrency().toString());
    }
};

void Anexo3Intercalado(benchmark::State &state)
{
    bench::medeIntercaladoExercicios<Anexo3>(state, "Anexo III, bimestre 6, os dois exercícios");
}
BENCHMARK(Anexo3Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, [] { q582::bench::imprimeTemposExercicios<Anexo3>(); });
}
