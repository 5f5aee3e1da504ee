#include "lrf_xml/ConstrutoresLrf.h"

#include "lrf_xml/ConstrutorRREO9.h"
#include "lrf_xml/ConstrutoresRREO16a18.h"
#include "shell/BaseDados.h"
#include "lrf_xml/ConstrutoresRGF.h"

namespace q582 {

using namespace Qt::StringLiterals;

QString DiferencaLrf(const Field &a, const Field &b)
{
    // One floating-point field is enough to move the whole subtraction to doubles, so a mixed pair
    // isn't exact either.
    if (a.DataType() == FieldType::Float || b.DataType() == FieldType::Float)
        return TextoNumeroLrf(a.AsFloat() - b.AsFloat());
    return TextoNumeroLrf(a.AsCurrency() - b.AsCurrency());
}

namespace {

// The colunas of one row with their own texts for a null (some builders write "0").
struct CampoNulo {
    QString campo;
    // Also written when the row is missing or the dataset is empty, not only for a null field.
    QString nulo;
};

// Writes one coluna per entry, in list order. `linha` may be null or empty: the count stays the
// same and each coluna gets its entry's own text.
void colunasComNulo(ExecucaoLrf &e, ClientDataSet *linha, const QList<CampoNulo> &campos)
{
    for (const CampoNulo &c : campos)
        e.Coluna(linha && !linha->IsEmpty() ? ColunaLrf(linha->FieldByName(c.campo), c.nulo) : c.nulo);
}

// Gives the field names alone for Busca and Vista, so the fields asked for and the colunas written
// come from the same list and can't drift apart.
QStringList nomes(const QList<CampoNulo> &campos)
{
    QStringList r;
    for (const CampoNulo &c : campos)
        r << c.campo;
    return r;
}

// ---- RREO annex I ------------------------------------------------------------------------

const MapaChaveLrf mapaDespesaAnexo1{
    {u"132"_s, u"1"_s},    {u"133"_s, u"2"_s},    {u"134"_s, u"3"_s},    {u"135"_s, u"4"_s},
    {u"136"_s, u"5"_s},    {u"137"_s, u"10"_s},   {u"138"_s, u"11"_s},   {u"139"_s, u"12"_s},
    {u"140"_s, u"13"_s},   {u"141"_s, u"20"_s},   {u"142"_s, u"30"_s},   {u"143"_s, u"1001"_s},
    {u"144"_s, u"1002"_s}, {u"145"_s, u"1003"_s}, {u"146"_s, u"1004"_s}, {u"147"_s, u"1005"_s},
    {u"148"_s, u"1010"_s}, {u"149"_s, u"1011"_s}, {u"150"_s, u"1012"_s}, {u"151"_s, u"1013"_s},
    // The own pension regime's intra-budget reserve comes before the contingency reserve.
    {u"152"_s, u"1030"_s}, {u"153"_s, u"1020"_s}, {u"154"_s, u"50"_s},   {u"155"_s, u"60"_s},
    {u"156"_s, u"61"_s},   {u"157"_s, u"62"_s},   {u"158"_s, u"63"_s},   {u"159"_s, u"70"_s},
    {u"160"_s, u"71"_s},   {u"161"_s, u"72"_s},   {u"162"_s, u"80"_s},   {u"163"_s, u"90"_s},
    {u"164"_s, u"100"_s},
};

// PERC1 or PERC2 of lines 125 and 126 add up into line 127's coluna.
void percentualAnexo1(ExecucaoLrf &e, ClientDataSet &linha, const QString &campo, double &acumulador)
{
    const double valor = linha.FieldByName(campo).AsFloat();  // a null counts as 0
    if (e.NumeroLinha == u"125"_s)
        acumulador = valor;
    else if (e.NumeroLinha == u"126"_s)
        acumulador += valor;
    e.Coluna(e.NumeroLinha == u"127"_s ? TextoNumeroLrf(acumulador) : ColunaLrf(linha.FieldByName(campo)));
}

// Writes seven colunas for a revenue line. The template number is itself the LINHAMS key, with no
// map in between.
void receitaAnexo1(ExecucaoLrf &e)
{
    static const QStringList campos{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"PERC1"_s,
                                    u"ACUMULADA"_s,    u"PERC2"_s,      u"AREALIZAR"_s};
    ClientDataSet *linha = e.Busca(u"RREO_ANX01_REC_462.XML"_s, u"LINHAMS"_s, e.NumeroLinha, campos);
    if (!linha) {
        e.Zeros(7);
        return;
    }
    e.Colunas(*linha, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s});
    // PERC1 and PERC2 each need an accumulator of their own, because both are summed over the same
    // three lines.
    percentualAnexo1(e, *linha, u"PERC1"_s, e.Acumulador1);
    e.Colunas(*linha, {u"ACUMULADA"_s});
    percentualAnexo1(e, *linha, u"PERC2"_s, e.Acumulador2);
    // Still to be realised, recomputed for the file only.
    e.Coluna(DiferencaLrf(linha->FieldByName(u"PREV_ATUAL"_s), linha->FieldByName(u"ACUMULADA"_s)));
}

// Writes nine colunas for an expenditure line, or ten in the sixth bimester, when
// RP_NAO_PROCESSADO joins them.
void despesaAnexo1(ExecucaoLrf &e)
{
    const bool sexto = e.dm.TipoREF == u"6"_s;
    QStringList campos{u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s,
                       u"DEMP_ACUM"_s,   u"DLIQ_PER"_s, u"DLIQ_ACUM"_s};
    if (sexto)
        campos << u"RP_NAO_PROCESSADO"_s;
    e.ChaveBusca = ChaveMapeada(mapaDespesaAnexo1, e.NumeroLinha, true);
    // DLIQ_PERC and SALDO are requested here but kept out of `campos`, because the optional
    // RP_NAO_PROCESSADO has to come before them in the output.
    ClientDataSet *linha = e.Busca(u"RREO_ANX01_DES_462.XML"_s, u"ORDEM"_s, e.ChaveBusca,
                                   campos + QStringList{u"DLIQ_PERC"_s, u"SALDO"_s});
    if (!linha) {
        // Seven amounts, the percentage and the balance make nine; the sixth bimester's extra
        // amount makes ten.
        e.Zeros(sexto ? 10 : 9);
        return;
    }
    e.Colunas(*linha, campos << u"DLIQ_PERC"_s);
    // Lines 161 to 163 keep the balance the report stored; the others get the difference.
    const bool saldoGuardado = e.NumeroLinha == u"161"_s || e.NumeroLinha == u"162"_s || e.NumeroLinha == u"163"_s;
    e.Coluna(saldoGuardado ? ColunaLrf(linha->FieldByName(u"SALDO"_s))
                           : DiferencaLrf(linha->FieldByName(u"DOT_ATUAL"_s), linha->FieldByName(u"DLIQ_ACUM"_s)));
}

// ---- RREO annex VI -------------------------------------------------------------------------

const MapaChaveLrf mapaAnexo6{
    {u"10"_s, u"09"_s}, {u"11"_s, u"10"_s}, {u"12"_s, u"20"_s}, {u"13"_s, u"21"_s}, {u"14"_s, u"22"_s},
    {u"15"_s, u"23"_s}, {u"16"_s, u"24"_s}, {u"17"_s, u"25"_s}, {u"18"_s, u"26"_s}, {u"19"_s, u"27"_s},
    {u"20"_s, u"28"_s}, {u"21"_s, u"29"_s}, {u"22"_s, u"30"_s},
};

void linhaAnexo6(ExecucaoLrf &e)
{
    const QString arquivo = u"RREO_ANX06_462.XML"_s;
    e.ChaveBusca = ChaveMapeada(mapaAnexo6, e.NumeroLinha, false);
    // This compares the mapped key, so it is template line "11" that gets the goal; template line
    // "10" was mapped to "09" and takes the two-coluna case below.
    if (e.ChaveBusca == u"10"_s) {
        // The nominal-result goal, written only when the annex has its row 10.
        ClientDataSet &meta = e.Vista(u"ANX6_METAFISCAL.XML"_s, QString(), {u"VALOR"_s});
        const QString valor = meta.IsEmpty() ? u"0.00"_s : ColunaLrf(meta.FieldByName(u"VALOR"_s));
        // The search asks for no fields because only the row's existence matters; the value itself
        // comes from the goal store.
        e.Coluna(e.Busca(arquivo, u"SEQ"_s, e.ChaveBusca, {}) ? valor : u"0.00"_s);
        return;
    }
    // Row 09 has no coluna for the previous exercise, so it gets two values where the other rows
    // get three. The zeros for a missing row follow the same list.
    const QStringList campos = e.ChaveBusca == u"09"_s
                                   ? QStringList{u"BIM_ANT"_s, u"BIM_ATUAL"_s}
                                   : QStringList{u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s};
    if (ClientDataSet *linha = e.Busca(arquivo, u"SEQ"_s, e.ChaveBusca, campos))
        e.Colunas(*linha, campos);
    else
        e.Zeros(int(campos.size()));
}

// ---- RREO annex X ---------------------------------------------------------------------------

void linhaAnexo10(ExecucaoLrf &e)
{
    // The group decides which colunas a line has; the line number only picks the row.
    const QString &g = e.NumeroGrupo;
    QStringList campos;
    if (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"8"_s, u"9"_s, u"11"_s}.contains(g)) {
        campos = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s};
        // In the sixth bimester these three groups get RESTOS between ACUMULADO and PERCENTUAL,
        // six colunas instead of five. The order of the appends is the order in the file.
        if (e.dm.TipoREF == u"6"_s && (g == u"5"_s || g == u"9"_s || g == u"11"_s))
            campos << u"RESTOS"_s;
        campos << u"PERCENTUAL"_s;
    } else if (g == u"4"_s) {
        // Group 4 is a fixed zero and looks up no row.
        e.Coluna(u"0.00"_s);
        return;
    } else if (QStringList{u"6"_s, u"7"_s, u"10"_s, u"13"_s}.contains(g)) {
        campos = {u"ACUMULADO"_s};
    } else if (g == u"12"_s) {
        campos = {u"PERIODO"_s, u"ACUMULADO"_s};
    } else {
        // A group not listed above gets no colunas at all, not zeros.
        return;
    }
    // Every group reads the file itself, so no group depends on the one before it; a
    // missing row gets as many "0.00" as a found one has colunas.
    e.ChaveBusca = e.NumeroLinha;
    // Neither file nor key field is named here; XML_RREO_ANX10 sets them as `arquivo` and
    // `campoChave`.
    e.BuscaPadrao(campos);
}

