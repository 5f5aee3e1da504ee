/*
 * Drives one RREO or RGF annex window, from setting up its choices to writing the files that go
 * with the printed annex. Executa is the spine: it checks the period, lowers the export flags,
 * reads the report header, turns the choices into a PeriodoAnexo, runs the builders, fills the
 * report's labels and hands it to the preview. The PDF and the portal copy hang on the preview's
 * close; the stage file, spreadsheet, publication text, SIGAP and MS files follow in Executa
 * itself. DescricaoAnexo decides which steps apply. Steps share m_ano, m_entidade and
 * m_textoPeriodo, so the header must be read and cabecalho run before planilhaMA copies those
 * texts into cells.
 */
#include "shell/ProtocoloAnexo.h"

#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/dataset/GravaDataSet.h"
#include "platform/TextoXml.h"
#include "platform/planilha/AbridorPlanilha.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "shell/AguardeVista.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Formatadores.h"
#include "shell/InicioExecucaoSigap.h"
#include "shell/MarcaSigap.h"
#include "shell/Rotinas.h"
#include "shell/SomasDaExecucao.h"
#include "shell/TratadorErros.h"
#include "shell/UAnexoimprime.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <memory>
#include <optional>

namespace q582 {

namespace {

// The hourglass while the header is read, back to the default however the step ends.
class CursorEspera {
public:
    // Without a GUI application (none at all, or a plain core one) there is no cursor to change,
    // and the cast gives null. The answer is kept so that the destructor undoes exactly what the
    // constructor did.
    CursorEspera() : m_ativo(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_ativo) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera()
    {
        if (m_ativo) QGuiApplication::restoreOverrideCursor();
    }
    // Qt keeps override cursors on a stack; a copy would restore twice for a single override and
    // pop someone else's cursor.
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

private:
    bool m_ativo;
};

// A report without a component of that name is left as it is, with no error, so a misspelt label
// name shows up only as an unchanged caption.
void defineLegenda(report::Report &relatorio, const QString &nome, const QString &texto)
{
    if (report::Component *c = relatorio.find(nome)) c->caption = texto;
}

void defineVisivel(report::Report &relatorio, const QString &nome, bool visivel)
{
    if (report::Component *c = relatorio.find(nome)) c->visible = visivel;
}

// Pads with a zero on the left: 3 gives "03", 12 stays "12".
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

// The first character of each item is data: CalculaPeriodo reads it as the bimester number, and
// Executa takes the words for the header from the fourth character on. An item reworded without
// its "n - " start would break both.
QStringList PeriodosRREO()
{
    return {QStringLiteral("1 - Janeiro - Fevereiro"), QStringLiteral("2 - Março - Abril"),
            QStringLiteral("3 - Maio - Junho"),        QStringLiteral("4 - Julho -  Agosto"),
            QStringLiteral("5 - Setembro - Outubro "), QStringLiteral("6 - Novembro - Dezembro")};
}

// Runs on the data module's shared QrAux, closing whatever query was open there, so a caller must
// not be reading from it. A NULL flag counts as "N", and a table without rows gives false.
bool ExportaArquivosLrf(Tdm &dm)
{
    db::Query &aux = dm.QrAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT COALESCE(EXPORTLRF, 'N') AS EXPORTLRF FROM PARAMORC"));
    aux.open();
    const bool sim = !aux.eof() && aux.value(0).toString().trimmed() == QLatin1String("S");
    aux.close();
    return sim;
}

// The bimester's closing month is twice its number, and the opening one is the month before.
// Bimester 3 gives m2 = 6, so the period runs from 1 May to 30 June. Only the number and the dates
// are set here; Executa fills in the words, the divisor and the committed/settled choice
// afterwards.
PeriodoAnexo PeriodoAnexo::doBimestre(int bimestre, int ano)
{
    if (bimestre < 1 || bimestre > 6) throw ErroAplicacao(QStringLiteral("Bimestre inválido: %1").arg(bimestre));
    PeriodoAnexo p;
    p.bimestre = bimestre;
    const int m2 = 2 * bimestre;
    p.inicio = QDate(ano, m2 - 1, 1);
    p.fim = QDate(ano, m2, DiasNoMes(m2, ano));
    return p;
}

ProtocoloAnexo::ProtocoloAnexo(Tdm &dm, DescricaoAnexo descricao)
    : m_dm(dm), m_descricao(std::move(descricao))
{
    if (m_descricao.ckmsSoMS) ckmsVisivel = ckmsMarcado = true;
}

ProtocoloAnexo::~ProtocoloAnexo() = default;

// An index outside the list, -1 for no choice included, gives an empty text, which ConfirmaPeriodo
// turns into the warning.
QString ProtocoloAnexo::combomesTexto() const
{
    return combomesIndice >= 0 && combomesIndice < combomesItens.size() ? combomesItens.at(combomesIndice) : QString();
}

QString ProtocoloAnexo::numeroAnexo() const { return doisDigitos(m_descricao.numero); }

// The layout choice is offered only when the header's state is PI, and starts at index 0; index 1
// is the one cabecalhoPiaui treats as the state layout. The header is closed again, so later
// readers must open it themselves.
void ProtocoloAnexo::FormCreate()
{
    rgVisivel = false;
    m_dm.cdsCabRel.Close();
    m_dm.cdsCabRel.Open();
    if (m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed() == QLatin1String("PI")) {
        rgVisivel = true;
        rgIndice = 0;
    }
    m_dm.cdsCabRel.Close();
}

// Applies what the opener asked for through Tag, then the SIGAP rules, then the state's. A Tag
// outside 0 to 2 gets a default EfeitoTag instead of reading past the table. The order matters
// where two steps set the same field, since the later one wins.
void ProtocoloAnexo::FormShow()
{
    const EfeitoTag efeito = Tag >= 0 && Tag <= 2 ? m_descricao.efeitosTag[Tag] : EfeitoTag{};
    if (efeito.travaPeriodo) {
        combomesHabilitado = false;
        comboQHabilitado = false;
        comboSHabilitado = false;
    }
    if (efeito.travaUnidade) grunidHabilitado = false;
    // A window the SIGAP export opened leaves its stores in reais for the period the export
    // chose: the unit stays at R$1 and a period set by the export stays as set.
    if (m_descricao.sinalizadorSigap && m_dm.Estado().MODO_SIGAP) {
        grunidIndice = 0;
        grunidHabilitado = false;
        if (combomesIndice >= 0) combomesHabilitado = false;
    }
    if (efeito.caixaMS) {
        ckmsHabilitado = false;
        ckmsVisivel = true;
        ckmsMarcado = true;
    }
    // An item fixed by the description wins over the opener's varMes. varMes goes to the bimester
    // list only when the tag has some effect and does not choose an RGF period type; in that case
    // it is an index for the lists below.
    if (efeito.itemPeriodo >= 0) combomesIndice = efeito.itemPeriodo;
    else if (efeito.algum() && efeito.tipoPeriodoRGF < 0 && varMes >= 0) combomesIndice = varMes;
    // Type 0 selects the four-month list and any higher one the six-month list. With type 0 and
    // varMes 1, comboQ is shown with its second item chosen, comboS is hidden, and the user cannot
    // switch the type.
    if (efeito.tipoPeriodoRGF >= 0) {
        OPIndice = efeito.tipoPeriodoRGF;
        OPHabilitado = false;
        const bool quadrimestre = efeito.tipoPeriodoRGF == 0;
        comboQVisivel = quadrimestre;
        comboSVisivel = !quadrimestre;
        (quadrimestre ? comboQIndice : comboSIndice) = varMes;
    }
    // Comes after the tag's effects, so the header's state decides whether the box is seen even
    // when the tag has just shown it.
    if (m_descricao.ckmsSoMS) {
        m_dm.cdsCabRel.Close();
        m_dm.cdsCabRel.Open();
        ckmsVisivel = m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed() == QLatin1String("MS");
        m_dm.cdsCabRel.Close();
    }
    if (!m_descricao.arquivoEstagio.isEmpty())
        m_arquivoEstagio = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(m_descricao.arquivoEstagio);
}

// Only the last period offers the choice, which starts from the stored EMPENHADOSTN parameter.
// Moving to another period clears the tick as well as hiding the box, so an unseen tick does not
// linger.
void ProtocoloAnexo::combomesChange(int indice)
{
    combomesIndice = indice;
    if (indice == IndiceUltimoPeriodo()) {
        chValorVisivel = true;
        if (!m_dm.cdsParamOrc.Active()) m_dm.cdsParamOrc.Open();
        chValorMarcado = m_dm.cdsParamOrc.FieldByName(QStringLiteral("EMPENHADOSTN")).AsString() == QLatin1String("S");
    } else {
        chValorVisivel = false;
        chValorMarcado = false;
    }
}

void ProtocoloAnexo::BtnImprimirClick()
{
    try {
        Executa();
    } catch (const AbortoSilencioso &) {
        // Whoever aborted has told the user already: the run ends with no second box.
    } catch (const std::exception &e) {
        TrataErroExecucao(e, QStringLiteral("O relatório \"") + tituloRelatorio() + u'"');
    }
}

// The portal's title is only the fallback, for a family and number that TituloDoRelatorio answers
// with an empty text.
QString ProtocoloAnexo::tituloRelatorio() const
{
    const QString titulo = TituloDoRelatorio(m_descricao.familia, m_descricao.numero);
    return titulo.isEmpty() ? m_descricao.tituloPortal : titulo;
}

bool ProtocoloAnexo::ConfirmaPeriodo()
{
    if (!combomesTexto().trimmed().isEmpty()) return true;
    MensagemDlg(QStringLiteral("Especifique o Bimestre!"), TipoDialogo::Aviso, BotaoOk);
    return false;
}

// Index 0 shows the four-month list and any other index the six-month one. The item chosen in each
// list is kept, so switching back finds it again.
void ProtocoloAnexo::OPClick(int indice)
{
    OPIndice = indice;
    comboQVisivel = indice == 0;
    comboSVisivel = indice != 0;
}

// Returns false only when no period was chosen; other failures leave as exceptions, which
// BtnImprimirClick reports. GravaConfiguracoes comes before the period check, so it is called even
// for a refused run.
bool ProtocoloAnexo::Executa()
{
    GravaConfiguracoes();
    if (!ConfirmaPeriodo()) return false;
    // Texts from the database that XML cannot hold are replaced in the run's data files;
    // the run says so once, at its end.
    const ContagemTrocasXml trocasXml;
    // The export flags say "this annex was produced by this window's last run": lowered
    // before anything is computed or written, raised only once everything below has
    // succeeded, so a failed run never leaves an earlier run's flag for the exports to
    // trust. (A run refused for want of a period has touched nothing: the flags stay.)
    if (m_descricao.sinalizador) TDMMS::dm().*m_descricao.sinalizador = false;
    // Decided once and reused to the end, so the lowering of the flag, the writing of the stores
    // and the raising of the flag all follow the same answer even if MODO_SIGAP changes meanwhile.
    const bool execucaoSigap = m_descricao.sinalizadorSigap && m_dm.Estado().MODO_SIGAP;
    if (execucaoSigap) {
        m_dm.Estado().*m_descricao.sinalizadorSigap = false;
        ContaExecucaoSigapIniciada();
    }
    OpcoesConstrutores();

    {
        const CursorEspera cursor;
        m_dm.cdsCabRel.Close();
        m_dm.cdsCabRel.Open();
        m_ano = m_dm.cdsCabRel.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
        m_entidade = m_dm.cdsCabRel.FieldByName(QStringLiteral("CLNT1")).AsString();
    }
    // An empty or non-numeric year stops the run here, before any date is computed or any builder
    // starts.
    bool anoValido = false;
    const int ano = m_ano.toInt(&anoValido);
    if (!anoValido) throw ErroAplicacao(QStringLiteral("Exercício inválido no cabeçalho do relatório: %1").arg(m_ano));

    // The fields set below overwrite whatever CalculaPeriodo put in them. In thousands, on the
    // last period with the box ticked, DIVISOR is 1000 and EMPENHADO_LIQUIDADO is 1; on any
    // earlier period the latter is 0 whatever the box says.
    PeriodoAnexo periodo = CalculaPeriodo(ano);
    periodo.palavras = combomesTexto().mid(3, 50);
    periodo.DIVISOR = grunidIndice != 0 ? 1000 : 1;
    periodo.EMPENHADO_LIQUIDADO = combomesIndice == IndiceUltimoPeriodo() && chValorMarcado ? 1 : 0;
    cabecalho(periodo);

    // Held by a pointer so that it can be dropped before the preview opens, and so that it also
    // goes away if a builder throws.
    auto aguarde = std::make_unique<TfrmAguardeVista>();
    aguarde->exibe();

    m_dm.LigaCadeiaClasse(ConexaoConstrutores());
    {
        // The builders of the run share their aggregates (with the other runs of a batch
        // that holds a scope around them all). The scope ends with the builders: the
        // preview may stay open while others enter movements.
        const SomasDaExecucao somas;
        ExecutaConstrutores(periodo);
    }
    TrabalhoEspecifico(periodo);
    cabecalhoPiaui(periodo);
    DefineUnidade(Relatorio(), grunidIndice);
    aguarde.reset();

    report::Report &relatorio = Relatorio();
    // A handler the annex has already installed is respected, here and for beforePrint. The close
    // handler below is replaced at every run instead, because it carries that run's period, copied
    // since the local one ends with Executa.
    if (m_descricao.visualizacaoMaximizada && !relatorio.previewFormCreate)
        relatorio.previewFormCreate = [](report::ReportPreview &preview) { preview.setZoom(95); };
    if (!relatorio.beforePrint) relatorio.beforePrint = [this](report::Report &r) { assinaturas(r); };
    relatorio.previewFormClose = [this, periodo](report::Report &) {
        pdfEPortal(periodo);
        AoFecharVisualizacao(periodo);
    };
    // The preview bears the report the user asked for, as the print dialog lists it (the
    // portal's title numbers some annexes otherwise), and proposes the PDF that closing it
    // writes.
    relatorio.documentTitle = tituloRelatorio();
    relatorio.suggestedFile = QDir(pastaPaginas()).filePath(NomeArquivoPdf(periodo));
    Visualiza(relatorio);

    // CRIA_XML lays out the dataset that PreencheEstagio then fills, so it must come first; the
    // last save puts the filled rows in the file.
    if (!m_descricao.arquivoEstagio.isEmpty()) {
        CRIA_XML();
        PreencheEstagio(cdsXML);
        cdsXML.SaveToFile(m_arquivoEstagio);
    }
    planilhaMA();
    arquivoPublicacao(periodo);
    if (execucaoSigap) ArquivosSigap(periodo);
    if (ckmsMarcado) ArquivoDadosMS(periodo);
    // The stores are stamped with the requested period and the divisor only after ArquivosSigap
    // and ArquivoDadosMS, and the flag goes up after the last stamp. An exception before that
    // leaves it down.
    if (execucaoSigap) {
        const QDir pasta(RetornaCaminho(QStringLiteral("D")));
        for (const QString &armazem : ArmazensSigap())
            MarcaArmazemSigap(pasta.filePath(armazem), m_dm.Estado().PERIODO_PEDIDO_SIGAP, periodo.DIVISOR);
        m_dm.Estado().*m_descricao.sinalizadorSigap = true;
    }
    // Takes the state of the MS box rather than plain true: a run that succeeds with the box clear
    // leaves the flag down, since ArquivoDadosMS was not called.
    if (m_descricao.sinalizador) TDMMS::dm().*m_descricao.sinalizador = ckmsMarcado;
    if (trocasXml.quantidade() > 0) MensagemDlg(AvisoTrocasXml(trocasXml), TipoDialogo::Aviso, BotaoOk);
    return true;
}

// Must agree with DIVISOR in Executa: index 0 prints "R$ 1" over values divided by 1, index 1 "R$
// Milhares" over values divided by 1000.
void ProtocoloAnexo::DefineUnidade(report::Report &relatorio, int grunidIndice)
{
    for (report::Component *c : relatorio.findAll(RotuloUnidade))
        c->caption = grunidIndice == 1 ? QStringLiteral("R$ Milhares") : QStringLiteral("R$ 1");
}

// Reads the leading digit of the chosen item: "4 - ..." gives bimester 4, 1 July to 31 August. A
// text that does not start with a digit converts to 0, which doBimestre refuses with an exception.
PeriodoAnexo ProtocoloAnexo::CalculaPeriodo(int ano) const
{
    return PeriodoAnexo::doBimestre(combomesTexto().left(1).toInt(), ano);
}

db::Connection &ProtocoloAnexo::ConexaoConstrutores() { return m_dm.Conexao; }

// The text runs from January to the bimester's closing month, not from its opening one: bimester 3
// looks up month 6. It uses m_ano, so the header must have been read first.
QString ProtocoloAnexo::PrefixoPeriodoBimestre(const PeriodoAnexo &periodo) const
{
    return QStringLiteral("PERIODO: Janeiro a ") + NOMES_MESES[2 * periodo.bimestre] + QLatin1Char(' ') + m_ano +
           QStringLiteral("/BIMESTRE ");
}

QString ProtocoloAnexo::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    return PrefixoPeriodoBimestre(periodo) + periodo.palavras;
}

// The period text is kept as well as printed, because planilhaMA later writes the same text in the
// workbook.
void ProtocoloAnexo::cabecalho(const PeriodoAnexo &periodo)
{
    m_textoPeriodo = TextoPeriodoRelatorio(periodo);
    for (const QString &rotulo : m_descricao.rotulosEntidade) defineLegenda(Relatorio(), rotulo, m_entidade);
    for (const QString &rotulo : m_descricao.rotulosPeriodo) defineLegenda(Relatorio(), rotulo, m_textoPeriodo);
}

// The two regions are set on every run, hidden as well as shown, so a report object used again
// does not keep the earlier choice. The header dataset is left open for the report.
void ProtocoloAnexo::cabecalhoPiaui(const PeriodoAnexo &periodo)
{
    ClientDataSet &cab = m_dm.cdsCabRel;
    if (!cab.Active()) cab.Open();
    const bool layoutEstadual = rgVisivel && rgIndice == 1;
    for (const QString &regiao : {QStringLiteral("ppR1"), QStringLiteral("ppR2")})
        defineVisivel(Relatorio(), regiao, layoutEstadual);
    if (!layoutEstadual) return;
    for (const QString &rotulo : {QStringLiteral("PERI1"), QStringLiteral("PERI2")})
        defineLegenda(Relatorio(), rotulo, QStringLiteral("Referência: ") + periodo.palavras);
    if (!m_descricao.resolucaoNoLayoutPiaui) return;
    // Never posted: the next close of the header drops the resolution text.
    cab.Edit();
    cab.FieldByName(QStringLiteral("PORTARIA_REL")).SetAsString(m_dm.Estado().TEXTO_RESOLUCAO);
}

void ProtocoloAnexo::assinaturas(report::Report &relatorio)
{
    ClientDataSet &param = m_dm.cdsPARAM;
    // An open but empty dataset is read again, in case the parameters were stored after it was
    // opened. If there is still no row, both signature regions are hidden.
    if (!param.Active() || param.RecordCount() == 0) {
        param.Close();
        param.Open();
    }
    const bool assina = !param.Eof() && param.FieldByName(QStringLiteral("ASSINAR577")).AsString() == QLatin1String("S");
    for (const QString &regiao : {QStringLiteral("ppRegAss1"), QStringLiteral("ppRegAss2")})
        defineVisivel(relatorio, regiao, assina);
}

// Whole reais show two decimals and thousands show none; the part after the semicolon formats
// negative values.
QString ProtocoloAnexo::FormatoValor() const
{
    return grunidIndice == 0 ? QStringLiteral("#,0.00;-#,0.00") : QStringLiteral("#,0;-#,0");
}

void ProtocoloAnexo::Visualiza(report::Report &relatorio) { ImprimeRelatorio(relatorio); }

// Annex 3 in bimester 2 gives "STN_RREO_ANX032.PDF". The preview's suggested file and the PDF
// written on its close both use this name, and a later run of the same annex and bimester in the
// same year folder writes to the same path.
QString ProtocoloAnexo::NomeArquivoPdf(const PeriodoAnexo &periodo) const
{
    return QStringLiteral("STN_RREO_ANX") + numeroAnexo() + QString::number(periodo.bimestre) + QStringLiteral(".PDF");
}

QString ProtocoloAnexo::pastaPaginas() const
{
    return QDir(RetornaCaminho(QStringLiteral("AP"))).filePath(QStringLiteral("PAGINA/") + m_dm.Estado().ANO_EXERCICIO);
}

// Called when the preview closes. The PDF must exist before SALVA_WEB, which is given its path;
// m_pdf stays empty if the folder or the export fails, so it does not point at an earlier run's
// file.
void ProtocoloAnexo::pdfEPortal(const PeriodoAnexo &periodo)
{
    m_pdf.clear();  // set once the PDF is saved
    const QString pasta = pastaPaginas();
    const QString pdf = QDir(pasta).filePath(NomeArquivoPdf(periodo));
    // The user is told which file was not saved, not only the folder it needed.
    if (!QDir().mkpath(pasta))
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nNão é possível criar o diretório: %2")
                                .arg(QDir::toNativeSeparators(pdf), QDir::toNativeSeparators(pasta)));
    ExportaRelatorio(Relatorio(), QStringLiteral("PDF"), pdf);
    m_pdf = pdf;
    m_dm.SALVA_WEB(m_descricao.familia, m_descricao.codigoPortal, m_descricao.tituloPortal, combomesTexto(), m_pdf);
}

