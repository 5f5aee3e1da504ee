#pragma once
// The window of the consolidated accounting tables, "FrmImprime109P". It is never
// shown: the main window's "ANEXO 101" creates it, clicks its only button `btncalcula`
// ("Calcular") and frees it. The click does the whole job: it asks "Deseja recalcular?"
// when the stores of an earlier run exist, computes the stores behind a wait box
// (Calculo109P), loads the seven tables and previews the report (RelatorioAnexo109P).
// Any failure removes the wait box, restores the cursor, shows no preview and goes to
// the application's error handler; the stores of the earlier run stay as they were.

#include "sigap/RelatorioAnexo109P.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace q582 {

class Tdm;

class TFrmImprime109P : public QWidget {
public:
    explicit TFrmImprime109P(Tdm &dm, QWidget *parent = nullptr);

    void btncalculaClick();

    // The preview; tests replace it (the report is ready when it is called).
    std::function<void(report::Report &)> Visualiza;

    QLabel *lblTitulo = nullptr;
    QPushButton *btncalcula = nullptr;
    RelatorioAnexo109P relatorio;

private:
    CabecalhoAnexo109P cabecalho();

    Tdm &m_dm;
};

}  // namespace q582
