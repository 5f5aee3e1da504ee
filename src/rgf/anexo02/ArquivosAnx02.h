#pragma once
// The data files annex II leaves in the year's data folder for the state exports, all
// XML data packets with the datasets' own fields:
//   Q516AX02BMA.XML        the main table (state MS), once the revenue and limit rows are in
//   Q516AX02AMA.XML        the pension table CdsPrevTemp (state MS)
//   ANX2_RGF_SIGAP.XML, ANX2_RGF_PREV_SIGAP.XML, ANX2_RGF_LIMITES_SIGAP.XML   a SIGAP run:
//                          the main table, the pension table, the whole limits store

#include <QString>

namespace q582 {

class ClientDataSet;

class ArquivosAnx02 {
public:
    ArquivosAnx02() = delete;

    static constexpr const char *MainMS = "Q516AX02BMA.XML";
    static constexpr const char *PrevidenciaMS = "Q516AX02AMA.XML";
    static constexpr const char *MainSigap = "ANX2_RGF_SIGAP.XML";
    static constexpr const char *PrevidenciaSigap = "ANX2_RGF_PREV_SIGAP.XML";
    static constexpr const char *LimitesSigap = "ANX2_RGF_LIMITES_SIGAP.XML";
    // An earlier release's copy of the main table, removed by every run.
    static constexpr const char *CopiaAntiga = "ANX2_RGF_DCL.XML";

    // State MS: the pension block of the main table (rows 111 to 119 and 200) takes, in
    // EXER_ANT and each column up to `SEMESTRE`, the pension row of the same caption
    // (by LINHAMA); a row without one holds 0. Other states have no such rows.
    static void PreenchePrevidenciaMS(ClientDataSet &cdsDCL, ClientDataSet &CdsPrevTemp, int SEMESTRE);

    // The two state MS files, the pension block filled first.
    static void GravaMS(ClientDataSet &cdsDCL, ClientDataSet &CdsPrevTemp, int SEMESTRE);

    // The three SIGAP files.
    static void GravaSigap(ClientDataSet &cdsDCL, ClientDataSet &CdsPrevTemp, ClientDataSet &cdsParDCL);
};

}  // namespace q582