// ---- RREO annex XI --------------------------------------------------------------------------

void linhaAnexo11(ExecucaoLrf &e)
{
    const QList<CampoNulo> unico{{u"PREV_ATUAL"_s, u"0.00"_s}, {u"ACUMULADA"_s, u"0"_s}, {u"SALDO"_s, u"0"_s}};
    if (e.NumeroGrupo == u"1"_s || e.NumeroGrupo == u"3"_s) {
        // One row only: the credit-operation revenue, or the result.
        const QString arquivo = e.NumeroGrupo == u"1"_s ? u"QUADROXI633R.XML"_s : u"QUADROXI633A.XML"_s;
        // No key is searched: the row the view stands on is used. An empty file still yields three
        // colunas, "0.00", "0" and "0".
        colunasComNulo(e, &e.Vista(arquivo, QString(), nomes(unico)), unico);
    } else if (e.NumeroGrupo == u"2"_s) {
        const QList<CampoNulo> despesa{{u"PREV_ATUAL"_s, u"0.00"_s},
                                       {u"PERIODO"_s, u"0"_s},
                                       {u"ACUMULADA"_s, u"0"_s},
                                       {u"SALDO"_s, u"0"_s}};
        // A capital-expense line without its row is written without colunas.
        if (ClientDataSet *linha = e.Busca(u"QUADROXI633D.XML"_s, u"ORDEM"_s, e.NumeroLinha, nomes(despesa)))
            colunasComNulo(e, linha, despesa);
    }
}

