/*
 * Keeps a file of percentage limits and applies them to amounts. PreparaArmazem yields the path
 * that LeTipo and LeSeq take; both search through procura, which copies the first matching row out
 * of the dataset. Aplica then turns such a row and a set of amounts into limits, column by column.
 */
#include "rgf/LimitesSenado.h"

#include "figures/ArquivoAnexo.h"
#include "figures/Limites_SF.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/FechaSemGravar.h"
#include "shell/Caminhos.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace q582 {

namespace {

std::optional<LinhaLimite> procura(const QString &caminho, const std::function<bool(ClientDataSet &)> &serve)
{
    ClientDataSet cds(QStringLiteral("cdsLimites"));
    cds.SetFileName(caminho);
    std::optional<LinhaLimite> achada;
    // Declared after the dataset, so it is destroyed first, while the dataset still exists; the
    // close without saving then also happens when the search throws.
    FechaSemGravar fecha(cds);
    armazem::Guarda(cds, [&] {
        cds.LoadFromFile(caminho);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            if (!serve(cds)) continue;
            // The row is copied by value because the dataset closes on return. With no match the
            // result stays empty.
            achada = LimitesSenado::LinhaAtual(cds);
            break;
        }
    });
    return achada;
}

Currency percentual(double percentual, Currency valor)
{
    // 22 percent of 1000 goes through 22000 to 220. If the division gives no value, the result is
    // a default Currency.
    return valor.multipliedBy(Currency::fromDouble(percentual)).dividedBy(100).value_or(Currency());
}

}  // namespace

QString LimitesSenado::PreparaArmazem(const QString &pastaDados, const QString &pastaAnterior, const QString &arquivo)
{
    const QString caminho = armazem::Caminho(pastaDados, arquivo);
    // An existing file wins, so its contents are never replaced. Next comes a copy from the
    // previous folder; if that folder is not given, lacks the file or the copy fails, a new file
    // is created.
    if (QFileInfo::exists(caminho)) return caminho;
    const QString anterior = pastaAnterior.isEmpty() ? QString() : armazem::Caminho(pastaAnterior, arquivo);
    if (!anterior.isEmpty() && QFileInfo::exists(anterior) && QFile::copy(anterior, caminho)) return caminho;
    ClientDataSet cds(QStringLiteral("cdsLimites"));
    Limites_SF::CRIA_ARQUIVO(cds, caminho);
    return caminho;
}

std::optional<LinhaLimite> LimitesSenado::LeTipo(const QString &caminho, const QString &tipo)
{
    return procura(caminho, [&](ClientDataSet &c) { return c.FieldByName(QStringLiteral("TIPO")).AsString() == tipo; });
}

std::optional<LinhaLimite> LimitesSenado::LeSeq(const QString &caminho, int seq)
{
    return procura(caminho, [&](ClientDataSet &c) { return c.FieldByName(QStringLiteral("SEQ")).AsInteger() == seq; });
}

LinhaLimite LimitesSenado::LinhaAtual(ClientDataSet &cds)
{
    LinhaLimite l;
    l.SEQ = cds.FieldByName(QStringLiteral("SEQ")).AsInteger();
    l.TIPO = cds.FieldByName(QStringLiteral("TIPO")).AsString();
    l.DISCRICAO = cds.FieldByName(QStringLiteral("DISCRICAO")).AsString();
    l.SALD_ANT = cds.FieldByName(QStringLiteral("SALD_ANT")).AsFloat();
    // Fields QUAD1 to QUAD3 fill indexes 0 to 2.
    for (int k = 0; k < 3; ++k) l.QUAD[k] = cds.FieldByName(QStringLiteral("QUAD%1").arg(k + 1)).AsFloat();
    return l;
}

ColunasRGF LimitesSenado::Aplica(const LinhaLimite &limite, const ColunasRGF &rcl)
{
    ColunasRGF r;
    r.EXER_ANT = percentual(limite.SALD_ANT, rcl.EXER_ANT);
    // Each period's percentage applies to the amount of the same period, never to a running total.
    for (int k = 0; k < 3; ++k) r.QUADR[k] = percentual(limite.QUAD[k], rcl.QUADR[k]);
    return r;
}

QString LimitesSenado::RotuloPercentual(const LinhaLimite &limite)
{
    // The 'g' format drops trailing zeros, so 22.0 gives "<22% >" and 21.6 gives "<21,6% >". Only
    // the first period's percentage is shown.
    return u'<' + QString::number(limite.QUAD[0], 'g', 15).replace(u'.', u',') + QStringLiteral("% >");
}

}  // namespace q582
