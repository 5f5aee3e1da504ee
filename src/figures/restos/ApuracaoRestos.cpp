#include "figures/restos/ApuracaoRestos.h"

#include "figures/restos/EsquemaFRESPA.h"
#include "figures/restos/SuficienciaRestos.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"
#include "platform/Progresso.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/RotinasCliente.h"
#include "shell/TratadorErros.h"

#include <QStringList>

namespace q582 {
namespace {

// Every stored column of FRESPA the module fills (CATEC is computed by the table).
const QStringList &ColunasFRESPA()
{
    static const QStringList colunas = QStringLiteral(
        "PKEMP NEMPG EMPRESA TPEM FICHA CODIF VINGRUPO VINCODIGO EVGRUPO EVCODIGO HISTO DOCUM VENCI PRODU IE "
        "DTLIQ VADEM VAPAG VALIQ LICIT PROC CATEGORIA GRUPO MODALIDADE ELEMENTO DESDOBRO SUBDESDOBRO TIPO "
        "APAGAR PROCESSADO NPROCESSADO CFPRO CODLO DATAE EXTRA BALCO REQUI NPKEMP CODLO_ANT CFPRO_ANT "
        "CATEC_ANT INSC PROCLIC NUMLIC CODOBRA CONVENIO CONTRATO FUNDLEGAL RPROC NPROCLIQUID FRG FONRO "
        "FONCODIGO_TCE FRI FRC TPEM_RESTO ESFERA ESFERA_ANT ANO_RESTO FUNDO_RP BALCO_TCE BALCO_DEBITO "
        "BALCO_CREDITO PRECATORIO CHAMADAPUB PROCLIC_XML NEMPG_XML UG_AUDESP UO_AUDESP UE_AUDESP")
        .split(QLatin1Char(' '));
    return colunas;
}

QString insercaoFRESPA()
{
    const QStringList &c = ColunasFRESPA();
    return QStringLiteral("INSERT INTO FRESPA (") + c.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:") +
           c.join(QStringLiteral(", :")) + QStringLiteral(")");
}

// The procedure's rows with their commitment (B) and budget line (C), read once; INSC
// sorts them as the four statuses' conditions do.
const char *const LeituraProcedimento = R"(
SELECT A.PKEMP, A.NEMPG, A.FICHA, A.CODIF, A.VINGRUPO, A.VINCODIGO, A.VADEM, A.VAPAG, A.VALIQ,
       A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, A.APAGAR, A.PROCESSADO,
       A.NPROCESSADO, A.CATEC AS A_CATEC,
       B.TPEM, B.EVGRUPO, B.EVCODIGO, B.HISTO, B.DOCUM, B.VENCI, B.PRODU, B.IE, B.LICIT, B.PROC,
       B.CODOBRA, B.CONTRATO, B.CONVENIO, B.DATAE, B.REQUI, B.NUMLIC, B.PROCLIC, B.FUNDLEGAL,
       B.ESFERA_ANT, B.FONCODIGO_TCE, B.BALCO_DEBITO, B.BALCO_CREDITO, B.PRECATORIO, B.CHAMADAPUB,
       B.PROCLIC_XML, B.NEMPG_XML, B.SUBDESDOBRO, B.BALCO_TCE, B.DTLIQ, B.TPEM_RESTO,
       B.FRI AS B_FRI, B.FRC AS B_FRC, B.FONRO AS B_FONRO, B.FRG AS B_FRG, B.FUNDO_RP AS B_FUNDO_RP,
       B.CODLO_ANT AS B_CODLO_ANT, B.CFPRO_ANT AS B_CFPRO_ANT, B.CATEC_ANT AS B_CATEC_ANT,
       B.NPROCLIQUID AS B_NPROCLIQUID, B.UG_AUDESP AS B_UG_AUDESP, B.UO_AUDESP AS B_UO_AUDESP,
       B.UE_AUDESP AS B_UE_AUDESP,
       C.EMPRESA, C.TIPO AS C_TIPO, C.CFPRO, C.CODLO, C.ESFERA, C.EXTRA, C.BALCO, C.RPROC AS C_RPROC,
       C.FONINDUSO, C.FONCODIGO, C.FONRO AS C_FONRO, C.FONGRUPO, C.FUNDO,
       CASE WHEN C.EXTRA = 'S' AND C.BALCO LIKE '3211%' THEN 'R'
            WHEN C.EXTRA = 'N' AND A.NPROCESSADO = 0 THEN 'E'
            WHEN C.EXTRA = 'N' AND A.NPROCESSADO > 0 AND A.PROCESSADO = 0 THEN 'N'
            WHEN C.EXTRA = 'N' AND A.NPROCESSADO > 0 AND A.PROCESSADO > 0 THEN 'F' END AS INSC,
       CASE WHEN C.BALCO LIKE '3211%' OR C.EXTRA = 'N' THEN 1 ELSE 0 END AS NO_TOTAL
FROM CALCULA_APAGAR(:DATA) A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESDIS C ON C.FICHA = A.FICHA
)";

bool vazio(const QVariant &v) { return TextoDe(v).isEmpty(); }

}  // namespace

