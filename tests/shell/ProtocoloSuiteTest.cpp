/*
 * Checks the byte layout of the request, the answer and the envelope that carries them. Expected
 * field texts come from hexRef, not from the class under test, so an error made alike in writing
 * and reading would still show. Offsets and sizes are written out as numbers because the other
 * side of the channel relies on them.
 */
#include "shell/ProtocoloSuite.h"

#include "ReferenciaCifra.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
using teste::hexRef;

namespace {

const std::string ChaveProtocoloSuite = "ABCD";

// Length byte and text of a field, straight from the record.
QString campo(const QByteArray &registro, int posicao)
{
    // The cast keeps a length of 128 or more from turning negative where char is signed.
    return QString::fromLatin1(registro.mid(posicao + 1, static_cast<unsigned char>(registro[posicao])));
}

// Writes a field by hand: length byte + hexadecimal cipher, as the suite's main module does.
void poe(QByteArray &registro, int posicao, const std::string &valor)
{
    // The cipher takes two hexadecimal digits per character, so "ECO" fills 6 bytes after the
    // length byte. The record must already have its full size.
    const QByteArray hex = hexRef(ChaveProtocoloSuite, valor).toLatin1();
    registro[posicao] = char(hex.size());
    registro.replace(posicao + 1, hex.size(), hex);
}

TEST(ProtocoloSuite, RequestHasThreeFieldsOf101BytesAtFixedOffsets)
{
    const TEvCriptografa c(QString::fromStdString(ChaveProtocoloSuite));
    const QByteArray r = MontaPedido(c, {"4021", "QORAMODULO084411414021", "7"});
    // 3 fields of 1 + 100 bytes.
    ASSERT_EQ(r.size(), 303);
    EXPECT_EQ(campo(r, 0), hexRef(ChaveProtocoloSuite, "4021"));
    EXPECT_EQ(campo(r, 101), hexRef(ChaveProtocoloSuite, "QORAMODULO084411414021"));
    EXPECT_EQ(campo(r, 202), QStringLiteral("74"));  // "7" ^ 0x43
    // Room after each text stays zero.
    EXPECT_EQ(r.mid(1 + 8, 100 - 8), QByteArray(92, '\0'));
    // The third field starts at 202: length there, text at 203 and 204, zeros from 205 to 302.
    EXPECT_EQ(r.mid(203 + 2), QByteArray(303 - 205, '\0'));

    const auto lido = LePedido(c, r);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->autenticacao, QStringLiteral("QORAMODULO084411414021"));
    EXPECT_FALSE(LePedido(c, r.left(302)));
}

TEST(ProtocoloSuite, AnswerFieldsSitAtTheirOffsetsAndReadBack)
{
    const TEvCriptografa c(QString::fromStdString(ChaveProtocoloSuite));
    RespostaPrincipal r;
    r.dadosUsuario = {"JOAO", "d1", "d2", "d3", "d4", "d5"};
    r.eco = "QORAMODULO0844114199";
    r.logado = "T";
    r.permitido = "T";
    const QByteArray rec = MontaResposta(c, r);
    ASSERT_EQ(rec.size(), 890);
    EXPECT_EQ(campo(rec, 0), hexRef(ChaveProtocoloSuite, "JOAO"));
    // The steps are uneven: 121 to 222 is 101 bytes, but 222 to 343 is 121.
    const int posicoes[] = {121, 222, 343, 444, 545};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(campo(rec, posicoes[i]), hexRef(ChaveProtocoloSuite, "d" + std::to_string(i + 1)));
    EXPECT_EQ(campo(rec, 646), hexRef(ChaveProtocoloSuite, "QORAMODULO0844114199"));
    EXPECT_EQ(campo(rec, 747), hexRef(ChaveProtocoloSuite, "T"));
    EXPECT_EQ(campo(rec, 859), hexRef(ChaveProtocoloSuite, "T"));
}

TEST(ProtocoloSuite, AnswerKeepsOnlyItsCharactersAndNeedsAllOf890Bytes)
{
    const TEvCriptografa c(QString::fromStdString(ChaveProtocoloSuite));
    QByteArray rec(890, '\0');
    poe(rec, 646, "ECO");
    // Its 30 digits fit the field, so the cut is made on the decoded text.
    poe(rec, 747, "T123456789ABCDE");  // 15 characters: 10 are kept
    poe(rec, 859, "T");
    // The first field has room for 120 bytes, since the next one starts at 121.
    rec[0] = char(121);  // a length past the field's room reads as empty
    const auto r = LeResposta(c, rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->eco, QStringLiteral("ECO"));
    EXPECT_EQ(r->logado, QStringLiteral("T123456789"));
    EXPECT_EQ(r->permitido, QStringLiteral("T"));
    EXPECT_EQ(r->dadosUsuario[0], QString());
    EXPECT_FALSE(LeResposta(c, rec.left(889)));
}

TEST(ProtocoloSuite, EnvelopeCarriesIdentifierAndLengthAndWaitsForTheWholeRecord)
{
    const QByteArray env = EmpacotaCopyData(0, QByteArray(303, 'x'));
    // Four bytes of identifier, then the length with its low byte first: 2f 01 is 0x012f, or 303.
    EXPECT_EQ(env.left(8), QByteArray::fromHex("000000002f010000"));
    // Holds the 8 header bytes and 192 of the 303. An incomplete read must leave the buffer as it
    // was, because the rest is appended to it.
    QByteArray buffer = env.left(200);
    quint32 id = 99;
    QByteArray registro;
    EXPECT_EQ(DesempacotaCopyData(buffer, id, registro), Envelope::Incompleto);
    buffer += env.mid(200) + "resto";
    EXPECT_EQ(DesempacotaCopyData(buffer, id, registro), Envelope::Completo);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(registro, QByteArray(303, 'x'));
    EXPECT_EQ(buffer, QByteArray("resto"));
    // A length of 0x7fffffff is refused at once instead of being waited for.
    QByteArray enorme = QByteArray::fromHex("00000000ffffff7f");
    EXPECT_EQ(DesempacotaCopyData(enorme, id, registro), Envelope::Invalido);
}

}  // namespace
