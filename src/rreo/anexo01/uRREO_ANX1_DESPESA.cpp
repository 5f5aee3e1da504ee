#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"

#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

#include "platform/dataset/ClientDataSet.h"
#include "shell/BaseDados.h"

#include <map>

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
const QString DEMP_ACUM = QStringLiteral("DEMP_ACUM");
const QString DLIQ_ACUM = QStringLiteral("DLIQ_ACUM");
const QString DEMP_PERC = QStringLiteral("DEMP_PERC");
const QString DLIQ_PERC = QStringLiteral("DLIQ_PERC");
const QString SALDO = QStringLiteral("SALDO");
const QString RP_NAO_PROCESSADO = QStringLiteral("RP_NAO_PROCESSADO");
const QString FILTRO = QStringLiteral("FILTRO");

const QStringList ColunasDespesa = {QStringLiteral("DOT_INICIAL"),
                                    QStringLiteral("CRED_ADD"),
                                    DOT_ATUAL,
                                    QStringLiteral("DEMP_PER"),
                                    DEMP_ACUM,
                                    QStringLiteral("DLIQ_PER"),
                                    DLIQ_ACUM,
                                    SALDO,
                                    QStringLiteral("SALDOEMP"),
                                    RP_NAO_PROCESSADO};

DefinicaoAnexo definicao()
{
    std::vector<CampoAnexo> campos = {
        {ORDEM, FieldType::Integer},
        {QStringLiteral("GRUPO"), FieldType::Integer},
        {QStringLiteral("LINHAMA"), FieldType::Integer},
        {QStringLiteral("CODIGO"), FieldType::String, 25},
        {QStringLiteral("NOME"), FieldType::String, 80},
    };
    for (const QString &c : {QStringLiteral("DOT_INICIAL"), QStringLiteral("CRED_ADD"), DOT_ATUAL,
                             QStringLiteral("DEMP_PER"), DEMP_ACUM, DEMP_PERC, QStringLiteral("DLIQ_PER"), DLIQ_ACUM,
                             DLIQ_PERC, SALDO, QStringLiteral("SALDOEMP"), RP_NAO_PROCESSADO})
        campos.push_back({c, FieldType::Float});
    campos.push_back({FILTRO, FieldType::String, 1024});
    return {std::move(campos), ORDEM, ColunasDespesa, QStringLiteral("GRUPO;ORDEM"), 32, true, {}};
}

// The line's condition applied to one query's tables: `tabela` holds the classification
// ({D}), `tabelaTipo` the resource type ({T}).
QString fragmento(const QString &condicao, const QString &tabela, const QString &tabelaTipo)
{
    return QStringLiteral(" AND (") +
           CondicaoPara(condicao, {{QStringLiteral("D"), tabela}, {QStringLiteral("T"), tabelaTipo}}) + u')';
}

// The line's commitment statement as the data file keeps it for its readers (FILTRO):
// what the line alone would run. Reservation commitments and their movements are left
// out unless the module's parameter counts them; a commitment without a type is an
// ordinary one.
const QString SemReserva = QStringLiteral(
    "COALESCE(D.TPEM, '') <> 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
    "(SELECT M.PKEMP FROM DESPES M WHERE M.TPEM = 'RD') AND ");
const QString SqlEmpenhoAcumulado =
    QStringLiteral("SELECT COALESCE(SUM(D.VADEM), 0) AS DEMP_ACUM FROM DESPES D WHERE ");
const QString SqlNaoProcessado = QStringLiteral(
    "SELECT COALESCE(SUM(A.NPROCESSADO), 0) AS RP_NAO_PROCESSADO "
    "FROM CALCULA_APAGAR('31.12.' || (SELECT MEXER FROM CADCLI)) A "
    "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE ");

// The statements that serve every line at once (%1 holds the columns), each over its
// movements grouped by what the line conditions read.
const QString SqlDotacoes = QStringLiteral("SELECT %1 FROM DESDIS");
const QString SqlCreditos = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN <= :DATAF "
    "GROUP BY FICHA) DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA");