// ---- RREO annex XIII -------------------------------------------------------------------------

void grupoAnexo13(ExecucaoLrf &e, lrf::Grupo &grupo)
{
    // Creates the linhas itself from the data, one per stored year, so their number depends on the
    // report and not on the template.
    ClientDataSet &anos = e.Vista(u"ANX13_RREO_MS.XML"_s, u"ANO"_s,
                                  {u"ANO"_s, u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s});
    // Rewinding first makes the loop independent of where the view was left.
    for (anos.First(); !anos.Eof(); anos.Next()) {
        lrf::Linha linha = grupo.AcrescentaLinha();
        linha.AddExercicio(anos.FieldByName(u"ANO"_s).AsInteger());
        for (const QString &c : {u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s})
            linha.AddColuna(ColunaLrf(anos.FieldByName(c)));
        // This fourth coluna is computed next to the stored SALDO, which is the third: RECEITA 500
        // and DESPESA 420 give 80 here even if SALDO differs.
        linha.AddColuna(DiferencaLrf(anos.FieldByName(u"RECEITA"_s), anos.FieldByName(u"DESPESA"_s)));
    }
}

// ---- RREO annex XIV --------------------------------------------------------------------------

// Line "10" looks for ORDEM 0, which the annex never has: it always gets zeros.
const MapaChaveLrf mapaAnexo14{
    {u"1"_s, u"2"_s},  {u"2"_s, u"3"_s},   {u"3"_s, u"4"_s},   {u"4"_s, u"6"_s},
    {u"5"_s, u"7"_s},  {u"6"_s, u"8"_s},   {u"7"_s, u"9"_s},   {u"8"_s, u"10"_s},
    {u"9"_s, u"11"_s}, {u"10"_s, u"0"_s},  {u"11"_s, u"12"_s}, {u"12"_s, u"14"_s},
};

