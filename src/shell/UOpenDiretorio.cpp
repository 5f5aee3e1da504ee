/*
 * Lets the user pick, create or delete a folder in a tree. Each change of the tree's current item
 * passes through Seleciona, which keeps the path with a closing separator, and the buttons then
 * act on that kept path. Only a successful Selecionar copies it to DiretorioSelecionado and closes
 * the window as accepted, so browsing alone does not alter the result.
 */
#include "shell/UOpenDiretorio.h"

#include "platform/Dialogo.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace q582 {

namespace {

const QString &CaminhoInvalido()
{
    static const QString texto = QStringLiteral(u"Diretório Selecionado Não Existe ou Caminho Inválido!");
    return texto;
}

bool existePasta(const QString &caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isDir();
}

}  // namespace

void SeletorDiretorio::Seleciona(const QString &pasta)
{
    // On Windows "C:/Dados" becomes "C:\Dados" and then "C:\Dados\", while the drive root "C:/"
    // already ends in a separator and gets no second one. NovaPasta relies on that ending, since
    // it joins the name directly.
    m_caminho = QDir::toNativeSeparators(pasta);
    if (!m_caminho.endsWith(u'\\') && !m_caminho.endsWith(u'/'))
        m_caminho += QDir::separator();
}

bool SeletorDiretorio::Selecionar()
{
    // With no folder given, Seleciona leaves a lone separator. On Windows "\" names the root of
    // the current drive and would pass as an existing folder, so it is refused by itself.
    if (m_caminho == QLatin1String("\\") || !existePasta(m_caminho)) {
        MensagemDlg(CaminhoInvalido(), TipoDialogo::Aviso, BotaoOk);
        return false;
    }
    DiretorioSelecionado = m_caminho;
    return true;
}

void SeletorDiretorio::NovaPasta(const std::optional<QString> &nome)
{
    if (!nome) return;
    const QString nova = m_caminho + *nome;
    // True for a plain file as well, so a name already taken by a file is refused too.
    if (QFileInfo::exists(nova)) {
        MensagemDlg(QStringLiteral(u"Diretório Já Existe!"), TipoDialogo::Aviso, BotaoOk);
        return;
    }
    QDir().mkpath(nova);
}

void SeletorDiretorio::DeletarPasta()
{
    if (!existePasta(m_caminho)) {
        MensagemDlg(CaminhoInvalido(), TipoDialogo::Aviso, BotaoOk);
        return;
    }
    QDir().rmdir(m_caminho);  // a folder that is not empty stays, without a word
}

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral(u"Selecione o Diretório"));
    setModal(true);
    resize(480, 420);

    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_modelo->setRootPath(QString());
    m_arvore = new QTreeView(this);
    m_arvore->setModel(m_modelo);
    for (int c = 1; c < m_modelo->columnCount(); ++c) m_arvore->hideColumn(c);
    m_arvore->header()->hide();
    m_status = new QLabel(this);
    m_status->setFrameShape(QFrame::StyledPanel);

    auto *selecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    auto *novaPasta = new QPushButton(QStringLiteral("Nova Pasta"), this);
    auto *deletar = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    auto *botoes = new QHBoxLayout;
    for (auto *b : {selecionar, novaPasta, deletar, sair}) botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_arvore, 1);
    layout->addLayout(botoes);
    layout->addWidget(m_status);

    // The selection model is created by setModel, so this connection has to come after it.
    connect(m_arvore->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                m_seletor.Seleciona(m_modelo->filePath(atual));
                atualizaStatus();
            });
    connect(selecionar, &QPushButton::clicked, this, [this] {
        if (m_seletor.Selecionar()) accept();
    });
    connect(sair, &QPushButton::clicked, this, [this] {
        m_seletor.Sair();
        reject();
    });
    connect(novaPasta, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString nome = QInputDialog::getText(this, QStringLiteral("Nova Pasta"),
                                                   QStringLiteral("Digite o Nome:"), QLineEdit::Normal,
                                                   QStringLiteral("Nova Pasta"), &ok);
        // Cancelling and confirming an empty text both give an empty string; ok tells them apart,
        // and only a cancel becomes nullopt.
        m_seletor.NovaPasta(ok ? std::optional<QString>(nome) : std::nullopt);
        atualizaStatus();
    });
    connect(deletar, &QPushButton::clicked, this, [this] {
        m_seletor.DeletarPasta();
        atualizaStatus();
    });
}

void TfrmOpenDiretorio::atualizaStatus()
{
    m_status->setText(m_seletor.CaminhoAtual());
}

}  // namespace q582
