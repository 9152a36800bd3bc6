// The school server against a real PostgreSQL: test.sh starts a private one
// (scripts/pg-test-server.sh) and names it in ZIFFRON_TEST_PG. Without it
// these tests skip, unless ZIFFRON_REQUIRE_PG=1 says the server must be there.
#include "history.h"
#include "report.h"
#include "server_commands.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <future>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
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

// Runs SQL on a connection; the output of psql -tA, errors included.
std::string psql(const std::string& conn, const std::string& sql, int* status = nullptr)
{
    std::string cmd = "psql -X -q -tA \"" + conn + "\" -c \"" + sql + "\" 2>&1";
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

// Runs SQL as the server's administrator.
std::string admin(const std::string& db, const std::string& sql, int* status = nullptr)
{
    return psql(env("ZIFFRON_TEST_PG") + " dbname=" + db, sql, status);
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
        std::string notice; // the next test hears its own
        while (historyNotice(notice)) {}
        if (!dir.empty()) fs::remove_all(dir);
        ::unsetenv("PGPASSFILE");
    }

    std::string machinePasswords; // pgpass lines of the enrolled machines

    void writePasswords(const std::string& pupil)
    {
        fs::path f = dir / "pgpass";
        std::ofstream(f) << "127.0.0.1:*:*:ziffron_pupil:" << pupil << "\n"
                         << "127.0.0.1:*:*:ziffron_teacher:" << kTeacherPassword << "\n"
                         << machinePasswords;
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

    // Enrols a machine as the administrator does; its URI (password in the
    // password file, as the service file would hold it).
    std::string enrol(const std::string& name, const std::string& password)
    {
        std::istringstream in(password + "\n");
        std::ostringstream out, errs;
        EXPECT_EQ(runMachineCommand({"--add-machine", name, "--server", adminUri, "--host", "schulserver"}, in, out,
                                    errs),
                  0)
            << errs.str();
        std::string role = "ziffron_m_" + name;
        std::replace(role.begin(), role.end(), '-', '_');
        EXPECT_NE(out.str().find("user=" + role + "\n"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("password=" + password + "\n"), std::string::npos) << "printed once, for the stanza";
        EXPECT_NE(out.str().find("host=schulserver\n"), std::string::npos) << out.str();
        machinePasswords += "127.0.0.1:*:*:" + role + ":" + password + "\n";
        writePasswords(kPupilPassword);
        return "postgresql://" + role + "@127.0.0.1:" + env("ZIFFRON_TEST_PG_PORT") + "/" + db;
    }

    // psql as a machine's role, with its password: what a pupil who read it can do.
    std::string asMachine(const std::string& role, const std::string& password, const std::string& sql,
                          int* status = nullptr)
    {
        return psql("host=127.0.0.1 port=" + env("ZIFFRON_TEST_PG_PORT") + " dbname=" + db + " user=" + role +
                        " password=" + password,
                    sql, status);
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

// One game of n tasks on the open history.
void writeGameOf(const std::string& pupil, int n)
{
    std::string err;
    EXPECT_TRUE(historyBeginGame({pupil, 1796112000, 3, 1, n, GameKind::Game}, err)) << err;
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(historyRecordTask(task(i, TaskVerdict::Right), err)) << err;
    EXPECT_TRUE(historyEndGame({n, 0, 0, "1", 4 * n, GameEnd::Finished}, err)) << err;
}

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
    EXPECT_EQ(all.substr(first).find("übertragen\n"), std::string("Schulserver nicht erreichbar – Ergebnisse werden später ").size())
        << "German only, libpq's words to the log: " << all;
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
    // libpq quotes what it cannot parse, such as a stray '%'.
    for (const std::string secret : {"ge%heim-9", "ge%zzheim", "a%41b-geheim"}) {
        std::ostringstream out2, errs2;
        EXPECT_EQ(runReport({"--history", "postgresql://ziffron_teacher:" + secret + "@127.0.0.1:" +
                                              env("ZIFFRON_TEST_PG_PORT") + "/" + db},
                            out2, errs2),
                  1);
        EXPECT_EQ(errs2.str().find(secret.substr(secret.find('%') + 1)), std::string::npos) << errs2.str();
        EXPECT_EQ(errs2.str().find("geheim"), std::string::npos) << errs2.str();
    }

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

// A pupil holding a machine's password can harm that machine at most: no
// other role, no other machine's rows, no connections past its limit, no
// temporary tables or large objects.
TEST_F(Server, EachMachineHasItsOwnRoleAndCanHarmOnlyItself)
{
    std::string uriA = enrol("raum1-pc01", "passwort-von-pc01");
    std::string uriB = enrol("raum1-pc02", "passwort-von-pc02");
    const std::string a = "ziffron_m_raum1_pc01";
    EXPECT_EQ(admin(db, "SELECT rolconnlimit, rolcreaterole, rolsuper FROM pg_roles WHERE rolname = '" + a + "'"),
              "3|f|f");
    std::string settings = admin(db, "SELECT array_to_string(setconfig, ',') FROM pg_db_role_setting s JOIN "
                                     "pg_roles r ON r.oid = s.setrole WHERE r.rolname = '" + a + "'");
    EXPECT_NE(settings.find("statement_timeout=5s"), std::string::npos) << settings;
    EXPECT_NE(settings.find("idle_in_transaction_session_timeout=10s"), std::string::npos) << settings;

    int status = 0;
    for (const std::string& attack :
         {"ALTER ROLE ziffron_m_raum1_pc02 PASSWORD 'x'", "ALTER ROLE ziffron_pupil PASSWORD 'x'",
          "ALTER ROLE ziffron_teacher SET default_transaction_read_only = on",
          "ALTER ROLE ziffron_m_raum1_pc01 CONNECTION LIMIT -1", "ALTER ROLE ziffron_m_raum1_pc01 CREATEROLE",
          "CREATE TEMP TABLE t (x int)", "CREATE TABLE public.t (x int)", "CREATE TABLE ziffron.t (x int)",
          "SELECT lo_create(0)", "SELECT lo_from_bytea(0, 'x')", "SELECT count(*) FROM ziffron.tasks",
          "INSERT INTO ziffron.games VALUES ('m', 'g', 'Anna', '6b', 1, 1, 1, 1, 'game', 'squares')",
          "DELETE FROM ziffron.games", "SELECT * FROM ziffron.login_secret('ziffron_m_raum1_pc02')"}) {
        std::string out = asMachine(a, "passwort-von-pc01", attack, &status);
        EXPECT_NE(status, 0) << attack << ": " << out;
    }
    // What PostgreSQL lets any role do to itself stays with that machine.
    EXPECT_EQ(asMachine(a, "passwort-von-pc01", "ALTER ROLE ziffron_m_raum1_pc01 SET default_transaction_read_only = on",
                        &status),
              "");
    fs::path pb = machine("b", "6b", {"Cem"}, 3);
    int sent = 0;
    std::string err;
    EXPECT_TRUE(historySync(pb, uriB, sent, err)) << err;
    EXPECT_EQ(sent, 3);
    fs::path pa = machine("a", "6b", {"Anna"}, 2);
    EXPECT_FALSE(historySync(pa, uriA, sent, err)) << "read-only by its own hand";
    EXPECT_EQ(unsentTasks(pa), 2);

    // One machine holding connections: refused past its limit; the other
    // machines and the teacher go on.
    admin(db, "ALTER ROLE " + a + " RESET default_transaction_read_only");
    std::vector<std::unique_ptr<ServerSession>> held;
    int refused = 0;
    for (int i = 0; i < 97; ++i) {
        held.push_back(std::make_unique<ServerSession>(uriA));
        GameStart g{"Anna", 1796112000, 1, 1, 97, GameKind::Game};
        if (!held.back()->sendTask("hog", "g" + std::to_string(i), g, "6b", task(1, TaskVerdict::Right), err)) {
            ++refused;
            EXPECT_NE(err.find("too many connections"), std::string::npos) << err;
        }
    }
    EXPECT_EQ(refused, 94) << "three connections for a machine";
    fs::path pb2 = machine("b2", "6b", {"Dora"}, 2);
    EXPECT_TRUE(historySync(pb2, uriB, sent, err)) << err;
    EXPECT_EQ(serverGames("6b").size(), 5u) << "the teacher reads on";
    held.clear();
    EXPECT_TRUE(historySync(pa, uriA, sent, err)) << err;
    // Every row is its sender's: the three "hog" games are A's own.
    EXPECT_EQ(admin(db, "SELECT owner, count(*) FROM ziffron.games GROUP BY owner ORDER BY owner"),
              a + "|4\nziffron_m_raum1_pc02|2");
}

std::string gameKey(const fs::path& p)
{
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT value FROM meta WHERE key = 'machine') || '|' || uid FROM games "
                           "ORDER BY id DESC LIMIT 1", -1, &s, nullptr);
    std::string key = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return key;
}

// Copies of a file (a cloned disk image) and rows forged under another's keys
// never hide a real row: the server holds each machine's own rows, and a row
// is marked sent only when the server holds its very content.
TEST_F(Server, ACopiedFileAndForgedKeysNeverHideARealRow)
{
    std::string uriA = enrol("pc01", "passwort-von-pc01");
    enrol("pc66", "passwort-von-pc66");
    fs::path a = machine("a", "6b", {"Anna"}, 2);
    int sent = 0;
    std::string err;
    ASSERT_TRUE(historySync(a, uriA, sent, err)) << err;
    // The clone: same machine id, same role; both play on.
    fs::path clone = dir / "clone.sqlite3";
    fs::copy_file(a, clone);
    for (const fs::path& p : {a, clone}) {
        historySetClass("6b");
        ASSERT_TRUE(historyOpen(p, err)) << err;
        writeGameOf(p == a ? "Ben" : "Ben2", 3);
        historyClose();
        historySetClass("");
    }
    // A squatter's machine takes the next game's key of A (read from a file
    // it should not read) first, with a forgery.
    historySetClass("6b");
    ASSERT_TRUE(historyOpen(a, err)) << err;
    writeGameOf("Cem", 4);
    historyClose();
    historySetClass("");
    std::string key = gameKey(a);
    std::string m = key.substr(0, key.find('|')), g = key.substr(key.find('|') + 1);
    int status = 0;
    asMachine("ziffron_m_pc66", "passwort-von-pc66",
              "SELECT ziffron.put_game('" + m + "', '" + g + "', 'Cem', '6b', 1796112000, 3, 1, 4, 'game', 'squares')",
              &status);
    EXPECT_EQ(status, 0);
    // And under A's own role (its password read on A), a forgery of the
    // start of Ben's game on the clone.
    std::string cloneKey = gameKey(clone);
    asMachine("ziffron_m_pc01", "passwort-von-pc01",
              "SELECT ziffron.put_game('" + m + "', '" + cloneKey.substr(cloneKey.find('|') + 1) +
                  "', 'Ben2', '6b', 1, 1, 1, 1, 'game', 'squares')",
              &status);
    for (const fs::path& p : {a, clone}) {
        ASSERT_TRUE(historySync(p, uriA, sent, err)) << err;
        EXPECT_EQ(unsentTasks(p), 0);
    }
    std::vector<StoredGame> games = serverGames("6b");
    std::map<std::string, int> tasksOf;
    for (const StoredGame& s : games) tasksOf[s.pupil] += static_cast<int>(s.taskList.size());
    EXPECT_EQ(tasksOf["Anna"], 2);
    EXPECT_EQ(tasksOf["Ben"], 3) << "the original's new game";
    EXPECT_EQ(tasksOf["Ben2"], 3) << "the clone's new game, though its key was taken";
    EXPECT_EQ(tasksOf["Cem"], 4) << "the real game beside the forgery";
    EXPECT_EQ(admin(db, "SELECT count(*) FROM ziffron.tasks WHERE owner <> 'ziffron_m_pc01'"), "0");
}

// A row the server refuses (an old file's name in Windows-1252, a class of
// 6000 bytes) is set aside with its reason; the rows after it go.
TEST_F(Server, ARefusedRowIsSetAsideAndDoesNotBlockTheNext)
{
    fs::path p = machine("m", "6b", {"Jürgen", "Kai", "Lea"}, 2);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "UPDATE games SET pupil = CAST(X'4AFC7267656E' AS TEXT) WHERE pupil = 'Jürgen';"
                           "UPDATE games SET class = printf('%.6000c', 'k') WHERE pupil = 'Kai';"
                           "UPDATE tasks SET answer = printf('%.3000c', '9') WHERE position = 2 AND game = "
                           "(SELECT id FROM games WHERE pupil = 'Lea')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    std::istringstream in;
    std::ostringstream out, errs;
    EXPECT_EQ(runReport({"--sync", "--history", p.string(), "--server", pupilUri}, in, out, errs), 0) << errs.str();
    EXPECT_NE(out.str().find("1 Aufgabe an"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("3 Einträge hat der Schulserver abgelehnt"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Lea, Spiel vom"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Aufgabe 2: Text zu lang\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("kein gültiges UTF-8"), std::string::npos) << out.str();
    EXPECT_LT(out.str().size(), 1000u) << "the reasons, not the rows";
    EXPECT_EQ(serverTasks(), 1) << "Lea's first task";
    EXPECT_EQ(unsentTasks(p), 5) << "the rest stays here";
    out.str("");
    EXPECT_EQ(runReport({"--sync", "--history", p.string(), "--server", pupilUri}, in, out, errs), 0) << errs.str();
    EXPECT_NE(out.str().find("0 Aufgaben an"), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(runReport({"--history", p.string()}, in, out, errs), 0) << errs.str();
    EXPECT_NE(out.str().find("3 Einträge hat der Schulserver abgelehnt"), std::string::npos) << "the report names them too";
}

// The server paused (SIGSTOP) mid-game, mid-upload and at the exit: the game
// never waits, and closing the history returns within its short bound.
TEST_F(Server, ThePausedServerNeverHoldsTheGameOrItsEnd)
{
    fs::path p = dir / "paused.sqlite3";
    std::string err;
    ASSERT_TRUE(historyOpen(p, err)) << err;
    historyStartSender(pupilUri);
    ASSERT_TRUE(historyBeginGame({"Ole", 1796112000, 2, 1, 40, GameKind::Game}, err));
    ASSERT_TRUE(historyRecordTask(task(1, TaskVerdict::Right), err));
    ASSERT_TRUE(waitForTasks(1, 20));
    // A task answered just before the window closes reaches the server
    // before the program ends.
    ASSERT_TRUE(historyRecordTask(task(2, TaskVerdict::Right), err));
    historyClose();
    EXPECT_EQ(serverTasks(), 2) << "sent at the close";

    ASSERT_TRUE(historyOpen(p, err)) << err;
    historyStartSender(pupilUri);
    ASSERT_TRUE(historyBeginGame({"Ole", 1796112100, 2, 1, 40, GameKind::Game}, err));
    ASSERT_TRUE(waitForTasks(2, 20));
    std::string pids = admin("postgres", "SELECT string_agg(pid::text, ' ') FROM pg_stat_activity") ;
    std::string master;
    std::ifstream(fs::path(env("ZIFFRON_TEST_PG_DIR")) / "data" / "postmaster.pid") >> master;
    const std::string all = master + " " + pids;
    auto signal = [&](const char* sig) { std::system(("kill -" + std::string(sig) + " " + all + " 2>/dev/null").c_str()); };
    signal("STOP");
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 1; i <= 30; ++i) {
        ASSERT_TRUE(historyRecordTask(task(i, TaskVerdict::Right), err)) << err;
        std::this_thread::sleep_for(std::chrono::milliseconds(i == 1 ? 300 : 5));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500)) << "the game never waits";
    auto closing = std::async(std::launch::async, [] { historyClose(); });
    bool closed = closing.wait_for(std::chrono::seconds(4)) == std::future_status::ready;
    EXPECT_TRUE(closed) << "the end waited for the paused server";
    signal("CONT");
    closing.wait();
    std::string notice, said;
    while (historyNotice(notice)) said += notice + "\n";
    for (const char* english : {"connection", "server", "timeout"})
        EXPECT_EQ(said.find(english), std::string::npos) << "no libpq text for the pupil: " << said;
    int sent = 0;
    ASSERT_TRUE(historySync(p, pupilUri, sent, err)) << err;
    EXPECT_EQ(serverTasks(), 32);
}

// A whole school at once through PgBouncer in transaction mode: 300 machines,
// each its own role and connection; the server keeps to the pooler's limit.
TEST_F(Server, ThreeHundredMachinesThroughThePooler)
{
    if (env("ZIFFRON_TEST_PGBOUNCER_PORT").empty()) FAIL() << "no pooler (pg-test-server.sh starts one)";
    const int machines = 300;
    // (\\$ for the shell that runs psql.)
    admin(db, "DO \\$\\$ BEGIN FOR i IN 1.." + std::to_string(machines) +
                  " LOOP IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ziffron_m_load' || i) THEN "
                  "EXECUTE format('CREATE ROLE %I LOGIN CONNECTION LIMIT 3 PASSWORD %L IN ROLE ziffron_machines', "
                  "'ziffron_m_load' || i, 'passwort-last'); END IF; END LOOP; END \\$\\$");
    machinePasswords += "127.0.0.1:*:*:*:passwort-last\n";
    writePasswords(kPupilPassword);
    std::atomic<int> failed{0}, maxBackends{0};
    std::atomic<bool> running{true};
    std::thread watch([&] {
        while (running) {
            int n = std::atoi(admin("postgres", "SELECT count(*) FROM pg_stat_activity WHERE datname = '" + db + "'").c_str());
            maxBackends = std::max(maxBackends.load(), n);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::vector<std::thread> threads;
    std::mutex lock;
    std::string firstError;
    for (int m = 1; m <= machines; ++m)
        threads.emplace_back([&, m] {
            ServerSession session("postgresql://ziffron_m_load" + std::to_string(m) + "@127.0.0.1:" +
                                  env("ZIFFRON_TEST_PGBOUNCER_PORT") + "/" + db);
            GameStart g{"Schüler " + std::to_string(m), 1796112000, 1, 1, 3, GameKind::Game};
            for (int position = 1; position <= 3; ++position) {
                std::string err;
                int tries = 0;
                while (!session.sendTask("m", "g1", g, "last", task(position, TaskVerdict::Right), err) && ++tries < 5) {
                    std::lock_guard<std::mutex> l(lock);
                    if (firstError.empty()) firstError = err;
                }
                if (tries == 5) ++failed;
            }
        });
    for (std::thread& t : threads) t.join();
    running = false;
    watch.join();
    EXPECT_EQ(failed, 0) << firstError;
    EXPECT_EQ(admin(db, "SELECT count(*), count(DISTINCT owner) FROM ziffron.tasks"), "900|300");
    EXPECT_LE(maxBackends, 61) << "the pooler's limit, and its own look-up connection";
}

// A game stamped far in the future (a machine's wrong clock) leaves the class
// report finite: it ends, and its page stays small.
TEST(Report, AGameFarInTheFutureKeepsTheTimeAxisBounded)
{
    fs::path dir = fs::temp_directory_path() / ("ziffron_axis_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / "h.sqlite3", html = dir / "k.html";
    std::string err;
    historySetClass("6b");
    ASSERT_TRUE(historyOpen(p, err)) << err;
    for (long long started : {1796112000LL, 1796112000LL + 86400 * 30, 1LL << 45}) {
        writeGameOf(started == (1LL << 45) ? "Uhr" : "Anna", 2);
        sqlite3* raw = nullptr;
        sqlite3_open(p.c_str(), &raw);
        sqlite3_exec(raw, ("UPDATE games SET started = " + std::to_string(started) + " WHERE id = (SELECT max(id) FROM games)").c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    historyClose();
    historySetClass("");
    pid_t child = ::fork();
    if (child == 0) {
        std::ostringstream out, errs;
        _exit(runReport({"--history", p.string(), "--class", "6b", "--html", html.string()}, out, errs));
    }
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "the report never ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(fs::file_size(html), 200000u);
    fs::remove_all(dir);
}
