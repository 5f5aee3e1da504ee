#pragma once
// The selection of the register of unpaid commitments ("REGISTRO DE RESTOS A PAGAR"):
// the rows of FRESPA of a print kind (1 to 8), an entity scope and an optional resource,
// read from this year's database, with the creditor type and the earmark type of each.
//
//   SelecaoRegistro s;  s.tipo = 3;  s.ano = 2025;  s.escopo = SelecaoRegistro::Entidade; ...
//   const std::vector<LinhaRegistro> linhas = LeRegistro(dm.Conexao, s);
//
// Every value reaches the statement as a parameter. Each kind's condition is enclosed
// in parentheses before the scope and the resource are added, so an OR of a kind never
// lets rows of another entity through.

#include "figures/restos/RestosComum.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace q582 {

struct SelecaoRegistro {
    enum Escopo { Consolidado, Entidade, Grupo };
    enum Ordem { PorNome, PorNumero };

    int tipo = 1;            // 1 to 8, the items of the kind list
    int ano = 0;             // the exercise whose commitments kinds 2, 5, 6 and 7 take
    Escopo escopo = Consolidado;
    QVariant codigo;         // the entity (Entidade) or the group (Grupo)
    std::optional<Recurso> recurso;
    Ordem ordem = PorNome;
    QDate de, ate;           // kind 8: both dates included, whatever the time of day
};

struct LinhaRegistro {
    QVariant EMPRESA;
    int TIPOS = 0;  // the year of DATAE
    QString TIPO, CFPRO, CATEC, NOME, TPEM, VINGRUPO, VINCODIGO, VINCODIGONOME;
    QVariant NEMPG, FICHA;
    QDateTime DATAE;
    Currency Naoprocessado, PROCESSADO, APAGAR;
    QString CREDOR, GrTipo;
};

// The items of the kind list, in order.
QStringList TiposRegistro();
// The statement and its parameters.
struct ComandoRegistro {
    QString sql;
    QVariantMap parametros;
};
ComandoRegistro MontaRegistro(const SelecaoRegistro &selecao);
std::vector<LinhaRegistro> LeRegistro(db::Connection &atual, const SelecaoRegistro &selecao);

// The creditor type of a dotted economic classification ("3.1.90.11.00" -> "Pessoal Civil").
QString TipoCredor(const QString &catec);
// The earmark type of a budget line type ('EI' -> "Ensino", 'CS' -> "Saúde"); empty for
// a type outside the list.
QString GrupoTipo(const QString &tipo);

// Whether group `grupo` has entities in TABEMPREL.
bool GrupoTemEmpresas(db::Connection &atual, const QVariant &grupo);

}  // namespace q582
