#include "lrf_xml/ConstrutoresRREO16a18.h"

#include <iterator>

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

// A sum of Float or Currency fields as the court's decimal (a null adds nothing).
double valor(ClientDataSet &linha, const QString &campo)
{
    return linha.FieldByName(campo).AsFloat();
}

// ---- RREO annex XVI ------------------------------------------------------------------------

const QString arquivoAnexo16 = u"RREO_ANX16_462.XML"_s;

// The court's linha -> the annex row's ORDEM (line 34: the staging file's LINHA).
const MapaChaveLrf mapaAnexo16{
    {u"1"_s, u"1"_s},    {u"2"_s, u"11"_s},   {u"3"_s, u"21"_s},   {u"4"_s, u"30"_s},   {u"5"_s, u"31"_s},
    {u"6"_s, u"32"_s},   {u"7"_s, u"40"_s},   {u"8"_s, u"41"_s},   {u"9"_s, u"42"_s},   {u"10"_s, u"43"_s},
    {u"11"_s, u"50"_s},  {u"12"_s, u"60"_s},  {u"13"_s, u"71"_s},  {u"14"_s, u"80"_s},  {u"15"_s, u"90"_s},
    {u"16"_s, u"116"_s}, {u"17"_s, u"117"_s}, {u"18"_s, u"118"_s}, {u"19"_s, u"119"_s}, {u"20"_s, u"120"_s},
    {u"21"_s, u"121"_s}, {u"22"_s, u"122"_s}, {u"23"_s, u"123"_s}, {u"24"_s, u"124"_s}, {u"25"_s, u"125"_s},
    {u"26"_s, u"126"_s}, {u"27"_s, u"127"_s}, {u"28"_s, u"128"_s}, {u"29"_s, u"129"_s}, {u"30"_s, u"130"_s},
    {u"31"_s, u"132"_s}, {u"32"_s, u"133"_s}, {u"33"_s, u"134"_s}, {u"34"_s, u"62"_s},  {u"35"_s, u"137"_s},
    {u"36"_s, u"138"_s}, {u"37"_s, u"139"_s}, {u"38"_s, u"140"_s}, {u"39"_s, u"141"_s}, {u"40"_s, u"142"_s},
    // Line 41 reads row 144: the group-8 totals are written only when it exists.
    {u"41"_s, u"144"_s}, {u"42"_s, u"150"_s},
};

// Lines 35 to 40 take the row of their own code when the annex has one.
const QStringList codigosAnexo16{u"301"_s, u"302"_s, u"303"_s, u"304"_s, u"305"_s, u"306"_s};

const QStringList valoresAnexo16{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"PERC"_s};

void linhaAnexo16(ExecucaoLrf &e)
{
    const QString &n = e.NumeroLinha;
    e.ChaveBusca = ChaveMapeada(mapaAnexo16, n, false);
    // The annex rows are needed by every line, even those that read another file.
    e.Vista(arquivoAnexo16, u"ORDEM"_s, {});
    if (n == u"34"_s) {
        // The health share as the annex window staged it for the spreadsheet.
        ClientDataSet *estagio = e.Busca(u"Q780AX16MA.XML"_s, u"LINHA"_s, e.ChaveBusca, {u"F"_s});
        e.Coluna(estagio ? ColunaLrf(estagio->FieldByName(u"F"_s)) : u"0.00"_s);
        return;
    }
    if (e.ChaveBusca == u"44"_s) {
        // Rows 44 and 37 added up; a zero total keeps the placeholder.
        for (const QString &campo : valoresAnexo16) {
            e.Acumulador1 = 0;
            for (const QString &ordem : {u"44"_s, u"37"_s})
                if (ClientDataSet *l = e.Busca(arquivoAnexo16, u"ORDEM"_s, ordem, valoresAnexo16))
                    e.Acumulador1 += valor(*l, campo);
            e.Coluna(e.Acumulador1 == 0 ? u"0.00"_s : TextoNumeroLrf(e.Acumulador1));
        }
        return;
    }
    if (e.ChaveBusca == u"134"_s) {
        const QStringList campos{u"ACUMULADA"_s, u"NPROCESSADO"_s};
        if (ClientDataSet *l = e.Busca(arquivoAnexo16, u"ORDEM"_s, e.ChaveBusca, campos))
            e.Colunas(*l, campos);
        else
            e.Zeros(2);
        return;
    }
    const int inteiro = n.trimmed().toInt();
    const bool fimDoAno = e.dm.TipoREF == u"6"_s && inteiro >= 16 && inteiro <= 32;
    QStringList campos{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s};
    if (fimDoAno)
        campos << u"NPROCESSADO"_s;
    campos << u"PERC"_s;
    ClientDataSet *linha = e.Busca(arquivoAnexo16, u"ORDEM"_s, e.ChaveBusca, campos);
    if (!linha) {
        e.Zeros(int(campos.size()));
        return;
    }
    if (n == u"41"_s) {
        // Group 8 without the rows of lines 35 to 40, each total from zero; 0 is "0".
        ClientDataSet &todas = e.Vista(arquivoAnexo16, QString(), valoresAnexo16 + QStringList{u"GRUPO"_s, u"CODIGO"_s});
        double *acumuladores[] = {&e.Acumulador1, &e.Acumulador2, &e.Acumulador3, &e.Acumulador4};
        for (double *a : acumuladores)
            *a = 0;
        for (; !todas.Eof(); todas.Next()) {
            if (todas.FieldByName(u"GRUPO"_s).AsInteger() != 8
                || codigosAnexo16.contains(todas.FieldByName(u"CODIGO"_s).AsString()))
                continue;
            for (int i = 0; i < 4; ++i)
                *acumuladores[i] += valor(todas, valoresAnexo16.at(i));
        }
        for (double *a : acumuladores)
            e.Coluna(TextoNumeroLrf(*a));
        return;
    }
    const qsizetype codigo = QStringList{u"35"_s, u"36"_s, u"37"_s, u"38"_s, u"39"_s, u"40"_s}.indexOf(n);
    if (codigo >= 0)
        if (ClientDataSet *porCodigo = e.Busca(arquivoAnexo16, u"CODIGO"_s, codigosAnexo16.at(codigo), campos))
            linha = porCodigo;
    e.Colunas(*linha, campos);
}

