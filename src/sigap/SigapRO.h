#pragma once
// The logic of the "LRF SIGAP - RO" window: the RGF and RREO pages' choices, the annex
// buttons that open the report windows in SIGAP mode with the page's period, the checks
// before "Gerar &XML" and the run that writes the court's files, with its status texts
// and bars. The window (USIGAP_RO) only mirrors this state; tests drive it with fakes.
//
// A produced annex counts only for the period it was produced in: a button lowers its
// flag while its window is open and, when the window comes back with the flag raised,
// records the page's period; a window closed without printing leaves flag and period as
// they were. The window marks its stores with that period (EstadoExecucao's
// PERIODO_PEDIDO_SIGAP), and the writers refuse a store whose mark is not the run's. A button whose report window is not in this build stays grey and its file is
// left out, named in the closing message.

#include "sigap/ExecucaoSigap.h"
#include "shell/EstadoExecucao.h"
#include "shell/JanelaRelatorio.h"

#include <QDate>
#include <QStringList>

#include <functional>

namespace q582::sigap {

struct Passo;

extern const QString DicaIndisponivelSigap;  // "Ainda não disponível nesta versão do módulo"

struct BotaoSigap {
    enum class Periodo {
        RGF,        // comboQ/comboS and OP of the window, locked
        Ano,        // yearly annex: no period
        Bimestre,   // combomes := the bimester
        Semestre,   // combomes := 0 (January-June) or 1 (January-December)
    };
    QString componente;  // "SBRGFANX1"
    QString texto;       // "RGF - Anexo I"
    QString nomeForm;    // "FGR_577_Anx01"
    QString numeral;     // "I"
    bool EstadoExecucao::*gerou;
    QString nomeFlag;    // "GEROU_RGF_ANX1"
    Periodo periodo;
    bool rgf;
};

// The six RGF buttons, then the six RREO buttons, in screen order.
const QList<BotaoSigap> &BotoesSigap();

struct BarraProgresso {
    int valor = 0;
    int maximo = 0;
};

class SigapRO {
public:
    struct Servicos {
        std::function<int(const QString &nomeForm, const PreparoJanela &preparo)> abreJanela;
        std::function<bool(const QString &nomeForm)> disponivel;
        std::function<void(const QString &texto)> mensagem;  // a plain message box
        std::function<void(const QString &texto)> aviso;     // "Atenção", warning icon
        std::function<void()> repinta;                       // status or bars changed
    };

    SigapRO(EstadoExecucao &estado, Servicos servicos);

    // Window shown: the entity's court code, the exercise year, the year's data folder
    // and today's date (December ticks both yearly boxes).
    void FormShow(const QString &codEntidade, const QString &anoExercicio, const QString &pastaDados,
                  const QDate &hoje);

    // RGF page.
    static const QStringList Quadrimestres;
    static const QStringList Semestres;
    QStringList ItensPeriodoRGF() const { return m_referencia == 1 ? Semestres : Quadrimestres; }
    void RbRefClick(int item);
    void ComboBox2Change(int item);
    int referencia() const { return m_referencia; }
    int periodoRGF() const { return m_periodoRGF; }
    bool anualRGF = false;
    QString MesRGF() const;

    // RREO page.
    static const QStringList Bimestres;
    void combomesChange(int item);
    int bimestre() const { return m_bimestre; }
    bool anualRREO = false;
    QString MesRREO() const;
    QString MesSemestre() const;

    // Annex buttons (index in BotoesSigap()).
    bool disponivel(int botao) const;
    bool vermelho(int botao) const { return m_vermelho.at(botao); }
    void BotaoClick(int botao);
    // The flag of that button counts for the page's current period.
    bool produzido(int botao) const;

    // "Gerar &XML" with the folder as typed; true when the run ended with its message.
    bool BtnGerarRGFClick(const QString &pasta);
    bool BtnGerarRREOClick(const QString &pasta);

    QString LblArqRGF = QStringLiteral("Status");
    QString LblArqRREO = QStringLiteral("Status");
    BarraProgresso P1, P2, P3, P4;

    const QString &CodEntidade() const { return m_codEntidade; }
    const QString &AnoExercicio() const { return m_anoExercicio; }

private:
    QString periodoDoBotao(const BotaoSigap &b) const;
    ValoresExecucao valores(const QString &pasta) const;
    // The first failing check's message, or empty; `pulados` gets the files left out.
    QString confere(const QString &pasta, const QList<int> &exigidos, QStringList &pulados) const;
    // A page's status text and its two bars (the current file, the whole run).
    struct Pagina {
        QString &rotulo;
        BarraProgresso &arquivo;
        BarraProgresso &geral;
    };
    // The run after the page's own checks: the annexes' checks, then the steps in order,
    // the closing message naming what was left out. The files replace the earlier ones as
    // a whole (ConjuntoSigap): a store the run cannot take is named with every other such
    // store, and any failure ends the run with its message and the folder as it was.
    bool gera(const QString &pasta, const QList<int> &exigidos, const QList<Passo> &passos, bool anual,
              Pagina pagina, const QString &sucesso);
    // Why the optional store of step `s` cannot give this run its file: none in the data
    // folder, or one whose mark does not serve (another semester, another unit, no mark).
    // Empty: it serves.
    QString armazemForaDaExecucao(const Passo &s, const ValoresExecucao &v) const;
    void status(QString &rotulo, const QString &texto);
    void passo(BarraProgresso &barra, int partes = 1);

    EstadoExecucao &m_estado;
    Servicos m_servicos;
    QString m_codEntidade, m_anoExercicio, m_pastaDados;
    int m_referencia = 0, m_periodoRGF = 0, m_bimestre = 0;
    QList<bool> m_vermelho;
    QList<bool> m_falhou;  // the button's last opening began a run that failed
};

}  // namespace q582::sigap
