/*
 * Opens a report window by form name, runs it modally and frees it. The opener's settings are
 * applied in a fixed order, tag, varMes, period item and then antesDeMostrar, so the callback sees
 * the earlier ones and can override them. Two local guards undo the work on every way out,
 * exceptions included.
 */
#include "shell/JanelaRelatorio.h"

#include "platform/Dialogo.h"
#include "shell/EstadoExecucao.h"
#include "shell/Fundo.h"
#include "shell/RegistroJanelas.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

namespace q582 {

namespace {

JanelaRelatorio *existente(const QString &nomeForm)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == nomeForm)
            if (auto *janela = qobject_cast<JanelaRelatorio *>(w)) return janela;
    return nullptr;
}

}  // namespace

// Both values count as given here, so a varMes of -1 is written to the window; only the
// PreparoJanela form can leave a field alone.
int AbreJanelaRelatorio(const QString &nomeForm, int tag, int varMes, QWidget *cobre)
{
    return AbreJanelaRelatorio(nomeForm, PreparoJanela{tag, varMes, {}, nullptr}, cobre);
}

int AbreJanelaRelatorio(const QString &nomeForm, const PreparoJanela &preparo, QWidget *cobre)
{
    // A QPointer turns null if the window is destroyed while it is open, and deleting null in
    // Libera does nothing.
    QPointer<JanelaRelatorio> janela = existente(nomeForm);
    if (!janela) {
        QWidget *criada = RegistroJanelas::cria(nomeForm, nullptr);
        janela = qobject_cast<JanelaRelatorio *>(criada);
        if (!janela) {
            // A registered widget of another type is freed here; null is harmless.
            delete criada;
            MensagemDlg(QStringLiteral("Relatório ainda não disponível nesta versão do módulo."),
                        TipoDialogo::Informacao, BotaoOk);
            return 0;
        }
        janela->setObjectName(nomeForm);
    }
    // A SIGAP run's mode holds for this window only (declared before the freeing below,
    // so that it ends after the window is gone).
    struct ModoSigap {
        EstadoExecucao *estado;
        ~ModoSigap()
        {
            if (estado) estado->MODO_SIGAP = false;
        }
    } modoSigap{preparo.sigap};
    if (preparo.sigap) preparo.sigap->MODO_SIGAP = true;
    // The opener frees it, whoever created it, also when preparing it fails.
    struct Libera {
        QPointer<JanelaRelatorio> &j;
        ~Libera() { delete j.data(); }
    } libera{janela};
    if (preparo.tag) janela->Tag = *preparo.tag;
    if (preparo.varMes) janela->varMes = *preparo.varMes;
    if (preparo.combomes)
        if (auto *periodo = janela->findChild<QComboBox *>(QStringLiteral("combomes")))
            periodo->setCurrentIndex(*preparo.combomes);
    if (preparo.antesDeMostrar) preparo.antesDeMostrar(*janela);
    // The result is obtained before the guards run: the window is freed first, then MODO_SIGAP is
    // reset.
    return ExibeComFundo(*janela, cobre);
}

}  // namespace q582
