#include "platform/IniFile.h"

#include "platform/GravacaoAtomica.h"

#include "platform/ErroAplicacao.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace q582 {
namespace {

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// One line of the file with the line end that followed it ("" only for a last line
// without one), so that a rewrite gives back every byte it did not change.
struct Linha {
    QString texto;
    QString fim;
};

struct Documento {
    QList<Linha> linhas;
    bool utf8 = false;
    bool bom = false;  // UTF-8 that starts with its byte-order mark
    QString fimPadrao = QStringLiteral("\r\n");
};

// The file as messages name it.
QString nomeArquivo(const QString &path) { return QDir::toNativeSeparators(path); }

// Name of the section a header line opens, or nothing for any other line. Lines are
// looked at as views: a read goes over every line of the file and keeps almost none.
std::optional<QStringView> secaoDaLinha(QStringView linha)
{
    const QStringView t = linha.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype fecha = t.indexOf(u']');
    return t.mid(1, fecha < 0 ? -1 : fecha - 1).trimmed();
}

struct Par {
    QStringView chave;
    QStringView valor;
};

// The key and raw (trimmed) value of a key line; nothing for comments, headers,
// blank lines and lines without '='.
std::optional<Par> parDaLinha(QStringView linha)
{
    const QStringView t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'[')) return std::nullopt;
    const qsizetype igual = t.indexOf(u'=');
    if (igual <= 0) return std::nullopt;
    Par p{t.left(igual).trimmed(), t.mid(igual + 1).trimmed()};
    if (p.chave.isEmpty()) return std::nullopt;
    return p;
}

QString semAspas(QStringView valor)
{
    if (valor.size() >= 2 && valor.front() == valor.back()
        && (valor.front() == u'"' || valor.front() == u'\''))
        return valor.mid(1, valor.size() - 2).toString();
    return valor.toString();
}

bool mesmoNome(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// UTF-8 with its byte-order mark, or saved as UTF-8 by an editor that writes none: then
// the bytes are valid UTF-8 and not all ASCII. Anything else is the suite's Windows-1252.
QString textoDecodificado(const QByteArray &bytes, bool &utf8, bool &bom)
{
    bom = bytes.startsWith(Bom);
    const auto naoAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    utf8 = bom || (std::any_of(bytes.begin(), bytes.end(), naoAscii) && isValidUtf8(bytes));
    return bom ? QString::fromUtf8(bytes.mid(Bom.size())) : utf8 ? QString::fromUtf8(bytes) : fromWin1252(bytes);
}

// Each line of the text without its line end (CR LF, CR or LF), in order, until `visita`
// answers false.
template <typename F>
void percorreLinhas(const QString &texto, F visita)
{
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype i = inicio;
        while (i < texto.size() && texto[i] != u'\r' && texto[i] != u'\n') ++i;
        if (!visita(QStringView(texto).mid(inicio, i - inicio))) return;
        if (i < texto.size()) i += (texto[i] == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ? 2 : 1;
        inicio = i;
    }
}

Documento decodificar(const QByteArray &bytes)
{
    Documento doc;
    const QString texto = textoDecodificado(bytes, doc.utf8, doc.bom);
    qsizetype inicio = 0;
    bool fimDefinido = false;
    while (inicio < texto.size()) {
        qsizetype i = inicio;
        while (i < texto.size() && texto[i] != u'\r' && texto[i] != u'\n') ++i;
        Linha linha{texto.mid(inicio, i - inicio), {}};
        if (i < texto.size()) {
            const qsizetype tam = (texto[i] == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ? 2 : 1;
            linha.fim = texto.mid(i, tam);
            i += tam;
            if (!fimDefinido) {
                doc.fimPadrao = linha.fim;
                fimDefinido = true;
            }
        }
        doc.linhas.append(linha);
        inicio = i;
    }
    return doc;
}

// Reads the file's bytes. A missing file is empty. One that exists but cannot be read is
// an error: read as empty, every setting would quietly take its default (and a write
// would rewrite it from nothing).
QByteArray bytesDoArquivo(const QString &path)
{
    QFile f(path);
    // Unbuffered: the file is read whole at once, so the device's own buffer would only
    // cost an allocation and a copy on every read of a setting.
    if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return f.readAll();
    if (!f.exists()) return {};
    throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2")
                            .arg(nomeArquivo(path), f.errorString()));
}

// The file as a write changes it: every line with its line end.
Documento carregar(const QString &path) { return decodificar(bytesDoArquivo(path)); }

// The file's text as a read goes over it.
QString textoDoArquivo(const QString &path)
{
    bool utf8 = false, bom = false;
    return textoDecodificado(bytesDoArquivo(path), utf8, bom);
}

// The keys of the first section of that name (the header's own line excluded), in order,
// until `visita` answers false: what every read of a key or a section goes over.
template <typename F>
void percorreSecao(const QString &texto, const QString &secao, F visita)
{
    bool naSecao = false;
    percorreLinhas(texto, [&](QStringView linha) {
        if (const auto nome = secaoDaLinha(linha)) {
            if (naSecao) return false;  // its end: a later section of the same name is not read
            naSecao = mesmoNome(*nome, secao);
            return true;
        }
        if (!naSecao) return true;
        const auto par = parDaLinha(linha);
        return !par || visita(*par);
    });
}

void gravar(const QString &path, const Documento &doc)
{
    QString texto;
    for (const Linha &l : doc.linhas) texto += l.texto + l.fim;
    const QByteArray bytes = doc.utf8 ? (doc.bom ? Bom : QByteArray()) + texto.toUtf8() : toWin1252(texto);

    const QString erro = GravaArquivoAtomico(path, bytes);
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2")
                                .arg(nomeArquivo(path), erro));
}

