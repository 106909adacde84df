// The dialog framework's core without a window system: message tables and
// their routing, the dialog's initial data, text decoding.

#include "framework/Afx.h"
#include "framework/DialogInit.h"
#include "framework/MessageMap.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "text/DisplayText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// A window whose handlers write down what reached them.
class RecordingBase : public CWnd {
public:
    std::vector<std::string> calls;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap()
    {
        static const MessageEntry entries[] = {
            OnMessage<&RecordingBase::OnBasePaint>(WM_PAINT),
            OnMessage<&RecordingBase::OnBaseClose>(WM_CLOSE),
            OnCommand<&RecordingBase::OnBaseCancel>(BN_CLICKED, IDCANCEL),
        };
        static const MessageMap map{&CWnd::GetThisMessageMap, entries};
        return &map;
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        calls.push_back("default " + std::to_string(message) + " " + std::to_string(wParam));
        return -7;
    }

    void OnBasePaint() { calls.push_back("base paint"); }
    void OnBaseClose() { calls.push_back("base close"); }
    void OnBaseCancel() { calls.push_back("base cancel"); }
};

struct Letter {
    char value;
};

// The arguments a table hands out live as long as the table.
const Letter kLetterX{'X'};
const Letter kLetterY{'Y'};

// The controls the recording window's table names, and one it does not.
constexpr WORD kListX = 1003;
constexpr WORD kListY = 1002;
constexpr WORD kGoButton = 1016;
constexpr WORD kUnlistedList = 1004;

class RecordingDerived : public RecordingBase {
public:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            OnMessage<&RecordingDerived::OnSysCommand>(WM_SYSCOMMAND),
            OnMessage<&RecordingDerived::OnPaint>(WM_PAINT),
            OnMessage<&RecordingDerived::OnQueryDragIcon>(WM_QUERYDRAGICON),
            OnCommand<&RecordingDerived::OnPick>(CBN_SELCHANGE, kListX, kLetterX),
            OnCommand<&RecordingDerived::OnPick>(CBN_SELCHANGE, kListY, kLetterY),
            OnCommand<&RecordingDerived::OnGo>(BN_CLICKED, kGoButton),
            // Never reached: the first matching entry wins.
            OnMessage<&RecordingDerived::OnSecondPaint>(WM_PAINT),
        };
        static const MessageMap map{&RecordingBase::GetThisMessageMap, entries};
        return &map;
    }

    void OnSysCommand(UINT id, LPARAM lParam)
    {
        calls.push_back("syscommand " + std::to_string(id) + " " + std::to_string(lParam));
        if (id == 0xF060) {
            Default();
        }
    }
    void OnPaint()
    {
        calls.push_back("paint");
        // A handler that sends a message of its own still gets its own default.
        SendMessage(WM_QUERYDRAGICON);
        Default();
    }
    void OnSecondPaint() { calls.push_back("second paint"); }
    HCURSOR OnQueryDragIcon()
    {
        calls.push_back("drag icon");
        return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x1234));
    }
    void OnPick(const Letter& letter) { calls.push_back(std::string("pick ") + letter.value); }
    void OnGo() { calls.push_back("go"); }
};

// The derived table is searched before the base's, entries in their order.
TEST(MessageTableTest, DerivedEntriesComeFirstAndTheFirstMatchWins)
{
    RecordingDerived wnd;
    wnd.SendMessage(WM_PAINT);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"paint", "drag icon", "default 15 0"}));
}

// What the derived table lacks reaches the base class's table, then the default.
TEST(MessageTableTest, BaseTableAndDefaultHandleTheRest)
{
    RecordingDerived wnd;
    wnd.SendMessage(WM_CLOSE);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(wnd.SendMessage(WM_SETICON, 1, 0), -7);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"base close", "base cancel", "default 128 1"}));
}

