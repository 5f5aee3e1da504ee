#pragma once
// The entity lookup of the main window's legislative-entity choice: the entities of
// TABEMPRESA by name; OK (the button, Enter or a double-click on a row) takes the
// current row, read back through empresa() and nome().

#include <QDialog>
#include <QString>

class QTableWidget;

namespace q582 {

namespace db { class Connection; }

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    // Lists the entities of `conexao` at once.
    TFrmPesquisaEmpresa(db::Connection &conexao, QWidget *dono = nullptr);

    // The chosen row; empty when there is none.
    QString empresa() const;
    QString nome() const;

    QTableWidget *lista() const { return m_lista; }

private:
    QString celula(int coluna) const;
    QTableWidget *m_lista;
};

}  // namespace q582
