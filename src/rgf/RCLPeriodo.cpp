/*
 * Supplies the yearly revenue totals that limits are measured against, and the arithmetic that
 * goes with them. Le turns the year's row of the totals file into a TotaisRCL, and RCL picks the
 * period's value from it, either handing the totals back or talking to the user and returning
 * nullopt. NaUnidade and PercentualRCL hold no state and work on whatever amounts the caller
 * passes.
 */
#include "rgf/RCLPeriodo.h"

#include "platform/Dialogo.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/PeriodoRGF.h"
#include "shell/Caminhos.h"
#include "shell/Fundo.h"
#include "shell/RegistroJanelas.h"

#include <QDialog>
#include <QFileInfo>

#include <memory>

namespace q582 {

Currency TotaisRCL::campo(const QString &nome) const
{
    if (nome == u"SALD_ANT") return SALD_ANT;
    if (nome == u"BIM2") return BIM2;
    if (nome == u"BIM3") return BIM3;
    if (nome == u"BIM4") return BIM4;
    if (nome == u"BIM6") return BIM6;
    return {};
}

// A period whose campoRCL is none of the five names reads 0, which RCL treats as not calculated.
Currency TotaisRCL::doPeriodo(const PeriodoRGF &periodo) const { return campo(periodo.campoRCL()); }

std::optional<TotaisRCL> RCLPeriodo::Le(const QString &pastaDados, int ano)
{
    const QString caminho = ArquivoNaPasta(pastaDados, QString::fromLatin1(Arquivo));
    if (!QFileInfo::exists(caminho)) return std::nullopt;
    ClientDataSet cds(QStringLiteral("cdsRCL"));
    cds.LoadFromFile(caminho);
    TotaisRCL t;
    // The first row of the year wins; without one, `t` keeps its default amounts.
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (cds.FieldByName(QStringLiteral("ANO")).AsInteger() != ano) continue;
        const auto valor = [&](const char *nome) {
            // FindField lets a column be absent from the file: its amount then reads 0.
            const Field *f = cds.FindField(QString::fromLatin1(nome));
            return f ? f->AsCurrency() : Currency();
        };
        // Filled by position, so this order must follow the declaration of the fields in
        // TotaisRCL.
        t = {valor("SALD_ANT"), valor("BIM2"), valor("BIM3"), valor("BIM4"), valor("BIM6")};
        break;
    }
    cds.Close();
    return t;
}

std::optional<TotaisRCL> RCLPeriodo::RCL(const PeriodoRGF &periodo, const QString &pastaDados, int ano,
                                          const QString &numPortaria, bool porMes, QWidget *dono)
{
    const auto totais = Le(pastaDados, ano);
    if (!totais) {
        MensagemDlg(QStringLiteral("Atenção: Favor Calcular o Anexo III da Portaria ") + numPortaria +
                        QStringLiteral(" para o Quadrimestre Desejado!!!"),
                    TipoDialogo::Aviso, BotaoOk);
        return std::nullopt;
    }
    // Strictly above 0: a zero or negative total leads to the question below.
    if (totais->doPeriodo(periodo) > Currency()) return totais;

    const QString pergunta = QStringLiteral("A Receita Corrente Líquida (RREO - Anexo III da Portaria ") + numPortaria +
                             periodo.frasePergunta(porMes) + u'\r' +
                             QStringLiteral("Deseja fazer o calculo deste Anexo Agora? ");
    const QString naoCalcula = QStringLiteral("Efetue o Calculo do Anexo III da Portaria ") + numPortaria +
                               QStringLiteral(" ou Digite a RCL Manualmente.");
    const Botao resposta = MensagemDlg(pergunta, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção"),
                                       {QStringLiteral("&Sim"), QStringLiteral("&Não")});
    // Where "Form03" is not registered, "&Sim" ends in the same advice as "&Não", to compute the
    // annex or type the value in.
    if (resposta == BotaoSim && RegistroJanelas::registrada(QStringLiteral("Form03"))) {
        std::unique_ptr<QWidget> janela(RegistroJanelas::cria(QStringLiteral("Form03"), dono));
        if (auto *dialogo = qobject_cast<QDialog *>(janela.get())) ExibeComFundo(*dialogo);
        MensagemDlg(QStringLiteral("Efetue a Impressão deste Relatorio novamente!"), TipoDialogo::Informacao, BotaoOk);
    } else {
        MensagemDlg(naoCalcula, TipoDialogo::Informacao, BotaoOk);
    }
    // Even after "Form03" has been shown the totals are not read again; the user starts the print
    // anew, as the message asks.
    return std::nullopt;
}

Currency RCLPeriodo::NaUnidade(Currency reais, int unidade)
{
    // Units of 1 or less leave the amount as it is, so there is no division by zero: 2,500,000 in
    // unit 1000 gives 2,500.
    return unidade > 1 ? reais.dividedBy(unidade).value_or(Currency()) : reais;
}

Currency RCLPeriodo::PercentualRCL(Currency valor, Currency rclReais, int unidade)
{
    const Currency rcl = NaUnidade(rclReais, unidade);
    if (rcl <= Currency()) return {};
    // `valor` is already in the unit, so only the RCL is converted: 300 against R$ 2,500,000 in
    // thousands is 300 x 100 / 2,500 = 12. Multiplying first keeps precision, as amounts hold four
    // decimals: 1 of 3 gives 33.3333, where dividing first would give 33.33.
    return valor.multipliedBy(Currency(100)).dividedBy(rcl).value_or(Currency());
}

}  // namespace q582
