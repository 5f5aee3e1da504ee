/*
 * Runs the steps the annex builders share: it prepares the annex dataset, runs the summing
 * statements, writes the lines and saves the result. Prepara must come first and Conclui last;
 * between them a builder asks for sums and appends or totals lines. Statements go through the
 * module's shared cdsClasse or qrClasse, and while a SomasDaExecucao is active their results are
 * kept and reused. Each line can exist twice, in the dataset in the report's unit and in m_emReais
 * in full reais, so that totals in reais do not add up rounded figures.
 */
#include "anexos/ConstrutorAnexo.h"

#include "shell/Caminhos.h"

#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"

#include <QRegularExpression>

namespace q582 {

// Equal dates pass, for a period of one day. The divisor is refused at zero or below because
// DivideArredonda divides by it.
void ParametrosConstrutor::Valida() const
{
    if (!DATAI.isValid() || !DATAF.isValid())
        throw ErroAplicacao(QStringLiteral(u"Período do relatório inválido: informe a data inicial e a final."));
    if (DATAI > DATAF)
        throw ErroAplicacao(QStringLiteral(u"Período do relatório inválido: a data inicial (%1) é posterior à final (%2).")
                                .arg(DATAI.toString(QStringLiteral("dd/MM/yyyy")),
                                     DATAF.toString(QStringLiteral("dd/MM/yyyy"))));
    if (DIVISOR <= 0)
        throw ErroAplicacao(QStringLiteral(u"Unidade do relatório inválida (divisor %1).").arg(DIVISOR));
}

// Puts the statement's own aliases into a condition written with markers in braces. With T
// standing for CX, "{T}.CONTA = 5" becomes "CX.CONTA = 5"; with an empty alias it becomes "CONTA =
// 5".
QString CondicaoPara(const QString &condicao, const AliasesCondicao &aliases)
{
    QString sql = condicao;
    for (const auto &[marcador, alias] : aliases) {
        const QString chave = QLatin1Char('{') + marcador + QLatin1Char('}');
        // The marker has to go together with its dot, and before the plain replacement, or a stray
        // ".CONTA" would be left.
        if (alias.isEmpty()) sql.replace(chave + QLatin1Char('.'), QString());
        sql.replace(chave, alias);
    }
    // A brace still present means a marker the caller gave no alias for. Stopping here names the
    // condition, where the database would report a syntax error.
    if (sql.contains(QLatin1Char('{')))
        throw ErroAplicacao(QStringLiteral("Condição de linha com tabela sem alias: %1").arg(condicao));
    return sql;
}

ConstrutorAnexo::ConstrutorAnexo(Tdm &dm, const ParametrosConstrutor &parametros, ClientDataSet &cds,
                                 Progresso &progresso, DefinicaoAnexo definicao)
    : m_dm(dm), m_par(parametros), m_cds(cds), m_progresso(progresso), m_def(std::move(definicao))
{
    // Checked on construction, so no builder gets as far as a query with an invalid period or
    // divisor.
    m_par.Valida();
}

void ConstrutorAnexo::Prepara()
{
    // Emptied before closing, so that a dataset tied to a file leaves no stale lines
    // there either.
    if (m_cds.Active()) m_cds.EmptyDataSet();
    // The filter goes too, as one left from an earlier use would hide lines from the lookups and
    // totals of this run.
    m_cds.Close();
    m_cds.SetFiltered(false);
    // A dataset that already has field definitions keeps them; the definition's fields are added
    // just to a bare one, so a second run does not add them twice.
    if (m_cds.FieldDefs().Count() == 0) {
        for (const auto &c : m_def.campos) m_cds.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    }
    // Always a new, empty table: a second run on the same dataset must not append a
    // second copy of every line, which a later locate by key would read instead.
    m_cds.CreateDataSet();
    // Must be emptied along with the table, or formulas would add the reais of the previous run's
    // lines.
    m_emReais.clear();
    // A negative maximum means that the builder leaves the bar's range as it found it.
    if (m_def.maximoProgresso >= 0) m_progresso.setMaximo(m_def.maximoProgresso);
    if (m_def.zeraProgresso) m_progresso.setPosicao(0);
}

std::vector<std::pair<QString, QVariant>> ConstrutorAnexo::ValoresParametros(const ParametrosConstrutor &p)
{
    const QString formato = QStringLiteral("dd.MM.yyyy");
    bool anoValido = false;
    // A year that is not a number leaves the previous year empty, and its history pattern with it.
    // For 2024 the patterns are %2024% and %2023%.
    const int ano = p.ANO_REF.toInt(&anoValido);
    const QString anoAnterior = anoValido ? QString::number(ano - 1) : QString();
    return {
        {QStringLiteral("DATAI"), p.DATAI},
        {QStringLiteral("DATAF"), p.DATAF},
        {QStringLiteral("DATAI_TXT"), p.DATAI.toString(formato)},
        {QStringLiteral("DATAF_TXT"), p.DATAF.toString(formato)},
        {QStringLiteral("ANO_REF"), p.ANO_REF},
        {QStringLiteral("UF_ENTE"), p.UF_ENTE},
        {QStringLiteral("VINCULO_RPPS"), p.VINCULO_RPPS},
        {QStringLiteral("VINC_SUS_GRUPO"), p.VINC_SUS_GRUPO},
        {QStringLiteral("VINC_SUS_CODIGO"), p.VINC_SUS_CODIGO},
        {QStringLiteral("COD_DEDUCAO_FUNDEB"), p.COD_DEDUCAO_FUNDEB},
        {QStringLiteral("NUM_BIMESTRE"), p.NUM_BIMESTRE},
        {QStringLiteral("EMPRESA_FILTRO"), p.EMPRESA_FILTRO},
        {QStringLiteral("HISTORICO_ANO"), u'%' + p.ANO_REF + u'%'},
        {QStringLiteral("HISTORICO_ANO_ANTERIOR"),
         anoAnterior.isEmpty() ? QString() : u'%' + anoAnterior + u'%'},
    };
}

// Binds just the parameters the statement names, so one common list serves all the direct queries.
void ConstrutorAnexo::LigaParametros(db::Query &q, const ParametrosConstrutor &parametros)
{
    for (const auto &[nome, valor] : ValoresParametros(parametros))
        if (q.hasParam(nome)) q.setParam(nome, valor);
}

namespace {

// One recorder per thread, null when nobody is recording; GravadorConsultas sets and restores it.
thread_local GravadorConsultas *gravadorAtual = nullptr;

void gravaConsulta(const QString &sql, const ParametrosExtras &extras = {})
{
    if (gravadorAtual) gravadorAtual->grava(sql, extras);
}

// Null counts as zero, which is what a SUM over no rows gives. Exact types are tried before Double
// to avoid rounding, and what remains is read as a whole number: 7 becomes 7 times Scale in raw
// units.
Currency comoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toCurrency();
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble());
    return Currency::fromRaw(v.toLongLong() * Currency::Scale);
}

