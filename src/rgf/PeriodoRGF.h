#pragma once
// The period of an RGF window that reports a four-month or six-month period (annexes I,
// II, III, IV and VII): the kind `OP` ("Quadrimestre", "Semestre"), the lists `comboQ`
// and `comboS`, and what follows from the chosen item: its dates (`Datas`), the field of
// the net current revenue totals that holds its RCL, the PDF suffix, the column of the
// summary rows. The period number is the first character of the list item, so the second
// semester is "7".
//
//   auto p = PeriodoRGF::Datas(OPIndice, comboQTexto, 2026);   // nullopt: nothing chosen
//   if (!p) { MensagemDlg(PeriodoRGF::MensagemSemPeriodo(OPIndice), ...); return; }
//   p->inicio;  p->fim;  p->campoRCL();  // "BIM6"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace q582 {

enum TipoPeriodoRGF { Quadrimestre = 0, Semestre = 1 };

// The items of `OP`, `comboQ` and `comboS`, as the windows list them.
QStringList TiposPeriodoRGF();
QStringList QuadrimestresRGF();
QStringList SemestresRGF();

struct PeriodoRGF {
    TipoPeriodoRGF tipo = Quadrimestre;
    int numero = 1;  // 1, 2, 3 (quadrimester); 1, 7 (semester)
    QDate inicio;    // DATA_INICIO_RGF
    QDate fim;       // DATA_FIM_RGF

    // The period of the chosen item's text in `ano`; nullopt when the text is blank.
    // Quadrimesters 01/01-30/04, 01/05-31/08, 01/09-31/12; semesters 01/01-30/06 and
    // 01/01-31/12 (the second semester reports from January). A digit other than the
    // first periods' is the last period.
    static std::optional<PeriodoRGF> Datas(int tipo, const QString &textoItem, int ano);
    // The period of an item index of the kind's list (the batch openers' `varMes`).
    static std::optional<PeriodoRGF> DoItem(int tipo, int item, int ano);
    // "Atenção Informe o Quadrimestre Desejado" / "...Semestre...".
    static QString MensagemSemPeriodo(int tipo);
    // The caption above the lists ("Informe o Quadrimestre Desejado").
    static QString Pergunta(int tipo);

    // The period closes the exercise (3rd quadrimester or 2nd semester).
    bool ultimoDoAno() const { return fim.month() == 12; }
    // "QUAD" or "SEM": the PDF names end in p + this + ".PDF".
    QString sufixoArquivo() const;
    // The field of "ANX3_RCL_TOT.XML" with the RCL of the twelve months ending here:
    // BIM2, BIM4, BIM6 (quadrimesters), BIM3, BIM6 (semesters).
    QString campoRCL() const;
    // The columns QUADR1.. that the period fills, each with its RCL field: quadrimester k
    // QUADR1..QUADRk with BIM2, BIM4, BIM6; semester 1 QUADR1 BIM3; semester 2 QUADR1
    // BIM3 and QUADR2 BIM6.
    QList<std::pair<QString, QString>> colunasAte() const;
    // The column of the summary rows and of the limits: "QUADR" + k of the period's own
    // column (the last of colunasAte).
    QString colunaDoPeriodo() const { return colunasAte().last().first; }
    // Its index 1..3.
    int indiceColuna() const { return int(colunasAte().size()); }
    // The phrase that names the period in the RCL question (") para o 2º Quadrimestre
    // não foi Calculada! "); annex III names quadrimesters by their last month.
    QString frasePergunta(bool porMes = false) const;
};

}  // namespace q582
