#pragma once
// The net current revenue totals typed by hand ("Receita Corrente Líquida", form name
// "FrmparamRCL"): the rows of "ANX3_RCL_TOT.XML", one per exercise with the twelve-month
// RCL at the end of each bimester and the previous exercise's RCL, in reais. A chamber,
// or an executive without the previous year's data, cannot have annex III compute them.
//
// `ParamRCL` holds the window's logic (tests drive it without a window); `TfrmparamRCL`
// shows the file in an editable grid. The readers take the first row of a year, so a
// second row for a year that has one is refused.

#include "platform/dataset/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace q582 {

class DataSetGridModel;
class Tdm;

class ParamRCL {
public:
    explicit ParamRCL(Tdm &dm);

    ClientDataSet cdsRecCorLiq{QStringLiteral("cdsRecCorLiq")};

    QString arquivo() const;

    // Creates the totals file with its default rows when missing, then loads it.
    void FormShow();
    // Writes what was posted, then loads the file again in ascending years.
    void FormActivate();
    // "OK": posts a pending edit (a refused one stays open and throws).
    void OK();
    // "Fechar": drops a pending edit.
    void Fechar();
    // On closing: saves the file and closes the dataset.
    void FormClose();

private:
    void recusaAnoRepetido(ClientDataSet &ds);

    Tdm &m_dm;
};

class TfrmparamRCL : public QDialog {
    Q_OBJECT
public:
    explicit TfrmparamRCL(Tdm &dm, QWidget *pai = nullptr);
    ~TfrmparamRCL() override;

    ParamRCL &logica() { return m_logica; }

    QTableView *gridpesquisa = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnFechar = nullptr;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void OKClick();
    void mostraErro(const QString &mensagem);

    ParamRCL m_logica;
    DataSetGridModel *m_modelo = nullptr;
    bool m_mostrada = false;
};

}  // namespace q582
