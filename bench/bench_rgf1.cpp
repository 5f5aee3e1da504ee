// RGF annex I's builder on the large demo installation, third quadrimester (the builder
// runs on the previous exercise's database and on the current one, in reais, as the
// window makes it: an executive run leaving the chamber out), three figures interleaved
// repetition by repetition:
//   - both builder runs;
//   - their SQL alone: the statements both runs send (recorded once), each prepared and
//     run straight on its database's connection;
//   - the reference: hand-written grouped statements computing the same data lines
//     (ReferenciaRGF1.h; the annex I tests prove them equal to the builder's).
// Before the timings the builder's figures are checked against the reference's on both
// databases, and each kind of aggregate must have run once per database (liquidations
// and payments: two statements a run): a difference ends the run. On the error output,
// each figure's min / median / max and its ratio to the reference, then each statement's
// time alone (see MedicaoDoisExercicios.h).
#include "MedicaoDoisExercicios.h"
#include "PrincipalQt.h"
#include "ReferenciaRGF1.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/anexo01/uRGF_ANX1.h"

namespace {

using namespace q582;

// The chamber of the demo, left out of the executive run.
constexpr int Camara = 2;

struct AnexoRGF1 : bench::DoisExercicios {
    static constexpr int consultasPorBanco = 2;
    static constexpr const char *rotuloReferencia = "2 consultas agrupadas por banco";

    ClientDataSet anterior{QStringLiteral("cdsTDP_Ant")};
    ClientDataSet atual{QStringLiteral("cdsTDP")};
    ProgressoNulo progresso{45};

    static ParametrosConstrutor parametros(int ano)
    {
        ParametrosConstrutor p = bench::periodoEmReais(9, ano);
        p.EMPRESA_FILTRO = Camara;  // what the builder binds for the entity condition
        return p;
    }
    static auto referencia(db::Connection &conexao) { return bench::ReferenciaRGF1(conexao, Camara); }

    ClientDataSet &cds(int ano) { return ano == bench::Ano ? atual : anterior; }
    // The demo's options are the reference's: state GO, liquidations, element 34 counted.
    void gera(int ano)
    {
        if (ano != bench::Ano) progresso.setPosicao(0);
        OpcoesRGF_ANX1 executivo;
        executivo.EMPRESA_EXCLUIDA = QString::number(Camara);
        TRGF_ANX1::GeraQuadro(cds(ano), progresso, parametros(ano), executivo, dm);
    }
    void confere(int ano)
    {
        for (const auto &[ordem, meses] : referencia(conexao(ano))) {
            if (!cds(ano).Locate(QStringLiteral("ORDEM"), ordem)) throw std::runtime_error("linha ausente");
            for (int m = 0; m < 12; ++m)
                if (cds(ano).FieldByName(QStringLiteral("VALOR%1").arg(m + 1)).AsCurrency() != meses[std::size_t(m)])
                    throw std::runtime_error(QStringLiteral("o construtor e a referência diferem na linha %1 de %2")
                                                 .arg(ordem)
                                                 .arg(ano)
                                                 .toStdString());
        }
    }
    QString rotulo()
    {
        atual.Locate(QStringLiteral("ORDEM"), 1);
        return QStringLiteral("despesa bruta de dezembro %1")
            .arg(atual.FieldByName(QStringLiteral("VALOR12")).AsCurrency().toString());
    }
};

void RGF1Intercalado(benchmark::State &state)
{
    bench::medeIntercaladoExercicios<AnexoRGF1>(state, "RGF Anexo I, 3º quadrimestre, os dois exercícios");
}
BENCHMARK(RGF1Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, [] { q582::bench::imprimeTemposExercicios<AnexoRGF1>(); });
}
