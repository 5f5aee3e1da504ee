#pragma once
// What every SIGAP writer reads: the run values the window fixes when "Gerar &XML" runs,
// the stores the report windows left in the year's data folder, and the element values
// all files share (entity, movement date, amounts).

#include "sigap/ArquivoSigap.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace q582 {
class ClientDataSet;
}

namespace q582::sigap {

// The page's gauge of the file being written (P1, P3): a writer sizes it to the rows of
// its source store(s) once they are open and steps it once for every source row it
// visits; fixed and sum records do not step it.
struct BarraArquivo {
    std::function<void(int total)> inicia;
    std::function<void()> passo;

    void Inicia(int total) const
    {
        if (inicia) inicia(total);
    }
    void Passo() const
    {
        if (passo) passo();
    }
};

struct ValoresExecucao {
    QString PastaXML;      // output folder, ending in a separator
    QString PastaDados;    // the year's data folder, ending in a separator
    QString CodEntidade;   // the entity's audit-court code
    QString AnoExercicio;  // four digits
    QString MesRGF;        // end month of the quadrimester or semester ("04".."12")
    QString MesRREO;       // end month of the bimester ("02".."12")
    QString MesSemestre;   // end month of the semester holding the bimester ("06", "12")
    // The period each annex's stores must be marked with in this run, by the button that
    // prints the annex ("RGF - Anexo II" -> "2º quadrimestre"). An annex not here has only
    // its unit checked.
    QHash<QString, QString> periodos = {};
    BarraArquivo barra = {};
};

// A SIGAP store loaded read-only: the writers never change it. A missing or unreadable
// store throws ErroAplicacao naming the file and the annex button that leaves it. So does
// a store whose amounts are not in reais (a UNIDADE other than 1) and, for an annex in
// `v.periodos`, a store without the mark of a print for that period (MarcaSigap.h):
// printed for another period, or written since by another print of the annex.
std::unique_ptr<ClientDataSet> AbreArmazem(const ValoresExecucao &v, const QString &arquivo, const QString &botao);
// Another data file a writer reads, loaded read-only: a missing or unreadable file throws
// ErroAplicacao naming it, the reason and `oQueFazer` (what the user does about it).
std::unique_ptr<ClientDataSet> AbreArquivoDados(const ValoresExecucao &v, const QString &arquivo,
                                                const QString &oQueFazer);
// What a message says to do about a store of the annex behind `botao`.
QString ImprimaPeloBotao(const QString &botao);

// The entity element: CodigoSigap(CodEntidade, 4): four digits, or ErroAplicacao.
QString Entidade(const ValoresExecucao &v);

// A field of the current row as FormataXML("V", ...) gives it; `semSinal` drops every "-".
QString Valor(ClientDataSet &ds, const QString &campo, bool semSinal = false);
// A field of the current row as trimmed text ("" when null).
QString Texto(ClientDataSet &ds, const QString &campo);

// Exact sum of amount texts ("12.34" + "-0.50"), formatted again by FormataXML.
QString SomaValores(const QStringList &valores);

// Deletes the old file of that layout's root (every spelling), builds the records and
// writes the file: a writer that fails leaves no stale file behind.
bool GravaArquivo(const ValoresExecucao &v, const LeiauteSigap &leiaute,
                  const std::function<RegistrosSigap(const ValoresExecucao &)> &monta);

}  // namespace q582::sigap
