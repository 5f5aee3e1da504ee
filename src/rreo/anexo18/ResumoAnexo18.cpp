#include "rreo/anexo18/ResumoAnexo18.h"

#include "figures/Anexo17_Resumo.h"
#include "figures/Anexo7_RP_Q457.h"
#include "platform/ErroAplicacao.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "rreo/anexo16/UnitRel16.h"
#include "rreo/anexo16/uRREO_ANX16.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace q582 {

namespace {

// The source files, by the name their writers give them.
constexpr const char *Receita = "RREO_ANX01_REC_462.XML";
constexpr const char *Despesa = "RREO_ANX01_DES_462.XML";
constexpr const char *Rcl = "ANX3_RCL_TOT.XML";
constexpr const char *Anexo5 = "RREO_ANX05_577.XML";
constexpr const char *Anexo6 = "RREO_ANX06_462.XML";
constexpr const char *Anexo7 = "RREO_ANX07_462.XML";
constexpr const char *Anexo9 = "RREO_ANX09_462.XML";
constexpr const char *Anexo10 = "ANX10_577.XML";
constexpr const char *Anexo11R = "QUADROXI633R.XML";
constexpr const char *Anexo11D = "QUADROXI633D.XML";
constexpr const char *ArquivoAnexo16 = "RREO_ANX16_462.XML";
constexpr const char *MetaNominal = "ANX6_METAFISCAL.XML";
constexpr const char *MetaPrimario = "ANX7_RP_Q168.XML";
constexpr const char *Atuarial = "ANX13_RREO_Q392.XML";
constexpr const char *IndiceSaude = "ANX16_INDICE_SAUDE.XML";

constexpr const char *RclAusente =
    "Não foi Encontrado Valores da RCL para a referência Selecionada! Recalcule o anexo 3 referente ao periodo em "
    "questão!";

// A file that must be there, and what the user is told when it is not.
struct Obrigatorio {
    const char *arquivo;
    const char *mensagem;
};
const Obrigatorio Obrigatorios[] = {
    {Receita, "Arquivo referente ao Balanço Orçamentário da Receita não encontrado! Recalcule o Anexo 1 referente ao "
              "periodo em questão!"},
    {Despesa, "Arquivo referente ao Balanço Orçamentário da Despesa não encontrado! Recalcule o Anexo 1 referente ao "
              "periodo em questão!"},
    {Rcl, "Arquivo referente a RCL não foi encontrado! Recalcule o anexo 3 referente ao periodo em questão!"},
    {Anexo5, "Arquivo referente as Receitas e Despesas Previdênciárias não foi encontrado! Recalcule o anexo 5 "
             "referente ao periodo em questão!"},
    {Anexo6, "Arquivo referente ao Resultado Nominal não foi encontrado! Recalcule o Anexo 6 referente ao periodo em "
             "questão!"},
    {Anexo7, "Arquivo referente ao Resultado Primário não foi encontrado! Recalcule o Anexo 7 referente ao periodo em "
             "questão!"},
    {Anexo9, "Arquivo referente aos Restos a Pagar por Poder e Órgâo não foi encontrado! Recalcule o Anexo 9 "
             "referente ao periodo em questão!"},
    {ArquivoAnexo16, "Arquivo referente a Receita de Impostos e das Despesas Próprias com Saúde não foi encontrado! "
              "Recalcule o Anexo 16 referente ao periodo em questão!"},
    {Anexo11R, "Arquivo referente as Receitas de Operação de Crédito não foi encontrado! Recalcule o anexo 11 "
               "referente ao periodo em questão!"},
    {Anexo11D, "Arquivo referente as Despesas de Capital não foi encontrado! Recalcule o anexo 11 referente ao "
               "periodo em questão!"},
};

// One value the summary copies: field `campo` of the source line `chave` = `linha` into
// column `coluna` of the summary line GRUPO;ORDEM.
struct Copia {
    const char *arquivo;
    const char *chave;
    int linha;
    const char *campo;
    int grupo;
    int ordem;
    const char *coluna;
};
const Copia Copias[] = {
    {Receita, "ORDEM", 140, "PREV_INICIAL", 1, 1, "ACUMULADA"},
    {Receita, "ORDEM", 140, "PREV_ATUAL", 1, 2, "ACUMULADA"},
    {Receita, "ORDEM", 140, "PERIODO", 1, 3, "PERIODO"},
    {Receita, "ORDEM", 140, "ACUMULADA", 1, 3, "ACUMULADA"},
    {Receita, "ORDEM", 200, "ACUMULADA", 1, 4, "ACUMULADA"},
    {Receita, "ORDEM", 180, "PERIODO", 1, 5, "PERIODO"},
    {Receita, "ORDEM", 180, "ACUMULADA", 1, 5, "ACUMULADA"},
    {Despesa, "ORDEM", 80, "DOT_INICIAL", 1, 6, "ACUMULADA"},
    {Despesa, "ORDEM", 80, "CRED_ADD", 1, 7, "ACUMULADA"},
    {Despesa, "ORDEM", 80, "DOT_ATUAL", 1, 8, "ACUMULADA"},
    {Despesa, "ORDEM", 80, "DEMP_PER", 1, 9, "PERIODO"},
    {Despesa, "ORDEM", 80, "DEMP_ACUM", 1, 9, "ACUMULADA"},
    {Despesa, "ORDEM", 80, "DLIQ_PER", 1, 10, "PERIODO"},
    {Despesa, "ORDEM", 80, "DLIQ_ACUM", 1, 10, "ACUMULADA"},
    {Despesa, "ORDEM", 90, "DLIQ_ACUM", 1, 11, "ACUMULADA"},
    {Despesa, "ORDEM", 100, "DEMP_PER", 2, 11, "PERIODO"},
    {Despesa, "ORDEM", 100, "DEMP_ACUM", 2, 11, "ACUMULADA"},
    // The liquidated expenses by function repeat the budget balance's subtotal.
    {Despesa, "ORDEM", 80, "DLIQ_PER", 2, 12, "PERIODO"},
    {Despesa, "ORDEM", 80, "DLIQ_ACUM", 2, 12, "ACUMULADA"},
    {Anexo5, "SEQ", 27, "PERIODO", 4, 19, "PERIODO"},
    {Anexo5, "SEQ", 27, "ACUMULADO", 4, 19, "ACUMULADA"},
    {Anexo5, "SEQ", 47, "PERIODO", 4, 20, "PERIODO"},
    {Anexo5, "SEQ", 47, "ACUMULADO", 4, 20, "ACUMULADA"},
    {Anexo5, "SEQ", 50, "PERIODO", 4, 21, "PERIODO"},
    {Anexo5, "SEQ", 50, "ACUMULADO", 4, 21, "ACUMULADA"},
    {Anexo6, "SEQ", 10, "BIM_ATUAL", 5, 22, "ACUMULADA"},
    {Anexo7, "ORDEM", 180, "ACUMULADA", 5, 23, "ACUMULADA"},
    {ArquivoAnexo16, "ORDEM", 133, "ACUMULADA", 15, 36, "ACUMULADA"},
};

// The actuarial projection: the years after the exercise and the column each goes in.
const std::pair<int, const char *> AnosAtuariais[] = {
    {0, "PREV_INICIAL"}, {10, "PREV_ATUAL"}, {20, "PERIODO"}, {35, "ACUMULADA"}};

// The files whose rows say the bimester and unit they were computed for (`UNIDADE`, and
// `MES` for a run of one month), the annex that writes each and the field that holds the
// bimester.
struct Carimbo {
    const char *arquivo;
    const char *anexo;
    const char *campoBimestre;
    bool semestralSaude;  // annex XVI reads its period box by the state (see fimDoPeriodo)
};
const Carimbo Carimbos[] = {
    {Receita, "Anexo I", "BIMESTRE", false},   {Despesa, "Anexo I", "BIMESTRE", false},
    {Anexo5, "Anexo V", "BIMESTRE", false},    {Anexo6, "Anexo VI", "BIMESTRE", false},
    {Anexo7, "Anexo VII", "BIMESTRE", false},  {Anexo9, "Anexo IX", "BIM", false},
    {Anexo10, "Anexo X", "BIM", false},        {Anexo11R, "Anexo XI", "BIMESTRE", false},
    {Anexo11D, "Anexo XI", "BIMESTRE", false}, {ArquivoAnexo16, "Anexo XVI", "BIM", true},
};

QString texto(const char *s) { return QString::fromUtf8(s); }

// The file in the data folder, or nothing when it is not there; a file that is there but
// cannot be read stops the run with its name.
std::unique_ptr<ClientDataSet> carrega(const QString &pasta, const char *nome)
{
    const QString caminho = ArquivoNaPasta(pasta, texto(nome));
    if (!QFile::exists(caminho)) return nullptr;
    auto cds = std::make_unique<ClientDataSet>(texto(nome));
    try {
        cds->LoadFromFile(caminho);
    } catch (const std::exception &e) {
        const auto *erro = dynamic_cast<const ErroAplicacao *>(&e);
        throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo %1:\r\n%2\r\nO resumo anterior foi mantido.")
                                .arg(QDir::toNativeSeparators(caminho),
                                     erro ? erro->mensagem() : QString::fromUtf8(e.what())));
    }
    return cds;
}

