#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "settings/SettingsStore.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// What the folder holds besides config.ini and the lock file beside it: a
// temporary file left behind would show here.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "config.ini" && name != ".config.ini.lock") {
            names.push_back(name);
        }
    }
    return names;
}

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
    EXPECT_EQ(fs::exists(ini), c.after.has_value());
    EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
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

TEST_F(IniStoreTest, GbkFileReadsAsChineseAndUntouchedLinesKeepTheirBytes) {
    // "宋体" and "选项" in GBK, as settings files from Chinese Windows systems hold them.
    WriteBytes(ini, "; \xD1\xA1\xCF\xEE\r\n[basic]\r\nfont=\xCB\xCE\xCC\xE5\r\n");
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "宋体");
    store.WriteIniValue("basic", "bold", "1");
    EXPECT_EQ(ReadBytes(ini),
              "; \xD1\xA1\xCF\xEE\r\n[basic]\r\nfont=\xCB\xCE\xCC\xE5\r\nbold=1\r\n");
    // A line that is written goes out as UTF-8 and reads back the same.
    store.WriteIniValue("basic", "font", "黑体");
    EXPECT_EQ(ReadBytes(ini), "; \xD1\xA1\xCF\xEE\r\n[basic]\r\nfont=黑体\r\nbold=1\r\n");
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "黑体");
}

// Bytes with NULs in them, as a string_view of the whole literal.
#define BYTES(literal) std::string_view(literal, sizeof(literal) - 1)

// Each line is decoded on its own: one stray byte garbles nothing else.
struct EncodingCase {
    const char* name;
    std::string_view bytes;
    const char* key;      // in section "pos"
    const char* expected; // UTF-8
};

const EncodingCase kEncodingCases[] = {
    // A UTF-8 file with a comment typed in a GBK editor ("选项").
    {"StrayGbkCommentInUtf8File", "; \xD1\xA1\xCF\xEE\n[pos]\nlastPic=/home/u/图片/a.jpg\n",
     "lastPic", "/home/u/图片/a.jpg"},
    {"GbkValueInUtf8File", "[pos]\nx=宋体\nlastPic=/home/u/\xB1\xDA\xD6\xBD/a.jpg\n", "lastPic",
     "/home/u/壁纸/a.jpg"},
    // GBK "图片" is also valid UTF-8 for "ͼƬ": the Chinese reading wins...
    {"AmbiguousShortGbkReadsAsChinese", "[pos]\nlastPic=/home/u/\xCD\xBC\xC6\xAC/a.jpg\n",
     "lastPic", "/home/u/图片/a.jpg"},
    // ...unless the file says it is UTF-8.
    {"ByteOrderMarkDeclaresUtf8", "\xEF\xBB\xBF[pos]\nlastPic=/home/u/\xCD\xBC\xC6\xAC/a.jpg\n",
     "lastPic", "/home/u/\xCD\xBC\xC6\xAC/a.jpg"},
    // Three-byte UTF-8 is UTF-8, even where the bytes could be GBK too.
    {"ChineseUtf8StaysUtf8", "[pos]\nlastPic=/home/u/宋体/a.jpg\n", "lastPic",
     "/home/u/宋体/a.jpg"},
    // An accented letter inside a Latin word is UTF-8 ("José", not "Jos茅").
    {"LatinWordStaysUtf8", "[pos]\nlastPic=/home/Jos\xC3\xA9/\n", "lastPic", "/home/Jos\xC3\xA9/"},
    // The usual name of a saved chat picture: the letters touch no Latin letter.
    {"ChineseBesideLettersReadsAsChinese",
     "[pos]\nlastPic=/home/QQ\xCD\xBC\xC6\xAC"
     "2024.jpg\n",
     "lastPic", "/home/QQ图片2024.jpg"},
    {"CrOnlyLineEnds", "[basic]\rfont=宋体\r[pos]\rx=12\r", "x", "12"},
    {"MixedLineEnds", "[basic]\r\nfont=a\r[pos]\nx=12\r\n", "x", "12"},
    {"Utf16LittleEndian", BYTES("\xFF\xFE[\0p\0o\0s\0]\0\r\0\n\0x\0=\0\x8B\x5B\x53\x4F\r\0\n\0"),
     "x", "宋体"},
    {"Utf16BigEndian", BYTES("\xFE\xFF\0[\0p\0o\0s\0]\0\n\0x\0=\0\x31"), "x", "1"},
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, LinesReadOnTheirOwnAndUntouchedLinesKeepTheirBytes) {
    const EncodingCase& c = GetParam();
    TempFolder folder;
    const fs::path ini = folder / "config.ini";
    WriteBytes(ini, c.bytes);
    const SettingsStore store(ini);
    EXPECT_EQ(store.ReadIniValue("pos", c.key), c.expected);

    // A write of another key changes no byte of what was there: only a line
    // is added, in the file's encoding and line ending.
    ASSERT_TRUE(store.WriteIniValue("pos", "added", "1"));
    const std::string after = ReadBytes(ini);
    EXPECT_EQ(store.ReadIniValue("pos", c.key), c.expected);
    EXPECT_EQ(store.ReadIniValue("pos", "added"), "1");
    std::string rest = after;
    std::size_t kept = 0;
    while (kept < c.bytes.size() && kept < rest.size() && c.bytes[kept] == rest[kept]) {
        ++kept;
    }
    // Everything before the added line is the old file byte for byte, and
    // the old file's tail follows it.
    const std::size_t tail = c.bytes.size() - kept;
    EXPECT_EQ(after.substr(after.size() - tail), c.bytes.substr(kept)) << c.name;
    EXPECT_EQ(after.size() > c.bytes.size(), true);
}