// Commitments and their movements by classification, type and period, and by the
// commitment a movement belongs to: the reservation commitments are then found with one
// lookup per group (RESERVA: the row is one; M: the commitment it moves is one).
const QString SqlEmpenhos = QStringLiteral(
    "SELECT %1 FROM (SELECT CATEC, ELEMENTO, TIPO, CASE WHEN DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "CASE WHEN TPEM = 'RD' THEN 1 ELSE 0 END AS RESERVA, PKEMPA, SUM(VADEM) AS VALOR FROM DESPES "
    "WHERE DATAE <= :DATAF GROUP BY 1, 2, 3, 4, 5, 6) D "
    "LEFT JOIN DESPES M ON M.PKEMP = COALESCE(D.PKEMPA, 0) AND M.TPEM = 'RD'");
const QString ForaReservaEmpenhos = QStringLiteral(" AND D.RESERVA = 0 AND M.PKEMP IS NULL");
// Liquidations by commitment, then by the commitment's appropriation and classification:
// each commitment is read once, hashed (the join is on an expression).
const QString SqlLiquidacoes = QStringLiteral(
    "SELECT %1 FROM (SELECT D.FICHA, D.CATEC, D.ELEMENTO, L.NO_PERIODO, SUM(L.VALOR) AS VALOR "
    "FROM (SELECT PKEMP, CASE WHEN DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, SUM(VADEM) AS VALOR "
    "FROM VIEWLIQ WHERE DATAE <= :DATAF GROUP BY 1, 2) L INNER JOIN DESPES D ON D.PKEMP + 0 = L.PKEMP "
    "GROUP BY 1, 2, 3, 4) DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA");
// Committed and not liquidated at the end of the exercise (the year of the client
// record), from the suite's procedure, by classification, type, budget mark, reservation
// (by the commitments' rule above) and whether committed by the period end.
const QString SqlNaoProcessados = QStringLiteral(
    "SELECT %1 FROM (SELECT D.CATEC, D.ELEMENTO, D.TIPO, F.EXTRA, "
    "CASE WHEN D.TPEM = 'RD' OR M.PKEMP IS NOT NULL THEN 1 ELSE 0 END AS RESERVA, "
    "CASE WHEN D.DATAE <= :DATAF THEN 1 ELSE 0 END AS ATE_O_PERIODO, SUM(A.NPROCESSADO) AS VALOR "
    "FROM CALCULA_APAGAR('31.12.' || (SELECT FIRST 1 MEXER FROM CADCLI)) A "
    "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP LEFT JOIN DESDIS F ON F.FICHA = D.FICHA "
    "LEFT JOIN DESPES M ON M.PKEMP = COALESCE(D.PKEMPA, 0) AND M.TPEM = 'RD' "
    "GROUP BY 1, 2, 3, 4, 5, 6) D");
// The budget appropriations' column the deficit reads, beside the lines'.
const QString Orcamentaria = QStringLiteral(" AND DESDIS.EXTRA = 'N'");
const QString OrcamentariaNaoProcessados = QStringLiteral(" AND D.EXTRA = 'N'");
// The own pension scheme's reserve: what is appropriated under 9 for the scheme, or under 7.
const QString CondicaoRpps =
    QStringLiteral(" AND ((DESDIS.CATEC LIKE '9%' AND DESDIS.TIPO = 'PR') OR (DESDIS.CATEC LIKE '7%'))");

bool nosExtremos(const ParametrosConstrutor &p) { return p.DETALHA_INTRA != u"S"; }
bool detalhado(const ParametrosConstrutor &p) { return p.DETALHA_INTRA == u"S"; }

}  // namespace

// The state of one run: the builder engine, the reservation flag and the run's options.
struct TRREO_ANX1_DESPESA::Execucao {
    ConstrutorAnexo &c;
    bool contaReserva;  // the module's parameter RD: reservation commitments count
    // By line, the amounts of the statements that served every line at once.
    using Somas = std::map<const Linha *, std::vector<Currency>>;
    Somas dotacoes = {};
    Somas creditos = {};
    Somas empenhos = {};        // in the period, to date
    Somas liquidacoes = {};     // in the period, to date
    Somas naoProcessados = {};  // year end: unpaid commitments
    Currency dotacaoRpps = {};  // the pension scheme's own reserve (line 30)
    Currency creditoRpps = {};