// A notification goes to the entry with its code and its control number only.
TEST(MessageTableTest, CommandsMatchCodeAndControl)
{
    struct Case {
        WORD id;
        WORD code;
        std::string expected;
    };
    const Case cases[] = {
        {kListX, CBN_SELCHANGE, "pick X"},
        {kListY, CBN_SELCHANGE, "pick Y"},
        {kGoButton, BN_CLICKED, "go"},
        {kGoButton, CBN_SELCHANGE, "default 273 " + std::to_string(MAKEWPARAM(kGoButton, CBN_SELCHANGE))},
        {kListX, BN_CLICKED, "default 273 " + std::to_string(MAKEWPARAM(kListX, BN_CLICKED))},
        {kUnlistedList, CBN_SELCHANGE,
         "default 273 " + std::to_string(MAKEWPARAM(kUnlistedList, CBN_SELCHANGE))},
    };
    for (const Case& c : cases) {
        RecordingDerived wnd;
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code));
        ASSERT_EQ(wnd.calls.size(), 1u) << c.id;
        EXPECT_EQ(wnd.calls[0], c.expected) << c.id;
    }
}

// Handlers get the message's parameters and give back their result.
TEST(MessageTableTest, HandlersGetParametersAndReturnResults)
{
    RecordingDerived wnd;
    wnd.SendMessage(WM_SYSCOMMAND, 0x0013, 99);
    EXPECT_EQ(wnd.SendMessage(WM_QUERYDRAGICON), 0x1234);
    // Default() inside a handler is the default of the handler's own message.
    wnd.SendMessage(WM_SYSCOMMAND, 0xF060, 5);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"syscommand 19 99", "drag icon", "syscommand 61536 5",
                                                   "default 274 61536"}));
}

// FindMessageEntry walks the chain and reports a miss as null.
TEST(MessageTableTest, FindMessageEntryWalksTheChain)
{
    RecordingDerived wnd;
    const MessageMap* map = wnd.GetMessageMap();
    const MessageEntry* close = FindMessageEntry(map, WM_CLOSE, 0);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close, &RecordingBase::GetThisMessageMap()->entries[1]);
    EXPECT_EQ(FindMessageEntry(map, WM_SETTEXT, 0), nullptr);
    EXPECT_EQ(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(kListY, CBN_SELCHANGE))->argument, &kLetterY);
}

// A window whose table takes clicks and keys from two owner-drawn controls.
constexpr UINT kBoard = 1201;
constexpr UINT kOtherBoard = 1202;

class NotifiedWnd : public CWnd {
public:
    std::vector<std::string> calls;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            OnNotify<&NotifiedWnd::OnBoardClick>(NM_CLICK, kBoard),
            OnNotify<&NotifiedWnd::OnBoardKey>(NM_KEYDOWN, kBoard),
            OnNotify<&NotifiedWnd::OnOtherClick>(NM_CLICK, kOtherBoard),
        };
        static const MessageMap map{&CWnd::GetThisMessageMap, entries};
        return &map;
    }

    LRESULT DefWindowProc(UINT message, WPARAM, LPARAM) override
    {
        calls.push_back("default " + std::to_string(message));
        return 0;
    }

    void OnBoardClick(const NMMOUSE& click)
    {
        calls.push_back("click " + std::to_string(click.pt.x) + "," + std::to_string(click.pt.y));
    }
    BOOL OnBoardKey(const NMKEY& key)
    {
        calls.push_back("key " + std::to_string(key.nVKey));
        return TRUE;
    }
    void OnOtherClick(const NMHDR& header) { calls.push_back("other " + std::to_string(header.idFrom)); }
};

