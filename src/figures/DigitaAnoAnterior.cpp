#include "figures/DigitaAnoAnterior.h"

#include "figures/Anexo1_DP_Q913.h"
#include "figures/Anexo3_RCL_Q204.h"
#include "figures/Anexo5_PREV_Q168.h"
#include "figures/Anexo5_PREV_Q316.h"
#include "figures/Anexo7_RP_Q457.h"
#include "figures/ArquivoAnexo.h"
#include "figures/CamposCalculados.h"
#include "platform/CoresLista.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/RotinasCliente.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>

#include <algorithm>

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ"), NOCAT = QStringLiteral("NOCAT"), CALCULO = QStringLiteral("CALCULO");

// The description blue, the line-number blue, and the selected cell's orange.
const QColor CorDescricao = CorWindows(12615680);
const QColor CorLinha = CorWindows(12615808);
const QColor CorCelulaSelecionada = CorWindows(4227327);

QColor corBotao() { return QGuiApplication::palette().color(QPalette::Button); }

QString valor(int k) { return QStringLiteral("VALOR%1").arg(k, 2, 10, QLatin1Char('0')); }

// "VALOR07" gives 7; any other name 0.
int numeroValor(const QString &campo)
{
    if (!campo.startsWith(QLatin1String("VALOR"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const int k = campo.mid(5).toInt(&ok);
    return ok ? k : 0;
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

// The title of a column other than the months', in the words of the window's help (LINHA)
// and of the annexes' reports; never the field's name. Empty: a field the grid never shows.
QString tituloColunaDigita(const QString &campo)
{
    static const QHash<QString, QString> titulos{
        {QStringLiteral("SEQ"), QStringLiteral("LINHA")},
        {QStringLiteral("NOCAT"), QStringLiteral("DESCRIÇÃO")},
        {QStringLiteral("CALCULO"), QStringLiteral("CÁLCULO")},
        // The row of the net current revenue's workbook the line goes to.
        {QStringLiteral("TIPO"), QStringLiteral("LINHA DA\nPLANILHA")},
        // "TI" a title or total line, "VA" a typed value line.
        {QStringLiteral("TPEM"), QStringLiteral("TIPO DA\nLINHA")},
        // "C" a revenue line, "D" an expense line.
        {QStringLiteral("NORDE"), QStringLiteral("NATUREZA")},
        {QStringLiteral("TOTAL"), QStringLiteral("TOTAL\n(ÚLTIMOS 12 MESES)")},
        {QStringLiteral("PREV_ATUAL"), QStringLiteral("PREVISÃO\nATUALIZADA")},
        {QStringLiteral("RESTOS"), QStringLiteral("RESTOS A PAGAR\nNÃO PROCESSADOS")}};
    return titulos.value(campo.toUpper());
}

// The state code of the client record.
QString ufCliente(Tdm &dm)
{
    db::Query q(dm.Conexao, QStringLiteral("SELECT EST FROM CADCLI"));
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

// The revenue table has employer contributions: the net current revenue deducts them.
bool temPatronal(Tdm &dm)
{
    db::Query q(dm.Conexao, QStringLiteral("SELECT FIRST 1 CODRE FROM RECDIS WHERE CODRE LIKE '1210.29.01%'"));
    q.open();
    return !q.eof();
}

// What the personnel store's default lines depend on, for entity `codigo` (empty: the
// module's own entity).
Anexo1_DP_Q913::Entidade dadosPessoal(Tdm &dm, const QString &codigo)
{
    Anexo1_DP_Q913::Entidade e;
    e.empresaCamara = !dm.Estado().EMPRESA_CAMARA.isEmpty();
    e.tipoCliente = TipoEntidadeCliente(dm);
    e.uf = ufCliente(dm);
    bool numero = false;
    const int empresa = codigo.toInt(&numero);
    if (numero) {
        db::Query q(dm.Conexao,
                    QStringLiteral("SELECT SUBSTRING(NOME FROM 1 FOR 1) FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.open();
        e.camara = !q.eof() && q.value(0).toString() == u"C";
    }
    return e;
}

}  // namespace

DigitaAnoAnterior::DigitaAnoAnterior(Tdm &dm) : m_dm(dm)
{
    cdsDados.AfterOpen = [this](ClientDataSet &) { cdsDadosAfterOpen(); };
    Grade.SetSelectedCellColor(CorCelulaSelecionada);
}

const QStringList &DigitaAnoAnterior::Meses()
{
    static const QStringList meses{
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),    QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    return meses;
}

QString DigitaAnoAnterior::ArquivoItem(ItemDigita item, const QString &codigoEntidade)
{
    switch (item) {
    case ItemDigita::Pessoal:
        return QLatin1String(Anexo1_DP_Q913::BaseDados) + codigoEntidade + QStringLiteral(".XML");
    case ItemDigita::ReceitaCorrenteLiquida: return QLatin1String(Anexo3_RCL_Q204::ArquivoDados);
    case ItemDigita::Previdencia: return QLatin1String(Anexo5_PREV_Q316::Arquivo);
    case ItemDigita::ResultadoPrimario: return QLatin1String(Anexo7_RP_Q457::Arquivo);
    }
    return {};
}

QString DigitaAnoAnterior::Filtro(ItemDigita item)
{
    // The personnel lines from 30 on are computed by the annex; the primary result's goal
    // line is typed in its own window.
    if (item == ItemDigita::Pessoal) return QStringLiteral("SEQ < 30");
    if (item == ItemDigita::ResultadoPrimario) return QStringLiteral("NORDE<>'M'");
    return {};
}

int DigitaAnoAnterior::Colunas(ItemDigita item) { return item == ItemDigita::Previdencia ? 6 : 24; }

QString DigitaAnoAnterior::CodigoEntidade(const QString &texto)
{
    // Up to the separator, whatever the number of digits.
    const qsizetype separador = texto.indexOf(QLatin1String("  -  "));
    return (separador < 0 ? texto : texto.left(separador)).trimmed();
}

void DigitaAnoAnterior::FormShow()
{
    m_legislativa = !m_dm.Estado().EMPRESA_CAMARA.isEmpty() || ClienteLegislativo(m_dm);
    m_anexos = m_legislativa ? QStringList{QStringLiteral(" I    -   Despesa com Pessoal  (Q913)")}
                             : QStringList{QStringLiteral("I   - Despesa com Pessoal  (Q.582)"),
                                           QStringLiteral("III - Receita corrente Líquida  (Q.582)"),
                                           QStringLiteral("V   - Receita e Despesa Previdenciárias (Q.582)"),
                                           QStringLiteral("VII - Resultado Primário  (Q.582)")};

    // Wide enough for any entity code.
    db::Query q(m_dm.Conexao, QStringLiteral("SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(11)) || '  -  ' || "
                                             "TABEMPRESA.NOME) AS ENTIDADE FROM TABEMPRESA ORDER BY TABEMPRESA.EMPRESA"));
    m_entidades.clear();
    for (q.open(); !q.eof(); q.next()) m_entidades << q.value(0).toString();

    ClientDataSet &cab = m_dm.cdsCabRel;
    if (!cab.Active()) cab.Open();
    m_mexer = cab.FieldByName(QStringLiteral("MEXER")).AsInteger();

    // The stores the annex windows read beside the ones typed here.
    const QString pasta = pastaDados();
    const auto falta = [&](const QString &nome) { return !QFileInfo::exists(armazem::Caminho(pasta, nome)); };
    ClientDataSet temporario;
    if (falta(QLatin1String(Anexo3_RCL_Q204::ArquivoConf)))
        Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(temporario, pasta, ufCliente(m_dm), temPatronal(m_dm));
    if (falta(QLatin1String(Anexo7_RP_Q457::Arquivo))) Anexo7_RP_Q457::CRIA_ARQUIVO(temporario, pasta);
    if (falta(ArquivoItem(ItemDigita::Pessoal)))
        Anexo1_DP_Q913::CRIA_ARQUIVO(temporario, pasta, {}, QLatin1String(Anexo1_DP_Q913::BaseDados),
                                     dadosPessoal(m_dm, {}));
    if (falta(QLatin1String(Anexo5_PREV_Q168::Arquivo))) Anexo5_PREV_Q168::CRIA_ARQUIVO(temporario, pasta);
}

void DigitaAnoAnterior::cmbAnexosChange(int indice)
{
    btncancelClick();
    m_item = static_cast<ItemDigita>(m_legislativa ? 0 : std::clamp(indice, 0, 3));
    // Nothing of the store shown before is kept: its filter, fields and titles.
    esvaziaArmazem();
    Grade.ClearColumnLayout();
}

void DigitaAnoAnterior::esvaziaArmazem()
{
    cdsDados.Close();
    cdsDados.SetFileName({});
    cdsDados.SetFiltered(false);
    cdsDados.SetFilter({});
    cdsDados.FieldDefs().Clear();
    cdsDados.SetIndexFieldNames({});
    cdsDados.IndexDefs().clear();
}

QStringList DigitaAnoAnterior::Anos() const { return {QString::number(m_mexer - 1)}; }

bool DigitaAnoAnterior::cmbAnoChange(const QString &ano, const QString &entidade)
{
    const QString codigo = CodigoEntidade(entidade);
    if (m_item == ItemDigita::Pessoal && codigo.isEmpty()) {
        MensagemDlg(QStringLiteral("Selecione uma Entidade Antes de Continuar."), TipoDialogo::Informacao, BotaoOk);
        return false;
    }
    m_ano = ano;
    btncancelClick();
    const QString caminho = armazem::Caminho(pastaDados(), ArquivoItem(m_item, codigo));
    // A missing or empty store gets its default lines first; one that does not fit is
    // refused before anything is written to it.
    if (!QFileInfo::exists(caminho) || !confereArmazem(m_item, caminho)) criaArmazem(m_item, codigo);
    abreArmazem(caminho);  // the grid laid out, months titled (cdsDadosAfterOpen)
    return true;
}

void DigitaAnoAnterior::titulosDosMeses()
{
    if (m_item == ItemDigita::Pessoal) {
        for (const char *campo : {"CATEC", "RECUR", "NOCAT", "EXPORTAR", "SEQ", "TIPO", "TPEM", "IE", "DTLAN"})
            Grade.Column(QLatin1String(campo)).textColor = Qt::white;
        for (int k = 1; k <= 12; ++k) Grade.Column(valor(k)).title = Meses().at(k - 1);
    } else if (m_item != ItemDigita::Previdencia) {
        CAMPOS_VISIVEIS(Meses());
    }
}

void DigitaAnoAnterior::criaArmazem(ItemDigita item, const QString &codigoEntidade)
{
    const QString pasta = pastaDados();
    // The store routine works on this store's structure alone (never the last one's filter).
    esvaziaArmazem();
    switch (item) {
    case ItemDigita::Pessoal:
        Anexo1_DP_Q913::CRIA_ARQUIVO(cdsDados, pasta, codigoEntidade, QLatin1String(Anexo1_DP_Q913::BaseDados),
                                     dadosPessoal(m_dm, codigoEntidade));
        break;
    case ItemDigita::ReceitaCorrenteLiquida: Anexo3_RCL_Q204::CRIA_ARQUIVO_DADOS(cdsDados, pasta); break;
    case ItemDigita::Previdencia: Anexo5_PREV_Q316::CRIA_ARQUIVO(cdsDados, pasta); break;
    case ItemDigita::ResultadoPrimario: Anexo7_RP_Q457::CRIA_ARQUIVO(cdsDados, pasta); break;
    }
}

bool DigitaAnoAnterior::confereArmazem(ItemDigita item, const QString &caminho) const
{
    ClientDataSet arquivo;
    arquivo.LoadFromFile(caminho);  // a file that cannot be read: the dataset layer's message
    QStringList campos{SEQ, NOCAT, CALCULO, QStringLiteral("TPEM")};
    if (item == ItemDigita::ResultadoPrimario) campos << QStringLiteral("NORDE");
    bool serve = true;
    for (const QString &nome : campos) serve = serve && arquivo.FindField(nome);
    for (int k = 1; k <= Colunas(item); ++k) {
        const Field *f = arquivo.FindField(valor(k));
        serve = serve && f && f->DataType() == FieldType::Currency;
    }
    if (!serve) {
        MensagemDlg(MensagemErroArmazem(caminho), TipoDialogo::Aviso, BotaoOk);
        throw AbortoSilencioso();
    }
    return !arquivo.IsEmpty();
}

void DigitaAnoAnterior::abreArmazem(const QString &caminho)
{
    esvaziaArmazem();
    cdsDados.AddIndex(QStringLiteral("INDICE"), SEQ);
    cdsDados.SetIndexName(QStringLiteral("INDICE"));
    cdsDados.SetFilter(Filtro(m_item));
    cdsDados.SetFiltered(!cdsDados.Filter().isEmpty());
    cdsDados.SetFileName(caminho);
    cdsDados.Open();
}

void DigitaAnoAnterior::cdsDadosAfterOpen()
{
    // A store routine writing its default lines: no grid yet.
    if (cdsDados.Tag() == 0) {
        Grade.ClearColumnLayout();
        for (int i = 0; i < cdsDados.FieldCount(); ++i) {
            const QString campo = cdsDados.Fields(i).FieldName();
            const QString titulo = tituloColunaDigita(campo);
            if (!titulo.isEmpty()) Grade.Column(campo).title = titulo;
        }
        switch (m_item) {
        case ItemDigita::Previdencia: colunasBimestrais(); break;
        case ItemDigita::Pessoal: colunasPessoal(); break;
        default: colunasMensais(); break;
        }
        // Every opening of the store, the year's choice or a reload of a store another
        // user saved, shows the same grid.
        titulosDosMeses();
    }
    if (m_item != ItemDigita::Previdencia) mostraAno();
    Grade.LayoutChanged();
}

void DigitaAnoAnterior::colunasBimestrais()
{
    for (const QString &campo : {SEQ, QStringLiteral("TPEM"), NOCAT}) {
        GridColumn &c = Grade.Column(campo);
        c.readOnly = true;
        c.color = CorDescricao;
        c.textColor = Qt::white;
    }
    Grade.Column(SEQ).width = 45;
    Grade.Column(QStringLiteral("TPEM")).width = 0;
    Grade.Column(NOCAT).width = 360;
    GridColumn &calculo = Grade.Column(CALCULO);
    calculo.readOnly = true;
    calculo.width = 70;
    calculo.color = corBotao();
    calculo.textColor = Qt::black;
    for (int b = 1; b <= 6; ++b) {
        Grade.Column(valor(b)).title = QStringLiteral("%1º BIM").arg(b);
        Grade.Column(valor(b)).width = 100;
    }
}

void DigitaAnoAnterior::colunasMensais()
{
    for (int i = 0; i < cdsDados.FieldCount(); ++i) {
        const Field &f = cdsDados.Fields(i);
        if (f.DataType() == FieldType::String && f.FieldName().compare(CALCULO, Qt::CaseInsensitive) != 0)
            Grade.Column(f.FieldName()).readOnly = true;
    }
    for (const char *campo : {"CODRE", "RECUR", "IE", "DTLAN"}) Grade.Column(QLatin1String(campo)).visible = false;
    colunasLinha();
    Grade.Column(SEQ).readOnly = true;
    Grade.Column(QStringLiteral("TIPO")).color = CorDescricao;
    Grade.Column(QStringLiteral("TPEM")).color = CorDescricao;
}

void DigitaAnoAnterior::colunasLinha()
{
    Grade.Column(NOCAT).color = CorDescricao;
    Grade.Column(NOCAT).width = 360;
    GridColumn &seq = Grade.Column(SEQ);
    seq.color = CorLinha;
    seq.width = 45;
    Grade.Column(CALCULO).color = corBotao();
    Grade.Column(CALCULO).width = 70;
}

void DigitaAnoAnterior::colunasPessoal()
{
    // The line structure and its formulas are the annex's; the months, the current
    // forecast and the unpaid commitments are typed. TOTAL is cleared by every reseeding
    // of the store (the annex window reseeds before each read), so it is shown only.
    for (const char *campo :
         {"CATEC", "RECUR", "NOCAT", "EXPORTAR", "SEQ", "TIPO", "TPEM", "IE", "DTLAN", "CALCULO", "TOTAL", "LINHAMA"})
        Grade.Column(QLatin1String(campo)).readOnly = true;
    for (const char *campo : {"CATEC", "RECUR", "EXPORTAR", "TIPO", "TPEM", "IE", "DTLAN", "LINHAMA"})
        Grade.Column(QLatin1String(campo)).visible = false;
    colunasLinha();
}

void DigitaAnoAnterior::CAMPOS_VISIVEIS(const QStringList &titulos)
{
    const QStringList linha{SEQ, QStringLiteral("TIPO"), QStringLiteral("TPEM"), QStringLiteral("IE"),
                            QStringLiteral("DTLAN")};
    for (int i = 0; i < cdsDados.FieldCount(); ++i) {
        const QString nome = cdsDados.Fields(i).FieldName();
        GridColumn &c = Grade.Column(nome);
        const int k = numeroValor(nome);
        if (k >= 1 && k <= titulos.size()) {
            c.title = titulos.at(k - 1);
            c.readOnly = false;
            c.textColor = Qt::black;
        } else if (nome.compare(CALCULO, Qt::CaseInsensitive) == 0) {
            c.textColor = Qt::black;
        } else if (linha.contains(nome, Qt::CaseInsensitive)) {
            c.textColor = Qt::white;
        } else {
            // Read-only and titled as the column it is: white on the description's blue, dark
            // on the grid's own light rows, where white would hide the values.
            c.readOnly = true;
            c.textColor = c.color.isValid() ? QColor(Qt::white) : QColor(Qt::black);
        }
    }
}

// The grid shows the months of the year chosen: the previous exercise's are VALOR01 to
// VALOR12, the current one's VALOR13 to VALOR24.
void DigitaAnoAnterior::mostraAno()
{
    const bool anterior = m_ano == QString::number(m_mexer - 1);
    const bool atual = m_ano == QString::number(m_mexer);
    for (int k = 1; k <= 24; ++k)
        if (Field *f = cdsDados.FindField(valor(k))) f->SetVisible(k <= 12 ? !atual : !anterior);
}

void DigitaAnoAnterior::btnokClick()
{
    if (!cdsDados.Active()) return;
    if (cdsDados.State() == DataSetState::Edit || cdsDados.State() == DataSetState::Insert) cdsDados.Post();
    cdsDados.Close();
    CAMPOS_CALCULADOS_FORMULA(cdsDados, Colunas(m_item));
    CAMPOS_CALCULADOS_TITULOS(cdsDados, Colunas(m_item));
}

void DigitaAnoAnterior::btncancelClick()
{
    if (cdsDados.State() == DataSetState::Edit || cdsDados.State() == DataSetState::Insert) cdsDados.Cancel();
    cdsDados.Close();
}

}  // namespace q582
