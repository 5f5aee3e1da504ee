/*
 * Builds the record by appending its fields in order, with no separators, so a field's position
 * depends on the width of everything before it. Changing one width moves all later fields.
 */
#include "shell/CabecalhoPublicacao.h"

#include "shell/Formatadores.h"

namespace q582 {

QString CodigoTipoEntidade(const QVariant &tipo)
{
    // Entity type 1..10 -> kind of the publication system.
    static const char *const kCodigos[] = {"1", "5", "9", "2", "4", "3", "9", "6", "9", "9"};
    bool ok = false;
    // Text that is not a number leaves `ok` false and ends in the blank below. Type 4 reads index
    // 3 and gives "2".
    const int t = tipo.isValid() ? tipo.toInt(&ok) : 0;
    if (!ok || t < 1 || t > 10) return QStringLiteral(" ");
    return QLatin1String(kCodigos[t - 1]);
}

QString RegistroCabecalhoPublicacao(FamiliaPublicacao familia, const EntidadePublicacao &entidade,
                                    const QDateTime &agora, const QDate &dataFinal)
{
    const QString hoje = FormataData(agora.date());
    const QString fim = FormataData(dataFinal);
    QString r;
    r += QStringLiteral("00   ");
    r += EspacosDireita(80, entidade.nome);
    r += QStringLiteral("00000");
    // Appended without padding or cutting, so it must already have its 4 characters.
    r += entidade.exercicio;
    r += QStringLiteral("0112");
    r += familia == FamiliaPublicacao::RREO ? QStringLiteral("575") : QStringLiteral("574");
    // Dates and time come from the same `agora`, so they agree even around midnight.
    r += hoje;
    r += hoje;
    r += FormataHora(agora.time());
    r += hoje;
    r += QStringLiteral("00001");
    r += QStringLiteral("WIN");
    r += EspacosDireita(40, QStringLiteral("MASTER"));
    r += CodigoTipoEntidade(entidade.tipo);
    r += EspacosDireita(40, entidade.cidade);
    r += QStringLiteral("2NN");
    r += fim;
    r += fim;
    r += QStringLiteral("01");
    return r;
}

}  // namespace q582
