#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/config_file.h"
#include "core/config/options.h"
#include "core/config/toml_writer.h"
#include "test_support.h"

namespace vantrel::config {
namespace {

namespace fs = std::filesystem;
using vantrel::testing::Fixture;
using vantrel::testing::LogCapture;
using vantrel::testing::PlainWriteFile;
using vantrel::testing::ReadText;
using vantrel::testing::ScopedEnv;
using vantrel::testing::TempDir;
using vantrel::testing::WriteText;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ConfigFile, DefaultFileHasTheFixedHeaderKeyOrderAndQuoting) {
    EXPECT_EQ(Encode(Default()), Fixture("config_default.toml"));
}

TEST(ConfigFile, StringsThatCannotBeLiteralAreWrittenAsEscapedBasicStrings) {
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"", "''"},
        {"zh_CN", "'zh_CN'"},
        {"\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87",
         "'\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87'"},
        {"C:\\Users\\x", "'C:\\Users\\x'"},  // a backslash needs no escape in a literal
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's", "\"it's\""},
        {"Ctrl+'", "\"Ctrl+'\""},
        {"it's \"q\" \\ end", "\"it's \\\"q\\\" \\\\ end\""},
        {"a\tb", "\"a\\tb\""},
        {"line\nbreak\r", "\"line\\nbreak\\r\""},
        {"\b\f", "\"\\b\\f\""},
        {std::string("nul\0", 4), "\"nul\\u0000\""},
        {"\x01", "\"\\u0001\""},
        {"\x1F", "\"\\u001F\""},
        {"del\x7F", "\"del\\u007F\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TomlString(c.text), c.written) << c.text;
        // Whatever form was chosen, reading it back gives the same text.
        EXPECT_EQ(Decode("language = " + TomlString(c.text) + "\n").Language, c.text) << c.written;
    }
    // A byte that is not UTF-8 cannot go into a literal string.
    EXPECT_EQ(TomlString("\xFF").front(), '"');
}

