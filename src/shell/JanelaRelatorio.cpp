#include "shell/JanelaRelatorio.h"

#include "platform/Dialogo.h"
#include "shell/Fundo.h"
#include "shell/RegistroJanelas.h"

#include <QApplication>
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

int AbreJanelaRelatorio(const QString &nomeForm, int tag, int varMes, QWidget *cobre)
{
    QPointer<JanelaRelatorio> janela = existente(nomeForm);
    if (!janela) {
        QWidget *criada = RegistroJanelas::cria(nomeForm, nullptr);
        janela = qobject_cast<JanelaRelatorio *>(criada);
        if (!janela) {
            delete criada;
            MensagemDlg(QStringLiteral("Relatório ainda não disponível nesta versão do módulo."),
                        TipoDialogo::Informacao, BotaoOk);
            return 0;
        }
        janela->setObjectName(nomeForm);
    }
    janela->Tag = tag;
    janela->varMes = varMes;
    const int resultado = ExibeComFundo(*janela, cobre);
    delete janela.data();  // the opener frees it, whoever created it
    return resultado;
}

}  // namespace q582
