/*
 * Collects records for a SIGAP file, checks and formats their values, and writes them as Latin-1
 * XML. RegistrosSigap keeps each record as a row of variants, one per layout field: Acrescenta
 * starts a row, Define and DefineData fill the last one, and Valor returns a cell as text.
 * GerarXML has LinhasXML turn the rows into lines and saves them. The free functions format codes,
 * years, dates and amounts; input they cannot accept raises ErroAplicacao with a message for the
 * user.
 */
#include "sigap/ArquivoSigap.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/xml/DocumentoXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace q582::sigap {

// The new cells are invalid variants, which Valor returns as empty text, so a field that was not
// set still gives an empty element.
void RegistrosSigap::Acrescenta()
{
    m_registros.append(QVariantList(m_leiaute.campos.size()));
}

// Accepts either of a field's two names, ignoring case, and the first match in layout order wins.
// An unknown name throws, so the result can be used as an index unchecked.
int RegistrosSigap::Indice(const QString &elemento) const
{
    for (int i = 0; i < m_leiaute.campos.size(); ++i) {
        const CampoSigap &c = m_leiaute.campos.at(i);
        if (c.elemento.compare(elemento, Qt::CaseInsensitive) == 0
            || (!c.campo.isEmpty() && c.campo.compare(elemento, Qt::CaseInsensitive) == 0))
            return i;
    }
    throw ErroAplicacao(u"O arquivo %1 não tem o campo %2."_s.arg(m_leiaute.raiz, elemento));
}

// Works on the last record, so Acrescenta must have been called before; with no records the index
// would be -1.
void RegistrosSigap::Define(const QString &elemento, const QString &valor)
{
    DefineEm(Quantidade() - 1, elemento, valor);
}

// Only texts are cut to the field's width; cutting a number would change its value.
void RegistrosSigap::DefineEm(int registro, const QString &elemento, const QString &valor)
{
    const int i = Indice(elemento);
    const CampoSigap &c = m_leiaute.campos.at(i);
    m_registros[registro][i] = c.tipo == TipoCampoSigap::Texto ? valor.left(c.largura) : valor;
}

// An invalid date passes the check and comes out of Valor as empty text. The year limit keeps the
// year at four digits in yyyy-MM-dd.
void RegistrosSigap::DefineData(const QString &elemento, const QDate &data)
{
    const int i = Indice(elemento);
    if (data.isValid() && (data.year() < 1 || data.year() > 9999))
        throw ErroAplicacao(u"A data %1 do campo %2 de %3 está fora dos anos que o arquivo aceita (1 a 9999)."_s.arg(
            data.toString(Qt::ISODate), m_leiaute.campos.at(i).elemento, m_leiaute.raiz));
    m_registros.last()[i] = data;
}

QString RegistrosSigap::Valor(int registro, const QString &elemento) const
{
    const QVariant &v = m_registros.at(registro).at(Indice(elemento));
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u"yyyy-MM-dd"_s);
    return v.toString();
}

// Compares as text, so "10" comes before "9" and numeric codes need zero padding. Equal keys keep
// their earlier order, so sorting by a minor key first and then by a major one works.
void RegistrosSigap::OrdenaPor(const QString &elemento)
{
    const int i = Indice(elemento);
    std::stable_sort(m_registros.begin(), m_registros.end(), [i](const QVariantList &a, const QVariantList &b) {
        return a.at(i).toString() < b.at(i).toString();
    });
}

QStringList LinhasXML(const RegistrosSigap &registros)
{
    const LeiauteSigap &l = registros.Leiaute();
    DocumentoXml doc;
    doc.DefineDeclaracao(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s);
    doc.DefineIndentacao({});
    ElementoXml raiz = doc.CriaRaiz(l.raiz);
    // A root named X gives records named ElemX, each holding the fields in layout order.
    const QString elem = u"Elem"_s + l.raiz;
    for (int r = 0; r < registros.Quantidade(); ++r) {
        ElementoXml registro = raiz.AcrescentaFilho(elem);
        for (const CampoSigap &c : l.campos)
            registro.AcrescentaFilho(c.elemento).DefineTexto(registros.Valor(r, c.elemento));
    }
    QStringList linhas = doc.Linhas();
    // A file without records still has its root's start and end tags on lines of their own.
    if (registros.Quantidade() == 0 && !linhas.isEmpty())
        linhas.last() = u"<"_s + l.raiz + u">"_s, linhas << u"</"_s + l.raiz + u">"_s;
    return linhas;
}

// The name is joined directly to the folder, so pasta must end in a separator, as
// PastaComSeparador ensures. Failure throws, and the result is otherwise true. The Latin-1 bytes
// match the encoding declared in the XML.
bool GerarXML(const QString &pasta, const RegistrosSigap &registros)
{
    const QString arquivo = pasta + registros.Leiaute().raiz + u".xml"_s;
    const QString erro = GravaArquivoAtomico(arquivo, BytesLatin1(LinhasXML(registros)));
    if (!erro.isEmpty())
        throw ErroAplicacao(u"Não foi possível gravar o arquivo %1: %2."_s.arg(QDir::toNativeSeparators(arquivo), erro));
    return true;
}

// Deletes and does not create: files in the folder whose name matches while ignoring case are
// removed, so "a.xml" also takes "A.XML" on a case-sensitive system. A missing folder is not an
// error.
void CRIAR_ARQ(const QString &pasta, const QString &arquivo)
{
    const QFileInfo alvo(pasta + arquivo);
    const QDir dir = alvo.absoluteDir();
    if (dir.exists()) {
        const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &nome : nomes) {
            if (nome.compare(alvo.fileName(), Qt::CaseInsensitive) != 0)
                continue;
            QFile f(dir.filePath(nome));
            if (!f.remove())
                throw ErroAplicacao(u"Não foi possível apagar o arquivo %1: %2."_s.arg(
                    QDir::toNativeSeparators(f.fileName()), f.errorString()));
        }
    }
    // Pending events run inside this call, so slots may execute before it returns.
    QCoreApplication::processEvents();
}

