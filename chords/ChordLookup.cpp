/*
 * Turns fixed start-up lookups, or a chord list and a drop-down position, into section and key
 * pairs and reads their texts from the ini document. FillAtStartup sets the path and loads before
 * it reads an entry. TabTextForPosition loads nothing itself, so the document it gets must have
 * been loaded already.
 */
#include "chords/ChordLookup.h"

#include "ini/IniDocument.h"

const std::vector<StartupLookup>& StartupLookups()
{
    // Built on the first call and then kept, so the returned reference stays valid. items.front()
    // requires every catalogue list to hold an item.
    static const std::vector<StartupLookup> lookups = [] {
        std::vector<StartupLookup> result;
        // Case 1 of every list is the bare letter, so these use the catalogue
        // directly: the lists have no current item yet at start-up.
        for (const ChordList& list : ChordCatalogue::Get().Lists())
            result.push_back({list.letterSection, list.items.front().key, StartupBox::TabOf(list.letter)});
        result.push_back({kVersionSection, kVersionEntry, StartupBox::Version()});
        result.push_back({kVersionSection, kAuthorEntry, StartupBox::Author()});
        return result;
    }();
    return lookups;
}

StartupFill FillAtStartup(CIniDocument& ini, const std::string& dataFilePath)
{
    StartupFill fill;
    ini.SetFilePath(dataFilePath);
    fill.loaded = ini.LoadFile();
    if (!fill.loaded)
        return fill;
    for (const StartupLookup& lookup : StartupLookups())
        fill.boxes.push_back({lookup.box, ini.GetEntry(lookup.section, lookup.entry)});
    return fill;
}

std::string TabTextForPosition(CIniDocument& ini, const ChordList& list, int position)
{
    const ChordItem* item = list.ItemAtPosition(position);
    if (item == nullptr)
        return kPositionErrorText;
    return ini.GetEntry(list.letterSection, item->key);
}
