// A dialog's initial data reaches its controls: every list its items in
// order, each control found once for its run of records.

#include "framework/Afx.h"
#include "framework/Dialog.h"
#include "framework/DialogInit.h"
#include "framework/DialogTemplate.h"
#include "framework/ResourceSource.h"

#include "tests/ui/StubBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace afx;
using namespace std::string_view_literals;

namespace {

// The numbers tie the template, the records and the expectations together, so a number changed in
// one place only would turn a list into a missing control.
constexpr int kDialogId = 300;
constexpr int kFirstList = 1001;
constexpr int kSecondList = 1002;
constexpr int kMissingControl = 1999;  // named by the data, not in the template

DialogItemTemplate List(int id)
{
    DialogItemTemplate item;
    item.id = id;
    item.kind = ControlKind::ComboBox;
    return item;
}

const DialogItemTemplate kItems[] = {List(kFirstList), List(kSecondList)};

DialogTemplate MakeDialog()
{
    DialogTemplate dialog;
    dialog.id = kDialogId;
    dialog.caption = "Lists";
    dialog.items = kItems;
    return dialog;
}
// Built after kItems because objects in one source file are initialised in the order they are
// defined, and the template takes its items from that array.
const DialogTemplate kDialog = MakeDialog();

// A window system of numbered handles that counts how often each control is
// looked up and keeps the items each list was given.
class ListBackend : public StubBackend {
public:
    // A lookup that finds nothing counts too, which is how the test sees the missing control being
    // asked for.
    std::map<int, int> lookups;                     // control number -> GetDlgItem calls
    std::map<int, std::vector<std::string>> items;  // control number -> items added

    void SetDispatcher(MessageDispatcher dispatcher) override { m_dispatch = dispatcher; }
    HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND, const ResourceSource&,
                            LPARAM initParam) override
    {
        // The control numbers have to be in place before WM_INITDIALOG goes out: the lookups made
        // while it is handled search m_ids, and an empty list would make every control look
        // missing. The message is sent straight through m_dispatch, so a dispatcher must have been
        // set first.
        m_ids.clear();
        for (const DialogItemTemplate& item : tmpl.items) {
            m_ids.push_back(item.id);
        }
        m_dispatch(Handle(0), WM_INITDIALOG, 0, initParam);
        return Handle(0);
    }
    // Returns at once, so DoModal comes back without any input once the dialog has been set up.
    int RunModalLoop(HWND) override { return 0; }
    HWND GetDlgItem(HWND, int id) const override
    {
        // The interface makes this method const, so the count is written through a cast; that is
        // sound because the test's backend is not itself a const object.
        ++const_cast<ListBackend*>(this)->lookups[id];
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            if (m_ids[i] == id) {
                return Handle(static_cast<int>(i) + 1);
            }
        }
        return nullptr;
    }
    LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) override
    {
        // Undoes Handle's offset: the dialog gives 0 and the controls 1 upwards, so the first
        // list, handle value 2, gives 1 and reads m_ids[0]. A null handle wraps round to the
        // largest value, and the upper bound turns it away.
        const auto index = reinterpret_cast<std::uintptr_t>(hWnd) - 1;
        if (message == CB_ADDSTRING && index >= 1 && index <= m_ids.size()) {
            items[m_ids[index - 1]].emplace_back(reinterpret_cast<const char*>(lParam));
        }
        return 0;
    }

private:
    // One is added so that the dialog, number 0, does not get a null handle, which GetDlgItem uses
    // for "not found".
    static HWND Handle(int number) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(number) + 1); }

    MessageDispatcher m_dispatch = nullptr;
    std::vector<int> m_ids;
};

class InitialDataResources : public ResourceSource {
public:
    explicit InitialDataResources(std::vector<std::uint8_t> data) : m_data(std::move(data)) {}
    const DialogTemplate* FindDialog(int id) const override { return id == kDialogId ? &kDialog : nullptr; }
    std::span<const std::uint8_t> FindDialogInit(int id) const override
    {
        // The span only views m_data, so this object must outlive the dialog's run.
        return id == kDialogId ? std::span<const std::uint8_t>(m_data) : std::span<const std::uint8_t>();
    }
    std::optional<std::string_view> FindString(int) const override { return std::nullopt; }
    std::span<const std::uint8_t> FindIconGroup(int) const override { return {}; }
    std::span<const std::uint8_t> FindBitmap(int) const override { return {}; }

private:
    std::vector<std::uint8_t> m_data;
};

DlgInitRecord Item(int control, std::string_view text)
{
    DlgInitRecord record;
    record.control = static_cast<WORD>(control);
    record.message = kDlgInitAddString;
    record.text = text;
    return record;
}

// The records are written to bytes, served as the dialog's resource and read back during DoModal;
// the backend's two maps then show what arrived.
TEST(DialogInitialDataTest, EachListGetsItsItemsAndIsFoundOnce)
{
    // Two runs for the first list, parted by the second list's: a control is
    // looked up again only where its run starts again.
    const DlgInitRecord records[] = {
        Item(kFirstList, "C"sv),       Item(kFirstList, "Cm"sv),    Item(kFirstList, "C7"sv),
        Item(kSecondList, "D"sv),      Item(kSecondList, "Dm"sv),   Item(kMissingControl, "E"sv),
        Item(kMissingControl, "Em"sv), Item(kFirstList, "C\xe9"sv),
    };
    const InitialDataResources resources(WriteDlgInit(records));
    const ModuleInstance module{"lists", &resources};
    ListBackend backend;
    AfxWinInit(&module);
    AfxSetBackend(&backend);
    CDialog dialog(kDialogId);
    dialog.DoModal();
    // Detaches the backend before it goes out of scope; its maps can still be read below.
    AfxSetBackend(nullptr);

    EXPECT_EQ(backend.items[kFirstList], (std::vector<std::string>{"C", "Cm", "C7", "C\xe9"}));
    EXPECT_EQ(backend.items[kSecondList], (std::vector<std::string>{"D", "Dm"}));
    // Uses count because indexing the map would itself add an entry for the missing control.
    EXPECT_EQ(backend.items.count(kMissingControl), 0u);
    // The eight records form four runs: first list, second list, missing control, first list
    // again. That gives two lookups for the first list and one for each of the others.
    EXPECT_EQ(backend.lookups[kFirstList], 2);
    EXPECT_EQ(backend.lookups[kSecondList], 1);
    // Two records name this control, so a single lookup shows that a failed search is not repeated
    // within its run.
    EXPECT_EQ(backend.lookups[kMissingControl], 1);
}

}  // namespace
