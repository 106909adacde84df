// The dialogs laid out under several styles, desktop font sizes and (one run
// a scale factor, see CMakeLists.txt) scale factors: no two controls overlap,
// no text is cut, and a tab of six symbols shows whole in its box.

#include "chords/ChordCatalogue.h"
#include "chords/ChordDiagram.h"
#include "chords/FinderView.h"
#include "framework/DialogInit.h"
#include "framework/qt/QtBackend.h"
#include "framework/qt/QtControl.h"
#include "framework/qt/QtDialogWindow.h"
#include "ini/IniDocument.h"
#include "res/ChordListControls.h"
#include "res/DialogTemplates.h"
#include "res/FretloreResources.h"
#include "res/ResourceIds.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

// One run of every layout test: the style's key as QStyleFactory lists it, matched without regard
// to case, and the application font's size in points.
struct LayoutCase {
    const char* style;
    int pointSize;
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
// name once. Style Adwaita-Dark at 10 becomes "Adwaita-Dark_10pt" and then "Adwaita_Dark_10pt".
// Two rows with the same style and size would clash.
std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info)
{
    std::string name = std::string(info.param.style) + "_" + std::to_string(info.param.pointSize) + "pt";
    for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Built on the first call and kept until the process ends, so that all the cases share one
// backend.
QtBackend& Backend()
{
    static QtBackend backend;
    return backend;
}

class QtLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        // Called for its construction alone: the backend has to exist before the style and font
        // calls below.
        Backend();
        if (!QStyleFactory::keys().contains(QString::fromLatin1(GetParam().style), Qt::CaseInsensitive)) {
            // The skip returns from SetUp at once, before the style or the font is touched, and
            // the test's body does not run.
            GTEST_SKIP() << "style " << GetParam().style << " is not installed";
        }
        // Only the font is put back in TearDown. The style stays set until the next case that runs
        // sets its own.
        m_savedFont = QApplication::font();
        QApplication::setStyle(QString::fromLatin1(GetParam().style));
        // A copy keeps the family and the other attributes, so that the size is all that differs
        // between cases of one style.
        QFont font = m_savedFont;
        font.setPointSize(GetParam().pointSize);
        QApplication::setFont(font);
    }
    void TearDown() override { QApplication::setFont(m_savedFont); }

    // The place of `item` in the template, a closed list as tall as a box.
    static QRect TemplatePlace(const DialogItemTemplate& item)
    {
        // A template gives a combo box the height of its dropped list too, which would seem to
        // cover the controls below it, so 12 units stand for the closed box. These rectangles are
        // in template units: compare them with one another, not with a widget's pixels.
        return {item.x, item.y, item.cx, item.kind == ControlKind::ComboBox ? 12 : item.cy};
    }

    // Fills the lists of `dialog` from its initial data, as it does when it opens.
    static void AddInitialItems(QtDialogWindow& dialog, int templateId)
    {
        // Each record names a control, a message and a text, and the message goes straight to that
        // control's handler. A record whose message has no window counterpart, or whose control is
        // not in this dialog, changes nothing.
        const auto data = FretloreResources::Get().FindDialogInit(templateId);
        if (data.empty()) {
            return;  // a dialog without initial data
        }
        const bool wellFormed = ForEachDlgInitRecord(data, [&dialog](const DlgInitRecord& record) {
            const std::optional<UINT> message = DlgInitWindowMessage(record.message);
            // The handler gets a bare char pointer, so the text is held in a string that ends in a
            // null and outlives the calls below.
            const std::string text(record.text);
            for (const auto& control : dialog.Controls()) {
                if (message && control.id == record.control) {
                    control.handler->Answer(*message, 0, reinterpret_cast<LPARAM>(text.c_str()));
                }
            }
        });
        // Malformed data fails the test without stopping it, so the layout checks still run on
        // whatever was added.
        EXPECT_TRUE(wellFormed);
    }

    // Every two visible controls of `dialog` apart, but for a frame and what
    // it frames, and those that the template itself lets overlap.
    static void ExpectNoOverlap(const QtDialogWindow& dialog, const DialogTemplate& tmpl)
    {
        // Widgets and template items are paired by their index, so both must be in the same order
        // and equal in number; the assertion keeps tmpl.items[j] in range. It leaves only this
        // helper, and the calling test goes on.
        const auto& controls = dialog.Controls();
        ASSERT_EQ(controls.size(), tmpl.items.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect a = controls[i].widget->geometry();
            EXPECT_TRUE(dialog.rect().contains(a)) << Describe(controls[i].widget) << " leaves the window";
            // Starting at i + 1 takes each pair once and no control against itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const QRect b = controls[j].widget->geometry();
                // One group box in the pair is enough to exempt it.
                const bool framed = qobject_cast<QGroupBox*>(controls[i].widget) != nullptr ||
                                    qobject_cast<QGroupBox*>(controls[j].widget) != nullptr;
                const bool overlapsInTemplate =
                    TemplatePlace(tmpl.items[i]).intersects(TemplatePlace(tmpl.items[j]));
                if (!framed && !overlapsInTemplate) {
                    // Touching is allowed, since QRect counts only shared pixels: a control at x 0
                    // and 10 wide ends at pixel 9 and does not meet one that starts at x 10.
                    EXPECT_FALSE(a.intersects(b))
                        << Describe(controls[i].widget) << " overlaps " << Describe(controls[j].widget);
                }
            }
        }
    }

    // Names a control in a failure message by accessible name, position and size: "Play" at 10,20
    // and 60 by 24 gives "Play 10,20 60x24".
    static std::string Describe(const QWidget* widget)
    {
        return (widget->accessibleName() + " " + QString::number(widget->geometry().x()) + "," +
                QString::number(widget->geometry().y()) + " " + QString::number(widget->width()) + "x" +
                QString::number(widget->height()))
            .toStdString();
    }

    static void ExpectLabelWhole(const QLabel& label)
    {
        if (label.text().isEmpty()) {
            return;
        }
        const QFontMetrics metrics(label.font());
        // The text is measured as if wrapped to the label's inner width, and the height that takes
        // must fit: two lines of 15 pixels need 30, so an inner height of 28 fails.
        const QRect needed =
            metrics.boundingRect(label.contentsRect(), label.alignment() | Qt::TextWordWrap, label.text());
        EXPECT_LE(needed.height(), label.contentsRect().height()) << Describe(&label) << " cut below";
        // The measurement above folds an overlong line, but a label without word wrap would cut it
        // at the side. Its lines, split at the line breaks, are therefore measured one by one.
        if (!label.wordWrap()) {
            for (const QString& line : label.text().split(u'\n')) {
                EXPECT_LE(metrics.horizontalAdvance(line), label.contentsRect().width())
                    << Describe(&label) << " cut at the side";
            }
        }
    }

    static void ExpectButtonWhole(const QPushButton& button)
    {
        // The margin counts on both sides: a text of 50 pixels with a margin of 6 needs 62. An
        // ampersand marking a mnemonic is measured as a character too, which errs on the strict
        // side.
        const int needed = button.fontMetrics().horizontalAdvance(button.text()) +
                           2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin);
        EXPECT_LE(needed, button.width()) << Describe(&button) << " cuts its text";
        EXPECT_GE(button.height(), button.fontMetrics().height()) << Describe(&button);
    }

    // The text area of a closed list, as `style` lays it out for painting.
    static QRect ListField(const QComboBox& list, const QStyle& style)
    {
        // QComboBox fills this option only in a protected member function, so what the layout
        // depends on is copied here by hand. Taking the style as an argument lets one list be
        // measured under two styles.
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = list.isEditable();
        option.frame = list.hasFrame();
        option.currentText = list.currentText();
        return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    }
    // Uses the list's own style, which can differ from the application's if one was set on the
    // widget.
    static QRect ListField(const QComboBox& list) { return ListField(list, *list.style()); }

    // A closed list is laid out in the application's style, shows every item
    // whole, and stands as tall as its style wants.
    static void ExpectListWhole(const QComboBox& list)
    {
        // The same list is laid out twice, by its own style and by the application's; a list left
        // with another style shows up as a different text area.
        EXPECT_EQ(ListField(list), ListField(list, *QApplication::style()))
            << Describe(&list) << " is not in the application's style";
        // Only the items present are measured, so the list has to be filled before this check for
        // it to mean anything.
        const int room = ListField(list).width();
        for (int i = 0; i < list.count(); ++i) {
            EXPECT_LE(list.fontMetrics().horizontalAdvance(list.itemText(i)), room)
                << Describe(&list) << " cuts " << list.itemText(i).toStdString();
        }
        EXPECT_GE(list.height(), list.sizeHint().height()) << Describe(&list);
    }

    // A closed list holds its letter's chords, and shows the longest whole.
    static void ExpectChordsWhole(const QComboBox& list, char letter)
    {
        // The letter must be one the catalogue has, since the result is dereferenced unchecked.
        // The equal count shows that the initial data reached the list; the widths are then taken
        // from the catalogue's labels.
        const std::vector<ChordItem>& chords = ChordCatalogue::Get().FindByLetter(letter)->items;
        ASSERT_EQ(list.count(), static_cast<int>(chords.size())) << Describe(&list);
        const int room = ListField(list).width();
        for (const ChordItem& item : chords) {
            EXPECT_LE(list.fontMetrics().horizontalAdvance(QString::fromStdString(item.label)), room)
                << Describe(&list) << " cuts " << item.label;
        }
    }

    // The box's text fits whole, with no tooltip needed to read it.
    static void ExpectBoxShows(QLineEdit& box, const QString& text)
    {
        // The width is not measured here: the tooltip is the sign that a text is cut, so this
        // relies on it being up to date as soon as setText returns. The box keeps the text
        // afterwards.
        box.setText(text);
        EXPECT_TRUE(box.toolTip().isEmpty()) << Describe(&box) << " cuts " << text.toStdString();
        // A frame takes height of its own, so a framed box must reach its minimum hint, while one
        // without needs just the font's height.
        EXPECT_GE(box.height(), box.hasFrame() ? box.minimumSizeHint().height() : box.fontMetrics().height())
            << Describe(&box);
    }

    static void ExpectCheckBoxWhole(const QCheckBox& box)
    {
        const QStyle* style = box.style();
        // Indicator, gap and text stand side by side: 16 + 6 + 80 pixels need a box 102 wide. The
        // box is passed along because a style may answer differently for each widget.
        const int needed = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box) +
                           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box) +
                           box.fontMetrics().horizontalAdvance(box.text());
        EXPECT_LE(needed, box.width()) << Describe(&box) << " cuts its text";
        EXPECT_GE(box.height(), box.fontMetrics().height()) << Describe(&box);
    }

    // Writes `text` into the control numbered `id`, as the dialog does.
    static void SetText(QtDialogWindow& dialog, int id, const std::string& text)
    {
        // Going through the handler rather than the widget's own setter runs the same path as the
        // program's WM_SETTEXT. An id that no control has is passed over silently.
        for (const auto& control : dialog.Controls()) {
            if (control.id == id) {
                control.handler->Answer(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
        }
    }

    static void ExpectAllWhole(QtDialogWindow& dialog)
    {
        // Picks the check by the widget's type. A label that holds a picture has no text to
        // measure and matches none of the later casts. Line edits are not checked here; the tests
        // give them their texts through ExpectBoxShows.
        for (const auto& control : dialog.Controls()) {
            if (auto* label = qobject_cast<QLabel*>(control.widget);
                label != nullptr && label->pixmap().isNull()) {
                ExpectLabelWhole(*label);
            } else if (auto* box = qobject_cast<QCheckBox*>(control.widget)) {
                ExpectCheckBoxWhole(*box);
            } else if (auto* button = qobject_cast<QPushButton*>(control.widget)) {
                ExpectButtonWhole(*button);
            } else if (auto* list = qobject_cast<QComboBox*>(control.widget)) {
                ExpectListWhole(*list);
            }
        }
    }

    QFont m_savedFont;
};

TEST_P(QtLayoutTest, MainWindow)
{
    QtDialogWindow dialog(Backend(), MainDialogTemplate(), nullptr, FretloreResources::Get());
    // The lists must be filled first: ExpectAllWhole would find nothing to measure in an empty
    // one, and ExpectChordsWhole would stop at the count.
    AddInitialItems(dialog, MainDialogTemplate().id);
    ExpectNoOverlap(dialog, MainDialogTemplate());
    ExpectAllWhole(dialog);
    const std::pair<int, char> lists[] = {{IDC_LIST_A, 'A'}, {IDC_LIST_B, 'B'}, {IDC_LIST_C, 'C'},
                                          {IDC_LIST_D, 'D'}, {IDC_LIST_E, 'E'}, {IDC_LIST_F, 'F'},
                                          {IDC_LIST_G, 'G'}};
    for (const auto& [id, letter] : lists) {
        ExpectChordsWhole(*static_cast<QComboBox*>(dialog.ControlWidget(id)), letter);
    }
    for (const ChordListControls& controls : kChordListControls) {
        // The widest symbols a tab of six can have.
        auto* box = static_cast<QLineEdit*>(dialog.ControlWidget(controls.tabBox));
        ExpectBoxShows(*box, QStringLiteral("x02220"));
        ExpectBoxShows(*box, QStringLiteral("xx8888"));
    }
    // Every bundled tab shows whole in the box of its own list.
    CIniDocument bundled;
    // The path starts from the source directory the build passes in, so the tabs are those of the
    // source tree.
    bundled.SetFilePath(std::string(FRETLORE_SOURCE_DIR) + "/data/chords.ini");
    ASSERT_TRUE(bundled.LoadFile());
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        auto* box =
            qobject_cast<QLineEdit*>(dialog.ControlWidget(FindChordListControls(list.letter)->tabBox));
        ASSERT_NE(box, nullptr) << list.letter;
        for (const ChordItem& item : list.items) {
            ExpectBoxShows(*box, QString::fromStdString(bundled.GetEntry(list.letterSection, item.key)));
        }
    }
    ExpectBoxShows(*static_cast<QLineEdit*>(dialog.ControlWidget(IDC_VERSION)), QStringLiteral("1.0"));
    ExpectBoxShows(*static_cast<QLineEdit*>(dialog.ControlWidget(IDC_AUTHOR)), QStringLiteral("Fretlore"));
    dialog.Retire();
}

