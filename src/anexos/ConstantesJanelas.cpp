/*
 * Keeps the constants of the annex windows as one table, built on the first call, and answers from
 * a row its PDF name, its help topic and the description the print protocol takes. monta starts
 * each row from rreo or rgf, which fill the identity and the usual header cells, and then small
 * setters each fill one group of members. A group that a row does not set keeps the member's
 * default, which the functions at the end read as "this window has none". ConstantesDe finds a row
 * by window class and hands out a reference into the table.
 */
#include "anexos/ConstantesJanelas.h"

#include "platform/ErroAplicacao.h"

namespace q582 {

namespace {

using R = ConstantesJanela::RegraPdf;
using T = ConstantesJanela::Texto;
using P = ConstantesJanela::Planilha;

// The captions below hold accented letters, so the literals have to reach this point as UTF-8; any
// other source encoding would garble titles and messages.
QString s(const char *texto) { return QString::fromUtf8(texto); }

// The opening modes of the table, by what each locks.
constexpr EfeitoTag Nada{};
// The values are given by position, so reordering the members of EfeitoTag would change what these
// modes lock, with no error where the types agree. Places left out take the defaults of EfeitoTag.
constexpr EfeitoTag TravaPeriodo{true, false, false};
constexpr EfeitoTag TravaPeriodoCaixaMS{true, false, true};
constexpr EfeitoTag Lote{true, true, true};
// Lote with a 0 given in the fourth place; TravaItemUnico differs from TravaPeriodo in the same
// way.
constexpr EfeitoTag LoteItemUnico{true, true, true, 0};
constexpr EfeitoTag TravaItemUnico{true, false, false, 0};
constexpr EfeitoTag TravaUnidadeCaixaMS{false, true, true};
// The -1 is there so that the fifth place can be given; the two RGF modes differ in that last
// value alone, 0 here and 1 in the next.
constexpr EfeitoTag QuadrimestreRGF{true, true, true, -1, 0};
constexpr EfeitoTag SemestreRGF{true, true, true, -1, 1};

// An RREO window of this subsystem.
ConstantesJanela rreo(const char *classe, const char *formulario, const char *anexo, int numero, const char *rgStn,
                      const char *rgPi)
{
    // Begins with the defaults of the struct: no PDF, no portal entry, no text, no workbook, null
    // flags. What the caller does not set afterwards stays that way.
    ConstantesJanela c;
    c.classe = s(classe);
    c.formulario = s(formulario);
    c.anexo = s(anexo);
    c.familia = QStringLiteral("RREO");
    c.numero = numero;
    c.rotulosRG = {s(rgStn), s(rgPi)};
    // The usual header cells of an RREO sheet. A row whose sheet differs assigns its own after
    // this call, as TForm11 does with B8 for the period.
    c.celulaEntidade = QStringLiteral("A4");
    c.celulaPeriodo = QStringLiteral("A8");
    return c;
}

// An RGF window.
ConstantesJanela rgf(const char *classe, const char *formulario, int numero, const char *rgStn, const char *rgPi)
{
    // The empty first entry lets the annex number index the list directly: 4 gives "IV" and the
    // annex name "RGF IV". The number must be from 1 to 7; a further annex needs its numeral added
    // here first.
    static const char *const romanos[] = {"", "I", "II", "III", "IV", "V", "VI", "VII"};
    ConstantesJanela c;
    c.classe = s(classe);
    c.formulario = s(formulario);
    c.anexo = QStringLiteral("RGF ") + s(romanos[numero]);
    c.familia = QStringLiteral("RGF");
    c.numero = numero;
    c.rotulosRG = {s(rgStn), s(rgPi)};
    c.celulaEntidade = QStringLiteral("A2");
    c.celulaPeriodo = QStringLiteral("A6");
    return c;
}

// What the root must hold depends on the rule: a stem for the rules that add the period, the
// complete name with its extension for Fixo. NomeArquivoPdf joins the parts without any separator
// of its own.
void pdf(ConstantesJanela &c, R regra, const char *raiz)
{
    c.regraPdf = regra;
    c.raizPdf = s(raiz);
}

void portal(ConstantesJanela &c, const char *codigo, const char *titulo)
{
    c.codigoPortal = s(codigo);
    c.tituloPortal = s(titulo);
}

// Used by the rows that fill or open a sheet; the rows with a notice set their mode directly, as
// they have no sheet or cells. The staging files and their currency fields default to none.
void planilha(ConstantesJanela &c, P modo, const char *aba, const char *unidade, const char *fonte,
              QStringList estagio = {}, const char *letras = "")
{
    c.planilha = modo;
    c.aba = s(aba);
    c.celulaUnidade = s(unidade);
    c.celulaFonte = s(fonte);
    c.arquivosEstagio = std::move(estagio);
    c.letrasEstagio = s(letras);
}

// The indexes are the tags 1 and 2. Entry 0 is not written here and keeps the defaults of
// EfeitoTag, though DescricaoDe copies it with the others.
void efeitos(ConstantesJanela &c, EfeitoTag tag1, EfeitoTag tag2)
{
    c.efeitosTag[1] = tag1;
    c.efeitosTag[2] = tag2;
}

// Each row lives in a block of its own, so nothing set for one window can leak into the next. The
// order of the blocks is the order of the table, which the header promises to match the frame's
// list.
std::vector<ConstantesJanela> monta()
{
    std::vector<ConstantesJanela> t;
    {
        auto c = rreo("TFQuadroV_577", "FQuadroV_577", "RREO V", 5, "ANEXO 5 STN", "ANEXO 28 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX05");
        portal(c, "RREO_ANX5", "Anexo 05 - Receita e Despesa Previdenciária");
        c.topicoAjuda = s("::/RREO_577_ANEXO_V.htm");
        // A pointer to a member, not a value: the row names which flag belongs to the annex and
        // the holder of a TDMMS object applies it. The RGF V row names this same member.
        c.sinalizador = &TDMMS::FazAnexoV;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN05-560.TXT");
        // With exactly one staging file listed, DescricaoDe passes its name on, together with the
        // letters of the currency fields.
        planilha(c, P::Celulas, "Anexo V - RPPS", "H10", "A122", {s("Q780AX05MA.XML")}, "BCDEFGI");
        efeitos(c, Lote, Nada);
        t.push_back(c);
    }
    {
        auto c = rreo("TForm09", "Form09", "RREO IX", 9, "ANEXO 9 STN", "ANEXO 30 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX09");
        portal(c, "RREO_ANX9", "Anexo 09 - Restos a Pagar por Poder e Orgão");
        c.topicoAjuda = s("::/RREO_577_ANEXO_IX.htm");
        c.sinalizador = &TDMMS::FazAnexoIX;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX9;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN09-560.TXT");
        planilha(c, P::Celulas, "Anexo IX - RP", "K10", "A25");
        efeitos(c, TravaPeriodo, TravaPeriodoCaixaMS);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rreo("TFQuadroX_577", "FQuadroX_577", "RREO X", 10, "ANEXO 10 STN", "ANEXO 18 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX10");
        portal(c, "RREO_ANX10", "Anexo 10 - Receita e Despesa com Manutenção e Desenv. do Ensino");
        c.topicoAjuda = s("::/RREO_557_ANEXO_X.htm");
        c.sinalizador = &TDMMS::FazAnexoX;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX10;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN10-560.TXT");
        planilha(c, P::Celulas, "Anexo X - MDE - Municípios", "F9", "A161", {s("Q392AX10MA.XML")}, "BCDEFGI");
        efeitos(c, TravaPeriodo, Lote);
        t.push_back(c);
    }
    {
        auto c = rreo("TForm11", "Form11", "RREO XI", 11, "ANEXO 11 STN", "ANEXO 32 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX11");
        portal(c, "RREO_ANX11", "Anexo 11 - Receita de Operação de Crédito e Despesa de Capital");
        c.topicoAjuda = s("::/RREO_577_ANEXO_XI.htm");
        c.sinalizador = &TDMMS::FazAnexoXI;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX11;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN11-560.TXT");
        // Has to come after rreo, which has already put A8 here.
        c.celulaPeriodo = s("B8");
        planilha(c, P::Celulas, "Anexo XI - Op Crédito", "I10", "B28");
        efeitos(c, TravaPeriodo, Lote);
        c.ckmsSoMS = true;
        t.push_back(c);
    }
    {
        auto c = rreo("TForm13", "Form13", "RREO XIII", 13, "ANEXO 13 STN", "ANEXO 33 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX13");
        portal(c, "RREO_ANX13", "Anexo 13 - Projeção Atuarial do RPPS");
        c.topicoAjuda = s("::/RREO_577_ANEXO_XIII.htm");
        c.sinalizador = &TDMMS::FazAnexoXIII;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX13;
        // A refusal carries no file name: DescricaoDe turns it into recusaTexto true and geraTexto
        // false.
        c.texto = T::Recusa;
        // In this mode the sheet gets its header cells and the user types the rest, so DescricaoDe
        // also composes a question to ask before opening it.
        planilha(c, P::Digitacao, "Anexo XIII - Projeção RPPS", "J10", "A20");
        efeitos(c, TravaItemUnico, LoteItemUnico);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rreo("TForm14", "Form14", "RREO XIV", 14, "ANEXO 14 STN", "ANEXO 34 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX14");
        portal(c, "RREO_ANX14", "Anexo 14 - Receita de Alienação de Ativos e Aplicação de Recursos");
        c.topicoAjuda = s("::/RREO_577_ANEXO_XIV.htm");
        c.sinalizador = &TDMMS::FazAnexoXIV;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN14-560.TXT");
        planilha(c, P::Celulas, "Anexo XIV - Alienação", "E10", "A34", {s("Q780AX14MA.XML")}, "BCDE");
        efeitos(c, LoteItemUnico, Nada);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rreo("TForm16", "Form16", "RREO XVI", 16, "ANEXO 16 STN", "ANEXO 19 TCE-PI");
        pdf(c, R::PorBimestre, "STN_RREO_ANX16");
        portal(c, "RREO_ANX16", "Anexo 16 - Receita e Despesa com Saúde");
        c.topicoAjuda = s("::/RREO_577_ANEXO_XVI.htm");
        c.sinalizador = &TDMMS::FazAnexoXVI;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX16;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN16-560.TXT");
        planilha(c, P::Celulas, "Anexo XVI - Saúde", "F10", "A73", {s("Q780AX16MA.XML")}, "CDEF");
        efeitos(c, TravaPeriodo, Lote);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        // Sets no PDF, portal entry, help topic or workbook, so NomeArquivoPdf answers an empty
        // name for this window and TopicoAjuda an empty topic.
        auto c = rreo("TForm17", "Form17", "RREO XVII", 17, "ANEXO 17 STN", "ANEXO 17 TCE-PI");
        c.sinalizador = &TDMMS::FazAnexoXVII;
        efeitos(c, Nada, TravaPeriodoCaixaMS);
        t.push_back(c);
    }
    {
        // Published as the simplified summary of the current regulation: annex 17.
        auto c = rreo("TForm18", "Form18", "RREO XVIII", 18, "ANEXO 17 STN", "ANEXO 36 TCE-PI");
        // The PDF and the portal say 17 while numero stays 18 and the class TForm18, so this row
        // must be told from the TForm17 one by class or number, not by its STN label, which both
        // share.
        pdf(c, R::PorBimestre, "STN_RREO_ANX17");
        portal(c, "RREO_ANX17", "Anexo 17 - Relatório Resumido da Execução Orçamentária");
        c.topicoAjuda = s("::/RREO_577_ANEXO_XVIII.htm");
        c.sinalizador = &TDMMS::FazAnexoXVIII;
        planilha(c, P::Celulas, "Anexo XVIII - Simplificado", "E10", "A90");
        efeitos(c, Lote, Nada);
        t.push_back(c);
    }
    {
        auto c = rgf("TFGR_577_Anx01", "FGR_577_Anx01", 1, "ANEXO 1 STN", "ANEXO 37 TCE-PI");
        // The root ends in an underscore because the period digit and the kind follow it: period 2
        // of the four-month kind gives STN_RGF_ANX01_2QUAD.PDF.
        pdf(c, R::PorPeriodoRGF, "STN_RGF_ANX01_");
        portal(c, "RGF_ANX1", "Anexo 01 - Despesa com Pessoal");
        c.topicoAjuda = s("::/RGF_577_ANEXO_I.htm");
        c.sinalizador = &TDMMS::FazAnexoI;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RGF_ANX1;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN01-559.TXT");
        planilha(c, P::Celulas, "Anexo I - Pessoal", "I8", "A33");
        // Tag 1 opens the window in the four-month mode and tag 2 in the half-year mode; the other
        // RGF rows named by period use the same pair.
        efeitos(c, QuadrimestreRGF, SemestreRGF);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rgf("TFGF_Anx02", "FGF_Anx02", 2, "ANEXO 2 STN", "ANEXO 38 TCE-PI");
        pdf(c, R::PorPeriodoRGF, "STN_RGF_ANX02_");
        portal(c, "RGF_ANX2", "Anexo 02 - Dívida Consolidada Líquida");
        c.topicoAjuda = s("::/RGF_577_ANEXO_II.htm");
        // A second topic, which TopicoAjuda prefers when the TCE plan is in use; rows without one
        // fall back to topicoAjuda.
        c.topicoAjudaTCE = s("::/RGF_577_ANEXO_II_AUDESP.htm");
        c.sinalizador = &TDMMS::FazAnexoII;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RGF_ANX2;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN02-559.TXT");
        // Two staging files, so DescricaoDe leaves arquivoEstagio at its default; both names can
        // be read from the row itself.
        planilha(c, P::Celulas, "Anexo II - Dívida", "J8", "A52", {s("Q516AX02AMA.XML"), s("Q516AX02BMA.XML")});
        efeitos(c, QuadrimestreRGF, SemestreRGF);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rgf("TFGF_Anx03", "FGF_Anx03", 3, "ANEXO 3 STN", "ANEXO 39 TCE-PI");
        pdf(c, R::PorPeriodoRGF, "STN_RGF_ANX03_");
        portal(c, "RGF_ANX3", "Anexo 03 - Garantias e Contragarantia de Valores");
        c.topicoAjuda = s("::/RGF_577_ANEXO_III.htm");
        c.topicoAjudaTCE = s("::/RGF_577_ANEXO_III_AUDESP.htm");
        c.sinalizador = &TDMMS::FazAnexoIII;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RGF_ANX3;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN03-559.TXT");
        planilha(c, P::Celulas, "Anexo III - Garantias", "J8", "A31", {s("Q516AX03AMA.XML")});
        efeitos(c, QuadrimestreRGF, SemestreRGF);
        t.push_back(c);
    }
    {
        auto c = rgf("TFGF_Anx04", "FGF_Anx04", 4, "ANEXO 4 STN", "ANEXO 40 TCE-PI");
        pdf(c, R::PorPeriodoRGF, "STN_RGF_ANX04_");
        portal(c, "RGF_ANX4", "Anexo 04 - Operações de Crédito");
        c.topicoAjuda = s("::/RGF_577_ANEXO_IV.htm");
        c.topicoAjudaTCE = s("::/RGF_577_ANEXO_IV_AUDESP.htm");
        c.sinalizador = &TDMMS::FazAnexoIV;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RGF_ANX4;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN04-559.TXT");
        planilha(c, P::Celulas, "Anexo IV - Op de Crédito", "C8", "A48");
        efeitos(c, QuadrimestreRGF, SemestreRGF);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rgf("TFGF_Anx05", "FGF_Anx05", 5, "ANEXO 5 STN", "ANEXO 41 TCE-PI");
        // Under the fixed rule this is the whole file name. The period is not part of it, so the
        // name is the same for each period printed.
        pdf(c, R::Fixo, "STN_RGF_ANX05.PDF");
        portal(c, "RGF_ANX5", "Anexo 05 - Disponibilidade de Caixa");
        // DescricaoDe does not carry this member over; code that needs it reads it from the row.
        c.periodoPortalVazio = true;
        c.topicoAjuda = s("::/RGF_577_ANEXO_V.htm");
        c.sinalizador = &TDMMS::FazAnexoV;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RGF_ANX5;
        c.texto = T::Arquivo;
        c.arquivoTexto = s("AN05-559.TXT");
        // A notice takes the place of the workbook step, so no sheet name reaches the description
        // and the footer cell stays empty.
        c.planilha = P::Aviso;
        c.avisoPlanilha = s("Devido às modificações feitas para atender a portaria 407, não é mais possível exportar os "
                            "dados automaticamente para a planilha, nesse caso preencha manualmente.");
        c.tituloAvisoPlanilha = s("Exportação de Arquivos");
        efeitos(c, TravaUnidadeCaixaMS, TravaUnidadeCaixaMS);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rgf("TFGF_Anx06", "FGF_Anx06", 6, "ANEXO 6 STN", "ANEXO 42 TCE-PI");
        pdf(c, R::Fixo, "STN_RGF_ANX06.PDF");
        portal(c, "RGF_ANX6", "Anexo 06 - Demonstr. dos Restos a Pagar");
        c.periodoPortalVazio = true;
        c.topicoAjuda = s("::/RGF_577_ANEXO_VI.htm");
        c.sinalizador = &TDMMS::FazAnexoVI;
        c.sinalizadorSigap = &EstadoExecucao::GEROU_RGF_ANX6;
        // No text file either: this window refuses both the text and the automatic workbook, the
        // latter with the notice set just below.
        c.texto = T::Recusa;
        c.planilha = P::Aviso;
        c.avisoPlanilha = s("Esse Quadro não é possível Exportar para a Planilha, Abra o Arquivo por fora do Sistema e "
                            "Digite as Informações na Planilha \"Anexo VI - RP\" !");
        efeitos(c, TravaUnidadeCaixaMS, TravaUnidadeCaixaMS);
        c.visualizacaoMaximizada = true;
        t.push_back(c);
    }
    {
        auto c = rgf("TFGF_Anx07", "FGF_Anx07", 7, "ANEXO 7 STN", "ANEXO 43 TCE-PI");
        pdf(c, R::PorPeriodoRGF, "STN_RGF_ANX07_");
        portal(c, "RGF_ANX7", "Anexo 07 - Demonstr. Simplificado do Relatório de Gestão Fiscal");
        c.sinalizador = &TDMMS::FazAnexoVII;
        planilha(c, P::Celulas, "ANEXO VII - Limites", "C8", "A31", {s("Q516AX07MA.XML")});
        efeitos(c, QuadrimestreRGF, SemestreRGF);
        t.push_back(c);
    }
    return t;
}

}  // namespace

const std::vector<ConstantesJanela> &ConstantesJanelas()
{
    // A function static is built once, at the first call, even when threads race for it, and lives
    // until the program ends. References to rows therefore stay valid, as the table is const and
    // never grows.
    static const std::vector<ConstantesJanela> tabela = monta();
    return tabela;
}

const ConstantesJanela &ConstantesDe(QStringView classe)
{
    // An exact, case-sensitive match on the class name: "TForm14" is found, "Form14" is not, as
    // that is the form name.
    for (const ConstantesJanela &c : ConstantesJanelas())
        if (c.classe == classe) return c;
    // Throwing lets the function return a reference: the caller never has to test for a missing
    // row.
    throw ErroAplicacao(QStringLiteral("Janela de anexo desconhecida: ") + classe.toString());
}

QString NomeArquivoPdf(const ConstantesJanela &c, const QString &textoPeriodo, int OPIndice)
{
    switch (c.regraPdf) {
    case R::Nenhum:
        return {};
    case R::PorBimestre:
        // With the root STN_RREO_ANX05 and a period text starting with 4, the name is
        // STN_RREO_ANX054.PDF. An empty text adds nothing and gives STN_RREO_ANX05.PDF.
        return c.raizPdf + textoPeriodo.left(1) + QStringLiteral(".PDF");
    case R::PorPeriodoRGF:
        // Any kind other than 0 counts as the half-year one, so root STN_RGF_ANX02_, text starting
        // with 1 and kind 1 give STN_RGF_ANX02_1SEM.PDF.
        return c.raizPdf + textoPeriodo.left(1) + (OPIndice == 0 ? QStringLiteral("QUAD.PDF") : QStringLiteral("SEM.PDF"));
    case R::Fixo:
        return c.raizPdf;
    }
    // Reached just by a value outside the enumeration, since each case above returns.
    return {};
}

QString TopicoAjuda(const ConstantesJanela &c, bool usaPlanoTCE)
{
    return usaPlanoTCE && !c.topicoAjudaTCE.isEmpty() ? c.topicoAjudaTCE : c.topicoAjuda;
}

DescricaoAnexo DescricaoDe(const ConstantesJanela &c)
{
    // Starts from the defaults of DescricaoAnexo; the guarded assignments below leave such a
    // default standing where the row has nothing to say.
    DescricaoAnexo d;
    d.numero = c.numero;
    for (int tag = 0; tag < 3; ++tag) d.efeitosTag[tag] = c.efeitosTag[tag];
    d.familia = c.familia;
    d.codigoPortal = c.codigoPortal;
    d.tituloPortal = c.tituloPortal;
    // The description has room for one staging file, so it is filled when the row lists exactly
    // one; none or several leave it alone.
    if (c.arquivosEstagio.size() == 1) d.arquivoEstagio = c.arquivosEstagio.first();
    if (!c.letrasEstagio.isEmpty()) d.letrasEstagio = c.letrasEstagio;
    // The sheet name doubles as the sign that there is a workbook step: the modes Nenhuma and
    // Aviso leave it unset.
    if (c.planilha == ConstantesJanela::Planilha::Celulas) d.planilha = c.aba;
    if (c.planilha == ConstantesJanela::Planilha::Digitacao) {
        // Header cells only: the user types the figures into the sheet.
        d.planilha = c.aba;
        d.perguntaPlanilha = QStringLiteral("As Informações do Quadro \"") + c.aba +
                             QStringLiteral("\"\r\rNão Estão Disponibilizadas Automaticamente, Dejesa Abrir a Planilha "
                                            "para Digitação?");
    }
    d.celulaEntidade = c.celulaEntidade;
    d.celulaPeriodo = c.celulaPeriodo;
    // Guarded, unlike the cells around it: the digit-free rows without a unit cell keep the
    // default of DescricaoAnexo instead of an empty text.
    if (!c.celulaUnidade.isEmpty()) d.celulaUnidade = c.celulaUnidade;
    d.celulaRodape = c.celulaFonte;
    d.geraTexto = c.texto == ConstantesJanela::Texto::Arquivo;
    d.sinalizador = c.sinalizador;
    d.ckmsSoMS = c.ckmsSoMS;
    d.sinalizadorSigap = c.sinalizadorSigap;
    // This and geraTexto come from the same value, so they are never both true; Texto::Nenhum
    // leaves both false.
    d.recusaTexto = c.texto == ConstantesJanela::Texto::Recusa;
    d.visualizacaoMaximizada = c.visualizacaoMaximizada;
    return d;
}

}  // namespace q582
