#include "quiz_fixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <set>
#include <sstream>

using quiztest::count;
using quiztest::Quiz;
namespace fs = std::filesystem;

namespace {

fs::path tempDb(const std::string& name)
{
    fs::path dir = fs::temp_directory_path() / ("ziffron_review_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    return p;
}

std::string bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pixels of a colour in a rectangle of taskArea.
int pixelsOf(int colour, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += aopxmap_getpixel(taskArea.pixmap(), x, y) == colour;
    return n;
}

// The review's rows: 30 pixels from y = 92; the verdict column from x = 1110.
int verdictPixels(int row, int colour)
{
    return pixelsOf(colour, 1110, 92 + row * 30, 150, 26);
}

const int kGreen = aographic_rgb(0, 150, 0), kRed = aographic_rgb(220, 0, 0), kGrey = aographic_rgb(128, 128, 128);

class Review : public Quiz {
protected:
    void useHistory(const fs::path& p, const std::string& pupil = "Test")
    {
        historySettings = HistorySettings{true, p.string(), pupil};
        openHistory();
    }
    void TearDown() override
    {
        historyClose();
        historySettings = HistorySettings{};
    }
};

} // namespace

TEST_F(Review, LinesForRightWrongSkippedAndTwoPartAnswers)
{
    start(Quiz::answers("rwe"));
    play(1, 1, 3);
    ASSERT_EQ(gameLog.tasks.size(), 3u);
    const std::vector<TaskRecord>& t = gameLog.tasks;
    EXPECT_EQ(t[0].verdict, TaskVerdict::Right);
    EXPECT_EQ(t[0].answer, t[0].solution);
    EXPECT_EQ(t[1].verdict, TaskVerdict::Wrong);
    EXPECT_NE(t[1].answer, t[1].solution);
    EXPECT_EQ(t[2].verdict, TaskVerdict::Skipped);
    EXPECT_EQ(t[2].answer, "–");
    for (const TaskRecord& r : t) {
        EXPECT_FALSE(r.text.empty());
        EXPECT_EQ(r.text.find("  "), std::string::npos) << "layout blanks folded: " << r.text;
        EXPECT_EQ(r.text.find('\n'), std::string::npos);
    }
    EXPECT_EQ(count(transcript(), "R: Rückblick"), 1);

    showReview();
    EXPECT_GT(verdictPixels(0, kGreen), 20);
    EXPECT_EQ(verdictPixels(0, kRed) + verdictPixels(0, kGrey), 0);
    EXPECT_GT(verdictPixels(1, kRed), 20);
    EXPECT_GT(verdictPixels(2, kGrey), 20);
    EXPECT_EQ(pixelsOf(kRed, 790, 92 + 30, 150, 26) > 0, true) << "the wrong answer in red";

    // Level 4, difficulty 3: reduced fractions, two clicks per task.
    start(Quiz::answers("rw"));
    play(4, 3, 2);
    ASSERT_EQ(gameLog.tasks.size(), 2u);
    EXPECT_EQ(gameLog.tasks[0].answer, gameLog.tasks[0].solution);
    EXPECT_NE(gameLog.tasks[0].solution.find('/'), std::string::npos) << gameLog.tasks[0].solution;
    EXPECT_EQ(gameLog.tasks[1].verdict, TaskVerdict::Wrong);
    EXPECT_NE(gameLog.tasks[1].answer, gameLog.tasks[1].solution);
    showReview();
    // Their fractions are drawn: each task opens with its picture; closed, one line each.
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(gameLog.shown[i].picture.width, 0);
        openReviewTask(i);
    }
    EXPECT_GT(verdictPixels(0, kGreen), 20);
    EXPECT_GT(verdictPixels(1, kRed), 20);
}