// What identifies a statement's result within a run: the database, the text and the
// values of the parameters the text names.
QString chaveDaSoma(const db::Connection &conexao, const QString &sql, const ParametrosConstrutor &par)
{
    // Values enter the key for the parameters the text names, so the same statement over another
    // period is a different entry, while a change in an unrelated parameter still finds the kept
    // result. The word boundary stops :DATAI from matching inside :DATAI_TXT.
    QString chave = conexao.params().database + u'\n' + sql;
    for (const auto &[nome, valor] : ConstrutorAnexo::ValoresParametros(par))
        if (sql.contains(QRegularExpression(QStringLiteral(":") + nome + QStringLiteral("\\b"))))
            chave += u'\n' + nome + u'=' + valor.toString();
    return chave;
}

// The SUM(CASE ...) columns of `valor` under each distinct condition (once, in order of
// first appearance, left in `distintas`) and, within it, under each period condition.
QString colunasDasSomas(const QStringList &condicoes, const QStringList &periodos, const QString &valor,
                        QStringList &distintas)
{
    // Repeated conditions share their columns, which keeps the statement short; callers find the
    // columns of a condition through its index in distintas.
    for (const QString &condicao : condicoes)
        if (!distintas.contains(condicao)) distintas << condicao;
    // Columns run by condition, then by period: two conditions A and B over two periods give A1,
    // A2, B1, B2. The "1 = 1" lets each fragment start with AND or be empty.
    QStringList colunas;
    for (const QString &condicao : distintas)
        for (const QString &periodo : periodos)
            colunas << QStringLiteral("SUM(CASE WHEN 1 = 1") + periodo + condicao + QStringLiteral(" THEN ") + valor +
                           QStringLiteral(" END)");
    return colunas.join(QStringLiteral(", "));
}

}  // namespace