TEST_P(QtLayoutTest, AboutBox)
{
    QtDialogWindow dialog(Backend(), AboutDialogTemplate(), nullptr, FretloreResources::Get());
    AddInitialItems(dialog, AboutDialogTemplate().id);
    ExpectNoOverlap(dialog, AboutDialogTemplate());
    ExpectAllWhole(dialog);
    dialog.Retire();
}

// The diagram window apart from its drawing: the name, notes and tones of
// every bundled chord show whole beside it.
TEST_P(QtLayoutTest, DiagramWindow)
{
    // The dialog is built once, and every chord's texts are written over the last ones, so the
    // labels are checked at a fixed size against all the contents.
    QtDialogWindow dialog(Backend(), DiagramDialogTemplate(), nullptr, FretloreResources::Get());
    ExpectNoOverlap(dialog, DiagramDialogTemplate());
    ExpectAllWhole(dialog);
    CIniDocument bundled;
    bundled.SetFilePath(std::string(FRETLORE_SOURCE_DIR) + "/data/chords.ini");
    ASSERT_TRUE(bundled.LoadFile());
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const ChordItem& item : list.items) {
            const ChordDiagram diagram = MakeChordDiagram(
                item.label, bundled.GetEntry(list.letterSection, item.key), Handedness::Right);
            std::string notes;
            for (const std::string& note : diagram.notes) {
                // Empty notes are left out along with their separator: "", "C", "E" becomes "C E".
                notes += note.empty() ? "" : (notes.empty() ? "" : " ") + note;
            }
            std::string tones;
            for (const ChordTone& tone : diagram.tones) {
                // One line a tone, its role before its name, so the label needs height for as many
                // lines as the chord has tones.
                tones += (tones.empty() ? "" : "\n") + tone.role + " " + tone.name;
            }
            SetText(dialog, IDC_DIAGRAM_NAME, item.label);
            SetText(dialog, IDC_DIAGRAM_NOTES, notes);
            SetText(dialog, IDC_DIAGRAM_TONES, tones);
            for (int id : {IDC_DIAGRAM_NAME, IDC_DIAGRAM_NOTES, IDC_DIAGRAM_TONES}) {
                SCOPED_TRACE(item.label + " " + std::to_string(id));
                ExpectLabelWhole(*static_cast<QLabel*>(dialog.ControlWidget(id)));
            }
        }
    }
    dialog.Retire();
}

