// The value rule and the bytes of the file: what the state MS export writes, apart from
// the template walk (UDmMs.cpp), so that they can be checked on their own.
#include "lrf_xml/UDmMs.h"

#include "platform/xml/DocumentoXml.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace q582 {

using namespace Qt::StringLiterals;

// ---- The value rule ----------------------------------------------------------------------

QString TextoNumeroLrf(double valor)
{
    if (!std::isfinite(valor))
        throw ErroAplicacao(u"Valor numérico inválido para o XML."_s);
    if (valor == 0)
        return u"0"_s;  // also -0: the court's decimal has no negative zero
    // 15 significant digits, then written out without an exponent.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", valor);
    const QString texto = QString::fromLatin1(buf);
    const bool negativo = texto.startsWith(u'-');
    const qsizetype e = texto.indexOf(u'e');
    QString digitos = texto.mid(negativo ? 1 : 0, e - (negativo ? 1 : 0)).remove(u'.');
    const int expoente = texto.mid(e + 1).toInt();
    while (digitos.size() > 1 && digitos.endsWith(u'0'))
        digitos.chop(1);
    const int ponto = expoente + 1;  // digits before the decimal point
    QString r;
    if (ponto <= 0)
        r = u"0."_s + QString(-ponto, u'0') + digitos;
    else if (ponto >= digitos.size())
        r = digitos + QString(ponto - digitos.size(), u'0');
    else
        r = digitos.left(ponto) + u'.' + digitos.mid(ponto);
    return negativo ? u'-' + r : r;
}

QString TextoNumeroLrf(Currency valor)
{
    const std::int64_t bruto = valor.raw();
    if (bruto == 0)
        return u"0"_s;
    const std::uint64_t absoluto = bruto < 0 ? std::uint64_t(0) - std::uint64_t(bruto) : std::uint64_t(bruto);
    QString r = QString::number(absoluto / Currency::Scale);
    QString fracao = QStringLiteral("%1").arg(absoluto % Currency::Scale, 4, 10, QChar(u'0'));
    while (fracao.endsWith(u'0'))
        fracao.chop(1);
    if (!fracao.isEmpty())
        r += u'.' + fracao;
    return bruto < 0 ? u'-' + r : r;
}

QString ColunaLrf(const Field &campo, const QString &textoNulo)
{
    if (campo.IsNull())
        return textoNulo;
    switch (campo.DataType()) {
    case FieldType::Float:
        return TextoNumeroLrf(campo.AsFloat());
    case FieldType::Currency:
        return TextoNumeroLrf(campo.AsCurrency());
    default:
        break;
    }
    const QString texto = campo.AsString().trimmed();
    if (texto.isEmpty())
        return textoNulo;
    // A text field travels as the court's decimal or not at all: anything else would make
    // the whole file fail the court's schema.
    const QString decimal = QString(texto).replace(u',', u'.');
    static const QRegularExpression numero(u"^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"_s);
    if (!numero.match(decimal).hasMatch())
        throw ErroAplicacao(u"O campo %1 traz \"%2\", que não é um número: corrija o valor no anexo."_s.arg(
            campo.FieldName(), texto));
    return decimal;
}

QByteArray BytesArquivoLrf(const QStringList &XML, const QString &TIPOXML)
{
    QStringList linhas;
    for (QString linha : XML) {
        if (TIPOXML == u"ISO"_s)
            linha.replace(u"<?xml version=\"1.0\"?>"_s,
                          u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"_s);
        linhas << linha;
    }
    return BytesLatin1(linhas);
}

}  // namespace q582