// WM_NOTIFY goes to the entry of its header's code and control, whatever
// the first parameter says, with the structure the control sent; the rest
// gets the default handling.
TEST(MessageTableTest, NotificationsMatchTheirHeadersCodeAndControl)
{
    struct Case {
        UINT code;
        UINT id;
        std::string expected;
    };
    const Case cases[] = {
        {NM_CLICK, kBoard, "click 17,-3"},     {NM_KEYDOWN, kBoard, "key 39"},
        {NM_CLICK, kOtherBoard, "other 1202"}, {NM_KEYDOWN, kOtherBoard, "default 78"},
        {NM_CLICK, 1203, "default 78"},        {0u - 3u, kBoard, "default 78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        NotifiedWnd wnd;
        NMMOUSE click;
        click.hdr = {nullptr, c.id, c.code};
        click.pt = {17, -3};
        NMKEY key;
        key.hdr = click.hdr;
        key.nVKey = VK_RIGHT;
        const LPARAM lParam =
            c.code == NM_KEYDOWN ? reinterpret_cast<LPARAM>(&key) : reinterpret_cast<LPARAM>(&click);
        // The first parameter is the control's number; only the header counts.
        wnd.SendMessage(WM_NOTIFY, kOtherBoard, lParam);
        EXPECT_EQ(wnd.calls, std::vector<std::string>{c.expected});
    }
}

// A handler's answer is the message's result, and a notification without
// its structure reaches no handler.
TEST(MessageTableTest, NotificationHandlersAnswerAndNeedTheirStructure)
{
    NotifiedWnd wnd;
    NMKEY key;
    key.hdr = {nullptr, kBoard, NM_KEYDOWN};
    key.nVKey = VK_SPACE;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, kBoard, reinterpret_cast<LPARAM>(&key)), TRUE);
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, kBoard, 0), 0);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"key 32", "default 78"}));
    EXPECT_EQ(FindMessageEntry(wnd.GetMessageMap(), WM_NOTIFY, kBoard), nullptr);
}

// A window without a backend answers everything with the default's nothing.
TEST(WndTest, UnboundWindowIsHarmless)
{
    CComboBox list;
    EXPECT_EQ(list.GetCurSel(), 0);
    list.SetWindowText("x");
    EXPECT_EQ(list.GetWindowText(), "");
    EXPECT_FALSE(list.IsIconic());
    EXPECT_EQ(list.GetSystemMenu(FALSE), nullptr);
}

std::vector<std::uint8_t> Record(std::uint16_t control, std::uint16_t message, const std::string& textWithNul,
                                 std::uint32_t length)
{
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(control & 0xFF), static_cast<std::uint8_t>(control >> 8),
        static_cast<std::uint8_t>(message & 0xFF), static_cast<std::uint8_t>(message >> 8)};
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    bytes.insert(bytes.end(), textWithNul.begin(), textWithNul.end());
    return bytes;
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const std::vector<std::uint8_t> kEnd = {0, 0};

// "control message text": a record as the cases below spell it.
std::string Describe(const DlgInitRecord& record)
{
    return std::to_string(record.control) + " " + std::to_string(record.message) + " " +
           std::string(record.text);
}

struct DlgInitCase {
    const char* name;
    std::vector<std::uint8_t> data;
    bool wellFormed;
    std::vector<std::string> read;  // "control message text" of each record read
};

// Records are read in order; a fault stops the data where it lies.
TEST(DialogInitTest, RecordsAreReadInOrderUntilTheEndOrAFault)
{
    using namespace std::string_literals;
    const DlgInitCase cases[] = {
        {"empty list", kEnd, true, {}},
        {"one item", Join({Record(1003, 0x0403, "A\0"s, 2), kEnd}), true, {"1003 1027 A"}},
        {"two items",
         Join({Record(1003, 0x0403, "A\0"s, 2), Record(1002, 0x0403, "B7\0"s, 3), kEnd}),
         true,
         {"1003 1027 A", "1002 1027 B7"}},
        {"unknown message read as it is",
         Join({Record(1003, 0x0999, "x\0"s, 2), Record(1003, 0x0403, "A\0"s, 2), kEnd}),
         true,
         {"1003 2457 x", "1003 1027 A"}},
        {"no closing zero", Record(1003, 0x0403, "A\0"s, 2), false, {"1003 1027 A"}},
        {"nothing at all", {}, false, {}},
        {"length past the end", Join({Record(1003, 0x0403, "A\0"s, 9), kEnd}), false, {}},
        {"length 2^32 - 1", Join({Record(1003, 0x0403, "A\0"s, 0xFFFFFFFF), kEnd}), false, {}},
        {"length zero", Join({Record(1003, 0x0403, ""s, 0), kEnd}), false, {}},
        {"NUL inside the text", Join({Record(1003, 0x0403, "A\0B\0"s, 4), kEnd}), false, {}},
        {"NUL first in the text", Join({Record(1003, 0x0403, "\0B\0"s, 3), kEnd}), false, {}},
        {"text without NUL", Join({Record(1003, 0x0403, "AB"s, 2), kEnd}), false, {}},
        {"record cut short", {0xEB, 0x03, 0x03}, false, {}},
    };
    for (const DlgInitCase& c : cases) {
        std::vector<std::string> read;
        const bool wellFormed = ForEachDlgInitRecord(
            c.data, [&](const DlgInitRecord& record) { read.push_back(Describe(record)); });
        EXPECT_EQ(wellFormed, c.wellFormed) << c.name;
        EXPECT_EQ(read, c.read) << c.name;
    }
}

