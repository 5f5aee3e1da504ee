#include "sigap/SigapRO.h"

#include "sigap/ConjuntoSigap.h"
#include "sigap/EscritoresRGF.h"
#include "sigap/EscritoresRREO.h"
#include "sigap/LeiautesSigap.h"

#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/xml/DocumentoXml.h"
#include "shell/InicioExecucaoSigap.h"
#include "shell/JanelaAnexo.h"
#include "shell/UAnexoimprime.h"

#include <QDir>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace q582::sigap {

const QString DicaIndisponivelSigap = u"Ainda não disponível nesta versão do módulo"_s;

const QStringList SigapRO::Quadrimestres{u"1 - Janeiro - Abril"_s, u"2 - Maio - Agosto"_s,
                                         u"3 - Setembro - Dezembro"_s};
const QStringList SigapRO::Semestres{u"1 - Janeiro - Junho"_s, u"2 - Julho - Dezembro"_s};
const QStringList SigapRO::Bimestres{u"1 - Janeiro - Fevereiro"_s, u"2 - Março - Abril"_s,
                                     u"3 - Maio - Junho"_s,       u"4 - Julho -  Agosto"_s,
                                     u"5 - Setembro - Outubro "_s, u"6 - Novembro - Dezembro"_s};

namespace {

using P = BotaoSigap::Periodo;
using E = EstadoExecucao;

enum Botao { RGF1, RGF2, RGF3, RGF4, RGF5, RGF6, RREO6, RREO9, RREO10, RREO11, RREO13, RREO16 };

// The message of a check that failed for that button.
QString Falta(const BotaoSigap &b)
{
    return u"Efetue a geração do Anexo %1 %2!!!"_s.arg(b.numeral, b.rgf ? u"da RGF"_s : u"do RREO"_s);
}

// The message when the button's last opening began a run that did not end well.
QString FalhouNaUltima(const BotaoSigap &b)
{
    return u"A última geração do Anexo %1 %2 não terminou com sucesso: efetue-a novamente antes de gerar os "
           "arquivos!!!"_s.arg(b.numeral, b.rgf ? u"da RGF"_s : u"do RREO"_s);
}

}  // namespace

// One step of a run: the status text before it (empty: unchanged), its button, its file,
// how many parts the run's bar advances after it, whether only the yearly box asks for it
// and, for a file written outside its period only from an earlier store, the store and
// the closing note when there is none. A step without a file only advances the bar.
struct Passo {
    QString status;
    int botao = -1;
    const LeiauteSigap &(*leiaute)() = nullptr;
    RegistrosSigap (*monta)(const ValoresExecucao &) = nullptr;
    int partes = 0;
    bool anual = false;
    QString armazemOpcional = {};
    QString semArmazem = {};
};