    const ParametrosConstrutor &par() const { return c.Parametros(); }
    QString exclusao() const { return contaReserva ? QString() : SemReserva; }
    // Commitments taken as liquidated already hold what was left unliquidated: adding
    // it again as unpaid commitments would count it twice in the executed share and
    // the balance.
    bool contaNaoProcessados() const { return par().FimDoExercicio() && !par().EMPENHADO_LIQUIDADO; }

    // Every data line of the table, whatever the run's options: the statements then read
    // the same in every run, so the revenue side's deficit shares them.
    static const std::vector<const Linha *> &linhasDeDados()
    {
        static const std::vector<const Linha *> linhas = [] {
            std::vector<const Linha *> r;
            for (const auto &p : Passos())
                if (const auto *passo = std::get_if<Passo>(&p.passo))
                    if (const auto *l = std::get_if<Linha>(passo); l && !l->condicao.isEmpty()) r.push_back(l);
            return r;
        }();
        return linhas;
    }
    // Each data line's condition on a statement's tables ({D} on `tabela`, {T} on
    // `tabelaTipo`), after `antes`.
    static QStringList condicoes(const QString &antes, const QString &tabela, const QString &tabelaTipo)
    {
        QStringList r;
        for (const Linha *l : linhasDeDados()) r << antes + fragmento(l->condicao, tabela, tabelaTipo);
        return r;
    }
    // The sums of the data lines, by line (those of the conditions that follow them left out).
    static Somas porLinha(const std::vector<std::vector<Currency>> &somas)
    {
        Somas r;
        for (std::size_t i = 0; i < linhasDeDados().size(); ++i) r[linhasDeDados()[i]] = somas[i];
        return r;
    }

    // The liquidations of every data line in the period and to date, then those of the
    // budget appropriations (the deficit's).
    static std::vector<std::vector<Currency>> liquidacoesPorLinha(ConstrutorAnexo &c)
    {
        return c.SomasPorCondicao(SqlLiquidacoes, QStringLiteral("DESPES.VALOR"),
                                  condicoes(QString(), QStringLiteral("DESPES"), QStringLiteral("DESDIS"))
                                      << Orcamentaria,
                                  {QStringLiteral(" AND DESPES.NO_PERIODO = 1"), QString()});
    }
    // The unpaid commitments of every data line up to the period end, then those of the
    // budget appropriations (the deficit's); reservations left out unless they count.
    static std::vector<std::vector<Currency>> naoProcessadosPorLinha(ConstrutorAnexo &c, bool contaReserva)
    {
        const QString fora = contaReserva ? QString() : QStringLiteral(" AND D.RESERVA = 0");
        return c.SomasPorCondicao(
            SqlNaoProcessados, QStringLiteral("D.VALOR"),
            condicoes(fora + QStringLiteral(" AND D.ATE_O_PERIODO = 1"), QStringLiteral("D"), QStringLiteral("D"))
                << fora + OrcamentariaNaoProcessados,
            {QString()});
    }

    // Every figure of the data lines: five statements in all, whatever the number of lines.
    void somaMovimentos()
    {
        const auto dot = c.SomasPorCondicao(
            SqlDotacoes, QStringLiteral("DESDIS.DOTAC"),
            condicoes(QString(), QStringLiteral("DESDIS"), QStringLiteral("DESDIS")) << CondicaoRpps, {QString()});
        dotacoes = porLinha(dot);
        dotacaoRpps = dot.back().front();
        const auto cred = c.SomasPorCondicao(
            SqlCreditos, QStringLiteral("DESALD.VALOR"),
            condicoes(QString(), QStringLiteral("DESDIS"), QStringLiteral("DESDIS")) << CondicaoRpps, {QString()});
        creditos = porLinha(cred);
        creditoRpps = cred.back().front();
        empenhos = porLinha(c.SomasPorCondicao(
            SqlEmpenhos, QStringLiteral("D.VALOR"),
            condicoes(contaReserva ? QString() : ForaReservaEmpenhos, QStringLiteral("D"), QStringLiteral("D")),
            {QStringLiteral(" AND D.NO_PERIODO = 1"), QString()}));
        liquidacoes = porLinha(liquidacoesPorLinha(c));
        if (contaNaoProcessados()) naoProcessados = porLinha(naoProcessadosPorLinha(c, contaReserva));
    }