// The row of `cds` whose `chave` is `valor` (the first one), the cursor on it; false when
// the dataset, the key field or the row is missing.
bool posiciona(ClientDataSet *cds, const QString &chave, int valor)
{
    if (!cds || !cds->FindField(chave)) return false;
    for (cds->First(); !cds->Eof(); cds->Next())
        if (cds->FieldByName(chave).AsInteger() == valor) return true;
    return false;
}

std::optional<Currency> valorDe(ClientDataSet *cds, const QString &chave, int linha, const QString &campo)
{
    if (!posiciona(cds, chave, linha)) return std::nullopt;
    const Field *f = cds->FindField(campo);
    if (!f) return std::nullopt;
    return f->AsCurrency();
}

// The first value of `campo` that a row carries (empty and zero values skipped).
std::optional<int> primeiroCarimbo(ClientDataSet &cds, const QString &campo)
{
    if (!cds.FindField(campo)) return std::nullopt;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const int v = cds.FieldByName(campo).AsString().trimmed().toInt();
        if (v != 0) return v;
    }
    return std::nullopt;
}

// Annex XVI reads its period box as two half-years outside PE, PI and PR.
bool porSemestre(bool semestralSaude, const QString &uf)
{
    return semestralSaude && uf != u"PE" && uf != u"PI" && uf != u"PR";
}