// Common path of the sums. On a kept result nothing runs, nothing is recorded and cdsClasse is not
// reopened, so callers must use the returned values and not the dataset.
std::vector<Currency> ConstrutorAnexo::executa(const QString &sql, bool direta, bool todasLinhas)
{
    SomasDaExecucao *somas = SomasDaExecucao::atual();
    // The "*" prefix keeps an all-rows result apart from the first-row result of the same text.
    // The way of running is not in the key, so Soma and SomaDireta share entries.
    const QString chave = somas ? (todasLinhas ? QStringLiteral("*\n") : QString()) +
                                      chaveDaSoma(m_dm.qrClasse.Conexao(), sql, m_par)
                                : QString();
    if (somas)
        if (const std::vector<Currency> *guardadas = somas->procura(chave)) return *guardadas;

    std::vector<Currency> valores;
    if (!direta) {
        ClientDataSet &cds = AbreConsulta(sql);
        // Left open on its result: the next query closes it.
        if (todasLinhas) {
            // Rows are laid end to end in one vector; the caller must know the number of columns
            // to cut them apart again.
            for (cds.First(); !cds.Eof(); cds.Next())
                for (int i = 0; i < cds.FieldCount(); ++i) valores.push_back(cds.Fields(i).AsCurrency());
        } else if (!cds.IsEmpty()) {
            for (int i = 0; i < cds.FieldCount(); ++i) valores.push_back(cds.Fields(i).AsCurrency());
        } else {
            // No row still gives one zero per column, so positions stay valid for the caller.
            valores.resize(std::size_t(cds.FieldCount()));
        }
    } else {
        // Recorded here because this branch does not pass through AbreConsulta, which records its
        // own statements.
        gravaConsulta(sql);
        db::Query &q = *m_dm.qrClasse;
        q.close();
        q.setSql(sql);
        LigaParametros(q, m_par);
        q.open();
        // The query is never advanced, so this reads the columns of the first row; with no row the
        // vector stays empty and SomaDireta answers zero.
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i) valores.push_back(comoValor(q.value(i)));
        q.close();
    }
    // Reached after a successful run; a statement that throws leaves nothing stored.
    if (somas) somas->guarda(chave, valores);
    return valores;
}

// Lets a builder that already has the figures supply the answer of a statement in advance. The
// text must be identical to the one asked for later, and the entry serves the first-row sums, not
// SomasPorGrupo. Without an active store the values are dropped.
void ConstrutorAnexo::GuardaSoma(const QString &sql, std::vector<Currency> valores)
{
    if (SomasDaExecucao *somas = SomasDaExecucao::atual())
        somas->guarda(chaveDaSoma(m_dm.qrClasse.Conexao(), sql, m_par), std::move(valores));
}

Currency ConstrutorAnexo::Soma(const QString &sql)
{
    const std::vector<Currency> valores = executa(sql, false);
    return valores.empty() ? Currency() : valores.front();
}

std::vector<Currency> ConstrutorAnexo::Somas(const QString &sql)
{
    return executa(sql, false);
}