RegrasEstado RegrasEstado::DoCliente(Tdm &dm)
{
    if (!dm.cdsCliente.Active()) dm.cdsCliente.Open();
    const QString mexer = dm.cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    const QString est = dm.cdsCliente.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();
    RegrasEstado r;
    r.MT2014 = VerificaAPLIC(dm) && mexer == u"2014";
    r.AUDESP = VerificaAUDESP(dm);
    r.RestosProcessados = est == u"SP" || UsaPCASP(dm);
    return r;
}

ApuracaoRestos::ApuracaoRestos(db::Connection &atual, db::Connection &calculo, int ano, RegrasEstado regras)
    : m_atual(atual), m_calculo(calculo), m_ano(ano), m_regras(regras)
{
}

QString ApuracaoRestos::SqlLeitura() { return QString::fromLatin1(LeituraProcedimento); }

QString ApuracaoRestos::Inscricao(const QString &extra, const QString &balco, Currency processado,
                                  Currency naoProcessado)
{
    const Currency zero;
    if (extra == u"S" && balco.startsWith(u"3211")) return QStringLiteral("R");
    if (extra != u"N") return {};
    if (naoProcessado == zero) return QStringLiteral("E");
    if (naoProcessado > zero && processado == zero) return QStringLiteral("N");
    if (naoProcessado > zero && processado > zero) return QStringLiteral("F");
    return {};
}

