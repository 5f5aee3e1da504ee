#pragma once
// The module's report options ("Nos Relatórios ...", form name "Frmparamedu"): five
// yes/no switches kept in PARAMEDU (RD, 'T'/'F') and PARAMORC ('S'/'N'), which the
// report windows and builders read.
//
// `ParamEdu` reads and saves them without a window (tests drive it); `TFrmParamEdu`
// shows one check box per option. A save runs in one transaction and gives a table with
// no row its row first, so that an option is never reported saved when nothing was
// written.
//
//   ParamEdu p(dm);
//   auto o = p.Le();  o[ParamEdu::ExportLrf] = true;  p.Grava(o);

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QPushButton;

namespace q582 {

namespace db { class Connection; }
class Tdm;

class ParamEdu {
public:
    // The options in the order of the window and of the save.
    enum Opcao { ReservaDotacao, EmpenhadoStn, EmpenhadoPr, Elemento34, ExportLrf, NumOpcoes };
    using Opcoes = std::array<bool, NumOpcoes>;

    struct Definicao {
        const char *tabela;
        const char *coluna;
        const char *sim;  // the value stored when checked
        const char *nao;  // ... and when not
        const char16_t *rotulo;
    };
    static const Definicao &definicao(Opcao opcao);

    explicit ParamEdu(Tdm &dm);

    // The stored options; a missing row or a null column reads as unchecked.
    Opcoes Le() const;
    // Saves every option in one transaction: a table without a row gets a row first;
    // on failure everything is rolled back and the database error is thrown. After the
    // commit the data module's copies are closed, so their readers see the new values.
    void Grava(const Opcoes &opcoes);

private:
    Tdm &m_dm;
    db::Connection &m_conexao;
};

class TFrmParamEdu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamEdu(Tdm &dm, QWidget *pai = nullptr);

    std::array<QCheckBox *, ParamEdu::NumOpcoes> caixas{};
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancela = nullptr;

    ParamEdu::Opcoes opcoes() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void OKClick();
    static void pinta(QCheckBox *caixa);

    ParamEdu m_logica;
    bool m_mostrada = false;
};

}  // namespace q582