// The last month a run of bimester `b` reports.
int fimDoPeriodo(int b, bool semestralSaude, const QString &uf)
{
    if (!porSemestre(semestralSaude, uf)) return 2 * b;
    return b == 1 ? 6 : 12;
}

// The period a source says it was computed for, in the warning's words.
QString textoPeriodoFonte(int bimestre, std::optional<int> mes, bool semestralSaude, const QString &uf)
{
    if (mes) return QStringLiteral("o mês %1").arg(*mes, 2, 10, QLatin1Char('0'));
    if (porSemestre(semestralSaude, uf)) return QStringLiteral("o %1º semestre").arg(bimestre == 1 ? 1 : 2);
    return QStringLiteral("o %1º bimestre").arg(bimestre);
}

// A source's amount in reais: a floating amount is multiplied before it is rounded to
// money, so that a figure an annex kept unrounded in thousands comes back whole.
Currency emReaisDoCampo(const Field &f, int unidade)
{
    if (unidade == 1) return f.AsCurrency();
    if (f.DataType() == FieldType::Float) return Currency::fromDouble(f.AsFloat() * unidade);
    return f.AsCurrency() * unidade;
}

// The unit a source's amounts are in (1 reais, 1000 thousands); 1 when it does not say.
int unidadeDaFonte(ClientDataSet &cds)
{
    const int unidade = primeiroCarimbo(cds, QStringLiteral("UNIDADE")).value_or(1);
    return unidade > 0 ? unidade : 1;
}

}  // namespace

