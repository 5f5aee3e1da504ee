/*
 * Builds the court's XML by following template files: the annex, group and line rows of a template
 * become elements, and a line's columns come from rows looked up in the data files. GeraArquivoLrf
 * creates one ExecucaoLrf per builder, whose Executa walks the template and calls the builder's
 * hooks or the default search. A builder whose preparation returns false is noted as failed and
 * the others go on, while an exception ends the run before the file is saved. CriandoXML supplies
 * the folders and the schema address and shows the outcome.
 */
#include "lrf_xml/UDmMs.h"
#include "lrf_xml/TransparenciaMS.h"

#include "platform/Dialogo.h"
#include "platform/GravacaoAtomica.h"
#include "platform/IniFile.h"
#include "platform/TextoXml.h"
#include "platform/xml/DocumentoXml.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"
#include "shell/TabelaErros.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace q582 {

using namespace Qt::StringLiterals;

const QString EnderecoEsquemaLrfPadrao = u"http://www.tce.ms.gov.br/xsds/lrf.xsd"_s;

// The first pair with this number wins. A number outside the map is returned unchanged, or as an
// empty key with somenteMapa; Busca finds nothing for an empty key, so the line gets zeros.
QString ChaveMapeada(const MapaChaveLrf &mapa, const QString &numero, bool somenteMapa)
{
    for (const auto &[de, para] : mapa)
        if (de == numero)
            return para;
    return somenteMapa ? QString() : numero;
}

// ---- The walk -----------------------------------------------------------------------------------

namespace {

// A template's numero as the integer the court expects ("03" is 3).
int numeroModelo(ClientDataSet &nivel, const QString &modelo)
{
    // Surrounding spaces are accepted, but an empty text fails like any other non-number and stops
    // the export.
    const QString texto = nivel.FieldByName(u"numero"_s).AsString();
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ErroAplicacao(u"O campo numero do modelo %1 não é um número inteiro: \"%2\"."_s.arg(modelo, texto));
    return n;
}

// Checking beforehand gives a message with the file's name, where a later field access would not
// know which file is at fault.
void exigeCampos(ClientDataSet &ds, const QStringList &campos, const QString &arquivo)
{
    for (const QString &c : campos)
        if (ds.FindField(c) == nullptr)
            throw ErroAplicacao(u"O arquivo %1 não tem o campo %2."_s.arg(arquivo, c));
}

ClientDataSet &nivelAninhado(ClientDataSet &mestre, ClientDataSet &detalhe, const QString &campo,
                             const QString &modelo)
{
    // The type is tested as well as the presence, since a plain field of that name could not feed
    // the detail level.
    Field *f = mestre.FindField(campo);
    if (f == nullptr || f->DataType() != FieldType::DataSet)
        throw ErroAplicacao(u"O modelo %1 não tem o nível %2."_s.arg(modelo, campo));
    detalhe.SetDataSetField(f);
    return detalhe;
}

}  // namespace

ExecucaoLrf::ExecucaoLrf(TDMMS &dm_, const PastasLrf &pastas, const ConstrutorLrf &c)
    : dm(dm_), construtor(c), m_pastas(pastas)
{
}

ExecucaoLrf::~ExecucaoLrf() = default;

// Keeps the number of columns the same whether or not a row was found.
void ExecucaoLrf::Zeros(int quantidade, const QString &texto)
{
    for (int i = 0; i < quantidade; ++i)
        Coluna(texto);
}

// The order of campos is the order of the columns in the XML.
void ExecucaoLrf::Colunas(ClientDataSet &linha, const QStringList &campos)
{
    for (const QString &c : campos)
        Coluna(ColunaLrf(linha.FieldByName(c)));
}