INSTANTIATE_TEST_SUITE_P(Ini, EncodingTest, testing::ValuesIn(kEncodingCases),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(IniStoreTest, Utf16FileStaysUtf16) {
    const std::string_view before = BYTES("\xFF\xFE[\0p\0o\0s\0]\0\r\0\n\0x\0=\0\x31\0\r\0\n\0");
    WriteBytes(ini, before);
    ASSERT_TRUE(store.WriteIniValue("pos", "x", "宋"));
    EXPECT_EQ(ReadBytes(ini), BYTES("\xFF\xFE[\0p\0o\0s\0]\0\r\0\n\0x\0=\0\x8B\x5B\r\0\n\0"));
    EXPECT_EQ(store.ReadIniValue("pos", "x"), "宋");
}

TEST_F(IniStoreTest, CrOnlyFileKeepsItsLineEnds) {
    WriteBytes(ini, "[pos]\rx=1\r");
    ASSERT_TRUE(store.WriteIniValues({{settings::kBoxTop, "2"}, {settings::kFont, "宋体"}}));
    EXPECT_EQ(ReadBytes(ini), "[pos]\rx=1\ry=2\r[basic]\rfont=宋体\r");
}

TEST_F(IniStoreTest, TextThatIsNotUtf8IsNotWritten) {
    WriteBytes(ini, "[pos]\nx=1\n");
    EXPECT_FALSE(store.WriteIniValue("pos", "lastPic", "/home/\xCB\xCE"));
    EXPECT_EQ(ReadBytes(ini), "[pos]\nx=1\n");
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

    EXPECT_EQ(Leftovers(folder.path()), (std::vector<std::string>{"notadir"}));
}

// These two need an ordinary user's rights (AsOrdinaryUser): run as root,
// the store works as "nobody", with the files handed to that user.
TEST_F(IniStoreTest, WritableFileInUnwritableFolderIsRewrittenInPlace) {
    WriteBytes(ini, "[pos]\nx=1\n");
    ASSERT_EQ(::chown(ini.c_str(), OrdinaryUserId(), OrdinaryGroupId()), 0);
    const auto inode = [&] {
        struct stat st {};
        ::stat(ini.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    // Open to everyone for reading and passing through; written by nobody.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const int landed = AsOrdinaryUser([&] { return store.WriteIniValue("pos", "x", "2") ? 1 : 0; });
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(ReadBytes(ini), "[pos]\nx=2\n");
    EXPECT_EQ(inode(), before); // the same file, rewritten
    EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
}

TEST_F(IniStoreTest, UnreadableFileIsNotReplaced) {
    WriteBytes(ini, "[pos]\nx=1\n");
    // The user's own file and folder, which the store could replace.
    ASSERT_EQ(::chown(ini.c_str(), OrdinaryUserId(), OrdinaryGroupId()), 0);
    ASSERT_EQ(::chown(folder.path().c_str(), OrdinaryUserId(), OrdinaryGroupId()), 0);
    fs::permissions(ini, fs::perms::owner_write);
    const int outcome = AsOrdinaryUser([&] {
        const bool readEmpty = store.ReadIniValue("pos", "x").empty();
        const bool landed = store.WriteIniValue("pos", "y", "2");
        return (readEmpty ? 1 : 0) | (landed ? 2 : 0);
    });
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(outcome, 1) << "bit 1: read as empty, bit 2: the write landed";
    EXPECT_EQ(ReadBytes(ini), "[pos]\nx=1\n");
}

// What make and `auto-update status` tell the user: whether a write can
// land, with an ordinary user's rights.
TEST_F(IniStoreTest, WriteProblemTellsWhetherAWriteCanLand) {
    const fs::path open = folder / "open";
    const fs::path shut = folder / "shut";
    fs::create_directory(open);
    fs::create_directory(shut);
    WriteBytes(open / "config.ini", "[pos]\nx=1\n");
    WriteBytes(shut / "config.ini", "[pos]\nx=1\n");
    for (const fs::path& path : {open, shut, open / "config.ini", shut / "config.ini"}) {
        ASSERT_EQ(::chown(path.c_str(), OrdinaryUserId(), OrdinaryGroupId()), 0);
    }
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_read |
                                       fs::perms::others_exec);
    fs::permissions(shut / "config.ini", fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(shut, fs::perms::owner_read | fs::perms::owner_exec);
    struct Row {
        fs::path ini;
        bool lands;
    } const rows[] = {
        {open / "config.ini", true},
        {open / "new.ini", true},
        {shut / "config.ini", true}, // the user's: made writable, rewritten in place
        {shut / "new.ini", false},
        {"/proc/version", false}, // neither the file nor its folder the user's
    };
    const int landing = AsOrdinaryUser([&] {
        int bits = 0;
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            bits |= SettingsStore(rows[i].ini).WriteProblem().empty() ? 1 << i : 0;
        }
        return bits;
    });
    fs::permissions(shut, fs::perms::owner_all);
    ASSERT_GE(landing, 0);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ((landing >> i & 1) == 1, rows[i].lands) << rows[i].ini;
    }

    // The reason names the file.
    ASSERT_EQ(::mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    const std::string fifo = SettingsStore(folder / "fifo.ini").WriteProblem();
    EXPECT_NE(fifo.find("fifo.ini"), std::string::npos) << fifo;
    EXPECT_NE(fifo.find("命名管道"), std::string::npos) << fifo;
    const std::string missing = SettingsStore(folder / "none/config.ini").WriteProblem();
    EXPECT_NE(missing.find("none/config.ini"), std::string::npos) << missing;
    EXPECT_NE(missing.find("文件夹不存在"), std::string::npos) << missing;
}

TEST_F(IniStoreTest, FileOverOneMegabyteIsNeitherReadNorWritten) {
    std::string big = "[basic]\nfont=宋体\n; ";
    big.append(SettingsStore::kMaxFileBytes, 'x');
    big += "\n";
    WriteBytes(ini, big);
    const SettingsSnapshot snapshot = store.Read();
    EXPECT_EQ(snapshot.Value(settings::kFont), "");
    EXPECT_NE(snapshot.Problem().find(ini.string()), std::string::npos) << snapshot.Problem();
    EXPECT_NE(snapshot.Problem().find("1 MB"), std::string::npos) << snapshot.Problem();
    EXPECT_FALSE(store.WriteIniValue("basic", "bold", "1"));
    EXPECT_EQ(ReadBytes(ini), big);

    // Exactly at the limit is still a settings file.
    std::string atLimit = "[basic]\nfont=宋体\n; ";
    atLimit.append(SettingsStore::kMaxFileBytes - atLimit.size() - 1, 'x');
    atLimit += "\n";
    WriteBytes(ini, atLimit);
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "宋体");
    EXPECT_EQ(store.Read().Problem(), "");

    // A write that would take the file past the limit is refused: every
    // setting would be lost to the next read.
    EXPECT_FALSE(store.WriteIniValue("basic", "bold", "1"));
    EXPECT_EQ(ReadBytes(ini), atLimit);
    EXPECT_TRUE(store.WriteIniValue("basic", "font", "黑"));
    EXPECT_EQ(store.ReadIniValue("basic", "font"), "黑");
}

TEST_F(IniStoreTest, PlantedFifoIsNeitherWaitedForNorReplaced) {
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    const SettingsSnapshot snapshot = store.Read(); // must not block
    EXPECT_NE(snapshot.Problem().find("命名管道"), std::string::npos) << snapshot.Problem();
    EXPECT_FALSE(store.WriteIniValue("pos", "x", "1"));
    struct stat st {};
    ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(IniStoreTest, StaleTemporariesOfKilledWritesAreRemoved) {
    WriteBytes(ini, "[pos]\nx=1\n");
    const auto age = [](const fs::path& file, std::chrono::seconds by) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - by);
    };
    const fs::path stale = folder / ".config.ini.orvanel-tmp-0123456789ab";
    const fs::path fresh = folder / ".config.ini.orvanel-tmp-ba9876543210";
    const fs::path staleFolder = folder / ".other.orvanel-tmp-0123456789ab";
    // Names close to ours that other programs (editors, sync tools, other
    // writers of atomic files) use for their own temporaries.
    const std::vector<fs::path> notOurs = {
        folder / ".config.ini.tmp-0123456789ab",
        folder / ".config.ini.orvanel-tmp-mine",
        folder / ".config.ini.orvanel-tmp-0123456789AB",
        folder / ".config.ini.orvanel-tmp-0123456789abc",
        folder / "config.ini.orvanel-tmp-0123456789ab",
        folder / "..orvanel-tmp-0123456789ab",
    };
    WriteBytes(stale, "[pos]\nx=");
    WriteBytes(fresh, "[pos]\nx=");
    age(stale, std::chrono::minutes(2));
    age(fresh, std::chrono::seconds(10)); // a write still under way elsewhere
    fs::create_directory(staleFolder);
    age(staleFolder, std::chrono::minutes(2));
    for (const fs::path& other : notOurs) {
        WriteBytes(other, "[pos]\nx=");
        age(other, std::chrono::minutes(2));
    }

    ASSERT_TRUE(store.WriteIniValue("pos", "x", "2"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(staleFolder));
    for (const fs::path& other : notOurs) {
        EXPECT_TRUE(fs::exists(other)) << other.filename();
    }
}

// Two processes writing keys of their own at the same time: every key of
// both is there at the end.
TEST_F(IniStoreTest, ConcurrentWritersLoseNothing) {
    constexpr int kWrites = 60;
    const auto writeKeys = [&](const char* prefix) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = prefix + std::to_string(i);
            if (!store.WriteIniValue(i % 2 == 0 ? "pos" : "basic", key, std::to_string(i))) {
                return false;
            }
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(writeKeys("child") ? 0 : 1);
    }
    const bool parentLanded = writeKeys("parent");
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(parentLanded);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const SettingsSnapshot snapshot = store.Read();
    for (const char* prefix : {"child", "parent"}) {
        for (int i = 0; i < kWrites; ++i) {
            EXPECT_EQ(
                snapshot.ReadIniValue(i % 2 == 0 ? "pos" : "basic", prefix + std::to_string(i)),
                std::to_string(i));
        }
    }
}