// ---- Annex XIV ------------------------------------------------------------------------------

std::array<ValoresAtivos, 2> LinhasAnexo14ParaResumo(ClientDataSet &cdsAnx14)
{
    std::array<ValoresAtivos, 2> r{};
    const int linhas[] = {TRREO_ANX14_REC_DES::LinhaReceitasCapital, TRREO_ANX14_REC_DES::LinhaAplicacao};
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].ACUMULADA = valorDe(&cdsAnx14, QStringLiteral("ORDEM"), linhas[i], QStringLiteral("ACUMULADA")).value_or(Currency());
        r[i].SALDO = valorDe(&cdsAnx14, QStringLiteral("ORDEM"), linhas[i], QStringLiteral("SALDO")).value_or(Currency());
    }
    return r;
}

// ---- The summary --------------------------------------------------------------------------------

struct ResumoAnexo18::Fontes {
    std::map<QString, std::unique_ptr<ClientDataSet>> arquivos;
    std::map<QString, int> unidades;  // a source in thousands is brought to reais
    ClientDataSet *operator[](const char *nome) const
    {
        const auto it = arquivos.find(texto(nome));
        return it == arquivos.end() ? nullptr : it->second.get();
    }
    int unidade(const char *nome) const
    {
        const auto it = unidades.find(texto(nome));
        return it == unidades.end() ? 1 : it->second;
    }
    // A value of a source, in reais.
    std::optional<Currency> emReais(const char *nome, const QString &chave, int linha, const QString &campo) const
    {
        ClientDataSet *cds = (*this)[nome];
        if (!posiciona(cds, chave, linha)) return std::nullopt;
        const Field *f = cds->FindField(campo);
        if (!f) return std::nullopt;
        return emReaisDoCampo(*f, unidade(nome));
    }
};

ResumoAnexo18::ResumoAnexo18(Tdm &dm) : m_dm(dm) {}

ResumoAnexo18::~ResumoAnexo18() = default;

QString ResumoAnexo18::VerificaEntradas(const QString &pasta, int ano, int bimestre)
{
    for (const Obrigatorio &o : Obrigatorios) {
        if (!QFile::exists(ArquivoNaPasta(pasta, texto(o.arquivo)))) return texto(o.mensagem);
        if (o.arquivo != Rcl) continue;
        // The net current revenue of the year at the bimester: a record of another year,
        // an empty value, zero or a negative figure cannot head the summary.
        const auto rcl = carrega(pasta, Rcl);
        const QString campo = QStringLiteral("BIM%1").arg(bimestre);
        if (!posiciona(rcl.get(), QStringLiteral("ANO"), ano) || !rcl->FindField(campo) ||
            rcl->FieldByName(campo).AsCurrency() <= Currency())
            return texto(RclAusente);
    }
    return {};
}

QStringList ResumoAnexo18::ArquivosForaDoPeriodo(const QString &pasta, int bimestre, const QString &uf)
{
    QStringList fora;
    for (const Carimbo &c : Carimbos) {
        const auto cds = carrega(pasta, c.arquivo);
        if (!cds) continue;
        const std::optional<int> bim = primeiroCarimbo(*cds, texto(c.campoBimestre));
        const std::optional<int> mes = primeiroCarimbo(*cds, QStringLiteral("MES"));
        const int unidade = unidadeDaFonte(*cds);
        const bool outroPeriodo =
            mes || (bim && fimDoPeriodo(*bim, c.semestralSaude, uf) != fimDoPeriodo(bimestre, false, uf));
        if (!outroPeriodo && unidade == 1) continue;
        QStringList como;
        if (outroPeriodo) como << QStringLiteral("calculado para ") + textoPeriodoFonte(bim.value_or(0), mes, c.semestralSaude, uf);
        if (unidade == 1000) como << QStringLiteral("em milhares de reais (convertido para reais)");
        else if (unidade != 1) como << QStringLiteral("na unidade de %1 reais (convertido para reais)").arg(unidade);
        fora << QStringLiteral("%1 (%2): %3").arg(texto(c.anexo), texto(c.arquivo), como.join(QStringLiteral(", ")));
    }
    return fora;
}