// Loads a file once per execution. The upper-case key lets names that differ in case share one
// load.
ClientDataSet &ExecucaoLrf::carregado(const QString &arquivo)
{
    auto &ds = m_arquivos[arquivo.toUpper()];
    if (!ds) {
        // Stored in the map after a successful load, so a failure leaves the entry empty and a
        // later call tries again.
        auto novo = std::make_unique<ClientDataSet>(arquivo);
        const QString caminho = ArquivoNaPasta(m_pastas.dados, arquivo);
        try {
            novo->LoadFromFile(caminho);
        } catch (const ErroAplicacao &e) {
            throw ErroAplicacao(u"Não foi possível ler o arquivo %1: %2"_s.arg(caminho, e.mensagem()));
        }
        // The views are cursors cloned from this dataset, so an edit made here could reach them.
        novo->SetReadOnly(true);
        ds = std::move(novo);
    }
    return *ds;
}

// A view is shared by calls with the same file and order, so a second such call moves the cursor
// that the first caller still holds. Different orders of one file have separate cursors.
ClientDataSet &ExecucaoLrf::Vista(const QString &arquivo, const QString &ordem, const QStringList &campos)
{
    ClientDataSet &origem = carregado(arquivo);
    exigeCampos(origem, campos, arquivo);
    if (!ordem.isEmpty())
        exigeCampos(origem, {ordem}, arquivo);
    // Nothing ever filters or edits a view, so one per file and order is as good as a
    // fresh load for every lookup.
    auto &vista = m_vistas[arquivo.toUpper() + u'|' + ordem.toUpper()];
    if (!vista) {
        vista = std::make_unique<ClientDataSet>(arquivo);
        vista->CloneCursor(origem, true);
        if (!ordem.isEmpty())
            vista->SetIndexFieldNames(ordem);
    }
    // An earlier lookup may have left the view on any row.
    vista->First();
    return *vista;
}

ClientDataSet *ExecucaoLrf::Busca(const QString &arquivo, const QString &campoChave, const QString &chave,
                                  const QStringList &campos)
{
    // Comes before the test for an empty key, so a missing file or field is reported even when
    // there is nothing to look up.
    ClientDataSet &vista = Vista(arquivo, campoChave, campos);
    if (chave.isEmpty())
        return nullptr;
    try {
        // The result is the shared view standing on the row found; read it before the next search
        // with the same file and key field.
        return vista.Locate(campoChave, chave) ? &vista : nullptr;
    } catch (const DataSetError &) {
        // A key that is no value of the field's type ("x1" for an integer) names no row.
        return nullptr;
    }
}

// Writes one column per field in either case, with zeros when the key names no row.
void ExecucaoLrf::BuscaPadrao(const QStringList &campos)
{
    if (ClientDataSet *linha = Busca(construtor.arquivo, construtor.campoChave, ChaveBusca, campos))
        Colunas(*linha, campos);
    else
        Zeros(int(campos.size()));
}

bool ExecucaoLrf::ExisteDados(const QString &arquivo) const
{
    return QFileInfo::exists(ArquivoNaPasta(m_pastas.dados, arquivo));
}

