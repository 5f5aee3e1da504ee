/*
 * Searches one of the budget classification tables by code or by description and lets the user
 * pick a row. A tag picks an entry of a constant table, from which a parameterised SELECT is
 * built; the dialog closes its dataset, loads that query and its values, and opens it again for
 * the grid. A key released in either box starts its search and empties the other box, so one
 * criterion is in force at a time. The tag must be in place before a search; a mask and a first
 * query may be set before the dialog is shown.
 */
#include "shell/Upesquisa.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/dataset/GridCurrentRow.h"
#include "platform/db/DbError.h"
#include "shell/BaseDados.h"
#include "shell/BotaoLinha.h"
#include "shell/Rotinas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace q582 {

namespace {

using Tabela = PesquisaClassificacao::Tabela;

// The order is the tag: tag 1 is the first row, so a row inserted in the middle changes the
// meaning of the tags after it. A part gives its column and its first and last position in the
// typed code, counted from 1 and inclusive; a last position of 0 takes the whole code. Gaps are
// separators: in TABCATEC, "3.1.90.11.01" gives 3, 1, 90, 11 and 01.
const Tabela Tabelas[] = {
    {"TABPODER", {{"poder", 1, 0}}, "poder"},
    {"TABORGAO", {{"poder", 1, 2}, {"orgao", 3, 4}}, "poder, orgao"},
    {"TABUNIDADE", {{"poder", 1, 2}, {"orgao", 3, 4}, {"unidade", 5, 6}}, "poder, orgao, unidade"},
    {"TABFUNCAO", {{"funcao", 1, 0}}, "funcao"},
    {"TABSUBFUNCAO", {{"subfuncao", 1, 0}}, "subfuncao"},
    {"TABPROGRAMA", {{"programa", 1, 0}}, "programa"},
    {"TABPROJATIV", {{"projativ", 1, 0}}, "projativ"},
    {"TABACAO", {{"projativ", 1, 4}, {"acao", 6, 9}}, "projativ, acao"},
    {"TABCATEGORIA", {{"categoria", 1, 0}}, "categoria"},
    {"TABGRUPO", {{"grupo", 1, 0}}, "grupo"},
    {"TABMODALIDADE", {{"modalidade", 1, 0}}, "modalidade"},
    {"TABELEMENTO", {{"elemento", 1, 0}}, "elemento"},
    {"TABCATEC",
     {{"categoria", 1, 1}, {"grupo", 3, 3}, {"modalidade", 5, 6}, {"elemento", 8, 9}, {"desdobro", 11, 12}},
     "categoria, grupo, modalidade, elemento, desdobro"},
};

const Tabela &tabelaDe(int tag)
{
    const Tabela *t = PesquisaClassificacao::tabela(tag);
    if (!t) throw ErroAplicacao(QStringLiteral("Tabela de pesquisa desconhecida: %1").arg(tag));
    return *t;
}

// The engine would type the parameter as the column, and a pattern longer than the
// column ("02%" against a two-character code) would not fit.
QString padraoLike(const QString &parametro)
{
    return QStringLiteral("CAST(:%1 AS VARCHAR(250))").arg(parametro);
}

// Names from Tabelas and conditions built by the callers make up the text; what the user typed
// travels as parameters. Being joined with AND, all conditions must hold.
QString selecao(const Tabela &t, const QStringList &condicoes)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
        .arg(QLatin1String(t.nome), condicoes.join(QStringLiteral(" AND ")), QLatin1String(t.ordem));
}

}  // namespace