    static Currency valor(const Somas &somas, const Linha &l, std::size_t i)
    {
        const auto it = somas.find(&l);
        return it != somas.end() && i < it->second.size() ? it->second[i] : Currency();
    }

    void incluiDados(const Linha &l)
    {
        const QString exclusao = this->exclusao();
        const QString condD = fragmento(l.condicao, QStringLiteral("D"), QStringLiteral("D"));

        Currency dotacao = valor(dotacoes, l, 0);
        Currency credito = valor(creditos, l, 0);
        // The figures come from the statements that served every line; the line keeps
        // its own commitment statement (the last one it would run) for the readers of
        // the data file.
        Currency empPer = valor(empenhos, l, 0);
        Currency empAcum = valor(empenhos, l, 1);
        QString filtro = SqlEmpenhoAcumulado + exclusao + QStringLiteral("D.DATAE <= :DATAF") + condD;
        Currency rp;
        if (contaNaoProcessados()) {
            filtro = SqlNaoProcessado + exclusao + QStringLiteral("D.DATAE <= :DATAF") + condD;
            rp = valor(naoProcessados, l, 0);
        }
        Currency liqPer = valor(liquidacoes, l, 0);
        Currency liqAcum = valor(liquidacoes, l, 1);

        // Derived columns on the amounts in reais; at year end the unpaid commitments
        // count as executed.
        Currency atual = dotacao + credito;
        const Currency saldoEmp = atual - (empAcum + rp);
        Currency saldo = atual - (liqAcum + rp);
        Currency empPerc, liqPerc;
        if (atual > Currency()) {
            liqPerc = Percentual(liqAcum + rp, atual);
            empPerc = Percentual(empAcum + rp, atual);
        }
        if (l.ordem == LinhaReservaRpps) {
            dotacao = dotacaoRpps;
            credito = creditoRpps;
            atual = dotacao + credito;
            saldo = atual;
        }
        if (par().EMPENHADO_LIQUIDADO) {
            liqPer = empPer;
            liqAcum = empAcum;
            liqPerc = empPerc;
            saldo = saldoEmp;
        }
        acrescenta(l, {dotacao, credito, atual, empPer, empAcum, liqPer, liqAcum, saldo, saldoEmp, rp},
                   QVariant::fromValue(empPerc), QVariant::fromValue(liqPerc), c.ComDatasDoPeriodo(filtro));
    }

    void incluiSuperavit(const Linha &l)
    {
        // Both sides compared in the chosen unit without rounding the revenue first.
        const Currency liquidado = c.ValorDaLinha(LinhaComRefinanciamento, DLIQ_ACUM) * par().DIVISOR;
        const Currency receita = TRREO_ANX1_RECEITA::ReceitaAteOPeriodo(c);
        const Currency superavit =
            receita > liquidado ? ConstrutorAnexo::DivideArredonda(receita - liquidado, par().DIVISOR) : Currency();
        std::vector<std::pair<QString, QVariant>> campos = campos0(l);
        for (const QString &coluna : ColunasDespesa)
            campos.emplace_back(coluna, coluna == DLIQ_ACUM ? QVariant::fromValue(superavit) : QVariant());
        campos.emplace_back(DEMP_PERC, QVariant());
        campos.emplace_back(DLIQ_PERC, QVariant());
        c.AcrescentaLinha(campos);
    }

    void inclui(const Linha &l)
    {
        if (l.ordem == LinhaSuperavit) incluiSuperavit(l);
        else if (!l.condicao.isEmpty()) incluiDados(l);
        else acrescenta(l, {}, QVariant::fromValue(Currency()), QVariant::fromValue(Currency()), {});
    }

