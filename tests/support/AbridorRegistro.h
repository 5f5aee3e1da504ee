#pragma once
// Records the workbooks the code under test hands to the desktop's spreadsheet program
// instead of launching anything; installed for its lifetime.

#include "platform/planilha/AbridorPlanilha.h"

#include <QStringList>

namespace q582::teste {

class AbridorRegistro : public AbridorPlanilha {
public:
    AbridorRegistro() { AbridorPlanilha::instala(this); }
    ~AbridorRegistro() override { AbridorPlanilha::instala(nullptr); }
    AbridorRegistro(const AbridorRegistro &) = delete;
    AbridorRegistro &operator=(const AbridorRegistro &) = delete;
    bool abre(const QString &caminho) override
    {
        abertos << caminho;
        return true;
    }
    QStringList abertos;
};

}  // namespace q582::teste