const QList<BotaoSigap> &BotoesSigap()
{
    static const QList<BotaoSigap> b{
        {u"SBRGFANX1"_s, u"RGF - Anexo I"_s, u"FGR_577_Anx01"_s, u"I"_s, &E::GEROU_RGF_ANX1, u"GEROU_RGF_ANX1"_s, P::RGF, true},
        {u"SBRGFANX2"_s, u"RGF - Anexo II"_s, u"FGF_Anx02"_s, u"II"_s, &E::GEROU_RGF_ANX2, u"GEROU_RGF_ANX2"_s, P::RGF, true},
        {u"SBRGFANX3"_s, u"RGF - Anexo III"_s, u"FGF_Anx03"_s, u"III"_s, &E::GEROU_RGF_ANX3, u"GEROU_RGF_ANX3"_s, P::RGF, true},
        {u"SBRGFANX4"_s, u"RGF - Anexo IV"_s, u"FGF_Anx04"_s, u"IV"_s, &E::GEROU_RGF_ANX4, u"GEROU_RGF_ANX4"_s, P::RGF, true},
        {u"SpeedButton1"_s, u"RGF - Anexo V"_s, u"FGF_Anx05"_s, u"V"_s, &E::GEROU_RGF_ANX5, u"GEROU_RGF_ANX5"_s, P::Ano, true},
        {u"SpeedButton2"_s, u"RGF - Anexo VI"_s, u"FGF_Anx06"_s, u"VI"_s, &E::GEROU_RGF_ANX6, u"GEROU_RGF_ANX6"_s, P::Ano, true},
        {u"SBRREOANX6"_s, u"RREO - Anexo VI"_s, u"Form06"_s, u"VI"_s, &E::GEROU_RREO_ANX6, u"GEROU_RREO_ANX6"_s, P::Bimestre, false},
        {u"SBRREOANX9"_s, u"RREO - Anexo IX"_s, u"Form09"_s, u"IX"_s, &E::GEROU_RREO_ANX9, u"GEROU_RREO_ANX9"_s, P::Bimestre, false},
        {u"SBRREOANX10"_s, u"RREO - Anexo X"_s, u"FQuadroX_577"_s, u"X"_s, &E::GEROU_RREO_ANX10, u"GEROU_RREO_ANX10"_s, P::Bimestre, false},
        {u"SBRREOANX11"_s, u"RREO - Anexo XI"_s, u"Form11"_s, u"XI"_s, &E::GEROU_RREO_ANX11, u"GEROU_RREO_ANX11"_s, P::Bimestre, false},
        {u"SBRREOANX13"_s, u"RREO - Anexo XIII"_s, u"Form13"_s, u"XIII"_s, &E::GEROU_RREO_ANX13, u"GEROU_RREO_ANX13"_s, P::Ano, false},
        {u"SBRREOANX16"_s, u"RREO - Anexo XVI"_s, u"Form16"_s, u"XVI"_s, &E::GEROU_RREO_ANX16, u"GEROU_RREO_ANX16"_s, P::Semestre, false},
    };
    return b;
}

SigapRO::SigapRO(EstadoExecucao &estado, Servicos servicos)
    : m_estado(estado), m_servicos(std::move(servicos)), m_vermelho(BotoesSigap().size(), false),
      m_falhou(BotoesSigap().size(), false)
{
}

void SigapRO::FormShow(const QString &codEntidade, const QString &anoExercicio, const QString &pastaDados,
                       const QDate &hoje)
{
    m_codEntidade = codEntidade.trimmed();
    m_anoExercicio = anoExercicio.trimmed();
    m_pastaDados = pastaDados;
    if (hoje.month() == 12)
        anualRGF = anualRREO = true;
}

void SigapRO::RbRefClick(int item)
{
    m_referencia = item == 1 ? 1 : 0;
    m_periodoRGF = 0;
}

void SigapRO::ComboBox2Change(int item)
{
    if (item >= 0 && item < ItensPeriodoRGF().size())
        m_periodoRGF = item;
}

QString SigapRO::MesRGF() const
{
    static const QStringList quad{u"04"_s, u"08"_s, u"12"_s}, sem{u"06"_s, u"12"_s};
    return (m_referencia == 1 ? sem : quad).at(m_periodoRGF);
}

void SigapRO::combomesChange(int item)
{
    if (item >= 0 && item < Bimestres.size())
        m_bimestre = item;
}

QString SigapRO::MesRREO() const
{
    return u"%1"_s.arg((m_bimestre + 1) * 2, 2, 10, QChar(u'0'));
}

QString SigapRO::MesSemestre() const
{
    return m_bimestre <= 2 ? u"06"_s : u"12"_s;
}

bool SigapRO::disponivel(int botao) const
{
    return !m_servicos.disponivel || m_servicos.disponivel(BotoesSigap().at(botao).nomeForm);
}

