/*
 * Loads and saves five yes/no report options, each held in its own column of one of two database
 * tables. A single constant table gives the SQL its table, column and stored values and the window
 * its labels, and the option's number indexes it, the option array and the check boxes alike. The
 * dialog loads the options the first time it is shown and writes them back only on OK, closing
 * once the save has been committed. Database errors travel up as exceptions to the dialog, which
 * reports them and stays open.
 */
#include "shell/paramedu.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/BaseDados.h"
#include "shell/TratadorErros.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace q582 {

namespace {

// The rows must stand in the order of the Opcao enum, which indexes them. A new option needs an
// enum value and a row here, and the loops then pick it up; one in a further table also needs a
// place in the list of tables that Grava fills when empty.
const ParamEdu::Definicao Definicoes[ParamEdu::NumOpcoes] = {
    {"PARAMEDU", "RD", "T", "F", u"Mostrar Empenhos de Reserva de Dotação ?"},
    {"PARAMORC", "EMPENHADOSTN", "S", "N", u"Considerar o Empenhado como Liquidado no Mês 12 ?"},
    {"PARAMORC", "EMPENHADOSPR", "S", "N", u"Considerar o Empenhado como Liquidado ? (TCE-PR)"},
    {"PARAMORC", "ANX_DP_ELEMENTO_34", "S", "N", u"Desconsiderar o Elemento \"3.3__.34%\" da Despesa com Pessoal ? "},
    {"PARAMORC", "EXPORTLRF", "S", "N", u"Exportar Arquivos de Incorporação [ Layout COP  - LRF ] "},
};

}  // namespace

// Both members are references, so the data module must outlive this object.
ParamEdu::ParamEdu(Tdm &dm) : m_dm(dm), m_conexao(dm.Conexao) {}

// There is no range check: NumOpcoes is the count, not an option to pass here.
const ParamEdu::Definicao &ParamEdu::definicao(Opcao opcao) { return Definicoes[opcao]; }

ParamEdu::Opcoes ParamEdu::Le() const
{
    Opcoes opcoes{};
    for (int i = 0; i < NumOpcoes; ++i) {
        const Definicao &d = Definicoes[i];
        // Table and column are this file's constants; only values travel as parameters.
        // The tables keep one row; their key is the suite's, so the first row is read.
        db::Query q(m_conexao, QStringLiteral("SELECT FIRST 1 %1 FROM %2")
                                   .arg(QLatin1String(d.coluna), QLatin1String(d.tabela)));
        q.open();
        // eof() is tested first, so no value is read from an empty table. Trimming drops the
        // blanks that pad a fixed-width column: "S  " counts as "S". Whatever differs from the yes
        // value, lower case included, reads as unchecked.
        opcoes[i] = !q.eof() && q.value(0).toString().trimmed() == QLatin1String(d.sim);
        q.close();
    }
    return opcoes;
}

void ParamEdu::Grava(const Opcoes &opcoes)
{
    // Declared outside the try so that the handler can still ask it whether there is something to
    // roll back.
    db::Transaction t(m_conexao);
    t.start();
    try {
        // An empty table would take the updates without a word and keep nothing: it gets
        // its row first, through the option's own column. A key column ID, where the
        // database has one (the demo's tables do, a suite's may not), gets 1.
        for (const Opcao primeira : {ReservaDotacao, EmpenhadoStn}) {
            // One option stands for each table: ReservaDotacao for PARAMEDU, EmpenhadoStn for
            // PARAMORC.
            const Definicao &d = Definicoes[primeira];
            db::Query conta(m_conexao, t, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(d.tabela)));
            conta.open();
            const bool vazia = conta.value(0).toLongLong() == 0;
            conta.close();
            if (!vazia) continue;
            db::Query id(m_conexao, t, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                                      "RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = 'ID'"));
            // The catalogue is searched by value, and Firebird stores unquoted names in upper
            // case, so the table names in Definicoes have to be upper case for ID to be found.
            id.setParam(QStringLiteral("TABELA"), QString::fromLatin1(d.tabela));
            id.open();
            const bool temId = id.value(0).toLongLong() > 0;
            id.close();
            // For an empty PARAMORC with an ID column this gives "INSERT INTO PARAMORC (ID,
            // EMPENHADOSTN) VALUES (1, :VALOR)". The table's other options are filled in by the
            // updates below, in the same transaction.
            db::Query insere(m_conexao, t, QString::fromLatin1(temId ? "INSERT INTO %1 (ID, %2) VALUES (1, :VALOR)"
                                                                     : "INSERT INTO %1 (%2) VALUES (:VALOR)")
                                               .arg(QLatin1String(d.tabela), QLatin1String(d.coluna)));
            insere.setParam(QStringLiteral("VALOR"), QString::fromLatin1(opcoes[primeira] ? d.sim : d.nao));
            insere.execute();
        }
        for (int i = 0; i < NumOpcoes; ++i) {
            const Definicao &d = Definicoes[i];
            // There is no WHERE, so every row gets the value, including the first one that Le
            // reads. By now each table has at least one row, so no update passes without effect.
            db::Query q(m_conexao, t, QStringLiteral("update %1 set %2 = :VALOR")
                                          .arg(QLatin1String(d.tabela), QLatin1String(d.coluna)));
            q.setParam(QStringLiteral("VALOR"), QString::fromLatin1(opcoes[i] ? d.sim : d.nao));
            q.execute();
        }
        t.commit();
    } catch (...) {
        // An exception may arrive when the transaction is no longer active, and then there is
        // nothing to roll back. The rethrow lets OKClick report the error and keep the window
        // open.
        if (t.inTransaction()) t.rollback();
        throw;
    }
    // Reached only after a successful commit; a failed save leaves these copies as they were.
    m_dm.cdsParamEdu.Close();
    m_dm.cdsParamOrc.Close();
}

