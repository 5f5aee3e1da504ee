// Any text in any field of the two audit courts' files: state MS's LRF document (the
// element model of lrf_ms, the value rule ColunaLrf, the bytes BytesArquivoLrf) and one of
// state RO's fourteen SIGAP record files (RegistrosSigap, the field formatting the writers
// use, LinhasXML). Each file written is well formed, holds exactly the texts given (less
// what XML 1.0 cannot hold) and keeps what the project's schemas allow (tests/lrf_xml/
// lrf-ms.xsd, tests/sigap/sigap-ro.xsd: order, occurrence, patterns, lengths); or the
// writer refuses with a message.
//
// The input is a list of field texts separated by U+001F, taken in turn (and again from
// the first when they run out); a choice (a number, a layout) is the hash of a field.
#include "Fuzz.h"

#include "lrf_xml/UDmMs.h"
#include "lrf_xml/lrf_ms.h"
#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/xml/DocumentoXml.h"
#include "sigap/ArquivoSigap.h"
#include "sigap/LeiautesSigap.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <optional>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

class Entrada {
public:
    Entrada(const std::uint8_t *data, std::size_t size) : m_campos(fuzz::Texto(data, size).split(QChar(0x1F))) {}
    QString texto() { return m_campos.at(qsizetype(m_proximo++ % std::size_t(m_campos.size()))); }
    quint32 escolha() { return quint32(qHash(texto(), 7)); }

private:
    QStringList m_campos;
    std::size_t m_proximo = 0;
};

