/*
 * Runs annex XVIII on the annex window frame and builds its dialog. ExecutaConstrutores checks the
 * input files and has `resumo` write the summary; TrabalhoEspecifico then loads that file into the
 * report's datasets, and Visualiza and CelulasPlanilha read what those steps left in memory. The
 * order matters, because `resumo` knows the summary's path only once it has written it.
 * AbortoSilencioso ends a run after the user has been told why or has declined to go on.
 */
#include "rreo/anexo18/UnitRel18.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo18/LeiautesAnexo18.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm18"); }

DescricaoAnexo descricaoAnexo18()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

// Opens the header dataset on first use. The trim matters to the exact comparison in Visualiza: a
// padded "MS " would not equal "MS", and the export would be skipped.
QString estado(Tdm &dm)
{
    ClientDataSet &cab = dm.cdsCabRel;
    if (!cab.Active()) cab.Open();
    return cab.FieldByName(QStringLiteral("EST")).AsString().trimmed();
}

}  // namespace

Anexo18::Anexo18(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo18()), resumo(dm) {}

void Anexo18::combomesChange(int indice)
{
    // The frame's handler runs first, so that the two settings below have the last word whatever
    // it chose for the new month.
    ProtocoloAnexo::combomesChange(indice);
    chValorVisivel = false;
    chValorMarcado = false;
}

QString Anexo18::NomeArquivoPdf(const PeriodoAnexo &) const
{
    return q582::NomeArquivoPdf(constantes(), combomesTexto());
}

void Anexo18::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    const QString pasta = pastaDados();
    const int ano = anoRelatorio().toInt();
    if (const QString falta = ResumoAnexo18::VerificaEntradas(pasta, ano, periodo.bimestre); !falta.isEmpty()) {
        MensagemDlg(falta, TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        throw AbortoSilencioso();
    }
    // The files say for which period and unit they were computed; the user may know
    // better (a figure that did not change), so they are named, not refused. Enter
    // answers "Não": going on must be chosen.
    const QStringList fora = ResumoAnexo18::ArquivosForaDoPeriodo(pasta, periodo.bimestre, estado(dm()));
    // With an empty list no question is asked. Otherwise anything but an explicit "Sim" ends the
    // run with the previous summary still in place.
    if (!fora.isEmpty() && MensagemDlg(ResumoAnexo18::AvisoForaDoPeriodo(fora), TipoDialogo::Confirmacao,
                                       BotaoSim | BotaoNao, QStringLiteral("Atenção"), {}, BotaoNao) != BotaoSim)
        throw AbortoSilencioso();

    // The loop over the filters in TrabalhoEspecifico steps this same gauge six times, so adding a
    // dataset there means revisiting PassosProgresso.
    resumo.ProgressoBar->setMaximo(ResumoAnexo18::PassosProgresso);
    resumo.ProgressoBar->setPosicao(0);
    resumo.progresso->setPosicao(0);
    resumo.Abre_Anexos(pasta, ano, periodo.bimestre);
    resumo.Gera_XML();
}

void Anexo18::TrabalhoEspecifico(const PeriodoAnexo &)
{
    const QString arquivo = resumo.arquivoResumo();
    // The filters split one file between six datasets with no row in two of them: a row with NATU
    // 'H' reaches cdsAtivos alone, one with 'A' cdsAnx17 alone. A new letter falls into cdsAnx17
    // unless it is excluded there as well as given its own dataset.
    const std::pair<ClientDataSet *, const char *> filtros[] = {
        {&cdsAnx17, "NATU<>'N' AND NATU<>'G' AND NATU<>'H' AND NATU<>'S' AND NATU<>'U'"},
        {&cdsAnx17_NP, "NATU='N'"},
        {&cdsAnx13, "NATU='G'"},
        {&cdsAtivos, "NATU='H'"},
        {&cdsSaude, "NATU='S'"},
        {&cdsPagar, "NATU='U'"},
    };
    for (const auto &[cds, filtro] : filtros) {
        // Closed first because the datasets live as long as the window and may still hold the rows
        // of an earlier run.
        cds->Close();
        cds->LoadFromFile(arquivo);
        cds->SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));
        cds->SetFilter(QString::fromLatin1(filtro));
        cds->SetFiltered(true);
        cds->First();
        resumo.ProgressoBar->avanca();
    }
    cdsXMLPLA.Close();
    cdsXMLPLA.LoadFromFile(arquivo);
    cdsXMLPLA.SetIndexFieldNames(QStringLiteral("LINHAMA"));

    const QString mde = ArquivoNaPasta(pastaDados(), QString::fromLatin1(ResumoAnexo18::ArquivoMDE));
    // Closed before the check, so a run that stops here leaves no minimums of an earlier period
    // behind.
    cdsMDE.Close();
    if (!QFile::exists(mde)) {
        MensagemDlg(QStringLiteral("Atenção : Calcule o Anexo 10 da Portaria ") + dm().Estado().NUM_PORTARIA +
                        QStringLiteral(" para Esse Periodo"),
                    TipoDialogo::Informacao, BotaoOk);
        MensagemDlg(QStringLiteral("Calculo cancelado"), TipoDialogo::Informacao, BotaoOk);
        resumo.progresso->setPosicao(0);
        throw AbortoSilencioso();
    }
    cdsMDE.LoadFromFile(mde);
    cdsMDE.SetIndexFieldNames(QStringLiteral("SEQ"));
    cdsMDE.First();
    relatorio.Relatorio.component(QStringLiteral("Ano1")).caption = RelatorioAnexo18::BaseLegal(anoRelatorio().toInt());
}

