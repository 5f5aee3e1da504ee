/*
 * Holds an .xlsx workbook in memory as its zip entries, reads and replaces cells, and writes the
 * result back over the file. Opening follows the relationships from the archive's root to the
 * workbook, its sheets and its shared strings. A sheet has to be selected before cells are read or
 * written. Written cells wait in the sheet's pendentes; reading looks there first and then in a
 * parsed copy of the sheet made on first use. Saving streams each altered sheet's XML through,
 * merging the pending cells in, and then takes the new entries as the current state.
 */
#include "platform/planilha/Planilha.h"

#include "platform/planilha/XmlFluxo.h"
#include "platform/GravacaoAtomica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace q582 {
namespace {

// The first bytes of the compound files in which the old binary workbooks (.xls) live.
const QByteArray kAssinaturaXls = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

QString nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// The shared answer when the bytes are no readable zip, a relationships part is missing, or no
// workbook or sheet is found.
ErroAplicacao naoEhXlsx(const QString &caminho)
{
    return ErroAplicacao(QStringLiteral("O arquivo %1 não é uma planilha no formato .xlsx.\n"
                                        "Informe uma planilha .xlsx (Pasta de Trabalho).")
                             .arg(nativo(caminho)));
}

// The id is what a <sheet> element of the workbook refers to, and tipo is a URI that is matched by
// its ending.
struct Relacao {
    QString id;
    QString tipo;
    QString alvo;  // part name inside the archive, resolved
};

// Where the relationships of `parte` are kept: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString parteRels(const QString &parte)
{
    // For a part at the root there is no slash and barra is -1, so the folder comes out empty:
    // "a.xml" -> "_rels/a.xml.rels".
    const qsizetype barra = parte.lastIndexOf(u'/');
    return parte.left(barra + 1) + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

// A relationship target is relative to the folder of the part that owns it, or to the
// archive's root when it starts with "/".
QString resolveAlvo(const QString &parteDona, const QString &alvo)
{
    // cleanPath folds "..", which the entry names being looked up do not contain: "../media/a.png"
    // owned by "xl/worksheets/sheet1.xml" becomes "xl/media/a.png".
    if (alvo.startsWith(u'/')) return QDir::cleanPath(alvo.mid(1));
    const qsizetype barra = parteDona.lastIndexOf(u'/');
    return QDir::cleanPath(parteDona.left(barra + 1) + alvo);
}

// The strict and transitional variants of the format use different URIs that share their last
// segment, so comparing the ending accepts both.
bool terminaEm(const QString &tipo, QStringView sufixo) { return tipo.endsWith(sufixo); }

// Collects the relationships that point inside the archive. On malformed XML those read so far are
// still returned, and *erro is set; on success *erro is left as it was, so the caller has to start
// with an empty string.
std::vector<Relacao> leRelacoes(const QByteArray &xml, const QString &parteDona, QString *erro)
{
    std::vector<Relacao> relacoes;
    QXmlStreamReader leitor;
    xml::preparaLeitor(leitor, xml);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (!leitor.isStartElement() || leitor.name() != u"Relationship") continue;
        const QXmlStreamAttributes a = leitor.attributes();
        // An external target is an address outside the archive and must not be resolved as a part
        // name.
        if (a.value("TargetMode"_L1) == u"External") continue;
        relacoes.push_back({a.value("Id"_L1).toString(), a.value("Type"_L1).toString(),
                            resolveAlvo(parteDona, a.value("Target"_L1).toString())});
    }
    if (leitor.hasError() && erro) *erro = leitor.errorString();
    return relacoes;
}

// The text of a string item (<si> or <is>): its own <t> or the <t> of its runs, the
// phonetic guides left out. The reader ends on the item's end element.
QString leTextoRico(QXmlStreamReader &leitor)
{
    QString texto;
    // Counts the open elements, starting with the item itself. The <t> and <rPh> branches consume
    // their element up to its end tag, so they leave the count alone; a run <r> raises it and its
    // end tag lowers it again.
    int profundidade = 1;
    while (profundidade > 0 && !leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            if (leitor.name() == u"t") {
                texto += leitor.readElementText();
            } else if (leitor.name() == u"rPh") {
                leitor.skipCurrentElement();
            } else {
                ++profundidade;
            }
        } else if (leitor.isEndElement()) {
            --profundidade;
        }
    }
    return texto;
}

// "B2:C4" or "B2".
std::optional<std::pair<EnderecoCelula, EnderecoCelula>> leIntervalo(QStringView ref)
{
    // A single cell becomes a range whose two ends are equal. An empty reference gives nullopt,
    // since interpreta refuses empty text.
    const qsizetype doisPontos = ref.indexOf(u':');
    const auto inicio = EnderecoCelula::interpreta(doisPontos < 0 ? ref : ref.left(doisPontos));
    const auto fim = doisPontos < 0 ? inicio : EnderecoCelula::interpreta(ref.mid(doisPontos + 1));
    if (!inicio || !fim) return std::nullopt;
    return std::pair{*inicio, *fim};
}