QVariant ApuracaoRestos::codAudesp(const QString &tabela, const QString &codigo)
{
    const QString chave = tabela + QLatin1Char('|') + codigo;
    const auto achado = m_codAudesp.constFind(chave);
    if (achado != m_codAudesp.constEnd()) return *achado;

    db::Query q(m_atual);
    if (tabela == u"TABEMPRESA") {
        q.setSql(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :CODIGO"));
        bool numero = false;
        const int empresa = codigo.toInt(&numero);
        if (!numero) return m_codAudesp[chave] = QVariant();
        q.setParam(QStringLiteral("CODIGO"), empresa);
    } else if (tabela == u"TABORGAO") {
        q.setSql(QStringLiteral("SELECT CODAUDESP FROM TABORGAO WHERE PODER = :PODER AND ORGAO = :ORGAO"));
        q.setParam(QStringLiteral("PODER"), Corte(codigo, 1, 2));
        q.setParam(QStringLiteral("ORGAO"), Corte(codigo, 3, 2));
    } else {
        q.setSql(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = :CODIGO"));
        q.setParam(QStringLiteral("CODIGO"), codigo);
    }
    q.open();
    QVariant valor;
    if (!q.eof()) {
        // A code that is not a whole number cannot go into the integer column: no code.
        bool numero = false;
        const int n = TextoDe(q.value(0)).toInt(&numero);
        if (numero) valor = n;
    }
    return m_codAudesp[chave] = valor;
}

void ApuracaoRestos::AlinhaAnulacoes()
{
    try {
        db::Query(m_atual, QStringLiteral(
            "UPDATE DESPES B SET "
            "B.CODIF = (SELECT A.CODIF FROM DESPES A WHERE A.PKEMP = B.PKEMPA), "
            "B.VINGRUPO = (SELECT A.VINGRUPO FROM DESPES A WHERE A.PKEMP = B.PKEMPA), "
            "B.VINCODIGO = (SELECT A.VINCODIGO FROM DESPES A WHERE A.PKEMP = B.PKEMPA) "
            "WHERE B.VADEM < 0 AND EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = B.PKEMPA AND "
            "(A.CODIF IS DISTINCT FROM B.CODIF OR A.VINGRUPO IS DISTINCT FROM B.VINGRUPO OR "
            "A.VINCODIGO IS DISTINCT FROM B.VINCODIGO))")).execute();
    } catch (const db::DbError &) {
    }
}

ResultadoApuracao ApuracaoRestos::Gera_FRESPA(Progresso &progresso)
{
    progresso.setPosicao(0);
    ResultadoApuracao resultado;
    // One row of FRESPA from one procedure row.
    auto montaLinha = [&](const QVariantHash &f) {
        const bool anterior = f.value(QStringLiteral("INSC")).toString() == u"R";
        auto v = [&](const char *nome) { return f.value(QLatin1String(nome)); };
        QVariantHash r;
        for (const char *mesmo : {"PKEMP", "NEMPG", "FICHA", "CODIF", "VINGRUPO", "VINCODIGO", "VADEM", "VAPAG",
                                  "VALIQ", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "APAGAR",
                                  "PROCESSADO", "NPROCESSADO", "TPEM", "EVGRUPO", "EVCODIGO", "HISTO", "DOCUM",
                                  "VENCI", "PRODU", "IE", "LICIT", "PROC", "CODOBRA", "CONTRATO", "CONVENIO",
                                  "DATAE", "REQUI", "NUMLIC", "PROCLIC", "FUNDLEGAL", "ESFERA_ANT",
                                  "FONCODIGO_TCE", "BALCO_DEBITO", "BALCO_CREDITO", "PRECATORIO", "CHAMADAPUB",
                                  "PROCLIC_XML", "NEMPG_XML", "EMPRESA", "CFPRO", "CODLO", "ESFERA", "EXTRA",
                                  "BALCO", "INSC"})
            r.insert(QLatin1String(mesmo), v(mesmo));
        r.insert(QStringLiteral("TIPO"), v("C_TIPO"));
        const QDate datae = v("DATAE").toDate();
        r.insert(QStringLiteral("ANO_RESTO"), datae.isValid() ? QVariant(QString::number(datae.year())) : QVariant());
        if (anterior) {
            r.insert(QStringLiteral("FRI"), v("B_FRI"));
            r.insert(QStringLiteral("FRC"), v("B_FRC"));
            r.insert(QStringLiteral("FONRO"), v("B_FONRO"));
            r.insert(QStringLiteral("FRG"), v("B_FRG"));
            r.insert(QStringLiteral("FUNDO_RP"), v("B_FUNDO_RP"));
            r.insert(QStringLiteral("TPEM_RESTO"), v("TPEM_RESTO"));
            r.insert(QStringLiteral("CODLO_ANT"), v("B_CODLO_ANT"));
            r.insert(QStringLiteral("CFPRO_ANT"), v("B_CFPRO_ANT"));
            r.insert(QStringLiteral("CATEC_ANT"), v("B_CATEC_ANT"));
            if (m_regras.RestosProcessados) {
                const QString rproc = TextoDe(v("C_RPROC"));
                r.insert(QStringLiteral("RPROC"), v("C_RPROC"));
                if (rproc == u"N")
                    r.insert(QStringLiteral("NPROCLIQUID"), ValorDe(v("PROCESSADO")) > Currency()
                                                                ? QVariant(QStringLiteral("S"))
                                                                : v("B_NPROCLIQUID"));
            }
        } else {
            r.insert(QStringLiteral("FRI"), v("FONINDUSO"));
            r.insert(QStringLiteral("FRC"), v("FONCODIGO"));
            r.insert(QStringLiteral("FONRO"), v("C_FONRO"));
            r.insert(QStringLiteral("FRG"), v("FONGRUPO"));
            r.insert(QStringLiteral("FUNDO_RP"), v("FUNDO"));
            r.insert(QStringLiteral("TPEM_RESTO"), v("TPEM"));
            r.insert(QStringLiteral("CODLO_ANT"), v("CODLO"));
            r.insert(QStringLiteral("CFPRO_ANT"), v("CFPRO"));
            r.insert(QStringLiteral("CATEC_ANT"), v("A_CATEC"));
            r.insert(QStringLiteral("DTLIQ"), v("DTLIQ"));
        }
        // State MT, exercise 2014: the sub-element travels in the audit court's account.
        if (m_regras.MT2014) {
            const QString balcoTce = v("BALCO_TCE").toString();
            const QString sub = Corte(balcoTce.trimmed(), 1, 1) == u"3" ? Corte(balcoTce, 10, 2) : QString();
            r.insert(QStringLiteral("SUBDESDOBRO"), sub.isEmpty() ? QVariant() : QVariant(sub));
            r.insert(QStringLiteral("BALCO_TCE"), QVariant());
        } else {
            r.insert(QStringLiteral("SUBDESDOBRO"), v("SUBDESDOBRO"));
            r.insert(QStringLiteral("BALCO_TCE"), v("BALCO_TCE"));
        }
        // State SP: the audit system's codes of the entity, organ and unit.
        if (m_regras.AUDESP) {
            const QString empresa = TextoDe(r.value(QStringLiteral("EMPRESA")));
            const QString codlo = TextoDe(r.value(QStringLiteral("CODLO_ANT")));
            const struct { const char *coluna, *propria, *tabela; const QString &codigo; } codigos[] = {
                {"UG_AUDESP", "B_UG_AUDESP", "TABEMPRESA", empresa},
                {"UO_AUDESP", "B_UO_AUDESP", "TABORGAO", codlo},
                {"UE_AUDESP", "B_UE_AUDESP", "TABUNIDADE", codlo},
            };
            for (const auto &c : codigos) {
                if (anterior && !vazio(v(c.propria)))
                    r.insert(QLatin1String(c.coluna), v(c.propria));
                else if (!c.codigo.isEmpty())
                    r.insert(QLatin1String(c.coluna), codAudesp(QLatin1String(c.tabela), c.codigo));
            }
        }
        return r;
    };

    // Each procedure row is written as it is read: a large exercise never has all its
    // commitments in memory at once (the read and the writes share the transaction).
    naTransacao(m_calculo, [&] {
        db::Query(m_calculo, QStringLiteral("DELETE FROM FRESPA")).execute();
        db::Query ins(m_calculo, insercaoFRESPA());
        db::Query q(m_calculo, SqlLeitura());
        q.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.%1").arg(m_ano));
        const QStringList nomes = [&] { q.prepare(); return q.fieldNames(); }();
        progresso.setPosicao(10);
        int lidas = 0;
        for (q.open(); !q.eof(); q.next()) {
            QVariantHash f;
            for (int i = 0; i < nomes.size(); ++i) f.insert(nomes[i], q.value(i));
            const QString insc = TextoDe(f.value(QStringLiteral("INSC")));
            if (insc.isEmpty()) {
                if (f.value(QStringLiteral("NO_TOTAL")).toInt() == 1) {
                    ++resultado.deixadas;
                    resultado.totalDeixado += ValorDe(f.value(QStringLiteral("APAGAR")));
                }
                continue;
            }
            const QVariantHash linha = montaLinha(f);
            ++resultado.linhas[f.value(QStringLiteral("INSC")).toString()];
            ins.clearParams();
            for (auto it = linha.cbegin(); it != linha.cend(); ++it) ins.setParam(it.key(), it.value());
            ins.execute();
            if (++lidas % 1000 == 0 && progresso.posicao() < 40) progresso.avanca();
        }
    });
    progresso.setPosicao(50);
    return resultado;
}

void ApuracaoRestos::Processa_Restos(Progresso &progresso)
{
    SuficienciaRestos suficiencia(m_calculo);
    std::vector<Recurso> recursos;
    {
        db::Query q(m_calculo, QStringLiteral(
            "SELECT DISTINCT V.VINGRUPO, V.VINCODIGO FROM FRESPA A INNER JOIN VINCODIGO V "
            "ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
            "WHERE A.INSC IN ('N', 'F') AND A.EXTRA = 'N' ORDER BY 1, 2"));
        for (q.open(); !q.eof(); q.next()) recursos.push_back({q.value(0).toString(), q.value(1).toString()});
    }
    progresso.avanca();
    for (const Recurso &recurso : recursos) {
        const Currency disponivel = suficiencia.Saldo(recurso).DISPONIVEL();
        Currency inscritos = suficiencia.Totais(recurso).INSCRITOS();
        std::vector<int> marcar;
        db::Query q(m_calculo, QStringLiteral(
            "SELECT A.PKEMP, A.NPROCESSADO FROM FRESPA A WHERE A.EXTRA = 'N' AND A.INSC IN ('N', 'F') "
            "AND A.VINGRUPO = :VING AND A.VINCODIGO = :VINC "
            "ORDER BY CASE WHEN A.PROCESSADO > 0 THEN 1 ELSE 2 END, A.DATAE, A.PKEMP"));
        q.setParam(QStringLiteral("VING"), recurso.VINGRUPO);
        q.setParam(QStringLiteral("VINC"), recurso.VINCODIGO);
        for (q.open(); !q.eof(); q.next()) {
            const Currency naoProcessado = ValorDe(q.value(1));
            if (inscritos + naoProcessado > disponivel) break;
            inscritos += naoProcessado;
            marcar.push_back(q.value(0).toInt());
        }
        q.close();
        suficiencia.MarcaInscritos(marcar);
        if (progresso.posicao() <= 100) progresso.avanca(10);
    }
    progresso.setPosicao(0);
}

void ApuracaoRestos::Copia_FRESPA()
{
    const QStringList &colunas = ColunasFRESPA();
    // Row by row from one database to the other, never the whole table in memory.
    naTransacao(m_atual, [&] {
        db::Query(m_atual, QStringLiteral("DELETE FROM FRESPA")).execute();
        db::Query ins(m_atual, insercaoFRESPA());
        db::Query q(m_calculo, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM FRESPA"));
        for (q.open(); !q.eof(); q.next()) {
            for (int i = 0; i < colunas.size(); ++i) ins.setParam(colunas[i], q.value(i));
            ins.execute();
        }
    });
}

void ApuracaoRestos::naTransacao(db::Connection &conexao, const std::function<void()> &trabalho)
{
    if (m_naUnidade)
        trabalho();
    else
        EmTransacao(conexao, trabalho);
}

ResultadoApuracao ApuracaoRestos::Apura(Progresso &progresso, bool copia)
{
    db::Transaction &calculo = m_calculo.transaction();
    db::Transaction &atual = m_atual.transaction();
    if (calculo.inTransaction() || (copia && atual.inTransaction()))
        throw ErroAplicacao(QStringLiteral("Há uma transação em andamento na conexão; grave-a antes."));
    const auto desfaz = [](db::Transaction &t) {
        if (!t.inTransaction()) return;
        try {
            t.rollback();
        } catch (...) {  // the connection is gone: the engine drops the work anyway
        }
    };
    m_naUnidade = true;
    ResultadoApuracao resultado;
    try {
        m_etapa = Etapa::Geracao;
        calculo.start(db::Transaction::Espera::NaoAguarda);
        resultado = Gera_FRESPA(progresso);
        m_etapa = Etapa::Marcacao;
        Processa_Restos(progresso);
        if (copia) {
            m_etapa = Etapa::Copia;
            atual.start(db::Transaction::Espera::NaoAguarda);
            Copia_FRESPA();
        }
        calculo.commit();
        if (copia) {
            m_etapa = Etapa::ConfirmacaoCopia;
            progresso.setTexto(QStringLiteral("Gravando a cópia no exercício atual"));
            atual.commit();
            progresso.setTexto({});
        }
    } catch (...) {
        m_naUnidade = false;
        desfaz(calculo);
        if (copia) desfaz(atual);
        throw;
    }
    m_naUnidade = false;
    return resultado;
}

bool ApuracaoRestos::ConflitoComOutroUsuario(const db::DbError &erro)
{
    using namespace db::gds;
    for (const long codigo : {LockConflict, UpdateConflict, DeadLock, LockTimeout, UniqueKeyViolation, NoDupIndex})
        if (erro.hasCode(codigo)) return true;
    return false;
}

QString ApuracaoRestos::MensagemConflito(int ano)
{
    return QStringLiteral("Atenção: Outro usuário está apurando os Restos a Pagar do exercício de %1. "
                          "Aguarde o término e apure novamente; nada foi alterado.")
        .arg(ano);
}

bool ApuraRestos(Tdm &dm, db::Connection &atual, db::Connection &calculo, int modo, Progresso &progresso)
{
    const auto avisa = [](const QString &texto, TipoDialogo tipo = TipoDialogo::Aviso, const QString &titulo = {}) {
        MensagemDlg(texto, tipo, BotaoOk, titulo);
    };
    try {
        if (!dm.cdsCliente.Active()) dm.cdsCliente.Open();
        bool numero = false;
        const int mexer = dm.cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt(&numero);
        if (!numero) throw ErroAplicacao(QStringLiteral("Exercício inválido no cadastro do cliente."));
        const int ano = modo == 2 ? mexer : mexer - 1;
        if (modo != 2 && (!calculo.isOpen() ||
                          !ExisteBaseDados(QStringLiteral("QORA%1.FDB").arg(ano), QStringLiteral("DA"),
                                           calculo.params()))) {
            avisa(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior!"), TipoDialogo::Aviso,
                  QStringLiteral("Cuidado"));
            return false;
        }
        const RegrasEstado regras = RegrasEstado::DoCliente(dm);
        AtualizaEsquemaFRESPA(atual);
        AtualizaEsquemaFRESPA(calculo);

        ApuracaoRestos apuracao(atual, calculo, ano, regras);
        apuracao.AlinhaAnulacoes();
        ResultadoApuracao resultado;
        try {
            // In the current-year mode both connections reach one database: nothing to copy.
            resultado = apuracao.Apura(progresso, modo != 2);
        } catch (const db::DbError &e) {
            using Etapa = ApuracaoRestos::Etapa;
            if (apuracao.etapa() != Etapa::ConfirmacaoCopia && ApuracaoRestos::ConflitoComOutroUsuario(e)) {
                avisa(ApuracaoRestos::MensagemConflito(ano));
                return false;
            }
            switch (apuracao.etapa()) {
            case Etapa::Geracao:
                avisa(QStringLiteral("Atenção: O seguinte erro ocorreu: \n\n") + e.message() +
                      QStringLiteral("\n\nOperação Cancelada !!!"));
                avisa(QStringLiteral("Atenção: Ocorreu Erro ao Criar o Arquivo de Restos a Pagar. Verifique!!!"));
                return false;
            case Etapa::Copia:
                avisa(QStringLiteral("Atenção: Os Restos a Pagar não foram copiados para o exercício atual. "
                                     "O seguinte erro ocorreu: \n\n") + e.message() +
                      QStringLiteral("\n\nOperação Cancelada !!!"));
                return false;
            case Etapa::ConfirmacaoCopia:
                avisa(QStringLiteral("Atenção: Os Restos a Pagar de %1 foram apurados, mas não foram copiados para o "
                                     "exercício atual. O seguinte erro ocorreu: \n\n").arg(ano) + e.message() +
                      QStringLiteral("\n\nApure novamente para copiá-los."));
                return false;
            case Etapa::Marcacao:
                throw;
            }
        }
        avisa(QStringLiteral("Calculo Efetuado com Sucesso !!!!"), TipoDialogo::Informacao);
        if (resultado.deixadas > 0)
            avisa(QStringLiteral("Atenção: %1 empenho(s) com R$ %2 a pagar não se enquadram em nenhuma situação "
                                 "de inscrição (valores negativos de processado ou não processado) e ficaram "
                                 "fora dos Restos a Pagar. Verifique!!!")
                      .arg(resultado.deixadas)
                      .arg(FormataMoeda(resultado.totalDeixado)));
        return true;
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
        return false;
    }
}

}  // namespace q582
