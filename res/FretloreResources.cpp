/*
 * Answers the framework's lookups by number, from one shared object that holds no data of its own.
 * A number it does not know gives null, an empty span or no string, depending on the lookup.
 */
#include "res/FretloreResources.h"

#include "chords/ChordCatalogue.h"
#include "res/DialogTemplates.h"
#include "res/ListInitialData.h"
#include "res/ResourceData.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <vector>

// Built on the first call; later calls return the same object.
const FretloreResources& FretloreResources::Get()
{
    static const FretloreResources resources;
    return resources;
}

const DialogTemplate* FretloreResources::FindDialog(int id) const
{
    return FindDialogTemplate(id);
}

std::span<const std::uint8_t> FretloreResources::FindDialogInit(int id) const
{
    // The other dialogs have no lists to fill from here.
    if (id != IDD_FRETLORE_DIALOG) {
        return {};
    }
    // The chord lists' items, in the catalogue's order.
    static const std::vector<std::uint8_t> data = BuildListInitialData(ChordCatalogue::Get());
    // The span points into the static vector, so it stays valid after the return.
    return data;
}

std::optional<std::string_view> FretloreResources::FindString(int id) const
{
    return FindStringResource(id);
}

std::span<const std::uint8_t> FretloreResources::FindIconGroup(int id) const
{
    return id == IDR_MAINFRAME ? IconGroup128File() : std::span<const std::uint8_t>();
}

std::span<const std::uint8_t> FretloreResources::FindBitmap(int id) const
{
    return id == IDB_BANNER ? Banner131File() : std::span<const std::uint8_t>();
}
