// q582-gerador: creates a demo installation of the suite (configuration file, folders and
// the databases of an exercise and of the year before) for the fictional municipality of
// Vila Quimera.
//
//   q582-gerador --pasta <dir> [--ano 2026] [--escala 1]
#include "generator/GeradorDemo.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

// The exit code tells a calling script what happened: 0 when the installation was created, 1 when
// the generation threw, 2 when the command line could not be used. Progress and the result go to
// stdout, error messages to stderr.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q582-gerador"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria uma instalação de demonstração (QORA_8, QORA.INI e os bancos do exercício e do ano anterior)."));
    parser.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta onde criar QORA_8."), QStringLiteral("dir"));
    const QCommandLineOption ano(QStringLiteral("ano"), QStringLiteral("Ano do exercício (padrão 2026)."), QStringLiteral("ano"), QStringLiteral("2026"));
    const QCommandLineOption escala(QStringLiteral("escala"), QStringLiteral("Multiplicador dos movimentos (padrão 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption estado(QStringLiteral("estado"),
                                    QStringLiteral("UF da entidade (SP e PR: também o plano e o balancete do tribunal)."),
                                    QStringLiteral("UF"));
    parser.addOptions({pasta, ano, escala, estado});
    // On --help or an unknown option this call prints its text and ends the process, so the code
    // below sees only options that parsed.
    parser.process(app);

    QTextStream saida(stdout);
    QTextStream erro(stderr);
    if (!parser.isSet(pasta)) {
        erro << "Informe a pasta: --pasta <dir>\n";
        return 2;
    }
    bool anoOk = false, escalaOk = false;
    q582::gerador::OpcoesGeracao opcoes;
    opcoes.pasta = parser.value(pasta);
    // toInt gives 0 for text that is no integer, so the flags are what tells "abc" from a typed 0.
    // Omitted options parse from their defaults, 2026 and 1.
    opcoes.ano = parser.value(ano).toInt(&anoOk);
    opcoes.escala = parser.value(escala).toInt(&escalaOk);
    opcoes.estado = parser.value(estado);
    if (!anoOk || !escalaOk) {
        erro << "Ano e escala devem ser números inteiros.\n";
        return 2;
    }
    QElapsedTimer relogio;
    relogio.start();
    // Captures the stream and the clock by reference, so it must not be called after main returns.
    // 1234 ms prints as "[1.2 s]", and Qt::endl flushes so that each step shows as it happens.
    opcoes.aviso = [&](const QString &texto) {
        saida << QStringLiteral("[%1 s] ").arg(relogio.elapsed() / 1000.0, 0, 'f', 1) << texto << Qt::endl;
    };

    // Handlers are tried in order: std::exception stays last, as it would also take any type
    // derived from it. Each one falls through to the return of 1.
    try {
        const q582::gerador::Instalacao instalacao = q582::gerador::GeradorDemo::gerar(opcoes);
        saida << "Instalação criada em " << instalacao.pastaPrograma << Qt::endl;
        return 0;
    } catch (const q582::ErroAplicacao &e) {
        erro << e.mensagem() << Qt::endl;
    } catch (const q582::db::DbError &e) {
        erro << "Erro no banco de dados: " << e.message() << Qt::endl;
    } catch (const std::exception &e) {
        erro << e.what() << Qt::endl;
    }
    return 1;
}
