#include "rreo/anexo07/UnitRel07.h"

#include "figures/Anexo7_RP_Q457.h"
#include "figures/CamposCalculados.h"
#include "figures/FormulaLinha.h"
#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/FormatoBR.h"
#include "anexos/RegistrosTexto.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace q582 {

namespace {

// "AN07-560.TXT": the published revenue lines ("Rec") and expenditure lines ("Des", up to
// group 6) of the month the period starts in, the updated forecast or appropriation in
// January only; then the closing record of the month it ends in, the surplus, always zero.
const LeiauteTexto &LeiauteTextoAnexo7()
{
    using namespace registro;
    const auto prefixo = [](const char *tipo) {
        return std::vector<CampoTexto>{constante("07"), constante(tipo), textoDe({QStringLiteral("EXPORTAR")}, 10),
                                       ano(), mesInicial(), primeiro("PREV_ATUAL")};
    };
    const auto com = [](std::vector<CampoTexto> campos, std::initializer_list<CampoTexto> resto) {
        campos.insert(campos.end(), resto);
        return campos;
    };
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO VII"),
        QStringLiteral("AN07-560.TXT"),
        {grupo(0, QStringLiteral("NATU='C' AND EXPORTAR <> ''"),
               com(prefixo("Rec"), {valor({QStringLiteral("ACUMULADA")}), brancos(16)})),
         grupo(1, QStringLiteral("NATU='D' AND GRUPO < 7 AND EXPORTAR <> ''"),
               com(prefixo("Des"), {zero(), valor({QStringLiteral("PERIODO")}), valor({QStringLiteral("ACUMULADA")})})),
         linhaFixa("07", "Con", "SUPERAVIT", 10, {zero(), zero(), zero()})}};
    return leiaute;
}


const QString ORDEM = QStringLiteral("ORDEM");
const QString ACUM_ANTER = QStringLiteral("ACUM_ANTER");
const QString VALOR01 = QStringLiteral("VALOR01");
const QString RP_NAO_PROCESSADO = QStringLiteral("RP_NAO_PROCESSADO");
const QString RP_NAO_PROCESSADO_ANTER = QStringLiteral("RP_NAO_PROCESSADO_ANTER");
const QString MensagemMeta = QStringLiteral("Atenção o Valor da Meta Fiscal da LDO não foi definido!!!");

DescricaoAnexo descricaoAnexo07()
{
    DescricaoAnexo d;
    d.numero = 7;
    d.codigoPortal = QStringLiteral("RREO_ANX7");
    d.tituloPortal = QStringLiteral("Anexo 07 - Resultado Primário");
    d.arquivoEstagio = QStringLiteral("Q780AX07MA.XML");
    d.planilha = QStringLiteral("Anexo VII - Primário (E, DF, M)");
    d.celulaRodape = QStringLiteral("A73");
    d.celulaUnidade = QStringLiteral("E10");
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoVII;
    d.rotulosEntidade = {QStringLiteral("CLI")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}

QVariant valorOuVazio(const Field &f)
{
    return f.IsNull() ? QVariant() : QVariant::fromValue(f.AsCurrency());
}

}  // namespace

const std::vector<std::pair<double, int>> &MapaMesesDigitados()
{
    // (store SEQ, annex ORDEM)
    static const std::vector<std::pair<double, int>> mapa = {
        {1, 1},     {2, 2},     {3, 3},     {4, 4},     {5, 5},     {6, 6},     {7, 9},     {8, 10},
        {9, 11},    {10, 12},   {11, 20},   {12, 21},   {13, 22},   {14, 30},   {15, 34},   {16, 35},
        {16.1, 33}, {17, 38},   {18, 40},   {19, 41},   {20, 42},   {21, 50},   {22, 51},   {23, 52},
        {24, 53},   {25, 60},   {26, 61},   {27, 62},   {28, 70},   {30, 80},   {40, 90},   {50, 150},
        {51, 151},  {52, 152},  {53, 153},  {54, 154},  {55, 155},  {56, 156},  {57, 157},  {58, 158},
        {59, 159},  {60, 160},  {61, 161},  {62, 162},  {63, 163},  {70, 170},  {80, 180},  {90, 190},
    };
    return mapa;
}

Anexo07::Anexo07(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo07()) {}

QString Anexo07::ArquivoLoja()
{
    return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(Anexo7_RP_Q457::Arquivo));
}

void Anexo07::OpcoesConstrutores()
{
    m_par = {};
    m_par.EXPORTA_MS = ckmsMarcado;
}

