#pragma once

#include <nlohmann/json.hpp>

#include <string>

class CIniDocument;

// The store as one JSON document, sections and entries in store order:
// {"loaded": bool, "lastError": string,
//  "sections": [{"name": string, "entries": [{"name": string, "value": string}]}]}
// Every string is the stored bytes as UTF-8 when they are valid UTF-8, and
// otherwise decoded as Windows-1252.
nlohmann::ordered_json DumpStore(const CIniDocument& ini, bool loaded);

// Loads the file at `path` once into a fresh store and returns its dump.
nlohmann::ordered_json DumpFile(const std::string& path);
