#pragma once
// Checks the debt, guarantee and credit-operation windows share: a chamber chosen in the
// main window with the state PI layout, and a print on the audit court's chart when its
// ledger is missing.
#include "platform/db/Query.h"
#include "platform/report/ReportModel.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "shell/BaseDados.h"
#include "shell/EstadoExecucao.h"
#include "shell/UAnexoimprime.h"
#include "support/DialogoRoteiro.h"

#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace q582::teste {

// A state MA entity whose workbook `planilha` has the sheet `aba`: the RGF print dialog
// that holds the workbook's path (keep it while the window runs) and the user's answers,
// export to the workbook and do not open it.
inline std::unique_ptr<TFrmImprimeGF> PreparaPlanilhaMA(Tdm &dm, DialogoRoteiro &dialogos, const QString &planilha,
                                                        const QString &aba)
{
    db::Query(dm.Conexao, QStringLiteral("UPDATE CADCLI SET EST = 'MA'")).execute();
    GravaPastaTrabalho(planilha, aba);
    auto dialogo = std::make_unique<TFrmImprimeGF>(dm, FamiliaRGF());
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    return dialogo;
}

// The chamber heads the report and the run is the chamber's; the PI region shows
// `referencia`.
inline void ConfereCamaraEReferenciaPI(report::Report &r, const EstadoExecucao &estado, const QString &referencia)
{
    EXPECT_TRUE(estado.MODO_CAMARA);
    EXPECT_EQ(r.component(QStringLiteral("cli1")).caption, QStringLiteral("CAMARA MUNICIPAL"));
    EXPECT_TRUE(r.component(QStringLiteral("ppR1")).visible);
    EXPECT_EQ(r.component(QStringLiteral("PERI1")).caption, referencia);
}

// A print without the court's ledger: the first message names the table and no PDF is
// made.
inline void ConfereErroDoRazaoDoTribunal(const DialogoRoteiro &dialogos, const QString &arquivoPdf)
{
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(dialogos.mostrados.front().texto.contains(QStringLiteral("CONDIA_TCE")))
        << dialogos.mostrados.front().texto.toStdString();
    EXPECT_TRUE(arquivoPdf.isEmpty());
}

// The second quadrimester printed without the court's ledger.
template <class Anexo>
void ImprimeSemRazaoDoTribunal(Anexo &anexo, const DialogoRoteiro &dialogos)
{
    anexo.FormCreate();
    anexo.FormShow();
    anexo.comboQChange(2);
    anexo.BtnImprimirClick();
    ConfereErroDoRazaoDoTribunal(dialogos, anexo.arquivoPdf());
}

}  // namespace q582::teste
