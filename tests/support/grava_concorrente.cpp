// One module's edit of a data file, saved on a signal: two of these started on one file
// are two users saving the same store at once.
//
//   q582-grava-concorrente <file> <SEQ> <text>
//
// Loads the file, writes <text> into NOCAT of the row whose SEQ is <SEQ>, prints "pronto",
// and closes the file (saving the edit) when a line arrives on its standard input. Exit
// status: 0 saved, 3 not saved (the user was told, on the standard error, and the edit
// kept), 1 any other failure. Every dialog is written to the standard error and answered
// with its default button, as in a run with no one at the screen.
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    q582::DialogoConsole console;
    q582::ServicoDialogo::instala(&console);
    int status = 1;
    try {
        q582::ClientDataSet cds(QStringLiteral("cdsDados"));
        cds.SetFileName(QString::fromLocal8Bit(argv[1]));
        cds.Open();
        if (!cds.Locate(QStringLiteral("SEQ"), QString::fromLocal8Bit(argv[2])))
            throw q582::ErroAplicacao(QStringLiteral("linha não encontrada"));
        cds.Edit();
        cds.FieldByName(QStringLiteral("NOCAT")).SetAsString(QString::fromLocal8Bit(argv[3]));
        cds.Post();
        std::cout << "pronto" << std::endl;
        std::string linha;
        std::getline(std::cin, linha);
        try {
            cds.Close();
            status = 0;
        } catch (const q582::AbortoSilencioso &) {
            status = 3;
            // What was typed stays until the dataset goes: leave it without a second word.
            cds.SetFileName({});
        }
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        status = 1;
    }
    q582::ServicoDialogo::instala(nullptr);
    return status;
}