// Both corners belong to the range: B2:C4 holds C4 but not D4. The first corner is taken to be the
// top left one.
bool dentro(const std::pair<EnderecoCelula, EnderecoCelula> &intervalo, EnderecoCelula e)
{
    return e.linha >= intervalo.first.linha && e.linha <= intervalo.second.linha &&
           e.coluna >= intervalo.first.coluna && e.coluna <= intervalo.second.coluna;
}

// Characters XML 1.0 cannot carry are left out of texts written into cells.
QString textoXmlValido(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // The test runs on UTF-16 units, so a character beyond U+FFFF passes as its two
        // surrogates. Below 0x20, tab, line feed and carriage return are the ones XML allows: "a",
        // U+0001, "b" becomes "ab".
        if (u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == u'\t' || u == u'\n' || u == u'\r'))
            limpo.append(c);
    }
    return limpo;
}

// Writes one cell element; false when there is nothing to write (an empty cell
// without a style needs no element).
bool escreveCelula(QXmlStreamWriter &w, const QString &p, EnderecoCelula e, const ValorCelula &v,
                   const QString &estilo)
{
    if (v.vazia() && estilo.isEmpty()) return false;
    w.writeStartElement(p + QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), e.texto());
    if (!estilo.isEmpty()) w.writeAttribute(QStringLiteral("s"), estilo);
    switch (v.tipo()) {
    // An empty value gets here only with a style; the bare element keeps the cell's formatting
    // after its content is cleared.
    case ValorCelula::Tipo::Vazia: break;
    case ValorCelula::Tipo::Numero: w.writeTextElement(p + QStringLiteral("v"), v.conteudo()); break;
    case ValorCelula::Tipo::Texto:
        // The text goes inside the cell itself, so the shared strings part needs no change and the
        // indexes held by other cells stay right. The attribute has to be written before the first
        // child element opens.
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        w.writeStartElement(p + QStringLiteral("is"));
        w.writeStartElement(p + QStringLiteral("t"));
        // Without this, leading and trailing spaces could be dropped when the file is loaded.
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(v.conteudo());
        w.writeEndElement();
        w.writeEndElement();
        break;
    case ValorCelula::Tipo::Logico:
    case ValorCelula::Tipo::Erro:
        w.writeAttribute(QStringLiteral("t"), v.tipo() == ValorCelula::Tipo::Logico ? QStringLiteral("b")
                                                                                   : QStringLiteral("e"));
        w.writeTextElement(p + QStringLiteral("v"), v.conteudo());
        break;
    }
    w.writeEndElement();
    return true;
}

// Copies the element the reader is on, giving it attribute r when it has none: rows and
// cells may leave their place implicit, which would shift once a new one is put before.
void copiaComPosicao(QXmlStreamReader &leitor, QXmlStreamWriter &escritor, const QString &posicao)
{
    // An element that states its place is copied as it stands.
    if (leitor.attributes().hasAttribute("r"_L1)) {
        xml::copiaElemento(leitor, escritor);
        return;
    }
    xml::copiaInicio(leitor, escritor, [](QStringView, QString &) { return true; });
    // Attributes can be added only while the start tag is still open, so this comes before the
    // first child token is copied.
    escritor.writeAttribute(QStringLiteral("r"), posicao);
    int profundidade = 1;
    while (profundidade > 0 && !leitor.atEnd()) {
        leitor.readNext();
        // The token is copied after the count changes, so the element's own end tag brings the
        // count to 0 and is still written before the loop ends.
        if (leitor.isStartElement()) ++profundidade;
        if (leitor.isEndElement()) --profundidade;
        xml::copiaToken(leitor, escritor);
    }
}

// workbook.xml asking for a full recalculation when the workbook is next opened: the
// cached results of the formulas are stale once cells change. calcPr goes where the
// schema puts it, before these siblings.
QByteArray comCalculoAoAbrir(const QByteArray &xmlWorkbook, QString *erro)
{
    // The elements that follow calcPr in the workbook's sequence. The first one met marks the
    // place for a new calcPr.
    static const QStringList kDepoisDeCalcPr = {
        QStringLiteral("oleSize"),       QStringLiteral("customWorkbookViews"), QStringLiteral("pivotCaches"),
        QStringLiteral("smartTagPr"),    QStringLiteral("smartTagTypes"),       QStringLiteral("webPublishing"),
        QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),  QStringLiteral("extLst")};
    const QString atributo = QStringLiteral("fullCalcOnLoad");

    QXmlStreamReader leitor;
    xml::preparaLeitor(leitor, xmlWorkbook);
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    QString p;
    // The number of elements open before the current token: 0 at the root, 1 at its direct
    // children. Testing for 1 keeps an element of the same name nested deeper from being taken for
    // a sibling of calcPr.
    int profundidade = 0;
    bool feito = false;
    auto insereCalcPr = [&] {
        w.writeEmptyElement(p + QStringLiteral("calcPr"));
        w.writeAttribute(atributo, QStringLiteral("1"));
        feito = true;
    };
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            // The inserted element takes the root's prefix so that it falls in the same namespace
            // as its siblings.
            if (profundidade == 0) p = xml::prefixo(leitor);
            if (profundidade == 1 && !feito && leitor.name() == u"calcPr") {
                bool tinha = false;
                // An existing calcPr keeps its other attributes. fullCalcOnLoad is overwritten
                // where present and added below where not, as writing it twice would make the XML
                // malformed.
                xml::copiaInicio(leitor, w, [&](QStringView nome, QString &valor) {
                    if (nome == atributo) { valor = QStringLiteral("1"); tinha = true; }
                    return true;
                });
                if (!tinha) w.writeAttribute(atributo, QStringLiteral("1"));
                feito = true;
                // The start tag is already written, so the count is raised here and the common
                // copy at the end of the loop is skipped.
                ++profundidade;
                continue;
            }
            if (profundidade == 1 && !feito && kDepoisDeCalcPr.contains(leitor.name().toString())) insereCalcPr();
            ++profundidade;
        } else if (leitor.isEndElement()) {
            // At depth 1 an end tag is the root's own: no later sibling turned up, so calcPr
            // becomes the last child.
            if (profundidade == 1 && !feito) insereCalcPr();
            --profundidade;
        }
        xml::copiaToken(leitor, w);
    }
    // The output is incomplete in this case, so the caller has to check erro before using it.
    if (leitor.hasError() && erro) *erro = leitor.errorString();
    return saida;
}

}  // namespace

