/*
 * Keeps the summary rows in one XML file, working on a dataset in memory. Grava, Edita and Le go
 * through abre, which creates the file when missing, loads it and runs the caller's step under the
 * stores' guard. abre does not save: Grava and Edita save as the last act of their step, so a
 * failure before that leaves the rows on disk as they were. Carimba stamps the rows Grava writes,
 * and Le hands the stamp back as `origem`.
 */
#include "rgf/ResumoLimite.h"

#include "figures/Anexo7_Q913.h"
#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/FechaSemGravar.h"
#include "rgf/PeriodoRGF.h"

#include <QFileInfo>

namespace q582 {

namespace {

const QString PERIODO = QStringLiteral("PERIODO");
const QString DATAFIM = QStringLiteral("DATAFIM");
const QString UNIDADE = QStringLiteral("UNIDADE");

// Loads the summary file into `cds` (created with its twelve zero rows when missing), in
// the whole layout, then runs `corpo`; the stores' message and the abort on any failure.
void abre(ClientDataSet &cds, const QString &caminho, const std::function<void()> &corpo)
{
    if (!QFileInfo::exists(caminho)) Anexo7_Q913::CRIA_ARQUIVO(cds, caminho);
    cds.Close();
    cds.SetFileName(caminho);
    // Declared outside the guarded block, so it is still alive while Guarda deals with a failed
    // load or a failed `corpo`.
    FechaSemGravar fecha(cds);
    armazem::Guarda(cds, [&] {
        cds.LoadFromFile(caminho);
        // Must come before `corpo`, which looks the stamp columns up by name.
        Anexo7_Q913::ATUALIZA_LEIAUTE(cds);
        corpo();
    });
}

}  // namespace

OrigemResumo OrigemResumo::DoPeriodo(const PeriodoRGF &periodo, int unidade)
{
    // In a semester period any number but 1 counts as the second semester; a quadrimester number
    // is used as given.
    const int ordinal = periodo.tipo == Semestre ? (periodo.numero == 1 ? 1 : 2) : periodo.numero;
    const QString tipo = periodo.tipo == Semestre ? QStringLiteral("semestre") : QStringLiteral("quadrimestre");
    return {QStringLiteral("%1º %2 de %3").arg(ordinal).arg(tipo).arg(periodo.fim.year()), periodo.fim, unidade};
}

OrigemResumo OrigemResumo::DoExercicio(int ano, int unidade)
{
    return {QStringLiteral("exercício de %1").arg(ano), QDate(ano, 12, 31), unidade};
}

void ResumoLimite::Grava(const QString &pastaDados, const OrigemResumo &origem, const std::vector<LinhaResumo> &linhas)
{
    const QString caminho = armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo));
    ClientDataSet cds(QStringLiteral("cdsResumo"));
    abre(cds, caminho, [&] {
        for (const LinhaResumo &l : linhas) {
            // A row missing from an older or edited file comes back as the file's layout
            // creates it.
            if (!cds.Locate(QStringLiteral("ORDEM"), l.ORDEM) &&
                !(Anexo7_Q913::INSERE_LINHA_PADRAO(cds, l.ORDEM) && cds.Locate(QStringLiteral("ORDEM"), l.ORDEM)))
                continue;
            // The cursor is on the row the last Locate found; after an insertion the second Locate
            // puts it there.
            cds.Edit();
            if (l.VALOR01) cds.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(*l.VALOR01);
            if (l.VALOR02) cds.FieldByName(QStringLiteral("VALOR02")).SetAsFloat(*l.VALOR02);
            Carimba(cds, origem);
            cds.Post();
        }
        // One save for all the rows: if one of them fails, none of this call's changes reach the
        // disk.
        cds.SaveToFile(caminho);
    });
}

void ResumoLimite::Edita(const QString &pastaDados, const std::function<void(ClientDataSet &)> &edita)
{
    const QString caminho = armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo));
    ClientDataSet cds(QStringLiteral("cdsResumo"));
    abre(cds, caminho, [&] {
        edita(cds);
        cds.SaveToFile(caminho);
    });
}

void ResumoLimite::Carimba(ClientDataSet &cds, const OrigemResumo &origem)
{
    // The three stamp fields are cleared together, so a row never keeps the period of one run with
    // the unit of another.
    if (!origem.fim.isValid()) {
        for (const QString &campo : {PERIODO, DATAFIM, UNIDADE}) cds.FieldByName(campo).Clear();
        return;
    }
    cds.FieldByName(PERIODO).SetAsString(origem.periodo);
    cds.FieldByName(DATAFIM).SetAsDate(origem.fim);
    cds.FieldByName(UNIDADE).SetAsInteger(origem.unidade);
}

std::vector<LinhaResumoLida> ResumoLimite::Le(const QString &pastaDados)
{
    const QString caminho = armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo));
    std::vector<LinhaResumoLida> linhas;
    // Returns before abre, which would create the file: reading leaves a folder without a summary
    // as it is.
    if (!QFileInfo::exists(caminho)) return linhas;
    ClientDataSet cds(QStringLiteral("cdsResumo"));
    abre(cds, caminho, [&] {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            LinhaResumoLida l;
            l.ORDEM = cds.FieldByName(QStringLiteral("ORDEM")).AsInteger();
            l.VALOR01 = cds.FieldByName(QStringLiteral("VALOR01")).AsCurrency();
            l.VALOR02 = cds.FieldByName(QStringLiteral("VALOR02")).AsFloat();
            l.origem.periodo = cds.FieldByName(PERIODO).AsString();
            if (!cds.FieldByName(DATAFIM).IsNull()) l.origem.fim = cds.FieldByName(DATAFIM).AsDate();
            // A row without a unit is read as plain R$ (1), the same default as OrigemResumo; a
            // null DATAFIM leaves `fim` invalid.
            l.origem.unidade = cds.FieldByName(UNIDADE).IsNull() ? 1 : cds.FieldByName(UNIDADE).AsInteger();
            linhas.push_back(l);
        }
    });
    return linhas;
}

}  // namespace q582