// Index of the first header of `secao` and one past the section's last line.
struct Faixa {
    qsizetype cabecalho = -1;
    qsizetype fim = -1;
    bool existe() const { return cabecalho >= 0; }
};

Faixa acharSecao(const Documento &doc, const QString &secao, qsizetype aPartirDe = 0)
{
    Faixa f;
    for (qsizetype i = aPartirDe; i < doc.linhas.size(); ++i) {
        const auto nome = secaoDaLinha(doc.linhas[i].texto);
        if (!nome) continue;
        if (f.existe()) {
            f.fim = i;
            return f;
        }
        if (mesmoNome(*nome, secao)) f.cabecalho = i;
    }
    if (f.existe()) f.fim = doc.linhas.size();
    return f;
}

qsizetype acharChave(const Documento &doc, const Faixa &f, const QString &chave)
{
    if (!f.existe()) return -1;
    for (qsizetype i = f.cabecalho + 1; i < f.fim; ++i) {
        const auto par = parDaLinha(doc.linhas[i].texto);
        if (par && mesmoNome(par->chave, chave)) return i;
    }
    return -1;
}

// The value as stored (trimmed, quotes dropped), or nothing when the key is absent.
std::optional<QString> valorBruto(const QString &path, const QString &secao, const QString &chave)
{
    const QString texto = textoDoArquivo(path);
    std::optional<QString> valor;
    percorreSecao(texto, secao, [&](const Par &par) {
        if (!mesmoNome(par.chave, chave)) return true;
        valor = semAspas(par.valor);
        return false;  // the first match wins
    });
    return valor;
}

