#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/settings_store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Read {
    const char* section;
    const char* key;
    const char* expected;
};

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

// One file before, the reads made on it, the writes, and the exact file after.
struct IniCase {
    const char* name;
    std::optional<std::string_view> before; // nothing: no config.ini
    std::vector<Read> reads;
    std::vector<Write> writes;
    std::optional<std::string_view> after; // nothing: still no config.ini
};

const IniCase kIniCases[] = {
    {"MissingFileReadsEmptyAndIsNotCreated",
     std::nullopt,
     {{"pos", "x", ""}, {"basic", "font", ""}},
     {},
     std::nullopt},
    {"FirstWriteCreatesFile",
     std::nullopt,
     {},
     {{"basic", "fontsize", "10"}},
     "[basic]\nfontsize=10\n"},
    {"EmptyFileGetsSection", "", {{"pos", "x", ""}}, {{"pos", "x", "3360"}}, "[pos]\nx=3360\n"},
    {"NamesMatchWithoutRegardToCase",
     "[Basic]\nFontSize = 12\n",
     {{"basic", "fontsize", "12"}, {"BASIC", "FONTSIZE", "12"}},
     {{"basic", "fontsize", "14"}},
     "[Basic]\nFontSize=14\n"},
    {"NamesAndValuesTrimmed",
     "  [ pos ]  \n\t x \t=  3360 \t\n",
     {{"pos", "x", "3360"}},
     {},
     "  [ pos ]  \n\t x \t=  3360 \t\n"},
    {"MissingSectionOrKeyReadsEmpty",
     "[pos]\nx=1\n",
     {{"basic", "x", ""}, {"pos", "y", ""}, {"pos", "", ""}},
     {},
     "[pos]\nx=1\n"},
    {"ValueKeepsInnerBlanksAndEqualsSigns",
     "[basic]\nsaveDir = /home/a b/x=y/ \n",
     {{"basic", "saveDir", "/home/a b/x=y/"}},
     {},
     "[basic]\nsaveDir = /home/a b/x=y/ \n"},
    {"CommentsAreNotKeys",
     "[pos]\n;x=9\n# y=8\nx=1\n",
     {{"pos", "x", "1"}, {"pos", "y", ""}, {"pos", ";x", ""}},
     {},
     "[pos]\n;x=9\n# y=8\nx=1\n"},
    {"FirstOccurrenceWins",
     "[pos]\nx=1\nx=2\n[basic]\n[POS]\nx=3\ny=4\n",
     {{"pos", "x", "1"}, {"pos", "y", ""}},
     {{"pos", "x", "5"}, {"pos", "y", "6"}},
     "[pos]\nx=5\nx=2\ny=6\n[basic]\n[POS]\nx=3\ny=4\n"},
    {"WriteChangesOnlyItsLine",
     "; Orvanel\n[pos]\n# box\nx=1\ny = 2\n\n[basic]\nfont=宋体\n",
     {},
     {{"pos", "X", "3360"}},
     "; Orvanel\n[pos]\n# box\nx=3360\ny = 2\n\n[basic]\nfont=宋体\n"},
    {"MissingKeyGoesAfterLastKeyOfItsSection",
     "[pos]\nx=1\n; note\n\n\n[basic]\nbold=0\n\n",
     {},
     {{"pos", "width", "7000"}, {"basic", "font", "宋体"}},
     "[pos]\nx=1\nwidth=7000\n; note\n\n\n[basic]\nbold=0\nfont=宋体\n\n"},
    {"KeyOfEmptySectionGoesRightAfterHeader",
     "[pos]\n\n[basic]\n",
     {},
     {{"pos", "x", "1"}},
     "[pos]\nx=1\n\n[basic]\n"},
    {"MissingSectionAppendedAtEnd",
     "[pos]\nx=1",
     {},
     {{"basic", "bold", "1"}, {"pos", "y", "2"}},
     "[pos]\nx=1\ny=2\n[basic]\nbold=1\n"},
    {"CrlfFileStaysCrlf",
     "[pos]\r\nx=1\r\n\r\n[basic]\r\nbold=0\r\n",
     {{"pos", "x", "1"}, {"basic", "bold", "0"}},
     {{"pos", "y", "2"}, {"basic", "bold", "1"}, {"new", "k", "v"}},
     "[pos]\r\nx=1\r\ny=2\r\n\r\n[basic]\r\nbold=1\r\n[new]\r\nk=v\r\n"},
    {"ByteOrderMarkToleratedAndKept",
     "\xEF\xBB\xBF[pos]\nx=1\n",
     {{"pos", "x", "1"}},
     {{"pos", "x", "2"}},
     "\xEF\xBB\xBF[pos]\nx=2\n"},
    {"EmptyValueWritten", "[basic]\nfont=宋体\n", {}, {{"basic", "font", ""}}, "[basic]\nfont=\n"},
    // A line break would let a value add lines (even sections) of its own.
    {"ValueThatCannotStandOnOneLineIsRefused",
     "[basic]\nfont=宋体\n",
     {},
     {{"basic", "font", "a\n[pos]\nx=1"}, {"a]b", "k", "1"}, {"basic", "a=b", "1"}},
     "[basic]\nfont=宋体\n"},
};

void PrintTo(const IniCase& c, std::ostream* os) {
    *os << c.name;
}

class IniCaseTest : public testing::TestWithParam<IniCase> {};

