/*
 * Keeps one row per quadrimester in an XML history and derives from it the three columns of the
 * return to the limit. Prepara makes sure the file exists, Limites writes the current period's
 * row, Le returns the rows sorted, and Nota computes the note from them without touching the disk.
 * Limites must run before Le, because Nota gives only the final limit when the current
 * quadrimester has no row. GravarRetLimDespesaPessoal then exports the resulting Trajetoria as a
 * one-row file.
 */
#include "rgf/anexo01/HistoricoLimite.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/FechaSemGravar.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace q582 {

namespace {

const QString ANO = QStringLiteral("ANO");
const QString QUAD = QStringLiteral("QUADRIMESTRE");

// The quadrimester after `c`, rolling over the year: 3 of 2026 gives 1 of 2027.
ColunaNota seguinte(ColunaNota c) { return c.quadrimestre == 3 ? ColunaNota{c.ano + 1, 1} : ColunaNota{c.ano, c.quadrimestre + 1}; }

}  // namespace

QString ColunaNota::rotuloPeriodo() const
{
    return quadrimestre > 0 ? QStringLiteral("%1º Quadrimestre").arg(quadrimestre) : QString();
}

// Looks for where the excess began, oldest candidate first: two quadrimesters ago, then one ago
// (passo4), then the current one (passo5). That quadrimester becomes column 1. With no excess
// found, `visivel` stays false and the values derived from column 1 stay unset.
Trajetoria Nota(const std::vector<RegistroHistorico> &historico, int y, int q, double a)
{
    Trajetoria t;
    const auto acha = [&](ColunaNota c) -> const RegistroHistorico * {
        for (const RegistroHistorico &r : historico)
            if (r.ANO == c.ano && r.QUADRIMESTRE == c.quadrimestre) return &r;
        return nullptr;
    };
    const ColunaNota atual{y, q};
    // The two earlier quadrimesters may fall in the previous year: for 1 of 2026 they are 2 and 3
    // of 2025, for 2 of 2026 they are 3 of 2025 and 1 of 2026.
    const ColunaNota doisAntes = q == 1 ? ColunaNota{y - 1, 2} : q == 2 ? ColunaNota{y - 1, 3} : ColunaNota{y, 1};
    const ColunaNota umAntes = q == 1 ? ColunaNota{y - 1, 3} : ColunaNota{y, q - 1};

    // The excess begins now: the current quadrimester moves to column 1, and the two still to come
    // get zero percentages under their own period labels.
    const auto passo5 = [&](const RegistroHistorico &corrente) {
        if (!corrente.SIT) return;
        t.visivel = true;
        t.PERC_TDP_1 = corrente.PERC;
        t.colunas[0] = atual;
        t.PERC_TDP_2 = 0;
        t.PERC_TDP_3 = 0;
        t.colunas[1] = seguinte(atual);
        t.colunas[2] = seguinte(t.colunas[1]);
    };
    // The excess began one period ago. If that row did not exceed the limit, the current one is
    // tried instead.
    const auto passo4 = [&](const RegistroHistorico &o, const RegistroHistorico &corrente) {
        if (!o.SIT) return passo5(corrente);
        t.visivel = true;
        t.PERC_TDP_1 = o.PERC;
        t.colunas[0] = umAntes;
        // Column 3 holds the current quadrimester at this point; it has to be moved to column 2
        // before column 3 is reset for the coming one.
        t.PERC_TDP_2 = t.PERC_TDP_3;
        t.colunas[1] = t.colunas[2];
        t.PERC_TDP_3 = 0;
        t.colunas[2] = seguinte(atual);
    };

    if (const RegistroHistorico *corrente = acha(atual)) {
        t.PERC_TDP_3 = corrente->PERC;
        t.colunas[2] = atual;
        const RegistroHistorico *tr = acha(doisAntes);
        const RegistroHistorico *o = acha(umAntes);
        if (tr && tr->SIT) {
            // The excess began two periods ago: the next row of the history is column 2.
            t.visivel = true;
            t.PERC_TDP_1 = tr->PERC;
            t.colunas[0] = doisAntes;
            // Relies on the ascending order of `historico`: the first row later than `tr` is the
            // nearest one. The current row is itself later than `tr`, so the search finds at least
            // that.
            const auto proximo = std::find_if(historico.begin(), historico.end(), [&](const RegistroHistorico &r) {
                return r.ANO > tr->ANO || (r.ANO == tr->ANO && r.QUADRIMESTRE > tr->QUADRIMESTRE);
            });
            if (proximo != historico.end()) {
                t.PERC_TDP_2 = proximo->PERC;
                t.colunas[1] = {proximo->ANO, proximo->QUADRIMESTRE};
            }
        } else if (o) {
            passo4(*o, *corrente);
        } else if (!tr) {
            passo5(*corrente);
        }
    }
    t.LIMITE_FINAL = a;
    // With 57 in column 1 and a limit of 54, the excess is 3, the minimum reduction 1 and the
    // reduced limit 56.
    if (t.PERC_TDP_1) {
        t.PERC_EXCEDENTE = *t.PERC_TDP_1 - a;
        t.REDUTOR_MINIMO = *t.PERC_EXCEDENTE / 3;
        t.LIMITE_REDUZIDO = *t.PERC_TDP_1 - *t.REDUTOR_MINIMO;
    }
    // What is left to cut after the second column: 56 against 54 leaves 2. At or below the limit
    // the value stays unset and not zero.
    if (t.PERC_TDP_2 && *t.PERC_TDP_2 > a) t.REDUTOR_RESIDUAL = *t.PERC_TDP_2 - a;
    return t;
}

