#pragma once
// The folder layout of a suite installation on one machine (local mode):
//
//   <pasta>/QORA_8/            program folder: QORA.INI
//   <pasta>/QORA_8/DADOS/      database root (Caminho_Base_Dados)
//   <pasta>/QORA_8/DADOS/ARQ<ano>/QORA<ano>.FDB   each exercise's database; in local
//                              mode the year's data folder is the same folder
//   <pasta>/QORA_8/DADOS/RTM/  report template files
//   <pasta>/QORA_8/TABDEF/     table definitions and audit-court templates
//
// The folders are the ones RetornaCaminho gives for the codes B, BA, D, DA, RTM and TD
// once QORA.INI is written.

#include <QString>

namespace q582::gerador {

struct Instalacao {
    QString raiz;           // the folder given, ending with "/"
    QString pastaPrograma;  // raiz + "QORA_8/"
    int ano = 0;            // exercise year

    static Instalacao em(const QString &pasta, int ano);

    QString arquivoIni() const { return pastaPrograma + QStringLiteral("QORA.INI"); }
    QString pastaDados() const { return pastaPrograma + QStringLiteral("DADOS/"); }
    // The folder of an exercise (database and data files).
    QString pastaExercicio(int exercicio) const;
    QString arquivoBanco(int exercicio) const;
    static QString nomeBanco(int exercicio);

    // Creates the folders of the year and of the year before. Throws ErroAplicacao.
    void criarPastas() const;
    // Writes QORA.INI for local mode (CRLF, Windows-1252), replacing the section's keys
    // of an existing file; the hand-shake's keys are drawn at random unless the file has
    // them already. Throws ErroAplicacao.
    void escreverConfiguracao() const;
};

}  // namespace q582::gerador
