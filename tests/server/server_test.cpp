// The school server against a real PostgreSQL: test.sh starts a private one
// (scripts/pg-test-server.sh) and names it in ZIFFRON_TEST_PG. Without it
// these tests skip, unless ZIFFRON_REQUIRE_PG=1 says the server must be there.
#include "history.h"
#include "report.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Runs SQL as the server's administrator; the output of psql -tA.
std::string admin(const std::string& db, const std::string& sql, int* status = nullptr)
{
    std::string cmd = "psql -X -q -tA \"" + env("ZIFFRON_TEST_PG") + " dbname=" + db + "\" -c \"" + sql + "\" 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int rc = ::pclose(p);
    if (status) *status = rc;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void control(const char* what)
{
    std::string cmd = env("ZIFFRON_TEST_PG_CTL") + " " + what + " '" + env("ZIFFRON_TEST_PG_DIR") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TaskRecord task(int position, TaskVerdict v)
{
    return {position, 3100 + position % 3, 7u + position, "Berechne 3 + " + std::to_string(position), "7",
            v == TaskVerdict::Right ? "7" : "9", v, 4};
}

const char* const kPupilPassword = "Schüler Passwort 1";
const char* const kTeacherPassword = "lehrer-geheim-2";

class Server : public ::testing::Test {
protected:
    std::string db, pupilUri, teacherUri, adminUri;
    fs::path dir;

    void SetUp() override
    {
        if (env("ZIFFRON_TEST_PG").empty()) {
            if (env("ZIFFRON_REQUIRE_PG") == "1") FAIL() << "ZIFFRON_TEST_PG is not set";
            GTEST_SKIP() << "no test server (test.sh starts one)";
        }
        int status = 0;
        std::string one = admin("postgres", "SELECT 1", &status);
        ASSERT_TRUE(status == 0 && one == "1") << "test server unreachable: " << one;
        static int counter = 0;
        db = "ziffron_t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        admin("postgres", "DROP DATABASE IF EXISTS " + db);
        ASSERT_EQ(admin("postgres", "CREATE DATABASE " + db), "");
        std::string port = env("ZIFFRON_TEST_PG_PORT");
        adminUri = "postgresql:///" + db + "?host=" + env("ZIFFRON_TEST_PG_DIR") + "&port=" + port +
                   "&user=ziffron_admin";
        pupilUri = "postgresql://ziffron_pupil@127.0.0.1:" + port + "/" + db;
        teacherUri = "postgresql://ziffron_teacher@127.0.0.1:" + port + "/" + db;
        std::string log, err;
        ASSERT_TRUE(historyInitServer(adminUri, kPupilPassword, kTeacherPassword, log, err)) << err;
        dir = fs::temp_directory_path() / ("ziffron_server_" + db);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The passwords as a school keeps them: in a password file, not in the URI.
        writePasswords(kPupilPassword);
    }

    void TearDown() override
    {
        historyClose();
        if (!dir.empty()) fs::remove_all(dir);
        ::unsetenv("PGPASSFILE");
    }

    void writePasswords(const std::string& pupil)
    {
        fs::path f = dir / "pgpass";
        std::ofstream(f) << "127.0.0.1:*:*:ziffron_pupil:" << pupil << "\n"
                         << "127.0.0.1:*:*:ziffron_teacher:" << kTeacherPassword << "\n";
        ::chmod(f.c_str(), 0600);
        ::setenv("PGPASSFILE", f.c_str(), 1);
    }

    // A machine's local file with games of the given pupils, played now.
    fs::path machine(const std::string& name, const std::string& className, std::vector<std::string> pupils,
                     int tasks)
    {
        fs::path p = dir / (name + ".sqlite3");
        std::string err;
        historySetClass(className);
        EXPECT_TRUE(historyOpen(p, err)) << err;
        for (const std::string& pupil : pupils) {
            GameStart g{pupil, 1796112000, 3, 1, tasks, GameKind::Game};
            g.input = pupil.size() % 2 ? "typed" : "squares";
            EXPECT_TRUE(historyBeginGame(g, err)) << err;
            for (int i = 1; i <= tasks; ++i)
                EXPECT_TRUE(historyRecordTask(task(i, i % 3 ? TaskVerdict::Right : TaskVerdict::Wrong), err));
            EXPECT_TRUE(historyEndGame({tasks - tasks / 3, tasks / 3, 0, "2", 4 * tasks, GameEnd::Finished}, err));
        }
        historyClose();
        historySetClass("");
        return p;
    }

    std::vector<StoredGame> serverGames(const std::string& className = "")
    {
        std::vector<StoredGame> games;
        std::string err;
        HistoryFilter f;
        f.className = className;
        EXPECT_TRUE(historyLoad(teacherUri, f, games, err)) << err;
        return games;
    }

    int serverTasks() { return std::atoi(admin(db, "SELECT count(*) FROM ziffron.tasks").c_str()); }

    // Waits up to seconds for the server to hold n tasks.
    bool waitForTasks(int n, int seconds)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (serverTasks() == n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

int unsentTasks(const fs::path& p)
{
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM tasks WHERE sent = 0", -1, &s, nullptr);
    int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

} // namespace

TEST_F(Server, SeveralMachinesSendEveryTaskOnceAndTheClassReportReadsThem)
{
    fs::path a = machine("a", "6b", {"Anna", "Ben"}, 6);
    fs::path b = machine("b", "6b", {"Anna", "Cem"}, 4);
    fs::path c = machine("c", "7a", {"Dora"}, 5);
    for (const fs::path& p : {a, b, c}) {
        int sent = 0;
        std::string err;
        ASSERT_TRUE(historySync(p, pupilUri, sent, err)) << err;
        EXPECT_GT(sent, 0);
        ASSERT_TRUE(historySync(p, pupilUri, sent, err)) << err;
        EXPECT_EQ(sent, 0) << "nothing twice";
    }
    EXPECT_EQ(serverTasks(), 6 + 6 + 4 + 4 + 5);

    // A machine killed after the server's commit, before its own mark: the
    // rows go again, and land once.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(a.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE tasks SET sent = 0; UPDATE games SET sent = 0", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    int sent = 0;
    std::string err;
    ASSERT_TRUE(historySync(a, pupilUri, sent, err)) << err;
    EXPECT_EQ(sent, 12);
    EXPECT_EQ(serverTasks(), 25);

    std::vector<StoredGame> six = serverGames("6b");
    ASSERT_EQ(six.size(), 4u);
    std::multiset<std::string> pupils;
    for (const StoredGame& g : six) {
        pupils.insert(g.pupil);
        EXPECT_EQ(g.className, "6b");
        EXPECT_EQ(g.end, GameEnd::Finished);
        EXPECT_EQ(g.grade, "2");
        EXPECT_EQ(static_cast<int>(g.taskList.size()), g.tasks);
        EXPECT_EQ(g.input, g.pupil.size() % 2 ? "typed" : "squares");
        for (size_t i = 0; i < g.taskList.size(); ++i) EXPECT_EQ(g.taskList[i].position, static_cast<int>(i + 1));
    }
    EXPECT_EQ(pupils, (std::multiset<std::string>{"Anna", "Anna", "Ben", "Cem"}));

    // The report tool over the server, as a teacher runs it.
    std::ostringstream out, errs;
    fs::path html = dir / "klasse.html";
    EXPECT_EQ(runReport({"--history", teacherUri, "--class", "6b", "--html", html.string()}, out, errs), 0)
        << errs.str();
    EXPECT_NE(out.str().find("Schüler: Cem"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Dora"), std::string::npos) << "another class";
    EXPECT_NE(out.str().find("Spiel, getippt"), std::string::npos);
    EXPECT_TRUE(fs::exists(html));
}

TEST_F(Server, AServerStoppedMidGameGetsEveryTaskExactlyOnceAfterItsReturn)
{
    fs::path p = dir / "machine.sqlite3";
    std::string err;
    historySetClass("6b");
    ASSERT_TRUE(historyOpen(p, err)) << err;
    historyStartSender(pupilUri);
    ASSERT_TRUE(historyBeginGame({"Emil", 1796112000, 2, 1, 8, GameKind::Game}, err));
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(historyRecordTask(task(i, TaskVerdict::Right), err));
    ASSERT_TRUE(waitForTasks(3, 20)) << serverTasks();

    control("stop");
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 4; i <= 8; ++i) ASSERT_TRUE(historyRecordTask(task(i, TaskVerdict::Wrong), err)) << err;
    ASSERT_TRUE(historyEndGame({3, 5, 0, "5", 40, GameEnd::Finished}, err));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(300)) << "the game never waits";
    std::string notice, all;
    for (int i = 0; i < 100 && all.find("Schulserver") == std::string::npos; ++i) {
        while (historyNotice(notice)) all += notice + "\n";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    control("restart");
    ASSERT_TRUE(waitForTasks(8, 40)) << serverTasks();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    while (historyNotice(notice)) all += notice + "\n";
    size_t first = all.find("Schulserver nicht erreichbar – Ergebnisse werden später übertragen");
    EXPECT_NE(first, std::string::npos) << all;
    EXPECT_EQ(all.find("Schulserver nicht erreichbar", first + 1), std::string::npos) << "said once: " << all;
    EXPECT_EQ(all.find_first_of("\t\r"), std::string::npos) << "libpq's lines joined for the terminal: " << all;
    historyClose();
    historySetClass("");

    std::vector<StoredGame> games = serverGames();
    ASSERT_EQ(games.size(), 1u);
    ASSERT_EQ(games[0].taskList.size(), 8u);
    EXPECT_EQ(games[0].wrong, 5);
    EXPECT_EQ(games[0].end, GameEnd::Finished) << "the game's end arrived too";
    EXPECT_EQ(unsentTasks(p), 0);
}

// The program killed while its sender uploads: what the file holds reaches
// the server once, at the next chance.
TEST_F(Server, AGameKilledMidUploadLosesNothingAndSendsNothingTwice)
{
    fs::path p = dir / "killed.sqlite3";
    pid_t child = ::fork();
    if (child == 0) {
        std::string err;
        if (!historyOpen(p, err)) _exit(3);
        historyStartSender(pupilUri);
        historyBeginGame({"Jan", 1796112000, 2, 1, 100000, GameKind::Game}, err);
        for (int i = 1;; ++i) {
            historyRecordTask(task(i, TaskVerdict::Right), err);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ASSERT_GT(child, 0);
    // Killed once the server has some of the tasks, while more are on their way.
    for (int i = 0; i < 300 && serverTasks() < 20; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    int before = serverTasks();
    EXPECT_GE(before, 20);

    std::vector<StoredGame> local;
    std::string err;
    ASSERT_TRUE(historyLoad(p, {}, local, err)) << err;
    ASSERT_EQ(local.size(), 1u);
    const int written = static_cast<int>(local[0].taskList.size());
    EXPECT_GE(written, before);
    int sent = 0;
    ASSERT_TRUE(historySync(p, pupilUri, sent, err)) << err;
    EXPECT_EQ(serverTasks(), written) << "every task the file kept, once";
    EXPECT_EQ(admin(db, "SELECT count(DISTINCT position) FROM ziffron.tasks"), std::to_string(written));
    EXPECT_EQ(unsentTasks(p), 0);
}

TEST_F(Server, AWrongPasswordIsRefusedWithoutShowingItAndTheTasksWait)
{
    fs::path p = machine("m", "6b", {"Fritz"}, 3);
    writePasswords("falsches-Passwort-9");
    int sent = 0;
    std::string err;
    EXPECT_FALSE(historySync(p, pupilUri, sent, err));
    EXPECT_NE(err.find("password authentication failed"), std::string::npos) << err;
    EXPECT_EQ(err.find("falsches-Passwort-9"), std::string::npos);
    EXPECT_EQ(unsentTasks(p), 3);

    // A password in the URI itself stays out of the messages too.
    std::ostringstream out, errs;
    std::string inUri = "postgresql://ziffron_teacher:geheim-im-URI@127.0.0.1:" + env("ZIFFRON_TEST_PG_PORT") + "/" + db;
    EXPECT_EQ(runReport({"--history", inUri}, out, errs), 1);
    EXPECT_EQ(errs.str().find("geheim-im-URI"), std::string::npos) << errs.str();
    EXPECT_NE(errs.str().find("***"), std::string::npos) << errs.str();

    writePasswords(kPupilPassword);
    ASSERT_TRUE(historySync(p, pupilUri, sent, err)) << err;
    EXPECT_EQ(sent, 3);
}

TEST_F(Server, APupilsMachineMayAddButNotRead)
{
    fs::path p = machine("m", "6b", {"Gül"}, 2);
    int sent = 0;
    std::string err;
    ASSERT_TRUE(historySync(p, pupilUri, sent, err)) << err;
    std::vector<StoredGame> games;
    EXPECT_FALSE(historyLoad(pupilUri, {}, games, err));
    EXPECT_NE(err.find("keine Berechtigung"), std::string::npos) << err;
    EXPECT_TRUE(games.empty());
    EXPECT_EQ(serverGames().size(), 1u) << "the teacher may";
}

TEST_F(Server, ANewerServerSchemaIsRefusedAndTheLocalFileKept)
{
    fs::path p = machine("m", "6b", {"Hans"}, 3);
    admin(db, "UPDATE ziffron.meta SET value = '99' WHERE key = 'schema_version'");
    int sent = 0;
    std::string err;
    EXPECT_FALSE(historySync(p, pupilUri, sent, err));
    EXPECT_NE(err.find("neueres Schema (99"), std::string::npos) << err;
    EXPECT_EQ(serverTasks(), 0);

    // The game's sender says so once and stops; the file keeps every task.
    ASSERT_TRUE(historyOpen(p, err)) << err;
    historyStartSender(pupilUri);
    std::string notice;
    bool said = false;
    for (int i = 0; i < 100 && !said; ++i) {
        said = historyNotice(notice);
        if (!said) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(said);
    EXPECT_NE(notice.find("bleiben auf diesem Rechner"), std::string::npos) << notice;
    historyClose();
    EXPECT_EQ(unsentTasks(p), 3);
    std::vector<StoredGame> games;
    ASSERT_TRUE(historyLoad(p, {}, games, err)) << err;
    EXPECT_EQ(games.at(0).taskList.size(), 3u);

    std::string log;
    EXPECT_FALSE(historyInitServer(adminUri, "", "", log, err)) << "no downgrade";
}

TEST_F(Server, InitServerIsRepeatableAndTakesItsPasswordsFromStandardInput)
{
    std::istringstream in("neu-schueler\n\n");
    std::ostringstream out, errs;
    EXPECT_EQ(runReport({"--init-server", adminUri}, in, out, errs), 0) << errs.str();
    EXPECT_NE(out.str().find("schon auf Version"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("neu-schueler"), std::string::npos);
    EXPECT_EQ(errs.str().find("neu-schueler"), std::string::npos);
    fs::path p = machine("m", "6b", {"Ida"}, 1);
    int sent = 0;
    std::string err;
    EXPECT_FALSE(historySync(p, pupilUri, sent, err)) << "the old password is gone";
    writePasswords("neu-schueler");
    EXPECT_TRUE(historySync(p, pupilUri, sent, err)) << err;
    // Back to the fixture's, for the cluster-wide role.
    std::string log;
    ASSERT_TRUE(historyInitServer(adminUri, kPupilPassword, "", log, err)) << err;
}
