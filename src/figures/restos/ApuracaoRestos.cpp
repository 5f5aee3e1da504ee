/*
 * Rebuilds the FRESPA table for one exercise and, when asked, copies it to the current year's
 * database under a single two-phase commit. ApuraRestos is the entry point: it works out the year,
 * settles interrupted commits, prepares both schemas, runs Apura and turns failures into messages.
 * Apura goes through Gera_FRESPA, which writes the rows, Processa_Restos, which marks those the
 * balance covers, and Copia_FRESPA. Two members tie the steps together: `m_naUnidade` makes them
 * join the transactions Apura opened, and `m_etapa` records the step reached, which decides the
 * error message.
 */
#include "figures/restos/ApuracaoRestos.h"

#include "figures/restos/EsquemaFRESPA.h"
#include "figures/restos/SuficienciaRestos.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"
#include "platform/Progresso.h"
#include "platform/db/DbError.h"
#include "platform/db/DuasFases.h"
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
    // This list drives both inserts and the read in Copia_FRESPA. A column added here must exist
    // in FRESPA and either come out of the procedure's read under the same name or have an entry
    // in ValoresGerados; otherwise the generated block refers to a field that is not there.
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
    // The colon is part of the separator, so columns A and B give "(A, B) VALUES (:A, :B)".
    // Copia_FRESPA binds these parameters by column name.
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

// What each column of FRESPA takes from a row L of the read above: the same-named
// column unless listed here. An earlier exercise's commitment ('R') keeps its own
// resource, unit and classification of origin; the exercise's take them from the line.
// The state rules are the block's parameters: MT 2014 moves the sub-element out of the
// audit court's account; SP and the new chart keep RPROC and NPROCLIQUID of the earlier
// exercises; SP's audit codes of an earlier exercise are its own when it has them (the
// others are looked up after the block, in this year's database).
const QHash<QString, QString> &ValoresGerados()
{
    // The prefixes A_, B_ and C_ separate columns that more than one table has, so that the status
    // can choose between them: FONRO is B_FONRO for an 'R' row and C_FONRO for the others. With
    // MT2014 on, SUBDESDOBRO takes characters 10 and 11 of BALCO_TCE when the account starts with
    // '3': '33903600012' gives '12'. An account with another first digit, or too short to have
    // those characters, gives NULL.
    static const QHash<QString, QString> valores = {
        {QStringLiteral("TIPO"), QStringLiteral("L.C_TIPO")},
        {QStringLiteral("ANO_RESTO"), QStringLiteral("CAST(EXTRACT(YEAR FROM L.DATAE) AS VARCHAR(4))")},
        {QStringLiteral("FRI"), QStringLiteral("IIF(L.INSC = 'R', L.B_FRI, L.FONINDUSO)")},
        {QStringLiteral("FRC"), QStringLiteral("IIF(L.INSC = 'R', L.B_FRC, L.FONCODIGO)")},
        {QStringLiteral("FONRO"), QStringLiteral("IIF(L.INSC = 'R', L.B_FONRO, L.C_FONRO)")},
        {QStringLiteral("FRG"), QStringLiteral("IIF(L.INSC = 'R', L.B_FRG, L.FONGRUPO)")},
        {QStringLiteral("FUNDO_RP"), QStringLiteral("IIF(L.INSC = 'R', L.B_FUNDO_RP, L.FUNDO)")},
        {QStringLiteral("TPEM_RESTO"), QStringLiteral("IIF(L.INSC = 'R', L.TPEM_RESTO, L.TPEM)")},
        {QStringLiteral("CODLO_ANT"), QStringLiteral("IIF(L.INSC = 'R', L.B_CODLO_ANT, L.CODLO)")},
        {QStringLiteral("CFPRO_ANT"), QStringLiteral("IIF(L.INSC = 'R', L.B_CFPRO_ANT, L.CFPRO)")},
        {QStringLiteral("CATEC_ANT"), QStringLiteral("IIF(L.INSC = 'R', L.B_CATEC_ANT, L.A_CATEC)")},
        {QStringLiteral("DTLIQ"), QStringLiteral("IIF(L.INSC = 'R', NULL, L.DTLIQ)")},
        {QStringLiteral("SUBDESDOBRO"),
         QStringLiteral("IIF(:MT2014 = 0, L.SUBDESDOBRO, IIF(SUBSTRING(TRIM(L.BALCO_TCE) FROM 1 FOR 1) = '3' AND "
                        "CHAR_LENGTH(SUBSTRING(L.BALCO_TCE FROM 10 FOR 2)) > 0, "
                        "SUBSTRING(L.BALCO_TCE FROM 10 FOR 2), NULL))")},
        {QStringLiteral("BALCO_TCE"), QStringLiteral("IIF(:MT2014 = 0, L.BALCO_TCE, NULL)")},
        {QStringLiteral("RPROC"), QStringLiteral("IIF(:PROCESSADOS = 1 AND L.INSC = 'R', L.C_RPROC, NULL)")},
        {QStringLiteral("NPROCLIQUID"),
         QStringLiteral("IIF(:PROCESSADOS = 1 AND L.INSC = 'R' AND TRIM(L.C_RPROC) = 'N', "
                        "IIF(L.PROCESSADO > 0, 'S', L.B_NPROCLIQUID), NULL)")},
        {QStringLiteral("UG_AUDESP"), QStringLiteral("IIF(:AUDESP = 1 AND L.INSC = 'R', L.B_UG_AUDESP, NULL)")},
        {QStringLiteral("UO_AUDESP"), QStringLiteral("IIF(:AUDESP = 1 AND L.INSC = 'R', L.B_UO_AUDESP, NULL)")},
        {QStringLiteral("UE_AUDESP"), QStringLiteral("IIF(:AUDESP = 1 AND L.INSC = 'R', L.B_UE_AUDESP, NULL)")},
        // Not filled by the rebuild.
        {QStringLiteral("NPKEMP"), QStringLiteral("NULL")},
    };
    return valores;
}

