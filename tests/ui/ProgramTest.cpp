// The built program itself, started as a separate process on Qt's offscreen
// platform. A Qt generic plugin (tests/ui/probe) rides along through Qt's
// own plugin variables, reports what the windows show and closes them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        m_folder = fs::temp_directory_path() / ("fretlore-program-test-" + std::to_string(random()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Copies the built program into the folder under `name`, runs `copies`
    // of it at the same time with `arguments` (and `environment`, NAME=value
    // words, with the error output going to `errors`) and collects what the
    // probe saw in each; the status is the first failing one, or 0.
    std::vector<ProgramRun> StartCopies(const std::string& name, const std::string& arguments, int copies,
                                        const std::string& environment = "",
                                        const std::string& errors = "/dev/null")
    {
        const fs::path program = m_folder / name;
        fs::copy_file(FRETLORE_PROGRAM, program, fs::copy_options::overwrite_existing);
        std::string command = "status=0; ";
        std::vector<fs::path> outputs;
        for (int i = 0; i < copies; ++i) {
            outputs.push_back(m_folder.parent_path() /
                              (m_folder.filename().string() + ".probe" + std::to_string(i)));
            fs::remove(outputs.back());
            command += "env " + environment +
                       " QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH='" FRETLORE_PROBE_PLUGIN_DIR
                       "' QT_QPA_GENERIC_PLUGINS=fretloreprobe FRETLORE_PROBE_OUTPUT='" +
                       outputs.back().string() + "' '" + program.string() + "' " + arguments +
                       " >/dev/null 2>'" + errors + "' & pid" + std::to_string(i) + "=$!; ";
        }
        for (int i = 0; i < copies; ++i) {
            command += "wait $pid" + std::to_string(i) + " || status=$?; ";
        }
        command += "exit $status";
        const int raw = std::system(command.c_str());
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::vector<ProgramRun> runs;
        for (const fs::path& output : outputs) {
            ProgramRun run;
            run.status = status;
            std::ifstream in(output);
            for (std::string line; std::getline(in, line);) {
                run.lines.push_back(line);
            }
            fs::remove(output);
            runs.push_back(run);
        }
        return runs;
    }

    ProgramRun Start(const std::string& name, const std::string& arguments)
    {
        return StartCopies(name, arguments, 1).front();
    }

    void AddDataFile()
    {
        fs::copy_file(fs::path(FRETLORE_TEST_DATA_DIR) / "fixtures" / "complete.ini",
                      m_folder / "chords.ini");
    }

    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

// With chords.ini beside it the program opens filled, ends on Escape with
// status 0 and leaves the folder as it was; toolkit options on the command
// line are not the toolkit's to read.
TEST_F(ProgramTest, OpensWithTheDataFileAndIgnoresTheCommandLine)
{
    AddDataFile();
    const ProgramRun run = Start("Fretlore", "-platform xcb -reverse -style windows --help extra");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> expected = {
        "main window|Fretlore",   "arguments|1",      "layout|left to right", "platform|offscreen",
        "box|Tab A|x02220",       "box|Tab B|x24442", "box|Tab C|x32010",     "box|Tab D|xx0232",
        "box|Tab E|022100",       "box|Tab F|133211", "box|Tab G|320003",     "box|Ini file version|2.5",
        "box|Author|Test Author",
    };
    std::vector<std::string> sorted = run.lines;
    std::vector<std::string> wanted = expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(sorted, wanted);
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"Fretlore", "chords.ini"}));
}

// The window's icon is read from the program's own pixels: starting up
// loads none of the image-format plugins, which Qt would all load to read
// one .ico file.
TEST_F(ProgramTest, StartsWithoutLoadingImagePlugins)
{
    AddDataFile();
    const fs::path log = m_folder.parent_path() / (m_folder.filename().string() + ".plugins");
    const ProgramRun run = StartCopies("Fretlore", "", 1, "QT_DEBUG_PLUGINS=1", log.string()).front();
    std::ifstream in(log);
    const std::string plugins((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(log);
    EXPECT_EQ(run.status, 0);
    ASSERT_NE(plugins.find("platforms"), std::string::npos) << "Qt reported no plugin search at all";
    EXPECT_EQ(plugins.find("imageformats"), std::string::npos);
}

// Sound is asked about only when a window needs it: once the main window
// is shown, no PulseAudio library (nor what it pulls in) is mapped.
TEST_F(ProgramTest, StartsWithoutLoadingTheSoundLibrary)
{
    AddDataFile();
    const ProgramRun run = StartCopies("Fretlore", "", 1, "FRETLORE_PROBE_LIBRARIES=1").front();
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> libraries;
    for (const std::string& line : run.lines) {
        if (line.rfind("library|", 0) == 0) {
            libraries.push_back(line.substr(8));
        }
    }
    const auto mapped = [&libraries](const std::string& prefix) {
        return std::any_of(libraries.begin(), libraries.end(),
                           [&prefix](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    ASSERT_TRUE(mapped("libQt6Widgets")) << "the probe saw no libraries at all";
    for (const char* sound : {"libpulse", "libsndfile"}) {
        EXPECT_FALSE(mapped(sound)) << sound << " is mapped at start-up";
    }
}

// Without it, the renamed program says so in a box titled with its new name,
// then opens with empty boxes.
TEST_F(ProgramTest, RenamedProgramWithoutDataFile)
{
    const ProgramRun run = Start("Chordbook", "");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(
        run.lines[0],
        "message box|Chordbook|Ini not found!/Please make sure the file chords.ini is/in the same directory "
        "as this program.|OK|0");
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "main window|Fretlore"), 1);
    for (const std::string& line : run.lines) {
        if (line.rfind("box|", 0) == 0) {
            EXPECT_EQ(line.back(), '|') << line;  // empty
        }
        EXPECT_NE(line.rfind("message box", 0) == 0 && line != run.lines[0], true) << "a second message box";
    }
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"Chordbook"}));
}

// Two copies started together each open their own window and end on their own.
TEST_F(ProgramTest, TwoCopiesRunSideBySide)
{
    AddDataFile();
    const std::vector<ProgramRun> runs = StartCopies("Fretlore", "", 2);
    ASSERT_EQ(runs.size(), 2u);
    for (const ProgramRun& run : runs) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "main window|Fretlore"), 1);
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "box|Tab A|x02220"), 1);
    }
}

}  // namespace