// False means that the preparation hook refused. An annex that was not asked for, or has no
// template in this run, counts as success and adds nothing.
bool ExecucaoLrf::Executa(lrf::Lrf &raiz)
{
    const ConstrutorLrf &c = construtor;
    if (!(dm.*c.sinalizador))
        return true;
    // Runs before the template is read, so a refusal leaves no half-written annex behind.
    if (c.antes && !c.antes(*this))
        return false;
    // Such a builder writes its own elements under the root and needs no template file.
    if (c.semModelo) {
        c.semModelo(*this, raiz);
        return true;
    }
    const QString nomeModelo = c.modeloDaExecucao ? c.modeloDaExecucao(dm) : c.modelo;
    if (nomeModelo.isEmpty())
        return true;
    const QString modelo = ArquivoNaPasta(m_pastas.modelos, nomeModelo);
    ClientDataSet cdsId(u"CdsID"_s), cdsGrupo(u"CdsGrupo"_s), cdsLinha(u"CdsLinha"_s);
    try {
        cdsId.LoadFromFile(modelo);
    } catch (const ErroAplicacao &e) {
        throw ErroAplicacao(u"Não foi possível ler o modelo %1: %2"_s.arg(modelo, e.mensagem()));
    }
    cdsId.SetReadOnly(true);
    exigeCampos(cdsId, {u"numero"_s, u"descricao"_s, u"tipo"_s}, nomeModelo);
    // Bound once for the whole walk, as the groups follow the annex row the master stands on.
    nivelAninhado(cdsId, cdsGrupo, u"grupo"_s, nomeModelo);
    if (c.aoIniciar)
        c.aoIniciar(*this);
    // A text of the template that XML cannot hold is told by its place in the template.
    const OrigemTextoXml noModelo(u"modelo "_s + nomeModelo);
    for (cdsId.First(); !cdsId.Eof(); cdsId.Next()) {
        lrf::Anexo y = raiz.AcrescentaAnexo();
        const int numeroAnexo = numeroModelo(cdsId, nomeModelo);
        y.AddNumero(numeroAnexo);
        const OrigemTextoXml noAnexo(u"anexo %1"_s.arg(numeroAnexo));
        {
            // The inner scope ends the mention of this field once its text is written, so a
            // problem in a later text is not attributed to it.
            const OrigemTextoXml campo(u"campo descricao"_s);
            y.AddDescricao(cdsId.FieldByName(u"descricao"_s).AsString());
        }
        {
            const OrigemTextoXml campo(u"campo tipo"_s);
            y.AddTipo(cdsId.FieldByName(u"tipo"_s).AsString());
        }
        exigeCampos(cdsGrupo, {u"numero"_s, u"descricao"_s}, nomeModelo);
        for (cdsGrupo.First(); !cdsGrupo.Eof(); cdsGrupo.Next()) {
            lrf::Grupo x = y.AcrescentaGrupo();
            const int numeroGrupo = numeroModelo(cdsGrupo, nomeModelo);
            x.AddNumero(numeroGrupo);
            const OrigemTextoXml noGrupo(u"grupo %1"_s.arg(numeroGrupo));
            {
                const OrigemTextoXml campo(u"campo descricao"_s);
                x.AddDescricao(cdsGrupo.FieldByName(u"descricao"_s).AsString());
            }
            // The hook replaces the template's lines of the group. Without grupoSubstituido it
            // takes over all groups; with it, those whose number the test accepts, and the rest
            // follow the line walk below.
            if (c.porGrupo && (!c.grupoSubstituido || c.grupoSubstituido(numeroGrupo))) {
                c.porGrupo(*this, x);
                continue;
            }
            nivelAninhado(cdsGrupo, cdsLinha, u"linha"_s, nomeModelo);
            exigeCampos(cdsLinha, {u"numero"_s, u"descricao"_s}, nomeModelo);
            for (cdsLinha.First(); !cdsLinha.Eof(); cdsLinha.Next()) {
                m_linha = std::make_unique<lrf::Linha>(x.AcrescentaLinha());
                const int numeroLinha = numeroModelo(cdsLinha, nomeModelo);
                m_linha->AddNumero(numeroLinha);
                const QString titulo = cdsLinha.FieldByName(u"descricao"_s).AsString();
                const OrigemTextoXml naLinha(u"linha %1"_s.arg(numeroLinha));
                {
                    const OrigemTextoXml campo(u"campo descricao"_s);
                    m_linha->AddDescricao(c.limpaDescricao ? RetiraEspeciais(titulo) : titulo);
                }
                // Hooks and lookups get the template's own text, not the parsed number: "03" stays
                // "03" here although the XML receives 3, so map entries must be spelled as in the
                // template.
                NumeroGrupo = cdsGrupo.FieldByName(u"numero"_s).AsString();
                NumeroLinha = cdsLinha.FieldByName(u"numero"_s).AsString();
                // Prevents a hook that sets no key from searching with the previous line's key.
                ChaveBusca.clear();
                if (c.porLinha) {
                    c.porLinha(*this);
                } else {
                    // Without a map the line number itself is the key; with one it is translated
                    // first, and the result is searched in the builder's data file.
                    ChaveBusca = c.mapaChave.isEmpty() ? NumeroLinha
                                                       : ChaveMapeada(c.mapaChave, NumeroLinha, c.somenteMapa);
                    BuscaPadrao(c.campos);
                }
            }
        }
    }
    return true;
}