// The statement must hold %1 where the column list goes. The answer has one entry per condition
// given, repeats included, each with one value per period.
std::vector<std::vector<Currency>> ConstrutorAnexo::SomasPorCondicao(const QString &sql, const QString &valor,
                                                                      const QStringList &condicoes,
                                                                      const QStringList &periodos)
{
    std::vector<std::vector<Currency>> porCondicao(std::size_t(condicoes.size()));
    if (condicoes.isEmpty() || periodos.isEmpty()) return porCondicao;
    QStringList distintas;
    const QString colunas = colunasDasSomas(condicoes, periodos, valor, distintas);
    const std::vector<Currency> somas = Somas(sql.arg(colunas));
    for (qsizetype c = 0; c < condicoes.size(); ++c) {
        // For conditions A, B, A over two periods the statement has four columns: A starts at 0, B
        // at 2, and the third entry reads A's columns again from 0.
        const std::size_t primeira = std::size_t(distintas.indexOf(condicoes[c]) * periodos.size());
        for (qsizetype i = 0; i < periodos.size(); ++i) {
            const std::size_t k = primeira + std::size_t(i);
            porCondicao[std::size_t(c)].push_back(k < somas.size() ? somas[k] : Currency());
        }
    }
    return porCondicao;
}

// Runs on the one shared cdsClasse, so the returned reference shows this result until the next
// query through it. Results needed for longer have to be copied out first.
ClientDataSet &ConstrutorAnexo::AbreConsulta(const QString &sql, const ParametrosExtras &extras)
{
    gravaConsulta(sql, extras);
    ClientDataSet &cds = m_dm.cdsClasse;
    cds.Close();
    cds.SetCommandText(sql);
    cds.Params().Clear();
    for (const auto &[nome, valor] : ValoresParametros(m_par)) cds.Params().CreateParam(nome).SetValue(valor);
    for (const auto &[nome, valor] : extras) cds.Params().CreateParam(nome).SetValue(valor);
    cds.Open();
    return cds;
}

std::vector<std::vector<Currency>> ConstrutorAnexo::SomasPorValor(const QString &sql, const QStringList &condicoes,
                                                                  const QStringList &valores)
{
    ColunasSoma colunas;
    for (const QString &condicao : condicoes)
        for (const QString &valor : valores) colunas.acrescenta(QStringLiteral("1 = 1") + condicao, valor);
    const std::vector<Currency> somas = Somas(sql.arg(colunas.texto()));
    std::vector<std::vector<Currency>> r(std::size_t(condicoes.size()));
    int k = 0;
    // Reads in the order the columns were added, condition first: with three values, the first
    // value of the second condition is column 3. A missing column reads as zero.
    for (std::vector<Currency> &linha : r)
        for (qsizetype v = 0; v < valores.size(); ++v) linha.push_back(ColunasSoma::em(somas, k++));
    return r;
}

// The statement must select a whole-number group key, then %1, and give one row per group: a
// repeated key would append a second set of values to the same entry. Groups without rows are
// absent from the map.
std::map<int, std::vector<Currency>> ConstrutorAnexo::SomasPorGrupo(const QString &sql, const QString &valor,
                                                                   const QStringList &condicoes)
{
    std::map<int, std::vector<Currency>> porGrupo;
    if (condicoes.isEmpty()) return porGrupo;
    QStringList distintas;
    const QString colunas = colunasDasSomas(condicoes, {QString()}, valor, distintas);
    const std::vector<Currency> somas = executa(sql.arg(colunas), false, true);
    // With two distinct conditions the width is 3, so six values are two groups, starting at 0 and
    // 3.
    const std::size_t largura = std::size_t(distintas.size()) + 1;  // the key, then the columns
    for (std::size_t linha = 0; linha + largura <= somas.size(); linha += largura) {
        // The key came back as Currency like the other columns, so the scale is divided out: raw
        // 12 times Scale is group 12.
        const int grupo = int(somas[linha].raw() / Currency::Scale);
        std::vector<Currency> &valores = porGrupo[grupo];
        for (const QString &condicao : condicoes)
            valores.push_back(somas[linha + 1 + std::size_t(distintas.indexOf(condicao))]);
    }
    return porGrupo;
}

// Goes through qrClasse, so a result open in cdsClasse is left undisturbed.
Currency ConstrutorAnexo::SomaDireta(const QString &sql)
{
    const std::vector<Currency> valores = executa(sql, true);
    return valores.empty() ? Currency() : valores.front();
}

