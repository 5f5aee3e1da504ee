/*
 * Lays the installation's settings over the built-in values. ler starts from padrao and replaces a
 * text only once its form is checked; the first malformed one throws, so the caller gets a
 * complete set or an exception. The overload without arguments supplies the path in use.
 */
#include "shell/ChavesSuite.h"

#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "shell/Caminhos.h"

#include <QRegularExpression>

namespace q582 {
namespace {

const QString Secao = QStringLiteral("QORA");

QString valorInvalido(const QString &chave, const QString &arquivo)
{
    return QStringLiteral("Valor inválido na chave %1 da seção QORA do arquivo %2").arg(chave, arquivo);
}

}  // namespace

ChavesSuite ChavesSuite::padrao()
{
    ChavesSuite c;
    c.chaveAutenticacao = QStringLiteral("Kq7v");
    c.textoAutenticacao = QStringLiteral("QORAMODULO08211441");
    c.chaveSenha = QStringLiteral("S3nQ");
    c.permiteDesign = false;
    return c;
}

ChavesSuite ChavesSuite::ler(const QString &arquivo)
{
    ChavesSuite c = padrao();
    const IniFile ini(arquivo);

    // Absent or empty keeps the built-in value; anything present must have the shared form.
    auto le = [&](const QString &chave, QString &destino, const QRegularExpression &forma) {
        // Trimmed before the form is checked, so blanks at the ends don't count: "ab  " is two
        // characters long and is refused as a key.
        const QString valor = ini.readString(Secao, chave).trimmed();
        if (valor.isEmpty()) return;
        if (!forma.match(valor).hasMatch()) throw ErroAplicacao(valorInvalido(chave, arquivo));
        destino = valor;
    };
    static const QRegularExpression Chave(QStringLiteral("^.{4}$"));
    static const QRegularExpression Texto(QStringLiteral("^[A-Z]{10}[0-9]{8}$"));
    le(QStringLiteral("ChaveAutenticacao"), c.chaveAutenticacao, Chave);
    le(QStringLiteral("TextoAutenticacao"), c.textoAutenticacao, Texto);
    le(QStringLiteral("ChaveSenha"), c.chaveSenha, Chave);
    // A lower-case "s" also counts; unlike the texts above, a wrong value gives false and raises
    // nothing.
    c.permiteDesign = ini.readString(Secao, QStringLiteral("PermiteDesign")).trimmed().toUpper() == QLatin1String("S");
    return c;
}

ChavesSuite ChavesSuite::ler()
{
    return ler(ArquivoConfiguracaoSuite());
}

}  // namespace q582
