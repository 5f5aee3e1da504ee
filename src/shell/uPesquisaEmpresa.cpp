#include "shell/uPesquisaEmpresa.h"

#include "platform/CoresLista.h"
#include "platform/db/Query.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace q582 {

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(db::Connection &conexao, QWidget *dono)
    : QDialog(dono), m_lista(new QTableWidget(this))
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Selecione a Entidade"));
    // No close box: the user leaves through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_lista->setObjectName(QStringLiteral("DBGrid1"));
    m_lista->setColumnCount(2);
    m_lista->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setDefaultSectionSize(20);
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->setItemDelegate(new DelegadoCoresLista(m_lista));

    db::Query q(conexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME"));
    for (q.open(); !q.eof(); q.next()) {
        const int r = m_lista->rowCount();
        m_lista->insertRow(r);
        m_lista->setItem(r, 0, new QTableWidgetItem(q.value(0).toString()));
        m_lista->setItem(r, 1, new QTableWidgetItem(q.value(1).toString().trimmed()));
    }
    if (m_lista->rowCount() > 0) m_lista->selectRow(0);

    auto *aviso = new QLabel(QStringLiteral("Esse filtro só terá efeito caso a Entidade selecionada seja \r"
                                            "reconhecida como Câmara, ou sejo no cadastro de Entidades \r"
                                            "o tipo deve ser \"2\"")
                                 .replace(u'\r', u'\n'),
                             this);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnok"));
    botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btncancel"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_lista, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lista);
    layout->addWidget(aviso);
    layout->addWidget(botoes);
    resize(520, 360);
}

QString TFrmPesquisaEmpresa::celula(int coluna) const
{
    const int r = m_lista->currentRow();
    const QTableWidgetItem *item = r >= 0 ? m_lista->item(r, coluna) : nullptr;
    return item ? item->text() : QString();
}

QString TFrmPesquisaEmpresa::empresa() const { return celula(0); }
QString TFrmPesquisaEmpresa::nome() const { return celula(1); }

}  // namespace q582
