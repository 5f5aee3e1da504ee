#pragma once
// The export engine of the state MS audit court's LRF file: turns the annex data files
// that the report windows leave in the year's data folder into the court's one XML
// file for a period, guided by the court's per-annex code templates (data packets with
// the nested levels anexo > grupo > linha, in the table-definition folder).
//
// Every builder is a description (ConstrutorLrf) run by one routine, the template walk:
// for each template anexo, grupo and linha it writes numero and descricao, then looks up
// the linha's row in the annex data file and writes one coluna per value field by the
// value rule, or "0.00" placeholders when the row is missing. Builders that differ give
// hooks that take the place of the lookup step (per linha) or of the whole linha level.
//
//   ResultadoLrf r = GeraArquivoLrf(TDMMS::dm(), {RetornaCaminho("TD"), RetornaCaminho("D")});
//
// A data file is read once per builder run; each lookup sees it as on disk (no filter,
// the builder's index). Values recomputed for the export are never written back.

#include "lrf_xml/lrf_ms.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/DMMS.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace q582 {

// ---- The value rule ----------------------------------------------------------------------
// A number as the court's decimal: up to 15 significant digits, a point, no exponent, no
// thousands separator; zero (also a negative zero) is "0".
QString TextoNumeroLrf(double valor);
QString TextoNumeroLrf(Currency valor);
// The coluna of one data field: `textoNulo` for a null or blank ("0.00" unless a builder
// says otherwise), else its number; a text field has its decimal commas turned into points
// and must then be a decimal number, or ErroAplicacao names the field and its text.
QString ColunaLrf(const Field &campo, const QString &textoNulo = QStringLiteral("0.00"));

// ---- Builders ---------------------------------------------------------------------------------
class ExecucaoLrf;

// `NumeroLinha` -> key, for the builders whose data rows are not numbered as the court's
// linhas.
using MapaChaveLrf = QList<QPair<QString, QString>>;
// The mapped key; a number not in the map keeps its text, or, with `somenteMapa`, has no key.
QString ChaveMapeada(const MapaChaveLrf &mapa, const QString &numero, bool somenteMapa);

struct ConstrutorLrf {
    QString nome;                       // the builder's name, in messages
    bool TDMMS::*sinalizador = nullptr;  // nothing is written while it is false
    QString modelo;                     // template file in the table-definition folder
    // The template by the run's choices, in place of `modelo`; empty: no anexo at all.
    std::function<QString(const TDMMS &)> modeloDaExecucao;
    QString arquivo;                    // data file in the year's data folder
    QString campoChave;                 // its index field
    MapaChaveLrf mapaChave;             // empty: the key is the linha's numero
    bool somenteMapa = false;
    QStringList campos;                 // value fields, one coluna each
    bool limpaDescricao = false;        // linha titles pass through RetiraEspeciais
    std::function<void(ExecucaoLrf &)> aoIniciar;
    // Runs before the template is read; false leaves the annex out of the file.
    std::function<bool(ExecucaoLrf &)> antes;
    // Takes the place of the lookup and coluna steps of each linha.
    std::function<void(ExecucaoLrf &)> porLinha;
    // Takes the place of the whole linha level of each grupo (its linhas not read).
    std::function<void(ExecucaoLrf &, lrf::Grupo &)> porGrupo;
    // Takes the place of the whole walk, for an annex the court gives no template for.
    std::function<void(ExecucaoLrf &, lrf::Lrf &)> semModelo;
    // With porGrupo: the grupos (by their numero) it takes; empty: every grupo.
    std::function<bool(int numeroGrupo)> grupoSubstituido;
};

// The folders the export reads: templates and annex data files.
struct PastasLrf {
    QString modelos;
    QString dados;
};

// One builder's run: the walk's working state and the data files it has read.
class ExecucaoLrf {
public:
    ExecucaoLrf(TDMMS &dm, const PastasLrf &pastas, const ConstrutorLrf &construtor);
    ~ExecucaoLrf();

    TDMMS &dm;
    const ConstrutorLrf &construtor;
    QString NumeroGrupo;
    QString NumeroLinha;
    QString ChaveBusca;
    double Acumulador1 = 0, Acumulador2 = 0, Acumulador3 = 0, Acumulador4 = 0, Acumulador5 = 0;