QString ResumoAnexo18::AvisoForaDoPeriodo(const QStringList &arquivos)
{
    return QStringLiteral("Os anexos abaixo foram calculados para outro período ou em milhares de reais:\r\n") +
           arquivos.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nO resumo é impresso em reais: os valores em milhares serão convertidos; os de outro "
                          "período serão mostrados como estão. Recalcule esses anexos para o período do resumo ou "
                          "confirme para continuar. Deseja continuar?");
}

void ResumoAnexo18::Abre_Anexos(const QString &pasta, int ano, int bimestre)
{
    m_pasta = pasta;
    m_ano = ano;
    m_bimestre = bimestre;
    auto fontes = std::make_unique<Fontes>();
    for (const char *nome : {Receita, Despesa, Rcl, Anexo5, Anexo6, Anexo7, Anexo9, Anexo11R, Anexo11D, ArquivoAnexo16,
                             MetaNominal, MetaPrimario, Atuarial, IndiceSaude}) {
        if (auto cds = carrega(pasta, nome)) {
            fontes->unidades.emplace(texto(nome), unidadeDaFonte(*cds));
            fontes->arquivos.emplace(texto(nome), std::move(cds));
        }
        ProgressoBar->avanca();
    }
    m_fontes = std::move(fontes);
    montaAnexo11();

    // The sale of assets closes with the year: annex XIV from 01/01 to the end of the
    // sixth bimester, in reais like every figure this summary computes.
    cdsAnx14.Close();
    if (bimestre == 6) {
        ParametrosConstrutor p;
        p.ANO_REF = QString::number(ano);
        p.DATAI = QDate(ano, 1, 1);
        p.DATAF = QDate(ano, 12, DiasNoMes(12, ano));
        p.DIVISOR = 1;
        m_dm.LigaCadeiaClasse(m_dm.Conexao);
        progresso->setPosicao(0);
        TRREO_ANX14_REC_DES::GeraQuadro(cdsAnx14, *progresso, p, m_dm);
    }
    ProgressoBar->avanca();
}

void ResumoAnexo18::montaAnexo11()
{
    cdsAnx11.Close();
    cdsAnx11.FieldDefs().Clear();
    cdsAnx11.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Integer);
    cdsAnx11.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 80);
    cdsAnx11.FieldDefs().Add(QStringLiteral("ACUMULADA"), FieldType::Float);
    cdsAnx11.FieldDefs().Add(QStringLiteral("SALDO"), FieldType::Float);
    cdsAnx11.CreateDataSet();
    // The revenue line reports its realised revenue (its PERIODO stays 0); the expenditure
    // line its capital expenditure liquidated up to the bimester, in PERIODO.
    const std::tuple<const char *, int, const char *> linhas[] = {{Anexo11R, 1, "ACUMULADA"},
                                                                  {Anexo11D, 5, "PERIODO"}};
    for (const auto &[arquivo, ordem, campo] : linhas) {
        ClientDataSet *cds = (*m_fontes)[arquivo];
        if (!posiciona(cds, QStringLiteral("ORDEM"), ordem)) continue;
        const int unidade = m_fontes->unidade(arquivo);
        const auto valor = [cds, unidade](const char *nome) {
            const Field *f = cds->FindField(texto(nome));
            return f ? emReaisDoCampo(*f, unidade) : Currency();
        };
        const Field *nome = cds->FindField(QStringLiteral("NOME"));
        cdsAnx11.Append();
        cdsAnx11.FieldByName(QStringLiteral("SEQ")).SetAsInteger(ordem);
        cdsAnx11.FieldByName(QStringLiteral("NOME")).SetAsString(nome ? nome->AsString() : QString());
        cdsAnx11.FieldByName(QStringLiteral("ACUMULADA")).SetAsCurrency(valor(campo));
        cdsAnx11.FieldByName(QStringLiteral("SALDO")).SetAsCurrency(valor("SALDO"));
        cdsAnx11.Post();
    }
    cdsAnx11.First();
}