// The Delphi mask has up to three fields split by ';': the mask, a save-literals flag that is
// ignored here, and the blank character. "9999.99.99.99;1;_" becomes "0000.00.00.00;_", since 9
// and 0 trade meanings between the two notations.
QString MascaraQt(const QString &mascaraDelphi)
{
    const QStringList partes = mascaraDelphi.split(u';');
    QString mascara;
    bool literal = false;
    for (const QChar c : partes.value(0)) {
        // Tested before the switch, so an escaped mask letter stays a plain character: "\9" comes
        // out as "\9", not as "0". A backslash at the very end adds nothing.
        if (literal) {
            mascara += u'\\';
            mascara += c;
            literal = false;
            continue;
        }
        switch (c.unicode()) {
        case u'\\': literal = true; break;
        case u'9': mascara += u'0'; break;   // optional digit
        case u'0': mascara += u'9'; break;   // required digit
        case u'#': mascara += u'#'; break;
        case u'L': mascara += u'A'; break;   // required letter
        case u'l': mascara += u'a'; break;
        case u'A': mascara += u'N'; break;   // required letter or digit
        case u'a': mascara += u'n'; break;
        case u'C': mascara += u'X'; break;   // required character
        case u'c': mascara += u'x'; break;
        case u'>': case u'<': mascara += c; break;
        case u'!': break;                    // Delphi's blank trimming: Qt has none
        default:
            // Any other character is a literal; escape those Qt would read as a mask.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\{}[]").contains(c)) mascara += u'\\';
            mascara += c;
        }
    }
    const QString branco = partes.value(2);
    return mascara + u';' + (branco.isEmpty() ? QStringLiteral("_") : branco.left(1));
}

const Tabela *PesquisaClassificacao::tabela(int tag)
{
    const int n = int(std::size(Tabelas));
    return tag >= 1 && tag <= n ? &Tabelas[tag - 1] : nullptr;
}

// Each part of the code becomes a prefix pattern on its column. With tag 3 and "02____", PODER
// gets "02%", while ORGAO and UNIDADE get "__%", which matches a value of two or more characters.
// A code too short to reach a part leaves that part as "%".
ConsultaParametrizada PesquisaClassificacao::PorCodigo(int tag, const QString &codigoDigitado)
{
    const Tabela &t = tabelaDe(tag);
    // An untyped position matches any one character.
    QString codigo = codigoDigitado;
    // Done before trimming: a leading space becomes a wildcard and keeps its position, whereas
    // trimming first would shift the later parts to the left.
    codigo.replace(u' ', u'_');
    codigo = codigo.trimmed();
    ConsultaParametrizada c;
    QStringList condicoes;
    for (const Parte &p : t.partes) {
        const QString parte = p.fim == 0 ? codigo : codigo.mid(p.inicio - 1, p.fim - p.inicio + 1);
        const QString nome = QString::fromLatin1(p.coluna).toUpper();
        condicoes << QStringLiteral("%1 LIKE %2").arg(QLatin1String(p.coluna), padraoLike(nome));
        c.parametros.emplace_back(nome, parte + u'%');
    }
    c.sql = selecao(t, condicoes);
    return c;
}

// Each pattern from TermosPesquisa adds one condition, and a row must meet them all. Just the
// column is upper-cased here, so a pattern has to arrive in upper case to match letters.
ConsultaParametrizada PesquisaClassificacao::PorDescricao(int tag, const QString &texto)
{
    const Tabela &t = tabelaDe(tag);
    ConsultaParametrizada c;
    QStringList condicoes;
    for (const QString &padrao : TermosPesquisa(texto)) {
        const QString nome = QStringLiteral("TERMO%1").arg(c.parametros.size() + 1);
        condicoes << QStringLiteral("(UPPER(NOME) LIKE %1)").arg(padraoLike(nome));
        c.parametros.emplace_back(nome, padrao);
    }
    c.sql = selecao(t, condicoes);
    return c;
}

// ---- The window ----------------------------------------------------------------------------