TEST_F(Review, ShortLinesFitTheirWidthAndLongOnesEndInAnEllipsis)
{
    start("");
    int font = aofont_find("Arial22");
    ASSERT_GE(font, 0);
    EXPECT_EQ(foldBlanks("  Berechne\n\n   3 +\t4 \n"), "Berechne 3 + 4");
    EXPECT_EQ(shortLine("kurz", font, 700), "kurz");
    std::string longText(300, 'm');
    std::string cut = shortLine(longText, font, 700);
    EXPECT_EQ(cut.back(), '\x85');
    EXPECT_LE(aofont_textwidth(font, cut.c_str()), 700);
    EXPECT_GT(aofont_textwidth(font, cut.c_str()), 650) << "cut no more than needed";

    // The longest urn text keeps its "(mit zurücklegen ...)" in three lines of the task column.
    const std::string urn = ao_utf8_to_cp1252(foldBlanks(
        "In einer Urne sind 6 rote und 6 schwarze Kugeln.\nMit welcher Wahrscheinlichkeit wird zuerst\neine schwarze "
        "und dann eine rote Kugel gezogen ? \n(mit zurücklegen; die erste Kugel kommt wieder in die Urne)"));
    std::vector<std::string> lines = wrapLines(urn, font, 708, 3);
    ASSERT_LE(lines.size(), 3u);
    EXPECT_TRUE(lines.back().ends_with("Urne)")) << lines.back();
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(aofont_textwidth(font, l.c_str()), 708) << l;
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, urn) << "broken at blanks only";
    // Beyond the lines allowed, the last one ends in the ellipsis.
    EXPECT_EQ(wrapLines(urn, font, 300, 2).back().back(), '\x85');
}

TEST_F(Review, WheelAndArrowsScrollALongReview)
{
    std::string keys = "wait 20\n";
    for (int i = 0; i < 21; ++i) keys += "key Escape\nwait 12\n";
    start(keys);
    soundOn = -1;
    play(1, 1, 21);
    ASSERT_EQ(gameLog.tasks.size(), 21u);
    showReview();
    const int thumb = aographic_rgb(120, 120, 120);
    EXPECT_EQ(pixelsOf(thumb, 1268, 92, 8, 20), 8 * 20) << "the thumb starts at the top";
    EXPECT_TRUE(reviewHandleEvent(taskArea.code[13]));
    EXPECT_EQ(pixelsOf(thumb, 1268, 92, 8, 20), 0);
    EXPECT_EQ(pixelsOf(thumb, 1268, 92 + 20 * 30 - 20, 8, 20), 8 * 20) << "and ends at the bottom";
    EXPECT_TRUE(reviewHandleEvent(taskArea.code[12]));
    EXPECT_EQ(pixelsOf(thumb, 1268, 92 + 20 * 30 - 20, 8, 20), 0) << "one wheel step back up";
    EXPECT_TRUE(reviewHandleEvent(AOKEY_UP));
    EXPECT_EQ(pixelsOf(thumb, 1268, 92, 8, 20), 8 * 20) << "and one line with the arrow";
}

TEST_F(Review, PracticePlaysOnlyTheMissedTypesEachTwiceAtLeastSix)
{
    fs::path db = tempDb("practice.sqlite3");
    start(Quiz::answers("rrwrrerr") + "wait 30\ntype R\nwait 2\ntype F\n" + Quiz::answers("rrrrrr", 30));
    soundOn = -1;
    useHistory(db, "Practice");
    play(5, 1, 8);
    serveMainScreen();
    historyClose();

    std::vector<StoredGame> games;
    std::string err;
    ASSERT_TRUE(historyLoad(db, {}, games, err)) << err;
    ASSERT_EQ(games.size(), 2u);
    std::multiset<int> missed;
    for (const TaskRecord& t : games[0].taskList)
        if (t.verdict != TaskVerdict::Right) missed.insert(t.taskNumber);
    ASSERT_FALSE(missed.empty());
    std::set<int> types(missed.begin(), missed.end());
    EXPECT_EQ(games[1].kind, GameKind::Practice);
    EXPECT_EQ(games[1].level * 10 + games[1].difficulty, 51);
    EXPECT_EQ(games[1].tasks, std::max<int>(6, 2 * types.size()));
    std::multiset<int> played;
    for (const TaskRecord& t : games[1].taskList) {
        EXPECT_TRUE(types.count(t.taskNumber)) << t.taskNumber << " was not missed";
        played.insert(t.taskNumber);
    }
    EXPECT_EQ(played.size(), games[1].taskList.size());
    for (int type : types) EXPECT_GE(played.count(type), 2u) << type;
}

TEST_F(Review, NothingToPractiseIsSaidInTerm)
{
    // The review of a game before, left open: the next game closes it.
    start(Quiz::answers("w"));
    play(1, 1, 1);
    showReview();
    start(Quiz::answers("rrr") + "wait 30\ntype F\nwait 1\nclick 500 400\nwait 1\nclick 1145 206\n");
    play(1, 2, 3);
    serveMainScreen();
    EXPECT_EQ(count(transcript(), "Nichts zu üben"), 1) << "F before the review does nothing";
    EXPECT_EQ(pixelsOf(aographic_rgb(255, 200, 90), 1010, 6, 250, 40) > 1000, true) << "the review with its field";
}