// ---- RREO annex XVII -----------------------------------------------------------------------

const QString especificacaoPpp = u"ANX17_PPP_ESP.XML"_s;
const QString despesasPpp = u"ANX17_PPP_DES.XML"_s;

QStringList colunasDespesaPpp()
{
    QStringList r;
    for (int i = 0; i <= 10; ++i)
        r << u"COLUNA%1"_s.arg(i, 2, 10, QChar(u'0'));
    return r;
}

// The eleven yearly colunas of the expense row with this exact title (case and accents).
void despesaPpp(ExecucaoLrf &e, lrf::Linha &linha, const QString &titulo)
{
    const QStringList campos = colunasDespesaPpp();
    ClientDataSet *achada = e.Busca(despesasPpp, u"TITULO"_s, titulo, campos);
    for (const QString &c : campos)
        linha.AddColuna(achada ? ColunaLrf(achada->FieldByName(c)) : u"0.00"_s);
}

void grupoAnexo17(ExecucaoLrf &e, lrf::Grupo &grupo)
{
    e.Vista(despesasPpp, u"TITULO"_s, {});
    for (const QString &ente : {u"Do Ente Federado"_s, u"Das Estatais Não-Dependentes"_s}) {
        lrf::Linha linha = grupo.AcrescentaLinha();
        linha.AddEnte(ente);
        despesaPpp(e, linha, ente);
    }
}

void linhaAnexo17(ExecucaoLrf &e)
{
    // Groups 1 and 3 by their text: "01" and "03" get no colunas.
    if (e.NumeroGrupo == u"1"_s) {
        e.ChaveBusca = e.NumeroLinha;
        const QStringList campos{u"SALDO_INICIAL"_s, u"BIMESTRE"_s, u"ACUMULADA"_s, u"SALDO"_s};
        if (ClientDataSet *l = e.Busca(especificacaoPpp, u"SEQ"_s, e.ChaveBusca, campos))
            e.Colunas(*l, campos);
        else
            e.Zeros(4);
    } else if (e.NumeroGrupo == u"3"_s) {
        e.Vista(despesasPpp, u"TITULO"_s, {});
        static const MapaChaveLrf titulos{{u"18"_s, u"TOTAL DAS DESPESAS"_s},
                                          {u"19"_s, u"RECEITA CORRENTE LÍQUIDA (RCL)"_s},
                                          {u"20"_s, u"TOTAL DAS DESPESAS / RCL (%)"_s}};
        const QString titulo = ChaveMapeada(titulos, e.NumeroLinha, true);
        if (!titulo.isEmpty())
            despesaPpp(e, e.z(), titulo);
    }
}

