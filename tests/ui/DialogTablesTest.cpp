// The dialogs' data without a window system: the main dialog's message
// table, the two dialog templates and the minimised icon's placement.

#include "chords/ChordCatalogue.h"
#include "chords/ChordLookup.h"
#include "framework/Afx.h"
#include "framework/DialogLayout.h"
#include "framework/WindowStyles.h"
#include "res/ChordListControls.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "support/ProjectVersion.h"
#include "ui/AboutBox.h"
#include "ui/FretloreDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

// Exposes the handler addresses the table is compared against.
class TableOwnerDlg : public CFretloreDlg {
public:
    using CFretloreDlg::ChordListMembers;
    using CFretloreDlg::ControlOf;

    // The chord list a selection-change entry hands its handler.
    static char LetterOf(const MessageEntry& entry)
    {
        return static_cast<const ChordListMembers*>(entry.argument)->letter;
    }

    static const MessageMap* Table()
    {
        static TableOwnerDlg dlg;
        return dlg.CFretloreDlg::GetMessageMap();
    }
};

// The main dialog's own table, in its order, then CDialog's behind it.
TEST(MainDialogTableTest, EntriesInOrder)
{
    const MessageMap* map = TableOwnerDlg::Table();
    struct Expected {
        UINT message;
        UINT code;
        UINT id;
        char letter;  // the list a selection change is for, or 0
    };
    const Expected expected[] = {
        {WM_SYSCOMMAND, 0, 0, 0},
        {WM_PAINT, 0, 0, 0},
        {WM_QUERYDRAGICON, 0, 0, 0},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_A, 'A'},
        {WM_COMMAND, BN_CLICKED, IDC_ABOUT, 0},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_B, 'B'},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_C, 'C'},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_D, 'D'},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_E, 'E'},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_F, 'F'},
        {WM_COMMAND, CBN_SELCHANGE, IDC_LIST_G, 'G'},
        {WM_COMMAND, kShortcutNotification, ID_CHORD_DIAGRAM, 0},
    };
    ASSERT_EQ(map->entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const MessageEntry& entry = map->entries[i];
        EXPECT_EQ(entry.message, expected[i].message) << i;
        if (entry.message == WM_COMMAND) {
            EXPECT_EQ(entry.code, expected[i].code) << i;
            EXPECT_EQ(entry.id, expected[i].id) << i;
        }
        if (expected[i].letter != 0) {
            ASSERT_NE(entry.argument, nullptr) << i;
            EXPECT_EQ(TableOwnerDlg::LetterOf(entry), expected[i].letter) << i;
            EXPECT_EQ(FindChordListControls(expected[i].letter)->list, static_cast<int>(expected[i].id)) << i;
        } else {
            EXPECT_EQ(entry.argument, nullptr) << i;
        }
    }
    ASSERT_NE(map->base, nullptr);
    EXPECT_EQ(map->base(), CDialog::GetThisMessageMap());
}

// Each list's selection change reaches the handler with that list, whatever
// the order of the controls' numbers.
TEST(MainDialogTableTest, EachSelectionChangeFindsItsList)
{
    const MessageMap* map = TableOwnerDlg::Table();
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        const auto listControl = static_cast<WORD>(FindChordListControls(list.letter)->list);
        const MessageEntry* entry = FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(listControl, CBN_SELCHANGE));
        ASSERT_NE(entry, nullptr) << list.letter;
        EXPECT_EQ(TableOwnerDlg::LetterOf(*entry), list.letter);
        // A click on a list is no selection change.
        EXPECT_EQ(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(listControl, BN_CLICKED)), nullptr);
    }
}

// The nine start-up texts go to the tab boxes A to G, then the version and author boxes.
TEST(MainDialogTableTest, StartupTextsGoToTheNineBoxes)
{
    std::vector<int> boxes;
    for (const StartupLookup& lookup : StartupLookups()) {
        boxes.push_back(TableOwnerDlg::ControlOf(lookup.box));
    }
    EXPECT_EQ(boxes, (std::vector<int>{IDC_TAB_A, IDC_TAB_B, IDC_TAB_C, IDC_TAB_D, IDC_TAB_E, IDC_TAB_F,
                                       IDC_TAB_G, IDC_VERSION, IDC_AUTHOR}));
}