QString SigapRO::periodoDoBotao(const BotaoSigap &b) const
{
    switch (b.periodo) {
    case P::RGF: return u"%1º %2"_s.arg(m_periodoRGF + 1).arg(m_referencia == 1 ? u"semestre"_s : u"quadrimestre"_s);
    case P::Ano: return u"exercício"_s;
    case P::Bimestre: return u"%1º bimestre"_s.arg(m_bimestre + 1);
    case P::Semestre: return m_bimestre <= 2 ? u"janeiro a junho"_s : u"janeiro a dezembro"_s;
    }
    return {};
}

bool SigapRO::produzido(int botao) const
{
    const BotaoSigap &b = BotoesSigap().at(botao);
    return m_estado.*(b.gerou) && m_estado.PERIODO_SIGAP.value(b.nomeFlag) == periodoDoBotao(b);
}

void SigapRO::BotaoClick(int botao)
{
    const BotaoSigap &b = BotoesSigap().at(botao);
    if (!disponivel(botao))
        return;
    PreparoJanela p;
    p.sigap = &m_estado;
    const bool semestre = m_referencia == 1;
    const int periodo = m_periodoRGF;
    switch (b.periodo) {
    case P::RGF:
        p.tag = 0;
        // The window's own period kind and box take the page's choice and stay locked.
        p.antesDeMostrar = [semestre, periodo](JanelaRelatorio &j) {
            if (auto *janela = qobject_cast<JanelaAnexo *>(&j))
                janela->FixaPeriodoRGF(semestre ? 1 : 0, periodo);
        };
        break;
    case P::Ano:
        if (b.rgf) {
            p.tag = 0;
            if (botao == RGF5) {
                // The resolution text reaches the report label `ppResoPI` through the
                // window's hook, as from the print dialog.
                if (const GanchoResolucao gancho = GanchoResolucaoDe(b.nomeForm)) {
                    const QString resolucao = m_estado.TEXTO_RESOLUCAO;
                    p.antesDeMostrar = [gancho, resolucao](JanelaRelatorio &j) { gancho(j, resolucao); };
                }
            }
        } else {
            p.tag = 1;
        }
        break;
    case P::Bimestre:
        p.tag = 1;
        p.combomes = m_bimestre;
        break;
    case P::Semestre:
        p.tag = 1;
        p.combomes = m_bimestre > 2 ? 1 : 0;
        break;
    }

    // The flag comes back raised only when this opening printed the annex. A window
    // closed without running keeps the flag (and store) of an earlier opening, as the
    // flags are never lowered otherwise; a run that began and failed leaves it low, for
    // the store may now be half of this run: the export refuses the annex and says why.
    bool &gerou = m_estado.*(b.gerou);
    const bool antes = gerou;
    gerou = false;
    const int execucoesAntes = ExecucoesSigapIniciadas();
    // The window marks its stores with the period asked of it.
    m_estado.PERIODO_PEDIDO_SIGAP = periodoDoBotao(b);
    if (m_servicos.abreJanela)
        m_servicos.abreJanela(b.nomeForm, p);
    m_estado.PERIODO_PEDIDO_SIGAP.clear();
    if (gerou) {
        m_estado.PERIODO_SIGAP.insert(b.nomeFlag, periodoDoBotao(b));
        m_falhou[botao] = false;
    } else if (ExecucoesSigapIniciadas() != execucoesAntes) {
        m_estado.PERIODO_SIGAP.remove(b.nomeFlag);
        m_falhou[botao] = true;
    } else {
        gerou = antes;
    }
    m_estado.MODO_SIGAP = false;
    m_vermelho[botao] = true;
}

ValoresExecucao SigapRO::valores(const QString &pasta) const
{
    ValoresExecucao v{PastaComSeparador(pasta), m_pastaDados, m_codEntidade, m_anoExercicio, MesRGF(), MesRREO(),
                      MesSemestre()};
    for (const BotaoSigap &b : BotoesSigap())
        v.periodos.insert(b.texto, periodoDoBotao(b));
    return v;
}

