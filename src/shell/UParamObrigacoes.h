#pragma once
// The financial-obligation filters of the RGF cash-availability annex ("Filtros das
// Obrigações Financeiras", form name "FrmParamObrigacoes"): per chart of accounts
// ("SIAFI", the national one, or "QORA", the suite's), whether it is the one in use and
// its ledger-account masks ("FILTRA" to include, "NÃO FILTRA" to exclude), kept in
// "ANX5_RGF_OBRIGACOES.XML" in the year's data folder.
//
// `ObrigacoesFinanceiras` owns the file's structure and its defaults by state; the
// annex V builder opens the file through AbreOuCria as this window does, so both write
// the same defaults. `ParamObrigacoes` is the window's logic (tests drive it without a
// window); `TFrmParamObrigacoes` shows it.

#include "platform/dataset/ClientDataSet.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QRadioButton;
class QTableView;

namespace q582 {

class DataSetGridModel;
class Tdm;

class ObrigacoesFinanceiras {
public:
    static constexpr const char *Arquivo = "ANX5_RGF_OBRIGACOES.XML";

    // The states whose audit courts take the national chart: there "SIAFI" is in use and
    // the user is not offered the choice.
    static bool EstadoUsaSiafi(const QString &uf);

    // Gives `planos` its fields (tipoplano, Ativo, contas: TIPO, CONTA), closed, and makes
    // `contas` the nested dataset shown by `detalhe`.
    static void DefineCampos(ClientDataSet &planos, ClientDataSet &detalhe);
    // Replaces the contents of `planos` (opened) with the defaults of state `uf`.
    static void CriaPadrao(ClientDataSet &planos, ClientDataSet &detalhe, const QString &uf);
    // Loads `arquivo`; when missing, writes the defaults of `uf` to it first. A file
    // that cannot be read throws the data layer's error naming it, and stays as it is.
    static void AbreOuCria(ClientDataSet &planos, ClientDataSet &detalhe, const QString &arquivo, const QString &uf);
};

class ParamObrigacoes {
public:
    explicit ParamObrigacoes(Tdm &dm);

    ClientDataSet CdsPlanoC{QStringLiteral("CdsPlanoC")};
    ClientDataSet CdsDetalhe{QStringLiteral("CdsDetalhe")};

    QString arquivo() const;
    // Loads (or creates) the file for the reported entity's state and shows the plan in
    // use.
    void FormShow();
    // The radio group is offered (the state does not impose "SIAFI").
    bool EscolhaVisivel() const { return m_escolhaVisivel; }
    // The plan in use is "SIAFI" ("Plano SIAFI"), otherwise "QORA".
    bool PlanoSiafi();
    // "Plano SIAFI" (true) or "Plano QORA": marks that plan 'S' and the other 'N'.
    void EscolhePlano(bool siafi);
    // A new "FILTRA" mask of the plan in use, posted empty so the grid shows it for typing.
    void NovaMascara();
    // Posts a pending edit and saves both plans with their masks over the file; masks
    // left without an account are dropped (they would select nothing).
    void FormClose();

private:
    void filtraEmUso();

    Tdm &m_dm;
    bool m_escolhaVisivel = false;
};

class TFrmParamObrigacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamObrigacoes(Tdm &dm, QWidget *pai = nullptr);
    ~TFrmParamObrigacoes() override;

    ParamObrigacoes &logica() { return m_logica; }

    QGroupBox *RadioGroup1 = nullptr;  // "Tipo Plano"
    QRadioButton *RadioQora = nullptr;
    QRadioButton *RadioSiafi = nullptr;
    QTableView *DBGrid1 = nullptr;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraPlano();
    void mostraErro(const QString &mensagem);

    ParamObrigacoes m_logica;
    DataSetGridModel *m_modelo = nullptr;
    bool m_mostrada = false;
    bool m_carregada = false;
};

}  // namespace q582
