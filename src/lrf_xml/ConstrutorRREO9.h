#pragma once
// RREO annex IX of the MS court's bimonthly file (unpaid commitments carried over from
// earlier years). No window leaves its data: the builder computes the annex from the
// exercise's database in one statement, keeps it as "ANX9_MS.XML" in the data folder
// (annex XVIII reads it too) and then walks the court's template over that file.

#include "lrf_xml/UDmMs.h"
#include "platform/db/Connection.h"

#include <functional>

namespace q582 {

class ClientDataSet;

// The annex's rows (ORDEM 1 to 26, ten amounts each) up to the last day of bimester
// `bimestre` of the exercise, into `CDSANX9` (created anew). Throws on a database error.
void CalculaAnexo9(db::Connection &conexao, int bimestre, ClientDataSet &CDSANX9);

// `conexao` gives the exercise's connection when the builder runs. A failed computation
// or save shows the "Erro" box and leaves the annex out; "ANX9_MS.XML" stays as it was.
ConstrutorLrf XML_RREO_ANX9(std::function<db::Connection &()> conexao);

}  // namespace q582
