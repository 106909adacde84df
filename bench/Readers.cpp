/*
 * Puts several settings-file libraries behind one interface, so the benchmarks can treat them
 * alike. Load picks an adapter by Reader value; the adapter loads the file, then compares any
 * probes it was given with what it read. LoadWith passes no probes and so measures a bare load,
 * while CheckReader passes two. Build switches decide which libraries are compiled in, and the
 * Fretlore reader is always present.
 */
#include "Readers.h"

#include "ini/IniDocument.h"

#include <cstring>

#if FRETLORE_BENCH_INIH
#include <ini.h>
#endif
#if FRETLORE_BENCH_INIREADER
#include <INIReader.h>
#endif
#if FRETLORE_BENCH_SIMPLEINI
#define SI_CONVERT_ICU
#include <SimpleIni.h>
#endif
#if FRETLORE_BENCH_GLIB
#include <glib.h>
#endif
#if FRETLORE_BENCH_QT
#include <QSettings>
#include <QString>
#include <QStringList>
#endif

namespace {

// One expected answer: the value that a section and entry must give.
struct Probe {
    std::string section, entry, value;
};

// Like the other adapters, returns false when the file cannot be loaded or a probe does not match.
// With a count of 0 the probes are never touched and may be null. The store is freed on return, so
// a timed call includes that work.
bool FretloreLoad(const std::string& path, const Probe* probes, int count)
{
    CIniDocument ini;
    ini.SetFilePath(path);
    if (!ini.LoadFile())
        return false;
    for (int i = 0; i < count; ++i)
        if (ini.GetEntry(probes[i].section, probes[i].entry) != probes[i].value)
            return false;
    return true;
}

#if FRETLORE_BENCH_INIH
// What MatchProbes needs between calls, handed through inih's user pointer because the parser
// reports entries by callback and stores nothing.
struct InihProbes {
    const Probe* probes;
    int count;
    int matched;
};

// The parsing floor: looks at each entry and keeps none.
int CountNothing(void*, const char*, const char*, const char*)
{
    // Nonzero tells inih to go on; zero would count as an error.
    return 1;
}

// Called once per entry, it compares that entry with every probe and counts the matches. It never
// stops the parse, so InihLoad judges the total afterwards.
int MatchProbes(void* user, const char* section, const char* name, const char* value)
{
    auto* probes = static_cast<InihProbes*>(user);
    for (int i = 0; i < probes->count; ++i) {
        const Probe& probe = probes->probes[i];
        if (probe.section == section && probe.entry == name && probe.value == value)
            ++probes->matched;
    }
    return 1;
}

bool InihLoad(const std::string& path, const Probe* probes, int count)
{
    // A bare load gets the empty callback, so no comparing is included in its time.
    if (count == 0)
        return ini_parse(path.c_str(), CountNothing, nullptr) == 0;
    InihProbes user{probes, count, 0};
    // The total must be exact, which relies on names being unique: a repeated entry with the same
    // value would be counted twice.
    return ini_parse(path.c_str(), MatchProbes, &user) == 0 && user.matched == count;
}
#endif

#if FRETLORE_BENCH_INIREADER
bool InihReaderLoad(const std::string& path, const Probe* probes, int count)
{
    INIReader reader(path);
    if (reader.ParseError() != 0)
        return false;
    // The fallback "\x01" appears in no generated value, so a missing entry cannot pass for a
    // match.
    for (int i = 0; i < count; ++i)
        if (reader.Get(probes[i].section, probes[i].entry, "\x01") != probes[i].value)
            return false;
    return true;
}
#endif

#if FRETLORE_BENCH_SIMPLEINI
bool SimpleIniLoad(const std::string& path, const Probe* probes, int count)
{
    CSimpleIniCaseA ini;
    if (ini.LoadFile(path.c_str()) != SI_OK)
        return false;
    for (int i = 0; i < count; ++i) {
        const char* value = ini.GetValue(probes[i].section.c_str(), probes[i].entry.c_str());
        // A missing entry gives null, which must be ruled out before the string comparison reads
        // through it.
        if (value == nullptr || probes[i].value != value)
            return false;
    }
    return true;
}
#endif

#if FRETLORE_BENCH_GLIB
bool GKeyFileLoad(const std::string& path, const Probe* probes, int count)
{
    GKeyFile* file = g_key_file_new();
    bool ok = g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr);
    // A failed load or mismatch ends the loop through ok instead of returning, so the key file is
    // still freed below.
    for (int i = 0; ok && i < count; ++i) {
        gchar* value =
            g_key_file_get_value(file, probes[i].section.c_str(), probes[i].entry.c_str(), nullptr);
        ok = value != nullptr && probes[i].value == value;
        // The library hands over a newly allocated string for each call, and g_free accepts the
        // null of a missing key.
        g_free(value);
    }
    g_key_file_free(file);
    return ok;
}
#endif

