/*
 * Drives the print run of an annex that covers a whole exercise, on top of the base window's run.
 * FormShow decides whether printing is offered at once or waits for one of the two panel buttons,
 * each of which sets `consolidado`, hides the panel and enables printing. The overrides then fix
 * the period to the full year and word its caption, while the protected helpers read the chamber,
 * the header and the cash options. These helpers close and reopen the data module's shared QrAux
 * and cdsCabRel, so a caller must not be reading either one across such a call.
 */
#include "rgf/ProtocoloRGFAnual.h"

#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/UParamObrigacoes.h"

#include <QDir>

namespace q582 {

QString NomeEmpresaRGF(db::Connection &conexao, const QString &empresa)
{
    db::Query nome(conexao, QStringLiteral("SELECT TABEMPRESA.NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    // Text that is not a number converts to 0, so the lookup then runs for entity 0.
    nome.setParam(QStringLiteral("EMPRESA"), empresa.trimmed().toInt());
    nome.open();
    return nome.eof() ? QString() : nome.value(0).toString();
}

ProtocoloRGFAnual::ProtocoloRGFAnual(Tdm &dm, const ConstantesJanela &constantes, DescricaoAnexo descricao)
    : ProtocoloRGF(dm, constantes, std::move(descricao))
{
    // The year needs no period controls.
    this->periodoRGF = false;
    combomesItens.clear();
}

QString ProtocoloRGFAnual::CaptionPanel()
{
    return QStringLiteral("O relatório está sendo executado pela PREFEITURA, escolha uma das \ropções abaixo:");
}

void ProtocoloRGFAnual::FormShow()
{
    ProtocoloRGF::FormShow();
    // Reset ahead of the early return below, so that a choice made in an earlier show does not
    // carry over into a chamber's run.
    consolidado = false;
    if (!dm().Estado().EMPRESA_CAMARA.trimmed().isEmpty()) {
        BtnImprimirHabilitado = true;
        pnlConsolidadoVisivel = false;
        return;
    }
    const QString tipo =
        Consulta(QStringLiteral("SELECT TABEMPRESA.TIPO FROM CADCLI INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    // When the query finds no row, Consulta gives an empty text, which differs from "1": printing
    // is offered without the panel.
    const bool executivo = tipo.trimmed() == QLatin1String("1");
    BtnImprimirHabilitado = !executivo;
    pnlConsolidadoVisivel = executivo;
}

void ProtocoloRGFAnual::btnConsolidadoClick()
{
    consolidado = true;
    pnlConsolidadoVisivel = false;
    BtnImprimirHabilitado = true;
}

void ProtocoloRGFAnual::btnPoderClick()
{
    consolidado = false;
    pnlConsolidadoVisivel = false;
    BtnImprimirHabilitado = true;
}

QString ProtocoloRGFAnual::referenciaAno() const
{
    return QStringLiteral("Referência: JANEIRO a DEZEMBRO /") + anoRelatorio();
}

QString ProtocoloRGFAnual::TextoPeriodoRelatorio(const PeriodoAnexo &) const { return referenciaAno(); }

void ProtocoloRGFAnual::Visualiza(report::Report &relatorio)
{
    // The caption has to be in place before the base call takes over the report.
    if (rgVisivel && rgIndice == 1 && !rotuloPeriodoPI.isEmpty()) relatorio.setCaption(rotuloPeriodoPI, referenciaAno());
    ProtocoloRGF::Visualiza(relatorio);
}

PeriodoAnexo ProtocoloRGFAnual::CalculaPeriodo(int ano) const
{
    PeriodoAnexo p;
    // The year closes with its sixth bimester, November and December.
    p.bimestre = 6;
    p.inicio = QDate(ano, 1, 1);
    p.fim = QDate(ano, 12, 31);
    return p;
}

QString ProtocoloRGFAnual::Consulta(const QString &sql)
{
    db::Query &aux = dm().QrAux;
    aux.close();
    aux.setSql(sql);
    aux.open();
    // The value is copied out before the shared query closes; the close at the top ends whatever
    // an earlier use left open.
    const QString valor = aux.eof() ? QString() : aux.value(0).toString().trimmed();
    aux.close();
    return valor;
}

QString ProtocoloRGFAnual::CamaraDoExecutivo()
{
    return Consulta(QStringLiteral("SELECT TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.TIPO = 2 AND NOT "
                                   "TABEMPRESA.EMPRESA IN (SELECT EMPRESA FROM CADCLI)"));
}

QString ProtocoloRGFAnual::Cabecalho(const QString &campo)
{
    ClientDataSet &cab = dm().cdsCabRel;
    cab.Close();
    cab.Open();
    return cab.FieldByName(campo).AsString().trimmed();
}

QString ProtocoloRGFAnual::Estado() { return Cabecalho(QStringLiteral("EST")); }

TRGF462DispCaixa::Opcoes ProtocoloRGFAnual::OpcoesCaixa(const PeriodoAnexo &periodo, const QString &excluida)
{
    TRGF462DispCaixa::Opcoes o;
    o.EMPRESA_CAMARA = dm().Estado().EMPRESA_CAMARA.trimmed();
    o.EMPRESA_EXCLUIDA = excluida;
    o.MS = ckmsMarcado;
    // This Estado() is the header's EST field, not the run state that dm().Estado() gives above.
    o.uf = Estado();
    o.arquivoObrigacoes = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(ObrigacoesFinanceiras::Arquivo));
    // For the exercise 2025 this gives "31.12.2025".
    o.dataFinal = periodo.fim.toString(QStringLiteral("dd.MM.yyyy"));
    return o;
}

}  // namespace q582