HistoricoLimite::HistoricoLimite(const QString &pastaDados)
    : m_caminho(armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo)))
{
}

void HistoricoLimite::Cria_Tabela_Anx1_Q913(ClientDataSet &cds, const QString &arquivo)
{
    // An existing history is left alone, whatever its content.
    if (QFileInfo::exists(arquivo)) return;
    cds.Close();
    cds.FieldDefs().Clear();
    cds.FieldDefs().Add(ANO, FieldType::Integer);
    cds.FieldDefs().Add(QUAD, FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("TRCL"), FieldType::Currency);
    cds.FieldDefs().Add(QStringLiteral("TDP"), FieldType::Currency);
    cds.FieldDefs().Add(QStringLiteral("PERC"), FieldType::Float);
    cds.FieldDefs().Add(QStringLiteral("SIT"), FieldType::Boolean);
    cds.CreateDataSet();
    cds.SaveToFile(arquivo);
    cds.Close();
}

void HistoricoLimite::Prepara(const QString &pastaAnterior)
{
    if (QFileInfo::exists(m_caminho)) return;
    const QString anterior = pastaAnterior.isEmpty() ? QString() : armazem::Caminho(pastaAnterior, QString::fromLatin1(Arquivo));
    // A failed copy falls through to the empty history below, so the file is still created.
    if (!anterior.isEmpty() && QFileInfo::exists(anterior) && QFile::copy(anterior, m_caminho)) return;
    ClientDataSet cds(QStringLiteral("cdsTPD"));
    Cria_Tabela_Anx1_Q913(cds, m_caminho);
}

std::vector<RegistroHistorico> HistoricoLimite::Le() const
{
    std::vector<RegistroHistorico> linhas;
    ClientDataSet cds(QStringLiteral("cdsTPD"));
    cds.SetFileName(m_caminho);
    FechaSemGravar fecha(cds);
    armazem::Guarda(cds, [&] {
        cds.LoadFromFile(m_caminho);
        for (cds.First(); !cds.Eof(); cds.Next())
            linhas.push_back({cds.FieldByName(ANO).AsInteger(), cds.FieldByName(QUAD).AsInteger(),
                              cds.FieldByName(QStringLiteral("TRCL")).AsCurrency(),
                              cds.FieldByName(QStringLiteral("TDP")).AsCurrency(),
                              cds.FieldByName(QStringLiteral("PERC")).AsFloat(),
                              cds.FieldByName(QStringLiteral("SIT")).AsBoolean()});
    });
    // The file keeps rows in the order they were appended, while Nota needs them by period. Being
    // stable, the sort leaves rows of the same period in file order, and Nota uses the first of
    // them.
    std::stable_sort(linhas.begin(), linhas.end(), [](const RegistroHistorico &a, const RegistroHistorico &b) {
        return a.ANO != b.ANO ? a.ANO < b.ANO : a.QUADRIMESTRE < b.QUADRIMESTRE;
    });
    return linhas;
}

