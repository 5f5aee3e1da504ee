#pragma once
// The simplified summary of the budget execution report (annex XVIII): a copy of chosen
// lines of the files the other annex windows left in the data folder, into the summary
// store "ANX17_RESUMO.XML" (35 fixed lines, then one "U" line per power and kind of
// unpaid commitment) and a small dataset of two annex XI lines. Only the two asset-sale
// lines are computed here, by a run of the annex XIV builder from 01/01 to the end of the
// sixth bimester, in reais.
//
// The summary is in reais: a source computed in thousands (its rows say so in `UNIDADE`)
// is brought to reais as it is copied.
//
// Every source is read before the summary is written, and the summary replaces the old
// file in one step: an unreadable source or a failing builder leaves the previous summary
// as it was.
//
//   ResumoAnexo18 resumo(dm);
//   if (const QString m = ResumoAnexo18::VerificaEntradas(pasta, 2026, 6); !m.isEmpty()) ...
//   resumo.Abre_Anexos(pasta, 2026, 6);
//   resumo.Gera_XML();
//
// Files read (the data folder, names in any case):
//   RREO_ANX01_REC_462.XML  ORDEM 140, 180, 200     RREO_ANX01_DES_462.XML  ORDEM 80, 90, 100
//   ANX3_RCL_TOT.XML        the year's BIM<b>        RREO_ANX05_577.XML      SEQ 27, 47, 50
//   RREO_ANX06_462.XML      SEQ 10 BIM_ATUAL         RREO_ANX07_462.XML      ORDEM 180 ACUMULADA
//   QUADROXI633R.XML / D    ORDEM 1 / ORDEM 5        RREO_ANX16_462.XML      ORDEM 133 and 1
//   RREO_ANX09_462.XML      the power rows (GRUPO 1)
//   optional: ANX6_METAFISCAL.XML, ANX7_RP_Q168.XML (NORDE 'M'), ANX13_RREO_Q392.XML,
//   ANX16_INDICE_SAUDE.XML (SEQ 2 ANO5).
// A missing line or field leaves the summary line at its seeded zeros.

#include "platform/Currency.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>

namespace q582 {

class Tdm;

// ACUMULADA and SALDO of one summary line taken from annex XIV.
struct ValoresAtivos {
    Currency ACUMULADA;
    Currency SALDO;
};

// Annex XIV's capital revenue (line 1) and application of the proceeds (line 6), as the
// summary's lines 34 and 35 take them.
std::array<ValoresAtivos, 2> LinhasAnexo14ParaResumo(ClientDataSet &cdsAnx14);

class ResumoAnexo18 {
public:
    static constexpr const char *Arquivo = "ANX17_RESUMO.XML";
    static constexpr const char *ArquivoAnexo11MS = "ANX11_RESUMOMS.XML";
    static constexpr const char *ArquivoMDE = "ANX10_MDE.XML";
    // Processed and not processed unpaid commitments, one line per power, from ORDEM 37.
    static constexpr int PrimeiraOrdemRestos = 37;
    static constexpr int PassosProgresso = 27;

    explicit ResumoAnexo18(Tdm &dm);
    ~ResumoAnexo18();
    ResumoAnexo18(const ResumoAnexo18 &) = delete;
    ResumoAnexo18 &operator=(const ResumoAnexo18 &) = delete;

    // The summary's steps; the annex XIV builder drives its own.
    Progresso *ProgressoBar = &m_semProgresso;
    Progresso *progresso = &m_semProgresso14;

    // The annex XI part: SEQ (1 revenue, 5 expenditure), NOME, ACUMULADA, SALDO.
    ClientDataSet cdsAnx11{QStringLiteral("cdsAnx11")};
    // Annex XIV's lines of the last sixth-bimester run (empty at other bimesters).
    ClientDataSet cdsAnx14{QStringLiteral("cdsAnx14")};

    // The message of the first missing input for bimester `bimestre` of `ano`; empty when
    // every input is there (and the year's net current revenue at the bimester is above 0).
    static QString VerificaEntradas(const QString &pasta, int ano, int bimestre);
    // The source files that say they were computed for another period than bimester
    // `bimestre`, or in thousands of reais (`uf` the entity's state: annex XVI reads its
    // period by it), one line each naming the annex, the file, and its period or unit:
    // "Anexo I (RREO_ANX01_REC_462.XML): calculado para o 3º bimestre, em milhares de
    // reais (convertido para reais)".
    static QStringList ArquivosForaDoPeriodo(const QString &pasta, int bimestre, const QString &uf);
    // The warning that names them.
    static QString AvisoForaDoPeriodo(const QStringList &arquivos);

    // Reads every source file and, at the sixth bimester, runs annex XIV. Throws
    // ErroAplicacao naming a file that cannot be read.
    void Abre_Anexos(const QString &pasta, int ano, int bimestre);
    // Builds the summary from what Abre_Anexos read and replaces "ANX17_RESUMO.XML".
    void Gera_XML();

    // The summary file the last Gera_XML wrote.
    const QString &arquivoResumo() const { return m_arquivoResumo; }

private:
    struct Fontes;
    void Insere_Restos(ClientDataSet &cdsAnx17);
    void montaAnexo11();

    Tdm &m_dm;
    ProgressoNulo m_semProgresso{PassosProgresso};
    ProgressoNulo m_semProgresso14;
    std::unique_ptr<Fontes> m_fontes;
    QString m_pasta;
    QString m_arquivoResumo;
    int m_ano = 0;
    int m_bimestre = 0;
};

}  // namespace q582
