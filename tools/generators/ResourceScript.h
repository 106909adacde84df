#pragma once

// The Windows program's resource script, made from the resources the program
// already has as data, so the executable's resources and the tables in res/
// cannot drift apart. The build machine runs it (fretlore-make-resource-script);
// windres compiles what it writes.

#include "framework/ResourceSource.h"
#include "res/VersionRecord.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file the script names, by its name inside the script's folder.
struct ResourceScriptFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct ResourceScript {
    std::string text;                       // the .rc
    std::vector<ResourceScriptFile> files;  // what the .rc names, the manifest among them
};

// What the manifest says of the program itself.
struct ManifestIdentity {
    std::string_view name;          // the assembly name, e.g. the desktop identity
    std::string_view architecture;  // "amd64", "x86", "arm64"
};

// Data that the resource compiler cannot write as the tables give it.
class ResourceScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every resource of `source` (numbers 1 to 65535: dialogs as raw dialog
// resources, their initial data, icon groups, bitmaps, strings), version
// record 1 from `version` and the application manifest. The script names
// its files as `folder`/name. Throws ResourceScriptError.
ResourceScript MakeResourceScript(const afx::ResourceSource& source, const VersionRecord& version,
                                  const ManifestIdentity& identity, std::string_view folder);

// The application manifest (RT_MANIFEST 1) as UTF-8 XML.
std::string ApplicationManifest(const VersionRecord& version, const ManifestIdentity& identity);

// `bytes` as a wide string literal of the script, L"...": read by the display
// rule (UTF-8 when valid, else Windows-1252), anything but printable ASCII
// written as a four-digit \x escape.
std::string WideStringLiteral(std::string_view bytes);

// The files' names in the script's folder.
inline constexpr std::string_view kResourceScriptName = "Fretlore.rc";
inline constexpr std::string_view kManifestFileName = "application.manifest";
