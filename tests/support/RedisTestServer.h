/*
 * Start writes the access rules into a fresh folder, then tries up to five ports, each time
 * forking the server and polling it until an administrator sign-in succeeds. The passwords it
 * makes stay in public members, so a test can sign in as a player with UserOf and the matching
 * entry of passwords. Admin and Get share one connection opened on first use, and need a Start
 * that returned true, since the port and the password come from it. Stop ends both that connection
 * and the child process, and serves the retry loop as well as the destructor.
 */
#pragma once

// A private redis-server for one test or benchmark: loopback only, a free port of its own, its own temporary
// folder and ACL file (the default user off, an administrator, one user per player limited to that player's keys),
// stopped and removed when this object goes. Header-only so benchmarks can use it without the test library.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <hiredis/hiredis.h>

namespace Tarvix::Test {

class RedisTestServer {
public:
    // The ACL file and both administrator sign-ins use this name, so they have to agree on it.
    static constexpr const char* ADMIN = "tarvix-admin";
    // Must keep the same prefix as UserOf: for player 7 that gives tarvix-player-7, which is this
    // text with {id} replaced.
    static constexpr const char* PLAYER_USER = "tarvix-player-{id}";

    // The redis-server program on the PATH (or in the usual places), if there is one.
    static std::optional<std::string> FindExecutable() {
        // The fixed folders are the fallback: those from PATH are put in front of them and so are
        // tried first.
        std::vector<std::string> folders{"/usr/bin", "/usr/sbin", "/usr/local/bin"};
        if (const char* path = std::getenv("PATH")) {
            std::string p = path;
            // Empty entries are skipped. For "/a::/b" the pieces end at 2, 3 and 6; the middle one
            // starts at 3 and adds nothing, and start becomes 7, past the size of 6, which ends
            // the loop.
            for (std::size_t start = 0, end; start <= p.size(); start = end + 1) {
                end = p.find(':', start);
                if (end == std::string::npos) end = p.size();
                if (end > start) folders.insert(folders.begin(), p.substr(start, end - start));
            }
        }
        for (const auto& f : folders) {
            std::filesystem::path candidate = std::filesystem::path(f) / "redis-server";
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        return std::nullopt;
    }

    // 32 hexadecimal digits of four random bits each, 128 bits in all. Hex digits also hold no
    // space, which would split the rule line in the ACL file.
    static std::string RandomSecret() {
        std::random_device device;
        std::string s;
        static constexpr char HEX[] = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) s += HEX[device() & 0xF];
        return s;
    }

    static std::string UserOf(const std::string& player) { return "tarvix-player-" + player; }