void Anexo07::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    m_par.DATAI = periodo.inicio;
    m_par.DATAF = periodo.fim;
    m_par.DIVISOR = periodo.DIVISOR;
    m_par.NUM_BIMESTRE = periodo.bimestre;
    m_par.ANO_REF = anoRelatorio();
    progresso->setPosicao(0);

    // The expenditure view shares the revenue dataset's lines: closed while they are
    // computed again, cloned afresh after.
    cdsDespesa.Close();
    cdsReceita.SetFilter({});
    cdsReceita.SetFiltered(false);
    TRREO_ANX7_REC_DES::GeraQuadro(cdsReceita, *progresso, m_par, dm());
    SalvaArquivoDados(cdsReceita, QString::fromLatin1(ArquivoDados));
    cdsDespesa.CloneCursor(cdsReceita, true);
    cdsDespesa.SetIndexFieldNames(cdsReceita.IndexFieldNames());
    cdsReceita.SetFilter(QStringLiteral("NATU='C'"));
    cdsReceita.SetFiltered(true);
    // The goal line (GRUPO 7) prints from the store, below the expenditure.
    cdsDespesa.SetFilter(QStringLiteral("NATU='D' AND GRUPO < 7"));
    cdsDespesa.SetFiltered(true);

    // The same months of the previous exercise, over its own database; the builders'
    // chain stays there (the next window binds it again).
    m_rodouAnterior = false;
    if (dm().Estado().EXISTE_BASE_ANTERIOR) {
        const int ano = periodo.fim.year() - 1;
        m_parAnt = m_par;
        m_parAnt.ANO_REF = QString::number(ano);
        m_parAnt.DATAI = QDate(ano, periodo.inicio.month(), 1);
        m_parAnt.DATAF = QDate(ano, periodo.fim.month(), DiasNoMes(periodo.fim.month(), ano));
        dm().LigaCadeiaClasse(dm().ConexaoAnt);
        TRREO_ANX7_REC_DES::GeraQuadro(cdsDRP_Ant, *progresso, m_parAnt, dm());
        m_rodouAnterior = true;
    }
}

void Anexo07::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    m_estagio.clear();
    // A formula that cannot be read ends the run; a store that cannot be read at all is
    // the user's to set aside, and the run goes on without it.
    bool usaLoja = true;
    try {
        CALCULADOS_FORMULA();
    } catch (const DataSetError &e) {
        if (e.kind() == DataSetError::Kind::Conversion) throw;
        LojaIlegivel();
        usaLoja = false;
    }
    if (usaLoja) Metas();
    else SemMeta();
    DRP_Calculo(periodo, usaLoja);

    LegendasAnexo7 &l = relatorio.legendas;
    l.mesFinal = NOMES_MESES[2 * periodo.bimestre];
    l.ano = anoRelatorio();
    l.formatoValor = FormatoValor();
    relatorio.MostraFimDeAno(TRREO_ANX7_REC_DES::CamposFimDeAno(m_par));
    // The year-end note prints only for the sixth bimester taken as liquidated.
    relatorio.Relatorio.setVisible(QStringLiteral("obs"), combomesIndice == 5 && chValorMarcado);
    progresso->setPosicao(0);
}

void Anexo07::CALCULADOS_FORMULA()
{
    // Value lines first, then the title lines, which read the values just computed. A
    // formula that cannot be read ends the run (the lines evaluated before it are saved).
    if (!QFile::exists(ArquivoLoja())) return;
    ClientDataSet loja;
    loja.SetFileName(ArquivoLoja());
    CAMPOS_CALCULADOS_FORMULA(loja, 24);
    CAMPOS_CALCULADOS_TITULOS(loja, 24);
}