// ---- ValorCelula ----

ValorCelula ValorCelula::numero(Currency valor)
{
    // Four decimals, then the trailing zeros dropped: "12.5000" -> "12.5", "3.0000" -> "3".
    QString s = valor.toString(4);
    while (s.endsWith(u'0')) s.chop(1);
    // The zeros stop at the decimal point, so those of the whole part survive: "100.0000" ->
    // "100." -> "100".
    if (s.endsWith(u'.')) s.chop(1);
    // "-0.0000" has shrunk to "-0" by now; zero is stored without a sign.
    if (s == u"-0") s = QStringLiteral("0");
    return ValorCelula(Tipo::Numero, s);
}

// Cleaning happens when the value is made, so escreveCelula can write the content as it is.
ValorCelula ValorCelula::texto(const QString &texto) { return ValorCelula(Tipo::Texto, textoXmlValido(texto)); }

std::optional<Currency> ValorCelula::numero() const
{
    // Text that looks like a number is not converted; the type decides.
    if (m_tipo != Tipo::Numero) return std::nullopt;
    // The spreadsheet may store a number with an exponent ("1.5E-3"): the decimal
    // point is moved on the digits themselves so the value stays exact.
    static const QRegularExpression kNumero(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const auto m = kNumero.match(m_conteudo.trimmed());
    // Every group of the pattern may be empty, so it also matches "." or "-"; at least one digit
    // is required here.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    QString digitos = m.captured(2) + m.captured(3);
    // The digits are joined without their point, and ponto says where it belongs. "1.5E-3" gives
    // "15" and 1-3 = -2, is padded to "0015" and ends as ".00150"; "12E2" gives "12" and 4, is
    // padded to "1200" and ends as "1200.0". A missing exponent converts to 0.
    qsizetype ponto = m.capturedLength(2) + m.captured(4).toInt();
    // These two limits also keep the zero padding below short, since the pattern lets exponents
    // run to four digits.
    if (ponto > 30) return std::nullopt;  // far beyond Currency's range
    if (ponto < -30) return Currency();   // far below its 4 decimals
    if (ponto < 0) {
        digitos.prepend(QString(-ponto, u'0'));
        ponto = 0;
    }
    if (ponto > digitos.size()) digitos.append(QString(ponto - digitos.size(), u'0'));
    // The extra zero guarantees a digit after the point when there are no decimals, and does not
    // change the value.
    return Currency::parse(m.captured(1) + digitos.left(ponto) + u'.' + digitos.mid(ponto) + u'0');
}

// ---- Planilha: opening ----

Planilha::Planilha(QString caminho) : m_caminho(std::move(caminho))
{
    // Reads the whole file and parses its structure at once, so a file that is no usable workbook
    // is refused here. The XML of the sheets themselves is not parsed until a cell is asked for.
    const QFileInfo info(m_caminho);
    if (!info.exists() || info.isDir()) throw ErroAplicacao(QStringLiteral("O Caminho da Planilha informado não existe !"));
    QFile arquivo(m_caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroAplicacao(QStringLiteral("Não foi possível abrir a planilha %1: %2")
                                .arg(nativo(m_caminho), arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    // The file is not kept open: everything from here on works on the bytes in memory, and grava
    // replaces the file by its path.
    arquivo.close();

    // This has to come before the zip test, which would refuse an .xls file with the general
    // message and not tell the user how to convert it.
    if (bytes.startsWith(kAssinaturaXls))
        throw ErroAplicacao(QStringLiteral("A planilha %1 está no formato antigo (.xls), que o sistema não "
                                           "consegue gravar.\nAbra-a no programa de planilhas, salve-a no "
                                           "formato .xlsx (Pasta de Trabalho) e informe o novo arquivo.")
                                .arg(nativo(m_caminho)));
    QString motivo;
    auto entradas = LeZip(bytes, &motivo);
    if (!entradas) throw naoEhXlsx(m_caminho);
    m_entradas = std::move(*entradas);
    // leEstrutura finds the parts by name, so the index has to be filled first.
    indexa();
    leEstrutura();
}

// Maps part names to positions in m_entradas. It must be rebuilt whenever entries are removed or
// replaced as a set, because each removal shifts the positions after it.
void Planilha::indexa()
{
    m_indice.clear();
    for (qsizetype i = 0; i < qsizetype(m_entradas.size()); ++i) m_indice.insert(m_entradas[size_t(i)].nome, i);
}

// The part must be in the index, so callers test with existe() or use a name already checked. The
// reference points into m_entradas and does not outlive its replacement in grava.
const QByteArray &Planilha::dados(const QString &parte) const
{
    return m_entradas[size_t(m_indice.value(parte))].dados;
}

ErroAplicacao Planilha::erroEstrutura(const QString &parte, const QString &motivo) const
{
    return ErroAplicacao(QStringLiteral("A planilha %1 está danificada (%2: %3).")
                             .arg(nativo(m_caminho), parte, motivo));
}

// Finds the workbook part, its sheets and its shared strings through the package's
// relationships.
void Planilha::leEstrutura()
{
    const QString relsRaiz = QStringLiteral("_rels/.rels");
    if (!existe(relsRaiz)) throw naoEhXlsx(m_caminho);
    QString erro;
    // The root relationships belong to no part; the empty owner makes their targets resolve from
    // the archive's root. The workbook is looked up by relationship type because its part name is
    // not fixed by the format.
    for (const Relacao &r : leRelacoes(dados(relsRaiz), QString(), &erro))
        if (terminaEm(r.tipo, u"/officeDocument") && existe(r.alvo)) m_parteWorkbook = r.alvo;
    if (m_parteWorkbook.isEmpty()) throw naoEhXlsx(m_caminho);

    m_parteRelsWorkbook = parteRels(m_parteWorkbook);
    if (!existe(m_parteRelsWorkbook)) throw naoEhXlsx(m_caminho);
    // Targets here are relative to the workbook's folder: "worksheets/sheet1.xml" owned by
    // "xl/workbook.xml" is "xl/worksheets/sheet1.xml".
    const std::vector<Relacao> relacoes = leRelacoes(dados(m_parteRelsWorkbook), m_parteWorkbook, &erro);
    if (!erro.isEmpty()) throw erroEstrutura(m_parteRelsWorkbook, erro);

    QHash<QString, QString> planilhasPorId;  // worksheets only: chart sheets hold no cells
    QString parteTextos;
    for (const Relacao &r : relacoes) {
        if (terminaEm(r.tipo, u"/worksheet")) planilhasPorId.insert(r.id, r.alvo);
        if (terminaEm(r.tipo, u"/sharedStrings")) parteTextos = r.alvo;
        // Kept in a member because saving may have to remove this part.
        if (terminaEm(r.tipo, u"/calcChain")) m_parteCalcChain = r.alvo;
    }

    QXmlStreamReader leitor;
    xml::preparaLeitor(leitor, dados(m_parteWorkbook));
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (!leitor.isStartElement() || leitor.name() != u"sheet") continue;
        Aba aba;
        for (const QXmlStreamAttribute &a : leitor.attributes()) {
            if (a.qualifiedName() == u"name") aba.nome = a.value().toString();
            // The namespace prefix may vary, so the ending ":id" is matched; the unprefixed
            // sheetId does not fit it. A chart sheet's id is not in the hash, which leaves parte
            // empty, and selecionaAba refuses such a sheet later.
            if (a.qualifiedName().endsWith(u":id")) aba.parte = planilhasPorId.value(a.value().toString());
        }
        m_abas.push_back(std::move(aba));
    }
    if (leitor.hasError()) throw erroEstrutura(m_parteWorkbook, leitor.errorString());
    if (m_abas.empty()) throw naoEhXlsx(m_caminho);

    // The part is optional: a workbook without shared texts may lack it.
    if (!parteTextos.isEmpty() && existe(parteTextos)) {
        QXmlStreamReader textos;
        xml::preparaLeitor(textos, dados(parteTextos));
        while (!textos.atEnd()) {
            textos.readNext();
            // Each <si> adds one entry even when its text is empty, because cells refer to these
            // texts by position, from 0.
            if (textos.isStartElement() && textos.name() == u"si") m_textosCompartilhados.append(leTextoRico(textos));
        }
        if (textos.hasError()) throw erroEstrutura(parteTextos, textos.errorString());
    }
}

// ---- sheets ----

QStringList Planilha::abas() const
{
    QStringList nomes;
    for (const Aba &a : m_abas) nomes.append(a.nome);
    return nomes;
}

// Sheet names are compared without regard to case. The selection changes only after the checks
// pass, so a failed call leaves the earlier sheet selected.
void Planilha::selecionaAba(const QString &nome)
{
    for (size_t i = 0; i < m_abas.size(); ++i) {
        if (m_abas[i].nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
        if (m_abas[i].parte.isEmpty() || !existe(m_abas[i].parte))
            throw ErroAplicacao(QStringLiteral("A aba \"%1\" da planilha %2 não é uma planilha de células.")
                                    .arg(m_abas[i].nome, nativo(m_caminho)));
        m_abaAtual = int(i);
        return;
    }
    throw ErroAplicacao(QStringLiteral("A aba \"%1\" não existe na planilha %2.").arg(nome, nativo(m_caminho)));
}

// Empty until a sheet has been selected.
QString Planilha::abaSelecionada() const { return m_abaAtual < 0 ? QString() : m_abas[size_t(m_abaAtual)].nome; }

// The single place that insists on a selected sheet; both le and escreve go through it.
Planilha::Aba &Planilha::abaAtual()
{
    if (m_abaAtual < 0)
        throw ErroAplicacao(QStringLiteral("Nenhuma aba da planilha %1 foi selecionada.").arg(nativo(m_caminho)));
    return m_abas[size_t(m_abaAtual)];
}

const Planilha::ConteudoAba &Planilha::conteudo(const Aba &aba) const
{
    // The sheet is parsed on the first call and reused afterwards. It shows what the file holds,
    // without the pending cells, and grava drops it for the sheets it rewrote.
    Aba &a = const_cast<Aba &>(aba);  // the cache of a sheet read on demand
    if (!a.conteudo) a.conteudo = leConteudo(a);
    return *a.conteudo;
}

// Turns the sheet's XML into a map from address to raw cell, plus the ranges of its array
// formulas. Values stay as the text found in the file; valorLido interprets them when a cell is
// read.
Planilha::ConteudoAba Planilha::leConteudo(const Aba &aba) const
{
    ConteudoAba c;
    QXmlStreamReader leitor;
    xml::preparaLeitor(leitor, dados(aba.parte));
    // The place of the last row and cell seen. One without a usable r attribute comes right after
    // it: an unmarked cell following C5 is D5. regravaAba numbers them by the same rule, so a
    // change to one needs the same change in the other.
    int linha = 0, coluna = 0;
    // Rows and cells count only inside sheetData, so elements of the same name elsewhere in the
    // sheet are passed over.
    bool emDados = false;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isEndElement() && leitor.name() == u"sheetData") emDados = false;
        if (!leitor.isStartElement()) continue;
        if (leitor.name() == u"sheetData") { emDados = true; continue; }
        if (!emDados) continue;
        const QXmlStreamAttributes atributos = leitor.attributes();
        if (leitor.name() == u"row") {
            linha = atributos.hasAttribute("r"_L1) ? atributos.value("r"_L1).toInt() : linha + 1;
            coluna = 0;
            continue;
        }
        if (leitor.name() != u"c") continue;
        const auto lido = EnderecoCelula::interpreta(atributos.value("r"_L1));
        const EnderecoCelula endereco = lido ? *lido : EnderecoCelula{linha, coluna + 1};
        coluna = endereco.coluna;
        CelulaLida celula;
        celula.tipo = atributos.value("t"_L1).toString();
        // This visits the direct children of the cell and stops at its end tag, which works
        // because each branch below consumes its child completely.
        while (leitor.readNextStartElement()) {
            if (leitor.name() == u"f") {
                const QXmlStreamAttributes f = leitor.attributes();
                const auto ref = leIntervalo(f.value("ref"_L1));
                const bool variasCelulas = ref && ref->first != ref->second;
                if (f.value("t"_L1) == u"array" && ref) c.matrizes.push_back(*ref);
                // In a shared formula the master cell carries the range and the text, and the
                // other cells refer to it. Only a master whose range covers several cells is
                // marked; a dependent cell can be replaced without harm to the rest.
                celula.mestreDeGrupo = f.value("t"_L1) == u"shared" && variasCelulas;
                // Kept apart from the formula's text, which is empty in the dependent cells of a
                // shared formula.
                celula.temFormula = true;
                celula.formula = leitor.readElementText();
            } else if (leitor.name() == u"v") {
                celula.valor = leitor.readElementText();
            } else if (leitor.name() == u"is") {
                celula.textoInline = leTextoRico(leitor);
            } else {
                leitor.skipCurrentElement();
            }
        }
        c.celulas[endereco] = std::move(celula);
    }
    if (leitor.hasError()) throw erroEstrutura(aba.parte, leitor.errorString());
    return c;
}

ValorCelula Planilha::valorLido(const CelulaLida &c) const
{
    using T = ValorCelula::Tipo;
    ValorCelula v;
    if (c.tipo == u"s") {
        bool ok = false;
        // For type "s" the value is a position in the shared strings. One that is no number or
        // lies out of range reads as empty text and raises no error.
        const int i = c.valor.toInt(&ok);
        v = ValorCelula(T::Texto, ok && i >= 0 && i < m_textosCompartilhados.size() ? m_textosCompartilhados[i] : QString());
    } else if (c.tipo == u"inlineStr") {
        v = ValorCelula(T::Texto, c.textoInline);
    } else if (c.tipo == u"str" || c.tipo == u"d") {
        v = ValorCelula(T::Texto, c.valor);
    } else if (c.tipo == u"b") {
        v = ValorCelula(T::Logico, c.valor);
    } else if (c.tipo == u"e") {
        v = ValorCelula(T::Erro, c.valor);
    } else if (!c.valor.isEmpty()) {
        // A missing type means a number. A cell with no value, present just for its style, keeps
        // the empty type.
        v = ValorCelula(T::Numero, c.valor);
    }
    // Set after the branches, since each of them assigns a whole new value.
    v.m_formula = c.formula;
    v.m_temFormula = c.temFormula;
    return v;
}

// ---- cells ----

void Planilha::escreve(const QString &endereco, const ValorCelula &valor)
{
    const auto e = EnderecoCelula::interpreta(endereco);
    if (!e) throw ErroAplicacao(QStringLiteral("Endereço de célula inválido: \"%1\".").arg(endereco));
    escreve(*e, valor);
}

void Planilha::escreve(EnderecoCelula endereco, const ValorCelula &valor)
{
    // Addresses parsed from text are already checked; this catches those that callers build from
    // numbers.
    if (!endereco.valido())
        throw ErroAplicacao(QStringLiteral("Endereço de célula inválido: linha %1, coluna %2.")
                                .arg(endereco.linha)
                                .arg(endereco.coluna));
    Aba &aba = abaAtual();
    const ConteudoAba &c = conteudo(aba);
    // The test looks at the file's own cells, not at the pending ones, because a formula of
    // several cells can come only from there: pending values carry none.
    const auto existente = c.celulas.find(endereco);
    const bool mestre = existente != c.celulas.end() && existente->second.mestreDeGrupo;
    // The cells of an array formula other than its first hold plain values, so only the recorded
    // ranges reveal that they belong to it.
    const bool emMatriz = std::any_of(c.matrizes.begin(), c.matrizes.end(),
                                      [&](const auto &m) { return dentro(m, endereco); });
    // Replacing part of a formula that spans several cells would leave the others
    // without theirs and the file unreadable.
    if (mestre || emMatriz)
        throw ErroAplicacao(QStringLiteral("A célula %1 da aba \"%2\" faz parte de uma fórmula de várias "
                                           "células e não pode ser substituída.")
                                .arg(endereco.texto(), aba.nome));
    // Stays set until the next successful save and makes entradasGravadas drop the calculation
    // chain.
    if (existente != c.celulas.end() && existente->second.temFormula) m_formulaSubstituida = true;

    // A value obtained from le may carry a formula. Saving writes the value alone, so the pending
    // cell must not claim to have one.
    ValorCelula gravado = valor;
    gravado.m_formula.clear();
    gravado.m_temFormula = false;
    // A second write to the same address replaces the first. Addresses order by row and then
    // column, the order of the members of EnderecoCelula, and regravaAba relies on walking the
    // cells in that order.
    aba.pendentes[endereco] = std::move(gravado);
}

ValorCelula Planilha::le(const QString &endereco) const
{
    const auto e = EnderecoCelula::interpreta(endereco);
    if (!e) throw ErroAplicacao(QStringLiteral("Endereço de célula inválido: \"%1\".").arg(endereco));
    return le(*e);
}

ValorCelula Planilha::le(EnderecoCelula endereco) const
{
    // The const_cast serves to reuse abaAtual's check; nothing is changed through it.
    const Aba &aba = const_cast<Planilha *>(this)->abaAtual();
    // A cell written but not yet saved reads back with its new value. Formulas that depend on it
    // still show the results cached in the file.
    const auto pendente = aba.pendentes.find(endereco);
    if (pendente != aba.pendentes.end()) return pendente->second;
    const ConteudoAba &c = conteudo(aba);
    const auto lida = c.celulas.find(endereco);
    return lida == c.celulas.end() ? ValorCelula() : valorLido(lida->second);
}

bool Planilha::alterada() const
{
    // Any pending cell counts, even one whose value equals what the file already holds.
    return std::any_of(m_abas.begin(), m_abas.end(), [](const Aba &a) { return !a.pendentes.empty(); });
}

// ---- saving ----

// The sheet's XML with the pending cells put in: existing cells are replaced in place
// (keeping their style), new cells and rows inserted where their row and column
// numbers put them, since the spreadsheet requires both in ascending order.
QByteArray Planilha::regravaAba(const Aba &aba) const
{
    QXmlStreamReader leitor;
    xml::preparaLeitor(leitor, dados(aba.parte));
    QByteArray saida;
    QXmlStreamWriter w(&saida);

    // One cursor over the pending cells that moves only forward. The sheet's rows and cells are
    // read in ascending order too, so the two sequences are merged in a single pass.
    auto prox = aba.pendentes.begin();
    const auto fim = aba.pendentes.end();
    std::vector<std::pair<int, int>> estilosColuna;  // (first column, last column) -> style
    std::vector<QString> nomesEstiloColuna;
    // Column styles are declared ahead of sheetData, so the list is complete when the first row is
    // written. Both ends of a range are included, and a column outside them yields an empty style.
    auto estiloDaColuna = [&](int coluna) {
        for (size_t i = 0; i < estilosColuna.size(); ++i)
            if (coluna >= estilosColuna[i].first && coluna <= estilosColuna[i].second) return nomesEstiloColuna[i];
        return QString();
    };
    QString p;  // the prefix of the sheet's elements
    // New rows before row `antesDe` (all remaining when 0).
    auto escreveLinhasNovas = [&](int antesDe) {
        // With pending cells in rows 3 and 7 and file rows 1 and 5, row 3 is written on reaching
        // row 5, and row 7 at the end of sheetData.
        while (prox != fim && (antesDe == 0 || prox->first.linha < antesDe)) {
            const int linha = prox->first.linha;
            bool aberta = false;
            for (; prox != fim && prox->first.linha == linha; ++prox) {
                const QString estilo = estiloDaColuna(prox->first.coluna);
                if (prox->second.vazia() && estilo.isEmpty()) continue;
                // The row is opened at the first cell that has something to write, so clearing
                // cells of a row that does not exist adds no empty row.
                if (!aberta) {
                    w.writeStartElement(p + QStringLiteral("row"));
                    w.writeAttribute(QStringLiteral("r"), QString::number(linha));
                    aberta = true;
                }
                escreveCelula(w, p, prox->first, prox->second, estilo);
            }
            if (aberta) w.writeEndElement();
        }
    };

    int linha = 0;
    bool emDados = false;
    while (!leitor.atEnd()) {
        leitor.readNext();
        // Runs before the end tag is copied, so the remaining rows still fall inside the element.
        // An empty <sheetData/> is read as a start and an end, and gets its rows here as well.
        if (leitor.isEndElement() && emDados && leitor.name() == u"sheetData") {
            escreveLinhasNovas(0);
            emDados = false;
        } else if (leitor.isStartElement() && !emDados && leitor.name() == u"col") {
            const QXmlStreamAttributes a = leitor.attributes();
            if (a.hasAttribute("style"_L1)) {
                estilosColuna.emplace_back(a.value("min"_L1).toInt(), a.value("max"_L1).toInt());
                nomesEstiloColuna.push_back(a.value("style"_L1).toString());
            }
        } else if (leitor.isStartElement() && !emDados && leitor.name() == u"dimension") {
            // The used range grows to take in the written cells.
            xml::copiaInicio(leitor, w, [&](QStringView nome, QString &valor) {
                // Returning true keeps the attribute, and one that is not a readable ref passes
                // through unchanged. Writing E1 into a sheet of range "B2:C4" gives "B1:E4".
                auto intervalo = leIntervalo(valor);
                if (nome != u"ref" || !intervalo || aba.pendentes.empty()) return true;
                for (const auto &[e, v] : aba.pendentes) {
                    intervalo->first.linha = std::min(intervalo->first.linha, e.linha);
                    intervalo->first.coluna = std::min(intervalo->first.coluna, e.coluna);
                    intervalo->second.linha = std::max(intervalo->second.linha, e.linha);
                    intervalo->second.coluna = std::max(intervalo->second.coluna, e.coluna);
                }
                valor = intervalo->first.texto() + u':' + intervalo->second.texto();
                return true;
            });
            // The start tag is already written; the end tag comes round as an ordinary token.
            continue;
        } else if (leitor.isStartElement() && leitor.name() == u"sheetData") {
            emDados = true;
            // New elements are written from here on at the earliest, so the prefix is known in
            // time.
            p = xml::prefixo(leitor);
        } else if (leitor.isStartElement() && emDados && leitor.name() == u"row") {
            const QXmlStreamAttributes atributos = leitor.attributes();
            linha = atributos.hasAttribute("r"_L1) ? atributos.value("r"_L1).toInt() : linha + 1;
            escreveLinhasNovas(linha);
            // The earlier rows are done, so the cursor stands at this row or beyond it. A row with
            // nothing pending is copied whole.
            if (prox == fim || prox->first.linha != linha) {
                copiaComPosicao(leitor, w, QString::number(linha));
                continue;
            }
            // A row with cells to write. Its spans (a hint of the columns in use) are
            // dropped rather than kept wrong.
            const bool estiloLinha = atributos.value("customFormat"_L1) == u"1" || atributos.value("customFormat"_L1) == u"true";
            // A row's style applies only when customFormat is on. New cells take it ahead of the
            // column's style, and an empty one here lets the column's style through.
            const QString estiloDaLinha = estiloLinha ? atributos.value("s"_L1).toString() : QString();
            xml::copiaInicio(leitor, w, [](QStringView nome, QString &) { return nome != u"spans"; });
            // Has to follow the copied start tag and precede the first cell.
            if (!atributos.hasAttribute("r"_L1)) w.writeAttribute(QStringLiteral("r"), QString::number(linha));
            auto escreveNovasAte = [&](int coluna) {  // new cells left of `coluna` (all when 0)
                // The row test keeps the cursor from running into the next row's pending cells
                // when there is no column limit.
                for (; prox != fim && prox->first.linha == linha && (coluna == 0 || prox->first.coluna < coluna); ++prox)
                    escreveCelula(w, p, prox->first, prox->second,
                                  estiloDaLinha.isEmpty() ? estiloDaColuna(prox->first.coluna) : estiloDaLinha);
            };
            int coluna = 0;
            while (!leitor.atEnd()) {
                leitor.readNext();
                // Cells and other children are consumed whole below, so an end tag seen here is
                // the row's own. Pending cells to the right of the last existing one are written
                // before it closes.
                if (leitor.isEndElement()) {
                    escreveNovasAte(0);
                    w.writeEndElement();
                    break;
                }
                if (!leitor.isStartElement()) {
                    xml::copiaToken(leitor, w);
                    continue;
                }
                if (leitor.name() != u"c") {  // extLst: after all cells
                    escreveNovasAte(0);
                    xml::copiaElemento(leitor, w);
                    continue;
                }
                // Without a readable address the cell follows the one before it, as in leConteudo.
                const auto lido = EnderecoCelula::interpreta(leitor.attributes().value("r"_L1));
                const EnderecoCelula endereco = lido ? *lido : EnderecoCelula{linha, coluna + 1};
                coluna = endereco.coluna;
                // After this the cursor is at this column, further right, in a later row or at the
                // end, so one comparison tells whether the cell is being replaced.
                escreveNovasAte(coluna);
                if (prox != fim && prox->first == endereco) {
                    // The style has to be taken before the old cell is skipped, because the reader
                    // then moves off its start tag. The old value and formula go with the skipped
                    // element.
                    escreveCelula(w, p, endereco, prox->second, leitor.attributes().value("s"_L1).toString());
                    ++prox;
                    leitor.skipCurrentElement();
                } else {
                    // The address is made explicit because a cell inserted to its left would
                    // otherwise shift an unmarked one.
                    copiaComPosicao(leitor, w, endereco.texto());
                }
            }
            // The row's end tag is already written; falling through to the common copy would write
            // it twice.
            continue;
        }
        // Whatever is not handled above passes through token by token, which preserves the rest of
        // the sheet.
        xml::copiaToken(leitor, w);
    }
    if (leitor.hasError()) throw erroEstrutura(aba.parte, leitor.errorString());
    return saida;
}

std::vector<EntradaZip> Planilha::entradasGravadas() const
{
    // Works on a copy, so an exception while building leaves the loaded entries as they were.
    std::vector<EntradaZip> novas = m_entradas;
    // Uses positions from m_indice, which match novas only while no entry has been removed.
    auto troca = [&](const QString &parte, QByteArray conteudo) { novas[size_t(m_indice.value(parte))].dados = std::move(conteudo); };
    for (const Aba &aba : m_abas)
        if (!aba.pendentes.empty()) troca(aba.parte, regravaAba(aba));

    QString erro;
    // Done on each save, since any changed cell may feed a formula somewhere in the workbook.
    troca(m_parteWorkbook, comCalculoAoAbrir(dados(m_parteWorkbook), &erro));
    if (!erro.isEmpty()) throw erroEstrutura(m_parteWorkbook, erro);

    // The calculation chain lists the formula cells; one that lost its formula would
    // make the spreadsheet program report the file as damaged. It is rebuilt on load.
    if (m_formulaSubstituida && !m_parteCalcChain.isEmpty() && existe(m_parteCalcChain)) {
        const QString parteTipos = QStringLiteral("[Content_Types].xml");
        // The chain is mentioned in three places: the workbook's relationships, the content types
        // and the archive itself. They must go together, or the package would refer to a part that
        // is not there.
        troca(m_parteRelsWorkbook, xml::semElementos(dados(m_parteRelsWorkbook), [](const QXmlStreamReader &l) {
                  return l.name() == u"Relationship" && l.attributes().value("Type"_L1).endsWith(u"/calcChain");
              }, &erro));
        if (existe(parteTipos))
            troca(parteTipos, xml::semElementos(dados(parteTipos), [&](const QXmlStreamReader &l) {
                      return l.name() == u"Override" &&
                             l.attributes().value("PartName"_L1).compare(u'/' + m_parteCalcChain, Qt::CaseInsensitive) == 0;
                  }, &erro));
        if (!erro.isEmpty()) throw erroEstrutura(m_parteRelsWorkbook, erro);
        // Removed last: the later entries move down one place, after which m_indice no longer fits
        // novas.
        novas.erase(novas.begin() + m_indice.value(m_parteCalcChain));
    }
    return novas;
}

void Planilha::grava()
{
    // With nothing pending the file is not touched, not even to ask for a recalculation.
    if (!alterada()) return;
    // The whole archive is built in memory first, so an error in the XML is thrown before anything
    // is written to disk.
    std::vector<EntradaZip> novas = entradasGravadas();
    const QByteArray bytes = MontaZip(novas);

    // Unbuffered: a short write (disk full, size limit) shows in write()'s count; a
    // buffered one could go unnoticed until the flush in commit(), which renames anyway.
    const QString erro = GravaArquivoAtomico(m_caminho, bytes);
    // Throwing here leaves the pending cells and the loaded entries in place, so the save can be
    // tried again.
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar a planilha %1: %2\n"
                                           "Verifique se ela não está aberta em outro programa e se a pasta "
                                           "permite gravação.")
                                .arg(nativo(m_caminho), erro));

    // The saved file is the new starting point.
    m_entradas = std::move(novas);
    // The positions may have shifted if the calculation chain was removed.
    indexa();
    // The part is gone from the entries, so later saves must not look for it.
    if (m_formulaSubstituida) m_parteCalcChain.clear();
    m_formulaSubstituida = false;
    for (Aba &aba : m_abas) {
        if (aba.pendentes.empty()) continue;
        aba.pendentes.clear();
        // The parsed copy still shows the old cells; the next read parses the new XML. Unaltered
        // sheets keep theirs, and the selected sheet stays selected.
        aba.conteudo.reset();
    }
}

}  // namespace q582