QString SigapRO::confere(const QString &pasta, const QList<int> &exigidos, QStringList &pulados) const
{
    if (pasta.trimmed().isEmpty())
        return u"Informe o caminho onde o arquivo XML será gerado!!!"_s;
    bool codigoServe = !m_codEntidade.isEmpty();
    try {
        CodigoSigap(m_codEntidade, 4, {});
    } catch (const ErroAplicacao &) {
        codigoServe = false;  // letters, or more than four digits
    }
    if (!codigoServe)
        return u"O código da entidade no Tribunal de Contas (CODAUDESP) \"%1\" não serve para o SIGAP: informe-o "
               "com até quatro dígitos no cadastro da entidade."_s.arg(m_codEntidade);
    for (int i : exigidos) {
        if (!disponivel(i)) {
            pulados << BotoesSigap().at(i).texto;
            continue;
        }
        if (!produzido(i))
            return m_falhou.at(i) ? FalhouNaUltima(BotoesSigap().at(i)) : Falta(BotoesSigap().at(i));
    }
    return {};
}

void SigapRO::status(QString &rotulo, const QString &texto)
{
    if (!texto.isEmpty())
        rotulo = texto;
    if (m_servicos.repinta)
        m_servicos.repinta();
}

void SigapRO::passo(BarraProgresso &barra, int partes)
{
    barra.valor = std::min(barra.maximo, barra.valor + partes);
    if (m_servicos.repinta)
        m_servicos.repinta();
}

namespace {

// A data file in any spelling of its name's letter case.
bool ExisteNaPasta(const QString &pasta, const QString &arquivo)
{
    const QStringList nomes = QDir(pasta).entryList(QDir::Files);
    return std::any_of(nomes.begin(), nomes.end(),
                       [&](const QString &n) { return n.compare(arquivo, Qt::CaseInsensitive) == 0; });
}

// A run that ended before replacing the set.
QString NadaGravado(const QString &pasta)
{
    return u"Nenhum arquivo foi gravado: os arquivos da pasta %1 ficaram como estavam."_s.arg(
        QDir::toNativeSeparators(pasta));
}

// The closing message: the run's own words, or, when an annex the period requires was
// left out (`pulados`, not in this build), a plain statement that the set is incomplete;
// then the files left out with their reasons.
QString Sucesso(const QString &texto, const QStringList &pulados, const QStringList &naoDisponiveis,
                const QStringList &outros)
{
    QString m = pulados.isEmpty()
                    ? texto
                    : u"Arquivos gravados, mas o conjunto está INCOMPLETO: ficaram de fora anexos exigidos no "
                      "período (%1). Não o envie assim ao Tribunal."_s.arg(pulados.join(u", "_s));
    if (!naoDisponiveis.isEmpty())
        m += u"\n\nNão gerados (%1): %2."_s.arg(DicaIndisponivelSigap.toLower(), naoDisponiveis.join(u", "_s));
    for (const QString &o : outros)
        m += u"\n\n"_s + o;
    return m;
}

}  // namespace

QString SigapRO::armazemForaDaExecucao(const Passo &s, const ValoresExecucao &v) const
{
    if (!ExisteNaPasta(m_pastaDados, s.armazemOpcional))
        return s.semArmazem;
    const BotaoSigap &b = BotoesSigap().at(s.botao);
    try {
        AbreArmazem(v, s.armazemOpcional, b.texto);  // marked for the run's semester, in reais
    } catch (const ErroAplicacao &e) {
        return u"%1.xml não gerado: o arquivo do Anexo %2 na pasta de dados não serve ao %3º bimestre. %4"_s
            .arg(s.leiaute().raiz, b.numeral)
            .arg(m_bimestre + 1)
            .arg(e.mensagem());
    }
    return {};
}

