#pragma once
// The accounts one line of a ledger table sums, as data: the prefixes it takes, the
// prefixes it leaves out and a further condition on the rows. The debt tables (RREO annex
// VI, RGF annexes II and IV) and the personnel lines of RGF annex I keep each line's
// accounts this way, so that the SQL is built from one place and a test can walk a whole
// table: within a total no account is taken by two lines, and what a line leaves out
// another line of its totals takes.
//
// A prefix is a LIKE pattern without its final "%": "341", or "3.1.__.34" where "_"
// stands for any one character.
//
//   ContasLinha divida{{"341", "342"}, {"3424"}};
//   divida.Condicao()            // "(({C}.BALCO LIKE '341%' OR {C}.BALCO LIKE '342%') AND {C}.BALCO NOT LIKE '3424%')"
//   ContasLinha{{"311"}}.Condicao("{D}.BALCO")

#include <QString>
#include <QStringList>

namespace q582 {

struct ContasLinha {
    QStringList contas;       // the prefixes the line takes; none: the line reads no account
    QStringList exceto = {};  // prefixes left out (those another line of its totals takes)
    QString ressalva = {};    // a further condition on the rows read ({C}.IE <> 35 ...); empty: none

    bool Vazia() const { return contas.isEmpty(); }
    // The condition on the account column `coluna`; empty without accounts.
    QString Condicao(const QString &coluna = QStringLiteral("{C}.BALCO")) const;
    // The same accounts with `mais` ANDed to the further condition.
    ContasLinha ComRessalva(const QString &mais) const;
};

// Adds the prefixes of `contas` missing from `prefixos`: what a grouped statement over the
// accounts of several lines has to read.
void AcrescentaPrefixos(const ContasLinha &contas, QStringList &prefixos);

// The processed unpaid commitments the debt tables deduct, on the module's own chart, as a
// balance at a date: at 31 December (the close of an exercise) every unpaid-commitment
// account, 3211; within the year the year's processed ones, 321101, without the year-end
// transfers (IE 35, 36). A column is the balance at its own date, whatever the report's
// period, so every report prints one value for one date.
ContasLinha RestosProcessadosNaData(bool trintaEUmDeDezembro);

}  // namespace q582
