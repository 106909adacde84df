#pragma once

#include <iosfwd>
#include <string>

class CIniDocument;

// Writes the store to `out` as one JSON document, sections and entries in
// store order, indented by two as nlohmann::json's dump(2) would:
// {"loaded": bool, "lastError": string,
//  "sections": [{"name": string, "entries": [{"name": string, "value": string}]}]}
// Every string is the stored bytes as UTF-8 when they are valid UTF-8, and
// otherwise decoded as Windows-1252, every control character in it (DEL,
// C1 and bidirectional controls included) as a JSON escape. The document is
// written string by string, so it takes no memory beside the store however
// big the file.
void WriteStoreDump(const CIniDocument& ini, bool loaded, std::ostream& out);

// Loads the file at `path` once into a fresh store and writes its dump to
// `out`; returns whether the file was read.
bool DumpFile(const std::string& path, std::ostream& out);