void Anexo07::Metas()
{
    // Creates the store when missing and refreshes its default lines, keeping what was
    // typed.
    cdsMetas.Close();
    Anexo7_RP_Q457::CRIA_ARQUIVO(cdsMetas, RetornaCaminho(QStringLiteral("D")));
    cdsMetas.Close();

    ClientDataSet loja;
    loja.LoadFromFile(ArquivoLoja());
    loja.SetFilter(QStringLiteral("NORDE='M'"));
    loja.SetFiltered(true);
    loja.First();
    // A goal an earlier program kept without its unit is refused, never printed as reais.
    const bool semUnidade = !loja.IsEmpty() && Anexo7_RP_Q457::MetaSemUnidade(loja);
    if (semUnidade)
        MensagemDlg(Anexo7_RP_Q457::MensagemMetaSemUnidade(ArquivoLoja()), TipoDialogo::Aviso, BotaoOk);
    else if (loja.IsEmpty() || loja.FieldByName(VALOR01).AsCurrency() <= Currency())
        MensagemDlg(MensagemMeta, TipoDialogo::Aviso, BotaoOk);

    // The goal is kept in reais: the report and the sheet take it in the run's unit.
    SemMeta();
    for (; !loja.Eof(); loja.Next()) {
        const Field &meta = loja.FieldByName(VALOR01);
        if (Anexo7_RP_Q457::MetaSemUnidade(loja)) {
            cdsMetaRelatorio.Append();
            cdsMetaRelatorio.FieldByName(QStringLiteral("NOCAT")).SetAsString(loja.FieldByName(QStringLiteral("NOCAT")).AsString());
            cdsMetaRelatorio.Post();
            continue;
        }
        const QVariant naUnidade =
            meta.IsNull() ? QVariant()
                          : QVariant::fromValue(ConstrutorAnexo::DivideArredonda(meta.AsCurrency(), m_par.DIVISOR));
        cdsMetaRelatorio.Append();
        cdsMetaRelatorio.FieldByName(QStringLiteral("NOCAT")).SetAsString(loja.FieldByName(QStringLiteral("NOCAT")).AsString());
        cdsMetaRelatorio.FieldByName(VALOR01).SetValue(naUnidade);
        cdsMetaRelatorio.Post();
        estagia(LinhaMetaPlanilha, {{QStringLiteral("E"), naUnidade}});
    }
    cdsMetaRelatorio.First();
}

// The previous exercise's database was found when the module connected to it.
void Anexo07::SemMeta()
{
    cdsMetaRelatorio.Close();
    cdsMetaRelatorio.FieldDefs().Clear();
    cdsMetaRelatorio.FieldDefs().Add(QStringLiteral("NOCAT"), FieldType::String, 60);
    cdsMetaRelatorio.FieldDefs().Add(VALOR01, FieldType::Currency);
    cdsMetaRelatorio.CreateDataSet();
}