void ResumoAnexo18::Gera_XML()
{
    if (!m_fontes) throw ErroAplicacao(QStringLiteral("Os anexos do resumo não foram lidos."));
    const Fontes &f = *m_fontes;

    // Seeded apart, then written over the old summary in one step.
    QTemporaryDir semente;
    if (!semente.isValid())
        throw ErroAplicacao(QStringLiteral("Não foi possível criar uma pasta temporária: ") + semente.errorString());
    ClientDataSet cdsAnx17(QStringLiteral("cdsAnx17"));
    const QString seed = semente.filePath(texto(Arquivo));
    Anexo17_Resumo::CRIA_ARQUIVO(cdsAnx17, seed);
    cdsAnx17.LoadFromFile(seed);
    cdsAnx17.AddIndex(QStringLiteral("INDICE"), QStringLiteral("GRUPO;ORDEM"));
    cdsAnx17.SetIndexName(QStringLiteral("INDICE"));

    const auto grava = [&cdsAnx17](int grupo, int ordem, const char *coluna, Currency valor) {
        if (!cdsAnx17.Locate(QStringLiteral("GRUPO;ORDEM"), QVariantList{grupo, ordem})) return;
        cdsAnx17.Edit();
        cdsAnx17.FieldByName(texto(coluna)).SetAsCurrency(valor);
        cdsAnx17.Post();
    };
    const auto le = [&cdsAnx17](int grupo, int ordem, const char *coluna) {
        return cdsAnx17.Locate(QStringLiteral("GRUPO;ORDEM"), QVariantList{grupo, ordem})
                   ? cdsAnx17.FieldByName(texto(coluna)).AsCurrency()
                   : Currency();
    };

    // In reais, whatever unit each source was computed in.
    for (const Copia &c : Copias)
        if (const auto v = f.emReais(c.arquivo, texto(c.chave), c.linha, texto(c.campo)))
            grava(c.grupo, c.ordem, c.coluna, *v);
    ProgressoBar->avanca();

    // The net current revenue of the year at the bimester.
    if (ClientDataSet *rcl = f[Rcl]; posiciona(rcl, QStringLiteral("ANO"), m_ano))
        if (const Field *bim = rcl->FindField(QStringLiteral("BIM%1").arg(m_bimestre)))
            grava(3, 13, "ACUMULADA", bim->AsCurrency());

    // The goals of the nominal and primary results, and how far the results went.
    ClientDataSet *meta = f[MetaNominal];
    if (meta && meta->FindField(QStringLiteral("VALOR"))) {
        meta->First();
        if (!meta->Eof()) grava(5, 22, "PREV_INICIAL", meta->FieldByName(QStringLiteral("VALOR")).AsCurrency());
    }
    if (ClientDataSet *metas = f[MetaPrimario]; metas && metas->FindField(QStringLiteral("NORDE")) &&
                                                 metas->FindField(QStringLiteral("VALOR01"))) {
        for (metas->First(); !metas->Eof(); metas->Next())
            if (metas->FieldByName(QStringLiteral("NORDE")).AsString().trimmed() == u"M") {
                // A goal kept by an earlier program without its unit is refused, never
                // compared as reais.
                if (Anexo7_RP_Q457::MetaSemUnidade(*metas))
                    throw ErroAplicacao(Anexo7_RP_Q457::MensagemMetaSemUnidade(ArquivoNaPasta(m_pasta, texto(MetaPrimario))));
                grava(5, 23, "PREV_INICIAL", metas->FieldByName(QStringLiteral("VALOR01")).AsCurrency());
                break;
            }
    }
    // The goals are typed in reais, as the results were brought to.
    for (const int ordem : {22, 23})
        grava(5, ordem, "PERC", Percentual(le(5, ordem, "ACUMULADA"), le(5, ordem, "PREV_INICIAL")));
    ProgressoBar->avanca();

    // The actuarial projection: the exercise and the 10th, 20th and 35th years after it.
    if (ClientDataSet *atuarial = f[Atuarial])
        for (const auto &[anos, coluna] : AnosAtuariais) {
            if (!posiciona(atuarial, QStringLiteral("ANO"), m_ano + anos)) continue;
            const Field *receita = atuarial->FindField(QStringLiteral("RECEITA"));
            const Field *despesa = atuarial->FindField(QStringLiteral("DESPESA"));
            const Currency r = receita ? receita->AsCurrency() : Currency();
            const Currency d = despesa ? despesa->AsCurrency() : Currency();
            grava(13, 30, coluna, r);
            grava(13, 31, coluna, d);
            grava(13, 32, coluna, r - d);
        }
    ProgressoBar->avanca();

    // The sale of assets, at the sixth bimester only.
    if (m_bimestre == 6 && cdsAnx14.Active()) {
        const auto ativos = LinhasAnexo14ParaResumo(cdsAnx14);
        for (std::size_t i = 0; i < ativos.size(); ++i) {
            grava(14, 34 + int(i), "ACUMULADA", ativos[i].ACUMULADA);
            grava(14, 34 + int(i), "SALDO", ativos[i].SALDO);
        }
    }
    ProgressoBar->avanca();

    // Own health spending as a share of the tax revenues, as annex XVI prints it (less its
    // line VII, the earlier years' unpaid commitments), and the year's minimum.
    const Currency base = f.emReais(ArquivoAnexo16, QStringLiteral("ORDEM"), TRREO_ANX16::LinhaBaseReceita,
                                    QStringLiteral("ACUMULADA")).value_or(Currency());
    const Currency restos = f.emReais(ArquivoAnexo16, QStringLiteral("ORDEM"), TRREO_ANX16::LinhaRestosAnteriores,
                                      QStringLiteral("ACUMULADA")).value_or(Currency());
    grava(15, 36, "SALDO", Anexo16::PercentualConstitucional(base, le(15, 36, "ACUMULADA"), restos).value_or(Currency()));
    if (const auto minimo = valorDe(f[IndiceSaude], QStringLiteral("SEQ"), 2, QStringLiteral("ANO5")))
        grava(15, 36, "PERC", *minimo);
    ProgressoBar->avanca();

    Insere_Restos(cdsAnx17);
    ProgressoBar->avanca();

    m_arquivoResumo = ArquivoNaPasta(m_pasta, texto(Arquivo));
    cdsAnx17.SaveToFile(m_arquivoResumo);
    cdsAnx17.Close();
}

