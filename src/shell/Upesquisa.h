#pragma once
// The classification lookup ("Localizar...", TFrmLocalizadespesa): the opener picks
// the table through the dialog's Tag (1 TABPODER .. 13 TABCATEC), a code mask and the
// initial list; the user narrows the list by typing a code or words of the name, and OK
// leaves the chosen row current in cdsLocaliza.
//
// `PesquisaClassificacao` writes both searches without a window (tests drive it):
// typed code parts and name words travel as query parameters, never in the SQL text.
//
//   TFrmLocalizadespesa d(dm, this);
//   d.Tag = 3;
//   d.DefineMascara("999999;1;_");
//   d.cdsLocaliza.SetCommandText("SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,UNIDADE");
//   if (d.exec() == QDialog::Accepted && d.TemLinha()) codlo = d.cdsLocaliza.FieldByName("CODLO").AsString();

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetProvider.h"

#include <QDialog>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;

namespace q582 {

class DataSetGridModel;
class Tdm;

// A statement and the values of its parameters, in the order they were named.
struct ConsultaParametrizada {
    QString sql;
    std::vector<std::pair<QString, QVariant>> parametros;
};

// A Delphi edit mask ("9999.99.99.99;1;_": mask; keep literals; blank character) as a
// Qt input mask ("0000.00.00.00;_"): Delphi's 9 is an optional digit and 0 a required
// one, which Qt spells the other way round; letters and characters likewise.
QString MascaraQt(const QString &mascaraDelphi);

class PesquisaClassificacao {
public:
    // One column of the code search: the characters `inicio` (1-based) to `fim` of the
    // code box; fim 0 means the whole code.
    struct Parte {
        const char *coluna;
        int inicio;
        int fim;
    };
    struct Tabela {
        const char *nome;
        std::vector<Parte> partes;
        const char *ordem;
    };

    // The table of `tag` (1 to 13); null for any other.
    static const Tabela *tabela(int tag);

    // The rows whose columns start with the parts of `codigoDigitado` (the box's text,
    // untyped positions as blanks or "_", each matching any character). An unknown tag
    // throws ErroAplicacao.
    static ConsultaParametrizada PorCodigo(int tag, const QString &codigoDigitado);
    // The rows whose upper-cased NOME starts with the first ";" item of `texto` and
    // contains every further one.
    static ConsultaParametrizada PorDescricao(int tag, const QString &texto);
};

class TFrmLocalizadespesa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizadespesa(Tdm &dm, QWidget *dono = nullptr);
    ~TFrmLocalizadespesa() override;

    // Selects the table (see PesquisaClassificacao), set by the opener before showing.
    int Tag = 0;
    // The code box's mask, in the form the openers write it ("999999;1;_").
    void DefineMascara(const QString &mascaraDelphi);

    DataSetProvider dspLocaliza;
    ClientDataSet cdsLocaliza{QStringLiteral("cdsLocaliza")};
    // A row is current (OK without one returns nothing).
    bool TemLinha() const;

    QLineEdit *editcodigo = nullptr;
    QLineEdit *Editnome = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancela = nullptr;
    QPushButton *BtnPrimeiro = nullptr;
    QPushButton *BtnAnterior = nullptr;
    QPushButton *BtnProximo = nullptr;
    QPushButton *BtnUltimo = nullptr;

    // The two searches the boxes run as the user types (public for tests and openers).
    void ProcuraCodigo();
    void ProcuraDescricao();
    // Orders the list by the column's field and goes to its first row.
    void OrdenaPor(int coluna);

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abre(const ConsultaParametrizada &consulta);
    void mostraErro(const QString &mensagem);

    DataSetGridModel *m_modelo = nullptr;
};

}  // namespace q582
