#pragma once
// Hands a saved workbook to the desktop's spreadsheet program. The application uses
// the desktop's file associations; tests install a double so that nothing is launched.

#include <QString>

namespace q582 {

class AbridorPlanilha {
public:
    virtual ~AbridorPlanilha() = default;
    // Starts the program for the file; false when the desktop could not.
    virtual bool abre(const QString &caminho) = 0;

    static AbridorPlanilha &atual();
    // Installs `abridor` (not owned) for the whole process; nullptr restores the desktop's.
    static void instala(AbridorPlanilha *abridor);
};

class AbridorPlanilhaDesktop : public AbridorPlanilha {
public:
    bool abre(const QString &caminho) override;
};

// Asks (Yes/No) whether to open the workbook just saved at `caminho` and, on Yes, opens
// it. A desktop that cannot open it: ErroAplicacao. Returns whether it was opened.
bool OfereceAbrirPlanilha(const QString &caminho);

}  // namespace q582