TEST_F(Review, KilledDuringAGameLeavesEveryFinishedTaskReadable)
{
    fs::path db = tempDb("killed.sqlite3");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        start(Quiz::answers("rwrr"));
        useHistory(db, "Kind");
        // Dies hard as the third task is printed.
        catalog_setprinter([](const std::string& text) {
            if (taskIndex == 3) std::raise(SIGKILL);
            captureTaskText(text);
            termPrintf("%s", text.c_str());
        });
        play(1, 1, 4);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    std::vector<StoredGame> games;
    std::string err;
    ASSERT_TRUE(historyLoad(db, {}, games, err)) << err;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_FALSE(games[0].end.has_value());
    ASSERT_EQ(games[0].taskList.size(), 2u);
    EXPECT_EQ(games[0].taskList[0].verdict, TaskVerdict::Right);
    EXPECT_EQ(games[0].taskList[1].verdict, TaskVerdict::Wrong);
    EXPECT_FALSE(games[0].taskList[1].text.empty());
}

TEST_F(Review, UnusableHistoryFilesAreNamedLeftAloneAndPlayGoesOn)
{
    auto writeOurs = [](const fs::path& p) {
        std::string err;
        ASSERT_TRUE(historyOpen(p, err)) << err;
        historyClose();
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"corrupt", [](const fs::path& p) { std::ofstream(p) << "kein SQLite, nur Text\n"; }, "beschädigt"},
        {"newer",
         [&](const fs::path& p) {
             writeOurs(p);
             // user_version sits big-endian at byte 60 of the header.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(60);
             f.write("\0\0\0\x63", 4);
         },
         "neueren Programmversion"},
        {"read-only",
         [&](const fs::path& p) {
             writeOurs(p);
             ::chmod(p.c_str(), 0444);
         },
         "schreibgeschützt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path p = tempDb(std::string("unusable_") + c.name);
        c.make(p);
        std::string before = bytes(p);
        start(Quiz::answers("rw"));
        useHistory(p);
        play(1, 1, 2);
        size_t line = transcript().find("Verlauf: " + p.string() + ": ");
        ASSERT_NE(line, std::string::npos) << transcript();
        EXPECT_NE(transcript().find(c.reason, line), std::string::npos) << transcript().substr(line, 120);
        EXPECT_EQ(count(transcript(), "es wird ohne Verlauf gespielt"), 1);
        EXPECT_EQ(count(transcript(), " LSG = "), 2);
        EXPECT_EQ(gameLog.tasks.size(), 2u) << "the review works without a history";
        EXPECT_EQ(bytes(p), before);
        ::chmod(p.c_str(), 0644);
    }
}

// A notice of the history (here: another program locks the file) stays
// readable under the terminal while the game goes on, though the terminal
// scrolls on with the task's text, until the next game starts.
TEST_F(Review, HistoryNoticeStaysUnderTheTerminalUntilTheNextGame)
{
    const fs::path p = tempDb("notice"), shot = tempDb("notice.bmp");
    auto noticePixels = [&] {
        const aoPixmap window = quiztest::readShot(shot.string());
        int n = 0;
        for (int y = 157; y < 178; ++y)
            for (int x = 190; x < 935; ++x) {
                const int c = aopxmap_getpixel(&window, x, y);
                n += ((c >> 16) & 0xFF) > 100 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60;
            }
        return n;
    };
    start("wait 20\nshot " + shot.string() + "\nanswer right\nwait 20\n");
    useHistory(p);
    sqlite3* locker = nullptr;
    sqlite3_open(p.c_str(), &locker);
    sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    play(1, 1, 1);
    sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    ASSERT_NE(transcript().find("gesperrt"), std::string::npos) << transcript();
    EXPECT_GT(noticePixels(), 100) << "the notice in the status line during the task";

    start("wait 20\nshot " + shot.string() + "\nanswer right\nwait 20\n");
    play(1, 1, 1);
    EXPECT_EQ(noticePixels(), 0) << "gone with the next game";
}

