#include "lrf_xml/ConstrutoresRGF.h"

#include "platform/db/Query.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "shell/BaseDados.h"
#include "shell/Formatadores.h"

#include <memory>

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

db::Connection *conexaoEscolhida = nullptr;

bool entidadeExportada(const TDMMS &dm)
{
    return dm.TipoENT == u"PRE"_s || dm.TipoENT == u"CAM"_s;
}

// ---- RGF annex I ------------------------------------------------------------------------------

const QString arquivoRgf1 = u"ANX1_RGF_Q392_PRINT_MS.XML"_s;

// Group 1 linhas carry the expense lines (two colunas), groups 2 and 3 the totals and
// limits (one). The numbers are compared as the template writes them: "01" has no key.
const MapaChaveLrf chavesRgf1Grupo1{
    {u"1"_s, u"00010"_s}, {u"2"_s, u"00020"_s}, {u"3"_s, u"00030"_s}, {u"4"_s, u"00035"_s},
    {u"5"_s, u"00040"_s}, {u"6"_s, u"00050"_s}, {u"7"_s, u"00060"_s}, {u"8"_s, u"00070"_s},
    {u"9"_s, u"00080"_s}, {u"10"_s, u"00100"_s},
};
const MapaChaveLrf chavesRgf1Totais{
    {u"11"_s, u"00101"_s}, {u"12"_s, u"00110"_s}, {u"13"_s, u"00120"_s}, {u"14"_s, u"00130"_s}, {u"15"_s, u"00140"_s},
};

void linhaRgf1(ExecucaoLrf &e)
{
    if (!entidadeExportada(e.dm))
        return;  // the walk writes the linha, without colunas
    const bool grupo1 = e.NumeroGrupo == u"1"_s;
    const bool totais = e.NumeroGrupo == u"2"_s || e.NumeroGrupo == u"3"_s;
    e.ChaveBusca = grupo1   ? ChaveMapeada(chavesRgf1Grupo1, e.NumeroLinha, true)
                   : totais ? ChaveMapeada(chavesRgf1Totais, e.NumeroLinha, true)
                            : QString();
    // A missing print row leaves the linha without colunas, not with "0.00"s.
    if (ClientDataSet *linha = e.Busca(arquivoRgf1, u"RECUR"_s, e.ChaveBusca, {u"TOTAL"_s, u"PREV_ATUAL"_s}))
        e.Colunas(*linha, grupo1 ? QStringList{u"TOTAL"_s, u"PREV_ATUAL"_s} : QStringList{u"TOTAL"_s});
}

// ---- RGF annex II -----------------------------------------------------------------------------

const QString arquivoRgf2 = u"Q516AX02BMA.XML"_s;

// Linha -> ORDEM of the main file. The pension-scheme linhas (30 to 44) are read there
// too: its pension block holds every one of their rows.
const MapaChaveLrf chavesRgf2{
    {u"1"_s, u"1"_s},     {u"2"_s, u"2"_s},     {u"3"_s, u"3"_s},     {u"4"_s, u"4"_s},     {u"5"_s, u"5"_s},
    {u"6"_s, u"6"_s},     {u"7"_s, u"7"_s},     {u"8"_s, u"20"_s},    {u"9"_s, u"21"_s},    {u"10"_s, u"22"_s},
    {u"11"_s, u"23"_s},   {u"12"_s, u"30"_s},   {u"13"_s, u"40"_s},   {u"14"_s, u"50"_s},   {u"15"_s, u"60"_s},
    {u"16"_s, u"70"_s},   {u"17"_s, u"80"_s},   {u"18"_s, u"85"_s},   {u"19"_s, u"90"_s},   {u"20"_s, u"91"_s},
    {u"21"_s, u"92"_s},   {u"22"_s, u"93"_s},   {u"23"_s, u"94"_s},   {u"24"_s, u"95"_s},   {u"25"_s, u"99"_s},
    {u"26"_s, u"96"_s},   {u"27"_s, u"97"_s},   {u"28"_s, u"98"_s},   {u"29"_s, u"100"_s},  {u"30"_s, u"120"_s},
    {u"31"_s, u"130"_s},  {u"32"_s, u"170"_s},  {u"33"_s, u"180"_s},  {u"34"_s, u"190"_s},  {u"35"_s, u"111"_s},
    {u"36"_s, u"112"_s},  {u"37"_s, u"113"_s},  {u"38"_s, u"114"_s},  {u"39"_s, u"115"_s},  {u"40"_s, u"116"_s},
    {u"41"_s, u"117"_s},  {u"42"_s, u"118"_s},  {u"43"_s, u"119"_s},  {u"44"_s, u"200"_s},
};

