#pragma once
// XML data packets: the file format of the suite's local data files, the audit court's
// code templates and other programs' publication files.
//
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="SEQ" fieldtype="i4"/>
//     <FIELD attrname="NOCAT" fieldtype="string" WIDTH="60"/>
//     <FIELD attrname="VALOR01" fieldtype="r8" SUBTYPE="Money"/>
//     <FIELD attrname="grupo" fieldtype="nested"><FIELDS>...</FIELDS><PARAMS/></FIELD>
//   </FIELDS><PARAMS/></METADATA><ROWDATA>
//     <ROW SEQ="1" NOCAT="RECEITAS" VALOR01="1234.5"><grupo><ROWgrupo .../></grupo></ROW>
//   </ROWDATA></DATAPACKET>
//
// One attribute per non-NULL value (absent = NULL). Values: integers in decimal; r8 and
// fixed with a point ("1234.5"); boolean TRUE/FALSE; date yyyymmdd; time hh:nn:ssmmm;
// dateTime yyyymmddThh:nn:ssmmm; bin.hex in base64 (Text: Windows-1252 bytes,
// WideText: UTF-16LE). A string.uni field's WIDTH counts bytes, two a character. A nested
// field's rows are children of the parent ROW, inside an element named after the field,
// each row an element "ROW" + field name.
//
// Writing: always this merged form (no change log), characters outside 7-bit ASCII as
// character references (&#231;), so every reader of the format can read it. A text
// with a character XML 1.0 cannot hold at all (NUL and most other control characters,
// U+FFFE, U+FFFF, half a surrogate pair) is written by the rule of the courts' exports
// (TextoXmlValido: U+000B as a line feed, the others as a blank, counted for the run's
// notice); a field name with one is refused, naming the field. Memos go in base64; a memo
// field with a value the reader could take for plain text (see below) is named in the
// level's PARAMS, BASE64_MEMOS="OBS NOTA" (only then: other packets keep their bytes).
// Reading: character references, UTF-8 when declared, Windows-1252 bytes when no
// encoding is declared (UTF-8 is also recognised then, when the bytes are valid UTF-8).
// Also what other writers leave: memo (Text) values as plain text (a memo field is read
// as base64 when BASE64_MEMOS names it or every value of it is base64 of text), empty
// numbers and dates as NULL, numbers ending in a point ("8."), a stray </PARAMS>, the
// hidden link field of a nested table (named by LINK_FIELD in its PARAMS: not a field). A packet
// saved with pending changes (RowState attributes, CHANGE_LOG parameters) comes back as
// its current rows, each update record's fields written over the row it updates (see
// DataPacket.cpp).
//
// Internal to the dataset layer: the module uses ClientDataSet::FileName, LoadFromFile
// and SaveToFile.

#include "platform/dataset/DataStore.h"

#include <QByteArray>
#include <QString>

namespace q582::detail {

// Levels of nested fields a packet may have (the module's own files have two): a file
// nested deeper is refused, naming the level reached, rather than read at the cost of
// the stack.
constexpr int MaxNestedDepth = 32;

// `source` names the file (or buffer) in error messages. Throws DataSetError (Packet).
NestedStore readDataPacket(const QByteArray &bytes, const QString &source);
// Throws DataSetError (Conversion) for a value or field name no packet can hold.
QByteArray writeDataPacket(const DataStore &store);

// Throws DataSetError (File: missing or unreadable; Packet: bad content).
NestedStore readDataPacketFile(const QString &fileName);

// The existing file whose name matches `fileName` without regard to case (in the same
// folder), or `fileName` itself when it exists or nothing matches.
QString resolveFileName(const QString &fileName);

}  // namespace q582::detail
