#pragma once
// The suite's configuration and its folders. The module shares its installation with the
// rest of the suite: QORA.INI (section QORA) says where the databases and the shared
// folders are, either on this machine (local mode) or on a database server reached over
// the network (server mode, key Servidor filled in). The routines here turn that file
// into paths; every file the module reads or writes and every database it opens goes
// through them, by short kind codes ("D" the year's data folder, "DA" last year's, "B"
// and "BA" the database folders, "TD" table definitions and templates, "AP" the
// publication pages, "RTM" report templates...).
//
// Separators on this platform: the suite was written for Windows and its file writes
// "\" for every folder. Here a folder this machine opens (every folder in local mode; in
// server mode the shares D, DA, DS, DF, TD, AP, RTM, EXE, DE, DI, BKAD, TPD and the ones
// created for BKAB and TPB) uses "/". A path the database server resolves itself (B,
// BA, BS, B2A..B4A, BF, TB, BK, BKF, BKA, BKT, and what BKAB and TPB return) keeps the
// separator of SO_Servidor: "/" for LINUX, "\" otherwise.
//
// Servers: Servidor (and ServidorFOTOS, ServidorTABDEF) names the server in any of
// Firebird's forms, "srv", "srv/3051" (a port or service) or "inet://srv:3051"; the
// database strings of B, BA, BS, B2A..B4A, BF and TB follow that form ("srv/3051:path",
// "inet://srv:3051/path").
//
// File names: the suite's files are named without regard to case on Windows, and the
// folders copied from there keep whatever case they had ("Qora.ini", "QORA2014.fdb").
// ArquivoNaPasta finds the file as it is really spelled; use it for every data file.
//
// The program folder is the executable's folder unless the environment variable
// Q582_PASTA_PROGRAMA names another, or definePastaPrograma() sets one (tests, demo).

#include <QString>

namespace q582 {

namespace db { struct ConnectionParams; }

// The folder of the program's own files (QORA.INI of the installation, didevaz.ini),
// ending with "/". Order: definePastaPrograma, then Q582_PASTA_PROGRAMA, then the
// executable's folder.
QString pastaPrograma();
// Sets the program folder for the whole process; an empty text goes back to the default.
void definePastaPrograma(const QString &pasta);

// `pasta` + `nome`, with the name spelled as the existing file is when one matches it
// without regard to case; when none does, `nome` as given (for a file about to be created).
QString ArquivoNaPasta(const QString &pasta, const QString &nome);
// The folder with a separator at its end (a '/' added unless it ends in '/' or '\\').
QString ComBarra(const QString &pasta);

// The value of an environment variable; empty when it is unset.
QString VariavelAmbiente(const QString &nome);

// The folder (ending with "/") that holds the configuration file `arquivo`; callers
// append the file name (through ArquivoNaPasta). Normally the program folder. With
// TERMINAL_SERVICES "S" in the program folder's QORA.INI each user works on a copy in
// APPDATA/Kestrano/QORA_8/, made from the program folder's file when it is missing or
// `forca` is true. Never fails: any trouble gives the program folder.
QString DiretorioINI(const QString &arquivo, bool forca);

// Full path of the suite's configuration file in use.
QString ArquivoConfiguracaoSuite();

// The keys of section QORA with their defaults applied, read once from one file.
struct ConfiguracaoSuite {
    QString arquivo;  // the file they came from
    QString ano;
    QString servidor;
    QString servidorFotos;
    QString servidorTabdef;
    QString soServidor;
    QString caminhoBaseDados;
    QString caminhoBaseFotos;
    QString diretorioServidor;
    QString caminhoBaseDadosTabdef;
    QString diretorioServidorTabdef;
    QString diretorioServidorFotos;
    QString dll;  // read for the suite's sake; the client library is linked in here
    QString terminalServices;

    // Reads `arquivo`. A missing file raises ErroAplicacao "Arquivo de configuração não
    // encontrado: " + the path: no folder can be derived without it.
    static ConfiguracaoSuite ler(const QString &arquivo);
    // Reads the suite's configuration file in use (ArquivoConfiguracaoSuite).
    static ConfiguracaoSuite ler();

    bool modoServidor() const { return !servidor.isEmpty(); }
    // Separator of the paths the database server resolves.
    QString separadorServidor() const;
    // `Ano` as a number; ErroAplicacao naming the key and the file when it is not one.
    int anoNumero() const;

    // The path of a kind code (see RetornaCaminho).
    QString caminho(const QString &codigo) const;
};

// Folder or database path for a kind code, compared without regard to case, from the
// configuration file as it is now (read again on every call). Codes that need a folder
// create its last level. Raises ErroAplicacao "Não é possível criar o diretório: " +
// the folder when that fails, and a conversion message when `Ano` or a year suffix
// ("DA3": three years back) is not a number. An unknown code gives the empty text in
// server mode and the table-definition folder in local mode.
QString RetornaCaminho(const QString &codigo);

// The year's output folder: where the annex windows write their PDFs, "PAGINA/" + the
// year under the publication pages folder (kind "AP"). Not created here.
QString PastaPaginasDoAno(const QString &ano);

// Whether the database file `arquivo` of the folder of kind `codigo` ("D" is taken as
// "B", "DA" as "BA") can be attached: a throw-away attachment, closed at once. Never
// raises, never shows a message. `modelo` supplies the user and password of the suite's
// connections (the database field is replaced).
bool ExisteBaseDados(const QString &arquivo, const QString &codigo);
bool ExisteBaseDados(const QString &arquivo, const QString &codigo, const db::ConnectionParams &modelo);

}  // namespace q582