// Data cut short anywhere, at an odd size too, is refused after the whole
// records before the cut, and nothing past its end is read: each piece lies
// in a block of its exact size (the sanitizer build stops at a byte beyond).
TEST(DialogInitTest, DataCutShortAnywhereIsRefusedWithinItsBytes)
{
    using namespace std::string_literals;
    const std::vector<std::uint8_t> whole =
        Join({Record(1003, 0x0403, "A\0"s, 2), Record(1002, 0x0403, "Bb7sus\0"s, 7),
              Record(1001, 0x0999, "\0"s, 1), kEnd});
    // Where each record ends, and what was read by then.
    const std::vector<std::size_t> recordEnds = {10, 25, 34};
    const std::vector<std::string> all = {"1003 1027 A", "1002 1027 Bb7sus", "1001 2457 "};
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[size > 0 ? size : 1]);
        std::copy_n(whole.begin(), size, piece.get());
        std::vector<std::string> read;
        const bool wellFormed =
            ForEachDlgInitRecord(std::span<const std::uint8_t>(piece.get(), size),
                                 [&](const DlgInitRecord& record) { read.push_back(Describe(record)); });
        EXPECT_FALSE(wellFormed) << size;
        const auto wholeRecords = static_cast<std::size_t>(std::count_if(
            recordEnds.begin(), recordEnds.end(), [size](std::size_t end) { return end <= size; }));
        EXPECT_EQ(read, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(wholeRecords)))
            << size;
    }
}

// The writer lays out each record, then the closing 0, and the reader gives the records back.
TEST(DialogInitTest, WrittenRecordsReadBack)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::vector<DlgInitRecord> records;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"none", {}, kEnd},
        {"one", {{1003, 0x0403, "A"}}, Join({Record(1003, 0x0403, "A\0"s, 2), kEnd})},
        {"empty text", {{1003, 0x0403, ""}}, Join({Record(1003, 0x0403, "\0"s, 1), kEnd})},
        {"several",
         {{1003, 0x0403, "A#7 (Bb7)"}, {0x1234, 0x0999, "x"}},
         Join({Record(1003, 0x0403, "A#7 (Bb7)\0"s, 10), Record(0x1234, 0x0999, "x\0"s, 2), kEnd})},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> data = WriteDlgInit(c.records);
        EXPECT_EQ(data, c.data) << c.name;
        std::vector<std::string> read;
        EXPECT_TRUE(ForEachDlgInitRecord(data, [&](const DlgInitRecord& record) {
            read.push_back(Describe(record));
        })) << c.name;
        std::vector<std::string> written;
        for (const DlgInitRecord& record : c.records) {
            written.push_back(Describe(record));
        }
        EXPECT_EQ(read, written) << c.name;
    }
}

// Only "add a string" becomes a window message; the rest (the list box's 0x0401 among them) is skipped.
TEST(DialogInitTest, OnlyAddStringBecomesAWindowMessage)
{
    EXPECT_EQ(DlgInitWindowMessage(kDlgInitAddString), std::optional<UINT>(CB_ADDSTRING));
    EXPECT_EQ(DlgInitWindowMessage(0x0403), std::optional<UINT>(0x0143));
    for (const WORD message : {0x0000, 0x0401, 0x0402, 0x0999, 0xFFFF}) {
        EXPECT_EQ(DlgInitWindowMessage(message), std::nullopt) << message;
    }
}