void HistoricoLimite::Limites(int ano, int q, Currency tdp, Currency trcl, double perc, double limiteMaximo)
{
    ClientDataSet cds(QStringLiteral("cdsTPD"));
    cds.SetFileName(m_caminho);
    FechaSemGravar fecha(cds);
    armazem::Guarda(cds, [&] {
        cds.LoadFromFile(m_caminho);
        bool achou = false;
        // The break leaves the cursor on the matching row, which is the one Edit then changes.
        // Rerunning a period therefore replaces its figures and adds no second row.
        for (cds.First(); !cds.Eof(); cds.Next())
            if (cds.FieldByName(ANO).AsInteger() == ano && cds.FieldByName(QUAD).AsInteger() == q) {
                achou = true;
                break;
            }
        achou ? cds.Edit() : cds.Append();
        cds.FieldByName(ANO).SetAsInteger(ano);
        cds.FieldByName(QUAD).SetAsInteger(q);
        cds.FieldByName(QStringLiteral("TDP")).SetAsCurrency(tdp);
        cds.FieldByName(QStringLiteral("TRCL")).SetAsCurrency(trcl);
        cds.FieldByName(QStringLiteral("PERC")).SetAsFloat(perc);
        cds.FieldByName(QStringLiteral("SIT")).SetAsBoolean(perc > limiteMaximo);
        cds.Post();
        cds.SaveToFile(m_caminho);
    });
}

// The row is written even when the trajectory is not visible; its unset values are then simply
// empty fields.
void GravarRetLimDespesaPessoal(const QString &pastaDados, const Trajetoria &t)
{
    const QString caminho = armazem::Caminho(pastaDados, QString::fromLatin1(ArquivoRetLimSigap));
    // Field name and source value, in the order the fields are created. A null source marks a
    // field that is created but never filled; LIMITE_FINAL feeds two fields.
    const std::pair<const char *, const std::optional<double> *> campos[] = {
        {"Quad1Exercicio", nullptr},
        {"Quad1Lim", &t.LIMITE_REDUZIDO},
        {"Quad1PercDTP", &t.PERC_TDP_2},
        {"Quad1Redutor", &t.REDUTOR_MINIMO},
        {"Quad2Exercicio", nullptr},
        {"Quad2Lim", &t.LIMITE_FINAL},
        {"Quad2Redutor", &t.REDUTOR_RESIDUAL},
        {"Quad2PercDTP", &t.PERC_TDP_3},
        {"OcorrExercicio", nullptr},
        {"OcorrQuadLim", &t.LIMITE_FINAL},
        {"OcorrQuadExcedente", &t.PERC_EXCEDENTE},
        {"OcorrPercDTP", &t.PERC_TDP_1},
        {"DataOcorrExcedente", nullptr},
    };
    ClientDataSet cds(QStringLiteral("CdsRet"));
    for (const auto &[nome, valor] : campos) {
        const QString n = QString::fromLatin1(nome);
        // The type follows from the name: names ending in Exercicio are integers,
        // DataOcorrExcedente is a date, the rest are floats.
        cds.FieldDefs().Add(n, n.endsWith(u"Exercicio") ? FieldType::Integer
                               : n == u"DataOcorrExcedente" ? FieldType::DateTime
                                                            : FieldType::Float);
    }
    cds.CreateDataSet();
    cds.Append();
    for (const auto &[nome, valor] : campos)
        if (valor && *valor) cds.FieldByName(QString::fromLatin1(nome)).SetAsFloat(**valor);
    cds.Post();
    cds.SaveToFile(caminho);
    cds.Close();
}

}  // namespace q582