    // The total's percentages come from its own summed columns, in reais so that they
    // read the same in every unit; the two totals with refinancing show neither
    // percentage nor balance, and at year end line 80 carries the unpaid commitments
    // inside its liquidations.
    void totaliza(const Total &t)
    {
        c.Totaliza_Linha(t.alvo, t.formula);
        ClientDataSet &cds = c.CDS();
        if (!cds.Locate(ORDEM, t.alvo)) return;
        const bool fim = par().FimDoExercicio();
        const Currency atual = c.ValorEmReais(t.alvo, DOT_ATUAL);
        const Currency liq = c.ValorEmReais(t.alvo, DLIQ_ACUM);
        const Currency emp = c.ValorEmReais(t.alvo, DEMP_ACUM);
        const Currency rp = c.ValorEmReais(t.alvo, RP_NAO_PROCESSADO);
        cds.Edit();
        const bool comRefinanciamento = t.alvo == LinhaComRefinanciamento || t.alvo == LinhaTotal;
        if (comRefinanciamento) {
            for (const QString &f : {DEMP_PERC, DLIQ_PERC, SALDO}) cds.FieldByName(f).Clear();
        } else {
            const bool calcula = atual != Currency();
            cds.FieldByName(DLIQ_PERC)
                .SetAsCurrency(calcula && liq != Currency() ? Percentual(fim ? liq + rp : liq, atual) : Currency());
            cds.FieldByName(DEMP_PERC)
                .SetAsCurrency(calcula && emp != Currency() ? Percentual(emp, atual) : Currency());
        }
        if (fim && comRefinanciamento) {
            if (t.alvo == LinhaComRefinanciamento && !par().EMPENHADO_LIQUIDADO && !par().EXPORTA_MS)
                cds.FieldByName(DLIQ_ACUM).SetAsCurrency(cds.FieldByName(DLIQ_ACUM).AsCurrency() +
                                                         cds.FieldByName(RP_NAO_PROCESSADO).AsCurrency());
            cds.FieldByName(RP_NAO_PROCESSADO).Clear();
        }
        cds.Post();
    }

private:
    static std::vector<std::pair<QString, QVariant>> campos0(const Linha &l)
    {
        return {{ORDEM, l.ordem},
                {QStringLiteral("GRUPO"), l.grupo},
                {QStringLiteral("LINHAMA"), l.linhama},
                {QStringLiteral("CODIGO"), l.codigo},
                {QStringLiteral("NOME"), l.nome}};
    }

    // `emReais`: the value columns in reais (the engine brings them to the unit).
    void acrescenta(const Linha &l, const std::vector<Currency> &emReais, const QVariant &empPerc,
                    const QVariant &liqPerc, const QString &filtro)
    {
        auto campos = campos0(l);
        campos.emplace_back(DEMP_PERC, empPerc);
        campos.emplace_back(DLIQ_PERC, liqPerc);
        campos.emplace_back(FILTRO, filtro);
        c.AcrescentaLinhaEmReais(campos, emReais);
    }
};