// A window answering its first WM_INITDIALOG, as a backend sends it while it
// creates the window.
class InitRecorder : public CWnd {
public:
    int initCalls = 0;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {OnMessage<&InitRecorder::OnInitDialog>(WM_INITDIALOG)};
        static const MessageMap map{&CWnd::GetThisMessageMap, entries};
        return &map;
    }
    BOOL OnInitDialog()
    {
        ++initCalls;
        return TRUE;
    }
};

HWND FakeWindow(std::uintptr_t n)
{
    return reinterpret_cast<HWND>(n);
}

// WM_INITDIALOG binds the dialog object handed out as the creation parameter
// to the new window, so that the dialog answers it; a parameter the framework
// did not hand out, or one already used, binds nothing.
TEST(DialogCreationTest, InitDialogBindsTheObjectBeingCreated)
{
    InitRecorder dialog;
    EXPECT_EQ(AfxSendMessage(FakeWindow(0x100), WM_INITDIALOG, 0, AfxDialogCreationParam(&dialog)), TRUE);
    EXPECT_EQ(dialog.m_hWnd, FakeWindow(0x100));
    EXPECT_EQ(dialog.initCalls, 1);

    InitRecorder stranger;
    AfxSendMessage(FakeWindow(0x200), WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(stranger.m_hWnd, nullptr);
    EXPECT_EQ(stranger.initCalls, 0);

    InitRecorder once;
    const LPARAM param = AfxDialogCreationParam(&once);
    AfxSendMessage(FakeWindow(0x300), WM_INITDIALOG, 0, param);
    AfxSendMessage(FakeWindow(0x400), WM_INITDIALOG, 0, param);
    EXPECT_EQ(once.m_hWnd, FakeWindow(0x300));
    EXPECT_EQ(once.initCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(FakeWindow(0x400)), nullptr);

    dialog.Detach();
    once.Detach();
}

// The application's name is the executable's name without folder and
// extension, its bytes kept as they are.
TEST(ApplicationNameTest, ExecutableStem)
{
    struct Case {
        std::string fileName;
        std::string stem;
    };
    std::vector<Case> cases = {
        {"/opt/fretlore/Fretlore", "Fretlore"},
        {"Fretlore", "Fretlore"},
        {"/x/Chord.book.exe", "Chord.book"},
        {"/x/.hidden", ".hidden"},
        {"/x/Akkorde \xE2\x80\x93 \xC3\x9C"
         "bung/\xD0\x90\xD0\xBA\xD0\xBA.exe",
         "\xD0\x90\xD0\xBA\xD0\xBA"},
        {"", ""},
    };
#ifdef _WIN32
    cases.push_back({"C:\\Program Files\\Fretlore\\Fretlore.EXE", "Fretlore"});
    cases.push_back({"C:\\x/y\\Akkorde.exe", "Akkorde"});
#else
    // A backslash is an ordinary character of a Linux file name.
    cases.push_back({"/x/a\\b.exe", "a\\b"});
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(ExecutableStem(c.fileName), c.stem) << c.fileName;
    }
}

// Bytes show as UTF-8 when they are valid UTF-8, otherwise as Windows-1252.
TEST(TextEncodingTest, Utf8OrWindows1252)
{
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"x02220", "x02220"},
        {"", ""},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                    // valid UTF-8 stays
        {"Caf\xE9", "Caf\xC3\xA9"},                        // Latin-1 range
        {"\x80 \x99", "\xE2\x82\xAC \xE2\x84\xA2"},        // euro sign, trade mark
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // overlong UTF-8 is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate is not either
        {"\xC3", "\xC3\x83"},                              // cut short
        {"\xF0\x9F\x8E\xB8", "\xF0\x9F\x8E\xB8"},          // a four-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDisplayUtf8(c.bytes), c.shown) << c.bytes;
    }
}

}  // namespace

// This test program runs without a window system.
std::unique_ptr<WindowBackend> afx::CreatePlatformBackend()
{
    return nullptr;
}
