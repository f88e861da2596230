/*
 * Checks the application's view of its surroundings (language, data folder, device id, links, safe
 * area), and then text resources, haptics and picture codecs, using real files, environment
 * variables and small fake handlers. Application keeps its settings for the whole process, so the
 * fixture resets it after each test, and some tests reset it midway to imitate a restart. Handlers
 * and codecs are process-wide too, so the tests that install one take it out again. Log captures
 * are opened before the call whose message they check.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/PixelImage.h"
#include "engine/storage/StorageTestDir.h"
#include "engine/storage/TextResources.h"

using namespace engine;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below. The flag tells a variable that was unset from one that was set but empty.
        _saved.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        // Undone last to first, so a variable set several times ends at its first saved value. The
        // data path test sets XDG_DATA_HOME three times; going forwards would leave it at its
        // second test value.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> _saved;
};

struct ApplicationTest : testing::Test {
    void TearDown() override { Application::Reset(); }
};

}  // namespace

TEST_F(ApplicationTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* name;
        const char* code;
    };
    // The table covers both separators, any letter case, and encoding or @ suffixes that are
    // dropped. For Chinese a script tag beats the region: zh-Hans-HK is simplified although zh_HK
    // is traditional. Some codes differ from the locale's own prefix: nb gives no, iw gives he and
    // sr gives sh.
    const Case cases[] = {
        {"en_US.UTF-8", "English", "en"},
        {"ru_RU.UTF-8", "Russian", "ru"},
        {"de", "German", "de"},
        {"pt_BR.utf8@euro", "Portuguese", "pt"},
        {"zh_CN.UTF-8", "ChineseSimplified", "zh"},
        {"zh", "ChineseSimplified", "zh"},
        {"zh_SG", "ChineseSimplified", "zh"},
        {"zh_Hans", "ChineseSimplified", "zh"},
        {"zh-Hans-HK", "ChineseSimplified", "zh"},
        {"zh_MY.UTF-8", "ChineseSimplified", "zh"},
        {"zh_TW", "ChineseTraditional", "zh"},
        {"zh_HK.UTF-8", "ChineseTraditional", "zh"},
        {"zh-MO", "ChineseTraditional", "zh"},
        {"zh-Hant-HK", "ChineseTraditional", "zh"},
        {"zh_Hant", "ChineseTraditional", "zh"},
        {"nb_NO", "Norwegian", "no"},
        {"sr_RS@latin", "SerboCroatian", "sh"},
        {"iw_IL", "Hebrew", "he"},
        {"UK_ua", "Ukrainian", "uk"},
        {"C", "Unknown", ""},
        {"POSIX", "Unknown", ""},
        {"", "Unknown", ""},
        {"xx_YY", "Unknown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        std::string name = Application::LanguageNameFromLocale(c.locale);
        EXPECT_EQ(name, c.name);
        // The code is looked up from the name, not from the locale, so nb_NO passes through
        // "Norwegian" to reach "no".
        EXPECT_EQ(Application::LanguageCodeFromName(name), c.code);
    }
}

TEST_F(ApplicationTest, SystemLanguageReadsTheLocaleInPosixOrderUnlessSet) {
    EnvGuard env;
    // Unset first, because a value inherited from the machine running the test would win over the
    // two set below.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", "fr_FR.UTF-8");
    env.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Application::SystemLanguage(), "French");
    // No reset is needed before the next query: the locale variables are read again while no
    // language has been set explicitly.
    env.Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(Application::SystemLanguage(), "Japanese");
    EXPECT_EQ(Application::SystemLanguageCode(), "ja");
    // LC_ALL still says Japanese here, so the explicit setting is shown to win over the
    // environment.
    Application::SetSystemLanguage("Spanish");
    EXPECT_EQ(Application::SystemLanguage(), "Spanish");
}

TEST_F(ApplicationTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    TempDir dir;
    // The "data" subfolder does not exist yet; storing the id has to create it.
    Application::SetPersistentDataPath(dir / "data");
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "data/device-id"), id + "\n");

    // Drops the id held in memory, so the equal id below can only have come from the file.
    Application::Reset();  // as after a restart
    Application::SetPersistentDataPath(dir / "data");
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // Another install (another folder) has another id; a malformed file gets a new one.
    TempDir other;
    // There is no reset before this one: changing the folder must by itself stop the earlier id
    // from being returned.
    Application::SetPersistentDataPath(other.Path());
    EXPECT_NE(Application::DeviceUniqueIdentifier(), id);
    WriteBytes(dir / "data/device-id", "not an id");
    Application::Reset();
    Application::SetPersistentDataPath(dir / "data");
    LogCapture log;
    std::string fresh = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_TRUE(log.Contains("malformed"));
}

// Whatever stands where the id should be, a new id comes with a log line, and a file that held
// something else is kept beside it for inspection. What cannot be opened (a folder here; another
// user's file alike) is left as it is, and the new id is not stored.
TEST_F(ApplicationTest, DeviceIdThatCannotBeUsedIsReplacedLoudlyAndKeptAside) {
    struct Case {
        const char* name;
        std::string content;  // empty: a folder instead of a file
    };
    // Two of the texts are made only of hex digits and fail on length alone: 16 and 300 characters
    // where an id has 32.
    const Case cases[] = {
        {"text", "not an id"},
        {"too short", "0123456789abcdef"},
        {"too large", std::string(300, 'a')},
        {"a folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::path file = dir / "device-id";
        if (c.content.empty())
            std::filesystem::create_directories(file);
        else
            WriteBytes(file, c.content);
        // Without this, state from the previous case could carry over into this one.
        Application::Reset();
        Application::SetPersistentDataPath(dir.Path());
        LogCapture log;
        std::string id = Application::DeviceUniqueIdentifier();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_TRUE(log.Contains("Application.DeviceUniqueIdentifier")) << "no line for the new id";
        if (!c.content.empty()) {
            EXPECT_EQ(ReadBytes(dir / "device-id.bad"), c.content);
            EXPECT_EQ(ReadBytes(file), id + "\n");
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(file)) << "left untouched";
            EXPECT_FALSE(std::filesystem::exists(dir / "device-id.bad"));
            EXPECT_TRUE(log.Contains("lasts for this run only"));
            // The folder cannot hold the id, so an equal second answer shows that it is remembered
            // in memory.
            EXPECT_EQ(Application::DeviceUniqueIdentifier(), id) << "one id for the whole run";
        }
    }
}

// Another user's id file that this one may not read is not damaged: it keeps its name and bytes.
// As root, a child process acts as "nobody" for the look.
TEST_F(ApplicationTest, DeviceIdOfAnotherUserIsLeftUntouched) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    TempDir dir;
    // A well-formed id with its newline, so the file's permissions are the only reason not to use
    // it.
    const std::string owned = "0123456789abcdef0123456789abcdef\n";
    std::filesystem::path file = dir / "device-id";
    WriteBytes(file, owned);
    // Anyone may create or rename entries in the folder, so the child could move the file aside;
    // finding it in place later shows that the code chose not to. The file itself is readable by
    // root only.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    // Giving up root cannot be undone within a process, so a child does it, and the parent stays
    // able to read the file and clean up.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, since after setuid the process no longer has the right to
        // change it. Status 3 tells a failed setup from a failed check, which gives 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        Application::Reset();
        Application::SetPersistentDataPath(dir.Path());
        const std::string id = Application::DeviceUniqueIdentifier();
        // Differing from the owned text shows that the file was not read; the repeated call shows
        // that the id stays the same during the run.
        const bool sound =
            id.size() == 32u && id + "\n" != owned && Application::DeviceUniqueIdentifier() == id;
        // The verdict travels as the exit status, because a failed expectation in the child would
        // not reach the parent's results. Leaving with _exit also skips the TempDir destructor,
        // which would act on the folder the parent still needs.
        _exit(sound ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status below only has a meaning if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a run-only id, the same for the whole run";
    EXPECT_EQ(ReadBytes(file), owned);
    EXPECT_FALSE(std::filesystem::exists(dir / "device-id.bad"));
}

TEST_F(ApplicationTest, PersistentDataPathDefaultsAndOverride) {
    EnvGuard env;
    env.Set("XDG_DATA_HOME", "/xdg/data");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(Application::PersistentDataPath(), "/xdg/data/Mirrun");
    // A relative XDG_DATA_HOME is treated as if it were unset, so the path falls back to the one
    // under HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/Mirrun");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/Mirrun");
    Application::SetPersistentDataPath("/tmp/chosen");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/chosen");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/Mirrun");
}

TEST_F(ApplicationTest, OpenUrlHandsOnlyExpectedSchemesToTheHandler) {
    std::vector<std::string> opened;
    // The handler refers to a local vector, so it must be removed before this test ends; the null
    // handler set further down does that.
    Application::SetOpenUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool allowed;
    };
    // Schemes match in any letter case. An accepted scheme is not enough: a space or newline
    // anywhere, or a missing "//", still gets the link refused.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.tavik.mirrun", true},
        {"http://example.com/privacy", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.tavik.mirrun", true},
        {"itms-apps://apps.apple.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf ~", false},
        {"https:example.com", false},
        {"example.com", false},
        {"", false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each link, so the count below shows whether this very link reached the
        // handler.
        opened.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.allowed);
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u);
    }
    EXPECT_TRUE(log.Contains("Application.OpenURL: refused link = file:///etc/passwd"));

    Application::SetOpenUrlHandler(nullptr);
    // Clears the refusals logged above, so the message checked next must come from the call
    // without a handler.
    log.Clear();
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("no link handler"));
}

TEST_F(ApplicationTest, SafeAreaIsTheWholeScreenUntilSet) {
    Application::SetScreenSize({720, 1280});
    EXPECT_EQ(Application::SafeArea(), (Rect{0, 0, 720, 1280}));
    // Leaves out 40 units at each end of the height: 1280 - 40 - 1200 = 40.
    Application::SetSafeArea({0, 40, 720, 1200});
    EXPECT_EQ(Application::SafeArea(), (Rect{0, 40, 720, 1200}));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::Reset();
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::Identifier(), "com.tavik.mirrun");
}

TEST_F(ApplicationTest, TextResourcesStayInsideTheAssetsFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "levels");
    // The file starts with a UTF-8 byte order mark, which the loaded text must not contain.
    WriteBytes(dir / "levels/Mirrun_Levels.json", "\xEF\xBB\xBF{\"levels\":[]}");
    WriteBytes(dir / "Mirrun_Order.json", "0,1,2");
    WriteBytes(dir.Path() + "-secret", "outside");
    Application::SetAssetsPath(dir.Path());

    EXPECT_EQ(TextResources::Load("levels/Mirrun_Levels.json").value_or("?"), "{\"levels\":[]}");
    // The name has neither folder nor extension; the loader finds the .json file for it.
    EXPECT_EQ(TextResources::LoadByName("Mirrun_Order").value_or("?"), "0,1,2");
    EXPECT_FALSE(TextResources::LoadByName("Nothing").has_value());

    LogCapture log;
    EXPECT_FALSE(TextResources::Load("levels/none.json").has_value());
    EXPECT_TRUE(log.Contains("TextResources.Load: not found: levels/none.json"));
    for (const char* bad :
         {"../x-secret", "levels/../../x", "/etc/passwd", "", "levels//a", "a\\b", "a\nb"}) {
        SCOPED_TRACE(bad);
        // Load also comes back empty for a file that merely does not exist, so this check is the
        // one that shows the path's form being refused.
        EXPECT_FALSE(TextResources::IsSafeRelativePath(bad));
        EXPECT_FALSE(TextResources::Load(bad).has_value());
    }
    // This file lies beside the temporary folder and not in it, so it is removed by hand.
    std::filesystem::remove(dir.Path() + "-secret");
}

TEST(Haptics, RequestsGoToTheSinkOrToOneLogLine) {
    {
        // Requests go to the recorder only while it lives; the inner block ends it, so the next
        // request falls back to the log.
        HapticsRecorder recorder;
        Haptics::Play(HapticFeedback::Light);
        Haptics::Play(HapticFeedback::Failure);
        EXPECT_EQ(recorder.Requests(),
                  (std::vector<HapticFeedback>{HapticFeedback::Light, HapticFeedback::Failure}));
    }
    LogCapture log;
    Haptics::Play(HapticFeedback::VeryLight);
    // Exactly one line is required, and it also guards the index below.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Haptics: very light");
}

TEST(ImageCodecs, WithoutACodecNothingIsEncodedAndWithOneItIsUsed) {
    PixelImage image{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
    {
        // Relies on no codec being installed when the test starts; both directions must then
        // return empty.
        LogCapture log;
        EXPECT_FALSE(ImageCodecs::Encode(image, ImageFormat::Png).has_value());
        EXPECT_FALSE(ImageCodecs::Decode("bytes").has_value());
        EXPECT_TRUE(log.Contains("no picture encoder"));
    }
    ImageCodec fake;
    // The result names the format and width it was given, so the 2 x 1 picture encoded as Jpeg
    // must give "jpg2".
    fake.encode = [](const PixelImage& p, ImageFormat f) {
        return std::optional<std::string>(std::string(f == ImageFormat::Png ? "png" : "jpg") +
                                          std::to_string(p.width));
    };
    fake.decode = [](std::string_view) { return std::optional<PixelImage>(PixelImage{1, 1, {1, 2, 3, 4}}); };
    // Set returns the codec it replaces. It is kept until the end of the test, while the result of
    // the second Set is dropped, so the original is what gets restored.
    ImageCodec previous = ImageCodecs::Set(fake);
    EXPECT_EQ(ImageCodecs::Encode(image, ImageFormat::Jpeg).value_or(""), "jpg2");
    EXPECT_EQ(ImageCodecs::Decode("x")->width, 1);
    // Four RGBA pixels need 16 bytes and this picture has one. The fake accepts anything, so the
    // refusal must come from Encode before the codec is called.
    EXPECT_FALSE(ImageCodecs::Encode(PixelImage{2, 2, {1}}, ImageFormat::Png).has_value()) << "size mismatch";
    // The codec is handed RGBA32 whatever the picture's format.
    ImageCodecs::Set(ImageCodec{
        [](const PixelImage& p, ImageFormat) {
            // Hands the received bytes straight back, so the test can see what the codec was
            // given.
            return std::optional<std::string>(
                p.format == engine::PixelFormat::RGBA32 ? std::string(p.pixels.begin(), p.pixels.end()) : "");
        },
        nullptr});
    // Each grey byte is repeated for red, green and blue and gets an opaque alpha: 0x80 becomes 80
    // 80 80 FF, so two pixels give eight bytes.
    EXPECT_EQ(
        ImageCodecs::Encode(PixelImage{2, 1, {0x80, 0xFF}, engine::PixelFormat::Grey8}, ImageFormat::Png),
        std::string("\x80\x80\x80\xFF\xFF\xFF\xFF\xFF", 8));
    ImageCodecs::Set(previous);
}
