#pragma once
// The constants of the sixteen annex windows that share the annex window frame (RREO
// annexes V, IX, X, XI, XIII, XIV, XVI, XVII, XVIII and RGF annexes I to VII), one row
// per window, as data: a window builds its ProtocoloAnexo description from its row and
// declares only its computation, report, text layout and workbook map.
//
//   const ConstantesJanela &c = ConstantesDe(u"TForm14");
//   Anexo14::Anexo14(Tdm &dm) : ProtocoloAnexo(dm, DescricaoDe(c)) {}

#include "shell/EstadoExecucao.h"
#include "shell/ProtocoloAnexo.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace q582 {

struct ConstantesJanela {
    // How the PDF in the pages folder is named.
    enum class RegraPdf {
        Nenhum,       // previews only
        PorBimestre,  // raiz + the period box's first character + ".PDF"
        PorPeriodoRGF,  // raiz + the visible box's first character + "QUAD.PDF" / "SEM.PDF"
        Fixo,         // raiz is the whole name
    };
    // What step 14 of the print run does.
    enum class Texto { Nenhum, Arquivo, Recusa };
    // What the state MA workbook step does.
    enum class Planilha { Nenhuma, Celulas, Digitacao, Aviso };

    QString classe;        // "TForm14"
    QString formulario;    // the form name the openers look for: "Form14"
    QString anexo;         // "RREO XIV"
    QString familia;       // "RREO" or "RGF"
    int numero = 0;
    QStringList rotulosRG;  // the two state PI layouts offered by `RG`
    RegraPdf regraPdf = RegraPdf::Nenhum;
    QString raizPdf;
    QString codigoPortal;
    QString tituloPortal;
    bool periodoPortalVazio = false;  // the portal entry carries no period text
    QString topicoAjuda;              // empty: no help
    QString topicoAjudaTCE;           // picked when USA_PLANO_TCE is "S"; empty: the same
    bool TDMMS::*sinalizador = nullptr;
    bool EstadoExecucao::*sinalizadorSigap = nullptr;
    Texto texto = Texto::Nenhum;
    QString arquivoTexto;  // "AN14-560.TXT"
    Planilha planilha = Planilha::Nenhuma;
    QString aba;           // the sheet of the state MA workbook
    QStringList arquivosEstagio;  // MA staging files in the data folder
    QString letrasEstagio;        // the staging rows' currency fields
    QString celulaEntidade, celulaPeriodo, celulaUnidade, celulaFonte;
    // Planilha::Aviso: what the window says in place of the workbook step (its Part says
    // when); its title.
    QString avisoPlanilha;
    QString tituloAvisoPlanilha;
    EfeitoTag efeitosTag[3];
    bool visualizacaoMaximizada = false;  // the preview maximised at 95 %
    bool ckmsSoMS = false;                // `ckms` follows the state MS, whatever the mode
};

// The sixteen rows, in the order the frame lists them.
const std::vector<ConstantesJanela> &ConstantesJanelas();

// The row of window class `classe` ("TForm14"); throws ErroAplicacao when it has none.
const ConstantesJanela &ConstantesDe(QStringView classe);

// The PDF file name (no folder) for the period box text `textoPeriodo` (RREO) or the
// visible RGF box's text with the kind `OPIndice`; empty when the window writes none.
QString NomeArquivoPdf(const ConstantesJanela &c, const QString &textoPeriodo, int OPIndice = 0);

// The help topic; `usaPlanoTCE`: the parameter USA_PLANO_TCE is "S".
QString TopicoAjuda(const ConstantesJanela &c, bool usaPlanoTCE);

// The print protocol's description of the window.
DescricaoAnexo DescricaoDe(const ConstantesJanela &c);

}  // namespace q582