// The rebuild as one block: each row of the read that takes a status is written, the
// others are counted (those of the RGF total with their amount payable). A row comes
// back every 1000 rows written (FIM = 0, for the gauge) and one at the end with the
// counts by status (FIM = 1).
QString GeracaoFRESPA()
{
    // The expressions are collected in the order of ColunasFRESPA, so each lines up with its name
    // in the INSERT. A column without an entry falls back to the row itself: HISTO becomes
    // L.HISTO, while FRI becomes its IIF expression.
    QStringList valores;
    for (const QString &coluna : ColunasFRESPA())
        valores << ValoresGerados().value(coluna, QStringLiteral("L.") + coluna);
    // A row without a status is never written. It is counted when NO_TOTAL is 1 and otherwise
    // passed over without a trace, as happens to a line with EXTRA = 'S' whose account does not
    // start with 3211. The test for 1000 sits in the writing branch, so skipped rows cannot repeat
    // a signal at the same total. With 2500 rows written the block returns three rows: at 1000, at
    // 2000 and the final one.
    return QStringLiteral(
               "EXECUTE BLOCK (DATA VARCHAR(24) = :DATA, MT2014 SMALLINT = :MT2014, "
               "PROCESSADOS SMALLINT = :PROCESSADOS, AUDESP SMALLINT = :AUDESP)\n"
               "RETURNS (FIM SMALLINT, R INTEGER, E INTEGER, N INTEGER, F INTEGER, DEIXADAS INTEGER, "
               "DEIXADO NUMERIC(18, 2))\n"
               "AS\n"
               "BEGIN\n"
               "  FIM = 0; R = 0; E = 0; N = 0; F = 0; DEIXADAS = 0; DEIXADO = 0;\n"
               "  FOR ") + QString::fromLatin1(LeituraProcedimento).trimmed() + QStringLiteral(
               "\n  AS CURSOR L DO\n"
               "  BEGIN\n"
               "    IF (L.INSC IS NULL) THEN\n"
               "    BEGIN\n"
               "      IF (L.NO_TOTAL = 1) THEN\n"
               "      BEGIN\n"
               "        DEIXADAS = DEIXADAS + 1;\n"
               "        DEIXADO = DEIXADO + L.APAGAR;\n"
               "      END\n"
               "    END\n"
               "    ELSE\n"
               "    BEGIN\n"
               "      INSERT INTO FRESPA (") + ColunasFRESPA().join(QStringLiteral(", ")) +
           QStringLiteral(")\n      VALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(");\n"
               "      IF (L.INSC = 'R') THEN R = R + 1;\n"
               "      ELSE IF (L.INSC = 'E') THEN E = E + 1;\n"
               "      ELSE IF (L.INSC = 'N') THEN N = N + 1;\n"
               "      ELSE F = F + 1;\n"
               "      IF (MOD(R + E + N + F, 1000) = 0) THEN SUSPEND;\n"
               "    END\n"
               "  END\n"
               "  FIM = 1;\n"
               "  SUSPEND;\n"
               "END");
}


}  // namespace

