#include "shell/Caminhos.h"

#include "platform/GravacaoAtomica.h"

#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>

namespace q582 {
namespace {

const QString ArquivoSuite = QStringLiteral("QORA.INI");
const QString Secao = QStringLiteral("QORA");
const QString Local = QStringLiteral("/");  // separator of the folders this machine opens

QString &pastaDefinida()
{
    static QString pasta;
    return pasta;
}

QString comBarraFinal(const QString &pasta, const QString &separador)
{
    return pasta.endsWith(separador) ? pasta : pasta + separador;
}

// The installation root: the text up to and including the first "QORA_8", or the whole
// text when it has none.
QString raiz(const QString &pasta)
{
    const qsizetype i = pasta.indexOf(QLatin1String("QORA_8"), 0, Qt::CaseInsensitive);
    return i < 0 ? pasta : pasta.left(i + 6);
}

// The photo database: the folder's standard file unless the key already names a database.
QString baseFotos(const QString &caminho, const QString &s)
{
    if (caminho.endsWith(QLatin1String(".FDB"), Qt::CaseInsensitive)) return caminho;
    return caminho + "FOTOS" + s + "QORAFOTOS.FDB";
}

std::optional<int> inteiro(const QString &texto)
{
    static const QString digitos = QStringLiteral("0123456789");
    const qsizetype inicio = (texto.startsWith(u'-') || texto.startsWith(u'+')) ? 1 : 0;
    if (texto.size() == inicio) return std::nullopt;
    for (qsizetype i = inicio; i < texto.size(); ++i)
        if (!digitos.contains(texto[i])) return std::nullopt;
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString naoInteiro(const QString &texto)
{
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
}

// Creates the last level of `pasta` (its parent must exist) and returns it.
QString criaPasta(const QString &pasta)
{
    if (!QFileInfo(pasta).isDir() && !QDir().mkdir(pasta))
        throw ErroAplicacao(QStringLiteral("Não é possível criar o diretório: ") + pasta);
    return pasta;
}

// The copy holds the database password, so it gets the source's permissions (0600 stays
// 0600), never the default ones that let other users read it. The atomic writer keeps the
// permissions of the file it writes over: the bytes go into a new file that has the
// source's permissions from its creation, which then takes the copy's place in one step.
bool copiaArquivo(const QString &origem, const QString &destino)
{
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray conteudo = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;

    QTemporaryFile novo(destino + QStringLiteral(".XXXXXX"));  // created readable by its owner only
    if (!novo.open() || !novo.setPermissions(in.permissions())) return false;
    novo.close();
    if (!GravaArquivoAtomico(novo.fileName(), conteudo).isEmpty()) return false;
    if (::rename(QFile::encodeName(novo.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    novo.setAutoRemove(false);
    return true;
}

// A database string on `servidor` as Firebird takes it; an empty server keeps the bare
// ":" the suite writes.
QString naBase(const QString &servidor, const QString &caminho)
{
    return servidor.isEmpty() ? QStringLiteral(":") + caminho : db::serverDatabase(servidor, caminho);
}

}  // namespace

QString pastaPrograma()
{
    QString pasta = pastaDefinida();
    if (pasta.isEmpty()) pasta = VariavelAmbiente(QStringLiteral("Q582_PASTA_PROGRAMA"));
    if (pasta.isEmpty())
        pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                             : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return comBarraFinal(QFileInfo(pasta).absoluteFilePath(), Local);
}

void definePastaPrograma(const QString &pasta)
{
    pastaDefinida() = pasta;
}

QString ArquivoNaPasta(const QString &pasta, const QString &nome)
{
    const QString base = pasta.isEmpty() ? pasta : comBarraFinal(pasta, Local);
    if (QFileInfo::exists(base + nome)) return base + nome;
    const QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    const QStringList nomes = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    for (const QString &real : nomes)
        if (real.compare(nome, Qt::CaseInsensitive) == 0) return base + real;
    return base + nome;
}

QString ComBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta : pasta + u'/';
}

QString VariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString DiretorioINI(const QString &arquivo, bool forca)
{
    const QString programa = pastaPrograma();

    const QString appData = VariavelAmbiente(QStringLiteral("APPDATA"));
    if (appData.trimmed().isEmpty()) return programa;
    const QString usuario = comBarraFinal(appData, Local) + "Kestrano/QORA_8/";

    const IniFile suite(ArquivoNaPasta(programa, ArquivoSuite));
    if (suite.readString(Secao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() != "S")
        return programa;

    // Each user of a terminal server works on a copy, so one user's settings do not
    // change another's.
    const QString copia = ArquivoNaPasta(usuario, arquivo);
    if (!QFileInfo::exists(copia) || forca) {
        if (!QDir().mkpath(usuario) || !copiaArquivo(ArquivoNaPasta(programa, arquivo), copia)) return programa;
    }
    return QFileInfo::exists(copia) ? usuario : programa;
}

QString ArquivoConfiguracaoSuite()
{
    return ArquivoNaPasta(DiretorioINI(ArquivoSuite, false), ArquivoSuite);
}

ConfiguracaoSuite ConfiguracaoSuite::ler(const QString &arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        throw ErroAplicacao(QStringLiteral("Arquivo de configuração não encontrado: ") + arquivo);

    const IniFile ini(arquivo);
    auto le = [&](const char *chave, const QString &padrao = {}) {
        return ini.readString(Secao, QString::fromLatin1(chave), padrao);
    };
    ConfiguracaoSuite c;
    c.arquivo = arquivo;
    c.ano = le("Ano");
    c.servidor = le("Servidor");
    c.servidorFotos = le("ServidorFOTOS");
    c.servidorTabdef = le("ServidorTABDEF", c.servidor);
    c.soServidor = le("SO_Servidor", QStringLiteral("WINDOWS"));
    c.caminhoBaseDados = le("Caminho_Base_Dados");
    c.caminhoBaseFotos = le("Caminho_Base_Fotos");
    c.diretorioServidor = le("Diretorio_Servidor");
    c.caminhoBaseDadosTabdef = le("Caminho_Base_Dados_TABDEF", raiz(c.caminhoBaseDados));
    c.diretorioServidorTabdef = le("Diretorio_Servidor_TABDEF");
    if (c.diretorioServidorTabdef.trimmed().isEmpty()) c.diretorioServidorTabdef = c.diretorioServidor;
    c.diretorioServidorFotos = le("Diretorio_Servidor_FOTOS");
    if (c.diretorioServidorFotos.trimmed().isEmpty()) c.diretorioServidorFotos = c.diretorioServidor;
    c.dll = le("DLL");
    c.terminalServices = le("TERMINAL_SERVICES", QStringLiteral("N"));
    return c;
}

ConfiguracaoSuite ConfiguracaoSuite::ler()
{
    return ler(ArquivoConfiguracaoSuite());
}

QString ConfiguracaoSuite::separadorServidor() const
{
    return soServidor.trimmed().compare(QLatin1String("LINUX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("/")
                                                                                           : QStringLiteral("\\");
}

int ConfiguracaoSuite::anoNumero() const
{
    if (const auto n = inteiro(ano)) return *n;
    throw ErroAplicacao(naoInteiro(ano) + QStringLiteral(" (chave Ano do arquivo %1)").arg(arquivo));
}

QString ConfiguracaoSuite::caminho(const QString &codigo) const
{
    const QString c = codigo.toUpper();
    const QString s = separadorServidor();

    auto ano = [&](int deslocamento) { return QString::number(anoNumero() + deslocamento); };
    // Years back for the prefix codes: "DA" one, "DA3" three.
    auto anosAtras = [&]() {
        const QString sufixo = c.mid(2);
        if (sufixo.isEmpty()) return 1;
        if (const auto n = inteiro(sufixo)) return *n;
        throw ErroAplicacao(naoInteiro(sufixo) + QStringLiteral(" (código de caminho \"%1\")").arg(codigo));
    };
    const qsizetype anosB = QStringList{"B2A", "B3A", "B4A"}.indexOf(c.left(3));  // 0..2, or -1

    if (modoServidor()) {
        const QString &ds = diretorioServidor;
        auto base = [&](const QString &resto) { return naBase(servidor, caminhoBaseDados + resto); };
        if (c == "D") return ds + "ARQ" + ano(0) + Local;
        if (c == "DF") return diretorioServidorFotos + "FOTOS" + Local;
        if (c == "B") return base("ARQ" + ano(0) + s);
        if (c == "BF") return naBase(servidorFotos, baseFotos(caminhoBaseFotos, s));
        if (c.startsWith("DA")) return ds + "ARQ" + ano(-anosAtras()) + Local;
        if (c == "DS") return ds + "ARQ" + ano(1) + Local;
        if (c.startsWith("BA")) return base("ARQ" + ano(-anosAtras()) + s);
        if (c == "BS") return base("ARQ" + ano(1) + s);
        if (anosB >= 0) return base("ARQ" + ano(-2 - int(anosB)) + s);
        if (c == "TD") return comBarraFinal(raiz(diretorioServidorTabdef), Local) + "TABDEF" + Local;
        if (c == "TB") return naBase(servidorTabdef, comBarraFinal(caminhoBaseDadosTabdef, s) + "TABDEF" + s);
        if (c == "BK") return caminhoBaseDados + "ARQ" + ano(0) + s;
        if (c == "BKF") return baseFotos(caminhoBaseFotos, s);
        if (c == "BKA") return caminhoBaseDados + "ARQ" + ano(-1) + s;
        if (c == "BKT") return caminhoBaseDados + "ARQ" + ano(0) + s + "TEMP" + s;
        if (c == "BKAD") return criaPasta(ds + "ARQ" + ano(0) + "/BCK/");
        if (c == "BKAB") {
            criaPasta(ds + "ARQ" + ano(0) + "/BCK/");
            return caminhoBaseDados + "ARQ" + ano(0) + s + "BCK" + s;
        }
        if (c == "AP") return ds;
        if (c == "TPD") return criaPasta(ds + "ARQ" + ano(0) + "/TEMP/");
        if (c == "TPB") {
            criaPasta(ds + "ARQ" + ano(0) + "/TEMP/");
            return caminhoBaseDados + "ARQ" + ano(0) + s + "TEMP" + s;
        }
        if (c == "DE") return criaPasta(ds + "ARQ" + ano(0) + "/EXPORTA/");
        if (c == "DI") return criaPasta(ds + "ARQ" + ano(0) + "/IMPORTA/");
        if (c == "RTM") return criaPasta(ds + "RTM/");
        if (c == "EXE") return comBarraFinal(raiz(ds), Local);
        return {};
    }

    const QString &r = caminhoBaseDados;
    if (c == "B" || c == "D" || c == "BK") return r + "ARQ" + ano(0) + Local;
    if (c.startsWith("BA") || c.startsWith("DA")) return r + "ARQ" + ano(-anosAtras()) + Local;
    if (anosB >= 0) return r + "ARQ" + ano(-2 - int(anosB)) + Local;
    if (c == "AP") return r;
    if (c == "BKAD" || c == "BKAB") return criaPasta(r + "ARQ" + ano(0) + "/BCK/");
    if (c == "TPB" || c == "TPD") return criaPasta(r + "ARQ" + ano(0) + "/TEMP/");
    if (c == "DE") return criaPasta(r + "ARQ" + ano(0) + "/EXPORTA/");
    if (c == "DI") return criaPasta(r + "ARQ" + ano(0) + "/IMPORTA/");
    if (c == "RTM") return criaPasta(r + "RTM/");
    if (c == "EXE") return comBarraFinal(raiz(r), Local);
    // Every other code (TD, DF, BF, DS, BS, TB, BKF, BKA, BKT, unknown) is the
    // table-definition folder on a single machine.
    return comBarraFinal(raiz(r), Local) + "TABDEF" + Local;
}

QString RetornaCaminho(const QString &codigo)
{
    return ConfiguracaoSuite::ler().caminho(codigo);
}

QString PastaPaginasDoAno(const QString &ano)
{
    return QDir(RetornaCaminho(QStringLiteral("AP"))).filePath(QStringLiteral("PAGINA/") + ano);
}

bool ExisteBaseDados(const QString &arquivo, const QString &codigo)
{
    return ExisteBaseDados(arquivo, codigo, db::ConnectionParams{});
}

bool ExisteBaseDados(const QString &arquivo, const QString &codigo, const db::ConnectionParams &modelo)
{
    try {
        // The suite's DLL key names the client library on Windows; here the client
        // library is linked in, so the key has no effect.
        const ConfiguracaoSuite cfg = ConfiguracaoSuite::ler();
        QString codigoBase = codigo.toUpper();
        if (const qsizetype d = codigoBase.indexOf(u'D'); d >= 0) codigoBase[d] = u'B';
        const QString pasta = cfg.caminho(codigoBase);
        db::ConnectionParams params = modelo;
        // A server path is resolved by the server; a local one may differ in case.
        params.database = cfg.modoServidor() ? pasta + arquivo : ArquivoNaPasta(pasta, arquivo);
        return db::Connection::canAttach(params);
    } catch (...) {
        return false;
    }
}

}  // namespace q582
