#pragma once
// What the data-entry window `TFrmDigita` does, without the window: the previous year's
// figures an annex needs when the previous year's database cannot supply them, typed
// into one annex store at a time.
//
//   DigitaAnoAnterior d(dm);
//   d.FormShow();                         // lists, missing stores created
//   d.cmbAnexosChange(1);                 // "III - Receita corrente Líquida  (Q.582)"
//   d.cmbAnoChange(d.Anos().front(), {}); // the store open in d.cdsDados, d.Grade over it
//   ... the user types into d.Grade ...
//   d.btnokClick();                       // saved, line formulas evaluated, closed
//
// Stores by item: 0 the personnel expense of RGF annex I, one file per entity; 1 the net
// current revenue lines of RREO annex III; 2 the own pension regime of RREO annex V by
// bimester; 3 the primary result of RREO annex VII. A legislative entity sees item 0
// only.
//
// The grid's columns are laid out by field name, so a store whose fields were reordered
// (a personnel file that got `EXPORTAR` appended) shows the same. Errors reach the
// caller as exceptions: the dataset layer's own, the store message (AbortoSilencioso
// after it was shown) or a formula's conversion error.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetGridModel.h"

#include <QString>
#include <QStringList>

namespace q582 {

class Tdm;

enum class ItemDigita { Pessoal = 0, ReceitaCorrenteLiquida = 1, Previdencia = 2, ResultadoPrimario = 3 };

class DigitaAnoAnterior {
public:
    explicit DigitaAnoAnterior(Tdm &dm);
    DigitaAnoAnterior(const DigitaAnoAnterior &) = delete;
    DigitaAnoAnterior &operator=(const DigitaAnoAnterior &) = delete;

    // Fills the annex and entity lists and reads the exercise year; then creates the
    // stores that are missing (a failure there throws after the lists are filled).
    void FormShow();
    bool Legislativa() const { return m_legislativa; }
    const QStringList &Anexos() const { return m_anexos; }
    const QStringList &Entidades() const { return m_entidades; }
    int MEXER() const { return m_mexer; }

    // An annex was chosen (its index in Anexos()); the store in the grid is closed.
    void cmbAnexosChange(int indice);
    ItemDigita Item() const { return m_item; }
    // The year list: the previous exercise.
    QStringList Anos() const;

    // Opens the chosen item's store for the year `ano`; `entidade` is the entity list's
    // text (item 0). Without an entity for item 0 it says so and returns false.
    bool cmbAnoChange(const QString &ano, const QString &entidade);

    // Saves the store, then evaluates its line formulas: the value pass, then the title
    // pass. A formula that cannot be read throws after the lines before it were saved;
    // the title pass does not run.
    void btnokClick();
    // Drops the edit in progress and closes the store (posted rows are kept).
    void btncancelClick();

    // The open store and the grid over it.
    ClientDataSet cdsDados{QStringLiteral("cdsDados")};
    DataSetGridModel Grade{cdsDados};

    // The store of an item in the data folder; `codigoEntidade` for item 0.
    static QString ArquivoItem(ItemDigita item, const QString &codigoEntidade = {});
    static QString Filtro(ItemDigita item);
    // Value columns the formulas evaluate: 6 bimesters for item 2, else 24 months.
    static int Colunas(ItemDigita item);
    // The entity code of an entity list text ("1234  -  CÂMARA ..." gives "1234").
    static QString CodigoEntidade(const QString &texto);
    static const QStringList &Meses();

private:
    void cdsDadosAfterOpen();
    void colunasBimestrais();
    void colunasMensais();
    void colunasPessoal();
    // The description, line number and formula columns of the monthly layouts.
    void colunasLinha();
    // The month titles and colours of the item's columns.
    void titulosDosMeses();
    // Month titles on VALOR01.. by name; the other columns read-only, keeping their titles.
    void CAMPOS_VISIVEIS(const QStringList &titulos);
    void mostraAno();
    void criaArmazem(ItemDigita item, const QString &codigoEntidade);
    // The file fits the item's store; otherwise the store message and AbortoSilencioso.
    // Returns whether it holds any line.
    bool confereArmazem(ItemDigita item, const QString &caminho) const;
    void abreArmazem(const QString &caminho);
    // Closes the store and forgets its file, filter, fields and indexes: the next store
    // is built from its own file alone.
    void esvaziaArmazem();

    Tdm &m_dm;
    bool m_legislativa = false;
    QStringList m_anexos;
    QStringList m_entidades;
    int m_mexer = 0;
    ItemDigita m_item = ItemDigita::Pessoal;
    QString m_ano;
};

}  // namespace q582