void ResumoAnexo18::Insere_Restos(ClientDataSet &cdsAnx17)
{
    ClientDataSet *rp = (*m_fontes)[Anexo9];
    if (!rp || !rp->FindField(QStringLiteral("GRUPO"))) return;
    const int unidade = m_fontes->unidade(Anexo9);
    const auto valor = [rp, unidade](const char *campo) {
        const Field *f = rp->FindField(texto(campo));
        return f ? emReaisDoCampo(*f, unidade) : Currency();
    };
    const Field *nome = rp->FindField(QStringLiteral("NOME"));
    // Processed commitments of every power, then the not processed ones.
    const std::tuple<int, int, std::array<const char *, 4>> grupos[] = {
        {6, 48, {"RP_EXER", "RP_CANC", "RP_PAGO", "RP_APAGAR"}},
        {7, 51, {"RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_APAGAR"}}};
    int ordem = PrimeiraOrdemRestos;
    for (const auto &[grupo, linhama, campos] : grupos)
        for (rp->First(); !rp->Eof(); rp->Next()) {
            if (rp->FieldByName(QStringLiteral("GRUPO")).AsInteger() != 1) continue;
            QString poder = nome ? nome->AsString() : QString();
            const QString intra = QStringLiteral("(exceto Intra-Orçam.)-(I)");
            if (const qsizetype at = poder.indexOf(intra); at >= 0) poder.remove(at, intra.size());
            Anexo17_Resumo::INSERE_LINHA(cdsAnx17, QStringLiteral("U"), grupo, ordem++, (QStringLiteral("   ") + poder).left(100),
                                         {valor(campos[0]), valor(campos[1]), valor(campos[2]), valor(campos[3]), {}, {}},
                                         linhama);
        }
}

}  // namespace q582
