// The built Fretlore.EXE in a program folder of its own, driven from outside
// through USER32 as a user would: reading what its windows show, picking
// chords, opening and closing the About box, ending it.

#include "DataFileEntries.h"
#include "MainWindowControls.h"
#include "ProgramUnderTest.h"
#include "WindowTexts.h"

#include "chords/ChordCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The dialog's other control numbers and commands (the lists' and boxes' are
// in MainWindowControls.h).
constexpr int kAboutButton = 1016;
constexpr UINT kAboutCommand = 0x10;
constexpr UINT kDiagramCommand = 0x30;
// The diagram window's chord name, notes and left-handed box.
constexpr int kDiagramName = 1031;
constexpr int kDiagramNotes = 1032;
constexpr int kLeftHandedBox = 1034;
constexpr int kPlayButton = 1035;
constexpr int kPlayReason = 1043;

const wchar_t* const kMissingFileText =
    L"Ini not found!\nPlease make sure the file chords.ini is\nin the same directory as this program.";

fs::path SourceFile(const std::string& relative)
{
    return fs::path(FRETLORE_SOURCE_DIR) / relative;
}
fs::path BundledDataFile()
{
    return SourceFile("data/chords.ini");
}
fs::path Fixture(const std::string& name)
{
    return fs::path(FRETLORE_TEST_DATA_DIR) / "fixtures" / name;
}
fs::path UiFixture(const std::string& name)
{
    return SourceFile("tests/ui/fixtures/" + name);
}

const ChordList& CatalogueList(char letter)
{
    return *ChordCatalogue::Get().FindByLetter(letter);
}

// The nine boxes in the order A to G, version, author.
std::vector<std::wstring> BoxTexts(HWND main)
{
    std::vector<std::wstring> texts;
    for (const ListControls& controls : kLists) {
        texts.push_back(ControlText(main, controls.tabBox));
    }
    texts.push_back(ControlText(main, kVersionBox));
    texts.push_back(ControlText(main, kAuthorBox));
    return texts;
}

// What the nine boxes show with this data file when each list shows the item
// that `pick` chooses from it: its tab, then the version and the author.
std::vector<std::wstring> ExpectedBoxTexts(const DataFileEntries& entries,
                                           const std::function<const ChordItem&(const ChordList&)>& pick)
{
    std::vector<std::wstring> texts;
    for (const ListControls& controls : kLists) {
        const ChordList& list = CatalogueList(controls.letter);
        texts.push_back(Shown(entries.Value(list.letterSection, pick(list).key)));
    }
    texts.push_back(Shown(entries.Value("Version", "Iniver")));
    texts.push_back(Shown(entries.Value("Version", "Author")));
    return texts;
}

// At start-up: the first chord of each list.
std::vector<std::wstring> StartTexts(const DataFileEntries& entries)
{
    return ExpectedBoxTexts(entries,
                            [](const ChordList& list) -> const ChordItem& { return list.items.front(); });
}

std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

int CurrentPosition(HWND list)
{
    return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
}

// Waits until control `id` shows `expected`; returns what it shows then, so a
// failure says what was there instead.
std::wstring WaitForText(HWND dialog, int id, const std::wstring& expected)
{
    std::wstring text;
    PollUntil([&] { return (text = ControlText(dialog, id)) == expected; });
    return text;
}