// ---- The file ------------------------------------------------------------------------------------

QString NomeArquivoLrf(const QString &tipoPer)
{
    // A code other than BIM and QUA ends up with the semester's name.
    if (tipoPer == u"BIM"_s)
        return u"LRF_TRANSPARENCIA_BIM.XML"_s;
    if (tipoPer == u"QUA"_s)
        return u"LRF_TRANSPARENCIA_QUAD.XML"_s;
    return u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s;
}

QString PastaSaidaLrf(const QString &caminhoXml)
{
    // "/dados/xml" becomes "/dados/xml/", while a path ending in either kind of slash is kept. A
    // blank path stays empty instead of becoming the root folder, and GeraArquivoLrf refuses it.
    QString pasta = caminhoXml.trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';
    return pasta;
}

void SALVA_ARQUIVO(const QStringList &XML, const QString &ARQUIVO, const QString &TIPOXML)
{
    // The writer reports failure as text, with an empty text for success; it is turned into an
    // exception here so that callers have a single error path.
    const QString erro = GravaArquivoAtomico(ARQUIVO, BytesArquivoLrf(XML, TIPOXML));
    if (!erro.isEmpty())
        throw ErroAplicacao(u"Não foi possível gravar o arquivo %1: %2"_s.arg(ARQUIVO, erro));
}

// The flag's member pointer serves as the annex's identity, shared by the builders and the link
// table.
QString NumeralAnexoMS(bool TDMMS::*sinalizador)
{
    for (const LinkAnexoMS &l : LinksAnexosMS())
        if (l.sinalizador == sinalizador)
            return l.numeral;
    return {};
}

// Keeps two causes apart: annexes that failed in this run, and annexes left out beforehand because
// their window is not available.
QString MensagemXmlIncompleto(const QString &arquivo, const QStringList &falharam, const TDMMS &dm)
{
    QString texto = u"XML "_s + arquivo + u" gravado INCOMPLETO: o arquivo não traz todos os anexos pedidos para o "
                                           "período e não deve ser enviado assim."_s;
    if (!falharam.isEmpty())
        texto += u"\rFalharam nesta geração e ficaram fora do arquivo: Anexo(s) "_s + falharam.join(u", "_s) + u"."_s;
    if (!dm.AnexosForaDoXml.isEmpty())
        texto += u"\rNão disponíveis nesta versão e deixados fora do arquivo: Anexo(s) "_s +
                 dm.AnexosForaDoXml.join(u", "_s) + u"."_s;
    // Relevant when the summary annex is itself in the file, because it takes these lines from the
    // one that failed.
    if (falharam.contains(u"IX"_s) && dm.FazAnexoXVIII)
        texto += u"\rAs linhas 27 a 33 do Anexo XVIII, que vêm do Anexo IX, foram gravadas com zero."_s;
    return texto + u"\rCorrija o(s) anexo(s) e gere o XML novamente."_s;
}

