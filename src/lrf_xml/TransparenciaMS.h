#pragma once
// The logic of the "LRF Transparência" window (state MS audit court): the three choices,
// which annex links the court asks for in each combination, opening an annex's report
// window in export mode (or the legislative notice), and the checks before the XML is
// built. The window only mirrors this state; tests drive it with fake services.
//
// A link whose report window is not part of this build stays grey, is named under the
// links, never counts as produced, and "Gerar &XML" asks before leaving it out.

#include "lrf_xml/UDmMs.h"
#include "shell/JanelaRelatorio.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace q582 {

struct AnexoImpressao;
class EstadoExecucao;

// One annex link: its report windows and how the period reaches them.
struct LinkAnexoMS {
    enum class PeriodoRREO {
        VarMes,    // varMes := reference index
        Combomes,  // combomes item := reference index
        Nenhum,    // the window has a single period
        Saude,     // combomes item := 1 after the third bimester, else 0
    };
    QString numeral;                 // "XVIII"
    bool TDMMS::*sinalizador;
    QString formRREO;                // empty: the annex has no RREO window (IV)
    int tagRREO = 0;
    PeriodoRREO periodoRREO = PeriodoRREO::Combomes;
    QString formRGF;                 // empty: an RREO-only annex
    bool varMesRGF = false;          // the RGF window takes the period index
};

// The 15 links in screen order: I to VII, IX, X, XI, XIII, XIV, XVI, XVII, XVIII.
const std::array<LinkAnexoMS, 15> &LinksAnexosMS();
// The numerals the court asks for: `tipoEnt` "PRE"/"CAM", `tipoPop` "INF"/"SUP",
// `tipoPer` "BIM"/"QUA"/"SEM", `tipoRef` "1".."6".
QStringList AnexosPedidosMS(const QString &tipoEnt, const QString &tipoPop, const QString &tipoPer,
                            const QString &tipoRef);
// "ç" stays, "a".."z" go up: the period texts of the messages.
QString MaiusculasAZ(const QString &texto);

extern const QString DicaIndisponivelMS;  // "Ainda não disponível nesta versão do módulo"

class TransparenciaMS {
public:
    struct Servicos {
        std::function<int(const QString &nomeForm, const PreparoJanela &preparo)> abreJanela;
        std::function<bool(const QString &nomeForm)> disponivel;
        // The legislative notice of an RREO annex (a row of the RREO print dialog).
        std::function<void(const AnexoImpressao &anexo)> imprimeAviso;
        // Builds and writes the file, telling the user the outcome.
        std::function<ResultadoLrf(TDMMS &dms)> geraXml;
        // Shows the wait window around the build.
        std::function<void(const std::function<void()> &trabalho)> aguarde;
    };
    struct EstadoLink {
        bool habilitado = false;  // asked for by the court and its window is in the build
        bool indisponivel = false;  // asked for, but its window is not in the build
        bool vermelho = false;   // used since the last enabling step
    };

    TransparenciaMS(TDMMS &dms, EstadoExecucao &estado, Servicos servicos);

    static const QStringList Populacoes;
    static const QStringList Periodos;
    QStringList ItensReferencia() const;
    QString TextoReferencia() const;
    QString PainelTipo() const;

    int populacao() const { return m_populacao; }
    int periodo() const { return m_periodo; }
    int referencia() const { return m_referencia; }
    bool pular() const { return m_pular; }
    bool pularHabilitado() const { return m_pularHabilitado; }
    const EstadoLink &link(int i) const { return m_links.at(std::size_t(i)); }
    // Numerals of the links asked for whose windows are not in this build.
    QStringList Indisponiveis() const;

    // The window's handlers.
    void FormShow();
    void ComboPOPChange(int item);
    void ComboPERChange(int item);
    void ComboREFChange(int item);
    void CheckPularClick(bool marcado);
    void HABILITA_ANEXOS();
    void LabAnexoClick(int i);
    void btnImprimirTodosClick();
    void btnGerarClick(const QString &caminho);

private:
    void abreRREO(const LinkAnexoMS &l);
    void abreRGF(const LinkAnexoMS &l);
    QString formDoPeriodo(const LinkAnexoMS &l) const;

    TDMMS &m_dms;
    EstadoExecucao &m_estado;
    Servicos m_servicos;
    int m_populacao = 0, m_periodo = 0, m_referencia = 0;
    bool m_pular = false, m_pularHabilitado = true;
    std::array<EstadoLink, 15> m_links{};
};

}  // namespace q582
