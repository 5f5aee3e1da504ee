#pragma once
// The transparency site's templates and pictures of the demo's table-definition folder
// (TABDEF): the 462 set ("STN462.XML", "462RGF.XML", "462RREO.XML") and the 407 set
// ("STN407.XML", "407RGF.XML", "407RREO.XML"), and the site's pictures. Each template is a
// data packet with the integer column ORDEM and one text column per page, 40 rows:
//
//   site:  STN_INDEX, STN_SOBRE, STN_AJUDA (static), STN_ANOS (the year list: rows 22 to
//          29 are the years ano - 7 to ano), STN_ANO (a year's page: rows 8 and 10 become
//          the links to the year's RGF and RREO menus)
//   RGF:   RGF_MENUP, RGF_SOBRE, RGF_LEGISLACAO, RGF_AJUDA (static), then one annex menu
//          per column from 5 on (RGF_ANX01 .. RGF_ANX07): rows 21 to 23 the
//          quadrimesters, rows 31 and 32 the semesters
//   RREO:  RREO_MENUP, RREO_SOBRE, RREO_LEGISLACAO, RREO_AJUDA (static), then
//          RREO_ANX01 .. RREO_ANX17 from column 5 on: rows 21 to 26 the bimesters
//
// The year-list rows name the years, so the templates are written for one exercise year.

#include <QString>

namespace q582::gerador {

// Writes the templates and pictures into `pastaTabdef`, replacing what is there.
// Throws ErroAplicacao when a file cannot be written.
void EscreveModelosPaginas(const QString &pastaTabdef, int ano);

}  // namespace q582::gerador