void linhaAnexo14(ExecucaoLrf &e)
{
    e.ChaveBusca = ChaveMapeada(mapaAnexo14, e.NumeroLinha, true);
    const QList<CampoNulo> campos{{u"PREV_ATUAL"_s, u"0.00"_s}, {u"ACUMULADA"_s, u"0"_s}, {u"SALDO"_s, u"0"_s}};
    ClientDataSet *linha = e.Busca(u"ANX14_RREO.XML"_s, u"ORDEM"_s, e.ChaveBusca, nomes(campos));
    const bool grupo2 = e.NumeroGrupo == u"2"_s;
    if (!linha) {
        // A missing row writes "0" throughout, whereas a found row with a null PREV_ATUAL writes
        // "0.00" in the first coluna.
        e.Zeros(grupo2 ? 4 : 3, u"0"_s);
        return;
    }
    colunasComNulo(e, linha, campos.mid(0, 2));
    // Group 2 has a fixed "0" between ACUMULADA and SALDO, which is why the field list is written
    // in two parts and why its missing row takes four zeros.
    if (grupo2)
        e.Coluna(u"0"_s);
    colunasComNulo(e, linha, campos.mid(2));
}

// ---- RGF annex III --------------------------------------------------------------------------

void linhaRgf3(ExecucaoLrf &e)
{
    QStringList campos{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s};
    if (e.dm.TipoPER == u"QUA"_s)
        campos << u"QUADR3"_s;
    e.ChaveBusca = e.NumeroLinha;
    e.BuscaPadrao(campos);
}

}  // namespace

ConstrutorLrf XML_RREO_ANX1()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX1"_s;
    c.sinalizador = &TDMMS::FazAnexoI;
    c.modelo = u"ID_ANX1_RREO.XML"_s;
    c.aoIniciar = [](ExecucaoLrf &e) { e.Acumulador1 = e.Acumulador2 = e.Acumulador3 = 0; };
    // Group "1" (the text, so "01" is an expenditure group) holds the revenue lines.
    c.porLinha = [](ExecucaoLrf &e) { e.NumeroGrupo == u"1"_s ? receitaAnexo1(e) : despesaAnexo1(e); };
    return c;
}

ConstrutorLrf XML_RREO_ANX6()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX6"_s;
    c.sinalizador = &TDMMS::FazAnexoVI;
    c.modelo = u"ID_ANX6_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo6;
    return c;
}