// The key a user presses, posted to the control that has the focus.
void PressKey(HWND control, WPARAM key)
{
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(control, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageW(control, WM_KEYUP, key, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
}

// A pick the way the list itself reports one: the selection, then the
// selection-change notification to the dialog.
void SelectAndNotify(HWND main, const ListControls& controls, int position)
{
    const HWND list = GetDlgItem(main, controls.list);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(main, WM_COMMAND, MAKEWPARAM(controls.list, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list), SMTO_ABORTIFHUNG,
                        static_cast<UINT>(kDeadline.count()), &ignored);
}

HWND FocusOf(DWORD threadId)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

// Ends the program with the Exit command and checks that it ends, with
// status 0, having written nothing into its folder.
void ExitAndCheck(const ProgramUnderTest& program, HWND main, const std::vector<std::wstring>& folderBefore)
{
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD status = 1;
    ASSERT_TRUE(program.WaitForExit(status)) << "the program did not end on the Exit command";
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(program.FolderContents(), folderBefore);
}

// --- Start-up, with each kind of data file and program folder ---

struct StartCase {
    const char* name;
    const wchar_t* folder;
    const wchar_t* program;
    std::optional<fs::path> dataFile;  // none: the folder has no chords.ini
    const wchar_t* messageCaption;     // null: no message box is expected
};

void PrintTo(const StartCase& startCase, std::ostream* out)
{
    *out << startCase.name;
}

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, ShowsTheDataFileOrSaysItIsMissing)
{
    const StartCase& param = GetParam();
    ProgramUnderTest program(param.folder, param.program);
    if (param.dataFile) {
        program.AddDataFile(*param.dataFile);
    }
    const std::vector<std::wstring> folderBefore = program.FolderContents();
    const DataFileEntries entries(param.dataFile.value_or(fs::path()));
    program.Start();

    if (param.messageCaption != nullptr) {
        const HWND box = program.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << "no missing-file message box";
        EXPECT_EQ(WindowText(box), param.messageCaption);
        EXPECT_EQ(ControlText(box, 0xFFFF), kMissingFileText);
        EXPECT_EQ(ButtonTexts(box), std::vector<std::wstring>{L"OK"});
        const HWND owner = GetWindow(box, GW_OWNER);
        EXPECT_EQ(WindowText(owner), L"Fretlore");
        EXPECT_NE(GetDlgItem(owner, kLists[0].list), nullptr) << "the box's owner is not the main window";
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }

    const HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "the main window did not come up";
    // Shown at once, before the user acts: a file's texts, or nine empty boxes.
    EXPECT_EQ(BoxTexts(main), StartTexts(entries));
    for (const ListControls& controls : kLists) {
        EXPECT_EQ(CurrentPosition(GetDlgItem(main, controls.list)), 0) << "list " << controls.letter;
    }
    for (HWND dialog : program.Dialogs()) {
        EXPECT_FALSE(dialog != main && IsWindowVisible(dialog)) << "a further window: " << WindowText(dialog);
    }

    // One pick in every list: the second item's tab, or an empty box when the
    // file lacks it; the version and author boxes keep their texts.
    std::vector<std::wstring> expected = StartTexts(entries);
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        const ChordList& list = CatalogueList(kLists[i].letter);
        SelectAndNotify(main, kLists[i], 1);
        expected[i] = Shown(entries.Value(list.letterSection, list.items[1].key));
        EXPECT_EQ(WaitForText(main, kLists[i].tabBox, expected[i]), expected[i])
            << "list " << kLists[i].letter;
    }
    EXPECT_EQ(BoxTexts(main), expected);

    ExitAndCheck(program, main, folderBefore);
}

const StartCase kStartCases[] = {
    {"BundledDataFile", L"Fretlore", L"Fretlore.EXE", BundledDataFile(), nullptr},
    {"CompleteFixture", L"Fretlore", L"Fretlore.EXE", UiFixture("complete.ini"), nullptr},
    {"EmptyDataFile", L"Fretlore", L"Fretlore.EXE", UiFixture("empty.ini"), nullptr},
    {"Utf8Texts", L"Fretlore", L"Fretlore.EXE", Fixture("utf8.ini"), nullptr},
    {"Windows1252Texts", L"Fretlore", L"Fretlore.EXE", Fixture("cp1252.ini"), nullptr},
    {"NoDataFile", L"Fretlore", L"Fretlore.EXE", std::nullopt, L"Fretlore"},
    {"RenamedNoDataFile", L"Fretlore", L"Akkorde.exe", std::nullopt, L"Akkorde"},
    {"CyrillicNameNoDataFile", L"Fretlore", L"\u0410\u043a\u043a\u043e\u0440\u0434\u044b.exe", std::nullopt,
     L"\u0410\u043a\u043a\u043e\u0440\u0434\u044b"},
    {"FolderOutsideTheAnsiCodePage", L"Akkorde \u2013 \u00dcbung", L"Fretlore.EXE", UiFixture("complete.ini"),
     nullptr},
    {"CyrillicFolder", L"\u0410\u043a\u043a\u043e\u0440\u0434\u044b", L"Fretlore.EXE",
     UiFixture("complete.ini"), nullptr},
};

INSTANTIATE_TEST_SUITE_P(Win32Program, StartUp, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& run) { return run.param.name; });

// --- Picking chords ---

class RunningProgram : public ::testing::Test {
protected:
    // Starts the program with `dataFile` and waits for its main window.
    void StartWith(const fs::path& dataFile)
    {
        m_program.AddDataFile(dataFile);
        m_folderBefore = m_program.FolderContents();
        m_program.Start();
        m_main = m_program.WaitForMainWindow();
        ASSERT_NE(m_main, nullptr) << "the main window did not come up";
    }
    void TearDown() override
    {
        if (m_main != nullptr && !HasFailure()) {
            ExitAndCheck(m_program, m_main, m_folderBefore);
        }
    }