// What a reader finds in a text: line ends as XML reading gives them.
QString NormalizaFins(QString t) { return t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'); }

// A text as the file must give it back.
QString Esperado(const QString &t) { return NormalizaFins(TextoXmlValido(t)); }

bool Casa(const QString &padrao, const QString &texto)
{
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(padrao);
    if (it == cache.end()) it = cache.insert(padrao, QRegularExpression(u"\\A(?:"_s + padrao + u")\\z"_s));
    return it->match(texto).hasMatch();
}

// ---- State MS ------------------------------------------------------------------------------

// The element model of lrf-ms.xsd: the children each element may have, in order, and the
// type of the simple ones.
enum class TipoMs { Complexo, Texto, Int, Long, Decimal };
struct NoMs {
    QStringList filhos;  // in order; each may repeat, and tipofuncao, funcao and subfuncao may not
    TipoMs tipo = TipoMs::Complexo;
};

const std::map<QString, NoMs> &ModeloMs()
{
    static const std::map<QString, NoMs> m = {
        {u"lrf"_s, {{u"anexo"_s}}},
        {u"anexo"_s, {{u"numero"_s, u"descricao"_s, u"tipo"_s, u"grupo"_s}}},
        {u"grupo"_s, {{u"numero"_s, u"descricao"_s, u"linha"_s}}},
        {u"linha"_s,
         {{u"numero"_s, u"exercicio"_s, u"ente"_s, u"tipofuncao"_s, u"funcao"_s, u"subfuncao"_s, u"descricao"_s,
           u"coluna"_s}}},
    };
    return m;
}

TipoMs TipoFolhaMs(const QString &pai, const QString &nome)
{
    if (nome == u"numero" || nome == u"exercicio") return TipoMs::Int;
    if (nome == u"tipofuncao" || nome == u"funcao" || nome == u"subfuncao") return TipoMs::Long;
    if (nome == u"coluna") return TipoMs::Decimal;
    Q_UNUSED(pai);
    return TipoMs::Texto;
}

// The schema's value types (xs:int, xs:long, xs:decimal collapse blanks).
bool ValorMsValido(TipoMs tipo, const QString &texto)
{
    const QString t = texto.trimmed();
    switch (tipo) {
    case TipoMs::Int: {
        bool ok = false;
        t.toLongLong(&ok);
        return Casa(u"[+-]?[0-9]+"_s, t) && ok && t.toLongLong() >= INT32_MIN && t.toLongLong() <= INT32_MAX;
    }
    case TipoMs::Long: {
        bool ok = false;
        t.toLongLong(&ok);
        return Casa(u"[+-]?[0-9]+"_s, t) && ok;
    }
    case TipoMs::Decimal: return Casa(u"[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"_s, t);
    default: return true;
    }
}

// Reads the document back and checks it against the model; returns the texts of the
// text elements (descricao, tipo, ente), in document order.
QStringList ConfereMs(const QByteArray &bytes)
{
    QXmlStreamReader r(bytes);
    QStringList textos;
    struct Nivel {
        QString nome;
        qsizetype ultimo = -1;  // position in the model of the last child
        int unicos = 0;         // tipofuncao, funcao, subfuncao seen (bits)
    };
    QList<Nivel> pilha;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString nome = r.name().toString();
            if (pilha.isEmpty()) {
                if (nome != u"lrf") fuzz::Falha("a raiz não é <lrf>", nome);
                pilha.append({nome});
                continue;
            }
            Nivel &pai = pilha.last();
            const auto modelo = ModeloMs().find(pai.nome);
            if (modelo == ModeloMs().end()) fuzz::Falha("elemento simples com filhos", pai.nome + "/" + nome);
            const qsizetype pos = modelo->second.filhos.indexOf(nome);
            if (pos < 0 || pos < pai.ultimo) fuzz::Falha("elemento fora do modelo ou da ordem", pai.nome + "/" + nome);
            pai.ultimo = pos;
            if (nome == u"tipofuncao" || nome == u"funcao" || nome == u"subfuncao") {
                const int bit = 1 << int(pos);
                if (pai.unicos & bit) fuzz::Falha("elemento repetido que o modelo não repete", nome);
                pai.unicos |= bit;
            }
            if (ModeloMs().count(nome)) {
                pilha.append({nome});
                continue;
            }
            const TipoMs tipo = TipoFolhaMs(pai.nome, nome);
            const QString texto = r.readElementText();
            if (r.hasError()) break;
            if (!ValorMsValido(tipo, texto)) fuzz::Falha("valor fora do tipo do esquema", nome + " = " + texto);
            if (tipo == TipoMs::Texto) textos << texto;
        } else if (r.isEndElement()) {
            pilha.removeLast();
        }
    }
    if (r.hasError()) fuzz::Falha("documento MS mal formado", r.errorString() + "\n" + QString::fromLatin1(bytes));
    return textos;
}

// One value row with a field of each kind a data file has, filled from the input.
void PreencheLinhaMs(ClientDataSet &linha, Entrada &e)
{
    linha.FieldDefs().Add(u"TEXTO"_s, FieldType::String, 200);
    linha.FieldDefs().Add(u"REAL"_s, FieldType::Float);
    linha.FieldDefs().Add(u"MOEDA"_s, FieldType::Currency);
    linha.FieldDefs().Add(u"INTEIRO"_s, FieldType::Integer);
    linha.CreateDataSet();
    linha.Append();
    linha.FieldByName(u"TEXTO"_s).SetAsString(e.texto().left(100));
    bool ok = false;
    // A data file holds no infinity and no NaN (the dataset refuses them).
    if (const double d = e.texto().toDouble(&ok); ok && std::isfinite(d)) linha.FieldByName(u"REAL"_s).SetAsFloat(d);
    try {
        if (const std::optional<Currency> c = Currency::parse(e.texto())) linha.FieldByName(u"MOEDA"_s).SetAsCurrency(*c);
    } catch (const EstouroMonetario &) {
        // beyond money's range: no data file holds it
    }
    if (const int i = e.texto().toInt(&ok); ok) linha.FieldByName(u"INTEIRO"_s).SetAsInteger(i);
    linha.Post();
}

