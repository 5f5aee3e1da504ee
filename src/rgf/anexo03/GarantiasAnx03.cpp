#include "rgf/anexo03/GarantiasAnx03.h"

#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/RazaoRGF.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"

#include <array>

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ");
// The order fixes the index of the four-value arrays: 0 is the opening balance and k is QUADRk.
const QStringList Colunas = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                             QStringLiteral("QUADR3")};

// `seq` is the key that the line constants refer to, so renumbering a row means changing them too.
// `nome` holds accented UTF-8 text, while the other strings are read as Latin-1.
struct LinhaFixa {
    const char *natu;
    int grupo;
    int seq;
    const char *nome;
    const char *exportar;
    int linhama;
    const char *sigap;
};

// The annex lines; line 13 exists only in a SIGAP run or for state PR.
constexpr LinhaFixa Linhas[] = {
    {"A", 1, 1, "EXTERNAS ( I )", "", 11, "203010100000000"},
    {"A", 1, 2, "   Aval ou fiança em Operações de Crédito", "EXTERN-G", 12, "203010101000000"},
    {"A", 1, 3, "   Outras Garantias nos Termos da LRF", "EXTERN-GO", 13, "203010102000000"},
    {"A", 1, 4, "INTERNAS ( II )", "", 14, "203010200000000"},
    {"A", 1, 5, "   Aval ou fiança em Operações de Crédito", "INTERN-G", 15, "203010201000000"},
    {"A", 1, 6, "   Outras garantias nos Termos da LRF", "INTERN-GO", 16, "203010202000000"},
    {"A", 2, 7, "TOTAL GARANTIAS CONCEDIDAS ( III ) = ( I + II )", "", 17, "203010300000000"},
    {"A", 3, 8, "RECEITA CORRENTE LÍQUIDA - RCL ( IV )", "", 18, "203010400000000"},
    {"A", 4, 9, "% do TOTAL DAS GARANTIAS sobre a RCL", "", 19, "203010500000000"},
    {"A", 5, 10, "LIMITE DEFINIDO POR RESOL. DO SENADO FEDERAL", "", 20, "203010600000000"},
    {"B", 6, 11, "EXTERNAS ( V )", "", 24, "203020100000000"},
    {"B", 6, 12, "   Aval ou fiança em Operações de Crédito", "EXTERN-C", 25, "203020101000000"},
    {"B", 6, 13, "   Outras Garantias nos Termos da LRF", "EXTERN-CO", 25, "203020102000000"},
    {"B", 6, 14, "INTERTAS ( VI )", "", 27, "203020200000000"},
    {"B", 6, 15, "   Aval ou fiança em Operações de Crédito", "INTERN-C", 28, "203020201000000"},
    {"B", 6, 16, "   Outras garantias nos Termos da LRF", "INTERN-CO", 29, "203020202000000"},
    {"B", 7, 17, "TOTAL CONTRAGARANTIAS RECEBIDAS ( VII ) = ( V + VI )", "", 30, "203020300000000"},
};

// Each column of line `seq` (4 values), or zeros when it is absent.
std::array<Currency, 4> valoresDe(ClientDataSet &cds, int seq)
{
    std::array<Currency, 4> v{};
    if (cds.Locate(SEQ, seq))
        for (std::size_t k = 0; k < 4; ++k) v[k] = cds.FieldByName(Colunas[qsizetype(k)]).AsCurrency();
    return v;
}

// Overwrites all four columns of the line, so a column left at zero in `v` erases what the record
// held. Without the line, nothing is written and no error is raised.
void grava(ClientDataSet &cds, int seq, const std::array<Currency, 4> &v)
{
    if (!cds.Locate(SEQ, seq)) return;
    cds.Edit();
    for (std::size_t k = 0; k < 4; ++k) cds.FieldByName(Colunas[qsizetype(k)]).SetAsCurrency(v[k]);
    cds.Post();
}

std::array<Currency, 4> soma(const std::array<Currency, 4> &a, const std::array<Currency, 4> &b)
{
    std::array<Currency, 4> r{};
    for (std::size_t k = 0; k < 4; ++k) r[k] = a[k] + b[k];
    return r;
}

}  // namespace