// ---- RREO annex XVIII ----------------------------------------------------------------------

const QString resumo = u"ANX17_RESUMO.XML"_s;
const QString restosMs = u"ANX9_MS.XML"_s;
const QString minimosEducacao = u"ANX10_MDE.XML"_s;
const QString resumoAnexo11 = u"ANX11_RESUMOMS.XML"_s;

// Where a summary linha's colunas come from: a group of the summary store and its fields.
struct GrupoResumo {
    int grupo;
    QStringList campos;
};

// The group of a summary linha, by the tests on its numero in this order; -1: none.
int grupoResumo(const QString &n, int inteiro)
{
    if (inteiro <= 13)
        return 1;
    if (n == u"14"_s || n == u"15"_s)
        return 2;
    if (n == u"16"_s)
        return 3;
    if (inteiro >= 17 && inteiro <= 24)
        return 4;
    if (n == u"25"_s || n == u"26"_s)
        return 5;
    if (inteiro >= 40 && inteiro <= 47)
        return 13;
    if (n == u"48"_s || n == u"49"_s)
        return 14;
    if (n == u"50"_s)
        return 15;
    return -1;
}

QStringList camposResumo(int grupo)
{
    switch (grupo) {
    case 1: case 2: case 4: return {u"PERIODO"_s, u"ACUMULADA"_s};
    case 3: return {u"ACUMULADA"_s};
    case 5: return {u"PREV_INICIAL"_s, u"ACUMULADA"_s, u"PERC"_s};
    case 13: return {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s};
    case 14: return {u"ACUMULADA"_s, u"SALDO"_s};
    case 15: return {u"ACUMULADA"_s, u"PERC"_s, u"SALDO"_s};
    default: return {};
    }
}

// The summary store's ORDEM of a linha read from one row, indexed by the linha's numero;
// 0: none (lines 1 and 7 add up rows, 27 to 39 read other files). 5 and 6 are crossed.
int ordemResumo(int n)
{
    static const int ordens[] = {0,  0,  1,  2,  3,  5,  4,  0,  6,  7,  8,  9,  10, 11, 11, 12, 13,
                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 0,  0,  0,  0,  0,  0,  0,
                                 0,  0,  0,  0,  0,  0,  24, 25, 26, 27, 28, 30, 31, 32, 34, 35, 36};
    return n >= 0 && n < int(std::size(ordens)) ? ordens[n] : 0;
}

// The summary row of (GRUPO, ORDEM): ORDEM 11 is in groups 1 and 2.
ClientDataSet *linhaResumo(ExecucaoLrf &e, int grupo, int ordem, const QStringList &campos)
{
    ClientDataSet &v = e.Vista(resumo, u"ORDEM"_s, campos + QStringList{u"GRUPO"_s});
    for (; !v.Eof(); v.Next())
        if (!v.FieldByName(u"ORDEM"_s).IsNull() && v.FieldByName(u"ORDEM"_s).AsInteger() == ordem
            && !v.FieldByName(u"GRUPO"_s).IsNull() && v.FieldByName(u"GRUPO"_s).AsInteger() == grupo)
            return &v;
    return nullptr;
}

// Lines 1 and 7: PERIODO, then ACUMULADA, each added up over group 1's rows.
void somaResumo(ExecucaoLrf &e, int de, int ate)
{
    for (const QString &campo : {u"PERIODO"_s, u"ACUMULADA"_s}) {
        e.Acumulador1 = 0;
        for (int ordem = de; ordem <= ate; ++ordem)
            if (ClientDataSet *l = linhaResumo(e, 1, ordem, {u"PERIODO"_s, u"ACUMULADA"_s}))
                e.Acumulador1 += valor(*l, campo);
        e.Coluna(TextoNumeroLrf(e.Acumulador1));
    }
}