void DocumentoMs(Entrada &e)
{
    ClientDataSet valores(u"fuzz"_s);
    PreencheLinhaMs(valores, e);

    DocumentoXml doc;
    lrf::Lrf raiz(doc);
    raiz.Elemento().DefineAtributo(u"xmlns:xsi"_s, u"http://www.w3.org/2001/XMLSchema-instance"_s);
    raiz.Elemento().DefineAtributo(u"xsi:schemaLocation"_s, e.texto());  // parSTN.ini's text
    QStringList dados;
    const auto texto = [&] {
        const QString t = e.texto();
        dados << Esperado(t);
        return t;
    };
    for (quint32 a = 0, anexos = 1 + e.escolha() % 2; a < anexos; ++a) {
        lrf::Anexo anexo = raiz.AcrescentaAnexo();
        anexo.AddNumero(int(e.escolha()));
        anexo.AddDescricao(texto());
        anexo.AddTipo(texto());
        lrf::Grupo grupo = anexo.AcrescentaGrupo();
        grupo.AddNumero(int(e.escolha()));
        grupo.AddDescricao(texto());
        lrf::Linha linha = grupo.AcrescentaLinha();
        linha.AddNumero(int(e.escolha()));
        linha.AddExercicio(int(e.escolha()));
        linha.AddEnte(texto());
        linha.SetTipoFuncao(qint64(e.escolha()) - 0x7FFFFFFF);
        linha.SetFuncao(qint64(e.escolha()) << 20);
        linha.SetFuncao(qint64(e.escolha()));  // a second set replaces the first
        linha.AddDescricao(texto());
        for (int i = 0; i < valores.FieldCount(); ++i) {
            try {
                linha.AddColuna(ColunaLrf(valores.Fields(i)));
            } catch (const ErroAplicacao &erro) {
                // The value rule refuses a text that is no number: the builder stops there.
                if (erro.mensagem().isEmpty()) fuzz::Falha("recusa sem mensagem");
            }
        }
    }
    const QStringList lidos = ConfereMs(BytesArquivoLrf(doc.Linhas(), u"ISO"_s));
    QStringList normalizados;
    for (const QString &t : lidos) normalizados << NormalizaFins(t);
    if (normalizados != dados)
        fuzz::Falha("os textos lidos do documento MS não são os gravados",
                    dados.join(u"\n--\n"_s) + "\n==\n" + normalizados.join(u"\n--\n"_s));
}

// ---- State RO (SIGAP) ---------------------------------------------------------------------

// A field's type in sigap-ro.xsd: its name ("Valor", "Entidade"; empty for a type written
// inline) and the facets that constrain its text.
struct TipoSigap {
    QString nome;
    QString padrao;
    int tamanhoMaximo = -1;
    int tamanho = -1;
    QStringList enumeracao;
};

struct EsquemaSigap {
    std::map<QString, TipoSigap> tipos;                                  // named simple types
    std::map<QString, QList<QPair<QString, TipoSigap>>> campos;          // root -> its fields in order
};