bool SigapRO::BtnGerarRGFClick(const QString &pasta)
{
    P2 = {0, 7};
    QList<int> exigidos{RGF1, RGF2, RGF3, RGF4};
    if (anualRGF)
        exigidos << RGF5 << RGF6;
    static const QList<Passo> passos{
        {u"Gerando Anexo I"_s, RGF1, LeiauteRetLimDespesaPessoal, MontaRetLimDespesaPessoal, 1},
        {u"Gerando Anexo II"_s, RGF2, LeiauteDividaConsolidada, MontaDividaConsolidadaLiquida, 1},
        {QString(), RGF2, LeiauteTrajetoriaDivida, MontaTrajetoriaAjusteDividaConsolidada, 1},
        {u"Gerando Anexo III"_s, RGF3, LeiauteGarantias, MontaGarantiaContraGarantia, 1},
        {u"Gerando Anexo IV"_s, RGF4, LeiauteOperacaoCredito, MontaOperacaoCredito, 1},
        {u"Gerando Anexo V"_s, RGF5, LeiauteDisponibilidadeCaixa, MontaDisponibilidadeCaixa, 0, true},
        {u"Gerando Anexo VI"_s, RGF6, LeiauteRestosPagar, MontaRestosPagar, 0, true},
        {QString(), -1, nullptr, nullptr, 2},  // the bar ends full, yearly files or not
    };
    return gera(pasta, exigidos, passos, anualRGF, {LblArqRGF, P1, P2}, u"Arquivos de RGF gerados com sucesso"_s);
}

bool SigapRO::BtnGerarRREOClick(const QString &pasta)
{
    P3 = {0, 0};
    P4 = {0, 6};
    if (pasta.trimmed().isEmpty()) {
        if (m_servicos.mensagem)
            m_servicos.mensagem(u"Informe o caminho onde o arquivo XML será gerado!!!"_s);
        return false;
    }
    // The publication records come from the suite's SIGAP generator.
    if (!ExisteNaPasta(m_pastaDados, armazem::PublicacaoSigap)) {
        if (m_servicos.aviso)
            m_servicos.aviso(u"Operação Cancelada!\rInforme os dados de Publicação na Configuração do sistema Gerador "
                             "de arquivos do SIGAP.\rMenu Configurações 2011, Publicação LRF. "_s);
        return false;
    }
    QList<int> exigidos{RREO6, RREO9, RREO10};
    if (anualRREO)
        exigidos << RREO11 << RREO13;
    if (m_bimestre == 2 || m_bimestre == 5)
        exigidos << RREO16;
    static const QList<Passo> passos{
        {u"Gerando Anexo VI"_s, RREO6, LeiauteResultadoNominal, MontaResultadoNominalDivida, 1},
        {u"Gerando Anexo IX"_s, RREO9, LeiauteRestosUnidade, MontaRestosUnidadeOrcamentaria, 1},
        {u"Gerando Anexo X"_s, RREO10, LeiauteMDE, MontaReceitaDespesaMDE, 1},
        {u"Gerando Anexo XI"_s, RREO11, LeiauteOperacoesCapital, MontaReceitaOpeCreDespesaCapital, 0, true},
        {u"Gerando Anexo XIII"_s, RREO13, LeiauteProjecaoAtuarial, MontaProjecaoAtuarialRPPS, 0, true},
        {QString(), -1, nullptr, nullptr, 2},  // the yearly step, yearly files or not
        // Outside the semester's end the health file is written only from an earlier store
        // of the same semester.
        {u"Gerando Anexo XVI"_s, RREO16, LeiauteSaude, MontaReceitaDespesaSAUDE, 1, false, armazem::SaudeSigap,
         u"RRreceitaDespesaSAUDE.xml não gerado: o Anexo XVI só é exigido no 3º e no 6º bimestre e não há arquivo "
         "dele."_s},
        {u"Gerando Publicidade.xml"_s, -1, LeiautePublicidade, MontaPublicidade, 0},
    };
    return gera(pasta, exigidos, passos, anualRREO, {LblArqRREO, P3, P4}, u"Arquivos de RREO gerados com sucesso"_s);
}

