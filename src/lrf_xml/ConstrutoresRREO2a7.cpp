// RREO annexes II, III, V and VII of the MS court's LRF file.
#include "lrf_xml/ConstrutoresLrf.h"

#include "figures/Anexo7_RP_Q457.h"
#include "platform/ErroAplicacao.h"
#include "platform/TextoXml.h"
#include "rreo/anexo03/ImpressaoRCL.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"

#include <algorithm>
#include <map>

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

// The bimester of the run as a number; anything else is no period the walk can read.
int bimestre(const TDMMS &dm)
{
    bool ok = false;
    const int b = dm.TipoREF.trimmed().toInt(&ok);
    if (!ok || b < 1 || b > 6)
        throw ErroAplicacao(u"O bimestre de referência não é de 1 a 6: \"%1\"."_s.arg(dm.TipoREF));
    return b;
}

bool sextoBimestre(const TDMMS &dm) { return dm.TipoREF == u"6"_s; }

// The template linha's numero as an integer (the walk has already checked it).
int linha(const ExecucaoLrf &e) { return e.NumeroLinha.trimmed().toInt(); }

// ---- RREO annex II ---------------------------------------------------------------------------

const QString arquivoAnexo2 = u"RREO_ANX2_DESPESA.XML"_s;

qint64 inteiroAnexo2(const Field &campo, const QString &nome)
{
    const QString texto = campo.AsString();
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroAplicacao(
            u"O campo %1 do arquivo %2 não é um número inteiro: \"%3\"."_s.arg(nome, arquivoAnexo2, texto));
    return valor;
}

// The report's rows by group: 3 the intra-budget subfunctions, 1 the others; the
// function rows (CODIGO = FUNCAO) and the totals never reach the file.
void documentoAnexo2(ExecucaoLrf &e, lrf::Lrf &raiz)
{
    const bool sexto = sextoBimestre(e.dm);
    QStringList teste{u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s, u"DEMP_ACUM"_s,
                      u"DEMP_TPERC"_s,  u"DLIQ_PER"_s, u"DLIQ_ACUM"_s, u"DLIQ_TPERC"_s, u"SALDO"_s};
    QStringList colunas{u"DOT_INICIAL"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s, u"DEMP_ACUM"_s, u"DLIQ_PER"_s, u"DLIQ_ACUM"_s};
    if (sexto) {
        teste << u"RP_NAO_PROCESSADO"_s;
        colunas << u"RP_NAO_PROCESSADO"_s;
    }
    // The settled share comes before the committed one in the court's order.
    colunas << u"DLIQ_TPERC"_s << u"DEMP_TPERC"_s << u"SALDO"_s;

    ClientDataSet &ds = e.Vista(arquivoAnexo2, QString(),
                                QStringList{u"GRUPO"_s, u"FUNCAO"_s, u"CODIGO"_s, u"NOME"_s} + teste);
    if (ds.IsEmpty())
        return;
    lrf::Anexo anexo = raiz.AcrescentaAnexo();
    anexo.AddNumero(2);
    anexo.AddDescricao(u"Anexo II - RREO"_s);
    anexo.AddTipo(u"1"_s);
    lrf::Grupo grupo = anexo.AcrescentaGrupo();
    grupo.AddNumero(1);
    grupo.AddDescricao(u"Grupo 1"_s);

    struct Passo {
        int grupo;
        int tipoFuncao;
    };
    for (const Passo p : {Passo{3, 1}, Passo{1, 2}}) {
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const Field &funcao = ds.FieldByName(u"FUNCAO"_s);
            const Field &codigo = ds.FieldByName(u"CODIGO"_s);
            if (ds.FieldByName(u"GRUPO"_s).AsInteger() != p.grupo || funcao.AsString() == codigo.AsString())
                continue;
            const bool vazia = std::all_of(teste.cbegin(), teste.cend(),
                                           [&](const QString &c) { return ds.FieldByName(c).AsFloat() == 0; });
            if (vazia)
                continue;
            lrf::Linha l = grupo.AcrescentaLinha();
            l.SetTipoFuncao(p.tipoFuncao);
            l.SetFuncao(inteiroAnexo2(funcao, u"FUNCAO"_s));
            l.SetSubfuncao(inteiroAnexo2(codigo, u"CODIGO"_s));
            {
                // The subfunction's name, as its table holds it.
                const OrigemTextoXml onde(u"arquivo %1, função %2, subfunção %3, campo NOME (tabela TABSUBFUNCAO)"_s
                                              .arg(arquivoAnexo2, funcao.AsString(), codigo.AsString()));
                l.AddDescricao(RetiraEspeciais(ds.FieldByName(u"NOME"_s).AsString().trimmed()));
            }
            // The report leaves a value in every field; a null is written as the zero it
            // counts as in the test above.
            for (const QString &c : colunas)
                l.AddColuna(ColunaLrf(ds.FieldByName(c), u"0"_s));
        }
    }
}