// Reads the simple types and each root's field elements from the schema (its own shape:
// named simple types with restrictions; root > Elem<root> > fields, typed by name or inline).
const EsquemaSigap &LeEsquemaSigap()
{
    static const EsquemaSigap esquema = [] {
        EsquemaSigap s;
        QFile f(QStringLiteral(Q582_SOURCE_DIR "/tests/sigap/sigap-ro.xsd"));
        if (!f.open(QIODevice::ReadOnly)) fuzz::Falha("esquema SIGAP não encontrado", f.fileName());
        QXmlStreamReader r(&f);
        QString raiz, tipoNomeado;
        int nivelElemento = 0;
        TipoSigap *atual = nullptr;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                const QStringView n = r.name();
                const auto atributo = [&](const char *a) { return r.attributes().value(QLatin1String(a)).toString(); };
                if (n == u"simpleType" && nivelElemento == 0) {
                    tipoNomeado = atributo("name");
                    atual = &s.tipos[tipoNomeado];
                    atual->nome = tipoNomeado;
                } else if (n == u"element") {
                    ++nivelElemento;
                    if (nivelElemento == 1) raiz = atributo("name");
                    if (nivelElemento == 3) {
                        const QString tipo = atributo("type");
                        s.campos[raiz].append({atributo("name"), tipo.isEmpty() ? TipoSigap{} : s.tipos.at(tipo)});
                        atual = &s.campos[raiz].last().second;
                    }
                } else if (atual && n == u"pattern") {
                    atual->padrao = atributo("value");
                } else if (atual && n == u"maxLength") {
                    atual->tamanhoMaximo = atributo("value").toInt();
                } else if (atual && n == u"length") {
                    atual->tamanho = atributo("value").toInt();
                } else if (atual && n == u"enumeration") {
                    atual->enumeracao << atributo("value");
                }
            } else if (r.isEndElement()) {
                if (r.name() == u"element") {
                    if (nivelElemento == 3) atual = nullptr;
                    --nivelElemento;
                } else if (r.name() == u"simpleType" && nivelElemento == 0) {
                    atual = nullptr;
                }
            }
        }
        if (r.hasError() || s.campos.size() != 14) fuzz::Falha("esquema SIGAP não lido", r.errorString());
        return s;
    }();
    return esquema;
}

bool ValorSigapValido(const TipoSigap &t, const QString &texto)
{
    const qsizetype caracteres = texto.toUcs4().size();
    if (t.tamanhoMaximo >= 0 && caracteres > t.tamanhoMaximo) return false;
    if (t.tamanho >= 0 && caracteres != t.tamanho) return false;
    if (!t.enumeracao.isEmpty() && !t.enumeracao.contains(texto)) return false;
    // The schema's \d is any digit; the court's files and this check take 0-9 only.
    return t.padrao.isEmpty() || Casa(QString(t.padrao).replace(u"\\d"_s, u"[0-9]"_s), texto);
}

// A field filled as the writers fill a field of its type: amounts through FormataXML,
// codes through CodigoSigap, years through AnoSigap, dates as the movement date or a
// stored date, the fixed texts as the writers write them, any other text as it comes.
void DefineCampoSigap(sigap::RegistrosSigap &r, const QString &elemento, const TipoSigap &tipo, Entrada &e)
{
    using namespace sigap;
    const QString &nome = tipo.nome;
    if (nome == u"Valor" || nome == u"ValorOuVazio") {
        r.Define(elemento, FormataXML(u"V"_s, e.texto()));
    } else if (nome == u"Entidade") {
        r.Define(elemento, CodigoSigap(e.texto(), 4, u"entidade"_s));
    } else if (nome == u"Recurso") {
        r.Define(elemento, CodigoSigap(e.texto(), 6, u"recurso"_s));
    } else if (!tipo.enumeracao.isEmpty()) {
        r.Define(elemento, tipo.enumeracao.at(qsizetype(e.escolha() % quint32(tipo.enumeracao.size()))));
    } else if (nome.isEmpty() && Casa(u"\\\\d\\{[0-9]+\\}"_s, tipo.padrao)) {
        r.Define(elemento, CodigoSigap(e.texto(), tipo.padrao.mid(3).chopped(1).toInt(), u"código"_s));
    } else if (nome == u"Data") {
        const quint32 x = e.escolha();
        r.Define(elemento, DataMovimento(QString::number(1900 + x % 200), u"%1"_s.arg(1 + (x >> 8) % 12, 2, 10, QChar(u'0'))));
    } else if (nome == u"DataOuVazio") {
        if (const quint32 x = e.escolha(); x % 2) r.DefineData(elemento, QDate::fromJulianDay(qint64(x) * 97 - 300000000));
    } else if (nome == u"Ano" || nome == u"Inteiro") {
        r.Define(elemento, AnoSigap(e.texto(), u"exercício"_s));
    } else if (nome == u"Sinal") {
        r.Define(elemento, QStringList{u"+"_s, u"-"_s, u"N"_s}.at(e.escolha() % 3));
    } else if (nome == u"ContaLRF") {
        r.Define(elemento, e.escolha() % 2 ? ContaPadrao.left(15) : QString());
    } else if (nome == u"Conta") {
        r.Define(elemento, ContaPadrao);
    } else if (nome != u"Vazio") {
        r.Define(elemento, e.texto());
    }
}

