#pragma once
// The print rows of RGF annex I ("ANX1_RGF_Q582_PRINT.XML" in the year's data folder):
// the typed personnel store of the entity, refreshed, plus the months the builder read
// from both exercises (VALOR01..VALOR12 the previous year, VALOR13..VALOR24 the current
// one), totalled over the twelve months ending with the period, with the DTP, its share
// of the RCL and the power's limits. Each step loads the file, changes it and saves it,
// so a reader (the report, the state MS export) always finds a whole file.
//
//   LinhasImpressao linhas(pastaDados);
//   linhas.Calcula_Digitado_Stored(2026, empresa, consolidado, dadosEntidade, &cdsTDP_Ant, cdsTDP);
//   linhas.GravaRCL(rcl->doPeriodo(periodo));
//   linhas.CamposCalculados();
//   linhas.Totaliza(periodo, 2026, unidade, 54, 51.3);
//   linhas.Totaliza_DTP_A_B(periodo.ultimoDoAno(), restosLinha1, restosLinha5);

#include "figures/Anexo1_DP_Q913.h"
#include "platform/Currency.h"

#include <QString>

#include <set>

namespace q582 {

class ClientDataSet;
struct PeriodoRGF;

class LinhasImpressao {
public:
    static constexpr const char *Arquivo = "ANX1_RGF_Q582_PRINT.XML";

    // Rows picked out by number.
    static constexpr int LinhaBruta = 1, LinhaNaoComputadas = 5, LinhaLiquida = 30, LinhaDTP = 40, LinhaRCL = 50,
                         LinhaPercentual = 60, LinhaLimiteMaximo = 70, LinhaLimitePrudencial = 80;

    explicit LinhasImpressao(const QString &pastaDados);
    const QString &caminho() const { return m_caminho; }

    // The typed store "ANX1_DP_Q582_DADOS" + `empresa` + ".XML" (created when missing),
    // its standard rows refreshed for the entity ("0" in a consolidated run), becomes the
    // print file; from 2006 on its legacy row "00090" is left out. Then the builder's
    // months are added to the typed ones by SEQ = ORDEM (`anterior` null: no previous
    // exercise, its months keep the typed values); builder lines without a row are dropped.
    void Calcula_Digitado_Stored(int ano, const QString &empresa, bool consolidado,
                                 const Anexo1_DP_Q913::Entidade &dados, ClientDataSet *anterior,
                                 ClientDataSet &atual);
    // Row 50 := the period's RCL in R$ (the totalling brings it to the unit).
    void GravaRCL(Currency rclReais);
    // The rows' line formulas, in dependency order: a row that names a computed row sees
    // its computed value (row 30 = row 1 - row 5, whatever was typed). An operand naming
    // no row is ignored; a division by 0 gives 0 in that column.
    void CamposCalculados();
    // TOTAL := TOTAL + the twelve months ending with the period, divided by 1000 in
    // thousands; rows 60, 70 and 80 from rows 40 and 50 (row 60 is 0 without an RCL), the
    // captions of rows 70 and 80 ending in the limits applied ("<6%>", "<5,7%>"). Rows 30
    // and 50 and the limits are kept in reais too, for EmReais.
    void Totaliza(const PeriodoRGF &periodo, int unidade, double percMaximo, double percPrudencial);
    // Row 40, the DTP: row 30 plus, at the year's last period, the unprocessed unpaid
    // commitments of the gross expense (b1) less those of the items not counted (b5), in
    // the report's unit; then row 60 again.
    void Totaliza_DTP_A_B(bool ultimoPeriodo, Currency b1, Currency b5);

    // The report label of the twelve months: "Mai/2013 a Abri/2014" for the first
    // quadrimester of 2014.
    static QString Meses(const PeriodoRGF &periodo, int ano);
    // The last month field of the period (16, 20, 24, 18, 24).
    static int UltimoMes(const PeriodoRGF &periodo);

    // The figures the RGF summary keeps, in reais whatever the unit printed: the DTP (row
    // 30 as Totaliza summed it, before any division, plus `restosEmReais`, column ( b )'s
    // line 1 less line 5 at the year's last period, 0 otherwise) and the two limits of the
    // RCL in reais. Zeros before Totaliza.
    struct ResumoEmReais {
        Currency dtp, limiteMaximo, limitePrudencial;
    };
    ResumoEmReais EmReais(Currency restosEmReais) const;

    // `TOTAL` of row `seq` (0 when absent).
    Currency Total(int seq) const;
    // The SEQ of every row.
    std::set<int> Linhas() const;

private:
    QString m_pasta;
    QString m_caminho;
    Currency m_liquidaEmReais, m_maximoEmReais, m_prudencialEmReais;  // Totaliza's, in reais
};

}  // namespace q582
