// Every file of the fuzzer's corpus (fuzz/corpus), seeds and past findings
// alike, loaded and checked as the fuzzer checks it: the store's invariants,
// and exactly the store that the naive reference reading gives.
#include "fuzz/ReferenceStore.h"
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::filesystem::path> CorpusFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& item :
         std::filesystem::directory_iterator(std::filesystem::path(FRETLORE_SOURCE_DIR) / "fuzz" / "corpus"))
        if (item.is_regular_file())
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IniFuzzCorpusTest : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(IniFuzzCorpusTest, LoadsAsTheReferenceReadsIt)
{
    const std::string bytes = ReadBytes(GetParam());
    CIniDocument ini;
    ini.SetFilePath(GetParam().string());
    ASSERT_TRUE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "");
    EXPECT_EQ(CheckDocument(ini, ReadReference(bytes)), "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, IniFuzzCorpusTest, testing::ValuesIn(CorpusFiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& param) {
                             std::string name = param.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// The reference reading itself, on a few files whose store is known, so that a
// fault in it cannot hide one in the reader.
TEST(IniReferenceStoreTest, ReadsKnownFiles)
{
    using Store = ReferenceStore;
    const std::string long2047(2047, 'v');
    const std::vector<std::pair<std::string, Store>> cases = {
        {"", Store{}},
        {"\xEF\xBB\xBF[S]\r\na=1\r\n", Store{{{"S", {{"a", "1"}}}}}},
        {"x=0\n[[A]]\n[]\nb\n=c\na=1=2\n[A]]\nd=\r",
         Store{{{"", {{"x", "0"}, {"", "c"}, {"a", "1=2"}}}, {"A", {{"d", "\r"}}}}}},
        {std::string("[S]\na=1\0b\nc=2\na=3", 17), Store{{{"S", {{"a", "3"}, {"c", "2"}}}}}},
        // 2049 characters: the rest after the first 2047 arrives as a line of its own.
        {"a=" + long2047.substr(0, 2045) + "=z\n",
         Store{{{"", {{"a", long2047.substr(0, 2045)}, {"", "z"}}}}}},
    };
    for (const auto& [bytes, expected] : cases) {
        const Store store = ReadReference(bytes);
        EXPECT_EQ(store.sections, expected.sections) << bytes;
    }
}

}  // namespace