void ProtocoloAnexo::SalvaArquivoDados(ClientDataSet &cds, const QString &nome)
{
    cds.SaveToFile(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(nome));
}

// Adds the run's period and unit as columns of the saved file, so a reader can tell what the
// values stand for: bimester 2 in thousands gives BIMESTRE 2 and UNIDADE 1000. MES is added only
// when both dates fall in one month, as in 1 to 31 March (MES 3); a period from doBimestre spans
// two months and has none.
void ProtocoloAnexo::SalvaArquivoDadosDoPeriodo(ClientDataSet &cds, const QString &nome, const PeriodoAnexo &periodo)
{
    std::vector<ColunaAcrescida> carimbo{{QStringLiteral("BIMESTRE"), FieldType::Integer, 0, periodo.bimestre},
                                         {QStringLiteral("UNIDADE"), FieldType::Integer, 0, periodo.DIVISOR}};
    // A run of one month (state MS) is not its bimester's.
    if (periodo.inicio.isValid() && periodo.inicio.month() == periodo.fim.month())
        carimbo.push_back({QStringLiteral("MES"), FieldType::Integer, 0, periodo.fim.month()});
    GravaComColunas(cds, carimbo, QDir(RetornaCaminho(QStringLiteral("D"))).filePath(nome));
}

