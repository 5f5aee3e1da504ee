#pragma once
// The folder picker `TfrmOpenDiretorio` ("Selecione o Diretório"): the modal window in
// which the user picks the folder of the publication text files. The print dialogs show
// it and read `DiretorioSelecionado()` afterwards: the chosen folder, ending with a
// separator, or empty when the user left with "Sair". Closing it with the close box
// leaves the value as it was before showing.
//
// The rules live in SeletorDiretorio so that tests drive them without a window; the
// window only feeds it the folder selected in its tree and the typed folder name.

#include <QDialog>
#include <QString>

#include <optional>

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace q582 {

class SeletorDiretorio {
public:
    // The folder selected in the tree becomes the current path, with a separator
    // appended when it ends with neither "\" nor "/".
    void Seleciona(const QString &pasta);
    const QString &CaminhoAtual() const { return m_caminho; }

    // "Selecionar": true (close the window) when the current path is an existing folder;
    // otherwise the invalid-path message and false.
    bool Selecionar();
    // "Sair": no folder chosen.
    void Sair() { DiretorioSelecionado.clear(); }
    // "Nova Pasta": creates current path + `nome` (and any missing parent) unless it
    // exists, which shows "Diretório Já Existe!". No name (the box was cancelled): nothing.
    void NovaPasta(const std::optional<QString> &nome);
    // "Deletar Pasta": removes the current folder when it exists (only an empty folder
    // goes; a failed removal says nothing); otherwise the invalid-path message.
    void DeletarPasta();

    QString DiretorioSelecionado;

private:
    QString m_caminho;
};

class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget *parent = nullptr);

    QString DiretorioSelecionado() const { return m_seletor.DiretorioSelecionado; }
    void SetDiretorioSelecionado(const QString &pasta) { m_seletor.DiretorioSelecionado = pasta; }
    SeletorDiretorio &Seletor() { return m_seletor; }

private:
    void atualizaStatus();

    SeletorDiretorio m_seletor;
    QFileSystemModel *m_modelo = nullptr;
    QTreeView *m_arvore = nullptr;
    QLabel *m_status = nullptr;
};

}  // namespace q582