ConstrutorLrf XML_RREO_ANX10()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX10"_s;
    c.sinalizador = &TDMMS::FazAnexoX;
    c.modelo = u"ID_ANX10_RREO.XML"_s;
    c.arquivo = u"ANX10_577.XML"_s;
    c.campoChave = u"LINHAMS"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo10;
    return c;
}

ConstrutorLrf XML_RREO_ANX11()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX11"_s;
    c.sinalizador = &TDMMS::FazAnexoXI;
    c.modelo = u"ID_ANX11_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo11;
    return c;
}

ConstrutorLrf XML_RREO_ANX13()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX13"_s;
    c.sinalizador = &TDMMS::FazAnexoXIII;
    c.modelo = u"ID_ANX13_RREO.XML"_s;
    // Annex XIII hooks in per group instead of per line, because its linhas come from the years in
    // the report.
    c.porGrupo = grupoAnexo13;
    return c;
}

ConstrutorLrf XML_RREO_ANX14()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX14"_s;
    c.sinalizador = &TDMMS::FazAnexoXIV;
    c.modelo = u"ID_ANX14_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo14;
    return c;
}

ConstrutorLrf XML_RGF_ANX3()
{
    ConstrutorLrf c;
    c.nome = u"XML_RGF_ANX3"_s;
    c.sinalizador = &TDMMS::FazAnexoIII;
    c.modelo = u"ID_ANX3_RGF.XML"_s;
    c.arquivo = u"Q516AX03AMA.XML"_s;
    c.campoChave = u"SEQ"_s;
    c.porLinha = linhaRgf3;
    return c;
}

ConstrutorLrf XML_RGF_ANX4()
{
    ConstrutorLrf c;
    c.nome = u"XML_RGF_ANX4"_s;
    c.sinalizador = &TDMMS::FazAnexoIV;
    c.modelo = u"ID_ANX4_RGF.XML"_s;
    c.arquivo = u"RGF_ANX4.XML"_s;
    c.campoChave = u"ordem"_s;
    // This annex needs no hook: file, key field and field list are enough for the walk. A change
    // in coluna order is made in this list.
    c.campos = {u"PERIODO"_s, u"ACUMULADO"_s};
    return c;
}

ConstrutorLrf XML_RGF_ANX7()
{
    ConstrutorLrf c;
    c.nome = u"XML_RGF_ANX7"_s;
    c.sinalizador = &TDMMS::FazAnexoVII;
    c.modelo = u"ID_ANX7_RGF.XML"_s;
    c.arquivo = u"Q516AX07MA.XML"_s;
    c.campoChave = u"ORDEM"_s;
    c.campos = {u"VALOR01"_s, u"VALOR02"_s};
    return c;
}

// Both lists are built once, on the first call, whichever period is asked for, and the returned
// reference stays valid until the program ends. Hooks therefore must not keep data of one run in
// the list. The lambda given to annex IX defers picking the connection until that builder runs.
const std::vector<ConstrutorLrf> &ConstrutoresLrf(const QString &tipoPer)
{
    // The file holds the annexes in this order. The builders of the other annexes the
    // court asks for are not part of this version.
    static const std::vector<ConstrutorLrf> rreo{XML_RREO_ANX1(),  XML_RREO_ANX2(),  XML_RREO_ANX3(),
                                                 XML_RREO_ANX5(),  XML_RREO_ANX6(),  XML_RREO_ANX7(),
                                                 XML_RREO_ANX9([]() -> db::Connection & { return Tdm::dm().Conexao; }),
                                                 XML_RREO_ANX10(), XML_RREO_ANX11(), XML_RREO_ANX13(),
                                                 XML_RREO_ANX14(), XML_RREO_ANX16(), XML_RREO_ANX17(),
                                                 XML_RREO_ANX18()};
    static const std::vector<ConstrutorLrf> rgf{XML_RGF_ANX1(), XML_RGF_ANX2(), XML_RGF_ANX3(), XML_RGF_ANX4(),
                                                XML_RGF_ANX5(), XML_RGF_ANX6(), XML_RGF_ANX7()};
    // Only "BIM" selects the bimonthly annexes; any other text, such as "QUA", gets the RGF list.
    return tipoPer == u"BIM"_s ? rreo : rgf;
}

}  // namespace q582
