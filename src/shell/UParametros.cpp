/*
 * Edits the three signature names, their offices and the flag that shows them, all held in one
 * database row. On the first show Le fills the boxes from row 1; Ok gathers them again through
 * digitadas and hands them to Grava, which writes the whole row in its own transaction. The boxes
 * are the only copy between reading and saving, and a failed save leaves them untouched.
 */
#include "shell/UParametros.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/BaseDados.h"
#include "shell/TratadorErros.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace q582 {

namespace {

// The columns are VARCHAR(80).
constexpr int TamanhoTexto = 80;

// A NULL column comes out as an empty text, and blanks around the value are dropped.
QString texto(const db::Query &q, const QString &coluna) { return q.value(coluna).toString().trimmed(); }

}  // namespace

Assinaturas ParamAssinaturas::Le() const
{
    Assinaturas a;
    db::Query q(m_dm.Conexao, QStringLiteral("SELECT NOME1, CARGO1, NOME2, CARGO2, NOME3, CARGO3, ASSINAR577 "
                                             "FROM PARAMRELATORIO WHERE ID = :ID"));
    q.setParam(QStringLiteral("ID"), 1);
    q.open();
    if (!q.eof()) {
        // The arrays count from 0 and the columns from 1, so i = 2 reads NOME3 and CARGO3.
        for (int i = 0; i < 3; ++i) {
            a.nome[i] = texto(q, QStringLiteral("NOME%1").arg(i + 1));
            a.cargo[i] = texto(q, QStringLiteral("CARGO%1").arg(i + 1));
        }
        // Anything but "S", NULL included, counts as not signing.
        a.assinar = texto(q, QStringLiteral("ASSINAR577")) == QLatin1String("S");
    }
    q.close();
    return a;
}

void ParamAssinaturas::Grava(const Assinaturas &a)
{
    db::Transaction t(m_dm.Conexao);
    t.start();
    try {
        // MATCHING (ID) makes the statement update row 1 when it exists and insert it otherwise,
        // so the first save needs no separate path. The query lives inside the try block, so it is
        // gone before a rollback runs.
        db::Query q(m_dm.Conexao, t,
                    QStringLiteral("UPDATE OR INSERT INTO PARAMRELATORIO "
                                   "(ID, NOME1, CARGO1, NOME2, CARGO2, NOME3, CARGO3, ASSINAR577) "
                                   "VALUES (:ID, :NOME1, :CARGO1, :NOME2, :CARGO2, :NOME3, :CARGO3, :ASSINAR577) "
                                   "MATCHING (ID)"));
        q.setParam(QStringLiteral("ID"), 1);
        for (int i = 0; i < 3; ++i) {
            q.setParam(QStringLiteral("NOME%1").arg(i + 1), a.nome[i]);
            q.setParam(QStringLiteral("CARGO%1").arg(i + 1), a.cargo[i]);
        }
        q.setParam(QStringLiteral("ASSINAR577"), a.assinar ? QStringLiteral("S") : QStringLiteral("N"));
        q.execute();
        t.commit();
    } catch (...) {
        // The check avoids rolling back a transaction that is no longer running; the rethrow hands
        // the error to OkClick.
        if (t.inTransaction()) t.rollback();
        throw;
    }
    // Reached only after a successful commit, so a failed save leaves cdsPARAM as it was.
    m_dm.cdsPARAM.Close();
}

// ---- The window ----------------------------------------------------------------------------

TfrmParamentros::TfrmParamentros(Tdm &dm, QWidget *pai) : QDialog(pai), m_logica(dm)
{
    setObjectName(QStringLiteral("frmParamentros"));
    setWindowTitle(QStringLiteral("Cadastro de Parametros"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral(u"Cadastro de Nomes e Cargos,  para o Módulo ."), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    layout->addWidget(titulo);

    static const char16_t *const RotulosNome[3] = {u"Nome da Primeira Assinatura:", u"Nome da Segunda Assinatura:",
                                                   u"Nome da Terceira Assinatura:"};
    static const char16_t *const RotulosCargo[3] = {u"Nome do Primeiro Cargo:", u"Nome do Segundo Cargo:",
                                                    u"Nome do Terceiro Cargo:"};
    auto *form = new QFormLayout;
    auto caixa = [this](const QString &nomeObjeto) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nomeObjeto);
        // A text longer than the column cannot be typed, so a save does not fail on its length.
        e->setMaxLength(TamanhoTexto);
        return e;
    };
    for (int i = 0; i < 3; ++i) {
        nome[i] = caixa(QStringLiteral("EditNome%1").arg(i + 1));
        cargo[i] = caixa(QStringLiteral("EditCargo%1").arg(i + 1));
        form->addRow(QString::fromUtf16(RotulosNome[i]), nome[i]);
        form->addRow(QString::fromUtf16(RotulosCargo[i]), cargo[i]);
    }
    layout->addLayout(form);
    CheckAssinar = new QCheckBox(QStringLiteral(u"Marque esse Opção para Mostrar Assinaturas nos Demonstrativos."), this);
    CheckAssinar->setObjectName(QStringLiteral("CheckAssinar"));
    layout->addWidget(CheckAssinar);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BtnCancela->setObjectName(QStringLiteral("BtnCancela"));
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    layout->addLayout(botoes);
    connect(BtnOk, &QPushButton::clicked, this, &TfrmParamentros::OkClick);
    // This button only closes: nothing is written before Ok, and what Ok has saved stays saved.
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

Assinaturas TfrmParamentros::digitadas() const
{
    Assinaturas a;
    for (int i = 0; i < 3; ++i) {
        // Trimmed as Le trims, so texts that were saved compare equal when read back.
        a.nome[i] = nome[i]->text().trimmed();
        a.cargo[i] = cargo[i]->text().trimmed();
    }
    a.assinar = CheckAssinar->isChecked();
    return a;
}

void TfrmParamentros::mostra(const Assinaturas &a)
{
    for (int i = 0; i < 3; ++i) {
        nome[i]->setText(a.nome[i]);
        cargo[i]->setText(a.cargo[i]);
    }
    CheckAssinar->setChecked(a.assinar);
}

void TfrmParamentros::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only the first show reads the row; showing the window again keeps what was typed.
    if (m_mostrada) return;
    m_mostrada = true;
    try {
        mostra(m_logica.Le());
    } catch (const db::DbError &e) {
        TrataErroBanco(e.message());
    }
}

void TfrmParamentros::OkClick()
{
    try {
        // A failing Grava throws before the label changes, so "Fechar" appears only once a save
        // has gone through; the button's action remains reject.
        m_logica.Grava(digitadas());
        // Saved: what is left is to leave, or to save again.
        BtnCancela->setText(QStringLiteral("Fechar"));
    } catch (const db::DbError &e) {
        // Rolled back; the window stays with what was typed.
        TrataErroBanco(e.message());
    }
}

}  // namespace q582
