#pragma once
// "GERENCIADOR DE RELATÓRIOS" (TFRelatorio): the templates of one report. The list shows
// name, date/time and "Padrão"; selecting one puts its layout on the report and previews
// it. "Incluir", "Alterar" (or a double-click), "Excluir", "Opções" (rename, copy, save
// to a file, load from a file), "Padrão" (the one the report prints with), "Original"
// (none: the designed layout), "Ok", "Sair". Templates supplied with the module are
// protected: never changed, renamed or deleted (a copy of one is not protected).
//
// "Alterar" opens the report designer on a copy of the template; the designer's "Salvar"
// stores it (the later of two users saving one template wins, and is told so).
// The name box, the file dialogs and the way the designer is shown are members, so code
// and tests can put their own; every message goes through the dialog service.

#include "shell/ModelosRelatorio.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace q582 {

class Tdm;
namespace report {
struct Report;
class ReportPreview;
class ReportDesignerWindow;
}

class TFRelatorio : public QDialog {
    Q_OBJECT
public:
    TFRelatorio(Tdm &dm, const QString &formulario, report::Report &relatorio, report::Report &original,
                QWidget *dono = nullptr);
    ~TFRelatorio() override;

    const QString Formulario;
    report::Report &Relatorio;
    report::Report &Rel_Original;

    // ---- Commands ---------------------------------------------------------------------
    void Preenche();               // the list, by name
    void Seleciona(int indice);    // an item: its layout on the report, and the preview
    void Incluir();
    void Alterar();
    void Excluir();
    void Renomear();
    void Copiar();
    void SalvarEmArquivo();
    void CarregarDeArquivo();
    void Padrao();
    void Original();
    void Ok();
    void Zoom(int passo);

    const std::vector<ModeloRelatorio> &Modelos() const { return m_modelos; }
    int Selecionado() const;       // index in Modelos(), -1 when none

    // The name box ("Nome do Relatório", "Gerador de Relatórios"); nullopt when cancelled.
    std::function<std::optional<QString>(const QString &pergunta, const QString &inicial)> pedeNome;
    // File dialogs: the chosen file, or empty when cancelled.
    std::function<QString(const QString &filtro, const QString &sugerido)> escolheArquivoSalvar;
    std::function<QString(const QString &filtro)> escolheArquivoAbrir;
    // Shows the designer (maximised and modal); it saves through its own gravaLayout.
    std::function<void(report::ReportDesignerWindow &)> abreEditor;

    QTreeWidget *ListView1;
    QPushButton *BtnIncluir, *BtnAlterar, *BtnExcluir, *BtnPadrao, *BtnOriginal, *BtnOk, *BtnSair, *btncancelar;
    QToolButton *BtnOpcoes, *BtnZoomMais, *BtnZoomMenos;
    QMenu *MenuOpcoes;
    QStatusBar *StatusBar1;
    // Where the preview stands while none shows: what to do to see one (or to make the
    // first template); the zoom buttons and "Cancelar" show with a preview only.
    QLabel *SemVisualizacao;
    report::ReportPreview *Visualizacao() const { return m_preview; }

private:
    // The name asked until one is given; nullopt when the box was cancelled.
    std::optional<QString> nomeValido(const QString &pergunta, const QString &inicial, bool avisaCancelar);
    const ModeloRelatorio *atual() const;
    bool recusaProtegido(const QString &mensagem) const;
    // No template the default: the report prints its designed layout again.
    void restauraOriginal();
    // Runs a change on the table; a database error goes to the handler and gives false.
    bool grava(const std::function<void()> &mudanca);
    void mostraPreview();
    void limpaPreview();
    // The preview's controls shown with a preview, the placeholder without one.
    void mostraControlesPreview();
    void selecionaCodigo(int codigo);

    ModelosRelatorio m_tabela;
    std::vector<ModeloRelatorio> m_modelos;
    QVBoxLayout *m_areaPreview;
    report::ReportPreview *m_preview = nullptr;
};

}  // namespace q582
