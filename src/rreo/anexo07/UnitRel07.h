#pragma once
// Annex VII of the budget execution summary: the primary result. `Anexo07` is the
// annex's print run on the shared protocol; `TForm07` its dialog ("Anexo VII").
//
// The run: the builder over the exercise's database, the annex data file
// "RREO_ANX07_462.XML" (the builder's lines as they came out, before any previous-year
// figure), the builder again over the previous exercise's database for the same months
// when it exists; then the typed-in store "ANX7_RP_Q168.XML": its line formulas, the
// fiscal goal and the previous year's typed months. The printed previous-year column of
// a line is the previous exercise's ACUMULADA of the same line plus the months typed in
// the store line that corresponds to it (MapaMesesDigitados), January to the period's
// last month. Typed figures and the goal are kept in reais and printed in the run's unit.
//
// It leaves the PDF "STN_RREO_ANX07" + bimester + ".PDF" and its portal entry
// ("RREO_ANX7", "Anexo 07 - Resultado Primário"), the MA staging file "Q780AX07MA.XML"
// (the goal as LINHA 70, then each line with a sheet row: B PREV_ATUAL, C PERIODO,
// D ACUMULADA, E the previous exercise's ACUMULADA) and its sheet
// "Anexo VII - Primário (E, DF, M)", the publication text file "AN07-560.TXT" and the
// export flag FazAnexoVII.

#include "platform/Currency.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo07/RelatorioAnexo7.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

#include <QString>

#include <utility>
#include <vector>

class QLineEdit;

namespace q582 {

// The store line (SEQ) whose typed months each annex line (ORDEM) receives. The store
// and the annex list the same lines in the same order under other numbers; annex lines
// 7, 8, 31, 32, 36, 37 and 165 have no store line.
const std::vector<std::pair<double, int>> &MapaMesesDigitados();

class Anexo07 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoDados = "RREO_ANX07_462.XML";
    // The goal's row on the state MA sheet (column E of row 72).
    static constexpr int LinhaMetaPlanilha = 70;

    explicit Anexo07(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    // ---- Datasets ----------------------------------------------------------------------------
    ClientDataSet cdsReceita{QStringLiteral("cdsReceita")};    // after a run: the revenue lines
    ClientDataSet cdsDespesa{QStringLiteral("cdsDespesa")};    // the expenditure lines (clone)
    ClientDataSet cdsDRP_Ant{QStringLiteral("cdsDRP_Ant")};    // the previous exercise's lines
    ClientDataSet cdsMetas{QStringLiteral("cdsMetas")};        // the goal panel's row (the store)
    ClientDataSet cdsMetaRelatorio{QStringLiteral("cdsMetaRelatorio")};  // NOCAT, VALOR01 in the unit
    report::ClientDataSetPipeline ppDBPipRec{QStringLiteral("ppDBPipRec"), cdsReceita};
    report::ClientDataSetPipeline ppDBPipDes{QStringLiteral("ppDBPipDes"), cdsDespesa};
    report::ClientDataSetPipeline ppDBPipMeta{QStringLiteral("ppDBPipMeta"), cdsMetaRelatorio};
    RelatorioAnexo7 relatorio{ppDBPipRec, ppDBPipDes, ppDBPipMeta};

    const ParametrosConstrutor &parametros() const { return m_par; }
    // The store file in the year's data folder.
    static QString ArquivoLoja();

    // ---- Goal panel ("Parâmetros") -----------------------------------------------------------
    bool Panel4Visivel = false;
    // Shows or hides the panel; shown, the goal row is loaded (the store is created
    // first when missing).
    void BitBtn1Click();
    // The goal as typed in the panel, in reais (the grid's edit of VALOR01).
    void DigitaMeta(Currency valor);
    // "Confirmar": keeps what was typed, in reais, and hides the panel.
    void BitBtn2Click();
    // "Fechar": drops what was typed and hides the panel.
    void BitBtn3Click();

    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void OpcoesConstrutores() override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void PreencheEstagio(ClientDataSet &cdsXML) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;

private:
    // The store work of a run, in this order.
    void CALCULADOS_FORMULA();
    void Metas();
    bool DRP_ExerAnt();
    // `usaLoja`: the store could be read (its typed months are added).
    void DRP_Calculo(const PeriodoAnexo &periodo, bool usaLoja);
    // The store cannot be read: the user is told and may set it aside.
    void LojaIlegivel();
    // The report's goal rows, none yet.
    void SemMeta();
    // Adds the typed months January to `ultimoMes` of the store to ACUM_ANTER.
    void mesesDigitados(int ultimoMes);
    void estagia(int linha, const std::vector<std::pair<QString, QVariant>> &valores);

    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_par;
    ParametrosConstrutor m_parAnt;
    bool m_rodouAnterior = false;
    // The MA staging rows of the run: LINHA and its B..E, in insertion order.
    std::vector<std::pair<int, std::vector<std::pair<QString, QVariant>>>> m_estagio;
};

class TForm07 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm07(Tdm &dm, QWidget *pai = nullptr);
    ~TForm07() override;

    Anexo07 &anexo() { return m_anexo; }

    QPushButton *BitBtn1 = nullptr;  // "Parâmetros"
    QWidget *Panel4 = nullptr;
    QLineEdit *DBGrid1 = nullptr;    // the goal, "Informe o Valor Para  Meta  Fiscal"
    QPushButton *BitBtn2 = nullptr;  // "Confirmar"
    QPushButton *BitBtn3 = nullptr;  // "Fechar"

protected:
    void mostraProprio() override;

private:
    Anexo07 m_anexo;
};

}  // namespace q582
