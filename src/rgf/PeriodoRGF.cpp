/*
 * Turns the chosen list item into a period and derives from its kind and number the dates, the
 * columns with their revenue fields, the file suffix and the messages. The item's leading digit
 * drives it all: Datas reads it into `numero`, and the later methods work from `tipo` and `numero`
 * alone.
 */
#include "rgf/PeriodoRGF.h"

namespace q582 {

// In the order of TipoPeriodoRGF, so the list index is the kind.
QStringList TiposPeriodoRGF() { return {QStringLiteral("Quadrimestre"), QStringLiteral("Semestre")}; }

QStringList QuadrimestresRGF()
{
    return {QStringLiteral("1 - Janeiro  a  Abril"), QStringLiteral("2 - Maio a  Agosto"),
            QStringLiteral("3 - Setembro  a  Dezembro")};
}

QStringList SemestresRGF()
{
    // The second item must go on starting with 7: Datas takes the number from that character.
    return {QStringLiteral("1 - Janeiro   a  Junho"), QStringLiteral("7 - Julho   a     Dezembro")};
}

std::optional<PeriodoRGF> PeriodoRGF::Datas(int tipo, const QString &textoItem, int ano)
{
    const QString texto = textoItem.trimmed();
    if (texto.isEmpty()) return std::nullopt;
    PeriodoRGF p;
    p.tipo = tipo == Semestre ? Semestre : Quadrimestre;
    // digitValue gives -1 for a character that is no digit, which then falls to the last period
    // like any unexpected number.
    const int n = texto.at(0).digitValue();
    if (p.tipo == Quadrimestre) {
        p.numero = n == 1 || n == 2 ? n : 3;
        // "2 - Maio a  Agosto" in 2026 gives number 2 and a start of 01/05/2026; four months on is
        // 01/09, less one day 31/08.
        p.inicio = QDate(ano, p.numero == 1 ? 1 : p.numero == 2 ? 5 : 9, 1);
        p.fim = p.numero == 3 ? QDate(ano, 12, 31) : p.inicio.addMonths(4).addDays(-1);
    } else {
        p.numero = n == 1 ? 1 : 7;
        p.inicio = QDate(ano, 1, 1);
        p.fim = p.numero == 1 ? QDate(ano, 6, 30) : QDate(ano, 12, 31);
    }
    return p;
}

std::optional<PeriodoRGF> PeriodoRGF::DoItem(int tipo, int item, int ano)
{
    const QStringList itens = tipo == Semestre ? SemestresRGF() : QuadrimestresRGF();
    // An index of -1, the usual "nothing selected", gives nullopt.
    if (item < 0 || item >= itens.size()) return std::nullopt;
    return Datas(tipo, itens.at(item), ano);
}

QString PeriodoRGF::MensagemSemPeriodo(int tipo)
{
    return tipo == Semestre ? QStringLiteral("Atenção Informe o Semestre Desejado")
                            : QStringLiteral("Atenção Informe o Quadrimestre Desejado");
}

QString PeriodoRGF::Pergunta(int tipo)
{
    return tipo == Semestre ? QStringLiteral("Informe o Semestre Desejado")
                            : QStringLiteral("Informe o Quadrimestre Desejado");
}

QString PeriodoRGF::sufixoArquivo() const
{
    return tipo == Semestre ? QStringLiteral("SEM") : QStringLiteral("QUAD");
}

// The period's own column is the last one: quadrimester 2 gives BIM4. The list has at least one
// entry as long as `numero` is 1 or more.
QString PeriodoRGF::campoRCL() const { return colunasAte().last().second; }

QList<std::pair<QString, QString>> PeriodoRGF::colunasAte() const
{
    static const QString campos[] = {QStringLiteral("BIM2"), QStringLiteral("BIM4"), QStringLiteral("BIM6")};
    QList<std::pair<QString, QString>> colunas;
    if (tipo == Quadrimestre) {
        for (int k = 1; k <= numero; ++k) colunas.append({QStringLiteral("QUADR%1").arg(k), campos[k - 1]});
    } else {
        colunas.append({QStringLiteral("QUADR1"), QStringLiteral("BIM3")});
        // For semesters the number is 1 or 7, so it is compared with 1 and not used as a count.
        if (numero != 1) colunas.append({QStringLiteral("QUADR2"), QStringLiteral("BIM6")});
    }
    return colunas;
}

QString PeriodoRGF::frasePergunta(bool porMes) const
{
    if (tipo == Semestre)
        return numero == 1 ? QStringLiteral(") para o 1º Semestre não foi Calculada! ")
                           : QStringLiteral(") para o 2º Semestre não foi Calculada! ");
    if (porMes) {
        static const char *meses[] = {"Abril", "Agosto", "Dezembro"};
        // `numero` indexes the table and must be 1 to 3, as Datas guarantees for quadrimesters; 2
        // gives "Agosto".
        return QStringLiteral(") para o Quadrimestre %1 não foi Calculada! ").arg(QLatin1String(meses[numero - 1]));
    }
    return QStringLiteral(") para o %1º Quadrimestre não foi Calculada! ").arg(numero);
}

}  // namespace q582