#if FRETLORE_BENCH_QT
bool QtSettingsLoad(const std::string& path, const Probe* probes, int count)
{
    QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
    // QSettings parses a section only when it is first asked for: asking for
    // every key makes it parse the whole file.
    const QStringList keys = settings.allKeys();
    // A file that does not exist is no error to QSettings, so an empty key list is what reveals
    // it.
    if (settings.status() != QSettings::NoError || keys.isEmpty())
        return false;
    for (int i = 0; i < count; ++i) {
        // QSettings addresses an entry as section and name joined by a slash, such as
        // "section0000/entry0000000".
        const QString key = QString::fromStdString(probes[i].section + "/" + probes[i].entry);
        if (settings.value(key).toString().toStdString() != probes[i].value)
            return false;
    }
    return true;
}
#endif

bool Load(Reader reader, const std::string& path, const Probe* probes, int count)
{
    switch (reader) {
    case Reader::Fretlore:
        return FretloreLoad(path, probes, count);
#if FRETLORE_BENCH_INIH
    case Reader::InihParse:
        return InihLoad(path, probes, count);
#endif
#if FRETLORE_BENCH_INIREADER
    case Reader::InihReader:
        return InihReaderLoad(path, probes, count);
#endif
#if FRETLORE_BENCH_SIMPLEINI
    case Reader::SimpleIni:
        return SimpleIniLoad(path, probes, count);
#endif
#if FRETLORE_BENCH_GLIB
    case Reader::GKeyFile:
        return GKeyFileLoad(path, probes, count);
#endif
#if FRETLORE_BENCH_QT
    case Reader::QtSettings:
        return QtSettingsLoad(path, probes, count);
#endif
    // Reached for a reader whose library was not compiled in, which then counts as a failed load.
    default:
        return false;
    }
}

// Indexed by the numeric value of Reader, so the order must follow the enum, and a new reader
// needs its name at the matching place.
const char* const kNames[] = {"fretlore", "inih-parse", "inireader", "simpleini", "gkeyfile", "qsettings"};

}  // namespace

const std::vector<Reader>& AvailableReaders()
{
    // Built once, on the first call. The order here is the order in which benchmarks are
    // registered and readers take turns.
    static const std::vector<Reader> readers = [] {
        std::vector<Reader> list{Reader::Fretlore};
#if FRETLORE_BENCH_INIH
        list.push_back(Reader::InihParse);
#endif
#if FRETLORE_BENCH_INIREADER
        list.push_back(Reader::InihReader);
#endif
#if FRETLORE_BENCH_SIMPLEINI
        list.push_back(Reader::SimpleIni);
#endif
#if FRETLORE_BENCH_GLIB
        list.push_back(Reader::GKeyFile);
#endif
#if FRETLORE_BENCH_QT
        list.push_back(Reader::QtSettings);
#endif
        return list;
    }();
    return readers;
}

const char* ReaderName(Reader reader)
{
    return kNames[static_cast<int>(reader)];
}

// The inverse of ReaderName, used by the child process to turn its argument back into a Reader. It
// also accepts names of readers this build lacks, for which Load then returns false. An unknown
// name leaves the output unchanged.
bool ReaderFromName(const std::string& name, Reader& reader)
{
    for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof kNames[0]); ++i) {
        if (name == kNames[i]) {
            reader = static_cast<Reader>(i);
            return true;
        }
    }
    return false;
}

bool LoadWith(Reader reader, const std::string& path)
{
    return Load(reader, path, nullptr, 0);
}

// Loads the file afresh and looks up both entries, so it costs a whole load and belongs outside
// the timed loop. In a file of one entry the two probes are the same, and each is still checked.
bool CheckReader(Reader reader, const std::string& path, const std::string& firstSection,
                 const std::string& firstEntry, const std::string& firstValue, const std::string& lastSection,
                 const std::string& lastEntry, const std::string& lastValue)
{
    const Probe probes[] = {{firstSection, firstEntry, firstValue}, {lastSection, lastEntry, lastValue}};
    return Load(reader, path, probes, 2);
}
