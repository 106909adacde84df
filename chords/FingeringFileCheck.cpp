/*
 * Compares the fingerings that an INI document holds with the catalogue's chord lists and collects
 * what is wrong as findings. CheckFingerings runs one ListCheck per list, and all of them append
 * to the same vector, so findings keep catalogue order. Within a list, Run stores a key's value,
 * JudgeKey reads the chord name and the tab and judges them, and JudgeEqualLabel then compares the
 * tab with those of earlier items. That order matters, because Finding and JudgeEqualLabel read
 * maps which the earlier steps fill.
 */
#include "chords/FingeringFileCheck.h"

#include "chords/ChordCatalogue.h"
#include "chords/ChordName.h"
#include "chords/FingeringCheck.h"
#include "chords/TabString.h"
#include "ini/IniDocument.h"

#include <optional>
#include <set>

namespace {

// Checks one list's entries against its letter section.
class ListCheck {
public:
    ListCheck(CIniDocument& ini, const ChordList& list, const EntryLineRecorder* lines,
              std::vector<FingeringFinding>& findings)
        : m_ini(ini), m_list(list), m_lines(lines), m_findings(findings)
    {}

    void Run();

private:
    void JudgeKey(const ChordItem& item);
    void JudgeEqualLabel(std::size_t position);
    FingeringFinding Finding(FingeringFindingKind kind, const std::string& key,
                             const std::string& problem) const;

    CIniDocument& m_ini;
    const ChordList& m_list;
    const EntryLineRecorder* m_lines;
    std::vector<FingeringFinding>& m_findings;
    std::map<std::string, TabString> m_tabs;  // the readable tab of each judged key
    // The value of a key as written. Run fills it before judging, since Finding reads it with
    // at(), which throws for an absent key.
    std::map<std::string, std::string> m_values;
    // Filled only once both the chord name and the tab have been read, so ChordName and Notation
    // findings have empty notes.
    std::map<std::string, std::string> m_notes;
};

void ListCheck::Run()
{
    // A list whose section the document lacks yields no findings.
    const int section = m_ini.FindSection(m_list.letterSection);
    if (section == -1)
        return;
    std::set<std::string> judged;
    for (std::size_t position = 0; position < m_list.items.size(); ++position) {
        const ChordItem& item = m_list.items[position];
        // A key may serve two items of a list, as "G5" does for "G" and "G5". Only its first item
        // is judged, so the same fault is not reported twice.
        if (m_ini.FindEntry(section, item.key) == -1 || !judged.insert(item.key).second)
            continue;
        m_values[item.key] = m_ini.GetEntry(m_list.letterSection, item.key);
        JudgeKey(item);
        JudgeEqualLabel(position);
    }
}

FingeringFinding ListCheck::Finding(FingeringFindingKind kind, const std::string& key,
                                    const std::string& problem) const
{
    FingeringFinding finding;
    finding.kind = kind;
    finding.section = m_list.letterSection;
    finding.key = key;
    finding.line = m_lines != nullptr ? m_lines->LineOf(m_list.letterSection, key) : 0;
    finding.tab = m_values.at(key);
    const auto notes = m_notes.find(key);
    if (notes != m_notes.end())
        finding.notes = notes->second;
    finding.problem = problem;
    return finding;
}

void ListCheck::JudgeKey(const ChordItem& item)
{
    const std::string& label = JudgingLabel(m_list, item);
    ChordToneSet chord;
    std::string error;
    // The name is read before the tab because both NoteNames and Judge need the chord. When it
    // cannot be read, the key gets this one finding and its tab is not looked at.
    if (!ChordNameReader::Read(label, chord, error)) {
        m_findings.push_back(Finding(FingeringFindingKind::ChordName, item.key,
                                     "cannot read the chord name \"" + label + "\": " + error));
        return;
    }
    TabString tab;
    if (!TabString::Read(m_values[item.key], tab, error)) {
        m_findings.push_back(Finding(FingeringFindingKind::Notation, item.key, error));
        return;
    }
    // Stored before the fingering is judged, so a readable but faulty tab still takes part in the
    // comparison of equal labels.
    m_tabs[item.key] = tab;
    m_notes[item.key] = FingeringCheck::NoteNames(chord, tab);
    for (const std::string& problem : FingeringCheck::Judge(chord, tab))
        m_findings.push_back(Finding(FingeringFindingKind::Fingering, item.key, problem));
}

// An item whose label an earlier item of the list bears must not repeat that
// item's fingering: the list would offer the same shape twice.
void ListCheck::JudgeEqualLabel(std::size_t position)
{
    const ChordItem& item = m_list.items[position];
    // No tab is found when JudgeKey stopped early, and there is then nothing to compare.
    const auto tab = m_tabs.find(item.key);
    if (tab == m_tabs.end())
        return;
    for (std::size_t j = 0; j < position; ++j) {
        const ChordItem& earlier = m_list.items[j];
        const auto earlierTab = m_tabs.find(earlier.key);
        // An earlier item with the same key is passed over, since its tab would equal itself. If
        // three keys share a label and a tab, the second and the third each get one finding, both
        // naming the first.
        if (earlier.label == item.label && earlier.key != item.key && earlierTab != m_tabs.end() &&
            earlierTab->second == tab->second) {
            m_findings.push_back(Finding(FingeringFindingKind::SameAsEarlier, item.key,
                                         "same fingering as " + earlier.key + ", but \"" + item.label +
                                             "\" items need different fingerings"));
            return;
        }
    }
}

}  // namespace

// The result refers into `list` or `item`, not to a copy, so it is valid only while they live.
const std::string& JudgingLabel(const ChordList& list, const ChordItem& item)
{
    for (const ChordItem& other : list.items)
        if (other.label == item.key)
            return other.label;
    return item.label;
}

void EntryLineRecorder::OnLine(const IniLineEvent& line)
{
    if (line.kind == IniLineKind::Entry)
        m_lines[{std::string(line.section), std::string(line.name)}] = line.lineNumber;
}

std::size_t EntryLineRecorder::LineOf(const std::string& section, const std::string& entry) const
{
    const auto found = m_lines.find({section, entry});
    return found != m_lines.end() ? found->second : 0;
}

std::vector<FingeringFinding> CheckFingerings(CIniDocument& ini, const ChordCatalogue& catalogue,
                                              const EntryLineRecorder* lines)
{
    std::vector<FingeringFinding> findings;
    // A new ListCheck for each list starts with empty maps, so keys and labels of different lists
    // are never compared.
    for (const ChordList& list : catalogue.Lists())
        ListCheck(ini, list, lines, findings).Run();
    return findings;
}

std::vector<FingeringFinding> CheckFingerings(CIniDocument& ini, const EntryLineRecorder* lines)
{
    return CheckFingerings(ini, ChordCatalogue::Get(), lines);
}

std::string FormatFinding(const FingeringFinding& finding)
{
    std::string text = "[" + finding.section + "] " + finding.key + "=" + finding.tab;
    if (finding.line != 0)
        text += " (line " + std::to_string(finding.line) + ")";
    if (!finding.notes.empty())
        text += ": sounds " + finding.notes;
    return text + ": " + finding.problem;
}