void GarantiasAnx03::Cria_Tabela_Anx3_Q516(ClientDataSet &DataSet, const QString &Arquivo, const QString &TIPOGERACAO,
                                           bool comLinha13)
{
    // The dataset may still be open from an earlier showing; it is closed and its filter dropped
    // before the record layout is defined again.
    DataSet.Close();
    DataSet.SetFiltered(false);
    DataSet.FieldDefs().Clear();
    DataSet.FieldDefs().Add(QStringLiteral("NATU"), FieldType::String, 1);
    DataSet.FieldDefs().Add(QStringLiteral("GRUPO"), FieldType::Integer);
    DataSet.FieldDefs().Add(SEQ, FieldType::Integer);
    DataSet.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 70);
    DataSet.FieldDefs().Add(QStringLiteral("EXPORTAR"), FieldType::String, 10);
    for (const QString &c : Colunas) DataSet.FieldDefs().Add(c, FieldType::Float);
    DataSet.FieldDefs().Add(QStringLiteral("LINHAMA"), FieldType::Integer);
    DataSet.FieldDefs().Add(QStringLiteral("SIGAPLRF_RO"), FieldType::String, 30);
    DataSet.FieldDefs().Add(QStringLiteral("TIPOGERACAO"), FieldType::String, 1);
    DataSet.CreateDataSet();
    // Case and outer blanks are ignored: " q" is stored as "Q". Anything other than Q or S leaves
    // TIPOGERACAO empty.
    const QString tipo = TIPOGERACAO.trimmed().toUpper();
    for (const LinhaFixa &l : Linhas) {
        if (l.seq == 13 && !comLinha13) continue;
        DataSet.Append();
        DataSet.FieldByName(QStringLiteral("NATU")).SetAsString(QString::fromLatin1(l.natu));
        DataSet.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(l.grupo);
        DataSet.FieldByName(SEQ).SetAsInteger(l.seq);
        DataSet.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf8(l.nome));
        DataSet.FieldByName(QStringLiteral("EXPORTAR")).SetAsString(QString::fromLatin1(l.exportar));
        for (const QString &c : Colunas) DataSet.FieldByName(c).SetAsCurrency(Currency());
        DataSet.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(l.linhama);
        DataSet.FieldByName(QStringLiteral("SIGAPLRF_RO")).SetAsString(QString::fromLatin1(l.sigap));
        DataSet.FieldByName(QStringLiteral("TIPOGERACAO")).SetAsString(tipo == u"Q" || tipo == u"S" ? tipo : QString());
        DataSet.Post();
    }
    DataSet.SetIndexFieldNames(SEQ);
    DataSet.SaveToFile(Arquivo);
    DataSet.SetFileName(Arquivo);
    DataSet.First();
}

