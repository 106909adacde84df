/*
 * Turns a resource source, a version record and a manifest identity into the text of a Windows
 * resource script and the contents of the files which that text names. MakeResourceScript runs one
 * ScriptWriter through its sections in turn; each appends to the same script, and Take hands it
 * over at the end. Nothing is written to disk here: the text names files by folder and name, while
 * the file list holds bare names, so the caller must store them in that same folder. Text that has
 * to be plain ASCII and is not, or a version field the script cannot express, ends in a
 * ResourceScriptError and no script.
 */
#include "tools/generators/ResourceScript.h"

#include "framework/DialogResourceBytes.h"

#include <cstdio>
#include <span>

namespace {

// Resource numbers are 16 bits; 0 names nothing.
constexpr int kFirstNumber = 1;
// The loops up to this number must count in int: a 16-bit counter would wrap from 65535 to 0 and
// never end.
constexpr int kLastNumber = 0xFFFF;

// Type numbers the compiler does not spell for a raw resource.
constexpr int kDialogType = 5;
constexpr int kDialogInitType = 240;
constexpr int kManifestType = 24;
// Windows looks for the manifest of an executable under number 1 when it starts the program.
constexpr int kApplicationManifest = 1;
constexpr int kVersionResource = 1;

// What the compiler writes into every fixed part itself.
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructureVersion = 0x00010000;

// Lower-case digits without the 0x, which callers add. The count is a minimum, not a limit: Hex(9,
// 2) gives "09", while Hex(0x40004, 1) gives "40004" in full.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// Copies the bytes, so the finished script does not depend on the source staying alive.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    // Each char is converted modulo 256, so a byte above 0x7F keeps its value even where char is
    // signed.
    return {text.begin(), text.end()};
}