// Gathers what the rebuild needs to know about the client, so that the rest of the calculation
// works from three flags and does not read the client record again.
RegrasEstado RegrasEstado::DoCliente(Tdm &dm)
{
    if (!dm.cdsCliente.Active()) dm.cdsCliente.Open();
    const QString mexer = dm.cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    const QString est = dm.cdsCliente.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();
    RegrasEstado r;
    // Both conditions must hold; the year is compared as text, after trimming.
    r.MT2014 = VerificaAPLIC(dm) && mexer == u"2014";
    r.AUDESP = VerificaAUDESP(dm);
    // Reaches the block as PROCESSADOS. When on, an 'R' row keeps RPROC from its budget line, and
    // if that is 'N', NPROCLIQUID becomes 'S' where PROCESSADO is above zero and the commitment's
    // own value elsewhere. When off, both columns stay NULL.
    r.RestosProcessados = est == u"SP" || UsaPCASP(dm);
    return r;
}

// The connections are kept by reference and must outlive this object. `calculo` is where FRESPA is
// rebuilt; `atual` receives the copy and supplies the audit codes.
ApuracaoRestos::ApuracaoRestos(db::Connection &atual, db::Connection &calculo, int ano, RegrasEstado regras)
    : m_atual(atual), m_calculo(calculo), m_ano(ano), m_regras(regras)
{
}

QString ApuracaoRestos::SqlGeracao() { return GeracaoFRESPA(); }

// The same decision as the INSC expression in the procedure's read, so a change to one has to be
// made in the other. For EXTRA = 'N', processed 50 with unprocessed 0 gives 'E', 0 with 30 gives
// 'N' and 50 with 30 gives 'F'. A negative unprocessed amount, or a negative processed one beside
// a positive unprocessed one, gives an empty text.
QString ApuracaoRestos::Inscricao(const QString &extra, const QString &balco, Currency processado,
                                  Currency naoProcessado)
{
    const Currency zero;
    // Tested first because an extra-budgetary line gets its status from the account alone; its
    // amounts are not looked at.
    if (extra == u"S" && balco.startsWith(u"3211")) return QStringLiteral("R");
    if (extra != u"N") return {};
    if (naoProcessado == zero) return QStringLiteral("E");
    if (naoProcessado > zero && processado == zero) return QStringLiteral("N");
    if (naoProcessado > zero && processado > zero) return QStringLiteral("F");
    return {};
}