void ConfereSigap(const QByteArray &bytes, const sigap::RegistrosSigap &registros,
                  const QList<QPair<QString, TipoSigap>> &campos)
{
    const QString raiz = registros.Leiaute().raiz;
    QXmlStreamReader r(bytes);
    int registro = -1, campo = 0, nivel = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++nivel;
            const QString nome = r.name().toString();
            if (!r.attributes().isEmpty()) fuzz::Falha("atributo num arquivo SIGAP", nome);
            if (nivel == 1 && nome != raiz) fuzz::Falha("raiz errada", nome);
            if (nivel == 2) {
                if (nome != u"Elem"_s + raiz) fuzz::Falha("registro com nome errado", nome);
                ++registro;
                campo = 0;
            }
            if (nivel == 3) {
                if (campo >= campos.size() || campos.at(campo).first != nome)
                    fuzz::Falha("campo fora da ordem do esquema", raiz + "/" + nome);
                const QString texto = r.readElementText();
                --nivel;
                if (r.hasError()) break;
                if (!ValorSigapValido(campos.at(campo).second, texto))
                    fuzz::Falha("valor fora do tipo do esquema", raiz + "/" + nome + " = [" + texto + "]");
                if (NormalizaFins(texto) != Esperado(registros.Valor(registro, nome)))
                    fuzz::Falha("texto lido não é o gravado", raiz + "/" + nome + " = [" + texto + "] em vez de [" +
                                                                  registros.Valor(registro, nome) + "]");
                ++campo;
            }
        } else if (r.isEndElement()) {
            if (nivel == 2 && campo != campos.size()) fuzz::Falha("registro sem todos os campos", raiz);
            --nivel;
        }
    }
    if (r.hasError()) fuzz::Falha("arquivo SIGAP mal formado", r.errorString() + "\n" + QString::fromLatin1(bytes));
    if (registro + 1 != registros.Quantidade()) fuzz::Falha("faltam registros", raiz);
}

void ArquivoSigap(Entrada &e)
{
    const EsquemaSigap &esquema = LeEsquemaSigap();
    const QList<const sigap::LeiauteSigap *> leiautes = sigap::TodosLeiautesSigap();
    const sigap::LeiauteSigap &leiaute = *leiautes.at(qsizetype(e.escolha() % quint32(leiautes.size())));
    const auto campos = esquema.campos.find(leiaute.raiz);
    if (campos == esquema.campos.end()) fuzz::Falha("arquivo sem esquema", leiaute.raiz);
    QStringList nomes, doEsquema;
    for (const sigap::CampoSigap &c : leiaute.campos) nomes << c.elemento;
    for (const auto &c : campos->second) doEsquema << c.first;
    if (nomes != doEsquema) fuzz::Falha("leiaute e esquema não têm os mesmos campos", leiaute.raiz);

    sigap::RegistrosSigap registros(leiaute);
    try {
        for (quint32 n = 0, total = e.escolha() % 3; n < total; ++n) {
            registros.Acrescenta();
            for (const auto &[elemento, tipo] : campos->second) DefineCampoSigap(registros, elemento, tipo, e);
        }
    } catch (const ErroAplicacao &erro) {
        if (erro.mensagem().isEmpty()) fuzz::Falha("recusa sem mensagem");
        return;  // refused: the writer stops and no file is written
    }
    ConfereSigap(BytesLatin1(sigap::LinhasXML(registros)), registros, campos->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Entrada e(data, size);
    DocumentoMs(e);
    ArquivoSigap(e);
    return 0;
}
