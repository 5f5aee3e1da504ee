#pragma once
// The short list lookups: a read-only list over one query, ordered by a click on a
// column title, "&Ok" (the button, Enter or a double-click on a row) takes the current
// row and "&Cancela" (or Escape) leaves. The list is read again each time the dialog is
// shown.
//
//   TFrmPesquisaEmpresa        the main window's entity choice, with the notice on the
//                              chamber ("Selecione a Entidade");
//   TFrmPesquisaEmpresaRestos  the unpaid-commitment print's entity choice;
//   TFLocalizaEmpGrupo         the unpaid-commitment print's choice of entity group.

#include <QDialog>
#include <QString>

class QTableWidget;

namespace q582 {

namespace db { class Connection; }

class ListaPesquisa : public QDialog {
    Q_OBJECT
public:
    // The chosen row's column `coluna`; empty when there is none.
    QString celula(int coluna) const;
    QTableWidget *lista() const { return m_lista; }
    // Reads the list again (first row current).
    void carrega();

protected:
    // `sql` lists the columns titled `titulos`; `aviso` (optional) is shown under the list.
    ListaPesquisa(db::Connection &conexao, const QString &nomeForm, const QString &titulo, const QString &sql,
                  const QStringList &titulos, const QString &aviso, QWidget *dono);
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::Connection &m_conexao;
    QString m_sql;
    QTableWidget *m_lista;
};

class TFrmPesquisaEmpresa : public ListaPesquisa {
    Q_OBJECT
public:
    // Lists the entities of `conexao` at once.
    explicit TFrmPesquisaEmpresa(db::Connection &conexao, QWidget *dono = nullptr);

    QString empresa() const { return celula(0); }
    QString nome() const { return celula(1); }

protected:
    TFrmPesquisaEmpresa(db::Connection &conexao, const QString &nomeForm, const QString &aviso, QWidget *dono);
};

class TFrmPesquisaEmpresaRestos : public TFrmPesquisaEmpresa {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresaRestos(db::Connection &conexao, QWidget *dono = nullptr);
};

class TFLocalizaEmpGrupo : public ListaPesquisa {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(db::Connection &conexao, QWidget *dono = nullptr);

    QString grupo() const { return celula(0); }
    QString descricao() const { return celula(1); }
};

}  // namespace q582