QVariant ApuracaoRestos::codAudesp(const QString &tabela, const QString &codigo)
{
    // The table name is part of the key because the same CODLO_ANT is looked up in both TABORGAO
    // and TABUNIDADE, with different answers.
    const QString chave = tabela + QLatin1Char('|') + codigo;
    const auto achado = m_codAudesp.constFind(chave);
    // A stored null means "looked up, no code", so a code without a match costs one query and not
    // one per call.
    if (achado != m_codAudesp.constEnd()) return *achado;

    db::Query q(m_atual);
    if (tabela == u"TABEMPRESA") {
        q.setSql(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :CODIGO"));
        bool numero = false;
        const int empresa = codigo.toInt(&numero);
        // An entity that is not a number cannot match the integer parameter, so the answer is
        // stored as null without asking the database.
        if (!numero) return m_codAudesp[chave] = QVariant();
        q.setParam(QStringLiteral("CODIGO"), empresa);
    } else if (tabela == u"TABORGAO") {
        q.setSql(QStringLiteral("SELECT CODAUDESP FROM TABORGAO WHERE PODER = :PODER AND ORGAO = :ORGAO"));
        // The organ is found from the beginning of the unit code, cut into two pieces of two
        // characters: a code starting with '0203' looks for PODER '02' and ORGAO '03'.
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
    // Reached with a null value too, when no row was found or its code is not a whole number.
    return m_codAudesp[chave] = valor;
}

// Gives each commitment row with a negative amount the classification of the row it points to
// through PKEMPA. A database error is absorbed here, and the calculation goes on with the rows as
// they stand.
void ApuracaoRestos::AlinhaAnulacoes()
{
    try {
        // IS DISTINCT FROM treats NULL as a value: NULL against '01' counts as a difference and
        // NULL against NULL does not, where a plain <> would miss the first case. The EXISTS
        // leaves rows that already agree unwritten and keeps a row with no origin from having its
        // three columns set to NULL.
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
    // The rows are written by the engine as the procedure gives them: nothing travels to
    // the program but the block's counts, and no exercise's commitments are ever all in
    // memory (the read and the writes share the transaction).
    naTransacao(m_calculo, [&] {
        // The table is emptied and refilled in one transaction, so a failure halfway brings the
        // former rows back.
        db::Query(m_calculo, QStringLiteral("DELETE FROM FRESPA")).execute();
        db::Query q(m_calculo, SqlGeracao());
        // The position is always the last day of the exercise, day first with dots: 2023 gives
        // "31.12.2023".
        q.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.%1").arg(m_ano));
        q.setParam(QStringLiteral("MT2014"), int(m_regras.MT2014));
        q.setParam(QStringLiteral("PROCESSADOS"), int(m_regras.RestosProcessados));
        q.setParam(QStringLiteral("AUDESP"), int(m_regras.AUDESP));
        q.prepare();
        progresso.setPosicao(10);
        // The loop must run to the end even though little is read from it: Firebird pauses a block
        // at each SUSPEND until the next row is fetched, so stopping early would leave the
        // remaining commitments unwritten.
        for (q.open(); !q.eof(); q.next()) {
            if (q.value(QStringLiteral("FIM")).toInt() == 0) {
                // The gauge starts at 10 and stops at 40 however many progress rows come, which
                // leaves room for the jump to 50 at the end.
                if (progresso.posicao() < 40) progresso.avanca();
                continue;
            }
            // A status with no rows gets no entry in `linhas`: R = 12 and E = 0 leave "R" in the
            // map without an "E".
            for (const char *insc : {"R", "E", "N", "F"})
                if (const int n = q.value(QLatin1String(insc)).toInt(); n > 0) resultado.linhas[QLatin1String(insc)] = n;
            resultado.deixadas = q.value(QStringLiteral("DEIXADAS")).toInt();
            resultado.totalDeixado = ValorDe(q.value(QStringLiteral("DEIXADO")));
        }
        // Runs after the block has finished, because it looks for codes the block left NULL, and
        // inside the same transaction, so rows and codes are kept or undone together.
        if (m_regras.AUDESP) completaCodigosAudesp();
    });
    progresso.setPosicao(50);
    return resultado;
}

void ApuracaoRestos::completaCodigosAudesp()
{
    // A column the commitment of an earlier exercise did not fill takes the code of the
    // row's entity, organ or unit, looked up once per code in this year's database.
    const struct { const char *coluna, *chave, *tabela; } codigos[] = {
        {"UG_AUDESP", "EMPRESA", "TABEMPRESA"},
        {"UO_AUDESP", "CODLO_ANT", "TABORGAO"},
        {"UE_AUDESP", "CODLO_ANT", "TABUNIDADE"},
    };
    for (const auto &c : codigos) {
        const QString coluna = QLatin1String(c.coluna), chave = QLatin1String(c.chave);
        // The keys are collected and the query closed before the updates begin, so no cursor is
        // open on FRESPA while its rows change.
        std::vector<QVariant> chaves;
        db::Query q(m_calculo, QStringLiteral("SELECT DISTINCT %1 FROM FRESPA WHERE %2 IS NULL AND %1 IS NOT NULL")
                                   .arg(chave, coluna));
        for (q.open(); !q.eof(); q.next()) chaves.push_back(q.value(0));
        q.close();
        // For the first entry this reads "UPDATE FRESPA SET UG_AUDESP = :CODIGO WHERE EMPRESA =
        // :CHAVE AND UG_AUDESP IS NULL". The last condition protects the codes that came with an
        // earlier exercise's commitment.
        db::Query grava(m_calculo, QStringLiteral("UPDATE FRESPA SET %2 = :CODIGO WHERE %1 = :CHAVE AND %2 IS NULL")
                                       .arg(chave, coluna));
        for (const QVariant &valor : chaves) {
            const QString codigo = TextoDe(valor);
            if (codigo.isEmpty()) continue;
            const QVariant codAudespDaChave = codAudesp(QLatin1String(c.tabela), codigo);
            // With no code to give, the rows keep their NULL.
            if (codAudespDaChave.isNull()) continue;
            grava.setParam(QStringLiteral("CODIGO"), codAudespDaChave);
            // The original value is bound, not its text form, so the comparison uses the key
            // exactly as the column returned it.
            grava.setParam(QStringLiteral("CHAVE"), valor);
            grava.execute();
        }
    }
}

// Decides, resource by resource, which pending commitments the available balance can cover, and
// marks them. It works on the connection that Gera_FRESPA wrote to, so within Apura it can see
// those rows before they are committed.
void ApuracaoRestos::Processa_Restos(Progresso &progresso)
{
    SuficienciaRestos suficiencia(m_calculo);
    const std::vector<RecursoAInscrever> recursos = suficiencia.AInscrever();
    progresso.avanca();
    for (const RecursoAInscrever &recurso : recursos) {
        const Currency disponivel = recurso.saldo.DISPONIVEL();
        // The running total starts from what the resource already has inscribed, so that amount
        // uses up the balance before any pending commitment does.
        Currency inscritos = recurso.INSCRITOS;
        std::vector<int> marcar;
        for (const RecursoAInscrever::Pendente &p : recurso.pendentes) {
            // Stops at the first commitment that does not fit, so the order of `pendentes` decides
            // the result. With 1000 available, 600 inscribed and 300, 200 and 50 pending, the
            // first brings the total to 900 and is taken; the second would make 1100 and ends the
            // loop, and the 50 is not tried although it would fit. An exact fit is accepted.
            if (inscritos + p.NPROCESSADO > disponivel) break;
            inscritos += p.NPROCESSADO;
            marcar.push_back(p.PKEMP);
        }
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
        // Replaces the whole table in the current year's database. Being in the same transaction
        // as the inserts, the old copy comes back if one of them fails.
        db::Query(m_atual, QStringLiteral("DELETE FROM FRESPA")).execute();
        db::Query ins(m_atual, insercaoFRESPA());
        // The columns are selected in list order, which is what lets value i be bound to name i
        // below. The read runs on the connection of the calculation, so it includes marks that are
        // not committed yet.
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
    // Inside Apura the step joins the transaction already open, and a commit here would break the
    // all-or-nothing result. Called by itself, the step gets a transaction of its own.
    if (m_naUnidade)
        trabalho();
    else
        EmTransacao(conexao, trabalho);
}

// Runs the steps in their fixed order and commits them together. On any failure both databases are
// rolled back where a transaction is still open, and the exception goes on to the caller.
ResultadoApuracao ApuracaoRestos::Apura(Progresso &progresso, bool copia)
{
    db::Transaction &calculo = m_calculo.transaction();
    db::Transaction &atual = m_atual.transaction();
    // Work already under way on the connection would be committed or rolled back together with
    // this calculation, so it is refused. `atual` is checked when there is a copy, since otherwise
    // no transaction is started on it here.
    if (calculo.inTransaction() || (copia && atual.inTransaction()))
        throw ErroAplicacao(QStringLiteral("Há uma transação em andamento na conexão; grave-a antes."));
    // Errors from the rollback are held back so that the caller receives the exception that caused
    // it.
    const auto desfaz = [](db::Transaction &t) {
        if (!t.inTransaction()) return;
        try {
            t.rollback();
        } catch (...) {  // the connection is gone: the engine drops the work anyway
        }
    };
    // Must be lowered on both ways out: left raised, a later separate call to a step would run
    // without opening a transaction.
    m_naUnidade = true;
    ResultadoApuracao resultado;
    try {
        m_etapa = Etapa::Geracao;
        // Without waiting, a row locked by someone else raises an error at once, which
        // ConflitoComOutroUsuario can recognise, and the program does not hang until the other
        // user finishes.
        calculo.start(db::Transaction::Espera::NaoAguarda);
        resultado = Gera_FRESPA(progresso);
        m_etapa = Etapa::Marcacao;
        Processa_Restos(progresso);
        if (copia) {
            m_etapa = Etapa::Copia;
            // Started after the calculation is done, so the current year's rows are not locked
            // during the long part.
            atual.start(db::Transaction::Espera::NaoAguarda);
            Copia_FRESPA();
            // Both exercises as one: prepared in turn, then committed in turn. Once last
            // year's has committed, this year's is committed whatever happens to this
            // process (db::ResolvePendentes completes it at the next connection).
            m_etapa = Etapa::ConfirmacaoCopia;
            // The order of the two transactions is also their number in the callback: 0 is the
            // calculation and 1 the copy, as TextoGravacao expects.
            db::ConfirmaEmDuasFases({&calculo, &atual}, QStringLiteral("Apuração dos Restos a Pagar de %1").arg(m_ano),
                                    [&](db::FaseDuasFases fase, std::size_t i) {
                                        progresso.setTexto(TextoGravacao(fase, i, m_ano));
                                    });
            progresso.setTexto({});
        } else {
            // With no copy there is one database to save, and an ordinary commit is enough.
            calculo.commit();
        }
    } catch (...) {
        m_naUnidade = false;
        desfaz(calculo);
        if (copia) desfaz(atual);
        // `m_etapa` is left as it was, so the caller can still ask which step failed.
        throw;
    }
    m_naUnidade = false;
    return resultado;
}

QString ApuracaoRestos::TextoGravacao(db::FaseDuasFases fase, std::size_t participante, int ano)
{
    const bool preparacao = fase == db::FaseDuasFases::Preparacao;
    // Participant 0 is the exercise that was calculated, and its text carries the year; any other
    // number is taken as the copy.
    if (participante == 0)
        return (preparacao ? QStringLiteral("Preparando a gravação dos Restos a Pagar de %1")
                           : QStringLiteral("Gravando os Restos a Pagar de %1"))
            .arg(ano);
    return preparacao ? QStringLiteral("Preparando a gravação da cópia no exercício atual")
                      : QStringLiteral("Gravando a cópia no exercício atual");
}

bool ApuracaoRestos::ConflitoComOutroUsuario(const db::DbError &erro)
{
    using namespace db::gds;
    // Duplicate keys count as a conflict along with locks: two users who rebuild the table at once
    // insert the same commitments, and neither sees the other's uncommitted rows.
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

// Returns true after a complete and committed calculation. In every other case it returns false,
// with the user already told through a message or the error handler.
bool ApuraRestos(Tdm &dm, db::Connection &atual, db::Connection &calculo, int modo, Progresso &progresso)
{
    const auto avisa = [](const QString &texto, TipoDialogo tipo = TipoDialogo::Aviso, const QString &titulo = {}) {
        MensagemDlg(texto, tipo, BotaoOk, titulo);
    };
    try {
        if (!dm.cdsCliente.Active()) dm.cdsCliente.Open();
        bool numero = false;
        const int mexer = dm.cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt(&numero);
        // Goes to the outer catch and is shown by the general error handler, like any other error
        // without a message of its own here.
        if (!numero) throw ErroAplicacao(QStringLiteral("Exercício inválido no cadastro do cliente."));
        // With MEXER 2024, mode 2 calculates 2024 itself; any other mode calculates 2023 and
        // copies the result into 2024.
        const int ano = modo == 2 ? mexer : mexer - 1;
        // The previous year needs an open connection and an existing file, such as QORA2023.FDB
        // for 2023. Mode 2 skips the test because it works on the current database.
        if (modo != 2 && (!calculo.isOpen() ||
                          !ExisteBaseDados(QStringLiteral("QORA%1.FDB").arg(ano), QStringLiteral("DA"),
                                           calculo.params()))) {
            avisa(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior!"), TipoDialogo::Aviso,
                  QStringLiteral("Cuidado"));
            return false;
        }
        // A computation a killed process left half-committed is completed (or undone)
        // first: its rows would stop this one.
        QStringList pendentes = db::ResolvePendentes(atual).pendentes;
        // In mode 2 both connections reach the same database, so asking a second time would list
        // the same transactions twice.
        if (modo != 2) pendentes << db::ResolvePendentes(calculo).pendentes;
        // What could not be settled ends the attempt here, before any row is changed.
        if (!pendentes.isEmpty()) {
            avisa(db::MensagemPendentes(pendentes));
            return false;
        }
        const RegrasEstado regras = RegrasEstado::DoCliente(dm);
        // Both tables must have the full column list before Apura starts, because the calculation
        // writes it in one database and the copy in the other.
        AtualizaEsquemaFRESPA(atual);
        AtualizaEsquemaFRESPA(calculo);

        ApuracaoRestos apuracao(atual, calculo, ano, regras);
        // Comes before the calculation, so that negative commitments in the current database
        // already agree with their origin when the rows are read in mode 2.
        apuracao.AlinhaAnulacoes();
        ResultadoApuracao resultado;
        try {
            // In the current-year mode both connections reach one database: nothing to copy.
            resultado = apuracao.Apura(progresso, modo != 2);
        } catch (const db::ConfirmacaoPendente &e) {
            // Kept apart from the other database errors because the calculated exercise is already
            // decided: what remains is the commit of the copy, which ResolvePendentes finishes
            // later.
            avisa(QStringLiteral("Atenção: Os Restos a Pagar de %1 foram apurados, mas a gravação da cópia no exercício "
                                 "atual ficou pendente. O seguinte erro ocorreu: \n\n").arg(ano) + e.message() +
                  QStringLiteral("\n\nA cópia será concluída quando o módulo se conectar de novo às bases dos dois "
                                 "exercícios, ou ao apurar novamente."));
            return false;
        } catch (const db::DbError &e) {
            // A missing table, column or procedure gets its own explanation; when that has been
            // shown, the messages below would repeat the failure.
            if (MostraObjetoAusente(e, QStringLiteral("A apuração dos Restos à Pagar de %1").arg(ano))) return false;
            using Etapa = ApuracaoRestos::Etapa;
            // During the final confirmation the "other user" text is not used: an error there goes
            // to the message about the copy, whatever its code.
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
            case Etapa::ConfirmacaoCopia:
                // Nothing committed in either exercise.
                avisa(QStringLiteral("Atenção: Os Restos a Pagar não foram copiados para o exercício atual. "
                                     "O seguinte erro ocorreu: \n\n") + e.message() +
                      QStringLiteral("\n\nOperação Cancelada !!!"));
                return false;
            case Etapa::Marcacao:
                // Leaves the inner handler for the outer catch, so a failure while marking is
                // reported by the general error handler.
                throw;
            }
        }
        avisa(QStringLiteral("Calculo Efetuado com Sucesso !!!!"), TipoDialogo::Informacao);
        // The commitments left out do not undo the result: the calculation is already saved, and
        // the warning gives their number and total so the user can look for them.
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