    ProgramUnderTest m_program{L"Fretlore", L"Fretlore.EXE"};
    std::vector<std::wstring> m_folderBefore;
    HWND m_main = nullptr;
};

// Every chord of every list, reached with the Down key as a user would, shows
// the bundled file's tab for its chord key.
TEST_F(RunningProgram, EveryChordPickedWithTheKeyboardShowsItsTab)
{
    const DataFileEntries entries(BundledDataFile());
    ASSERT_GT(entries.Count(), 0u);
    StartWith(BundledDataFile());
    // The focus starts in list A, the first tab stop.
    EXPECT_EQ(FocusOf(m_program.ThreadId()), GetDlgItem(m_main, kLists[0].list));

    for (const ListControls& controls : kLists) {
        const ChordList& catalogue = CatalogueList(controls.letter);
        const HWND list = GetDlgItem(m_main, controls.list);
        std::vector<std::wstring> labels;
        for (const ChordItem& item : catalogue.items) {
            labels.push_back(Widen(item.label));
        }
        ASSERT_EQ(ListItems(list), labels) << "list " << controls.letter;
        for (int position = 1; position < catalogue.Count(); ++position) {
            PressKey(list, VK_DOWN);
            const std::wstring expected =
                Shown(entries.Value(catalogue.letterSection, catalogue.items[position].key));
            // The list's position moves inside the same key press that writes the box.
            ASSERT_TRUE(PollUntil([&] { return CurrentPosition(list) == position; }))
                << "list " << controls.letter << " stayed at " << CurrentPosition(list) << ", not "
                << position;
            ASSERT_EQ(ControlText(m_main, controls.tabBox), expected)
                << "list " << controls.letter << ", position " << position << ", key "
                << catalogue.items[position].key;
        }
    }
    // The last picks stay; the version and author boxes are untouched.
    EXPECT_EQ(BoxTexts(m_main), ExpectedBoxTexts(entries, [](const ChordList& list) -> const ChordItem& {
                  return list.items.back();
              }));
}

struct Pick {
    char letter;
    int position;
    const wchar_t* shown;  // what complete.ini makes the tab box show
};

// In order, in one run with tests/ui/fixtures/complete.ini.
const Pick kPicks[] = {
    {'D', 10, L"2x0232"},  // the third "D/F#": key "D/F#2"
    {'G', 5, L"3x0033"},   // the sixth "G": key "G5"
    {'G', 23, L"3x0033"},  // the first "G5": the same key
    {'A', 1, L"577655"},   // the second "A": key "A1"
    {'A', 2, L""},         // no entry "A2": the tab goes
    {'B', -1, L"Error!"},  // no selection
    {'B', 0, L"x24442"},   // a valid pick replaces "Error!"
    {'C', -1, L"Error!"}, {'C', 1, L""},
};

const ListControls& ControlsOf(char letter)
{
    return *std::find_if(std::begin(kLists), std::end(kLists),
                         [letter](const ListControls& controls) { return controls.letter == letter; });
}

TEST_F(RunningProgram, PicksShowTheirTabOrErrorAndTouchNoOtherBox)
{
    StartWith(UiFixture("complete.ini"));
    std::vector<std::wstring> expected = BoxTexts(m_main);
    ASSERT_EQ(expected[0], L"x02220");
    for (const Pick& pick : kPicks) {
        const ListControls& controls = ControlsOf(pick.letter);
        SelectAndNotify(m_main, controls, pick.position);
        const auto index = static_cast<std::size_t>(&controls - kLists);
        expected[index] = pick.shown;
        EXPECT_EQ(WaitForText(m_main, controls.tabBox, pick.shown), pick.shown)
            << "list " << pick.letter << ", position " << pick.position;
        EXPECT_EQ(BoxTexts(m_main), expected)
            << "after list " << pick.letter << ", position " << pick.position;
    }
}

// --- The About box and the system menu ---

struct AboutWay {
    const char* name;
    std::function<void(HWND main)> open;
    std::function<void(HWND about)> close;
};

