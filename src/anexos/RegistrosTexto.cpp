/*
 * Writes fixed-width text records from a layout held as data. The `registro` helpers build the
 * fields and groups; EscreveRegistros then goes through the groups in order, filters the dataset
 * of each and appends one line per row. A line is the plain concatenation of its fields with no
 * separator, so the width of each field fixes the position of all that follow.
 */
#include "anexos/RegistrosTexto.h"

#include "platform/ArquivoTexto.h"
#include "platform/ErroAplicacao.h"
#include "shell/Formatadores.h"

namespace q582 {

namespace {

using C = CampoTexto;
using Tipo = CampoTexto::Tipo;

// Gives the text of one field. `cds` is null for a fixed line, so the fields of such a line must
// be of kinds that read no dataset: constants, the parameter, dates, blanks or an amount without
// field names.
QString campo(ClientDataSet *cds, const C &c, const QDate &DATA_INICIAL, const QDate &DATA_FINAL, const QString &tipo,
              int coluna)
{
    switch (c.tipo) {
    case Tipo::Constante:
        return c.texto;
    case Tipo::Parametro:
        return tipo;
    case Tipo::Ano:
        return DATA_FINAL.toString(QStringLiteral("yyyy"));
    case Tipo::Mes:
        return DATA_FINAL.toString(QStringLiteral("MM"));
    case Tipo::MesInicial:
        // For a period from January to February this gives "01", while Mes gives "02".
        return DATA_INICIAL.toString(QStringLiteral("MM"));
    case Tipo::Brancos:
        return QString(c.largura, QLatin1Char(' '));
    case Tipo::Codigo:
        // The width covers prefix and digits together: a prefix of two characters in a width of 10
        // leaves eight for the digits.
        return EspacosDireita(c.largura, c.texto + SoNumeros(cds->FieldByName(c.campos.value(0)).AsString()));
    case Tipo::Zeros:
        return ZerosEsquerda(cds->FieldByName(c.campos.value(0)).AsString().trimmed(), c.largura);
    case Tipo::Texto: {
        QString juntos;
        for (const QString &nome : c.campos) juntos += cds->FieldByName(nome).AsString();
        return EspacosDireita(c.largura, juntos);
    }
    case Tipo::Valor: {
        Currency total;
        // Outside January a first amount stays zero but is still formatted, so the record keeps
        // its length and later fields their position.
        if (!c.soEmJaneiro || DATA_INICIAL.month() == 1) {
            for (const QString &nome : c.campos) total += cds->FieldByName(nome).AsCurrency();
            for (const QString &nome : c.menos) total -= cds->FieldByName(nome).AsCurrency();
        }
        return FormataValor(total);
    }
    case Tipo::SaldoDoPeriodo:
        // `coluna` counts from 1: with three fields, 2 picks the second. EscreveRegistros has
        // checked the range before any field is built.
        return FormataValor(cds->FieldByName(c.campos.value(coluna - 1)).AsCurrency());
    }
    return {};
}

QString linhaDoGrupo(ClientDataSet *cds, const GrupoTexto &g, const QDate &DATA_INICIAL, const QDate &DATA_FINAL,
                 const QString &tipo, int coluna)
{
    QString linha;
    for (const C &c : g.campos) linha += campo(cds, c, DATA_INICIAL, DATA_FINAL, tipo, coluna);
    return linha;
}

}  // namespace

namespace registro {

namespace {
C de(Tipo tipo, QString texto = {}, QStringList campos = {}, QStringList menos = {}, int largura = 0)
{
    // The values follow the order in which CampoTexto declares its members, so a member added or
    // moved there has to be matched here.
    C c{tipo, std::move(texto), std::move(campos), std::move(menos), largura, false};
    return c;
}
}  // namespace

C textoFixo(const QString &texto) { return de(Tipo::Constante, texto); }
C constante(const char *texto) { return textoFixo(QString::fromUtf8(texto)); }
C textoDe(QStringList campos, int largura) { return de(Tipo::Texto, {}, std::move(campos), {}, largura); }
C codigo(const char *prefixo, const char *campo, int largura)
{
    return de(Tipo::Codigo, QString::fromUtf8(prefixo), {QString::fromUtf8(campo)}, {}, largura);
}
C zeros(const char *campo, int largura) { return de(Tipo::Zeros, {}, {QString::fromUtf8(campo)}, {}, largura); }
C parametro() { return de(Tipo::Parametro); }
C brancos(int largura) { return de(Tipo::Brancos, {}, {}, {}, largura); }
C valor(QStringList campos, QStringList menos) { return de(Tipo::Valor, {}, std::move(campos), std::move(menos)); }
C saldoDoPeriodo(QStringList campos) { return de(Tipo::SaldoDoPeriodo, {}, std::move(campos)); }
// With no field to add or subtract the total stays zero and no dataset is touched, which makes it
// usable in fixed lines.
C zero() { return valor({}); }
C ano() { return de(Tipo::Ano); }
C mes() { return de(Tipo::Mes); }
C mesInicial() { return de(Tipo::MesInicial); }
C primeiro(const char *campo)
{
    C c = valor({QString::fromUtf8(campo)});
    c.soEmJaneiro = true;
    return c;
}

GrupoTexto grupo(int conjunto, const QString &filtro, std::vector<C> campos)
{
    return {conjunto, filtro, false, std::move(campos)};
}

GrupoTexto linhaFixa(const char *anexo, const char *tipo, const char *chave, int largura, std::vector<C> resto)
{
    // The key is padded here and stored as a constant, because a fixed line has no row to read it
    // from.
    std::vector<C> campos{constante(anexo), constante(tipo), textoFixo(EspacosDireita(largura, QString::fromUtf8(chave))),
                          ano(), mes()};
    campos.insert(campos.end(), resto.begin(), resto.end());
    // The dataset number 0 is only a filler: the writer handles `fixo` before it looks at
    // `conjunto`.
    return {0, {}, true, std::move(campos)};
}

}  // namespace registro

void EscreveRegistros(const LeiauteTexto &leiaute, ArquivoTexto &texto, const QList<ClientDataSet *> &conjuntos,
                      const QDate &DATA_INICIAL, const QDate &DATA_FINAL, const QString &tipo, int coluna)
{
    // This pass over the whole layout comes before any writing, so a refused column leaves `texto`
    // as it was. With three fields, both the default 0 and 4 are refused.
    for (const GrupoTexto &g : leiaute.grupos)
        for (const C &c : g.campos)
            if (c.tipo == Tipo::SaldoDoPeriodo && (coluna < 1 || coluna > c.campos.size()))
                throw ErroAplicacao(QStringLiteral("Leiaute %1: coluna do período inválida (%2).").arg(leiaute.anexo).arg(coluna));
    for (const GrupoTexto &g : leiaute.grupos) {
        if (g.fixo) {
            texto.adicionaLinha(linhaDoGrupo(nullptr, g, DATA_INICIAL, DATA_FINAL, tipo, coluna));
            continue;
        }
        if (g.conjunto >= conjuntos.size())
            throw ErroAplicacao(QStringLiteral("Leiaute %1: falta o conjunto de dados %2.").arg(leiaute.anexo).arg(g.conjunto));
        ClientDataSet *cds = conjuntos.at(g.conjunto);
        cds->SetFilter(g.filtro);
        cds->SetFiltered(true);
        // The filter comes off however the group ends: the window keeps showing every row.
        struct Limpa {
            ClientDataSet *cds;
            ~Limpa()
            {
                cds->SetFiltered(false);
                cds->SetFilter(QString());
            }
        } limpa{cds};
        // Reads the caller's own dataset, not a clone as CelulasDoMapa does, so the caller's
        // cursor moves. A filter that no row passes writes no line.
        for (cds->First(); !cds->Eof(); cds->Next()) texto.adicionaLinha(linhaDoGrupo(cds, g, DATA_INICIAL, DATA_FINAL, tipo, coluna));
    }
}

}  // namespace q582
