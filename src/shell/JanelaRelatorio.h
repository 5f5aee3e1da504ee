#pragma once
// The report windows that the print dialogs and the export windows open. Each window
// declares its opening mode `Tag` (0 the interactive run, a window's own value for a
// batch run) and, where the batch opener presets a period, `varMes`.
//
// An opener never keeps the window: it takes the one the application already has under
// that form name or creates it, sets the mode, shows it modally over a background
// window and frees it when it closes.
//
//   AbreJanelaRelatorio("Form01", 0);          // the RREO print dialog
//   AbreJanelaRelatorio("Form01", 1, 2);       // the export window: batch run, 3rd period
//   AbreJanelaRelatorio("Form06", {1, 5, {}, &estado});  // the SIGAP window

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

namespace q582 {

struct EstadoExecucao;

class JanelaRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit JanelaRelatorio(QWidget *pai = nullptr) : QDialog(pai) {}

    int Tag = 0;      // opening mode
    int varMes = -1;  // period index preset by a batch opener; -1 none
};

// What an opener sets on the window before showing it; a mode left empty keeps the
// window's own.
struct PreparoJanela {
    std::optional<int> tag;
    std::optional<int> varMes;
    std::optional<int> combomes;  // item of the window's period box `combomes`
    std::function<void(JanelaRelatorio &)> antesDeMostrar;  // fields of the window's own
    // The SIGAP window's run state: its MODO_SIGAP is True while the window is prepared
    // and shown, and False again once it is closed and freed, however the run ends.
    EstadoExecucao *sigap = nullptr;
};

// Opens the window registered under `nomeForm` (RegistroJanelas) as described above and
// returns its modal result. A form name with no window in this build tells the user so
// and returns 0.
int AbreJanelaRelatorio(const QString &nomeForm, const PreparoJanela &preparo, QWidget *cobre = nullptr);
int AbreJanelaRelatorio(const QString &nomeForm, int tag, int varMes = -1, QWidget *cobre = nullptr);

}  // namespace q582