// An empty folder stays empty, because adding "/" would turn a relative path into one from the
// root.
QString PastaComSeparador(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    return pasta + u'/';
}

// Gives an amount with two decimals and a point; blank text counts as zero. The text must not have
// thousands separators, since the first mark is taken as the decimal one.
QString FormataXML(const QString &tipo, const QString &texto)
{
    Q_UNUSED(tipo);  // every writer formats amounts ("V")
    QString t = texto.trimmed();
    if (t.isEmpty())
        return u"0.00"_s;
    // The first decimal mark before the last character cuts two digits after it.
    for (int i = 0; i + 1 < t.size(); ++i)
        if (t.at(i) == u',' || t.at(i) == u'.') {
            // Keeps the mark and two digits: in "10.999" the mark is at 2, so five characters
            // remain, "10.99". The rest is cut, not rounded.
            t.truncate(i + 3);
            break;
        }
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw ErroAplicacao(u"O valor \"%1\" não é um número."_s.arg(texto));
    QString r = v->toString(2);
    if (r == u"-0.00"_s)
        r = u"0.00"_s;
    return r;
}

// Removes punctuation, then pads with zeros on the left: "1.2-3" with width 5 becomes "00123". The
// width is a minimum, and longer text is returned whole.
QString FormataCampo(const QString &tipo, const QString &texto, int largura)
{
    Q_UNUSED(tipo);  // every writer formats codes ("N")
    QString t = texto;
    t.remove(QRegularExpression(u"[.,/\\- ()]"_s));
    while (t.trimmed().size() < largura)
        t.prepend(u'0');
    return t;
}

namespace {
// Accepts ASCII digits only, unlike QChar::isDigit. Empty text passes, so callers check the length
// themselves.
bool SoDigitosSigap(const QString &t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

// Adds to FormataCampo the checks it lacks: with width 3, "1234" is too long and "12A" is not
// numeric, so both throw. Empty text becomes zeros and is accepted.
QString CodigoSigap(const QString &texto, int largura, const QString &nome)
{
    const QString codigo = FormataCampo(u"N"_s, texto, largura);
    if (codigo.size() > largura || !SoDigitosSigap(codigo))
        throw ErroAplicacao(u"O código \"%1\" (%2) não serve para o SIGAP: informe-o com até %3 dígitos."_s.arg(
            texto, nome).arg(largura));
    return codigo;
}

QString AnoSigap(const QString &texto, const QString &nome)
{
    const QString ano = texto.trimmed();
    if (ano.size() != 4 || !SoDigitosSigap(ano))
        throw ErroAplicacao(u"O exercício \"%1\" (%2) não serve para o SIGAP: informe o ano com quatro dígitos."_s.arg(
            texto, nome));
    return ano;
}

// Century years need to divide by 400: 2000 is a leap year, 1900 is not.
bool AnoBissexto(int ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

// The month must have two digits; "2" matches nothing and gives an empty text. The year is read
// only for February, so a bad one goes unnoticed in other months.
QString UltimoDiaMes(const QString &mes, const QString &ano)
{
    static const QStringList trinta1{u"01"_s, u"03"_s, u"05"_s, u"07"_s, u"08"_s, u"10"_s, u"12"_s};
    static const QStringList trinta{u"04"_s, u"06"_s, u"09"_s, u"11"_s};
    if (trinta1.contains(mes))
        return u"31"_s;
    if (trinta.contains(mes))
        return u"30"_s;
    if (mes != u"02"_s)
        return {};
    bool ok = false;
    const int a = ano.trimmed().toInt(&ok);
    if (!ok)
        throw ErroAplicacao(u"O exercício \"%1\" não é um ano."_s.arg(ano));
    return AnoBissexto(a) ? u"29"_s : u"28"_s;
}

// For "2024" and "02" the result is "2024-02-29". The year goes in as given, so it should already
// be trimmed.
QString DataMovimento(const QString &ano, const QString &mes)
{
    return ano + u'-' + mes + u'-' + UltimoDiaMes(mes, ano);
}

QString TextoDecimal(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.canConvert<Currency>() && valor.userType() == qMetaTypeId<Currency>()) {
        // With four decimals there is always a point, so stripping zeros cannot reach the integer
        // part: 1.5000 becomes "1.5" and 100.0000 becomes "100".
        QString s = valor.value<Currency>().toString(4);
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s;
    }
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double d = valor.toDouble();
        // Fifteen significant digits hide the binary remainder of a double, so 0.1 stays "0.1".
        QString s = QString::number(d, 'g', 15);
        if (!s.contains(u'e'))
            return s;
        // Plain form of a very large or very small value: 15 significant digits at most.
        const int expoente = d == 0 ? 0 : int(std::floor(std::log10(std::fabs(d))));
        // Decimals are chosen to keep 15 significant digits: 1.5e-7 has exponent -7, so 21
        // decimals are written and the zeros stripped to "0.00000015". For 1e20 the count would be
        // -6 and is raised to 0.
        s = QString::number(d, 'f', std::clamp(14 - expoente, 0, 330));
        // Without a point the final zeros belong to the integer, as in 1e20, and must stay.
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        return s;
    }
    return valor.toString();
}

}  // namespace q582::sigap