// ---- RREO annex III --------------------------------------------------------------------------

const MapaChaveLrf mapaAnexo3{
    {u"23"_s, u"30"_s}, {u"24"_s, u"31"_s}, {u"25"_s, u"32"_s}, {u"26"_s, u"33"_s},
    {u"27"_s, u"34"_s}, {u"28"_s, u"35"_s}, {u"29"_s, u"38"_s}, {u"30"_s, u"41"_s},
    {u"31"_s, u"42"_s}, {u"32"_s, u"43"_s}, {u"33"_s, u"45"_s},
};

void linhaAnexo3(ExecucaoLrf &e)
{
    const QStringList meses = ImpressaoRCL::ColunasJanela(bimestre(e.dm));
    e.ChaveBusca = ChaveMapeada(mapaAnexo3, e.NumeroLinha, false);
    ClientDataSet *linha = e.Busca(QString::fromLatin1(ImpressaoRCL::Arquivo), u"SEQ"_s, e.ChaveBusca,
                                   meses + QStringList{u"PREV_ATUAL"_s});
    if (!linha) {
        e.Zeros(14);
        return;
    }
    // The twelve months' total, in exact money; a null month adds nothing.
    Currency total;
    for (const QString &m : meses) {
        const Field &campo = linha->FieldByName(m);
        e.Coluna(ColunaLrf(campo));
        if (!campo.IsNull())
            total = total + campo.AsCurrency();
    }
    e.Coluna(TextoNumeroLrf(total));
    e.Colunas(*linha, {u"PREV_ATUAL"_s});
}

// ---- RREO annex V ----------------------------------------------------------------------------

// The SEQ of the annex's data row for a template linha.
int chaveAnexo5(int n)
{
    if (n >= 28 && n <= 45)
        return n + 2;
    if (n == 46)
        return 50;
    if (n >= 47 && n <= 55)
        return n + 13;
    if (n == 56)
        return 70;
    if (n >= 57 && n <= 60)
        return n + 18;
    if (n >= 61 && n <= 82)
        return n + 19;
    if (n >= 83 && n <= 86)
        return n + 27;
    return n;
}

void linhaAnexo5(ExecucaoLrf &e)
{
    const int n = linha(e);
    const int chave = chaveAnexo5(n);
    e.ChaveBusca = chave == n ? e.NumeroLinha : QString::number(chave);
    QStringList campos;
    if (chave == 70) {
        campos = {u"ACUMULADO"_s};
    } else if (chave >= 75 && chave <= 78) {
        campos = {u"PREV_ATUAL"_s, u"ACUMULADO_ANT"_s, u"ACUMULADO"_s};
    } else {
        // Unprocessed commitments only on the year's last report, and only for the lines
        // that have them.
        const bool restos = n >= 28 && n <= 46 && sextoBimestre(e.dm);
        campos = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s};
        if (restos)
            campos << u"RP_NAO_PROCESSADO"_s;
        campos << u"ACUMULADO_ANT"_s;
        if (restos)
            campos << u"RP_NAO_PROCESSADO_ANT"_s;
    }
    e.BuscaPadrao(campos);
}

