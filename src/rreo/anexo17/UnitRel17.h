#pragma once
// Annex XVII of the budget execution summary: the public-private partnerships. Nothing
// comes from the database: the user types every figure, totals included, into two grids
// kept in two files of the year's data folder, and "&Imprimir" saves them and previews
// the report (always in R$ 1; no PDF, portal, text file or workbook). `Anexo17` holds the
// two tables and the run; `TForm17` is its dialog ("Anexo 17", form name "Form17").
//
// "ANX17_PPP_ESP.XML": SEQ (1 to 17; the MS export finds the lines by it) TITULO
//   SALDO_INICIAL BIMESTRE ACUMULADA SALDO.
// "ANX17_PPP_DES.XML": SEQ (1 on every line) TITULO (the MS export finds the lines by
//   this text) COLUNA00 (the year before the exercise) .. COLUNA10 (the exercise + 9).
// Only seeding adds lines; the grids change values (and may delete a line).

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rreo/anexo17/RelatorioAnexo17.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

#include <QStringList>

#include <array>

class QTableView;

namespace q582 {

class DataSetGridModel;

class Anexo17 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoEspecificacao = "ANX17_PPP_ESP.XML";  // figures/Anexo17_PPP
    static constexpr const char *ArquivoDespesas = "ANX17_PPP_DES.XML";

    explicit Anexo17(Tdm &dm);

    ClientDataSet cdsXML_ESP{QStringLiteral("cdsXML_ESP")};
    ClientDataSet cdsXML_DES{QStringLiteral("cdsXML_DES")};
    report::ClientDataSetPipeline ppXML_ESP{QStringLiteral("ppXML_ESP"), cdsXML_ESP};
    report::ClientDataSetPipeline ppXML_DES{QStringLiteral("ppXML_DES"), cdsXML_DES};
    RelatorioAnexo17 relatorio{ppXML_ESP, ppXML_DES};

    // The titles of COLUNA00 .. COLUNA10: the year before the exercise to the exercise + 9.
    QStringList titulosAnos;

    static QString Caminho(const char *arquivo);
    // Creates a missing file and seeds an empty one, each table on its own (a missing
    // file never costs the other's figures).
    void CRIA_XML();
    void INSER_LINHA_ESP(int SEQ, const QString &TITULO, double INICIAL, double BIMESTRE, double ACUMULADO,
                         double SALDO);
    void INSER_LINHA_DESP(int SEQ, const QString &TITULO, const std::array<double, 11> &COL);

    // The frame's modes; the two tables loaded (created or seeded where needed); the
    // year titles.
    void FormShow() override;
    // Saves both tables, then (with a bimester) previews the report and sets the flag.
    void BtnImprimirClick() override;
    // The run itself: throws what fails; false when no bimester is chosen.
    bool Executa17();

protected:
    report::Report &Relatorio() override { return relatorio.Rel; }
    void ExecutaConstrutores(const PeriodoAnexo &) override {}

private:
    // Loads `arquivo` into `cds`; a file that cannot be read is put aside under a dated
    // name, the user told, and that table alone created again.
    void carrega(ClientDataSet &cds, const char *arquivo);
    void preparaCampos(ClientDataSet &cds);
    // One table of CRIA_XML: its file created when missing, loaded, seeded when empty.
    void criaTabela(ClientDataSet &cds);
};

class TForm17 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm17(Tdm &dm, QWidget *pai = nullptr);
    ~TForm17() override;

    Anexo17 &anexo() { return m_anexo; }

    QTableView *DBGrid1 = nullptr;  // "ESPECIFICAÇÃO"
    QTableView *DBGrid2 = nullptr;  // "DESPESAS DE PPP"

protected:
    void mostraProprio() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Anexo17 m_anexo;
    DataSetGridModel *m_modeloEsp = nullptr;
    DataSetGridModel *m_modeloDes = nullptr;
};

}  // namespace q582