    // Starts the server with a user per player; false (with the reason) when it could not be started.
    bool Start(const std::vector<std::string>& players, std::string& reason) {
        auto executable = FindExecutable();
        if (!executable) {
            reason = "redis-server is not installed";
            return false;
        }
        char pattern[] = "/tmp/tarvix-redis-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            reason = "no temporary folder";
            return false;
        }
        // mkdtemp has replaced the X characters in pattern with the real name. The member is set
        // only now, so the destructor never removes a folder that was not created here.
        folder_ = pattern;
        adminPassword = RandomSecret();
        std::ofstream acl(folder_ / "users.acl");
        acl << "user default off\n";
        acl << "user " << ADMIN << " on >" << adminPassword << " ~* &* +@all\n";
        for (const auto& p : players) {
            // The rules apply from left to right, so -@all comes before the commands that are
            // given back. The second key pattern has a colon before its star: player 1 reaches
            // tarvix:player:1 and tarvix:player:1:x, but not tarvix:player:10.
            passwords[p] = RandomSecret();
            acl << "user " << UserOf(p) << " on >" << passwords[p] << " resetkeys ~tarvix:player:" << p
                << " ~tarvix:player:" << p << ":* resetchannels -@all +ping +get +mget +set +sadd +smembers +multi +exec"
                << " +discard\n";
        }
        // Closing flushes the rules to disk; the server reads them as soon as it starts.
        acl.close();
        // FreePort lets go of the port before the server binds it, so another process may take it
        // in between. A new port is tried then, after Stop has reaped the failed child.
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = FreePort();
            if (port == 0) continue;
            if (Launch(*executable) && WaitUntilReady()) return true;
            Stop();
        }
        reason = "redis-server did not start (see " + (folder_ / "redis.log").string() + ")";
        return false;
    }

    // The server has to end before its folder goes, or it could still write there. The error code
    // form of remove_all reports a failed removal without an exception leaving the destructor.
    ~RedisTestServer() {
        Stop();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    // A connection signed in as the administrator, for checking what the server holds.
    redisContext* Admin() {
        // Opened at the first call and kept for later ones; Stop clears it, so a new server gets a
        // new connection.
        if (admin_ == nullptr) {
            admin_ = redisConnect("127.0.0.1", port);
            if (admin_ != nullptr && admin_->err == 0) {
                freeReplyObject(redisCommand(admin_, "AUTH %s %s", ADMIN, adminPassword.c_str()));
            }
        }
        return admin_;
    }
    // The value at `key`, or nothing.
    std::optional<std::string> Get(const std::string& key) {
        // %b takes a pointer and a length, so a key with spaces or zero bytes arrives whole. The
        // reply's own length does the same for the value, and a missing key answers with another
        // reply type, which gives nothing.
        auto* reply = static_cast<redisReply*>(redisCommand(Admin(), "GET %b", key.data(), key.size()));
        std::optional<std::string> value;
        if (reply != nullptr && reply->type == REDIS_REPLY_STRING) value = std::string(reply->str, reply->len);
        freeReplyObject(reply);
        return value;
    }

    int port = 0;
    std::string adminPassword;
    // Keyed by the bare player id, not by the user name that UserOf makes.
    std::map<std::string, std::string> passwords;

private:
    // Binding to port 0 makes the kernel pick a free port, which getsockname then reads back.
    // Returns 0 when a call fails, which Start takes as a lost attempt.
    static int FreePort() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        int found = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            found = ntohs(address.sin_port);
        close(s);
        return found;
    }

    bool Launch(const std::string& executable) {
        // With daemonize set to no the server stays a direct child, so pid_ remains the process
        // that kill and waitpid must reach.
        std::vector<std::string> args{executable,   "--port",       std::to_string(port),
                                      "--bind",     "127.0.0.1",    "--dir",
                                      folder_.string(), "--aclfile", (folder_ / "users.acl").string(),
                                      "--save",     "",             "--appendonly",
                                      "no",         "--daemonize",  "no",
                                      "--logfile",  (folder_ / "redis.log").string()};
        // These pointers lead into args, which must stay unchanged until execv. They are gathered
        // before the fork, so the child has little left to do.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the test process, and WaitUntilReady then sees an ended child.
            _exit(127);
        }
        return true;
    }

    bool WaitUntilReady() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // A server that ended early is noticed at once instead of after 20 seconds. The call
            // also reaps it, so pid_ is cleared to keep Stop from signalling a number the system
            // may give to another process.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            redisContext* c = redisConnect("127.0.0.1", port);
            bool ready = false;
            if (c != nullptr && c->err == 0) {
                auto* r = static_cast<redisReply*>(redisCommand(c, "AUTH %s %s", ADMIN, adminPassword.c_str()));
                // An open connection is not enough: only an accepted sign-in with this run's
                // random password shows that this server, with its rules loaded, is answering.
                ready = r != nullptr && r->type == REDIS_REPLY_STATUS;
                freeReplyObject(r);
            }
            if (c != nullptr) redisFree(c);
            if (ready) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // May be called repeatedly, since both members are reset. The blocking wait means the process
    // is gone on return.
    void Stop() {
        if (admin_ != nullptr) redisFree(admin_);
        admin_ = nullptr;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    redisContext* admin_ = nullptr;
};

}  // namespace Tarvix::Test