TEST_F(IniStoreTest, MakingLockIsHeldAgainstOtherProcessesOnly) {
    // The other process starts before this one holds anything, and tries
    // when told to through a pipe; it answers through another.
    int ask[2];
    int answer[2];
    ASSERT_EQ(::pipe(ask), 0);
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ask[1]);
        ::close(answer[0]);
        char go = 0;
        while (::read(ask[0], &go, 1) == 1) {
            const char got = SettingsLock::Acquire(ini, SettingsLock::Purpose::Making,
                                                   std::chrono::milliseconds(100))
                                 ? 'y'
                                 : 'n';
            if (::write(answer[1], &got, 1) != 1) {
                break;
            }
        }
        ::_exit(0);
    }
    const auto otherProcessGetsIt = [&] {
        char got = 0;
        return ::write(ask[1], "?", 1) == 1 && ::read(answer[0], &got, 1) == 1 && got == 'y';
    };

    auto held = SettingsLock::Acquire(ini, SettingsLock::Purpose::Making, std::chrono::seconds(1));
    ASSERT_TRUE(held);
    // The same process takes it again (a make inside a command that holds it).
    EXPECT_TRUE(
        SettingsLock::Acquire(ini, SettingsLock::Purpose::Making, std::chrono::milliseconds(0)));
    // Settings writes are not held up by a make.
    EXPECT_TRUE(store.WriteIniValue("pos", "x", "1"));
    EXPECT_FALSE(otherProcessGetsIt());
    held.reset();
    EXPECT_TRUE(otherProcessGetsIt());

    ::close(ask[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ask[0]);
    ::close(answer[0]);
    ::close(answer[1]);
}

} // namespace
