/*
 * Loads, edits and saves the limit history through a single dataset. The first showing reads the
 * file; from then on a post of a typed cell passes through the BeforePost hook, which recomputes
 * the share and the exceeded flag. A click on the flag posts with m_alternando set, so the hook
 * leaves the inverted value alone. Grava and Recarrega bracket an outside writer of the same file,
 * and Fecha closes the dataset.
 */
#include "rgf/anexo01/PainelHistorico.h"

#include "figures/ArquivoAnexo.h"
#include "platform/ErroAplicacao.h"

namespace q582 {

namespace {

const QString SIT = QStringLiteral("SIT");

bool editando(const ClientDataSet &cds) { return cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert; }

}  // namespace

const QStringList PainelHistorico::Colunas = {QStringLiteral("ANO"),  QStringLiteral("QUADRIMESTRE"), QStringLiteral("TRCL"),
                                              QStringLiteral("TDP"),  QStringLiteral("PERC"),         SIT};
const QStringList PainelHistorico::Titulos = {QStringLiteral("Exercício"), QStringLiteral("Quadrimestre"),
                                              QStringLiteral("TOTAL RCL"), QStringLiteral("TOTAL TDP"),
                                              QStringLiteral("%"),         QStringLiteral("EXCEDEU")};
const QStringList PainelHistorico::Quadrimestres = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};

// The hook captures this, so it serves this object only; a copied hook would run its rules on
// another panel's rows.
PainelHistorico::PainelHistorico()
{
    // The flag set by a click stands: only a typed cell brings the rules back.
    cdsTPD.BeforePost = [this](ClientDataSet &) {
        if (!m_alternando) DBGrid1ColExit();
    };
}

void PainelHistorico::BitBtn3Click(const QString &caminho)
{
    Panel3Visivel = !Panel3Visivel;
    if (Panel3Visivel && !cdsTPD.Active()) {
        cdsTPD.SetFileName(caminho);
        try {
            armazem::Guarda(cdsTPD, [this] {
                cdsTPD.Open();
                for (const QString &campo : Colunas) cdsTPD.FieldByName(campo);
                cdsTPD.SetIndexFieldNames(QStringLiteral("ANO;QUADRIMESTRE"));
            });
        } catch (const AbortoSilencioso &) {
            // Nothing read, so nothing may be written over the file.
            cdsTPD.SetFileName({});
            // Closed only after the file name is cleared, since closing a dataset tied to a file
            // saves it.
            cdsTPD.Close();
            Panel3Visivel = false;
            throw;
        }
    }
    // Runs on hiding as well as on showing, so a half-typed row is posted, with its rules, before
    // the grid disappears.
    if (editando(cdsTPD)) cdsTPD.Post();
}

void PainelHistorico::DBGrid1CellClick(const QString &campo)
{
    if (campo.compare(SIT, Qt::CaseInsensitive) != 0 || !cdsTPD.Active() || cdsTPD.IsEmpty()) return;
    if (editando(cdsTPD)) cdsTPD.Post();  // what was typed first gets its rules
    m_alternando = true;
    try {
        cdsTPD.Edit();
        Field &sit = cdsTPD.FieldByName(SIT);
        sit.SetAsBoolean(!sit.AsBoolean());
        cdsTPD.Post();
    } catch (...) {
        // Left set, the mark would switch the rules off for later typed cells.
        m_alternando = false;
        throw;
    }
    m_alternando = false;
}

void PainelHistorico::DBGrid1ColExit()
{
    if (!editando(cdsTPD)) return;
    Field &trclCampo = cdsTPD.FieldByName(QStringLiteral("TRCL"));
    Field &tdpCampo = cdsTPD.FieldByName(QStringLiteral("TDP"));
    Field &perc = cdsTPD.FieldByName(QStringLiteral("PERC"));
    if (trclCampo.IsNull()) trclCampo.SetAsCurrency(Currency());
    if (tdpCampo.IsNull()) tdpCampo.SetAsCurrency(Currency());
    if (perc.IsNull()) perc.SetAsFloat(0);
    // With TDP 555 and TRCL 1000 the share becomes 55.5, above a limit of 54, so SIT is set. With
    // TDP 0 a typed PERC is kept and judged as it stands.
    const Currency tdp = tdpCampo.AsCurrency();
    const Currency trcl = trclCampo.AsCurrency();
    // No RCL gives no share rather than a division by zero.
    if (tdp > Currency()) perc.SetAsFloat(trcl > Currency() ? tdp.toDouble() / trcl.toDouble() * 100 : 0);
    cdsTPD.FieldByName(SIT).SetAsBoolean(perc.AsFloat() > limiteMaximo);
}

void PainelHistorico::Grava()
{
    if (!cdsTPD.Active()) return;
    if (editando(cdsTPD)) cdsTPD.Post();
    cdsTPD.SaveToFile();
}

void PainelHistorico::Recarrega()
{
    if (!cdsTPD.Active()) return;
    // Replaces the rows in memory, so Grava has to come first or unsaved edits are lost.
    cdsTPD.LoadFromFile();
    cdsTPD.SetIndexFieldNames(QStringLiteral("ANO;QUADRIMESTRE"));
}

void PainelHistorico::Fecha()
{
    if (cdsTPD.Active()) cdsTPD.Close();
}

}  // namespace q582
