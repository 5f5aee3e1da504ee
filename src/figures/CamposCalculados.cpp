#include "figures/CamposCalculados.h"

#include "figures/FormulaLinha.h"
#include "platform/Dialogo.h"
#include "platform/dataset/ClientDataSet.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace q582 {

namespace {

// One pass over the store's file. Its formula lines are evaluated in an order where
// each comes after the lines of the same pass that its formula reads, so totals of
// totals settle at once. A line that reads itself, directly or through other lines of
// the pass, has no such order: it is computed once from the values the file held when
// the pass began, and the lines that read it see that result.
class PassadaArmazem {
public:
    PassadaArmazem(const QString &arquivo, const QString &filtro, const QStringList &colunas,
                   const QStringList &soSomaNosTitulos, bool titulos);

    // The line numbers of the circular lines.
    std::vector<double> circulares() const;

    // Evaluates and writes the lines; the file is saved when some value changed, also
    // when a formula fails (with the lines evaluated before it).
    void executa();

private:
    struct Linha {
        Bookmark marca;
        QString formula;
        double chave = 0;
        int operando = -1;    // its entry in the operand table; -1 when the filter hides it
        std::vector<int> le;  // the lines of this pass that its formula reads
        bool circular = false;
    };

    void marcaCirculares();
    std::vector<int> ordem() const;

    QString m_arquivo;
    QStringList m_nomes;
    int m_colunas;
    PoliticaFormula m_politica;
    ClientDataSet m_dados;        // the whole file, unfiltered: where results are written
    TabelaFormula m_operandos;    // what the formulas read, through the window's filter
    std::vector<Linha> m_linhas;  // the formula lines of this pass, in the pass's index order
};

PassadaArmazem::PassadaArmazem(const QString &arquivo, const QString &filtro, const QStringList &colunas,
                               const QStringList &soSomaNosTitulos, bool titulos)
    : m_arquivo(arquivo), m_nomes(colunas), m_colunas(int(colunas.size()))
{
    m_dados.LoadFromFile(arquivo);
    const QString seq = QStringLiteral("SEQ");

    // Operands: the file as it is now, through the window's filter.
    std::vector<Bookmark> marcas;
    {
        ClientDataSet L;
        L.CloneCursor(m_dados, true);
        if (!filtro.isEmpty()) {
            L.SetFilter(filtro);
            L.SetFiltered(true);
        }
        if (titulos) L.SetIndexFieldNames(QStringLiteral("SEQ;TPEM"));
        const FieldType tipo = L.FieldByName(seq).DataType();
        const bool chaveInteira = tipo != FieldType::Float && tipo != FieldType::Currency;
        m_politica = titulos ? PoliticaFormula::ArmazemTitulos(chaveInteira) : PoliticaFormula::ArmazemValores();
        if (titulos)
            for (const QString &c : colunas) m_politica.soSomaESubtrai.push_back(soSomaNosTitulos.contains(c));
        m_operandos = FormulaLinha::LeTabela(L, seq, colunas);
        for (L.First(); !L.Eof(); L.Next()) marcas.push_back(L.GetBookmark());
    }

    // The lines of this pass, as its work copy lists them.
    {
        ClientDataSet W;
        W.CloneCursor(m_dados, true);
        const QString filtroW = titulos ? filtro : QStringLiteral("CALCULO<>''");
        if (!filtroW.isEmpty()) {
            W.SetFilter(filtroW);
            W.SetFiltered(true);
        }
        W.SetIndexFieldNames(titulos ? QStringLiteral("SEQ;TPEM") : seq);
        Field &calculo = W.FieldByName(QStringLiteral("CALCULO"));
        Field &tpem = W.FieldByName(QStringLiteral("TPEM"));
        Field &chave = W.FieldByName(seq);
        for (W.First(); !W.Eof(); W.Next()) {
            Linha l;
            l.formula = calculo.AsString();
            if (l.formula.isEmpty() || (tpem.AsString() == QLatin1String("TI")) != titulos) continue;
            l.marca = W.GetBookmark();
            l.chave = chave.AsFloat();
            const auto achada = std::find(marcas.begin(), marcas.end(), l.marca);
            if (achada != marcas.end()) l.operando = int(achada - marcas.begin());
            m_linhas.push_back(std::move(l));
        }
    }

    // What each line reads: for every operand, the first row with that number, when it
    // is a line of this pass.
    std::vector<int> linhaDoOperando(m_operandos.size(), -1);
    for (std::size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].operando >= 0) linhaDoOperando[std::size_t(m_linhas[i].operando)] = int(i);
    for (auto &l : m_linhas) {
        for (double k : FormulaLinha::Operandos(l.formula, m_politica)) {
            const auto o = std::find_if(m_operandos.begin(), m_operandos.end(),
                                        [k](const LinhaFormula &op) { return op.chave == k; });
            if (o == m_operandos.end()) continue;
            const int lida = linhaDoOperando[std::size_t(o - m_operandos.begin())];
            if (lida >= 0) l.le.push_back(lida);
        }
    }
    marcaCirculares();
}