TEST_F(RunningProgram, AboutBoxRunsOverADisabledOwnerAndGivesItBack)
{
    StartWith(UiFixture("complete.ini"));
    const auto systemCommand = [](UINT command) {
        return [command](HWND main) { PostMessageW(main, WM_SYSCOMMAND, command, 0); };
    };
    const auto pressOk = [](HWND about) {
        PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(about, IDOK)));
    };
    const auto pressEscape = [](HWND about) { PressKey(GetDlgItem(about, IDOK), VK_ESCAPE); };
    const AboutWay ways[] = {
        {"system command 0x10, OK", systemCommand(kAboutCommand), pressOk},
        {"system command 0x1F, Escape", systemCommand(0x1F), pressEscape},
        {"About button, Escape",
         [](HWND main) {
             PostMessageW(main, WM_COMMAND, MAKEWPARAM(kAboutButton, BN_CLICKED),
                          reinterpret_cast<LPARAM>(GetDlgItem(main, kAboutButton)));
         },
         pressEscape},
        {"Enter in list A, OK", [](HWND main) { PressKey(GetDlgItem(main, kLists[0].list), VK_RETURN); },
         pressOk},
    };
    std::vector<std::wstring> firstTexts;
    for (const AboutWay& way : ways) {
        SCOPED_TRACE(way.name);
        way.open(m_main);
        const HWND about = m_program.WaitForAboutBox();
        ASSERT_NE(about, nullptr) << "no About box";
        EXPECT_EQ(GetWindow(about, GW_OWNER), m_main);
        EXPECT_FALSE(IsWindowEnabled(m_main));
        const std::vector<std::wstring> texts = ChildTexts(about);
        if (firstTexts.empty()) {
            firstTexts = texts;
        }
        EXPECT_EQ(texts, firstTexts) << "the box shows something else when reopened";
        way.close(about);
        EXPECT_TRUE(PollUntil([&] { return !IsWindow(about) && IsWindowEnabled(m_main); }))
            << "the About box stayed, or left its owner disabled";
    }
    const auto startsWith = [&](const std::wstring& start) {
        return std::any_of(firstTexts.begin(), firstTexts.end(),
                           [&](const std::wstring& text) { return text.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(startsWith(L"Version 1.0\n"));
    EXPECT_TRUE(startsWith(L"Thank you for using this program!\n\n"));
    EXPECT_TRUE(startsWith(L"OK"));

    // 0x20 is not the program's command: handled at once, no box.
    DWORD_PTR ignored = 0;
    EXPECT_NE(SendMessageTimeoutW(m_main, WM_SYSCOMMAND, 0x20, 0, SMTO_ABORTIFHUNG,
                                  static_cast<UINT>(kDeadline.count()), &ignored),
              0);
    for (HWND dialog : m_program.Dialogs()) {
        EXPECT_NE(WindowText(dialog), L"About this program");
    }
}

// --- The chord diagram window ---

// Its system command brings up the diagram window beside the main window,
// owned by it, with the focus left in list A; picks in any list show there;
// Escape closes it and the program ends as ever.
TEST_F(RunningProgram, DiagramWindowFollowsPicksAndLeavesTheFocus)
{
    StartWith(UiFixture("complete.ini"));
    const HWND listA = GetDlgItem(m_main, kLists[0].list);
    ASSERT_TRUE(PollUntil([&] { return FocusOf(m_program.ThreadId()) == listA; }));
    PostMessageW(m_main, WM_SYSCOMMAND, kDiagramCommand, 0);
    const HWND diagram = m_program.WaitForDialog(
        [](HWND hWnd) { return IsWindowVisible(hWnd) && WindowText(hWnd) == L"Chord Diagram"; });
    ASSERT_NE(diagram, nullptr) << "the diagram window did not come up";
    EXPECT_EQ(GetWindow(diagram, GW_OWNER), m_main);
    EXPECT_EQ(ControlText(diagram, kDiagramName), L"A");
    EXPECT_EQ(ControlText(diagram, kDiagramNotes), L"A E A C# E");
    EXPECT_EQ(FocusOf(m_program.ThreadId()), listA) << "the diagram window took the focus";
    // Beside the main window, not over it.
    RECT mainFrame{};
    RECT diagramFrame{};
    GetWindowRect(m_main, &mainFrame);
    GetWindowRect(diagram, &diagramFrame);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &mainFrame, &diagramFrame));

    const struct {
        char letter;
        int position;
        const wchar_t* name;
        const wchar_t* notes;
    } picks[] = {
        {'C', 0, L"C", L"C E G C E"}, {'G', 5, L"G", L"G D G D G"}, {'D', 10, L"D/F#", L"F# D A D F#"}};
    for (const auto& pick : picks) {
        SelectAndNotify(m_main, ControlsOf(pick.letter), pick.position);
        EXPECT_EQ(WaitForText(diagram, kDiagramName, pick.name), pick.name) << pick.letter;
        EXPECT_EQ(ControlText(diagram, kDiagramNotes), pick.notes) << pick.letter;
    }

    PressKey(GetDlgItem(diagram, kLeftHandedBox), VK_ESCAPE);
    EXPECT_TRUE(PollUntil([&] { return !IsWindowVisible(diagram); })) << "Escape left the diagram window up";
    EXPECT_TRUE(IsWindowVisible(m_main));
}

