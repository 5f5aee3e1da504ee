#include "rgf/anexo07/Unit559Rel07.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/ResumoLimite.h"
#include "anexos/ConstantesJanelas.h"
#include "rgf/anexo07/LeiautesAnexo7RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo07() { return ConstantesDe(u"TFGF_Anx07"); }

DescricaoAnexo descricaoAnexo07()
{
    DescricaoAnexo d = DescricaoDe(constantesAnexo07());
    // Its MA file is the summary rows themselves, written by the run, not staging rows.
    d.arquivoEstagio.clear();
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

Currency soma(db::Connection &conexao, const QString &sql)
{
    db::Query q(conexao, sql);
    q.open();
    return q.eof() || q.value(0).isNull() ? Currency() : q.value(0).value<Currency>();
}

}  // namespace

Anexo07RGF::Anexo07RGF(Tdm &dm) : ProtocoloRGF(dm, constantesAnexo07(), descricaoAnexo07()) {}

void Anexo07RGF::CALCULO_LIMITES_RCL(const QString &pasta, Currency rcl)
{
    ResumoLimite::Edita(pasta, [rcl](ClientDataSet &cds) {
        if (rcl <= Currency()) return;
        for (const auto &[ordem, percentual] : Limites) {
            if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) continue;
            cds.Edit();
            cds.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(Currency::fromDouble(rcl.toDouble() * percentual / 100));
            cds.Post();
        }
    });
}

void Anexo07RGF::Perc_RCL(const QString &pasta, Currency rcl)
{
    ResumoLimite::Edita(pasta, [rcl](ClientDataSet &cds) {
        if (rcl <= Currency()) return;
        // Row 12 keeps annex VI's cash amount.
        for (cds.First(); !cds.Eof(); cds.Next()) {
            if (cds.FieldByName(QStringLiteral("ORDEM")).AsInteger() >= 12) continue;
            cds.Edit();
            cds.FieldByName(QStringLiteral("VALOR02"))
                .SetAsFloat(cds.FieldByName(QStringLiteral("VALOR01")).AsCurrency().toDouble() / rcl.toDouble() * 100);
            cds.Post();
        }
    });
}

QString Anexo07RGF::Titulo(bool consolidado)
{
    return consolidado ? QStringLiteral("DEMONSTRATIVO CONSOLIDADO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL")
                       : QStringLiteral("DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL");
}

QString Anexo07RGF::ReferenciaPiaui() const { return ReferenciaJaneiroA(periodoDaExecucao(), anoRelatorio()); }

QString Anexo07RGF::TextoPeriodoRelatorio(const PeriodoAnexo &) const
{
    const PeriodoRGF &p = periodoDaExecucao();
    const bool semestre = p.tipo == Semestre;
    const int ordinal = semestre ? (p.ultimoDoAno() ? 2 : 1) : p.numero;
    return QStringLiteral("PERIODO: ATÉ O %1º %2 DE ")
               .arg(ordinal)
               .arg(semestre ? QStringLiteral("SEMESTRE") : QStringLiteral("QUADRIMESTRE")) +
           anoRelatorio();
}

void Anexo07RGF::ExecutaConstrutores(const PeriodoAnexo &)
{
    const EstadoExecucao &estado = dm().Estado();
    // The summary only reads what the other annexes left: a chamber names the report, the
    // run's mode stays as those annexes and the main window set it.
    NomeDaCamara(relatorio.Relatorio);

    const PeriodoRGF &periodo = periodoDaExecucao();
    // Without the period's RCL the user has been told: nothing prints, nothing is written.
    const std::optional<TotaisRCL> rcl = RCLPeriodo::RCL(periodo, pastaDados(), anoRelatorio().toInt(), estado.NUM_PORTARIA);
    if (!rcl) throw AbortoSilencioso();
    RCL_PERIODO = rcl->doPeriodo(periodo);
    CALCULO_LIMITES_RCL(pastaDados(), RCL_PERIODO);
    Perc_RCL(pastaDados(), RCL_PERIODO);

    cdsPrint.Close();
    cdsPrint.SetFileName({});
    cdsPrint.FieldDefs().Clear();
    cdsPrint.LoadFromFile(QDir(pastaDados()).filePath(QString::fromLatin1(ResumoLimite::Arquivo)));
    cdsPrint.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));

    // The report's copy in its unit: the amounts (row 12's cash too) divided, the
    // percentages as they are.
    cdsImpressao.Close();
    cdsImpressao.FieldDefs().Clear();
    cdsImpressao.SetXMLData(cdsPrint.XMLData());
    if (grunidIndice != 0)
        for (cdsImpressao.First(); !cdsImpressao.Eof(); cdsImpressao.Next()) {
            cdsImpressao.Edit();
            Field &valor = cdsImpressao.FieldByName(QStringLiteral("VALOR01"));
            valor.SetAsCurrency(Currency::fromDouble(valor.AsCurrency().toDouble() / 1000));
            if (cdsImpressao.FieldByName(QStringLiteral("ORDEM")).AsInteger() == 12) {
                Field &caixa = cdsImpressao.FieldByName(QStringLiteral("VALOR02"));
                caixa.SetAsFloat(caixa.AsFloat() / 1000);
            }
            cdsImpressao.Post();
        }
    cdsImpressao.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));
    cdsImpressao.First();

    relatorio.grupo5Visivel = periodo.ultimoDoAno();
    relatorio.Relatorio.setCaption(QStringLiteral("ppLabel13"), Titulo(opConsolidado));
    relatorio.Relatorio.setCaption(QStringLiteral("ppLabel1"), Titulo(opConsolidado));
}