bool IsPlainAscii(std::string_view text)
{
    for (char c : text) {
        // Bytes from 0x80 up fail on either kind of char: signed ones are negative and below 0x20,
        // unsigned ones are above 0x7E. Quotes and backslashes are refused because PlainLiteral
        // copies the text without escaping. Empty text passes.
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

// A narrow literal for what must stay ASCII: file names, version keys, block names.
std::string PlainLiteral(std::string_view text, std::string_view what)
{
    if (!IsPlainAscii(text)) {
        throw ResourceScriptError(std::string(what) + " \"" + std::string(text) +
                                  "\" must be printable ASCII without quotes or backslashes");
    }
    return "\"" + std::string(text) + "\"";
}

// The compiler's LANGUAGE statement: primary and sub-language of a language number.
std::string LanguageStatement(std::uint16_t language)
{
    // The low 10 bits are the primary language and the upper 6 the sub-language: 0x0409 gives
    // "LANGUAGE 0x09, 0x01".
    return "LANGUAGE 0x" + Hex(language & 0x3FFu, 2) + ", 0x" + Hex(language >> 10, 2) + "\n";
}

std::string VersionQuadText(const VersionQuad& quad, std::string_view separator)
{
    std::string text;
    for (std::uint16_t part : {quad.major, quad.minor, quad.build, quad.revision}) {
        if (!text.empty()) {
            text += separator;
        }
        text += std::to_string(part);
    }
    return text;
}

std::string XmlEscaped(std::string_view text)
{
    std::string out;
    // One pass over the input, so the ampersand of an entity just written is not escaped again.
    // Apostrophes may stay, because the manifest puts these values in double-quoted attributes or
    // element text.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Collects the script section by section, and the order of the calls is the order in the text. The
// source is held by reference and must outlive the writer.
class ScriptWriter {
public:
    ScriptWriter(const afx::ResourceSource& source, std::uint16_t language, std::string_view folder)
        : m_source(source), m_language(language), m_folder(folder)
    {
        m_script.text = "// Made at build time by fretlore-make-resource-script from the program's tables\n"
                        "// in res/; edit those, not this file.\n";
    }

    void Dialogs()
    {
        // The source can only be asked number by number here, so the whole range is tried. Going
        // upwards also gives the same order in the script for the same source.
        for (int id = kFirstNumber; id <= kLastNumber; ++id) {
            if (const afx::DialogTemplate* tmpl = m_source.FindDialog(id)) {
                // The raw form keeps the very bytes the backend builds its windows from.
                const std::uint16_t language = tmpl->language != 0 ? tmpl->language : m_language;
                // A template whose language is 0 takes the script's language. The initial data
                // below is filed under the same language, so the two stay together.
                Raw(id, kDialogType, language, "dialog-" + std::to_string(id) + ".bin",
                    afx::DialogResourceBytes(*tmpl),
                    std::string(tmpl->extended ? "extended" : "classic") + " dialog template");
                // Asked for only when the number has a template, so initial data without a dialog
                // is left out.
                const std::span<const std::uint8_t> init = m_source.FindDialogInit(id);
                if (!init.empty()) {
                    Raw(id, kDialogInitType, language, "dlginit-" + std::to_string(id) + ".bin", Bytes(init),
                        "the dialog's initial data");
                }
            }
        }
    }

    void IconGroupsAndBitmaps()
    {
        // An icon and a bitmap may share a number: resources are told apart by type as well, and
        // the file names differ in prefix and extension.
        for (int id = kFirstNumber; id <= kLastNumber; ++id) {
            const std::span<const std::uint8_t> icon = m_source.FindIconGroup(id);
            if (!icon.empty()) {
                // ICON and BITMAP make the compiler parse the file, unlike the raw dialog data, so
                // the source must supply complete .ico and .bmp contents.
                Statement(id, "ICON", m_language, "icon-" + std::to_string(id) + ".ico", Bytes(icon));
            }
            const std::span<const std::uint8_t> bitmap = m_source.FindBitmap(id);
            if (!bitmap.empty()) {
                Statement(id, "BITMAP", m_language, "bitmap-" + std::to_string(id) + ".bmp", Bytes(bitmap));
            }
        }
    }

    void Strings()
    {
        std::string entries;
        for (int id = kFirstNumber; id <= kLastNumber; ++id) {
            // Tests whether the string exists, not whether it has text: an empty string that is
            // present still gets its entry.
            if (const auto text = m_source.FindString(id)) {
                entries += "    " + std::to_string(id) + ", " + WideStringLiteral(*text) + "\n";
            }
        }
        // The entries are gathered first so that a source without strings yields no STRINGTABLE at
        // all, rather than an empty block.
        if (entries.empty()) {
            return;
        }
        m_script.text += "\n" + LanguageStatement(m_language) + "STRINGTABLE\nBEGIN\n" + entries + "END\n";
    }

    void Version(const VersionRecord& version)
    {
        // Comes before the first append, so a refused record leaves no half-written version block.
        RefuseWhatTheCompilerWritesItself(version);
        std::string& out = m_script.text;
        out += "\n" + LanguageStatement(m_language);
        out += std::to_string(kVersionResource) + " VERSIONINFO\n";
        out += "FILEVERSION " + VersionQuadText(version.fileVersion, ",") + "\n";
        out += "PRODUCTVERSION " + VersionQuadText(version.productVersion, ",") + "\n";
        out += "FILEFLAGSMASK 0x" + Hex(version.fileFlagsMask, 1) + "\n";
        out += "FILEFLAGS 0x" + Hex(version.fileFlags, 1) + "\n";
        out += "FILEOS 0x" + Hex(version.fileOperatingSystem, 1) + "\n";
        out += "FILETYPE 0x" + Hex(version.fileType, 1) + "\n";
        out += "FILESUBTYPE 0x" + Hex(version.fileSubtype, 1) + "\n";
        out += "BEGIN\n";
        out += "    BLOCK \"StringFileInfo\"\n    BEGIN\n";
        out += "        BLOCK " + PlainLiteral(version.stringBlockName, "The string block's name") + "\n";
        out += "        BEGIN\n";
        for (const VersionString& entry : version.strings) {
            // Keys must be plain ASCII and throw otherwise; values go through the wide literal and
            // may hold other characters.
            out += "            VALUE " + PlainLiteral(entry.key, "The version key") + ", " +
                   WideStringLiteral(entry.value) + "\n";
        }
        out += "        END\n    END\n";
        out += "    BLOCK \"VarFileInfo\"\n    BEGIN\n";
        // By Windows convention the string block's name repeats this pair as eight hex digits:
        // "040904b0" belongs to language 0x0409 and code page 1200, which is 0x04b0. Change the
        // record's block name and these two fields together, or readers that follow the
        // translation will not find the strings.
        out += "        VALUE \"Translation\", 0x" + Hex(version.translationLanguage, 4) + ", " +
               std::to_string(version.translationCodePage) + "\n";
        out += "    END\nEND\n";
    }

    void Manifest(const VersionRecord& version, const ManifestIdentity& identity)
    {
        // Stored under its type number, so the compiler copies the XML byte for byte.
        Raw(kApplicationManifest, kManifestType, m_language, std::string(kManifestFileName),
            Bytes(ApplicationManifest(version, identity)), "the application manifest");
    }

    // Moves the script out, so call it once and after the last section.
    ResourceScript Take() { return std::move(m_script); }

private:
    static void RefuseWhatTheCompilerWritesItself(const VersionRecord& version)
    {
        // The script has no statement for these fields. Throwing keeps a differing value in the
        // record from being dropped without notice.
        if (version.signature != kFixedSignature || version.structureVersion != kFixedStructureVersion) {
            throw ResourceScriptError("The version record's signature and structure version must be "
                                      "0xFEEF04BD and 0x00010000: the resource compiler writes those itself");
        }
        if (version.fileDate != 0) {
            throw ResourceScriptError("The version record's file date must be 0: the resource compiler "
                                      "has no statement for it");
        }
    }

    // Writes a resource whose type is given as a number, which the compiler stores as it finds it.
    // The description lands in a one-line comment of the script and must not contain a line break.
    void Raw(int id, int type, std::uint16_t language, const std::string& name,
             std::vector<std::uint8_t> bytes, std::string_view what)
    {
        m_script.text += "\n// " + std::string(what) + "\n" + LanguageStatement(language);
        m_script.text += std::to_string(id) + " " + std::to_string(type) + " " + FileLiteral(name) + "\n";
        m_script.files.push_back({name, std::move(bytes)});
    }

    // Like Raw, but with a type keyword, so the compiler interprets the file's contents.
    void Statement(int id, std::string_view keyword, std::uint16_t language, const std::string& name,
                   std::vector<std::uint8_t> bytes)
    {
        m_script.text += "\n" + LanguageStatement(language);
        m_script.text += std::to_string(id) + " " + std::string(keyword) + " " + FileLiteral(name) + "\n";
        m_script.files.push_back({name, std::move(bytes)});
    }

    std::string FileLiteral(const std::string& name) const
    {
        // Joined with a forward slash, as a backslash would be refused: folder "C:/out" and
        // "icon-1.ico" give "C:/out/icon-1.ico". The check covers the folder as well, so one with
        // a non-ASCII character throws. An empty folder leaves the bare name.
        return PlainLiteral(m_folder.empty() ? name : m_folder + "/" + name, "The file name");
    }

    const afx::ResourceSource& m_source;
    std::uint16_t m_language;
    std::string m_folder;
    ResourceScript m_script;
};

}  // namespace

std::string WideStringLiteral(std::string_view bytes)
{
    std::string literal = "L\"";
    // Works on UTF-16 units, so a character outside the basic plane becomes two escapes, one for
    // each surrogate. The units a, quote and U+00E9 give L"a""\x00e9", with the quote doubled as
    // the resource compiler expects. A backslash is written as \x005c, so it cannot start an
    // escape by accident.
    for (char16_t unit : afx::DisplayUtf16(bytes)) {
        if (unit == u'"') {
            literal += "\"\"";
        } else if (unit >= 0x20 && unit <= 0x7E && unit != u'\\') {
            literal += static_cast<char>(unit);
        } else {
            // Four digits always: the compiler reads at most four, so a hex
            // digit that follows is not taken into the escape.
            literal += "\\x" + Hex(unit, 4);
        }
    }
    return literal + "\"";
}

std::string ApplicationManifest(const VersionRecord& version, const ManifestIdentity& identity)
{
    std::string description;
    // The loop does not stop at a match, so the last FileDescription wins; without one the
    // description element stays empty.
    for (const VersionString& entry : version.strings) {
        if (entry.key == "FileDescription") {
            description = std::string(entry.value);
        }
    }
    // The program's texts are bytes that it converts to UTF-16 itself and
    // shows through the wide functions, so it asks for no activeCodePage:
    // the ANSI code page stays the system's, as the data files expect.
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name=")" +
           XmlEscaped(identity.name) + R"(" version=")" + VersionQuadText(version.fileVersion, ".") +
           R"(" processorArchitecture=")" + XmlEscaped(identity.architecture) + R"("/>
  <description>)" +
           XmlEscaped(description) + R"(</description>
  <!-- Version 6 of the common controls: the visual styles of the running system. -->
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
  <!-- Runs with the user's own rights: no elevation prompt, no file or registry virtualisation. -->
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <!-- Tested on every Windows from Vista to 10 and 11, so none of them applies its compatibility shims. -->
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/><!-- Vista -->
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/><!-- 7 -->
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/><!-- 8 -->
      <supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/><!-- 8.1 -->
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/><!-- 10 and 11 -->
    </application>
  </compatibility>
  <!-- Drawn at each monitor's own resolution, never stretched by the system:
       per-monitor v2 from Windows 10 1703, per-monitor before it. -->
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
    </windowsSettings>
  </application>
</assembly>
)";
}

ResourceScript MakeResourceScript(const afx::ResourceSource& source, const VersionRecord& version,
                                  const ManifestIdentity& identity, std::string_view folder)
{
    // The program has one language, the one its version record names.
    ScriptWriter writer(source, version.translationLanguage, folder);
    // The order only decides how the script reads. An exception from any of these calls discards
    // the writer along with what it has gathered.
    writer.Dialogs();
    writer.IconGroupsAndBitmaps();
    writer.Strings();
    writer.Version(version);
    writer.Manifest(version, identity);
    return writer.Take();
}