const std::vector<PassoAnexo<TRREO_ANX1_DESPESA::Passo>> &TRREO_ANX1_DESPESA::Passos()
{
    using L = Linha;
    using T = Total;
    const QString n91 = QStringLiteral(" AND ({D}.CATEC NOT LIKE '_._.91%')");
    const QString reserva = QStringLiteral("({D}.CATEC LIKE '9.9%') AND (COALESCE({T}.TIPO, '') <> 'PR')");
    static const std::vector<PassoAnexo<Passo>> passos = {
        {L{1, 1, 89, QStringLiteral("0.0.00.00"), QStringLiteral("DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (VIII)"), {}}},
        {L{2, 1, 90, QStringLiteral("0.0.00.00"), QStringLiteral("DESPESAS CORRENTES"), {}}},
        {L{3, 1, 91, QStringLiteral("3.1.00.00"), QStringLiteral("     PESSOAL E ENCARGOS SOCIAIS"),
           QStringLiteral("({D}.CATEC LIKE '3.1%')") + n91}},
        {L{4, 1, 92, QStringLiteral("3.2.00.00"), QStringLiteral("     JUROS E ENCARGOS DA DíVIDA"),
           QStringLiteral("({D}.CATEC LIKE '3.2%')") + n91}},
        {L{5, 1, 93, QStringLiteral("3.3.00.00"), QStringLiteral("     OUTRAS DESPESAS CORRENTES"),
           QStringLiteral("({D}.CATEC LIKE '3.3%')") + n91}},
        {T{2, QStringLiteral("3+4+5+")}},
        {L{10, 1, 94, QStringLiteral("4.0.00.00"), QStringLiteral("DESPESAS DE CAPITAL"), {}}},
        {L{11, 1, 95, QStringLiteral("4.4.00.00"), QStringLiteral("     INVESTIMENTOS"),
           QStringLiteral("({D}.CATEC LIKE '4.4%')") + n91}},
        {L{12, 1, 96, QStringLiteral("4.5.00.00"), QStringLiteral("     INVERSÕES FINANCEIRAS"),
           QStringLiteral("({D}.CATEC LIKE '4.5%')") + n91}},
        {L{13, 1, 97, QStringLiteral("4.6.00.00"), QStringLiteral("     AMORTIZAÇÃO DA DÍVIDA"),
           QStringLiteral("({D}.CATEC LIKE '4.6%')") + n91 +
               QStringLiteral(" AND ({D}.CATEC NOT LIKE '4.6.90.76%') AND ({D}.CATEC NOT LIKE '4.6.90.77%')")}},
        {T{10, QStringLiteral("11+12+13+")}},
        {L{20, 1, 98, QStringLiteral("9.9.99.00"), QStringLiteral("RESERVA DE CONTINGÊNCIA"), reserva}},
        {L{30, 1, 99, QStringLiteral("9.9.99.00"), QStringLiteral("RESERVA DO RPPS"),
           QStringLiteral("({D}.CATEC LIKE '7%')")}},
        {T{1, QStringLiteral("2+10+20+30+")}},
        {L{40, 2, 100, QStringLiteral("9.9.99.99"), QStringLiteral("DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)"),
           QStringLiteral("({D}.CATEC LIKE '_._.91%')")},
         nosExtremos},
        {L{50, 3, 101, QStringLiteral("0.0.00.00"), QStringLiteral("SUBTOTAL DAS DESPESAS (X)=(VIII+IX)"), {}},
         nosExtremos},
        {T{50, QStringLiteral("1+40+")}, nosExtremos},
        // The detailed intra-budget block; its lines have no rows of their own in the
        // state MA workbook (LINHAMA 0).
        {L{1001, 2, 0, QStringLiteral("9.9.99.99"), QStringLiteral("DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)"), {}},
         detalhado},
        {L{1002, 2, 0, QStringLiteral("0.0.00.00"), QStringLiteral("DESPESAS CORRENTES"), {}}, detalhado},
        {L{1003, 2, 0, QStringLiteral("3.1.91.00"), QStringLiteral("     PESSOAL E ENCARGOS SOCIAIS"),
           QStringLiteral("({D}.CATEC LIKE '3.1.91%')")},
         detalhado},
        {L{1004, 2, 0, QStringLiteral("3.2.91.00"), QStringLiteral("     JUROS E ENCARGOS DA DíVIDA"),
           QStringLiteral("({D}.CATEC LIKE '3.2.91%')")},
         detalhado},
        {L{1005, 2, 0, QStringLiteral("3.3.91.00"), QStringLiteral("     OUTRAS DESPESAS CORRENTES"),
           QStringLiteral("({D}.CATEC LIKE '3.3.91%')")},
         detalhado},
        {T{1002, QStringLiteral("1003+1004+1005+")}, detalhado},
        {L{1010, 2, 0, QStringLiteral("4.0.00.00"), QStringLiteral("DESPESAS DE CAPITAL"), {}}, detalhado},
        {L{1011, 2, 0, QStringLiteral("4.4.91.00"), QStringLiteral("     INVESTIMENTOS"),
           QStringLiteral("({D}.CATEC LIKE '4.4.91%')")},
         detalhado},
        {L{1012, 2, 0, QStringLiteral("4.5.00.00"), QStringLiteral("     INVERSÕES FINANCEIRAS"),
           QStringLiteral("({D}.CATEC LIKE '4.5.91%')")},
         detalhado},
        // Only intra-budget amortisation: the refinancing of modality 90 has its own block
        // (lines 60 to 72), and counting it here too would add it twice to line 80.
        {L{1013, 2, 0, QStringLiteral("4.6.00.00"), QStringLiteral("     AMORTIZAÇÃO DA DÍVIDA"),
           QStringLiteral("({D}.CATEC LIKE '4.6.91%')")},
         detalhado},
        {T{1010, QStringLiteral("1011+1012+1013+")}, detalhado},
        {L{1020, 2, 0, QStringLiteral("9.9.91.00"), QStringLiteral("RESERVA DE CONTINGÊNCIA"),
           reserva + QStringLiteral(" AND ({D}.ELEMENTO = '91')")},
         detalhado},
        {L{1030, 2, 0, QStringLiteral("7.9.91.00"), QStringLiteral("RESERVA DO RPPS"),
           QStringLiteral("({D}.CATEC LIKE '7%') AND ({D}.ELEMENTO = '91')")},
         detalhado},
        {T{1001, QStringLiteral("1002+1010+1020+1030+")}, detalhado},
        {L{50, 3, 101, QStringLiteral("0.0.00.00"), QStringLiteral("SUBTOTAL DAS DESPESAS (X)=(VIII+IX)"), {}},
         detalhado},
        {T{50, QStringLiteral("1+1001+")}, detalhado},
        // Debt refinancing, then the subtotal with it, the surplus and the total.
        {L{60,
           4,
           102,
           QStringLiteral("0.0.00.00"),
           QStringLiteral("AMORTIZAÇÃO DA DÍVIDA - REFINANCIAMENTO (XI)"),
           {}}},
        {L{61, 4, 103, QStringLiteral("0.0.00.00"), QStringLiteral("   Amortização da Dívida Interna"), {}}},
        {L{62, 4, 104, QStringLiteral("4.6.90.76"), QStringLiteral("     DÍVIDA MOBILIÁRIA"),
           QStringLiteral("({D}.CATEC LIKE '4.6.90.76%')")}},
        {L{63, 4, 105, QStringLiteral("4.6.90.77"), QStringLiteral("     OUTRAS DÍVIDAS"),
           QStringLiteral("({D}.CATEC LIKE '4.6.90.77%')")}},
        {T{61, QStringLiteral("62+63+")}},
        {L{70, 4, 106, QStringLiteral("0.0.00.00"), QStringLiteral("   Amortização da Dívida Externa"), {}}},
        {L{71, 4, 107, QStringLiteral("4.6.90.76"), QStringLiteral("     DÍVIDA MOBILIÁRIA"), {}}},
        {L{72, 4, 0, QStringLiteral("4.6.90.77"), QStringLiteral("     OUTRAS DÍVIDAS"), {}}},
        {T{70, QStringLiteral("71+72+")}},
        {T{60, QStringLiteral("61+70+")}},
        {L{80, 5, 109, QStringLiteral("0.0.00.00"), QStringLiteral("SUBTOTAL COM REFINANCIAMENTO (XII)=(X+XI)"), {}}},
        {T{80, QStringLiteral("50+60+")}},
        {L{90, 6, 110, QStringLiteral("0.0.00.00"), QStringLiteral("SUPERÁVIT (XIII)"), {}}},
        {L{100, 7, 111, QStringLiteral("0.0.00.00"), QStringLiteral("TOTAL (XIV)=(XII + XIII)"), {}}},
        {T{100, QStringLiteral("80+90+")}},
    };
    return passos;
}