// Shows no dialog: success, partial success and errors all come back in the result. The file name
// is set before the try block, so it is filled in on failure too.
ResultadoLrf GeraArquivoLrf(TDMMS &dm, const PastasLrf &pastas, const QString &enderecoEsquema)
{
    ResultadoLrf r;
    const QString pasta = PastaSaidaLrf(dm.CaminhoXML);
    r.arquivo = pasta + NomeArquivoLrf(dm.TipoPER);
    try {
        // Tested before any builder runs, so a wrong folder does not cost a whole build.
        if (pasta.isEmpty() || !QDir(pasta).exists())
            throw ErroAplicacao(u"A pasta de destino não existe: %1"_s.arg(dm.CaminhoXML.trimmed()));
        // Clears what an earlier run may have left in the data module, which lives longer than
        // this call.
        dm.FalhouAnexoIX = false;
        DocumentoXml doc;
        lrf::Lrf raiz(doc);
        raiz.Elemento().DefineAtributo(u"xmlns:xsi"_s, u"http://www.w3.org/2001/XMLSchema-instance"_s);
        raiz.Elemento().DefineAtributo(u"xsi:schemaLocation"_s, enderecoEsquema);
        // Created before the first builder and read after the save, so it spans the whole
        // production of the text.
        const ContagemTrocasXml trocas;
        QStringList falharam;
        // A fresh execution per builder means that files and views loaded for one annex are not
        // reused for the next. The builders' order gives the order of the annexes in the XML.
        for (const ConstrutorLrf &c : ConstrutoresLrf(dm.TipoPER)) {
            ExecucaoLrf execucao(dm, pastas, c);
            if (!execucao.Executa(raiz))
                falharam << NumeralAnexoMS(c.sinalizador);
        }
        // Reached even when builders failed: the partial file is written, and the message then
        // calls it incomplete.
        SALVA_ARQUIVO(doc.Linhas(), r.arquivo, u"ISO"_s);
        // An annex left out with the user's consent still makes the result not ok, since the file
        // lacks something the period asks for.
        r.ok = falharam.isEmpty() && dm.AnexosForaDoXml.isEmpty();
        r.mensagem = r.ok ? u"XML "_s + r.arquivo + u" gerado com sucesso!!!"_s
                          : MensagemXmlIncompleto(r.arquivo, falharam, dm);
        if (trocas.quantidade() > 0)
            r.mensagem += u"\r"_s + AvisoTrocasXml(trocas);
    } catch (const ErroAplicacao &e) {
        r.mensagem = u"Erro ao Gerar o XML!!!\rErro: "_s + e.mensagem();
    } catch (const std::exception &e) {
        // What the database lacks is named; any other failure is told in its own words.
        const std::optional<MensagemErro> falta = MensagemObjetoAusente(e, u"A geração do XML "_s + r.arquivo);
        r.mensagem = falta ? falta->texto : u"Erro ao Gerar o XML!!!\rErro: "_s + QString::fromUtf8(e.what());
    }
    return r;
}

ResultadoLrf CriandoXML(TDMMS &dm)
{
    ResultadoLrf r;
    try {
        const PastasLrf pastas{RetornaCaminho(u"TD"_s), RetornaCaminho(u"D"_s)};
        // The default covers a missing entry in the ini file; the test in the next statement
        // covers an entry that is present but blank.
        const QString esquema = IniFile(ArquivoNaPasta(pastas.dados, u"parSTN.ini"_s))
                                    .readString(u"LRFMS"_s, u"SCHEMALOCATION"_s, EnderecoEsquemaLrfPadrao);
        r = GeraArquivoLrf(dm, pastas, esquema.trimmed().isEmpty() ? EnderecoEsquemaLrfPadrao : esquema.trimmed());
    } catch (const ErroAplicacao &e) {
        // Covers the folders and the ini file, as GeraArquivoLrf turns its own errors into a
        // message.
        r.mensagem = u"Erro ao Gerar o XML!!!\rErro: "_s + e.mensagem();
    }
    // An incomplete file is announced as a warning, like a failure, because ok is false in that
    // case.
    MensagemDlg(r.mensagem, r.ok ? TipoDialogo::Informacao : TipoDialogo::Aviso, BotaoOk);
    return r;
}

}  // namespace q582