// Exit (2) and OK (1) are not the main dialog's own: CDialog handles them.
TEST(MainDialogTableTest, OkAndCancelFallThroughToTheDialogBase)
{
    const MessageMap* map = TableOwnerDlg::Table();
    const MessageMap* base = CDialog::GetThisMessageMap();
    for (int id : {IDOK, IDCANCEL}) {
        const MessageEntry* entry = FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED));
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_GE(entry, base->entries.data()) << id;
        EXPECT_LT(entry, base->entries.data() + base->entries.size()) << id;
    }
    // The About box handles nothing of its own.
    CAboutBox about;
    EXPECT_TRUE(about.GetMessageMap()->entries.empty());
    EXPECT_EQ(about.GetMessageMap()->base(), base);
}

// The minimised icon is centred, rounding half up; a negative half rounds
// toward zero.
TEST(IconOffsetTest, CentresTheIcon)
{
    struct Case {
        int client;
        int icon;
        int offset;
    };
    const Case cases[] = {
        {32, 32, 0},  {31, 32, 0},  {30, 32, 0},   {33, 32, 1},   {34, 32, 1},  {35, 32, 2},
        {29, 32, -1}, {28, 32, -1}, {160, 32, 64}, {161, 32, 65}, {0, 32, -15}, {16, 16, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFretloreDlg::IconOffset(c.client, c.icon), c.offset) << c.client << " " << c.icon;
    }
}