TEST_F(Review, WithPupilAskTheNameIsPickedAtEachStart)
{
    // Right from the first name and Enter; then a click on the third; then Escape.
    fs::path db = tempDb("ask.sqlite3");
    start("wait 2\nkey Right\nwait 1\nkey Enter\n" + Quiz::answers("r"));
    Settings conf;
    conf.pupil = "ask";
    conf.pupils = {"Anna", "Ben", "Cem"};
    historySettings = HistorySettings{true, db.string(), ""};
    takeSettings(conf, historySettings);
    openHistory();
    soundOn = -1;
    aospeech_enable(true);
    play(1, 1, 1);
    aospeech_enable(false);
    EXPECT_NE(transcript().find("[say] Wer spielt? Wähle deinen Namen. Anna\n[say] Ben\n"), std::string::npos)
        << "the question, then the name the mark moves to, read aloud";
    start("wait 2\nclick 750 288\n" + Quiz::answers("r"));
    soundOn = -1;
    play(1, 1, 1);
    start("wait 2\nkey Escape\n");
    play(1, 1, 1);
    EXPECT_EQ(count(transcript(), "START abgebrochen"), 1);
    historyClose();
    std::vector<StoredGame> games;
    std::string err;
    ASSERT_TRUE(historyLoad(db, {}, games, err)) << err;
    ASSERT_EQ(games.size(), 2u) << "Escape starts no game";
    std::sort(games.begin(), games.end(), [](const StoredGame& a, const StoredGame& b) { return a.id < b.id; });
    EXPECT_EQ(games[0].pupil, "Ben");
    EXPECT_EQ(games[1].pupil, "Cem");
    EXPECT_EQ(games[1].taskList.size(), 1u);

    // --pupil wins; no class list falls back to the login name, said once.
    historySettings.pupil = "Jörg";
    EXPECT_TRUE(pupilsToAsk().empty());
    historySettings.pupil.clear();
    historySettings.classList.clear();
    start("");
    openHistory();
    EXPECT_TRUE(pupilsToAsk().empty());
    EXPECT_EQ(count(transcript(), "keine Klassenliste"), 1) << transcript();
}

TEST(HistoryOptions, TakesItsThreeOptionsAndRefusesMissingValues)
{
    auto take = [](std::vector<std::string> args, HistorySettings& s, std::string& err) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return takeHistoryOption(static_cast<int>(argv.size()), argv.data(), 1, s, err);
    };
    HistorySettings s{true, "", ""};
    std::string err;
    EXPECT_EQ(take({"ziffron", "--history", "a b.sqlite3"}, s, err), 2);
    EXPECT_EQ(s.path, (std::filesystem::current_path() / "a b.sqlite3").string())
        << "relative to where the program was started, not to the media folder";
    EXPECT_EQ(take({"ziffron", "--pupil", "Jörg", "--seed"}, s, err), 2);
    EXPECT_EQ(s.pupil, "Jörg");
    EXPECT_EQ(take({"ziffron", "--no-history"}, s, err), 1);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(take({"ziffron", "--seed", "3"}, s, err), 0) << "not its own";

    // A school server: the file stays the default, the password leaves argv.
    std::vector<std::string> args = {"ziffron", "--history", "postgresql://ziffron_pupil:geheim@schule/z?sslmode=require",
                                     "--class", "6b"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    HistorySettings server{true, "", ""};
    EXPECT_EQ(takeHistoryOption(5, argv.data(), 1, server, err), 2);
    EXPECT_EQ(takeHistoryOption(5, argv.data(), 3, server, err), 2);
    EXPECT_EQ(server.server, "postgresql://ziffron_pupil:geheim@schule/z?sslmode=require");
    EXPECT_EQ(server.path, "") << "the local file stays the first home";
    EXPECT_EQ(server.className, "6b");
    EXPECT_EQ(std::string(argv[2]), "postgresql://ziffron_pupil:xxxxxx@schule/z?sslmode=require");
    std::string uri = "postgresql://h/z?user=a&password=x1y2&sslmode=disable";
    EXPECT_TRUE(hidePasswordInArgument(uri.data()));
    EXPECT_EQ(uri, "postgresql://h/z?user=a&password=xxxx&sslmode=disable");
    EXPECT_EQ(redactedUri("postgresql://a:b@h/z"), "postgresql://a:***@h/z");
    EXPECT_EQ(take({"ziffron", "--pupil"}, s, err), -1);
    EXPECT_EQ(err, "--pupil needs a name");
    EXPECT_EQ(take({"ziffron", "--history", ""}, s, err), -1);
}