TFrmLocalizadespesa::TFrmLocalizadespesa(Tdm &dm, QWidget *dono) : QDialog(dono), dspLocaliza(dm.Conexao)
{
    setObjectName(QStringLiteral("FrmLocalizadespesa"));
    setWindowTitle(QStringLiteral("Localizar..."));
    // The provider is given no query, so the SQL must come from the dataset's command text; this
    // permits it.
    dspLocaliza.SetAllowCommandText(true);
    cdsLocaliza.SetProvider(&dspLocaliza);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("LOCALIZAR POR..."), this));
    auto *caixas = new QHBoxLayout;
    editcodigo = new QLineEdit(this);
    editcodigo->setObjectName(QStringLiteral("editcodigo"));
    editcodigo->setToolTip(QStringLiteral("Codigo"));
    Editnome = new QLineEdit(this);
    Editnome->setObjectName(QStringLiteral("Editnome"));
    Editnome->setToolTip(QStringLiteral(u"Descrição"));
    caixas->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    caixas->addWidget(editcodigo);
    caixas->addWidget(new QLabel(QStringLiteral("OU"), this));
    caixas->addWidget(new QLabel(QStringLiteral(u"Descrição"), this));
    caixas->addWidget(Editnome, 1);
    layout->addLayout(caixas);
    DefineMascara(QStringLiteral("9999.99.99.99;1;_"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new DataSetGridModel(cdsLocaliza, this);
    m_modelo->SetReadOnly(true);
    // The list shows every column of the chosen table, under the user's words.
    static const std::pair<const char *, const char *> TitulosPesquisa[] = {
        {"PODER", "Poder"},         {"ORGAO", "Órgão"},           {"UNIDADE", "Unidade"},
        {"CODLO", "Código"},        {"FUNCAO", "Função"},         {"SUBFUNCAO", "Subfunção"},
        {"PROGRAMA", "Programa"},   {"PROJATIV", "Projeto/Atividade"}, {"ACAO", "Ação"},
        {"CATEGORIA", "Categoria"}, {"GRUPO", "Grupo"},           {"MODALIDADE", "Modalidade"},
        {"ELEMENTO", "Elemento"},   {"DESDOBRO", "Desdobramento"}, {"CATEC", "Código"},
        {"NOME", "Descrição"},      {"EMPRESA", "Entidade"},      {"CODAUDESP", "Código AUDESP"},
    };
    for (const auto &[campo, titulo] : TitulosPesquisa)
        m_modelo->Column(QString::fromLatin1(campo)).title = QString::fromUtf8(titulo);
    ShowInView(*DBGrid1, *m_modelo);
    FollowCurrentRecord(*DBGrid1, *m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    connect(m_modelo, &DataSetGridModel::errorOccurred, this, &TFrmLocalizadespesa::mostraErro);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmLocalizadespesa::OrdenaPor);

    auto *botoes = new QHBoxLayout;
    auto navega = [this, botoes](const char *nome, const QString &texto, void (ClientDataSet::*passo)()) {
        QPushButton *b = BotaoLinha(this, botoes, QLatin1String(nome), texto);
        // The slot outlives the constructor, so it copies the member pointer. Until a search or an
        // initial query has opened the dataset, a click does nothing.
        connect(b, &QPushButton::clicked, this, [this, passo] {
            if (cdsLocaliza.Active()) (cdsLocaliza.*passo)();
        });
        return b;
    };
    BtnPrimeiro = navega("BtnPrimeiro", QStringLiteral("|<"), &ClientDataSet::First);
    BtnAnterior = navega("BtnAnterior", QStringLiteral("<"), &ClientDataSet::Prior);
    BtnProximo = navega("BtnProximo", QStringLiteral(">"), &ClientDataSet::Next);
    BtnUltimo = navega("BtnUltimo", QStringLiteral(">|"), &ClientDataSet::Last);
    botoes->addStretch();
    BtnOk = BotaoLinha(this, botoes, QStringLiteral("BtnOk"), QStringLiteral("&Ok"));
    BtnCancela = BotaoLinha(this, botoes, QStringLiteral("BtnCancela"), QStringLiteral("&Cancela"));
    layout->addLayout(botoes);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget *w : {static_cast<QWidget *>(editcodigo), static_cast<QWidget *>(Editnome),
                       static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);
    resize(640, 420);
}

TFrmLocalizadespesa::~TFrmLocalizadespesa()
{
    // The grid lets go of the dataset before the dataset goes.
    DBGrid1->setModel(nullptr);
    // As a child of the window the model would otherwise be deleted by the QObject base, after the
    // member cdsLocaliza is already destroyed.
    delete m_modelo;
}

void TFrmLocalizadespesa::DefineMascara(const QString &mascaraDelphi) { editcodigo->setInputMask(MascaraQt(mascaraDelphi)); }

// Ok and Enter in the list accept without looking for a row, so the opener can ask here whether
// there is one to read.
bool TFrmLocalizadespesa::TemLinha() const
{
    auto &cds = const_cast<ClientDataSet &>(cdsLocaliza);
    return cds.Active() && !cds.IsEmpty();
}

void TFrmLocalizadespesa::mostraErro(const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); }

