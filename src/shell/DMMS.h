#pragma once
// Data module of the audit-court LRF export (state MS). Created at start-up right after
// the shared data module and kept for the whole run. The annex windows record here,
// at the end of each completed print run, whether their annex was produced for the
// export; the export builds an annex's section only when its flag is true.

#include "shell/ModuloDaExecucao.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace q582 {

class TDMMS : public QObject, public ModuloDaExecucao<TDMMS> {
    Q_OBJECT
public:
    explicit TDMMS(QObject *dono = nullptr);
    ~TDMMS() override;

    // The data module of the run (the last created). Throws std::logic_error when there
    // is none.
    static TDMMS &dm();

    // The RREO and RGF windows of annexes I, II, III, V, VI and VII share the flag of
    // their number; the period kind decides which family the export builds. Declared in
    // the order the export window lists them (X before IX).
    bool FazAnexoI = false;
    bool FazAnexoII = false;
    bool FazAnexoIII = false;
    bool FazAnexoIV = false;
    bool FazAnexoV = false;
    bool FazAnexoVI = false;
    bool FazAnexoVII = false;
    bool FazAnexoX = false;
    bool FazAnexoIX = false;
    bool FazAnexoXI = false;
    bool FazAnexoXIII = false;
    bool FazAnexoXIV = false;
    bool FazAnexoXVI = false;
    bool FazAnexoXVII = false;
    bool FazAnexoXVIII = false;

    // The export's choices, set by the export window before it writes the file:
    // "PRE" (executive or consolidated) or "CAM" (chamber); "INF" or "SUP" (population
    // under or over 50 thousand); "BIM" (RREO), "QUA" or "SEM" (RGF); the period's
    // number in the year, "1" to "6".
    QString TipoENT;
    QString TipoPOP;
    QString TipoPER;
    QString TipoREF;
    // Folder the export file is written to.
    QString CaminhoXML;
    // Annexes the period asks for that the user agreed to leave out of the file (not in
    // this build), by numeral; the export's closing message names them.
    QStringList AnexosForaDoXml;
    // Annex IX could not be computed in the current export: the "ANX9_MS.XML" still in
    // the data folder is an earlier period's, which the summary must not report.
    bool FalhouAnexoIX = false;

    // The 15 flags in declared order, for the windows that walk them.
    static bool TDMMS::*const Sinalizadores[15];
    void LimpaSinalizadores();
};

}  // namespace q582
