// The record of the wallpaper files the program made: what it keeps of each
// make, and that a file which is not exactly a record of ours is never taken
// for one (a record that cannot be read means nothing gets deleted).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/TempFolder.h"
#include "wallpaper/WallpaperManifest.h"

namespace fs = std::filesystem;

namespace {

const std::string kHeader =
    "# Orvanel: wallpaper files it made; it deletes no file that is not listed here.\n";

TEST(WallpaperManifest, KeepsEveryMakeItsStateAndEachFilesIdentity) {
    TempFolder folder;
    const fs::path config = folder / "config.ini";
    std::optional<WallpaperManifest> fresh = WallpaperManifest::Load(config);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->existed());
    EXPECT_EQ(fresh->path(), folder / ".config.ini.wallpapers");
    // Names a line-based record could trip over: tabs, line breaks and
    // backslashes in the folder the user chose, a file not written yet.
    fresh->makes = {
        {MakeState::Shown, {{"/w/2024101080000.bmp", FileIdentity{2049, 17}}}},
        {MakeState::Offered,
         {{"/w/a\tb\\c\nd/2024101090000-HDMI-1.bmp", FileIdentity{1, 18446744073709551615U}},
          {"/w/a\tb\\c\nd/2024101090000-span.bmp", std::nullopt}}},
        {MakeState::Made, {{"/w/2024101100000_2.png", FileIdentity{3, 4}}}},
    };
    ASSERT_EQ(fresh->Save(), 0);
    const std::optional<WallpaperManifest> read = WallpaperManifest::Load(config);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->existed());
    EXPECT_EQ(read->makes, fresh->makes);
    std::optional<WallpaperManifest> again = WallpaperManifest::Load(config);
    ASSERT_NE(again->Find("/w/2024101100000_2.png"), nullptr);
    EXPECT_EQ(again->Find("/w/2024101090000-span.bmp"), nullptr); // not a make's first file
}

// Anything but a whole record of ours reads as nothing at all, so that
// nothing is deleted on its word.
TEST(WallpaperManifest, AnythingButAWholeRecordIsRefused) {
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"empty file", ""},
        {"another program's file", "2024101080000.bmp\n"},
        {"header only, cut short", kHeader.substr(0, 20)},
        {"last line cut short", kHeader + "make\tshown\nfile\t1\t2\t/w/a.bmp"},
        {"a file before any make", kHeader + "file\t1\t2\t/w/a.bmp\n"},
        {"a make without files", kHeader + "make\tshown\nmake\tmade\nfile\t1\t2\t/w/a.bmp\n"},
        {"the last make without files", kHeader + "make\tshown\n"},
        {"unknown state", kHeader + "make\tdeleted\nfile\t1\t2\t/w/a.bmp\n"},
        {"identity half known", kHeader + "make\tmade\nfile\t1\t-\t/w/a.bmp\n"},
        {"identity not a number", kHeader + "make\tmade\nfile\t1x\t2\t/w/a.bmp\n"},
        {"bad escape", kHeader + "make\tmade\nfile\t1\t2\t/w/a\\q.bmp\n"},
        {"empty path", kHeader + "make\tmade\nfile\t1\t2\t\n"},
        {"too many fields", kHeader + "make\tmade\nfile\t1\t2\t/w/a.bmp\textra\n"},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(ParseManifest(row.text)) << row.what;
    }
    EXPECT_EQ(ParseManifest(kHeader), std::vector<RecordedMake>{});
}

TEST(WallpaperManifest, ARecordThatCannotBeReadIsNoRecord) {
    TempFolder folder;
    const fs::path config = folder / "config.ini";
    const fs::path manifest = WallpaperManifest::PathFor(config);
    WriteBytes(manifest, kHeader + std::string(WallpaperManifest::kMaxFileBytes, '#'));
    EXPECT_FALSE(WallpaperManifest::Load(config)) << "too large";
    fs::remove(manifest);
    fs::create_directory(manifest);
    EXPECT_FALSE(WallpaperManifest::Load(config)) << "a folder";
    fs::remove(manifest);
    ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0);
    EXPECT_FALSE(WallpaperManifest::Load(config)) << "a FIFO";
}

// A link at the record's name (a dotfiles folder) is followed and stays.
TEST(WallpaperManifest, ALinkedRecordStaysALink) {
    TempFolder folder;
    const fs::path config = folder / "config.ini";
    fs::create_directory(folder / "dotfiles");
    WriteBytes(folder / "dotfiles/wallpapers", kHeader);
    fs::create_symlink(folder / "dotfiles/wallpapers", WallpaperManifest::PathFor(config));
    std::optional<WallpaperManifest> manifest = WallpaperManifest::Load(config);
    ASSERT_TRUE(manifest && manifest->existed());
    manifest->makes = {{MakeState::Made, {{"/w/1.bmp", FileIdentity{1, 1}}}}};
    ASSERT_EQ(manifest->Save(), 0);
    EXPECT_TRUE(fs::is_symlink(WallpaperManifest::PathFor(config)));
    EXPECT_EQ(ReadBytes(folder / "dotfiles/wallpapers"),
              kHeader + "make\tmade\nfile\t1\t1\t/w/1.bmp\n");
}

TEST(WallpaperManifest, IdentityIsOfARegularFileOnly) {
    TempFolder folder;
    WriteBytes(folder / "a.bmp", "x");
    const std::optional<FileIdentity> file = IdentityOf(folder / "a.bmp");
    ASSERT_TRUE(file);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "a.bmp").c_str(), &st), 0);
    EXPECT_EQ(file->inode, static_cast<std::uint64_t>(st.st_ino));
    fs::create_symlink(folder / "a.bmp", folder / "link.bmp");
    EXPECT_FALSE(IdentityOf(folder / "link.bmp"));
    EXPECT_FALSE(IdentityOf(folder.path()));
    EXPECT_FALSE(IdentityOf(folder / "missing.bmp"));
}

} // namespace