// ---- RREO annex VII --------------------------------------------------------------------------

// The ORDEM of the annex's data row for a template linha; 100 is the goal in the
// typed-in store, 0 a line no row answers.
int chaveAnexo7(int n)
{
    static const std::map<int, int> avulsas{{13, 20}, {14, 21}, {15, 22}, {16, 30}, {17, 0},
                                            {35, 70}, {36, 80}, {37, 90}, {52, 165}, {53, 170},
                                            {54, 180}, {55, 190}, {56, 100}};
    if (const auto i = avulsas.find(n); i != avulsas.end())
        return i->second;
    if (n >= 18 && n <= 24)
        return n + 14;
    if (n >= 25 && n <= 27)
        return n + 15;
    if (n >= 28 && n <= 31)
        return n + 22;
    if (n >= 32 && n <= 34)
        return n + 28;
    if (n >= 38 && n <= 51)
        return n + 112;
    return n;
}

void linhaAnexo7(ExecucaoLrf &e)
{
    const int n = linha(e);
    const int chave = chaveAnexo7(n);
    e.ChaveBusca = chave == n ? e.NumeroLinha : QString::number(chave);
    if (e.ChaveBusca == u"100"_s) {
        ClientDataSet *meta = e.Busca(u"ANX7_RP_Q168.XML"_s, u"SEQ"_s, e.ChaveBusca,
                                      {u"VALOR01"_s});
        // A goal kept by an earlier program without its unit is refused, never sent as reais.
        if (meta && Anexo7_RP_Q457::MetaSemUnidade(*meta))
            throw ErroAplicacao(Anexo7_RP_Q457::MensagemMetaSemUnidade(
                ArquivoNaPasta(e.Pastas().dados, u"ANX7_RP_Q168.XML"_s)));
        e.Coluna(meta ? ColunaLrf(meta->FieldByName(u"VALOR01"_s)) : u"0.00"_s);
        return;
    }
    const bool restos = n > 37 && sextoBimestre(e.dm);
    QStringList campos{u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s};
    if (restos)
        campos << u"RP_NAO_PROCESSADO"_s;
    campos << u"ACUM_ANTER"_s;
    if (restos)
        campos << u"RP_NAO_PROCESSADO_ANTER"_s;
    e.BuscaPadrao(campos);
}

}  // namespace

ConstrutorLrf XML_RREO_ANX2()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX2"_s;
    c.sinalizador = &TDMMS::FazAnexoII;
    c.arquivo = arquivoAnexo2;
    c.semModelo = documentoAnexo2;
    return c;
}

ConstrutorLrf XML_RREO_ANX3()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX3"_s;
    c.sinalizador = &TDMMS::FazAnexoIII;
    c.modelo = u"ID_ANX3_RREO.XML"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo3;
    return c;
}

ConstrutorLrf XML_RREO_ANX5()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX5"_s;
    c.sinalizador = &TDMMS::FazAnexoV;
    c.modelo = u"ID_ANX5_RREO.XML"_s;
    c.arquivo = u"RREO_ANX05_577.XML"_s;
    c.campoChave = u"SEQ"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo5;
    return c;
}

ConstrutorLrf XML_RREO_ANX7()
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX7"_s;
    c.sinalizador = &TDMMS::FazAnexoVII;
    c.modelo = u"ID_ANX7_RREO.XML"_s;
    c.arquivo = u"RREO_ANX07_462.XML"_s;
    c.campoChave = u"ORDEM"_s;
    c.limpaDescricao = true;
    c.porLinha = linhaAnexo7;
    return c;
}

}  // namespace q582