QString ConstrutorAnexo::ComDatasDoPeriodo(const QString &sql) const
{
    // In a Qt date format two single quotes stand for one literal quote, so :DATAI becomes a
    // quoted text such as '01.01.2024'. The word boundary below spares :DATAI_TXT.
    const QString formato = QStringLiteral("''dd.MM.yyyy''");
    QString texto = sql;
    texto.replace(QRegularExpression(QStringLiteral(":DATAI\\b")), m_par.DATAI.toString(formato));
    texto.replace(QRegularExpression(QStringLiteral(":DATAF\\b")), m_par.DATAF.toString(formato));
    return texto;
}

// True when the period ends the fiscal year and the parameter table says "S"; before that the
// table is not even read, and a table without rows counts as no.
bool ConstrutorAnexo::DespesaPeloEmpenho()
{
    if (!m_par.FimDoExercicio()) return false;
    db::Query &q = *m_dm.qrClasse;
    q.close();
    q.setSql(QStringLiteral("SELECT EMPENHADOSTN FROM PARAMORC"));
    q.open();
    const bool empenho = !q.eof() && q.value(0).toString().trimmed() == u"S";
    q.close();
    return empenho;
}

Currency ConstrutorAnexo::DivideArredonda(Currency valor, int divisor)
{
    // On the 4-decimal scale, a cent is 100 raw units: one integer division by
    // divisor x 100 with the remainder deciding the last cent, half away from zero.
    const std::int64_t d = std::int64_t(divisor) * 100;
    const std::int64_t bruto = valor.raw();
    std::int64_t centavos = bruto / d;
    const std::int64_t resto = bruto % d;
    // 1505.00 with divisor 1000 is raw 15050000 over 100000: 150 cents and a remainder of 50000,
    // exactly half, so 151 cents, or 1.51. Integer division cuts towards zero, so -1505.00 gives
    // -150 and is moved to -151.
    if (2 * (resto < 0 ? -resto : resto) >= d) centavos += bruto < 0 ? -1 : 1;
    return Currency::fromRaw(centavos * 100);
}

void ConstrutorAnexo::AcrescentaLinha(const std::vector<std::pair<QString, QVariant>> &campos,
                                      const std::vector<Currency> &valores)
{
    if (!m_cds.Active()) m_cds.Open();
    m_cds.Append();
    // Value columns are filled first, with zero where the caller gave fewer values, so none stays
    // null. The fixed fields come after and win if they name the same column.
    for (int k = 0; k < m_def.colunasValor.size(); ++k)
        m_cds.FieldByName(m_def.colunasValor[k])
            .SetAsCurrency(std::size_t(k) < valores.size() ? valores[std::size_t(k)] : Currency());
    // The line tables' fixed texts (captions, export keys such as "ATIVOFINANC") are
    // stored cut to their field's width, as the annex files have always held them; the
    // cut is meant here, and only here: elsewhere a text too long for its field is refused.
    for (const auto &[nome, valor] : campos) {
        Field &campo = m_cds.FieldByName(nome);
        if (valor.typeId() == QMetaType::QString && campo.Size() > 0 &&
            (campo.DataType() == FieldType::String || campo.DataType() == FieldType::FixedChar))
            campo.SetValue(valor.toString().left(campo.Size()));
        else
            campo.SetValue(valor);
    }
    m_cds.Post();
}

// Reads the figure as the table holds it, in the report's unit if the line was written so;
// ValorEmReais gives the full one. A missing line or a null counts as zero.
Currency ConstrutorAnexo::ValorDaLinha(int chave, const QString &coluna)
{
    const QVariant v = m_cds.Lookup(m_def.campoChave, chave, coluna);
    return v.isValid() ? comoValor(v) : Currency();
}

void ConstrutorAnexo::AcrescentaLinhaEmReais(const std::vector<std::pair<QString, QVariant>> &campos,
                                             const std::vector<Currency> &emReais)
{
    std::vector<Currency> naUnidade;
    naUnidade.reserve(emReais.size());
    for (const Currency v : emReais) naUnidade.push_back(NaUnidade(v));
    AcrescentaLinha(campos, naUnidade);
    // The key is read back from the line just posted, so campos must include the key field.
    RegistraEmReais(m_cds.FieldByName(m_def.campoChave).AsInteger(), emReais);
}