void TFrmLocalizadespesa::abre(const ConsultaParametrizada &consulta)
{
    cdsLocaliza.Close();
    cdsLocaliza.SetCommandText(consulta.sql);
    // The two searches use different names (PODER, ORGAO or TERMO1, TERMO2), so those of the last
    // query must not remain.
    cdsLocaliza.Params().Clear();
    for (const auto &[nome, valor] : consulta.parametros) cdsLocaliza.Params().CreateParam(nome).SetValue(valor);
    try {
        cdsLocaliza.Open();
    } catch (const db::DbError &e) {
        mostraErro(e.message());
    } catch (const ErroAplicacao &e) {
        mostraErro(e.mensagem());
    }
}

void TFrmLocalizadespesa::ProcuraCodigo()
{
    try {
        // The text as shown: untyped positions keep their place ("02____").
        const ConsultaParametrizada c = PesquisaClassificacao::PorCodigo(Tag, editcodigo->displayText());
        // Clearing the box from code starts no second search, because searches hang on key
        // releases, not on text changes.
        Editnome->clear();
        abre(c);
    } catch (const ErroAplicacao &e) {
        mostraErro(e.mensagem());
    }
}

void TFrmLocalizadespesa::ProcuraDescricao()
{
    try {
        const ConsultaParametrizada c = PesquisaClassificacao::PorDescricao(Tag, Editnome->text());
        editcodigo->clear();
        abre(c);
    } catch (const ErroAplicacao &e) {
        mostraErro(e.mensagem());
    }
}

// A click on a column header sorts by its field and returns to the first record; a column without
// a field, or a closed dataset, is ignored.
void TFrmLocalizadespesa::OrdenaPor(int coluna)
{
    const Field *campo = m_modelo->FieldAt(coluna);
    if (!campo || !cdsLocaliza.Active()) return;
    cdsLocaliza.SetIndexFieldNames(campo->FieldName());
    cdsLocaliza.First();
}

// Opens the query left in the command text before showing, if there is one. A dataset already open
// is left alone, so showing the window again keeps the current result.
void TFrmLocalizadespesa::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The opener's initial list.
    if (cdsLocaliza.Active() || cdsLocaliza.CommandText().isEmpty()) return;
    try {
        cdsLocaliza.Open();
    } catch (const db::DbError &e) {
        mostraErro(e.message());
    }
}

// Presses handle Enter; releases start the searches, because at a press the box does not yet hold
// the new character.
bool TFrmLocalizadespesa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyRelease && evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (evento->type() == QEvent::KeyPress) {
        if (!enter) return QDialog::eventFilter(objeto, evento);
        // Enter in a box goes to the list; in the list it is OK.
        if (objeto == DBGrid1) accept();
        else DBGrid1->setFocus();
        // Consumed, so QDialog does not also treat Enter as a click on its default button.
        return true;
    }
    // The release that follows Enter must not search, and a key held down searches once, when it
    // is let go, not at each repeat.
    if (!enter && !tecla->isAutoRepeat()) {
        if (objeto == editcodigo) ProcuraCodigo();
        else if (objeto == Editnome) ProcuraDescricao();
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace q582
