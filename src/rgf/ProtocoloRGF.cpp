/*
 * Adapts the annex print run to quadrimesters and semesters. OPIndice picks which of the two boxes
 * counts; its text is checked, turned into a PeriodoRGF and stored in m_periodo, which derived
 * windows read during the run. Captions for the reference line and the chamber's name are set on
 * the report along the way.
 */
#include "rgf/ProtocoloRGF.h"

#include "platform/Dialogo.h"
#include "rgf/ProtocoloRGFAnual.h"
#include "shell/BaseDados.h"

namespace q582 {

ProtocoloRGF::ProtocoloRGF(Tdm &dm, const ConstantesJanela &constantes)
    : ProtocoloRGF(dm, constantes, DescricaoDe(constantes))
{
}

ProtocoloRGF::ProtocoloRGF(Tdm &dm, const ConstantesJanela &constantes, DescricaoAnexo descricao)
    : ProtocoloAnexo(dm, std::move(descricao)), m_constantes(constantes)
{
    this->periodoRGF = true;
    comboQItens = QuadrimestresRGF();
    comboSItens = SemestresRGF();
    Panel5Legenda = PeriodoRGF::Pergunta(Quadrimestre);
}

void ProtocoloRGF::FormShow()
{
    ProtocoloAnexo::FormShow();
    // Must follow the base call, which may change OPIndice.
    Panel5Legenda = PeriodoRGF::Pergunta(OPIndice);
}

void ProtocoloRGF::OPClick(int indice)
{
    ProtocoloAnexo::OPClick(indice);
    Panel5Legenda = PeriodoRGF::Pergunta(indice);
}

QString ProtocoloRGF::textoPeriodoRGF() const
{
    const QStringList &itens = OPIndice == Semestre ? comboSItens : comboQItens;
    const int indice = OPIndice == Semestre ? comboSIndice : comboQIndice;
    // An index outside the list, such as -1, gives an empty text, which the callers treat as no
    // choice.
    return indice >= 0 && indice < itens.size() ? itens.at(indice) : QString();
}

std::optional<PeriodoRGF> ProtocoloRGF::periodoEscolhido(int ano) const
{
    return PeriodoRGF::Datas(OPIndice, textoPeriodoRGF(), ano);
}

bool ProtocoloRGF::ConfirmaPeriodo()
{
    // The portal entry and the period words read the period box: it mirrors the visible one.
    combomesItens = OPIndice == Semestre ? comboSItens : comboQItens;
    combomesIndice = OPIndice == Semestre ? comboSIndice : comboQIndice;
    // The mirroring above happens even when the check then fails.
    if (!textoPeriodoRGF().trimmed().isEmpty()) return true;
    MensagemDlg(PeriodoRGF::MensagemSemPeriodo(OPIndice), TipoDialogo::Aviso, BotaoOk);
    return false;
}

PeriodoAnexo ProtocoloRGF::CalculaPeriodo(int ano) const
{
    // Stored from a const method, hence the mutable member. The default, with invalid dates, is
    // used only for a blank box, which ConfirmaPeriodo refuses.
    m_periodo = periodoEscolhido(ano).value_or(PeriodoRGF{});
    PeriodoAnexo p;
    // The bimester field carries the period number here, so the second semester arrives as 7.
    p.bimestre = m_periodo.numero;
    p.inicio = m_periodo.inicio;
    p.fim = m_periodo.fim;
    return p;
}

QString ProtocoloRGF::NomeArquivoPdf(const PeriodoAnexo &) const
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return q582::NomeArquivoPdf(m_constantes, textoPeriodoRGF(), OPIndice);
}

void ProtocoloRGF::Visualiza(report::Report &relatorio)
{
    const QString referencia = ReferenciaPiaui();
    // The caption is set before the base call, and only when the layout choice is visible, its
    // second option is chosen and the window has its own wording.
    if (rgVisivel && rgIndice == 1 && !referencia.isEmpty()) relatorio.setCaption(QStringLiteral("PERI1"), referencia);
    ProtocoloAnexo::Visualiza(relatorio);
}

bool ProtocoloRGF::NomeDaCamara(report::Report &relatorio, const QString &rotulo)
{
    const QString camara = dm().Estado().EMPRESA_CAMARA.trimmed();
    if (camara.isEmpty()) return false;
    relatorio.setCaption(rotulo, NomeEmpresaRGF(dm().Conexao, camara));
    return true;
}

void ProtocoloRGF::CabecalhoDaCamara(report::Report &relatorio, const QString &rotulo)
{
    // The flag is set only when a name was printed; with no chamber chosen the state stays as it
    // was.
    if (NomeDaCamara(relatorio, rotulo)) dm().Estado().MODO_CAMARA = true;
}

}  // namespace q582