bool SigapRO::gera(const QString &pasta, const QList<int> &exigidos, const QList<Passo> &passos, bool anual,
                   Pagina pagina, const QString &sucesso)
{
    QStringList pulados;
    if (const QString falha = confere(pasta, exigidos, pulados); !falha.isEmpty()) {
        if (m_servicos.mensagem)
            m_servicos.mensagem(falha);
        return false;
    }
    ValoresExecucao v = valores(pasta);
    v.barra.inicia = [this, &pagina](int total) {
        pagina.arquivo = {0, total};
        if (m_servicos.repinta)
            m_servicos.repinta();
    };
    v.barra.passo = [this, &pagina] { passo(pagina.arquivo); };
    const ContagemTrocasXml trocas;
    QStringList naoGerados, outros, recusas, gravados, doConjunto;
    try {
        // Every file goes first to a folder of the run's own; the output folder changes only
        // when all of them are there, and then at once.
        ConjuntoSigap conjunto(v.PastaXML);
        for (const Passo &s : passos) {
            if (s.leiaute)
                doConjunto << s.leiaute().raiz + u".xml"_s;
            if (s.anual && !anual)
                continue;
            if (!s.leiaute) {
                // no file: the bar only
            } else if (s.botao >= 0 && !disponivel(s.botao)) {
                naoGerados << s.leiaute().raiz + u".xml"_s;
            } else if (const QString fora = !s.armazemOpcional.isEmpty() && !exigidos.contains(s.botao)
                                                ? armazemForaDaExecucao(s, v)
                                                : QString();
                       !fora.isEmpty()) {
                const QString numeral = BotoesSigap().at(s.botao).numeral;
                status(pagina.rotulo, u"Anexo %1 não gerado: sem arquivo do Anexo %1 neste bimestre"_s.arg(numeral));
                outros << fora;
            } else {
                status(pagina.rotulo, s.status);
                pagina.arquivo = {0, 0};
                // A store the run cannot take is told with all the others at the end.
                std::optional<RegistrosSigap> registros;
                try {
                    registros.emplace(s.monta(v));
                } catch (const ErroAplicacao &e) {
                    recusas << e.mensagem();
                }
                if (registros && recusas.isEmpty())
                    conjunto.Grava(*registros);
            }
            if (s.partes > 0)
                passo(pagina.geral, s.partes);
        }
        if (!recusas.isEmpty())
            throw ErroAplicacao(recusas.join(u"\n\n"_s));
        gravados = conjunto.Confirma();
    } catch (const ConjuntoIncompleto &e) {
        if (m_servicos.mensagem)
            m_servicos.mensagem(e.mensagem());
        return false;
    } catch (const ErroAplicacao &e) {
        if (m_servicos.mensagem)
            m_servicos.mensagem(e.mensagem() + u"\n\n"_s + NadaGravado(v.PastaXML));
        return false;
    }
    // Files of the page's set that this run did not write, left from an earlier one.
    QStringList anteriores;
    for (const QString &a : doConjunto)
        if (!gravados.contains(a))
            anteriores << a;
    anteriores = ArquivosNaPasta(v.PastaXML, anteriores);
    if (!anteriores.isEmpty())
        outros << u"Ficaram na pasta, de uma geração anterior, os arquivos %1: não são desta geração."_s.arg(
            anteriores.join(u", "_s));
    if (trocas.quantidade() > 0)
        outros << AvisoTrocasXml(trocas);
    if (m_servicos.mensagem)
        m_servicos.mensagem(Sucesso(sucesso, pulados, naoGerados, outros));
    pagina.arquivo = {0, pagina.arquivo.maximo};
    pagina.geral = {0, pagina.geral.maximo};
    status(pagina.rotulo, {});
    return true;
}

}  // namespace q582::sigap