// Each case writes config.toml, loads it and checks the loaded record and whether
// loading rewrote the file.
TEST(ConfigFile, LoadNormalisesAndRewritesOnlyWhenFinalisingChangedAValue) {
    struct Case {
        const char* content;
        const char* debug;  // VANTREL_DEBUG for the case, nullptr for unset
        std::function<void(Config&)> expect;
        bool rewritten;
    } cases[] = {
        {"work_target = '30m45s'\n", nullptr, [](Config&) {}, true},
        {"work_target = '45m'\n", nullptr, [](Config&) {}, true},
        {"work_target = '1h30m'\n", nullptr, [](Config& c) { c.FocusTarget = 90min; }, false},
        {"work_target = '2m'\n", "1", [](Config& c) { c.FocusTarget = 2min; }, false},
        {"work_target = '2m'\n", nullptr, [](Config&) {}, true},
        {"work_target = '-10m'\n", nullptr, [](Config&) {}, false},
        {"work_target = 'soon'\n", nullptr, [](Config&) {}, false},
        {"work_target = 15\n", nullptr, [](Config&) {}, false},
        {"repeat_notify = '0s'\n", nullptr, [](Config&) {}, false},
        {"repeat_notify = '-5m'\n", nullptr, [](Config&) {}, false},
        {"repeat_notify = '5m'\n", nullptr, [](Config& c) { c.RepeatNotify = 5min; }, false},
        {"repeat_notify = '7m'\n", nullptr, [](Config&) {}, true},
        {"fullscreen_unlock = '1500ms'\n", nullptr, [](Config& c) { c.FullscreenUnlock = 1500ms; }, false},
        {"fullscreen_unlock = '250ms'\n", nullptr, [](Config&) {}, true},
        {"fullscreen_unlock = ''\n", nullptr, [](Config&) {}, false},
        {"fullscreen_unlock = '0'\n", nullptr, [](Config& c) { c.FullscreenUnlock = 0s; }, false},
        {"fullscreen_unlock = '-1s'\n", nullptr, [](Config&) {}, false},
        {"fullscreen_unlock = 'later'\n", nullptr, [](Config&) {}, false},
        {"hotkey = ' Ctrl+Alt+P '\nhotkey_action = 'Rest'\n", nullptr,
         [](Config& c) {
             c.Hotkey = {"Ctrl+Alt+P", Action::Break};
         },
         false},
        {"hotkey_action = 'rest'\n[hotkey]\nshortcut = 'Alt+F'\n", nullptr,
         [](Config& c) {
             c.Hotkey = {"Alt+F", Action::Toggle};
         },
         false},
        {"[hotkey]\nshortcut = ''\naction = ' FOCUS'\n", nullptr,
         [](Config& c) {
             c.Hotkey = {"", Action::Focus};
         },
         false},
        {"hotkey = 7\nhotkey_action = 'focus'\n", nullptr, [](Config& c) { c.Hotkey.Action = Action::Focus; },
         false},
        {"[hot_corner]\ncorner = 'Top_Left'\nmodifier = 'Option'\n", nullptr,
         [](Config& c) {
             c.HotCorner = {Corner::TopLeft, Action::Toggle, CornerModifier::Alt};
         },
         false},
        {"[hot_corner]\ncorner = 'top_right'\nmodifier = 'win'\naction = 'rest'\n", nullptr,
         [](Config& c) {
             c.HotCorner = {Corner::TopRight, Action::Break, CornerModifier::Off};
         },
         false},
        {"hot_corner = 'Bottom_Right'\nhot_corner_action = 'focus'\nhot_corner_modifier = 'ctrl'\n", nullptr,
         [](Config& c) {
             c.HotCorner = {Corner::BottomRight, Action::Focus, CornerModifier::CmdOrCtrl};
         },
         false},
        {"hot_corner_action = 'rest'\nhot_corner_modifier = 'shift'\n[hot_corner]\ncorner = 'bottom_left'\n",
         nullptr,
         [](Config& c) {
             c.HotCorner = {Corner::BottomLeft, Action::Toggle, CornerModifier::Off};
         },
         false},
        {"edge_pulse = true\nedge_pulse_offset_y = -3\n", nullptr,
         [](Config& c) {
             c.EdgePulse = {true, EdgeSide::Right, 0};
         },
         false},
        {"edge_pulse_side = ' Left'\nedge_pulse_offset_y = 120.9\n", nullptr,
         [](Config& c) {
             c.EdgePulse = {false, EdgeSide::Left, 120};
         },
         false},
        {"[edge_pulse]\nside = 'left'\n", nullptr,
         [](Config& c) {
             c.EdgePulse = {false, EdgeSide::Left, 80};
         },
         false},
        {"[edge_pulse]\nenabled = true\noffset_y = -33.7\n", nullptr,
         [](Config& c) {
             c.EdgePulse = {true, EdgeSide::Right, 0};
         },
         false},
        {"[edge_pulse]\nenabled = 'yes'\noffset_y = 'high'\nside = 3\n", nullptr, [](Config&) {}, false},
        {"edge_pulse_side = 'left'\nedge_pulse_offset_y = 5\n[edge_pulse]\nenabled = true\n", nullptr,
         [](Config& c) {
             c.EdgePulse = {true, EdgeSide::Right, 80};
         },
         false},
        // A snooze from 1 to 60 min is kept as written; one outside is brought to the nearer end.
        {"[reminders]\nsnooze = '10m'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 10min; }, false},
        {"[reminders]\nsnooze = '7m30s'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 450s; }, false},
        {"[reminders]\nsnooze = '1h'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 60min; }, false},
        {"[reminders]\nsnooze = '30s'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 1min; }, true},
        {"[reminders]\nsnooze = '0s'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 1min; }, true},
        {"[reminders]\nsnooze = '-5m'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 1min; }, true},
        {"[reminders]\nsnooze = '3h'\n", nullptr, [](Config& c) { c.Reminders.Snooze = 60min; }, true},
        {"[reminders]\nsnooze = 'later'\nhold_while_busy = 'no'\n", nullptr, [](Config&) {}, false},
        {"[reminders]\nsnooze = ''\nhold_while_busy = false\n", nullptr,
         [](Config& c) { c.Reminders.HoldWhileBusy = false; }, false},
        // Only the table counts: top-level keys of the same names are not its keys.
        {"hold_while_busy = false\nsnooze = '10m'\n", nullptr, [](Config&) {}, false},
        // Idle after: zero is off; 1 to 60 min kept as written; outside brought to the nearer end.
        {"[away]\nidle_after = '0s'\n", nullptr, [](Config& c) { c.Away.IdleAfter = 0s; }, false},
        {"[away]\nidle_after = '7m'\n", nullptr, [](Config& c) { c.Away.IdleAfter = 7min; }, false},
        {"[away]\nidle_after = '1h'\n", nullptr, [](Config& c) { c.Away.IdleAfter = 60min; }, false},
        {"[away]\nidle_after = '30s'\n", nullptr, [](Config& c) { c.Away.IdleAfter = 1min; }, true},
        {"[away]\nidle_after = '-5m'\n", nullptr, [](Config& c) { c.Away.IdleAfter = 1min; }, true},
        {"[away]\nidle_after = '2h'\n", nullptr, [](Config& c) { c.Away.IdleAfter = 60min; }, true},
        {"[away]\nidle_after = 'soon'\n", nullptr, [](Config&) {}, false},
        {"idle_after = '0s'\n", nullptr, [](Config&) {}, false},
        {"break_sound = 3\nmenubar_title = 'no'\ntrigger_feedback = 'yes'\nauto_start = 'false'\n", nullptr,
         [](Config&) {}, false},
        {"break_sound = false\nmenubar_title = false\ntrigger_feedback = true\nauto_start = false\n"
         "notif_guide_dismissed = true\ntray_hint_shown = true\n",
         nullptr,
         [](Config& c) {
             c.BreakSound = false;
             c.MenubarTitle = false;
             c.TriggerFeedback = true;
             c.AutoStart = false;
             c.NotifGuideDismissed = true;
             c.TrayHintShown = true;
         },
         false},
        {"break_reminder_style = 'fullscreen'\n", nullptr,
         [](Config& c) { c.BreakReminderStyle = ReminderStyle::Fullscreen; }, false},
        {"break_reminder_style = 'Fullscreen'\n", nullptr, [](Config&) {}, false},
        {"language = ' zh_CN '\n", nullptr, [](Config& c) { c.Language = " zh_CN "; }, false},
        {"language = 'fr_FR'\n", nullptr, [](Config& c) { c.Language = "fr_FR"; }, false},
        // Content that is not TOML gives the defaults and is left as it is.
        {"this is not toml\n", nullptr, [](Config&) {}, false},
        {"work_target = '10m'\n[hotkey\n", nullptr, [](Config&) {}, false},
        {"work_target = '10m'\nwork_target = '15m'\n", nullptr, [](Config&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ScopedEnv debug("VANTREL_DEBUG", c.debug);
        TempDir tmp;
        const fs::path file = tmp.path() / "config.toml";
        WriteText(file, c.content);

        Result<Config> got = LoadFrom(tmp.path(), PlainWriteFile);
        Config want = Default();
        c.expect(want);

        ASSERT_TRUE(got.ok()) << got.error.Message();
        EXPECT_EQ(got.value, want);
        EXPECT_EQ(ReadText(file), c.rewritten ? Encode(want) : std::string(c.content));
    }
}

TEST(ConfigFile, RewrittenFileCarriesTheSnappedDuration) {
    ScopedEnv debug("VANTREL_DEBUG", nullptr);
    TempDir tmp;
    WriteText(tmp.path() / "config.toml", "work_target = '30m45s'\nrepeat_notify = '15m'\n");
    ASSERT_TRUE(LoadFrom(tmp.path(), PlainWriteFile).ok());
    const std::string text = ReadText(tmp.path() / "config.toml");
    EXPECT_TRUE(Contains(text, "\nwork_target = '30m0s'\n")) << text;
    EXPECT_TRUE(Contains(text, "\nrepeat_notify = '15m0s'\n")) << text;
}

TEST(ConfigFile, MissingFileIsCreatedWithTheDefaults) {
    TempDir tmp;
    const fs::path directory = tmp.path() / "nested" / "vantrel";
    Result<Config> got = LoadFrom(directory, PlainWriteFile);
    ASSERT_TRUE(got.ok()) << got.error.Message();
    EXPECT_EQ(got.value, Default());
    EXPECT_EQ(ReadText(directory / "config.toml"), Fixture("config_default.toml"));
}

TEST(ConfigFile, MissingFileInAnUnwritablePlaceStillGivesTheDefaults) {
    TempDir tmp;
    WriteText(tmp.path() / "blocker", "a file where a directory should be");
    Result<Config> got = LoadFrom(tmp.path() / "blocker" / "vantrel", PlainWriteFile);
    ASSERT_TRUE(got.ok()) << got.error.Message();
    EXPECT_EQ(got.value, Default());
}

TEST(ConfigFile, AWriteThatFailsWhileLoadingIsLoggedAndTheValuesReadStayInUse) {
    struct Case {
        const char* name;
        std::string content;  // empty: no file
        Config want;
    } cases[] = {
        {"missing file", "", Default()},
        {"value brought into its legal set", "work_target = '3m'\n",
         [] {
             Config c = Default();
             c.FocusTarget = NormalizeFocusTarget(3min);
             return c;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv debug("VANTREL_DEBUG", nullptr);
        TempDir tmp;
        if (!c.content.empty()) WriteText(tmp.path() / "config.toml", c.content);
        int writes = 0;
        auto refuse = [&](const fs::path&, std::string_view) {
            ++writes;
            return Error("disk full");
        };
        LogCapture log;
        Result<Config> got = LoadFrom(tmp.path(), refuse);
        ASSERT_TRUE(got.ok()) << got.error.Message();
        EXPECT_EQ(got.value, c.want);
        EXPECT_EQ(writes, 1);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(Contains(log.lines[0], "disk full")) << log.lines[0];
        if (!c.content.empty()) {
            EXPECT_EQ(ReadText(tmp.path() / "config.toml"), c.content);
        }
    }
}

TEST(ConfigFile, FileThatCannotBeReadIsAnError) {
    TempDir tmp;
    fs::create_directories(tmp.path() / "config.toml");  // a directory where the file should be
    EXPECT_FALSE(LoadFrom(tmp.path(), PlainWriteFile).ok());
}

TEST(ConfigFile, UnknownKeysSurviveLoadingButNotTheNextSave) {
    TempDir tmp;
    const fs::path file = tmp.path() / "config.toml";
    const std::string content = "colour = 'teal'\nrepeat_notify = '5m'\n[extras]\nanswer = 42\n";
    WriteText(file, content);

    Result<Config> got = LoadFrom(tmp.path(), PlainWriteFile);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(ReadText(file), content);

    Error error = SaveTo(tmp.path(), got.value, PlainWriteFile);
    ASSERT_FALSE(error) << error.Message();
    const std::string saved = ReadText(file);
    EXPECT_EQ(saved, Encode(got.value));
    EXPECT_FALSE(Contains(saved, "colour")) << saved;
    EXPECT_FALSE(Contains(saved, "extras")) << saved;
    EXPECT_TRUE(Contains(saved, "\nrepeat_notify = '5m0s'\n")) << saved;
}

// The file as the program wrote it before [reminders] existed: every line of it is still
// written the same, a reader of that time would skip the new table as it skips any table it
// does not know, and a file without the table loads the defaults and is left as it is.
TEST(ConfigFile, TablesTheLoaderDoesNotKnowAreIgnoredAndAMissingOneGivesItsDefaults) {
    const std::string current = Encode(Default());
    const std::size_t cut = current.find("\n\n[reminders]\n") + 1;
    ASSERT_GT(cut, 0u) << current;
    std::string older = current.substr(0, cut);
    for (const char* line :
         {"# [reminders]\n", "#   hold_while_busy: hold reminders while busy (default true)\n",
          "#   snooze: snooze length (1m-60m; default 5m0s)\n"}) {
        const std::size_t at = older.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        older.erase(at, std::string_view(line).size());
    }
    EXPECT_TRUE(older.ends_with("[edge_pulse]\nenabled = false\nside = 'right'\noffset_y = 80\n")) << older;

    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"a file from before the table", older},
        {"a table of a later version", current + "\n[someday]\nsnooze = '1s'\nlevel = 3\n"},
        {"a later table between known ones",
         older + "\n[someday]\nx = [1, 2]\n\n[reminders]\nsnooze = '5m'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        WriteText(tmp.path() / "config.toml", c.content);
        Result<Config> got = LoadFrom(tmp.path(), PlainWriteFile);
        ASSERT_TRUE(got.ok()) << got.error.Message();
        EXPECT_EQ(got.value, Default());
        EXPECT_EQ(ReadText(tmp.path() / "config.toml"), c.content) << "a file already legal is not rewritten";
    }
}

TEST(ConfigFile, SaveTrimsTheShortcutAndRaisesTheOffsetButWritesDurationsAsTheyAre) {
    Config cfg = Default();
    cfg.FocusTarget = 45min;
    cfg.RepeatNotify = 0s;
    cfg.FullscreenUnlock = 250ms;
    cfg.BreakReminderStyle = ReminderStyle::Fullscreen;
    cfg.Language = " xx ";
    cfg.Hotkey = {"  Alt+X \t", Action::Break};
    cfg.HotCorner = {Corner::TopLeft, Action::Focus, CornerModifier::Alt};
    cfg.EdgePulse = {true, EdgeSide::Left, -40};

    TempDir tmp;
    Error saved = SaveTo(tmp.path(), cfg, PlainWriteFile);
    ASSERT_FALSE(saved) << saved.Message();
    const std::string text = ReadText(tmp.path() / "config.toml");
    for (const char* line : {
             "\nwork_target = '45m0s'\n",
             "\nrepeat_notify = '0s'\n",
             "\nfullscreen_unlock = '250ms'\n",
             "\nbreak_reminder_style = 'fullscreen'\n",
             "\nlanguage = ' xx '\n",
             "\n[hotkey]\nshortcut = 'Alt+X'\naction = 'rest'\n",
             "\n[hot_corner]\ncorner = 'top_left'\naction = 'focus'\nmodifier = 'alt'\n",
             "\n[edge_pulse]\nenabled = true\nside = 'left'\noffset_y = 0\n",
         }) {
        EXPECT_TRUE(Contains(text, line)) << "missing " << line << "in\n" << text;
    }
}

TEST(ConfigFile, SavedConfigLoadsBackUnchanged) {
    Config cfg;
    cfg.FocusTarget = 50min;
    cfg.RepeatNotify = 2min;
    cfg.AutoStart = false;
    cfg.NotifGuideDismissed = true;
    cfg.TrayHintShown = true;
    cfg.Language = "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87";  // Simplified Chinese
    cfg.BreakSound = false;
    cfg.BreakReminderStyle = ReminderStyle::Fullscreen;
    cfg.FullscreenUnlock = 1500ms;
    cfg.MenubarTitle = false;
    cfg.TriggerFeedback = true;
    cfg.Hotkey = {"Ctrl+Shift+'", Action::Break};
    cfg.HotCorner = {Corner::BottomLeft, Action::Focus, CornerModifier::Shift};
    cfg.EdgePulse = {true, EdgeSide::Left, 412};
    cfg.Reminders = {false, 90s};

    TempDir tmp;
    Error saved = SaveTo(tmp.path(), cfg, PlainWriteFile);
    ASSERT_FALSE(saved) << saved.Message();
    const std::string written = ReadText(tmp.path() / "config.toml");
    Result<Config> got = LoadFrom(tmp.path(), PlainWriteFile);
    ASSERT_TRUE(got.ok()) << got.error.Message();
    EXPECT_EQ(got.value, cfg);
    EXPECT_EQ(ReadText(tmp.path() / "config.toml"), written);
}

// Each key on its own: a value other than the default is written as exactly one changed
// line, under its own table, and reads back into its own field and no other.
TEST(ConfigFile, EachKeyIsWrittenOnItsOwnLineInItsTableAndReadsBack) {
    struct Case {
        const char* table;  // "" at the top level
        const char* line;
        std::function<void(Config&)> change;
    } cases[] = {
        {"", "work_target = '50m0s'", [](Config& c) { c.FocusTarget = 50min; }},
        {"", "repeat_notify = '2m0s'", [](Config& c) { c.RepeatNotify = 2min; }},
        {"", "auto_start = false", [](Config& c) { c.AutoStart = false; }},
        {"", "notif_guide_dismissed = true", [](Config& c) { c.NotifGuideDismissed = true; }},
        {"", "tray_hint_shown = true", [](Config& c) { c.TrayHintShown = true; }},
        {"", "language = 'zh_CN'", [](Config& c) { c.Language = "zh_CN"; }},
        {"", "break_sound = false", [](Config& c) { c.BreakSound = false; }},
        {"", "break_reminder_style = 'fullscreen'",
         [](Config& c) { c.BreakReminderStyle = ReminderStyle::Fullscreen; }},
        {"", "fullscreen_unlock = '1s'", [](Config& c) { c.FullscreenUnlock = 1s; }},
        {"", "menubar_title = false", [](Config& c) { c.MenubarTitle = false; }},
        {"", "trigger_feedback = true", [](Config& c) { c.TriggerFeedback = true; }},
        {"[hotkey]", "shortcut = 'Ctrl+Alt+B'", [](Config& c) { c.Hotkey.Shortcut = "Ctrl+Alt+B"; }},
        {"[hotkey]", "action = 'focus'", [](Config& c) { c.Hotkey.Action = Action::Focus; }},
        {"[hot_corner]", "corner = 'bottom_right'",
         [](Config& c) { c.HotCorner.Corner = Corner::BottomRight; }},
        {"[hot_corner]", "action = 'rest'", [](Config& c) { c.HotCorner.Action = Action::Break; }},
        {"[hot_corner]", "modifier = 'shift'",
         [](Config& c) { c.HotCorner.Modifier = CornerModifier::Shift; }},
        {"[edge_pulse]", "enabled = true", [](Config& c) { c.EdgePulse.Enabled = true; }},
        {"[edge_pulse]", "side = 'left'", [](Config& c) { c.EdgePulse.Side = EdgeSide::Left; }},
        {"[edge_pulse]", "offset_y = 412", [](Config& c) { c.EdgePulse.OffsetY = 412; }},
        {"[reminders]", "hold_while_busy = false", [](Config& c) { c.Reminders.HoldWhileBusy = false; }},
        {"[reminders]", "snooze = '15m0s'", [](Config& c) { c.Reminders.Snooze = 15min; }},
    };
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::string line;
        std::istringstream in(text);
        while (std::getline(in, line))
            out.push_back(line);
        return out;
    };
    const std::vector<std::string> defaults = lines(Encode(Default()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Config cfg = Default();
        c.change(cfg);
        const std::string text = Encode(cfg);
        const std::vector<std::string> written = lines(text);
        ASSERT_EQ(written.size(), defaults.size());
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (written[i] != defaults[i]) changed.push_back(i);
        }
        ASSERT_EQ(changed.size(), 1u) << text;
        EXPECT_EQ(written[changed[0]], c.line);
        std::string table;
        for (std::size_t i = 0; i < changed[0]; ++i) {
            if (written[i].starts_with("[")) table = written[i];
        }
        EXPECT_EQ(table, c.table);

        Config read = Decode(text);
        EXPECT_EQ(read, cfg);
        EXPECT_FALSE(Finalize(read)) << "a value the program wrote is already legal";
    }
}

TEST(ConfigFile, SaveLeavesOnlyTheFile) {
    TempDir tmp;
    const fs::path directory = tmp.path() / "home" / "vantrel";
    Error saved = SaveTo(directory, Default(), PlainWriteFile);
    ASSERT_FALSE(saved) << saved.Message();
    saved = SaveTo(directory, Default(), PlainWriteFile);  // replacing an existing file
    ASSERT_FALSE(saved) << saved.Message();

    std::vector<fs::path> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(directory))
        entries.push_back(e.path().filename());
    EXPECT_EQ(entries, std::vector<fs::path>{"config.toml"});
    // The permissions are the platform writer's (tests/platform/file_replace_test.cpp).
}

TEST(ConfigFile, SaveReportsADirectoryThatCannotBeCreated) {
    TempDir tmp;
    WriteText(tmp.path() / "blocker", "x");
    EXPECT_TRUE(SaveTo(tmp.path() / "blocker" / "vantrel", Default(), PlainWriteFile));
    EXPECT_TRUE(SaveTo(tmp.path() / "blocker", Default(), PlainWriteFile));
    EXPECT_EQ(ReadText(tmp.path() / "blocker"), "x");
}

}  // namespace
}  // namespace vantrel::config