void Anexo07RGF::TrabalhoEspecifico(const PeriodoAnexo &)
{
    relatorio.formatoValor = FormatoValor();
    SalvaArquivoDados(cdsPrint, QString::fromLatin1(ArquivoMS));
}

QList<CelulaPlanilha> Anexo07RGF::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo7RGF(), {&cdsImpressao}); }

void Anexo07RGF::ArquivoDadosMS(const PeriodoAnexo &)
{
    const QString porEntidade = opConsolidado ? QString() : QStringLiteral("AND B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) ");
    const Currency restos = soma(
        dm().Conexao,
        QStringLiteral("SELECT CAST(COALESCE(SUM(A.VADEM),0) AS NUMERIC(14,2)) AS VALOR FROM DESPES A INNER JOIN DESDIS B "
                       "ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' AND (B.RPROC = 'N' OR B.RPROC IS NULL)  AND "
                       "A.VADEM > 0 ") + porEntidade);
    const Currency saldos =
        soma(dm().Conexao, QStringLiteral("select sum(saldoinicial) as valor from descon") +
                               (opConsolidado ? QString() : QStringLiteral(" where empresa = (select cadcli.empresa from cadcli) ")));

    const QString arquivo = QDir(pastaDados()).filePath(QString::fromLatin1(ArquivoMS));
    ClientDataSet ms;
    ms.LoadFromFile(arquivo);
    if (ms.Locate(QStringLiteral("ORDEM"), 12)) ms.Edit();
    else ms.Append();
    ms.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(5);
    ms.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(12);
    ms.FieldByName(QStringLiteral("DISCRICAO")).SetAsString(QStringLiteral("VALOR TOTAL"));
    ms.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(restos);
    ms.FieldByName(QStringLiteral("VALOR02")).SetAsFloat(saldos.toDouble());
    ms.Post();
    ms.SaveToFile(arquivo);
}

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx07::TFGF_Anx07(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("ANEXO VII - Demonstrativo Simplificado do Relatório de Gestão Fiscal"),
                  TopicoAjuda(constantesAnexo07(), false), constantesAnexo07().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantesAnexo07().formulario);
    auto *Memo1 = new QLabel(QStringLiteral("ATENÇÃO: As informações deste demonstrativo vêm dos Anexos I a VI do RGF. "
                                            "Havendo divergências, recalcule esses anexos para o período escolhido."),
                             this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setWordWrap(true);
    areaPropria()->addWidget(Memo1);
    auto *como = new QGroupBox(QStringLiteral("Como Gerar os Anexos Citados Acima?"), this);
    auto *opcoes = new QHBoxLayout(como);
    opConsolidado = new QRadioButton(QStringLiteral("Consolidado"), como);
    opConsolidado->setObjectName(QStringLiteral("opConsolidado"));
    opEntidade = new QRadioButton(QStringLiteral("Por Entidade"), como);
    opEntidade->setObjectName(QStringLiteral("opEntidade"));
    opcoes->addWidget(opConsolidado);
    opcoes->addWidget(opEntidade);
    areaPropria()->addWidget(como);
    FormCreate();
}

TFGF_Anx07::~TFGF_Anx07() = default;

void TFGF_Anx07::mostraProprio() { (m_anexo.opConsolidado ? opConsolidado : opEntidade)->setChecked(true); }

void TFGF_Anx07::leProprio() { m_anexo.opConsolidado = opConsolidado->isChecked(); }

}  // namespace q582