void TRREO_ANX1_DESPESA::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                    const ParametrosConstrutor &parametros, Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    Execucao e{c, ContaReserva(dm)};
    e.somaMovimentos();
    c.ExecutaPassos(Passos(), [&e](const Passo &p) {
        if (const auto *l = std::get_if<Linha>(&p)) e.inclui(*l);
        else e.totaliza(std::get<Total>(p));
    });
    c.Conclui();
}

bool TRREO_ANX1_DESPESA::ContaReserva(Tdm &dm)
{
    dm.cdsParamEdu.Open();
    dm.cdsParamEdu.First();
    const bool conta = !dm.cdsParamEdu.IsEmpty() && dm.cdsParamEdu.FieldByName(QStringLiteral("RD")).AsBoolean();
    dm.cdsParamEdu.Close();
    return conta;
}

Currency TRREO_ANX1_DESPESA::DespesaDoDeficit(ConstrutorAnexo &c, bool contaReserva)
{
    // The budget appropriations' columns come last: to date, and unpaid at year end.
    Currency despesa = Execucao::liquidacoesPorLinha(c).back().back();
    if (c.Parametros().FimDoExercicio()) despesa += Execucao::naoProcessadosPorLinha(c, contaReserva).back().front();
    return despesa;
}

}  // namespace q582