void Anexo07::LojaIlegivel()
{
    const QString arquivo = ArquivoLoja();
    MensagemDlg(QStringLiteral("Exclu-a o arquivo descrito abaixo e Imprima o relatório novamente\r\r") +
                    QDir::toNativeSeparators(arquivo),
                TipoDialogo::Aviso, BotaoOk);
    if (MensagemDlg(QStringLiteral("Deseja Excluir o Arquivo?"), TipoDialogo::Confirmacao, BotaoSim | BotaoNao,
                    QStringLiteral("Aviso")) != BotaoSim)
        return;
    // Set aside, never destroyed: the typed figures may still be recovered from it. The
    // next run creates the store afresh with its default lines.
    const QString aparte = QFileInfo(arquivo).dir().filePath(
        QStringLiteral("ANX7_RP_Q168-%1.XML")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
    if (QFile::rename(arquivo, aparte))
        MensagemDlg(QStringLiteral("O arquivo foi renomeado para:\r") + QDir::toNativeSeparators(aparte) +
                        QStringLiteral("\rO próximo relatório recria as linhas padrão."),
                    TipoDialogo::Informacao, BotaoOk, QStringLiteral("Aviso"));
    else
        MensagemDlg(QStringLiteral("Não foi possível renomear o arquivo:\r") + QDir::toNativeSeparators(arquivo),
                    TipoDialogo::Erro, BotaoOk, QStringLiteral("Aviso"));
}

bool Anexo07::DRP_ExerAnt() { return dm().Estado().BASE_ANTERIOR_OK; }

void Anexo07::DRP_Calculo(const PeriodoAnexo &periodo, bool usaLoja)
{
    // The previous exercise's figures of each line, from its own run: what it executed
    // and, at the year end, what it left unliquidated (its totals 170 and 180 already
    // count those as executed, so the lines add up to them).
    if (m_rodouAnterior && DRP_ExerAnt()) {
        const bool naoProcessados = cdsDRP_Ant.FindField(RP_NAO_PROCESSADO) && cdsReceita.FindField(RP_NAO_PROCESSADO_ANTER);
        for (ClientDataSet *cds : {&cdsReceita, &cdsDespesa}) {
            for (cds->First(); !cds->Eof(); cds->Next()) {
                if (!cdsDRP_Ant.Locate(ORDEM, cds->FieldByName(ORDEM).Value())) continue;
                cds->Edit();
                cds->FieldByName(ACUM_ANTER).SetAsCurrency(cdsDRP_Ant.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency());
                if (naoProcessados && !cdsDRP_Ant.FieldByName(RP_NAO_PROCESSADO).IsNull())
                    cds->FieldByName(RP_NAO_PROCESSADO_ANTER)
                        .SetAsCurrency(cdsDRP_Ant.FieldByName(RP_NAO_PROCESSADO).AsCurrency());
                cds->Post();
            }
        }
    }
    if (usaLoja && QFile::exists(ArquivoLoja())) {
        try {
            mesesDigitados(2 * periodo.bimestre);
        } catch (const std::exception &) {
            // The run goes on without typed months.
            LojaIlegivel();
        }
    }
    // The sheet rows carry the previous-year column as printed: the database's figures
    // and the typed months.
    for (ClientDataSet *cds : {&cdsReceita, &cdsDespesa}) {
        for (cds->First(); !cds->Eof(); cds->Next()) {
            const int linha = cds->FieldByName(QStringLiteral("LINHAMA")).AsInteger();
            if (linha == 0) continue;
            estagia(linha, {{QStringLiteral("B"), valorOuVazio(cds->FieldByName(QStringLiteral("PREV_ATUAL")))},
                            {QStringLiteral("C"), valorOuVazio(cds->FieldByName(QStringLiteral("PERIODO")))},
                            {QStringLiteral("D"), valorOuVazio(cds->FieldByName(QStringLiteral("ACUMULADA")))},
                            {QStringLiteral("E"), valorOuVazio(cds->FieldByName(ACUM_ANTER))}});
        }
    }
}

void Anexo07::mesesDigitados(int ultimoMes)
{
    ClientDataSet loja;
    loja.LoadFromFile(ArquivoLoja());
    const QStringList meses = ColunasValor(ultimoMes);
    // Every month column there before any line changes.
    for (const QString &m : meses) loja.FieldByName(m);
    loja.FieldByName(QStringLiteral("SEQ"));
    std::map<int, double> seqDaOrdem;
    for (const auto &[seq, ordem] : MapaMesesDigitados()) seqDaOrdem[ordem] = seq;

    for (ClientDataSet *cds : {&cdsReceita, &cdsDespesa}) {
        for (cds->First(); !cds->Eof(); cds->Next()) {
            const auto it = seqDaOrdem.find(cds->FieldByName(ORDEM).AsInteger());
            if (it == seqDaOrdem.end() || !loja.Locate(QStringLiteral("SEQ"), it->second)) continue;
            Currency soma;
            for (const QString &m : meses) soma += loja.FieldByName(m).AsCurrency();
            if (soma == Currency()) continue;
            // Typed in reais; the column is in the run's unit.
            cds->Edit();
            cds->FieldByName(ACUM_ANTER).SetAsCurrency(cds->FieldByName(ACUM_ANTER).AsCurrency() +
                                                       ConstrutorAnexo::DivideArredonda(soma, m_par.DIVISOR));
            cds->Post();
        }
    }
}

void Anexo07::estagia(int linha, const std::vector<std::pair<QString, QVariant>> &valores)
{
    m_estagio.emplace_back(linha, valores);
}

void Anexo07::PreencheEstagio(ClientDataSet &cdsXML)
{
    for (const auto &[linha, valores] : m_estagio) {
        cdsXML.Append();
        cdsXML.FieldByName(QStringLiteral("LINHA")).SetAsInteger(linha);
        for (const auto &[letra, valor] : valores) cdsXML.FieldByName(letra).SetValue(valor);
        cdsXML.Post();
    }
}

QList<CelulaPlanilha> Anexo07::CelulasPlanilha()
{
    QList<CelulaPlanilha> celulas;
    for (const QString &linha : {QStringLiteral("13"), QStringLiteral("48")}) {
        celulas.append({QStringLiteral("D") + linha, ValorCelula::texto(relatorio.ppLabel7Print())});
        celulas.append({QStringLiteral("E") + linha, ValorCelula::texto(relatorio.ppLabel8Print())});
    }
    // In the staging order: the goal row first, then the lines (an empty value writes 0).
    for (const auto &[linha, valores] : m_estagio) {
        if (linha <= 0 || linha > LinhaMetaPlanilha) continue;
        for (const auto &[letra, valor] : valores) {
            if (linha == LinhaMetaPlanilha && letra != u"E") continue;
            const Currency v = valor.isValid() ? valor.value<Currency>() : Currency();
            celulas.append({letra + QString::number(linha + 2), ValorCelula::numero(v)});
        }
    }
    return celulas;
}

void Anexo07::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    // Clones in the report's order leave the report's cursors alone.
    ClientDataSet receitas, despesas;
    for (auto [clone, origem] : {std::pair{&receitas, &cdsReceita}, std::pair{&despesas, &cdsDespesa}}) {
        clone->CloneCursor(*origem, true);
        clone->SetIndexFieldNames(QStringLiteral("NATU;GRUPO;ORDEM"));
    }
    EscreveRegistros(LeiauteTextoAnexo7(), texto, {&receitas, &despesas}, periodo.inicio, periodo.fim);
}