// Lines 27 to 33: unpaid commitments of the annex IX rows of this export or an earlier one;
// when annex IX failed in this export, the file left by an earlier one counts as absent.
void restosResumo(ExecucaoLrf &e, int n)
{
    if (!e.ExisteDados(restosMs) || e.dm.FalhouAnexoIX) {
        e.Zeros(4);
        return;
    }
    static const QStringList np{u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};
    static const QStringList pr{u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s};
    static const int ordens[] = {1, 2, 17, 1, 2, 17, 1};
    e.ChaveBusca = QString::number(ordens[n - 27]);
    ClientDataSet *l = e.Busca(restosMs, u"ORDEM"_s, e.ChaveBusca, np + pr);
    if (!l)
        return;  // the row missing: numero and descricao alone
    if (n == 33) {
        e.Acumulador1 = valor(*l, np[0]) + valor(*l, np[1]) + valor(*l, pr[0]) + valor(*l, pr[1]);
        e.Coluna(TextoNumeroLrf(e.Acumulador1));
        for (int i = 2; i < 5; ++i)
            e.Coluna(TextoNumeroLrf(valor(*l, np[i]) + valor(*l, pr[i])));
        return;
    }
    const QStringList &campos = n <= 29 ? pr : np;
    e.Coluna(TextoNumeroLrf(valor(*l, campos[0]) + valor(*l, campos[1])));
    // A null is no decimal: "0.00" where the summary would leave the coluna empty.
    e.Colunas(*l, campos.mid(2));
}

// Lines 34 and 36: the education minimums, the applied minimum as a plain number.
void minimoResumo(ExecucaoLrf &e, const QString &n)
{
    const QStringList campos{u"ACUMULADO"_s, u"MINIMO"_s, u"APLICADO"_s};
    ClientDataSet *l = e.Busca(minimosEducacao, u"SEQ"_s, n == u"34"_s ? u"1"_s : u"2"_s, campos);
    if (!l) {
        e.Zeros(3);
        return;
    }
    e.Coluna(ColunaLrf(l->FieldByName(u"ACUMULADO"_s)));
    if (n == u"34"_s) {
        e.Coluna(u"25.00"_s);
    } else {
        const QString minimo = l->FieldByName(u"MINIMO"_s).AsString().replace(u',', u'.').remove(u'%');
        e.Coluna(minimo.isEmpty() ? u"0.00"_s : minimo);
    }
    e.Coluna(ColunaLrf(l->FieldByName(u"APLICADO"_s)));
}

void linhaAnexo18(ExecucaoLrf &e)
{
    const QString &n = e.NumeroLinha;
    if (n == u"34"_s || n == u"36"_s) {
        minimoResumo(e, n);
        return;
    }
    if (n == u"35"_s || n == u"37"_s || n == u"51"_s) {
        e.Zeros(n == u"51"_s ? 1 : 3);
        return;
    }
    // Every other linha needs the summary store, whichever file its values come from.
    e.Vista(resumo, u"ORDEM"_s, {u"GRUPO"_s});
    const int inteiro = n.trimmed().toInt();
    if (n == u"1"_s || n == u"7"_s) {
        n == u"1"_s ? somaResumo(e, 1, 5) : somaResumo(e, 6, 11);
    } else if (n == u"38"_s || n == u"39"_s) {
        const QStringList campos{u"ACUMULADA"_s, u"SALDO"_s};
        ClientDataSet *l = e.ExisteDados(resumoAnexo11)
                               ? e.Busca(resumoAnexo11, u"SEQ"_s, n == u"38"_s ? u"1"_s : u"5"_s, campos)
                               : nullptr;
        l ? e.Colunas(*l, campos) : e.Zeros(2);
    } else if (inteiro >= 27 && inteiro <= 33) {
        restosResumo(e, inteiro);
    } else if (const int grupo = grupoResumo(n, inteiro); grupo > 0) {
        const QStringList campos = camposResumo(grupo);
        const int ordem = ordemResumo(inteiro);
        e.ChaveBusca = ordem > 0 ? QString::number(ordem) : QString();
        ClientDataSet *l = ordem > 0 ? linhaResumo(e, grupo, ordem, campos) : nullptr;
        l ? e.Colunas(*l, campos) : e.Zeros(int(campos.size()));
    }
    // Any other numero (outside 1 to 51) gets no coluna.
}

}  // namespace

ConstrutorLrf XML_RREO_ANX16()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX16"_s;
    c.sinalizador = &TDMMS::FazAnexoXVI;
    c.modelo = u"ID_ANX16_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo16;
    return c;
}

ConstrutorLrf XML_RREO_ANX17()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX17"_s;
    c.sinalizador = &TDMMS::FazAnexoXVII;
    c.modelo = u"ID_ANX17_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo17;
    // Group 2 by its value ("02" too): the template's linhas give way to the two entities.
    c.porGrupo = grupoAnexo17;
    c.grupoSubstituido = [](int numero) { return numero == 2; };
    return c;
}

ConstrutorLrf XML_RREO_ANX18()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX18"_s;
    c.sinalizador = &TDMMS::FazAnexoXVIII;
    c.modelo = u"ID_ANX18_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo18;
    return c;
}

}  // namespace q582