// ---- The window ----------------------------------------------------------------------------

TFrmParamEdu::TFrmParamEdu(Tdm &dm, QWidget *pai) : QDialog(pai), m_logica(dm)
{
    setObjectName(QStringLiteral("Frmparamedu"));
    setWindowTitle(QStringLiteral(u"Nos Relatórios ..."));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Row, caixas index and option share one number, while the object names count from 1:
    // ExportLrf is caixas[4] and "CheckBox5".
    for (int i = 0; i < ParamEdu::NumOpcoes; ++i) {
        auto *caixa = new QCheckBox(QStringLiteral("Sim"), this);
        caixa->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        connect(caixa, &QCheckBox::toggled, this, [caixa] { pinta(caixa); });
        caixas[i] = caixa;
        form->addRow(new QLabel(QString::fromUtf16(ParamEdu::definicao(ParamEdu::Opcao(i)).rotulo), this), caixa);
    }
    layout->addLayout(form);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BtnCancela->setObjectName(QStringLiteral("BtnCancela"));
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancela);
    layout->addLayout(botoes);
    // Goes to OKClick rather than straight to accept, because the dialog may close only if the
    // save succeeds.
    connect(BtnOK, &QPushButton::clicked, this, &TFrmParamEdu::OKClick);
    // Nothing is kept until "OK": cancelling simply leaves.
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

ParamEdu::Opcoes TFrmParamEdu::opcoes() const
{
    ParamEdu::Opcoes o{};
    for (int i = 0; i < ParamEdu::NumOpcoes; ++i) o[i] = caixas[i]->isChecked();
    return o;
}

// Makes the caption and colour follow the state of the box. It runs on every toggle and once per
// box after loading.
void TFrmParamEdu::pinta(QCheckBox *caixa)
{
    const bool sim = caixa->isChecked();
    caixa->setText(sim ? QStringLiteral("Sim") : QStringLiteral(u"Não"));
    caixa->setStyleSheet(sim ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

void TFrmParamEdu::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrada) return;
    // Set before the read, so showing the window again neither retries a failed load nor
    // overwrites choices not yet saved.
    m_mostrada = true;
    try {
        // All options are read before the first box is touched, so a database error cannot leave
        // the boxes half loaded.
        const ParamEdu::Opcoes o = m_logica.Le();
        for (int i = 0; i < ParamEdu::NumOpcoes; ++i) {
            caixas[i]->setChecked(o[i]);
            // setChecked emits toggled only on a change. A box that starts unchecked and loads a
            // "no" would otherwise keep its initial "Sim" caption.
            pinta(caixas[i]);
        }
    } catch (const db::DbError &e) {
        TrataErroBanco(e.message());
    }
}

void TFrmParamEdu::OKClick()
{
    try {
        // Grava returns only after its commit and throws otherwise, so accept is not reached when
        // the save fails.
        m_logica.Grava(opcoes());
        accept();
    } catch (const db::DbError &e) {
        // Rolled back; the window stays with what was chosen.
        TrataErroBanco(e.message());
    }
}

}  // namespace q582
