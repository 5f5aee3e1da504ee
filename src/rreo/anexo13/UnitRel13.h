#pragma once
// Annex XIII of the budget execution summary: the actuarial projection of the own
// pension regime, typed in by the user for 75 exercises. `Anexo13` keeps the typed table
// and runs the print run on the annex window frame; `TForm13` is its dialog ("Anexo
// XIII", form name "Form13") with the typing panel "Parâmetros".
//
// "ANX13_RREO_Q392.XML" (data folder): the typed table, one row per exercise from the
// year before the exercise to 73 years after it: ANO RECEITA DESPESA SALDO RESULTADO
// (RESULTADO = RECEITA - DESPESA, written whenever the panel saves the table), in R$ 1.
// Only closing the panel writes it; a print run never does. The simplified summary
// reads it.
// Copies left by a print run, same fields: "ANX13_RREO.XML" in the run's unit (every
// run), "ANX13_RREO_MS.XML" in R$ 1 (when "Exportar arquivo LRF MS" is checked),
// "ANX13_RREO_SIGAP.XML" in R$ 1 (SIGAP runs).

#include "figures/Anexo13_Q392.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rreo/anexo13/RelatorioAnexo13.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

#include <QDate>

class QDateEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace q582 {

class DataSetGridModel;

class Anexo13 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoTabela = "ANX13_RREO_Q392.XML";
    static constexpr const char *ArquivoRelatorio = "ANX13_RREO.XML";
    static constexpr const char *ArquivoMS = "ANX13_RREO_MS.XML";
    static constexpr const char *ArquivoSigap = "ANX13_RREO_SIGAP.XML";
    static constexpr int Exercicios = Anexo13_Q392::Exercicios;

    explicit Anexo13(Tdm &dm);

    // The typed table the grid edits; RESULTADO is computed as each row is posted. Never
    // tied to its file: closing it writes nothing.
    ClientDataSet cdsAnx13{QStringLiteral("cdsAnx13")};
    // What the report prints and "ANX13_RREO.XML" holds: a copy in the run's unit.
    ClientDataSet cdsRelatorio{QStringLiteral("cdsRelatorio")};
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsRelatorio};
    RelatorioAnexo13 relatorio{ppDBPipeline1};

    QDate EvDateEdit1;            // date of the actuarial valuation
    bool painelAberto = false;    // the typing panel shows
    bool botoesHabilitados = true;  // "&Imprimir" and "Fechar" (disabled while typing)

    // The typed table's file in the year's data folder.
    static QString CaminhoTabela();
    // The typed table's store (figures/Anexo13_Q392).
    static void Cria_Tabela_Anx13_Q392(ClientDataSet &Q, const QString &Dir) { Anexo13_Q392::Cria_Tabela_Anx13_Q392(Q, Dir); }
    static void Incluir_Anx13(ClientDataSet &Q, int ANO) { Anexo13_Q392::Incluir_Anx13(Q, ANO); }
    void Incluir_Anx13_Rel(int ANO) { Incluir_Anx13(cdsAnx13, ANO); }

    // On creation: the typed table created and seeded from the year before when missing.
    void CriaTabelaDigitada();
    // The frame's modes, then the valuation date := today.
    void FormShow() override;
    // "Parâmetros": opens the panel on the typed table (seeding the missing years) or
    // closes it, writing the table. False when nothing changed (no period chosen).
    bool BitBtn1Click();
    // Closing the window: the typed table is let go without being written.
    void FormClose();

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    PeriodoAnexo CalculaPeriodo(int ano) const override;
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    // Reads the typed table and makes the report's copy in the run's unit.
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void ArquivosSigap(const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;
    void ArquivoDadosMS(const PeriodoAnexo &periodo) override;

private:
    int anoExercicio();
    // Loads the typed table into cdsAnx13. A file that cannot be read is put aside under a
    // dated name, the user told both names, and a seeded table takes its place.
    void CarregaTabela();
    // The typed table in `destino` (RESULTADO stored), amounts divided by `divisor`.
    void Copia(ClientDataSet &destino, int divisor);
    void GravaCopia(const QString &nome, int divisor);
};

class TForm13 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm13(Tdm &dm, QWidget *pai = nullptr);
    ~TForm13() override;

    Anexo13 &anexo() { return m_anexo; }

    QDateEdit *EvDateEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;  // "Parâmetros"
    QWidget *Panel4 = nullptr;
    QTableView *DBGrid = nullptr;

    void BitBtn1Click();
    // Escape does what "Fechar" does: nothing while the panel is open.
    void reject() override;
    // Read-only year, editable amounts; the year and result columns in blue.
    void AcertaGrid();

protected:
    void mostraProprio() override;
    void leProprio() override;
    void closeEvent(QCloseEvent *evento) override;

private:
    Anexo13 m_anexo;
    DataSetGridModel *m_modelo = nullptr;
};

}  // namespace q582
