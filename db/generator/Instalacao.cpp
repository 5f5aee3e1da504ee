/*
 * Turns one root folder and an exercise year into the paths of an installation, then creates its
 * folders and settings file. em() fixes the root, the program folder and the year, and the other
 * paths are composed from those on demand. criarPastas() makes the program folder as the parent of
 * TABDEF, and escreverConfiguracao() then puts QORA.INI there.
 */
#include "Instalacao.h"

#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QRandomGenerator>

#include <utility>

namespace q582::gerador {
namespace {

// `n` characters drawn from `alfabeto` by the system's random source.
QString sorteia(const char *alfabeto, int n)
{
    // bounded() excludes its upper limit, so the index stays inside the alphabet, which must not
    // be empty.
    const QByteArray letras(alfabeto);
    QString texto;
    for (int i = 0; i < n; ++i) texto += QLatin1Char(letras[QRandomGenerator::system()->bounded(letras.size())]);
    return texto;
}

}  // namespace

Instalacao Instalacao::em(const QString &pasta, int ano)
{
    Instalacao i;
    // cleanPath drops a trailing separator, so "/tmp/demo" and "/tmp/demo/" both give
    // "/tmp/demo/".
    i.raiz = QDir::cleanPath(QDir(pasta).absolutePath()) + u'/';
    i.pastaPrograma = i.raiz + QStringLiteral("QORA_8/");
    i.ano = ano;
    return i;
}

QString Instalacao::pastaExercicio(int exercicio) const
{
    return pastaDados() + QStringLiteral("ARQ%1/").arg(exercicio);
}

QString Instalacao::nomeBanco(int exercicio)
{
    return QStringLiteral("QORA%1.FDB").arg(exercicio);
}

QString Instalacao::arquivoBanco(int exercicio) const
{
    return pastaExercicio(exercicio) + nomeBanco(exercicio);
}

void Instalacao::criarPastas() const
{
    // mkpath also creates missing parents, so QORA_8 and DADOS need no entry, and it succeeds on a
    // folder that already exists.
    const QStringList pastas = {pastaExercicio(ano), pastaExercicio(ano - 1), pastaDados() + "RTM/",
                                pastaPrograma + "TABDEF/"};
    for (const QString &pasta : pastas)
        if (!QDir().mkpath(pasta))
            throw ErroAplicacao(QStringLiteral("Não é possível criar o diretório: ") + pasta);
}

void Instalacao::escreverConfiguracao() const
{
    IniFile ini(arquivoIni());
    const QString secao = QStringLiteral("QORA");
    ini.writeString(secao, "Ano", QString::number(ano));
    ini.writeString(secao, "Servidor", QString());
    ini.writeString(secao, "Caminho_Base_Dados", pastaDados());
    ini.writeString(secao, "Diretorio_Servidor", QString());
    ini.writeString(secao, "DLL", QStringLiteral("fbclient.dll"));
    ini.writeString(secao, "TERMINAL_SERVICES", QStringLiteral("N"));
    // The hand-shake's keys of this installation, not the program's built-in ones that
    // every copy knows; keys already there are shared with the suite and stay.
    const char *const maiusculas = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char *const digitos = "0123456789";
    const std::pair<const char *, QString> chaves[] = {
        {"ChaveAutenticacao", sorteia("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 4)},
        {"TextoAutenticacao", sorteia(maiusculas, 10) + sorteia(digitos, 8)},
    };
    // A key that holds only spaces counts as missing and is written.
    for (const auto &[chave, valor] : chaves)
        if (ini.readString(secao, chave).trimmed().isEmpty()) ini.writeString(secao, chave, valor);
}

}  // namespace q582::gerador