std::array<Currency, 4> GarantiasAnx03::Gera_Despesa(ClientDataSet &cdsDGC, const QString &TIPOGERACAO, int periodo,
                                                     const ParametrosConstrutor &parametros, Tdm &dm)
{
    const std::vector<int> meses = TRGF_ANX2::MesesDasColunas(TIPOGERACAO, periodo);
    // The flag separates a bad year from an old one: unparsable text converts to 0, which would
    // otherwise pass as a year before 2005 and return zeros silently.
    bool anoValido = false;
    const int ano = parametros.ANO_REF.trimmed().toInt(&anoValido);
    if (!anoValido) throw ErroAplicacao(QStringLiteral("Exercício inválido: \"%1\".").arg(parametros.ANO_REF));
    // Before 2005 the annex had no guarantee lines from the ledger.
    if (ano < 2005) return {};

    const EstadoExecucao &estado = dm.Estado();
    ProgressoNulo semProgresso;
    // The builder has an empty definition: here it serves to run the ledger sums and to convert
    // amounts to the unit of `parametros`.
    ConstrutorAnexo c(dm, parametros, cdsDGC, semProgresso, DefinicaoAnexo{});
    // Position in this list is the column index. Months 4 and 8, for instance, give three
    // conditions: the opening, MES <= 4 and MES <= 8. They are cumulative, so each column is a
    // balance and not the movement of its period.
    QStringList periodos{QStringLiteral("{C}.ABERTURA = 1")};
    for (const int mes : meses) periodos << QStringLiteral("{C}.MES <= %1").arg(mes);

    struct LinhaRazao {
        int seq;
        bool proprio;  // always the module's own ledger
        QStringList proprias, tce;
    };
    const std::vector<LinhaRazao> linhas = {
        {LinhaAvalInterno, false, {QStringLiteral("3832")}, {QStringLiteral("1995102"), QStringLiteral("1995302")}},
        {LinhaOutrasInternas, true, {QStringLiteral("3841")}, {}},
        {LinhaContraAval, false, {QStringLiteral("3742"), QStringLiteral("3743")},
         {QStringLiteral("1995101"), QStringLiteral("1995301"), QStringLiteral("1995401")}},
    };
    const PlanoRazao &plano = PlanoRazao::De(estado);
    // One statement per ledger read: the chosen chart's lines, and the own ledger's.
    std::map<int, std::array<Currency, 4>> valores;
    // Accumulated before the unit conversion, so the returned totals stay in reais even when the
    // table is in thousands.
    std::array<Currency, 4> garantiasEmReais{};
    for (const PlanoRazao *p : {&PlanoRazao::Proprio(), &PlanoRazao::Tce()}) {
        QStringList condicoes, prefixos;
        std::vector<int> seqs;
        for (const LinhaRazao &l : linhas) {
            const bool aqui = p->tce ? plano.tce && !l.proprio : !plano.tce || l.proprio;
            if (!aqui) continue;
            const QStringList &contas = p->tce ? l.tce : l.proprias;
            prefixos << contas;
            seqs.push_back(l.seq);
            for (const QString &periodo : periodos)
                condicoes << periodo + QStringLiteral(" AND ") + ContasLinha{contas}.Condicao();
        }
        // A pass without lines has no conditions to sum, so no statement is sent.
        if (seqs.empty()) continue;
        // The sums are matched to the conditions by position: all the columns of the first line,
        // then those of the next. Changing the nesting of the loops above breaks the indexing
        // below.
        const std::vector<SomaRazao> somas = SomasRazao(c, *p, prefixos, condicoes, estado.EMPRESA_CAMARA);
        for (std::size_t i = 0; i < seqs.size(); ++i) {
            std::array<Currency, 4> &v = valores[seqs[i]];
            for (std::size_t k = 0; k < std::size_t(periodos.size()); ++k) {
                // With three periods, the second line's last column is at 1 * 3 + 2 = 5.
                const Currency reais = somas[i * std::size_t(periodos.size()) + k].credito();
                // Columns after the chosen period are not visited and keep the zero of the new map
                // entry.
                v[k] = c.NaUnidade(reais);
                if (seqs[i] == LinhaAvalInterno || seqs[i] == LinhaOutrasInternas) garantiasEmReais[k] += reais;
            }
        }
    }
    // Writing starts after both ledgers have been read, so an error in a statement leaves the
    // table without partial figures.
    for (const auto &[seq, v] : valores) grava(cdsDGC, seq, v);
    grava(cdsDGC, LinhaInternas, soma(valores[LinhaAvalInterno], valores[LinhaOutrasInternas]));
    grava(cdsDGC, LinhaContraInternas, valores[LinhaContraAval]);
    return garantiasEmReais;
}

void GarantiasAnx03::Totaliza(ClientDataSet &cdsDGC)
{
    const auto externas = soma(valoresDe(cdsDGC, 2), valoresDe(cdsDGC, 3));
    grava(cdsDGC, LinhaExternas, externas);
    grava(cdsDGC, LinhaTotalGarantias, soma(externas, valoresDe(cdsDGC, LinhaInternas)));
    const auto contraExternas = soma(valoresDe(cdsDGC, 12), valoresDe(cdsDGC, 13));
    grava(cdsDGC, LinhaContraExternas, contraExternas);
    grava(cdsDGC, LinhaTotalContragarantias, soma(contraExternas, valoresDe(cdsDGC, LinhaContraInternas)));
    const auto total = valoresDe(cdsDGC, LinhaTotalGarantias);
    const auto rcl = valoresDe(cdsDGC, LinhaRCL);
    std::array<Currency, 4> percentual{};
    // Both amounts are in the same unit, which cancels out: 50 over 200 gives 25. Columns past the
    // period have no revenue and give 0.
    for (std::size_t k = 0; k < 4; ++k) percentual[k] = Percentual(total[k], rcl[k]);
    grava(cdsDGC, LinhaPercentual, percentual);
}

// Copies the table as it stands, headings and totals included, so it belongs after the totals.
void GarantiasAnx03::GravaCopiaMS(ClientDataSet &cdsDGC)
{
    cdsDGC.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(ArquivoMS)));
}

}  // namespace q582