void ProtocoloAnexo::CRIA_XML()
{
    // FormShow normally sets this path; this covers a window run without having been shown.
    if (m_arquivoEstagio.isEmpty())
        m_arquivoEstagio = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(m_descricao.arquivoEstagio);
    QFile::remove(m_arquivoEstagio);
    if (QFile::exists(m_arquivoEstagio)) return;
    cdsXML.Close();
    cdsXML.FieldDefs().Clear();
    cdsXML.FieldDefs().Add(QStringLiteral("LINHA"), FieldType::Integer);
    if (m_descricao.estagioComTipo) cdsXML.FieldDefs().Add(QStringLiteral("TIPO"), FieldType::String, 1);
    // One currency column per letter, named by it: "ABC" adds columns A, B and C after LINHA and
    // the optional TIPO.
    for (const QChar letra : m_descricao.letrasEstagio) cdsXML.FieldDefs().Add(QString(letra), FieldType::Currency);
    cdsXML.CreateDataSet();
    cdsXML.SaveToFile(m_arquivoEstagio);
}

// Offers to copy the annex into the audit court's workbook, for the state MA only. Each early
// return skips just this step, and Executa goes on to the publication text. PlanilhaGravada is
// reached only after the workbook was written.
void ProtocoloAnexo::planilhaMA()
{
    if (m_descricao.planilha.isEmpty()) return;
    m_dm.cdsCabRel.Close();
    m_dm.cdsCabRel.Open();
    if (m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed() != QLatin1String("MA")) return;
    const std::optional<QString> caminho =
        m_descricao.familia == u"RGF" ? CaminhoPlanilhaDialogoRGF() : CaminhoPlanilhaDialogoRREO();
    if (!caminho) return;  // a window opened without the print dialog has no path
    const QString naoExiste = QStringLiteral("O Caminho da Planilha informado não existe !");
    // An empty path differs from no path: the print dialog was used but no workbook was given, and
    // only some annexes warn about it.
    if (caminho->isEmpty()) {
        if (m_descricao.avisaPlanilhaVazia)
            MensagemDlg(naoExiste, TipoDialogo::Erro, BotaoOk, QStringLiteral("Atenção"));
        return;
    }
    // An annex with a question of its own also skips the existence check below, so its path goes
    // unchecked to EscrevePlanilhaAnexo.
    const bool propria = !m_descricao.perguntaPlanilha.isEmpty();
    const QString pergunta = propria ? m_descricao.perguntaPlanilha
                                     : QStringLiteral("Deseja Exportar os Dados para a Planilha do TCE ?\r\rObs: Antes "
                                                      "de Exportar Verifique se a Planilha esta Fechada");
    if (MensagemDlg(pergunta, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção")) != BotaoSim)
        return;
    if (!propria && !QFile::exists(*caminho)) {
        MensagemDlg(naoExiste, TipoDialogo::Erro, BotaoOk, QStringLiteral("Atenção"));
        return;
    }
    QList<CelulaPlanilha> celulas{
        {m_descricao.celulaEntidade, ValorCelula::texto(m_entidade)},
        {m_descricao.celulaPeriodo, ValorCelula::texto(m_textoPeriodo)},
        {m_descricao.celulaUnidade,
         ValorCelula::texto(grunidIndice != 0 ? QStringLiteral("R$ 1.000,00") : QStringLiteral("R$ 1,00"))}};
    celulas += CelulasPlanilha();
    if (!m_descricao.celulaRodape.isEmpty())
        celulas.append({m_descricao.celulaRodape, ValorCelula::texto(QStringLiteral("FONTE: ") + m_entidade)});
    // A workbook that cannot be written (an old .xls, no such sheet, open elsewhere) is
    // the user's to mend; the run goes on with the text file, as for a missing one.
    try {
        EscrevePlanilhaAnexo(*caminho, m_descricao.planilha, celulas);
    } catch (const ErroAplicacao &e) {
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk, QStringLiteral("Atenção"));
        return;
    }
    PlanilhaGravada();
}

// The sheet must be selected before the cells are written to it, and the workbook is saved before
// the user is offered to open it.
void EscrevePlanilhaAnexo(const QString &caminho, const QString &planilha, const QList<CelulaPlanilha> &celulas)
{
    Planilha pasta(caminho);
    pasta.selecionaAba(planilha);
    for (const CelulaPlanilha &c : celulas) pasta.escreve(c.endereco, c.valor);
    pasta.grava();
    OfereceAbrirPlanilha(caminho);
}

// Each condition that fails ends the step without a message: the annex has no text export,
// EXPORTLRF is not "S", Qora.ini is missing, or its PUBLICA folder is blank or does not exist.
// recusaTexto is tested before the export, so it wins when geraTexto is set too.
void ProtocoloAnexo::arquivoPublicacao(const PeriodoAnexo &periodo)
{
    if (!m_descricao.geraTexto && !m_descricao.recusaTexto) return;
    if (!ExportaArquivosLrf(m_dm)) return;
    const QString ini = ArquivoNaPasta(DiretorioINI(QStringLiteral("QORA.INI"), false), QStringLiteral("Qora.ini"));
    if (!QFile::exists(ini)) return;
    const QString pasta = IniFile(ini).readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"));
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists()) return;
    // A window without a layout of its own says so where the others write their file.
    if (m_descricao.recusaTexto) {
        MensagemDlg(QStringLiteral("Layout COP - LRF)\r\rEsse Quadro não é possível Exportar, pois há "
                                   "incompatibilidades com o Layout Disponível.!"),
                    TipoDialogo::Informacao, BotaoOk, QStringLiteral("Atenção"));
        return;
    }
    EXPORTAR_ARQUIVO(pasta, periodo.inicio, periodo.fim);
}

