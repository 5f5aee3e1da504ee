#pragma once
// Checks the debt, guarantee and credit-operation windows share: a chamber chosen in the
// main window with the state PI layout, and a print on the audit court's chart when its
// ledger is missing.
#include "platform/report/ReportModel.h"
#include "shell/EstadoExecucao.h"
#include "support/DialogoRoteiro.h"

#include <QString>

#include <gtest/gtest.h>

namespace q582::teste {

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