// --- Libraries planted beside the program ---

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The system folder, with a closing backslash, in lower case.
std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    std::wstring lower(folder, length);
    CharLowerW(lower.data());
    return lower + L"\\";
}

std::wstring Lower(std::wstring text)
{
    CharLowerW(text.data());
    return text;
}

// A winmm.dll beside the program, where Windows' standard search order looks
// first for a DLL that is no Known DLL (Wine too, told to prefer a native
// copy of winmm wherever it finds one): its code never runs, from the start
// to playing a chord; the system folder's copy plays instead, and the common
// controls are still the side-by-side version 6 that the manifest asks for.
TEST(PlantedLibrary, WinmmBesideTheProgramNeverRuns)
{
    if (UnderWine()) {
        // Wine takes its own winmm unless told otherwise, and takes the
        // telling from its start only (tools/wine-session.sh).
        wchar_t overrides[256] = {};
        GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, 256);
        ASSERT_NE(std::wstring(overrides).find(L"winmm=n"), std::wstring::npos)
            << "run under Wine with WINEDLLOVERRIDES=winmm=n,b, or this case proves nothing";
    }
    ProgramUnderTest program(L"Fretlore", L"Fretlore.EXE");
    program.AddDataFile(UiFixture("complete.ini"));
    program.AddFile(FRETLORE_PLANTED_WINMM);
    const std::vector<std::wstring> folderBefore = program.FolderContents();
    ASSERT_NE(std::find(folderBefore.begin(), folderBefore.end(), L"winmm.dll"), folderBefore.end());
    program.Start();
    const HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "the main window did not come up";

    // The diagram window asks for a sound device, and its Play button plays
    // where there is one.
    PostMessageW(main, WM_SYSCOMMAND, kDiagramCommand, 0);
    const HWND diagram = program.WaitForDialog(
        [](HWND hWnd) { return IsWindowVisible(hWnd) && WindowText(hWnd) == L"Chord Diagram"; });
    ASSERT_NE(diagram, nullptr) << "the diagram window did not come up";
    std::wstring winmm;
    EXPECT_TRUE(PollUntil([&] { return !(winmm = program.ModulePath(L"winmm.dll")).empty(); }))
        << "the program never loaded winmm.dll";
    const HWND play = GetDlgItem(diagram, kPlayButton);
    ASSERT_NE(play, nullptr);
    // The answer comes from a thread of the program's: Play on, or a reason.
    EXPECT_TRUE(PollUntil([&] {
        return IsWindowEnabled(play) || !WindowText(GetDlgItem(diagram, kPlayReason)).empty();
    })) << "the diagram window never learned whether sound plays";
    if (IsWindowEnabled(play)) {
        // Sent, not posted: it returns once the click has been handled.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(diagram, WM_COMMAND, MAKEWPARAM(kPlayButton, BN_CLICKED),
                            reinterpret_cast<LPARAM>(play), SMTO_ABORTIFHUNG,
                            static_cast<UINT>(kDeadline.count()), &ignored);
    }

    EXPECT_EQ(Lower(winmm).rfind(SystemFolder(), 0), 0u) << "winmm.dll came from " << winmm;
    const std::wstring controls = Lower(program.ModulePath(L"comctl32.dll"));
    EXPECT_NE(controls.find(L"\\winsxs\\"), std::wstring::npos) << "comctl32.dll came from " << controls;
    EXPECT_NE(controls.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::wstring::npos)
        << "comctl32.dll came from " << controls;
    EXPECT_FALSE(fs::exists(program.Folder() / L"planted-winmm-ran")) << "the planted winmm.dll ran";
    ExitAndCheck(program, main, folderBefore);
}

TEST_F(RunningProgram, SystemMenuEndsWithTheAboutItem)
{
    StartWith(UiFixture("complete.ini"));
    const HMENU menu = GetSystemMenu(m_main, FALSE);
    if (menu == nullptr && UnderWine()) {
        // Wine keeps a window's menus inside its own process, so another
        // process's GetSystemMenu gives null there; on Windows it gives the
        // menu. The About command itself is checked in the About box case.
        GTEST_SKIP() << "Wine: another process's system menu cannot be read";
    }
    ASSERT_NE(menu, nullptr) << "no system menu";
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(count - 3), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, count - 2), kDiagramCommand);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), kAboutCommand);
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&About Fretlore...");
}

}  // namespace