// Linha 28 without its report row: the non-processed unpaid commitments at the period's
// cut-off days. A coluna of a period not yet reached is "0.00".
void restosRgf2(ExecucaoLrf &e, int colunas)
{
    const bool quadrimestre = e.dm.TipoPER == u"QUA"_s;
    const QString &ref = e.dm.TipoREF;
    QList<QPair<int, int>> cortes;
    QList<bool> alcancado;
    if (quadrimestre) {
        cortes = {{30, 4}, {31, 8}, {31, 12}};
        alcancado = {true, ref == u"2"_s || ref == u"3"_s, ref == u"3"_s};
    } else {
        cortes = {{30, 6}, {31, 12}};
        alcancado = {true, ref == u"2"_s};
    }
    const RestosNaoProcessadosLrf r = LeRestosNaoProcessados(ConexaoRgfLrf(), cortes);
    e.Coluna(TextoNumeroLrf(r.saldo));
    for (int i = 0; i + 1 < colunas; ++i)
        e.Coluna(alcancado.at(i) ? TextoNumeroLrf(r.aPagar.at(i)) : u"0.00"_s);
}

void linhaRgf2(ExecucaoLrf &e)
{
    QStringList campos{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s};
    if (e.dm.TipoPER == u"QUA"_s)
        campos << u"QUADR3"_s;
    const int n = int(campos.size());
    e.ChaveBusca = ChaveMapeada(chavesRgf2, e.NumeroLinha, true);
    ClientDataSet *linha = e.Busca(arquivoRgf2, u"ORDEM"_s, e.ChaveBusca, campos);
    if (!linha) {
        if (e.NumeroLinha == u"28"_s)
            restosRgf2(e, n);
        else
            e.Zeros(n);
        return;
    }
    if (e.NumeroLinha != u"7"_s) {
        e.Colunas(*linha, campos);
        return;
    }
    // Other debts: row 7 plus row 8 when the report has it (a null counts as 0), summed
    // exactly.
    QList<Currency> somas;
    for (const QString &c : campos)
        somas << linha->FieldByName(c).AsCurrency();
    if (ClientDataSet *oito = e.Busca(arquivoRgf2, u"ORDEM"_s, u"8"_s, campos))
        for (int i = 0; i < n; ++i)
            somas[i] = somas[i] + oito->FieldByName(campos.at(i)).AsCurrency();
    for (const Currency &s : somas)
        e.Coluna(TextoNumeroLrf(s));
}

// ---- RGF annexes V and VI ---------------------------------------------------------------------

// What differs between the two annexes; the rule table below serves both.
struct DescricaoDisponibilidade {
    QString arquivo;
    QStringList somados;  // one coluna each, in order
    bool colunaFinal;     // a last "0.00" coluna after the sums
};

bool semCodigo(const QString &codigo)
{
    return codigo.trimmed().isEmpty() || codigo == u"1"_s;
}

// Whether a data row counts for a linha: the power or kind the linha sums, and the court
// code of the row's destination (nullptr: the destination has no link). The legislative
// template's linha "1" sums as the full template's linha "24".
bool contaLinha(const QString &linha, bool legislativo, const QString &poder, const QString &vinculado,
                const QString *codigo)
{
    const bool existe = codigo != nullptr;
    const auto livreOuUm = [&] { return existe && semCodigo(*codigo); };
    if (legislativo)
        return poder == u"L"_s && livreOuUm();
    const QString p = ZerosEsquerda(linha, 2);
    if (u"01,22"_s.contains(p))
        return poder == u"E"_s && existe && !codigo->trimmed().isEmpty() && *codigo != u"1"_s;
    if (u"23,24,25"_s.contains(p)) {
        const bool passa = linha == u"23"_s   ? poder == u"E"_s
                           : linha == u"24"_s ? poder == u"L"_s
                                              : poder == u"L"_s || poder == u"E"_s;
        return passa && livreOuUm();
    }
    if (u"26,27"_s.contains(p))
        return linha == u"26"_s ? poder == u"L"_s || poder == u"E"_s : vinculado == u"C"_s;
    return poder == u"E"_s && existe && codigo->trimmed() == linha;
}