TEST_P(IniCaseTest, ReadsAndWrites) {
    const IniCase& c = GetParam();
    TempFolder folder;
    const fs::path ini = folder / "config.ini";
    if (c.before) {
        WriteBytes(ini, *c.before);
    }
    const SettingsStore store(ini);
    for (const Read& r : c.reads) {
        EXPECT_EQ(store.ReadIniValue(r.section, r.key), r.expected)
            << "[" << r.section << "] " << r.key;
    }
    for (const Write& w : c.writes) {
        store.WriteIniValue(w.section, w.key, w.value);
    }
    ASSERT_EQ(fs::exists(ini), c.after.has_value());
    if (c.after) {
        EXPECT_EQ(ReadBytes(ini), *c.after);
    }
    // Only config.ini itself: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}),
              c.after ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniCaseTest, testing::ValuesIn(kIniCases),
                         [](const testing::TestParamInfo<IniCase>& info) {
                             return std::string(info.param.name);
                         });

class IniStoreTest : public testing::Test {
protected:
    TempFolder folder;
    fs::path ini = folder / "config.ini";
    SettingsStore store{ini};
};

TEST_F(IniStoreTest, WrittenValueReadsBackUnderAnyCase) {
    // The settings dialog writes "fontsize" and reads "FontSize".
    EXPECT_TRUE(store.WriteIniValue("basic", "fontsize", "12"));
    EXPECT_EQ(store.ReadIniValue("Basic", "FontSize"), "12");
}

TEST_F(IniStoreTest, EveryReadSeesTheFileAsItIsNow) {
    store.WriteIniValue("basic", "bold", "1");
    EXPECT_EQ(store.ReadIniValue("basic", "bold"), "1");
    WriteBytes(ini, "[basic]\nbold=0\n");
    EXPECT_EQ(store.ReadIniValue("basic", "bold"), "0");
    fs::remove(ini);
    EXPECT_EQ(store.ReadIniValue("basic", "bold"), "");
}

TEST_F(IniStoreTest, GbkFileReadsAsChineseAndIsRewrittenWholeAsUtf8) {
    // "宋体" and "选项" in GBK, as settings files from Chinese Windows systems hold them.
    WriteBytes(ini, "; \xD1\xA1\xCF\xEE\r\n[basic]\r\nfont=\xCB\xCE\xCC\xE5\r\n");
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "宋体");
    store.WriteIniValue("basic", "bold", "1");
    EXPECT_EQ(ReadBytes(ini), "; 选项\r\n[basic]\r\nfont=宋体\r\nbold=1\r\n");
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "宋体");
}

TEST_F(IniStoreTest, BytesThatAreNeitherUtf8NorGbkReadAsReplacementCharacters) {
    WriteBytes(ini, "[basic]\nfont=\xCB\xCE\xFF\n");
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "宋\uFFFD");
}

TEST_F(IniStoreTest, ReadOnlyFileIsMadeWritableAndWritten) {
    WriteBytes(ini, "[pos]\nx=1\n");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    store.WriteIniValue("pos", "x", "2");
    EXPECT_EQ(store.ReadIniValue("pos", "x"), "2");
    // Owner write added; every other bit kept.
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
}

TEST_F(IniStoreTest, PermissionBitsKept) {
    WriteBytes(ini, "[pos]\nx=1\n");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    store.WriteIniValue("pos", "y", "2");
    EXPECT_EQ(fs::status(ini).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniStoreTest, SymbolicLinkIsFollowedAndKept) {
    const fs::path real = folder / "real.ini";
    WriteBytes(real, "[pos]\nx=1\n");
    fs::create_symlink(real, ini);
    store.WriteIniValue("pos", "x", "2");
    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_EQ(ReadBytes(real), "[pos]\nx=2\n");
}

TEST_F(IniStoreTest, FailedWritesChangeNothingAndThrowNothing) {
    // A folder that cannot exist because a file stands in its place: this
    // fails for root too.
    WriteBytes(folder / "notadir", "plain file");
    const SettingsStore blocked(folder / "notadir" / "config.ini");
    bool landed = true;
    EXPECT_NO_THROW(landed = blocked.WriteIniValue("pos", "x", "1"));
    EXPECT_FALSE(landed);
    EXPECT_EQ(blocked.ReadIniValue("pos", "x"), "");
    EXPECT_EQ(ReadBytes(folder / "notadir"), "plain file");

    // config.ini that is a folder.
    fs::create_directory(ini);
    EXPECT_NO_THROW(landed = store.WriteIniValue("pos", "x", "1"));
    EXPECT_FALSE(landed);
    EXPECT_EQ(store.ReadIniValue("pos", "x"), "");
    EXPECT_TRUE(fs::is_directory(ini));

    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 2);
}

TEST_F(IniStoreTest, UnwritableFolderLeavesFileUnchanged) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    WriteBytes(ini, "[pos]\nx=1\n");
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    store.WriteIniValue("pos", "x", "2");
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(ini), "[pos]\nx=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 1);
}

TEST_F(IniStoreTest, UnreadableFileIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files without read permission";
    }
    WriteBytes(ini, "[pos]\nx=1\n");
    fs::permissions(ini, fs::perms::owner_write);
    EXPECT_EQ(store.ReadIniValue("pos", "x"), "");
    store.WriteIniValue("pos", "y", "2");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(ini), "[pos]\nx=1\n");
}

} // namespace
