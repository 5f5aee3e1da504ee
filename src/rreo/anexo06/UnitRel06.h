#pragma once
// Annex VI of the budget execution summary: the nominal result. `Anexo06` is the annex's
// print run on the shared protocol: the builder TRREO_ANX6 with the pension link typed in
// the window, the annex data file, the three views of the builder's lines (debt, result,
// pension), the state MA staging rows and workbook cells, the SIGAP store of a SIGAP run,
// the typed fiscal goal of the nominal result, the publication text file "AN06-560.TXT"
// and the export flag FazAnexoVI. `TForm06` is its dialog ("Anexo VI").
//
// Opening modes (`Tag`): 0 interactive; 1 the SIGAP export (period fixed, MODO_SIGAP set
// by the opener); 2 the audit-court LRF batch (period and unit fixed, export mark set).
//
// Files in the year's data folder (XML data packets):
//   RREO_ANX06_462.XML   the builder's lines of the last run, all three groups: SEQ LINHAMA
//                        GRUPO TIPO NOME EXPORTAR EXER_ANT BIM_ANT BIM_ATUAL BIMESTRE
//                        UNIDADE LINHARN SIGAPLRF_RO, amounts in the run's unit (named in
//                        UNIDADE, with the bimester in BIMESTRE), indexed on SEQ
//   ANX6_METAFISCAL.XML  the fiscal goal typed by the user, in reais: NOME, VALOR (one row)
//   Q780AX06MA.XML       the state MA staging rows: LINHA C D E G SIGAPLRF_RO DESCRLRF_RO,
//                        and LINHA 29 with the goal in the run's unit
//   ANX6_RREO_SIGAP.XML  (SIGAP runs) the staging rows without the goal row

#include "platform/Currency.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo06/RelatorioAnexo6.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

class QLineEdit;
class QTableView;
class QWidget;

namespace q582 {

class DataSetGridModel;

class Anexo06 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoDados = "RREO_ANX06_462.XML";
    static constexpr const char *ArquivoMeta = "ANX6_METAFISCAL.XML";
    // Writes the goal store with its one row and the goal `valor` (0 until typed).
    static void CriaMeta(const QString &arquivo, Currency valor = {});
    static constexpr const char *ArquivoSigap = "ANX6_RREO_SIGAP.XML";
    static constexpr const char *ArquivoEstagioMA = "Q780AX06MA.XML";
    // The staging row of the fiscal goal.
    static constexpr int LinhaMeta = 29;

    explicit Anexo06(Tdm &dm);

    // ---- The window's own state ---------------------------------------------------------
    QString VINGRUPO;              // the pension scheme's resource-link group (3 characters)
    QString VINCODIGO;             // and its code
    bool PAINELVINCULOVisivel = true;  // exercises from 2006
    bool Panel4Visivel = false;        // the goal panel
    Progresso *progresso = &m_semProgresso;

    // ---- Handlers -------------------------------------------------------------------------
    // Batch settings, the link panel by the exercise (from 2006), the staging path, and
    // the goal store created when missing.
    void FormShow() override;
    // "Parâmetros": shows the goal panel (cdsMetas loaded from the store, created when
    // missing) or hides it.
    void BitBtn1Click();
    // "Confirmar": the goal as edited is saved to the store; the panel hides.
    void BitBtn2Click();
    // "Fechar": the edit is dropped; the store stays as it was; the panel hides.
    void BitBtn3Click();

    // The goal store: created with its one zero record when missing (nothing more);
    // otherwise read, its rows staged as LINHA 29 in the run's unit and, when `aviso`, a
    // zero goal announced. An unreadable store stops the run with its name, untouched.
    void ANX6_Meta_Fiscal(bool aviso);
    // The run's staging dataset, new and empty, saved to the staging file.
    void CRIA_XML_PLA();

    // The pension link pattern of the typed group and code: "%" appended to a short one.
    QString VinculoRpps() const;
    // The pension link pattern of a group and a code: "%" appended when shorter than 6;
    // empty when both are blank.
    static QString VinculoRpps(const QString &grupo, const QString &codigo);

    // ---- Datasets ---------------------------------------------------------------------------
    ClientDataSet cdsNominal{QStringLiteral("cdsNominal")};      // the builder's lines (view GRUPO=1)
    ClientDataSet cdsResult{QStringLiteral("cdsResult")};        // clone, GRUPO=2
    ClientDataSet cdsNominalPR{QStringLiteral("cdsNominalPR")};  // clone, GRUPO=3
    ClientDataSet cdsMetas{QStringLiteral("cdsMetas")};          // the goal store being edited
    ClientDataSet cdsMetaRelatorio{QStringLiteral("cdsMetaRelatorio")};  // the goal in the run's unit
    ClientDataSet cdsXMLPLA{QStringLiteral("cdsXMLPLA")};        // staging rows
    report::ClientDataSetPipeline ppDBNominal{QStringLiteral("ppDBNominal"), cdsNominal};
    report::ClientDataSetPipeline ppDBResult{QStringLiteral("ppDBResult"), cdsResult};
    report::ClientDataSetPipeline ppDBMetas{QStringLiteral("ppDBMetas"), cdsMetaRelatorio};
    report::ClientDataSetPipeline ppDBNominalPR{QStringLiteral("ppDBNominalPR"), cdsNominalPR};
    RelatorioAnexo6 relatorio{ppDBNominal, ppDBResult, ppDBMetas, ppDBNominalPR};

    const ParametrosConstrutor &parametros() const { return m_par; }
    // The goal of the last run in its unit.
    Currency metaNaUnidade() const { return m_meta; }

    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    QString arquivoNaPastaDados(const char *nome) const;
    void estagia(ClientDataSet &visao, int grupo);

    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_par;
    Currency m_meta;
    QString m_estagio;  // full path of the staging file
};

class TForm06 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm06(Tdm &dm, QWidget *pai = nullptr);
    ~TForm06() override;

    Anexo06 &anexo() { return m_anexo; }

    QWidget *PAINELVINCULO = nullptr;
    QLineEdit *VINGRUPO = nullptr;
    QLineEdit *VINCODIGO = nullptr;
    QPushButton *BitBtn1 = nullptr;  // "Parâmetros"
    QWidget *Panel4 = nullptr;       // the goal panel
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn2 = nullptr;  // "Confirmar"
    QPushButton *BitBtn3 = nullptr;  // "Fechar"

protected:
    void mostraProprio() override;
    void leProprio() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraMetas();

    Anexo06 m_anexo;
    DataSetGridModel *m_modeloMetas = nullptr;
};

}  // namespace q582