void Anexo18::Visualiza(report::Report &r)
{
    ProtocoloAnexo::Visualiza(r);
    // The state MS export reads the annex XI part of every run of its entities.
    if (estado(dm()) == u"MS")
        resumo.cdsAnx11.SaveToFile(QDir(pastaDados()).filePath(QString::fromLatin1(ResumoAnexo18::ArquivoAnexo11MS)));
    resumo.ProgressoBar->setPosicao(0);
    resumo.progresso->setPosicao(0);
}

QList<CelulaPlanilha> Anexo18::CelulasPlanilha()
{
    QList<CelulaPlanilha> celulas = CelulasDoMapa(MapaPlanilhaAnexo18(), {&cdsXMLPLA, &cdsMDE});
    // The education minimums are texts ("25%").
    ClientDataSet mde;
    // A clone gives the walk its own cursor and leaves that of cdsMDE, which feeds the report,
    // where it was.
    mde.CloneCursor(cdsMDE, true);
    // The sheet row is SEQ + 63: SEQ 1 goes to C64, SEQ 3 to C66.
    for (mde.First(); !mde.Eof(); mde.Next())
        celulas.append({QStringLiteral("C%1").arg(mde.FieldByName(QStringLiteral("SEQ")).AsInteger() + 63),
                        ValorCelula::texto(mde.FieldByName(QStringLiteral("MINIMO")).AsString())});
    // The annex XI lines in rows 68 and 69, in their order.
    ClientDataSet xi;
    xi.CloneCursor(resumo.cdsAnx11, true);
    // Rows go by position, not by SEQ: with revenue first and expenditure second they land in B68,
    // D68 and B69, D69, but a line on its own would take row 68.
    int linha = 68;
    for (xi.First(); !xi.Eof(); xi.Next(), ++linha) {
        celulas.append({QStringLiteral("B%1").arg(linha), ValorCelula::numero(xi.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency())});
        celulas.append({QStringLiteral("D%1").arg(linha), ValorCelula::numero(xi.FieldByName(QStringLiteral("SALDO")).AsCurrency())});
    }
    // Written after the frame's unit cell: the summary's unit does not follow the box.
    celulas.append({QStringLiteral("E10"), ValorCelula::texto(QStringLiteral("R$ 1,00"))});
    return celulas;
}

// ---- The window ----------------------------------------------------------------------------

TForm18::TForm18(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("STN - Execução Orçamentária  - Anexo XVIII"),
                  TopicoAjuda(constantes(), false), constantes().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setPlainText(QStringLiteral("ATENÇÃO:\nPara Imprimir  o  Anexo XVIII\nDemonstrativo Simplificado do Relatório "
                                      "Resumido da Execução \nOrçamentária\nos Anexos anteriores devem estar calculados "
                                      "para o periodo de referência \ndesejado."));
    // One line each, as typed: the dialog widens to the longest.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics fm(memo->font());
    memo->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("os Anexos anteriores devem estar calculados para o periodo de referência ")) + 24);
    // Six is the number of lines in the text above and has to follow it: with the scroll bars off,
    // the end of a longer text would be out of sight.
    memo->setFixedHeight(6 * fm.lineSpacing() + 16);
    areaPropria()->insertWidget(0, memo);
    // Until here `resumo` points to its own null gauges, so an Anexo18 without a window runs with
    // no bars to step.
    m_anexo.resumo.ProgressoBar = &acrescentaProgresso(QStringLiteral("ProgressoBar"));
    m_anexo.resumo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    // Comes last, when m_anexo is built and both gauges are connected.
    FormCreate();
}

TForm18::~TForm18() = default;

}  // namespace q582