void linhaDisponibilidade(ExecucaoLrf &e, const DescricaoDisponibilidade &d, const CodigosTceVinculo &codigos)
{
    const bool legislativo = e.dm.TipoENT == u"CAM"_s;
    ClientDataSet &linhas = e.Vista(d.arquivo, QString(),
                                    QStringList{u"VINGRUPO"_s, u"VINCODIGO"_s, u"PODER"_s, u"VINCULADO"_s} + d.somados);
    if (legislativo && e.NumeroLinha != u"1"_s)
        return;  // the legislative template values its linha "1" only
    // Summed exactly, as money, whatever type the report gave the fields.
    std::vector<Currency> somas(d.somados.size());
    for (; !linhas.Eof(); linhas.Next()) {
        const auto vinculo = codigos.constFind({linhas.FieldByName(u"VINGRUPO"_s).AsString(),
                                                linhas.FieldByName(u"VINCODIGO"_s).AsString()});
        const QString *codigo = vinculo == codigos.constEnd() ? nullptr : &vinculo.value();
        if (!contaLinha(e.NumeroLinha, legislativo, linhas.FieldByName(u"PODER"_s).AsString(),
                        linhas.FieldByName(u"VINCULADO"_s).AsString(), codigo))
            continue;
        for (size_t i = 0; i < somas.size(); ++i)
            somas[i] = somas[i] + linhas.FieldByName(d.somados.at(qsizetype(i))).AsCurrency();
    }
    for (const Currency &s : somas)
        e.Coluna(TextoNumeroLrf(s));
    if (d.colunaFinal)
        e.Coluna(u"0.00"_s);
}

ConstrutorLrf disponibilidade(const QString &nome, bool TDMMS::*sinalizador, const QString &numero,
                              const DescricaoDisponibilidade &d)
{
    ConstrutorLrf c;
    c.nome = nome;
    c.sinalizador = sinalizador;
    c.modelo = u"ID_ANX%1_RGF.XML"_s.arg(numero);
    c.arquivo = d.arquivo;
    c.campos = d.somados;
    // A chamber exports its own template; any other entity kind writes no anexo.
    c.modeloDaExecucao = [numero](const TDMMS &dm) {
        if (dm.TipoENT == u"PRE"_s)
            return u"ID_ANX%1_RGF.XML"_s.arg(numero);
        if (dm.TipoENT == u"CAM"_s)
            return u"ID_ANX%1_RGF_L.XML"_s.arg(numero);
        return QString();
    };
    // The link table is read once per run: it does not change while the file is built.
    auto codigos = std::make_shared<CodigosTceVinculo>();
    c.aoIniciar = [codigos](ExecucaoLrf &) { *codigos = LeCodigosTceVinculo(ConexaoRgfLrf()); };
    c.porLinha = [codigos, d](ExecucaoLrf &e) { linhaDisponibilidade(e, d, *codigos); };
    return c;
}

}  // namespace

// ---- Database ---------------------------------------------------------------------------------

db::Connection &ConexaoRgfLrf()
{
    return conexaoEscolhida ? *conexaoEscolhida : Tdm::dm().Conexao;
}

UsaConexaoRgfLrf::UsaConexaoRgfLrf(db::Connection &conexao) : m_anterior(conexaoEscolhida)
{
    conexaoEscolhida = &conexao;
}

UsaConexaoRgfLrf::~UsaConexaoRgfLrf()
{
    conexaoEscolhida = m_anterior;
}

CodigosTceVinculo LeCodigosTceVinculo(db::Connection &conexao)
{
    CodigosTceVinculo r;
    db::Query q(conexao, u"SELECT VINGRUPO, VINCODIGO, VINCODIGO_TCE FROM VINCODIGO"_s);
    for (q.open(); !q.eof(); q.next())
        r.insert({q.value(0).toString(), q.value(1).toString()}, q.value(2).toString());
    q.close();
    return r;
}

