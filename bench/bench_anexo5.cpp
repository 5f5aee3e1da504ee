// Annex V (own pension regime) on the large demo database, bimester 6 in thousands with
// the previous exercise's database open, four figures measured interleaved:
//   - the full computation of the 86 lines;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on the database it went to, with the same parameters;
//   - the hand-written reference on both databases (ReferenciaAnexo5.h), whose sums are
//     checked equal to the builder's before anything is timed;
//   - the suite's CALCULA_APAGAR alone at each exercise's end on its database, which the
//     unliquidated commitments are read from: the floor of the run.
// Each kind of aggregate is one statement for every line that reads it, so a run sends a
// dozen statements per database whatever the number of lines.
#include "BancoGrande.h"
#include "Medicao.h"
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo5.h"

#include "platform/Progresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo05/CalculoAnexo5.h"
#include "shell/BaseDados.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using namespace q582;

constexpr int Bimestre = 6;

db::ConnectionParams banco(int ano)
{
    db::ConnectionParams params;
    const QFileInfo atual(bench::bancoGrande());
    QDir raiz = atual.dir();
    raiz.cdUp();
    params.database = ano == bench::Ano ? atual.filePath()
                                        : raiz.filePath(QStringLiteral("ARQ%1/QORA%1.FDB").arg(ano));
    return params;
}

struct Anexo5 {
    EstadoExecucao estado;
    Tdm dm{estado};
    QTemporaryDir pasta;
    OpcoesAnexo5 opcoes;

    Anexo5()
    {
        dm.Conexao.open(banco(bench::Ano));
        dm.LigaCadeiaClasse(dm.Conexao);
        if (QFileInfo::exists(banco(bench::Ano - 1).database)) {
            dm.ConexaoAnt.open(banco(bench::Ano - 1));
            opcoes.baseAnterior = true;
        }
        opcoes.bimestre = Bimestre;
        opcoes.ano = bench::Ano;
        opcoes.divisor = 1000;
        opcoes.pastaDados = pasta.path() + u'/';
    }
    std::vector<LinhaCalculadaAnexo5> calcula()
    {
        CalculoAnexo5 c(dm, opcoes);
        ProgressoNulo progresso(200);
        return c.Calcula(progresso);
    }
};

ParametrosConstrutor periodo(int ano)
{
    ParametrosConstrutor p;
    p.DATAI = CalculoAnexo5::Inicio(Bimestre, ano);
    p.DATAF = CalculoAnexo5::Fim(Bimestre, ano);
    return p;
}

// The statements of one run by database: a text sent twice went once to each (the
// previous exercise's statements are the current ones on the other database).
struct Consultas {
    QStringList atual, anterior;
};

const Consultas &consultas()
{
    static const Consultas gravadas = [] {
        Anexo5 anexo;
        GravadorConsultas gravador;
        anexo.calcula();
        Consultas c;
        for (const QString &sql : gravador.consultas()) (c.atual.contains(sql) ? c.anterior : c.atual) << sql;
        return c;
    }();
    return gravadas;
}

// The reference's sums on both databases (the previous one only when it is there).
SomasAgregadosAnexo5 referencia(db::Connection &atual, db::Connection *anterior)
{
    const ParametrosConstrutor p = periodo(bench::Ano), pAnt = periodo(bench::Ano - 1);
    ParametrosConstrutor pAntAteOFim = pAnt;
    pAntAteOFim.DATAF = p.DATAF;
    SomasAgregadosAnexo5 s = bench::ReferenciaAnexo5(atual, p, p, false);
    if (anterior) s.merge(bench::ReferenciaAnexo5(*anterior, pAnt, pAntAteOFim, true));
    return s;
}

// The builder's sums against the reference's, kind by kind; a difference ends the run.
void confere(const SomasAgregadosAnexo5 &construtor, const SomasAgregadosAnexo5 &ref)
{
    for (const auto &[chave, porLinha] : construtor) {
        const auto it = ref.find(chave);
        if (it == ref.end() || it->second != porLinha)
            throw std::runtime_error(QStringLiteral("referência difere do construtor: agregado %1 da base %2")
                                         .arg(int(chave.second))
                                         .arg(chave.first ? QStringLiteral("anterior") : QStringLiteral("atual"))
                                         .toStdString());
    }
}

void executaSql(db::Connection &conexao, const QString &texto, const ParametrosConstrutor &par)
{
    db::Query q(conexao, texto);
    ConstrutorAnexo::LigaParametros(q, par);
    q.open();
    for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
}

void Anexo5Intercalado(benchmark::State &state)
{
    const Consultas &sql = consultas();
    Anexo5 anexo;
    std::vector<LinhaCalculadaAnexo5> linhas;
    db::Connection atual(banco(bench::Ano));
    const bool comAnterior = anexo.opcoes.baseAnterior;
    db::Connection anterior(banco(comAnterior ? bench::Ano - 1 : bench::Ano));
    {
        CalculoAnexo5 c(anexo.dm, anexo.opcoes);
        ProgressoNulo progresso(200);
        c.Calcula(progresso);
        if (!c.ModoEntidade()) throw std::runtime_error("a referência supõe a entidade de previdência");
        confere(c.SomasLidas(), referencia(atual, comAnterior ? &anterior : nullptr));
    }
    const ParametrosConstrutor p = periodo(bench::Ano);
    const ParametrosConstrutor pAnt = periodo(bench::Ano - 1);
    ParametrosConstrutor pAntAteOFim = pAnt;
    pAntAteOFim.DATAF = p.DATAF;  // the asset balances of last year, read up to this period's end
    const auto parametrosAnterior = [&](const QString &texto) {
        return texto.contains(QStringLiteral("ORDCAI")) ? pAntAteOFim : pAnt;
    };
    // Once, on the error output: where the SQL's time goes, statement by statement.
    for (const bool doAnterior : {false, true})
        for (const QString &texto : doAnterior ? sql.anterior : sql.atual) {
            QElapsedTimer relogio;
            relogio.start();
            if (doAnterior) executaSql(anterior, texto, parametrosAnterior(texto));
            else executaSql(atual, texto, p);
            std::fprintf(stderr, "%s %7.1f ms  %s\n", doAnterior ? "anterior" : "atual   ",
                         double(relogio.nsecsElapsed()) / 1e6, qPrintable(texto.left(110)));
        }
    bench::medeIntercalado(state, "Anexo V",
                           {{"completo", [&] { linhas = anexo.calcula(); }},
                            {"sql",
                             [&] {
                                 for (const QString &texto : sql.atual) executaSql(atual, texto, p);
                                 for (const QString &texto : sql.anterior)
                                     executaSql(anterior, texto, parametrosAnterior(texto));
                             }},
                            {"referencia",
                             [&] { benchmark::DoNotOptimize(referencia(atual, comAnterior ? &anterior : nullptr)); }},
                            {"procedimento", [&] {
                                 executaSql(atual, bench::PisoCalculaApagar, p);
                                 if (comAnterior) executaSql(anterior, bench::PisoCalculaApagar, pAnt);
                             }}});
    for (const auto &l : linhas)
        if (l.linha->seq == anexo5::LinhaResultado)
            state.SetLabel(QStringLiteral("resultado %1 mil, %2 + %3 consultas")
                               .arg(l.valores[ACUMULADO], 0, 'f', 2)
                               .arg(sql.atual.size())
                               .arg(sql.anterior.size())
                               .toStdString());
}
BENCHMARK(Anexo5Intercalado)->Iterations(bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
