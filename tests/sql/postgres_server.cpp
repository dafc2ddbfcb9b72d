/*
 * Runs a private PostgreSQL server for one test and sends it SQL through libpq. startPostgres
 * picks a binary folder and makes a temporary folder, a loopback port and a password file. It then
 * runs initdb and pg_ctl through runAs, as the "postgres" account when the process is root, and
 * sets running only once the server is up. stopPostgres stops the server only when running is set,
 * and removes the folder either way. postgresExec and postgresValue each open their own TCP
 * connection with the stored user and password, and close it after one statement.
 */
#include "sql/postgres_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "support/shell_process.h"

namespace fs = std::filesystem;

namespace {

std::string newestBinFolder() {
    std::string best;
    // The error_code form keeps a missing /usr/lib/postgresql from throwing, so the loop then
    // finds nothing and the answer is "".
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && (best.empty() || entry.path().string() > best))
            best = entry.path().string();
    // The trailing slash lets callers append program names such as "initdb" directly.
    return best.empty() ? "" : best + "/bin/";
}

int freePort() {
    // Binding port 0 lets the kernel choose a free loopback port, which getsockname reads back.
    // The socket is closed so the server can take that port, and 0 comes back when binding fails.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Runs a program as `account` (or as ourselves when it is null), output into `log`; true on exit code 0.
bool runAs(const passwd* account, const std::vector<std::string>& args, const std::string& log) {
    pid_t pid = fork();
    if (pid == 0) {
        // setgid must come before setuid, because a process that has given up root can no longer
        // change its group; 126 marks that failure and 127 a failed execv.
        if (account && (setgid(account->pw_gid) != 0 || setuid(account->pw_uid) != 0)) _exit(126);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // Standard output and error both append to the log, so several runs can share one file.
        dup2(out, 1), dup2(out, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv does no PATH search, so args[0] must be a full path such as server.bin + "initdb".
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // True only when fork worked, this child was reaped and it exited normally with code 0.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Null when the process is not root, which makes runAs keep the current identity.
const passwd* serverAccount() { return geteuid() == 0 ? getpwnam("postgres") : nullptr; }

PGconn* connectAs(const PostgresServer& server) {
    std::string port = std::to_string(server.port);
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {"127.0.0.1", port.c_str(), "postgres", server.user.c_str(), server.password.c_str(), nullptr};
    // The key and value arrays end in nullptr. A connection comes back even when it failed, which
    // is why postgresExec checks PQstatus before sending SQL.
    return PQconnectdbParams(keys, values, 0);
}

}  // namespace

bool startPostgres(PostgresServer& server, std::string& why) {
    server.bin = newestBinFolder();
    // The comma expression sets why and returns false in one statement, the pattern each failure
    // below follows.
    if (server.bin.empty()) return why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)", false;
    const passwd* account = serverAccount();
    if (geteuid() == 0 && !account) return why = "running as root without a 'postgres' user to run the server", false;
    server.dir = makeTempDir();
    server.port = freePort();
    // The pid makes the password differ between test processes; it reaches initdb only through the
    // pwfile.
    server.password = "pw-" + std::to_string(getpid()) + "-Zq7!x";
    writeFile(server.dir + "pwfile", server.password + "\n");
    // Under root the folder and the pwfile are given to the server account, so initdb and the
    // server can write data/, the socket and the log there.
    if (account && chown(server.dir.c_str(), account->pw_uid, account->pw_gid) != 0) return why = "cannot hand the folder over", false;
    if (account) chown((server.dir + "pwfile").c_str(), account->pw_uid, account->pw_gid);
    std::string log = server.dir + "log";
    // --pwfile gives the superuser its password, and --auth=scram-sha-256 makes that password
    // required.
    if (!runAs(account, {server.bin + "initdb", "-D", server.dir + "data", "-U", server.user, "--auth=scram-sha-256",
                         "--pwfile=" + server.dir + "pwfile", "-E", "UTF8", "--no-locale", "--no-sync"}, log))
        return why = "initdb failed:\n" + readFile(log), false;
    // -k puts the Unix socket in the temporary folder, and listen_addresses keeps TCP on loopback.
    std::string options = "-p " + std::to_string(server.port) + " -k " + server.dir +
                          " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=20";
    // -w waits up to 30 seconds for the server to accept connections. pg_ctl's own output goes to
    // log.ctl, while the server writes log, which the failure message reads.
    if (!runAs(account, {server.bin + "pg_ctl", "-D", server.dir + "data", "-o", options, "-l", log, "-w", "-t", "30", "start"}, log + ".ctl"))
        return why = "pg_ctl start failed:\n" + readFile(log), false;
    server.running = true;
    return true;
}

void stopPostgres(PostgresServer& server) {
    // Immediate mode stops the server without a clean shutdown, and the folder is removed right
    // after anyway.
    if (server.running) runAs(serverAccount(), {server.bin + "pg_ctl", "-D", server.dir + "data", "-m", "immediate", "-w", "stop"}, server.dir + "log.ctl");
    server.running = false;
    removeTree(server.dir);
}

std::string postgresExec(const PostgresServer& server, const std::string& sql) {
    PGconn* connection = connectAs(server);
    // A failed connection yields its error message, and the statement is not sent.
    std::string message = PQstatus(connection) == CONNECTION_OK ? "" : PQerrorMessage(connection);
    if (message.empty()) {
        PGresult* result = PQexec(connection, sql.c_str());
        ExecStatusType status = PQresultStatus(result);
        // A command without rows and one returning rows both count as success.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) message = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(connection);
    return message;
}

std::string postgresValue(const PostgresServer& server, const std::string& sql) {
    PGconn* connection = connectAs(server);
    PGresult* result = PQexec(connection, sql.c_str());
    // The answer is also "" when the query fails or returns no rows.
    std::string value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    PQfinish(connection);
    return value;
}