RestosNaoProcessadosLrf LeRestosNaoProcessados(db::Connection &conexao, const QList<QPair<int, int>> &cortesDiaMes)
{
    db::Query cliente(conexao, u"SELECT FIRST 1 EMPRESA, MEXER FROM CADCLI"_s);
    cliente.open();
    if (cliente.eof())
        throw ErroAplicacao(u"O cadastro do cliente (CADCLI) está vazio."_s);
    const QVariant empresa = cliente.value(0);
    const QString exercicio = cliente.value(1).toString();
    cliente.close();
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok)
        throw ErroAplicacao(u"O exercício do cadastro do cliente não é um ano: \"%1\"."_s.arg(exercicio));

    // The entity's few non-processed appropriations first (not processed: 'N', and one
    // never marked counts as not processed), their commitments and payments reached
    // through the foreign-key indexes, the parents' keys as expressions so that the engine
    // never starts from the payments: the commitments' sums (C) and their payments' (P)
    // each in a derived table of its own, so that no commitment is counted once per payment.
    static constexpr int maxCortes = 3;
    if (cortesDiaMes.isEmpty() || cortesDiaMes.size() > maxCortes)
        throw ErroAplicacao(u"Datas de corte inválidas."_s);
    const QString naoProcessados =
        u" FROM DESDIS S JOIN DESPES D ON D.FICHA = S.FICHA + 0"_s;
    const QString filtro =
        u" WHERE S.BALCO STARTING WITH '3211' AND COALESCE(S.RPROC, 'N') = 'N' AND S.EMPRESA = :EMPRESA"_s;
    db::Query q(conexao,
                u"SELECT CAST(COALESCE(C.SALDO, 0) AS NUMERIC(14,2)) AS SALDO,"
                " CAST(COALESCE(C.EMPENHADO, 0) AS NUMERIC(14,2)) AS EMPENHADO,"
                " CAST(COALESCE(P.PAGO1, 0) AS NUMERIC(14,2)) AS PAGO1,"
                " CAST(COALESCE(P.PAGO2, 0) AS NUMERIC(14,2)) AS PAGO2,"
                " CAST(COALESCE(P.PAGO3, 0) AS NUMERIC(14,2)) AS PAGO3"
                " FROM (SELECT SUM(CASE WHEN D.VADEM > 0 THEN D.VADEM ELSE 0 END) AS SALDO, SUM(D.VADEM) AS EMPENHADO"_s +
                    naoProcessados + filtro +
                    u") C CROSS JOIN (SELECT"
                    " SUM(CASE WHEN R.DTLAN <= :CORTE1 THEN R.VALOR ELSE 0 END) AS PAGO1,"
                    " SUM(CASE WHEN R.DTLAN <= :CORTE2 THEN R.VALOR ELSE 0 END) AS PAGO2,"
                    " SUM(CASE WHEN R.DTLAN <= :CORTE3 THEN R.VALOR ELSE 0 END) AS PAGO3"_s +
                    naoProcessados + u" JOIN RATEIO_PAGAMENTO R ON R.PKEMP = D.PKEMP + 0"_s + filtro + u") P"_s);
    QVariantMap parametros{{u"EMPRESA"_s, empresa}};
    for (int i = 0; i < maxCortes; ++i) {
        const auto &[dia, mes] = cortesDiaMes.at(qMin(i, int(cortesDiaMes.size()) - 1));
        parametros.insert(u"CORTE%1"_s.arg(i + 1), QDate(ano, mes, dia));
    }
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    GravadorConsultasRGF::grava(q.sql(), parametros);
    q.open();
    RestosNaoProcessadosLrf r;
    const auto moeda = [&q](const char *campo) {
        return q.isNull(QString::fromLatin1(campo)) ? Currency() : q.value(QString::fromLatin1(campo)).value<Currency>();
    };
    r.saldo = moeda("SALDO");
    const Currency empenhado = moeda("EMPENHADO");
    const char *pagos[] = {"PAGO1", "PAGO2", "PAGO3"};
    for (int i = 0; i < cortesDiaMes.size(); ++i)
        r.aPagar << empenhado - moeda(pagos[i]);
    q.close();
    return r;
}

// ---- Descriptions -----------------------------------------------------------------------------

ConstrutorLrf XML_RGF_ANX1()
{
    ConstrutorLrf c;
    c.nome = u"XML_RGF_ANX1"_s;
    c.sinalizador = &TDMMS::FazAnexoI;
    c.modelo = u"ID_ANX1_RGF.XML"_s;
    c.arquivo = arquivoRgf1;
    c.campoChave = u"RECUR"_s;
    c.porLinha = linhaRgf1;
    return c;
}

ConstrutorLrf XML_RGF_ANX2()
{
    ConstrutorLrf c;
    c.nome = u"XML_RGF_ANX2"_s;
    c.sinalizador = &TDMMS::FazAnexoII;
    c.modelo = u"ID_ANX2_RGF.XML"_s;
    c.arquivo = arquivoRgf2;
    c.campoChave = u"ORDEM"_s;
    c.porLinha = linhaRgf2;
    return c;
}

ConstrutorLrf XML_RGF_ANX5()
{
    return disponibilidade(u"XML_RGF_ANX5"_s, &TDMMS::FazAnexoV, u"5"_s,
                           {u"ANX5_RGF_Q248_DispCaixaSIGAP.XML"_s, {u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s}, false});
}

ConstrutorLrf XML_RGF_ANX6()
{
    return disponibilidade(u"XML_RGF_ANX6"_s, &TDMMS::FazAnexoVI, u"6"_s,
                           {u"ANX6_RGF_SIGAP.XML"_s,
                            {u"SALDO_ANT_FINAL_PR"_s, u"INSC_PR"_s, u"SALDO_ANT_FINAL_NP"_s, u"INSC_NP"_s,
                             u"DISPONIBILIDADE"_s},
                            true});
}

}  // namespace q582