// Dialog 102: 38 controls with their numbers, and the catalogue's lists and
// tab boxes in its rows.
TEST(DialogTemplateTest, MainDialog)
{
    const DialogTemplate& dlg = MainDialogTemplate();
    EXPECT_EQ(FindDialogTemplate(IDD_FRETLORE_DIALOG), &dlg);
    EXPECT_EQ(dlg.caption, "Fretlore");
    EXPECT_EQ(dlg.cx, 182);
    EXPECT_EQ(dlg.cy, 150);
    EXPECT_TRUE(dlg.extended);
    EXPECT_EQ(dlg.style,
              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(dlg.exStyle, WS_EX_APPWINDOW);
    ASSERT_EQ(dlg.items.size(), 38u);
    EXPECT_EQ(dlg.FindItem(IDOK), nullptr);

    std::vector<int> tabStops;
    for (const DialogItemTemplate& item : dlg.items) {
        EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE) << item.id;
        if (item.style & WS_TABSTOP) {
            tabStops.push_back(item.id);
        }
        // Every control a screen reader can land on has a name to say.
        if (item.kind != ControlKind::Static) {
            EXPECT_FALSE(item.accessibleName.empty()) << item.id;
        }
    }
    EXPECT_EQ(tabStops, (std::vector<int>{IDC_LIST_A, IDC_TAB_A, IDC_LIST_B, IDC_TAB_B, IDC_LIST_C, IDC_TAB_C,
                                          IDC_LIST_D, IDC_TAB_D, IDC_LIST_E, IDC_TAB_E, IDC_LIST_F, IDC_TAB_F,
                                          IDC_LIST_G, IDC_TAB_G, IDC_ABOUT, IDCANCEL}));

    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        const DialogItemTemplate* combo = dlg.FindItem(FindChordListControls(list.letter)->list);
        const DialogItemTemplate* tab = dlg.FindItem(FindChordListControls(list.letter)->tabBox);
        ASSERT_NE(combo, nullptr) << list.letter;
        ASSERT_NE(tab, nullptr) << list.letter;
        EXPECT_EQ(combo->kind, ControlKind::ComboBox);
        EXPECT_EQ(combo->style & 0x3, CBS_DROPDOWNLIST);
        EXPECT_EQ(combo->style & CBS_SORT, 0u);
        EXPECT_EQ(tab->kind, ControlKind::Edit);
        EXPECT_EQ(tab->style & (ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                  ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
        EXPECT_EQ(combo->accessibleName, std::string("Chord list ") + list.letter);
        EXPECT_EQ(tab->accessibleName, std::string("Tab ") + list.letter);
        // The list and its tab box share a row; the caption sits beside them.
        EXPECT_LE(std::abs(combo->y - tab->y), 1) << list.letter;
        bool captionFound = false;
        for (const DialogItemTemplate& item : dlg.items) {
            captionFound |= item.text == list.caption && std::abs(item.y - combo->y - 5) <= 1;
        }
        EXPECT_TRUE(captionFound) << list.letter;
    }
    for (int id : {IDC_VERSION, IDC_AUTHOR}) {
        const DialogItemTemplate* box = dlg.FindItem(id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->style, WS_CHILD | WS_VISIBLE | ES_READONLY) << id;
    }
    EXPECT_EQ(dlg.FindItem(IDC_ABOUT)->style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(dlg.FindItem(IDC_ABOUT)->text, "About");
    EXPECT_EQ(dlg.FindItem(IDCANCEL)->text, "Exit");
}

// Dialog 100: banner, version line, thank-you text and OK, the only tab stop.
TEST(DialogTemplateTest, AboutBox)
{
    const DialogTemplate& dlg = AboutDialogTemplate();
    EXPECT_EQ(FindDialogTemplate(IDD_ABOUTBOX), &dlg);
    EXPECT_EQ(dlg.caption, "About this program");
    EXPECT_FALSE(dlg.extended);
    EXPECT_EQ(dlg.style & (WS_VISIBLE | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | DS_CENTER), 0u);
    ASSERT_EQ(dlg.items.size(), 5u);
    const DialogItemTemplate& version = dlg.items[0];
    const std::string versionLine = "Version " + TheProjectVersion().DisplayText() + "\n";
    EXPECT_EQ(version.text.substr(0, versionLine.size()), versionLine);
    EXPECT_EQ(version.style & (SS_CENTER | SS_NOPREFIX), SS_CENTER | SS_NOPREFIX);
    const DialogItemTemplate& ok = dlg.items[1];
    EXPECT_EQ(ok.id, IDOK);
    EXPECT_EQ(ok.style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    const DialogItemTemplate& thanks = dlg.items[3];
    EXPECT_EQ(std::count(thanks.text.begin(), thanks.text.end(), '\n'), 4);
    EXPECT_EQ(thanks.text.substr(0, 35), "Thank you for using this program!\n\n");
    const DialogItemTemplate& banner = dlg.items[4];
    EXPECT_EQ(banner.style & SS_TYPEMASK, SS_BITMAP);
    EXPECT_EQ(banner.imageId, IDB_BANNER);
    int tabStops = 0;
    for (const DialogItemTemplate& item : dlg.items) {
        tabStops += (item.style & WS_TABSTOP) != 0;
        // Centred on the same vertical line, 75 units from the left, apart from the banner.
        if (item.imageId == 0) {
            EXPECT_EQ(item.x * 2 + item.cx, 150) << item.text;
        }
    }
    EXPECT_EQ(tabStops, 1);
}

// Dialog 140: a small tool window with no minimise or maximise box, shown
// by the main window (so not WS_VISIBLE); its controls, tab stops and names.
TEST(DialogTemplateTest, DiagramWindow)
{
    const DialogTemplate& dlg = DiagramDialogTemplate();
    EXPECT_EQ(FindDialogTemplate(IDD_CHORD_DIAGRAM), &dlg);
    EXPECT_EQ(dlg.caption, "Chord Diagram");
    EXPECT_TRUE(dlg.extended);
    EXPECT_EQ(dlg.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(dlg.exStyle, WS_EX_TOOLWINDOW);
    const DialogTemplate& main = MainDialogTemplate();
    EXPECT_EQ(std::tie(dlg.fontName, dlg.pointSize, dlg.weight, dlg.italic, dlg.charset, dlg.language),
              std::tie(main.fontName, main.pointSize, main.weight, main.italic, main.charset, main.language));

    const struct {
        int id;
        ControlKind kind;
        std::uint32_t type;  // SS_TYPEMASK or BS_TYPEMASK bits
        const char* text;
        const char* name;
    } controls[] = {
        {IDC_DIAGRAM, ControlKind::Static, SS_OWNERDRAW, "", "Chord diagram"},
        {IDC_DIAGRAM_NAME, ControlKind::Static, SS_LEFT, "", "Chord name"},
        {IDC_DIAGRAM_NOTES, ControlKind::Static, SS_LEFT, "", "Notes"},
        {IDC_DIAGRAM_TONES, ControlKind::Static, SS_LEFT, "", "Tones"},
        {IDC_LEFT_HANDED, ControlKind::Button, BS_AUTOCHECKBOX, "&Left-handed", "Left-handed"},
        {IDC_PLAY, ControlKind::Button, BS_PUSHBUTTON, "Pla&y", "Play"},
        {IDC_PLAY_REASON, ControlKind::Static, SS_LEFT, "", "Sound"},
        {IDCANCEL, ControlKind::Button, BS_PUSHBUTTON, "Close", "Close"},
        {IDC_TUNING, ControlKind::ComboBox, CBS_DROPDOWNLIST, "", "Tuning"},
        {IDC_CAPO, ControlKind::ComboBox, CBS_DROPDOWNLIST, "", "Capo"},
        {IDC_PREVIOUS, ControlKind::Button, BS_PUSHBUTTON, "&Previous", "Previous"},
        {IDC_VOICING_POSITION, ControlKind::Static, SS_CENTER, "", "Voicing"},
        {IDC_NEXT, ControlKind::Button, BS_PUSHBUTTON, "&Next", "Next"},
        {IDC_SHAPE, ControlKind::Edit, ES_LEFT, "", "Name a shape"},
        {IDC_SHAPE_NAMES, ControlKind::Static, SS_LEFT, "", "Names of the shape"},
    };
    for (const auto& c : controls) {
        const DialogItemTemplate* item = dlg.FindItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->kind, c.kind) << c.id;
        const std::uint32_t typeMask = c.kind == ControlKind::Static     ? SS_TYPEMASK
                                       : c.kind == ControlKind::ComboBox ? 0x3u
                                       : c.kind == ControlKind::Edit     ? 0x3u | ES_READONLY
                                                                         : BS_TYPEMASK;
        EXPECT_EQ(item->style & typeMask, c.type) << c.id;
        EXPECT_EQ(item->text, c.text) << c.id;
        EXPECT_EQ(item->accessibleName, c.name) << c.id;
        EXPECT_EQ(item->style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE) << c.id;
    }
    std::vector<int> tabStops;
    for (const DialogItemTemplate& item : dlg.items) {
        if (item.style & WS_TABSTOP) {
            tabStops.push_back(item.id);
        }
    }
    EXPECT_EQ(tabStops, (std::vector<int>{IDC_TUNING, IDC_CAPO, IDC_DIAGRAM, IDC_PREVIOUS, IDC_NEXT,
                                          IDC_SHAPE, IDC_LEFT_HANDED, IDC_PLAY, IDCANCEL}));
    // Previous and Play answer to letters of their own.
    std::vector<char> mnemonics;
    for (const DialogItemTemplate& item : dlg.items) {
        if (const std::size_t amp = item.text.find('&'); amp != std::string_view::npos) {
            mnemonics.push_back(
                static_cast<char>(std::tolower(static_cast<unsigned char>(item.text[amp + 1]))));
        }
    }
    std::sort(mnemonics.begin(), mnemonics.end());
    EXPECT_EQ(std::adjacent_find(mnemonics.begin(), mnemonics.end()), mnemonics.end());
    EXPECT_EQ(dlg.FindItem(IDOK), nullptr);
    // The diagram is as tall as it is wide, so that it fills its place.
    EXPECT_EQ(dlg.FindItem(IDC_DIAGRAM)->cx, dlg.FindItem(IDC_DIAGRAM)->cy);
    // It is played on: it reports its clicks and, as a tab stop, its keys.
    EXPECT_TRUE(dlg.FindItem(IDC_DIAGRAM)->style & SS_NOTIFY);
}

// Dialogs, strings and control numbers stay apart: each dialog's controls
// number differently from the other dialogs' resources.
// The labels that caption a drop-down list, which the backends stand on the
// list's baseline: the main dialog's "A..." to "G..." each with its own list,
// the diagram window's "Tuning:" and "Capo:" with theirs, and nothing else of
// any template (not "Author:" beside its box, nor an arrow beside a tab box).
TEST(DialogTemplateTest, ListCaptions)
{
    std::vector<std::pair<std::string, int>> found;
    for (const ListCaption& pair : FindListCaptions(MainDialogTemplate())) {
        found.emplace_back(std::string(MainDialogTemplate().items[pair.caption].text),
                           MainDialogTemplate().items[pair.list].id);
    }
    std::vector<std::pair<std::string, int>> expected;
    for (const ChordListControls& controls : kChordListControls) {
        expected.emplace_back(std::string(1, controls.letter) + "...", controls.list);
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(FindListCaptions(AboutDialogTemplate()).empty());
    std::vector<std::pair<std::string, int>> diagramFound;
    for (const ListCaption& pair : FindListCaptions(DiagramDialogTemplate())) {
        diagramFound.emplace_back(std::string(DiagramDialogTemplate().items[pair.caption].text),
                                  DiagramDialogTemplate().items[pair.list].id);
    }
    const std::vector<std::pair<std::string, int>> diagramExpected = {{"Tuning:", IDC_TUNING},
                                                                      {"Capo:", IDC_CAPO}};
    EXPECT_EQ(diagramFound, diagramExpected);

    // A label beside a list on its row is its caption; one above it, beside
    // another control first, or of two lines is not.
    const struct {
        const char* name;
        DialogItemTemplate label;
        std::size_t captions;
    } cases[] = {
        {"beside", {kNoControlNumber, ControlKind::Static, SS_LEFT, 0, 5, 20, 15, 8, "A...", 0, ""}, 1},
        {"right-aligned",
         {kNoControlNumber, ControlKind::Static, SS_RIGHT, 0, 5, 16, 15, 8, "A...", 0, ""},
         1},
        {"above", {kNoControlNumber, ControlKind::Static, SS_LEFT, 0, 5, 2, 15, 8, "A...", 0, ""}, 0},
        {"two lines", {kNoControlNumber, ControlKind::Static, SS_LEFT, 0, 5, 20, 15, 8, "A\nB", 0, ""}, 0},
        {"overlapping the list",
         {kNoControlNumber, ControlKind::Static, SS_LEFT, 0, 5, 20, 25, 8, "A...", 0, ""},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogItemTemplate items[] = {
            c.label,
            {1, ControlKind::ComboBox, CBS_DROPDOWNLIST, 0, 25, 15, 65, 160, "", 0, ""},
        };
        DialogTemplate tmpl;
        tmpl.items = items;
        EXPECT_EQ(FindListCaptions(tmpl).size(), c.captions);
    }
}

TEST(DialogTemplateTest, DiagramNumbersApart)
{
    EXPECT_NE(IDD_CHORD_DIAGRAM, IDD_ABOUTBOX);
    EXPECT_NE(IDD_CHORD_DIAGRAM, IDD_FRETLORE_DIALOG);
    for (int id : {IDS_ABOUTBOX, IDR_MAINFRAME, IDB_BANNER, IDS_CHORDDIAGRAM}) {
        EXPECT_NE(IDD_CHORD_DIAGRAM, id);
    }
    // The string has a block of sixteen of its own.
    EXPECT_NE(IDS_CHORDDIAGRAM / 16, IDS_ABOUTBOX / 16);
    for (const DialogItemTemplate& item : DiagramDialogTemplate().items) {
        if (item.id != kNoControlNumber && item.id != IDCANCEL) {
            EXPECT_EQ(MainDialogTemplate().FindItem(item.id), nullptr) << item.id;
        }
    }
    // A system command is a multiple of 16 below the system's own.
    EXPECT_EQ(IDM_CHORDDIAGRAM % 16, 0u);
    EXPECT_LT(IDM_CHORDDIAGRAM, 0xF000u);
    EXPECT_NE(IDM_CHORDDIAGRAM, IDM_ABOUTBOX);
}

// The string table holds the system menu's two items.
TEST(StringTableTest, TheSystemMenuItems)
{
    EXPECT_EQ(FindStringResource(IDS_ABOUTBOX), "&About Fretlore...");
    EXPECT_EQ(FindStringResource(IDS_CHORDDIAGRAM), "Chord &Diagram\tCtrl+D");
    for (int id : {0, 100, 102, 0xE000}) {
        EXPECT_FALSE(FindStringResource(id).has_value()) << id;
    }
}

// The dialogs and the framework core include no toolkit header: only a
// backend's own folder does. The framework's one question to the operating
// system, where the running program lives, is no toolkit's.
TEST(SeamTest, ToolkitHeadersOnlyInBackends)
{
    namespace fs = std::filesystem;
    const fs::path top = fs::path(FRETLORE_SOURCE_DIR);
    int files = 0;
    for (const char* folder : {"ui", "framework"}) {
        for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
            const fs::path relative = fs::relative(entry.path(), top);
            const bool inBackend =
                *relative.begin() == "framework" && std::distance(relative.begin(), relative.end()) > 2;
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || inBackend || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            ++files;
            const bool asksTheSystem = relative == fs::path("framework") / "ExecutablePath.cpp";
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("#include", 0) != 0) {
                    continue;
                }
                const bool toolkit =
                    line.find("<Q") != std::string::npos || line.find("<qt") != std::string::npos ||
                    (line.find("windows.h") != std::string::npos && !asksTheSystem) ||
                    line.find("/qt/") != std::string::npos || line.find("/win32/") != std::string::npos;
                EXPECT_FALSE(toolkit) << relative.string() << ": " << line;
            }
        }
    }
    EXPECT_GE(files, 20);
}

}  // namespace

// This test program runs without a window system.
std::unique_ptr<WindowBackend> afx::CreatePlatformBackend()
{
    return nullptr;
}