// ---- Goal panel -------------------------------------------------------------------------------

void Anexo07::BitBtn1Click()
{
    Panel4Visivel = !Panel4Visivel;
    if (!Panel4Visivel) return;
    cdsMetas.Close();
    cdsMetas.SetFileName({});
    cdsMetas.FieldDefs().Clear();
    if (!QFile::exists(ArquivoLoja())) {
        Anexo7_RP_Q457::CRIA_ARQUIVO(cdsMetas, RetornaCaminho(QStringLiteral("D")));
        cdsMetas.Close();
        cdsMetas.FieldDefs().Clear();
    }
    cdsMetas.SetFilter(QStringLiteral("NORDE='M'"));
    cdsMetas.SetFiltered(true);
    cdsMetas.SetFileName(ArquivoLoja());
    cdsMetas.Open();
}

void Anexo07::DigitaMeta(Currency valor)
{
    if (!cdsMetas.Active() || cdsMetas.IsEmpty()) return;
    if (cdsMetas.State() != DataSetState::Edit) cdsMetas.Edit();
    cdsMetas.FieldByName(VALOR01).SetAsCurrency(valor);
}

void Anexo07::BitBtn2Click()
{
    // Stored as typed, in reais, whatever unit is chosen, and marked so: the run brings it
    // to its unit.
    if (cdsMetas.Active() && cdsMetas.State() == DataSetState::Edit) {
        Anexo7_RP_Q457::MarcaMetaEmReais(cdsMetas);
        cdsMetas.Post();
        cdsMetas.SaveToFile();
        cdsMetas.Close();
    }
    Panel4Visivel = false;
}

void Anexo07::BitBtn3Click()
{
    if (cdsMetas.Active() && cdsMetas.State() == DataSetState::Edit) {
        cdsMetas.Cancel();
        cdsMetas.Close();
    }
    Panel4Visivel = false;
}

// ---- The window ----------------------------------------------------------------------------

TForm07::TForm07(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo VII"), QStringLiteral("::/RREO_577_ANEXO_VII.htm"),
                  {QStringLiteral("ANEXO 7 STN"), QStringLiteral("ANEXO 30 TCE-PI")}, pai),
      m_anexo(dm)
{
    setObjectName(QStringLiteral("Form07"));
    auto *titulo = new QLabel(QStringLiteral("Demonstrativo do Resultado Primário"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    areaPropria()->insertWidget(0, titulo);

    BitBtn1 = new QPushButton(QStringLiteral("Parâmetros"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *painel = new QVBoxLayout(Panel4);
    auto *Memo1 = new QLabel(QStringLiteral("META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE \n"
                                            "METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"),
                             Panel4);
    painel->addWidget(Memo1);
    painel->addWidget(new QLabel(QStringLiteral("Informe o Valor Para  Meta  Fiscal"), Panel4));
    DBGrid1 = new QLineEdit(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    painel->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar"), Panel4);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Fechar"), Panel4);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    painel->addLayout(botoes);
    Panel4->hide();
    areaPropria()->addWidget(BitBtn1);
    colocaPainel(Panel4, BitBtn1);
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        m_anexo.BitBtn1Click();
        if (m_anexo.Panel4Visivel && m_anexo.cdsMetas.Active() && !m_anexo.cdsMetas.IsEmpty())
            DBGrid1->setText(FormataMoeda(m_anexo.cdsMetas.FieldByName(VALOR01).AsCurrency()));
        mostraProprio();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // Typed as the grids take money: "1.500.000,00", "-2.400.000,50" or "1500000.00".
        Currency valor;
        try {
            valor = MoedaDigitada(DBGrid1->text());
        } catch (const ErroAplicacao &e) {
            MensagemDlg(e.mensagem(), TipoDialogo::Aviso, BotaoOk);
            return;
        }
        m_anexo.DigitaMeta(valor);
        m_anexo.BitBtn2Click();
        mostraProprio();
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        m_anexo.BitBtn3Click();
        mostraProprio();
    });
    FormCreate();
}

TForm07::~TForm07() = default;

void TForm07::mostraProprio()
{
    Panel4->setVisible(m_anexo.Panel4Visivel);
    m_anexo.progresso->setPosicao(0);
}

}  // namespace q582