// The family picks the suffix: annex 3 gives "AN03-559.TXT" for the RGF and "AN03-560.TXT" for the
// RREO. The header line goes in before RegistrosTexto adds the records, and the success message
// comes only after the file is saved.
void ProtocoloAnexo::EXPORTAR_ARQUIVO(const QString &CAMINHO, const QDate &DATA_INICIAL, const QDate &DATA_FINAL)
{
    // The configured folder may come without its trailing separator; the file still
    // goes inside it.
    const bool rgf = m_descricao.familia == u"RGF";
    const QString arquivo = QDir(CAMINHO).filePath(QStringLiteral("AN") + numeroAnexo() +
                                                   (rgf ? QStringLiteral("-559.TXT") : QStringLiteral("-560.TXT")));
    // Only the two dates are carried over. RegistrosTexto cannot count on the bimester, the words
    // or the divisor that Executa set in its own period.
    PeriodoAnexo periodo;
    periodo.inicio = DATA_INICIAL;
    periodo.fim = DATA_FINAL;

    ArquivoTexto texto(arquivo);
    const QString &camara = m_dm.Estado().EMPRESA_CAMARA;
    texto.adicionaLinha(rgf ? m_dm.CABECALHO_PUBLICA_RGF(camara, DATA_FINAL)
                            : m_dm.CABECALHO_PUBLICA_RREO(camara, DATA_FINAL));
    RegistrosTexto(texto, periodo);
    texto.grava();
    MensagemDlg(QStringLiteral("Arquivo Gerado Com Sucesso!\r\n") + QDir::toNativeSeparators(arquivo),
                TipoDialogo::Informacao, BotaoOk, QStringLiteral("Exportação de Arquivos"));
}

}  // namespace q582
