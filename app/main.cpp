// Q582: start-up. Proves itself to the suite's main module (the hand-shake: a refusal ends
// the module before anything is opened), reads the suite's configuration, opens the current exercise's database
// (without it the module cannot work and ends) and the previous exercise's (optional),
// then shows the main window until it closes.
//
// Options: --verificar opens everything, shows the window and ends at once (used by the
// demo script on machines without a display, and as a smoke check).

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/Connection.h"
#include "shell/BasesExercicio.h"
#include "shell/Caminhos.h"
#include "shell/uKVQModulo.h"

#include "shell/AplicacaoQ582.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

using namespace q582;

int main(int argc, char **argv)
{
    AplicacaoQ582 app(argc, argv);
    QApplication::setApplicationName("Q582");
    QApplication::setApplicationDisplayName("Q582 - Lei de Responsabilidade Fiscal");

    const bool verificar = QApplication::arguments().contains("--verificar");
    DialogoConsole console;
    if (verificar) ServicoDialogo::instala(&console);

    if (!ModuloLiberado(QApplication::arguments())) return 1;

    ConfiguracaoSuite cfg;
    try {
        cfg = ConfiguracaoSuite::ler();
        cfg.anoNumero();
    } catch (const ErroAplicacao &e) {
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
        return 1;
    }

    db::Connection conexao;
    db::Connection conexaoAnt;
    try {
        const DiagnosticoBase atual = AbreBase(conexao, ParametrosBaseExercicio(cfg, 0), cfg.arquivo);
        if (atual.situacao != SituacaoBase::Aberta) {
            MensagemDlg(atual.mensagem(), TipoDialogo::Erro, BotaoOk, "Erro na Base de Dados");
            MensagemDlg("Não foi possível conectar com a Base de Dados!\rO Módulo será Finalizado",
                        TipoDialogo::Erro, BotaoOk, "Erro");
            return 1;
        }
        const DiagnosticoBase anterior = AbreBase(conexaoAnt, ParametrosBaseExercicio(cfg, 1), cfg.arquivo);
        if (anterior.situacao != SituacaoBase::Aberta)
            MensagemDlg("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão "
                        "incompletos sem essas informações!",
                        TipoDialogo::Informacao, BotaoOk);
    } catch (const ErroAplicacao &e) {  // a folder of the configuration that cannot be made
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
        return 1;
    }

    QMainWindow janela;
    janela.setWindowTitle("LEI COMPLEMENTAR 101");
    janela.setCentralWidget(new QMdiArea);
    janela.statusBar()->addWidget(new QLabel(cfg.ano));
    janela.resize(1024, 700);
    janela.show();

    if (verificar) {
        std::printf("Q582 iniciado: exercício %s, base %s%s\n", qUtf8Printable(cfg.ano),
                    qUtf8Printable(conexao.params().database),
                    conexaoAnt.isOpen() ? " (e a do ano anterior)" : "");
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
}