// Strongly connected components (Tarjan): a line is circular when its component holds
// more than one line, or it reads itself.
void PassadaArmazem::marcaCirculares()
{
    const std::size_t n = m_linhas.size();
    std::vector<int> indice(n, -1), menor(n, 0), pilha;
    std::vector<bool> naPilha(n, false);
    int proximo = 0;
    std::function<void(int)> visita = [&](int v) {
        const auto sv = std::size_t(v);
        indice[sv] = menor[sv] = proximo++;
        pilha.push_back(v);
        naPilha[sv] = true;
        for (int w : m_linhas[sv].le) {
            const auto sw = std::size_t(w);
            if (indice[sw] < 0) {
                visita(w);
                menor[sv] = std::min(menor[sv], menor[sw]);
            } else if (naPilha[sw]) {
                menor[sv] = std::min(menor[sv], indice[sw]);
            }
        }
        if (menor[sv] != indice[sv]) return;
        std::vector<int> componente;
        int w = -1;
        do {
            w = pilha.back();
            pilha.pop_back();
            naPilha[std::size_t(w)] = false;
            componente.push_back(w);
        } while (w != v);
        const auto &le = m_linhas[sv].le;
        const bool circular = componente.size() > 1 || std::find(le.begin(), le.end(), v) != le.end();
        for (int c : componente) m_linhas[std::size_t(c)].circular = circular;
    };
    for (std::size_t v = 0; v < n; ++v)
        if (indice[v] < 0) visita(int(v));
}

// Each line after the lines it reads; among lines ready together, the pass's index
// order. A circular line waits for none (it reads the values from before the pass).
std::vector<int> PassadaArmazem::ordem() const
{
    const std::size_t n = m_linhas.size();
    std::vector<int> faltam(n, 0);
    std::vector<std::vector<int>> depois(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (m_linhas[i].circular) continue;
        for (int j : m_linhas[i].le) {
            ++faltam[i];
            depois[std::size_t(j)].push_back(int(i));
        }
    }
    std::priority_queue<int, std::vector<int>, std::greater<int>> prontas;
    for (std::size_t i = 0; i < n; ++i)
        if (faltam[i] == 0) prontas.push(int(i));
    std::vector<int> ordem;
    while (!prontas.empty()) {
        const int i = prontas.top();
        prontas.pop();
        ordem.push_back(i);
        for (int k : depois[std::size_t(i)])
            if (--faltam[std::size_t(k)] == 0) prontas.push(k);
    }
    return ordem;
}

std::vector<double> PassadaArmazem::circulares() const
{
    std::vector<double> chaves;
    for (const auto &l : m_linhas)
        if (l.circular) chaves.push_back(l.chave);
    return chaves;
}

void PassadaArmazem::executa()
{
    const QStringList &nomes = m_nomes;
    const TabelaFormula inicio = m_operandos;  // what circular lines read
    bool mudou = false;
    try {
        for (int i : ordem()) {
            const Linha &l = m_linhas[std::size_t(i)];
            const auto valores = FormulaLinha::Avalia(l.formula, m_colunas, m_politica,
                                                      l.circular ? inicio : m_operandos);
            if (l.operando >= 0) m_operandos[std::size_t(l.operando)].valores = valores;
            m_dados.GotoBookmark(l.marca);
            bool igual = true;
            for (int k = 0; k < m_colunas; ++k) {
                const Field &f = m_dados.FieldByName(nomes[k]);
                igual = igual && !f.IsNull() && f.AsCurrency() == valores[std::size_t(k)];
            }
            if (igual) continue;
            m_dados.Edit();
            for (int k = 0; k < m_colunas; ++k)
                m_dados.FieldByName(nomes[k]).SetAsCurrency(valores[std::size_t(k)]);
            m_dados.Post();
            mudou = true;
        }
    } catch (...) {
        // What was evaluated before the faulty formula is kept.
        if (mudou) m_dados.SaveToFile(m_arquivo);
        throw;
    }
    if (mudou) m_dados.SaveToFile(m_arquivo);
}

void avisaCirculares(const std::vector<double> &chaves)
{
    if (chaves.empty()) return;
    QStringList linhas;
    for (double c : chaves) linhas << QString::number(c, 'g', 15).replace(u'.', u',');
    const QString texto =
        chaves.size() == 1
            ? QStringLiteral(u"Fórmula circular na linha %1.\nEssa linha depende do próprio valor; corrija a fórmula.")
            : QStringLiteral(u"Fórmula circular nas linhas %1.\nEssas linhas dependem do próprio valor; corrija as fórmulas.");
    MensagemDlg(texto.arg(linhas.join(QStringLiteral(", "))), TipoDialogo::Aviso, BotaoOk);
}

}  // namespace

void CAMPOS_CALCULADOS_FORMULA(ClientDataSet &D, int colunas)
{
    CAMPOS_CALCULADOS_FORMULA(D, ColunasValor(colunas));
}

void CAMPOS_CALCULADOS_TITULOS(ClientDataSet &D, int colunas)
{
    CAMPOS_CALCULADOS_TITULOS(D, ColunasValor(colunas));
}

void CAMPOS_CALCULADOS_FORMULA(ClientDataSet &D, const QStringList &colunas, const QStringList &soSomaNosTitulos)
{
    if (D.Active()) D.Close();
    PassadaArmazem valores(D.FileName(), D.Filter(), colunas, soSomaNosTitulos, false);
    valores.executa();
    // The title pass comes next in the same OK: its circular lines join this message,
    // so the user is told once.
    std::vector<double> circulares = valores.circulares();
    const auto titulos = PassadaArmazem(D.FileName(), D.Filter(), colunas, soSomaNosTitulos, true).circulares();
    circulares.insert(circulares.end(), titulos.begin(), titulos.end());
    std::sort(circulares.begin(), circulares.end());
    circulares.erase(std::unique(circulares.begin(), circulares.end()), circulares.end());
    avisaCirculares(circulares);
}

void CAMPOS_CALCULADOS_TITULOS(ClientDataSet &D, const QStringList &colunas, const QStringList &soSomaNosTitulos)
{
    if (D.Active()) D.Close();
    PassadaArmazem(D.FileName(), D.Filter(), colunas, soSomaNosTitulos, true).executa();
}

}  // namespace q582