void ConstrutorAnexo::RegistraEmReais(int chave, const std::vector<Currency> &emReais)
{
    // One entry per key: registering a line again replaces it, or ValorEmReais would count it
    // twice.
    std::erase_if(m_emReais, [chave](const LinhaFormula &l) { return l.chave == chave; });
    LinhaFormula linha{double(chave), emReais};
    // Padded or cut to the number of value columns, which is what lets ValorEmReais index the
    // values unchecked.
    linha.valores.resize(std::size_t(m_def.colunasValor.size()));
    m_emReais.push_back(std::move(linha));
}

Currency ConstrutorAnexo::ValorEmReais(int chave, const QString &coluna) const
{
    const qsizetype k = m_def.colunasValor.indexOf(coluna);
    if (k < 0) return {};
    Currency soma;
    for (const LinhaFormula &l : m_emReais)
        if (l.chave == chave) soma += l.valores[std::size_t(k)];
    return soma;
}

// Computes the total twice, in the dataset and again over the reais. Lines the formula uses must
// be written before, and those added by AcrescentaLinha alone have no reais to contribute. The
// qualified name calls the free function, not this method again.
void ConstrutorAnexo::Totaliza_Linha(int alvo, const QString &formula)
{
    q582::Totaliza_Linha(m_def.campoChave, alvo, formula, m_cds, m_def.colunasValor);
    // No reais are registered for a target line that the table does not have.
    if (m_cds.Locate(m_def.campoChave, alvo))
        RegistraEmReais(alvo, FormulaLinha::Avalia(formula, int(m_def.colunasValor.size()),
                                                   PoliticaFormula::Construtor(), m_emReais));
}

void ConstrutorAnexo::AvancaProgresso()
{
    m_progresso.avanca();
}

// Last step of a run: clears the filter and sets the final order before saving. A definition
// without a file name leaves the result in the dataset, and the last progress step is counted
// after the save has succeeded.
void ConstrutorAnexo::Conclui()
{
    m_cds.SetFiltered(false);
    m_cds.SetIndexFieldNames(m_def.indice);
    if (!m_cds.Active()) m_cds.Open();
    // Written only now, whole and in one step (a temporary file renamed over the old
    // one): a run that failed or was refused before this point leaves the last good
    // file as it was, and a failure here names the file and keeps the old one too.
    if (!m_def.arquivo.isEmpty()) m_cds.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), m_def.arquivo));
    AvancaProgresso();
}

// Recorders nest: each remembers the one before it and puts it back when destroyed. They must
// therefore end in reverse order and on the thread that created them.
GravadorConsultas::GravadorConsultas() : m_anterior(gravadorAtual) { gravadorAtual = this; }

GravadorConsultas::~GravadorConsultas() { gravadorAtual = m_anterior; }

// The condition must be complete here, as no "1 = 1" is put before it. The position returned is
// the one to give to em with the result of the statement.
int ColunasSoma::acrescenta(const QString &condicao, const QString &valor)
{
    m_colunas << QStringLiteral("SUM(CASE WHEN ") + condicao + QStringLiteral(" THEN ") + valor + QStringLiteral(" END)");
    return int(m_colunas.size()) - 1;
}

Currency ColunasSoma::em(const std::vector<Currency> &somas, int posicao)
{
    return posicao >= 0 && std::size_t(posicao) < somas.size() ? somas[std::size_t(posicao)] : Currency();
}

// A ratio that cannot be formed gives zero. Otherwise 25 of 200 is 0.1250, raw 1250, and times 100
// raw 125000, which is 12.5; the ratio's four decimals leave two in the percentage.
Currency Percentual(Currency parte, Currency total)
{
    const auto razao = parte.dividedBy(total);
    return razao ? Currency::fromRaw(razao->raw() * 100) : Currency();
}

}  // namespace q582
