#pragma once
// The publication text layouts and state MA workbook maps that each annex keeps in its
// folder, found by the window table's name ("RREO XIV", "RGF II"), for the tests that run
// them side by side.
#include "platform/ErroAplicacao.h"
#include "rgf/anexo01/LeiautesAnexo1RGF.h"
#include "rgf/anexo02/LeiautesAnexo2RGF.h"
#include "rgf/anexo03/LeiautesAnexo3RGF.h"
#include "rgf/anexo04/LeiautesAnexo4RGF.h"
#include "rgf/anexo05/LeiautesAnexo5RGF.h"
#include "rgf/anexo07/LeiautesAnexo7RGF.h"
#include "rreo/anexo05/LeiautesAnexo5.h"
#include "rreo/anexo09/LeiautesAnexo9.h"
#include "rreo/anexo10/LeiautesAnexo10.h"
#include "rreo/anexo11/LeiautesAnexo11.h"
#include "rreo/anexo14/LeiautesAnexo14.h"
#include "rreo/anexo16/LeiautesAnexo16.h"
#include "rreo/anexo18/LeiautesAnexo18.h"

namespace q582 {

// The layout of `anexo`; throws ErroAplicacao when no annex has one by that name.
inline const LeiauteTexto &LeiauteTextoDe(QStringView anexo)
{
    for (const LeiauteTexto *l : {&LeiauteTextoAnexo5(), &LeiauteTextoAnexo9(), &LeiauteTextoAnexo10(),
                                  &LeiauteTextoAnexo11(), &LeiauteTextoAnexo14(), &LeiauteTextoAnexo16(),
                                  &LeiauteTextoAnexo1RGF(), &LeiauteTextoAnexo2RGF(), &LeiauteTextoAnexo3RGF(),
                                  &LeiauteTextoAnexo4RGF(), &LeiauteTextoAnexo5RGF()})
        if (l->anexo == anexo) return *l;
    throw ErroAplicacao(QStringLiteral("Anexo sem leiaute de publicação: ") + anexo.toString());
}

// The map of `anexo`; throws ErroAplicacao when no annex has one by that name.
inline const MapaPlanilha &MapaPlanilhaDe(QStringView anexo)
{
    for (const MapaPlanilha *m : {&MapaPlanilhaAnexo5(), &MapaPlanilhaAnexo9(), &MapaPlanilhaAnexo10(),
                                  &MapaPlanilhaAnexo11(), &MapaPlanilhaAnexo14(), &MapaPlanilhaAnexo16(),
                                  &MapaPlanilhaAnexo18(), &MapaPlanilhaAnexo1RGF(), &MapaPlanilhaAnexo2RGF(),
                                  &MapaPlanilhaAnexo3RGF(), &MapaPlanilhaAnexo4RGF(), &MapaPlanilhaAnexo7RGF()})
        if (m->anexo == anexo) return *m;
    throw ErroAplicacao(QStringLiteral("Anexo sem mapa da planilha: ") + anexo.toString());
}

}  // namespace q582
