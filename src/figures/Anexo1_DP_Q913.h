#pragma once
// Personnel-expense store of RGF annex I, one file per entity:
// "ANX1_DP_Q582_DADOS" + entity + ".XML" in the year's data folder. The monthly layout
// in its personnel variant: `CATEC` String(13), `RECUR` String(5), `NOCAT` String(130),
// `EXPORTAR` String(10), `SEQ` Integer, `TIPO`, `TPEM`, `IE`, `DTLAN`, `CALCULO`,
// `VALOR01`..`VALOR24`, `TOTAL`, `PREV_ATUAL`, `RESTOS` Currency, `LINHAMA` Integer.
// Keyed on `SEQ`: seeding keeps the typed values, `PREV_ATUAL` and `RESTOS`, and clears
// `TOTAL`. A file written before `EXPORTAR` existed gets the column on its next seeding.

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo1_DP_Q913 {

inline constexpr auto BasePadrao = "ANX1_RGF_Q582_Dados";
inline constexpr auto BaseDados = "ANX1_DP_Q582_DADOS";

// What the default lines depend on, read by the caller from the entity's records.
struct Entidade {
    bool empresaCamara = false;  // a legislative entity is chosen in the main window
    QString tipoCliente;         // type of the module's own entity ("2": legislative)
    QString uf;                  // the entity's state: "PR" adds lines 11 to 18
    bool camara = false;         // the entity's name begins with "C" (a legislative chamber)
};

// Path = pasta + base (BasePadrao when empty) + entity code + ".XML"; creates the file
// when missing, then seeds it.
void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta, const QString &entidade,
                  const QString &base, const Entidade &dados);
// `entidade`: the entity's code; empty: the module's own entity; "0": consolidated.
void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho, const QString &entidade,
                   const Entidade &dados);
void INSERE_LINHA(ClientDataSet &ds, const QString &catec, const QString &recur,
                  const QString &nocat, const QString &exportar, int seq, const QString &tipo,
                  const QString &total, const QString &tpem, const QString &calculo, int linhama);

}  // namespace q582::Anexo1_DP_Q913