// The finder's controls: every tuning and capo shows whole in its list, the
// longest count of voicings, a shape's name with a capo, the explanation of
// a text that is no tab on every instrument, Play's reasons, a tab of ten
// and more in the shape box.
TEST_P(QtLayoutTest, DiagramWindowFinder)
{
    QtDialogWindow dialog(Backend(), DiagramDialogTemplate(), nullptr, FretloreResources::Get());
    // These two lists are filled by hand, before ExpectAllWhole measures their items. For the
    // capo, "None" and the two-digit "12" stand for the rest.
    for (const auto& control : dialog.Controls()) {
        if (control.id == IDC_TUNING) {
            for (const Tuning& tuning : TuningPresets()) {
                control.handler->Answer(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tuning.name.c_str()));
            }
        } else if (control.id == IDC_CAPO) {
            for (const char* capo : {"None", "12"}) {
                control.handler->Answer(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(capo));
            }
        }
    }
    ExpectAllWhole(dialog);
    // Writes the text as the dialog would, then measures the label. The id must be a label's,
    // since the cast is unchecked.
    const auto expectWhole = [&](int id, const std::string& text) {
        SCOPED_TRACE(text);
        SetText(dialog, id, text);
        ExpectLabelWhole(*static_cast<QLabel*>(dialog.ControlWidget(id)));
    };
    expectWhole(IDC_VOICING_POSITION, "999 of 999");
    expectWhole(IDC_DIAGRAM_NAME, "C#m7b5/G shape, sounds Ebm7b5/A");
    expectWhole(IDC_DIAGRAM_NAME, "A#7 (Bb7)");
    expectWhole(IDC_DIAGRAM_NOTES, "G# D# G# C E G# C E");
    for (const Tuning& tuning : TuningPresets()) {
        // A "?" is no tab, so the names hold the explanation instead; it is made for each tuning
        // because its wording can depend on the instrument.
        expectWhole(IDC_SHAPE_NAMES, ViewOfShape("?", tuning, 0, Handedness::Right).names);
    }
    expectWhole(IDC_SHAPE_NAMES, "Names: Cmaj7/G, Em/G, G6sus4, Am7/G, Cmaj7, Em7");
    for (const char* reason : {"No sound device", "Built without sound"}) {
        expectWhole(IDC_PLAY_REASON, reason);
    }
    auto* shape = static_cast<QLineEdit*>(dialog.ControlWidget(IDC_SHAPE));
    // Frets of two digits need hyphens between them, which makes 16 characters for six strings;
    // the next text has one symbol for each of eight strings.
    ExpectBoxShows(*shape, QStringLiteral("x-10-12-12-12-10"));
    ExpectBoxShows(*shape, QStringLiteral("x0000000"));
    dialog.Retire();
}

// The styles a Linux desktop is likely to run, at the desktop's font sizes.
const LayoutCase kCases[] = {
    {"Fusion", 8},        {"Fusion", 10},       {"Fusion", 12},       {"Fusion", 14},  {"Fusion", 16},
    {"Windows", 8},       {"Windows", 11},      {"Windows", 14},      {"Windows", 16}, {"Adwaita", 8},
    {"Adwaita", 9},       {"Adwaita", 11},      {"Adwaita", 12},      {"Adwaita", 14}, {"Adwaita", 16},
    {"Adwaita-Dark", 10}, {"Adwaita-Dark", 14}, {"Adwaita-Dark", 16},
};

// Each of the four tests runs once for each of the 18 rows, 72 runs in all, under names such as
// Styles/QtLayoutTest.MainWindow/Fusion_8pt. Rows whose style is not installed are reported as
// skipped.
INSTANTIATE_TEST_SUITE_P(Styles, QtLayoutTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