    // The linha being written.
    lrf::Linha &z() { return *m_linha; }
    void Coluna(const QString &texto) { m_linha->AddColuna(texto); }
    void Zeros(int quantidade, const QString &texto = QStringLiteral("0.00"));
    // One coluna per field of the current row by the value rule.
    void Colunas(ClientDataSet &linha, const QStringList &campos);

    // The data file's row whose `campoChave` equals `chave` (converted to the field's
    // type: "09" finds 9 in an integer field), on a fresh view of the file; nullptr when
    // there is none or the key is empty. The file must have `campos` (and the key field).
    ClientDataSet *Busca(const QString &arquivo, const QString &campoChave, const QString &chave,
                         const QStringList &campos);
    // A fresh view of the file, in `ordem` (empty: as stored), cursor on the first row.
    ClientDataSet &Vista(const QString &arquivo, const QString &ordem, const QStringList &campos);
    // The walk's own step: search the builder's file with ChaveBusca, colunas or "0.00"s.
    void BuscaPadrao(const QStringList &campos);

    // Whether the year's data folder holds the file (for the files a builder may go without).
    bool ExisteDados(const QString &arquivo) const;
    const PastasLrf &Pastas() const { return m_pastas; }

    // Runs the builder over the document's root. False when the annex was asked for (its
    // flag up) and could not be written (its `antes` left it out): the file lacks it.
    bool Executa(lrf::Lrf &raiz);

private:
    ClientDataSet &carregado(const QString &arquivo);
    PastasLrf m_pastas;
    std::map<QString, std::unique_ptr<ClientDataSet>> m_arquivos;  // as loaded, never edited
    std::map<QString, std::unique_ptr<ClientDataSet>> m_vistas;    // one view per file and order
    std::unique_ptr<lrf::Linha> m_linha;
};

// The builders of a period kind, in the order their annexes appear in the file.
const std::vector<ConstrutorLrf> &ConstrutoresLrf(const QString &tipoPer);

// ---- The file ---------------------------------------------------------------------------------
// The court's schema address when parSTN.ini says nothing ("LRFMS", "SCHEMALOCATION").
extern const QString EnderecoEsquemaLrfPadrao;

// "LRF_TRANSPARENCIA_BIM.XML", "..._QUAD.XML" or "..._SEMESTRAL.XML" by `TipoPER`.
QString NomeArquivoLrf(const QString &tipoPer);
// The output folder as typed, trimmed and ending with a separator.
QString PastaSaidaLrf(const QString &caminhoXml);

// The file's bytes from the document's lines: the declaration of `TIPOXML` "ISO" in place
// of the plain one, CRLF, Latin-1 bytes (other characters as references); the texts as
// they stand.
QByteArray BytesArquivoLrf(const QStringList &XML, const QString &TIPOXML);
// Writes those bytes through a temporary file and a rename. Throws ErroAplicacao naming
// the file.
void SALVA_ARQUIVO(const QStringList &XML, const QString &ARQUIVO, const QString &TIPOXML);

struct ResultadoLrf {
    bool ok = false;
    QString arquivo;   // full name of the file written (or that would have been)
    QString mensagem;  // the text of the box shown to the user
};

// Builds the period's document from the flags and Tipo fields of `dm` and writes it to
// dm.CaminhoXML. Any error ends the run with nothing written (an older file stays) and
// the flags as they were. A file written without an annex the period asks for (one that
// failed here, or one of dm.AnexosForaDoXml) is no success: the message names them.
ResultadoLrf GeraArquivoLrf(TDMMS &dm, const PastasLrf &pastas,
                            const QString &enderecoEsquema = EnderecoEsquemaLrfPadrao);
// The numeral ("IX") of the annex whose flag is `sinalizador`.
QString NumeralAnexoMS(bool TDMMS::*sinalizador);
// The closing message of a file written without some annexes the period asks for: the
// ones that failed in this run and those of dm.AnexosForaDoXml, and what that did to
// annex XVIII.
QString MensagemXmlIncompleto(const QString &arquivo, const QStringList &falharam, const TDMMS &dm);

// The same with the suite's folders and settings, telling the user the outcome.
ResultadoLrf CriandoXML(TDMMS &dm);

}  // namespace q582