bool temQuebra(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// Gives the file's last line a line end before something is appended after it.
void terminarUltimaLinha(Documento &doc)
{
    if (!doc.linhas.isEmpty() && doc.linhas.back().fim.isEmpty()) doc.linhas.back().fim = doc.fimPadrao;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return valorBruto(m_path, section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto valor = valorBruto(m_path, section, key);
    if (!valor || valor->isEmpty()) return defaultValue;

    QString s = *valor;
    bool negativo = false;
    if (s.front() == u'+' || s.front() == u'-') {
        negativo = s.front() == u'-';
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    // Digits only: QString's own parser would also accept blanks and a second sign.
    if (s.isEmpty()) return defaultValue;
    for (QChar c : s) {
        const bool digito = base == 10 ? c.isDigit() && c.unicode() < 128
                                       : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!digito) return defaultValue;
    }
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok, base);
    const qlonglong r = negativo ? -n : n;
    if (!ok || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return defaultValue;
    return int(r);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || key.contains(u'=') || temQuebra(section)
        || temQuebra(key) || temQuebra(value))
        throw ErroAplicacao(QStringLiteral("Não é possível gravar a chave \"%1\" da seção \"%2\" em %3: "
                                           "nome ou valor inválido.")
                                .arg(key, section, nomeArquivo(m_path)));

    Documento doc = carregar(m_path);
    // A Windows-1252 file cannot hold every character: refused, never written as "?".
    if (!doc.utf8)
        for (const QString &texto : {section, key, value})
            if (!isWin1252(texto))
                throw ErroAplicacao(QStringLiteral("Não é possível gravar no arquivo de configuração %1 o texto "
                                                   "\"%2\": ele tem caracteres que o padrão Windows-1252 não tem.")
                                        .arg(nomeArquivo(m_path), texto));
    const Faixa f = acharSecao(doc, section);
    const qsizetype i = acharChave(doc, f, key);
    if (i >= 0) {
        // Keeps the key's own spelling and the line's indentation.
        QString &linha = doc.linhas[i].texto;
        qsizetype recuo = 0;
        while (recuo < linha.size() && linha[recuo].isSpace()) ++recuo;
        linha = linha.left(recuo) + linha.left(linha.indexOf(u'=')).trimmed() + u'=' + value;
    } else if (f.existe()) {
        // After the section's last non-blank line, so a blank line before the next
        // section stays where it is.
        qsizetype depois = f.cabecalho;
        for (qsizetype j = f.cabecalho + 1; j < f.fim; ++j)
            if (!doc.linhas[j].texto.trimmed().isEmpty()) depois = j;
        if (doc.linhas[depois].fim.isEmpty()) doc.linhas[depois].fim = doc.fimPadrao;
        doc.linhas.insert(depois + 1, Linha{key + u'=' + value, doc.fimPadrao});
    } else {
        terminarUltimaLinha(doc);
        doc.linhas.append(Linha{u'[' + section + u']', doc.fimPadrao});
        doc.linhas.append(Linha{key + u'=' + value, doc.fimPadrao});
    }
    gravar(m_path, doc);
}

bool IniFile::sectionExists(const QString &section) const
{
    return !readSection(section).isEmpty();
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return valorBruto(m_path, section, key).has_value();
}

QStringList IniFile::readSection(const QString &section) const
{
    const QString texto = textoDoArquivo(m_path);
    QStringList chaves;
    percorreSecao(texto, section, [&](const Par &par) {
        chaves.append(par.chave.toString());
        return true;
    });
    return chaves;
}

QStringList IniFile::readSections() const
{
    const QString texto = textoDoArquivo(m_path);
    QStringList secoes;
    percorreLinhas(texto, [&](QStringView linha) {
        if (const auto nome = secaoDaLinha(linha)) secoes.append(nome->toString());
        return true;
    });
    return secoes;
}

void IniFile::eraseSection(const QString &section)
{
    Documento doc = carregar(m_path);
    bool mudou = false;
    // Every copy of the section: a second one would otherwise surface in its place.
    for (Faixa f = acharSecao(doc, section); f.existe(); f = acharSecao(doc, section, f.cabecalho)) {
        doc.linhas.remove(f.cabecalho, f.fim - f.cabecalho);
        mudou = true;
    }
    if (mudou) gravar(m_path, doc);
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    Documento doc = carregar(m_path);
    const Faixa f = acharSecao(doc, section);
    bool mudou = false;
    for (qsizetype i = f.existe() ? f.fim - 1 : -1; i > f.cabecalho; --i) {
        const auto par = parDaLinha(doc.linhas[i].texto);
        if (par && mesmoNome(par->chave, key)) {
            doc.linhas.remove(i);
            mudou = true;
        }
    }
    if (mudou) gravar(m_path, doc);
}

}  // namespace q582
