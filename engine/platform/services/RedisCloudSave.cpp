/*
 * Keeps a player's items as one Redis string each, plus a set that lists their names. LoadAllItems
 * and SaveItems settle who the player is in the calling thread, then hand worker_ a job that does
 * the blocking traffic. Each job that talks to the server calls Ensure first, which opens, reuses
 * or replaces the shared connection. Fail closes the connection when the answers can no longer be
 * relied on; an error answer to a load or save command leaves it open.
 */
#include "engine/platform/services/RedisCloudSave.h"

#include <stdexcept>
#include <vector>

#include <hiredis/hiredis.h>

namespace engine::platform::services {

namespace {

// Freeing an array reply frees its elements too, so element pointers are borrowed and must not
// outlive the Reply that holds them.
struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// Splits into whole seconds and leftover microseconds: 2500 ms becomes 2 s and 500000 us.
timeval Milliseconds(int ms) { return timeval{ms / 1000, static_cast<suseconds_t>((ms % 1000) * 1000)}; }

// Copies by length, so values holding zero bytes survive; a reply without text gives an empty
// string.
std::string ReplyText(const redisReply* r) { return r->str != nullptr ? std::string(r->str, r->len) : std::string(); }

}  // namespace

struct RedisCloudSave::Connection {
    RedisSettings settings;
    redisContext* context = nullptr;
    std::string signedInAs;  // the player whose user the connection is authenticated as

    ~Connection() { Close(); }

    void Close() {
        if (context != nullptr) redisFree(context);
        context = nullptr;
        signedInAs.clear();
    }

    // The reason is copied before Close, because errstr lives inside the context that Close frees.
    // The next Ensure then finds no context and connects anew.
    [[noreturn]] void Fail(const std::string& what) {
        // The reason is hiredis's or the server's; neither ever carries the password.
        std::string reason = context != nullptr && context->err != 0 ? std::string(context->errstr) : what;
        Close();
        throw std::runtime_error("Redis cloud store at " + settings.host + ":" + std::to_string(settings.port) + ": " +
                                 reason);
    }

    // Queues a command without waiting; its reply is read by Next.
    void Append(const std::vector<std::string>& args) {
        // Lengths go along with the pointers, so an argument may hold spaces or zero bytes.
        // hiredis formats the command into its own output buffer here, so the arguments need not
        // outlive the call.
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        if (redisAppendCommandArgv(context, static_cast<int>(args.size()), argv.data(), lengths.data()) != REDIS_OK)
            Fail("could not queue a command");
    }

    // The first call after a run of Append also sends the queued commands. Each call takes exactly
    // one answer, in the order the commands were queued.
    Reply Next() {
        void* raw = nullptr;
        if (redisGetReply(context, &raw) != REDIS_OK || raw == nullptr) Fail("the connection failed");
        return Reply(static_cast<redisReply*>(raw));
    }

    // Sends one command and waits for its answer. Answers to earlier Append calls must have been
    // read by then, or this would return the oldest of them instead.
    Reply Command(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        Reply reply(static_cast<redisReply*>(
            redisCommandArgv(context, static_cast<int>(args.size()), argv.data(), lengths.data())));
        if (!reply) Fail("the connection failed");
        return reply;
    }

    // Connected and signed in as the player's user.
    void Ensure(const std::string& player) {
        // Another player means a new connection, since the old one is authenticated for the
        // previous player.
        if (context != nullptr && signedInAs == player) return;
        Close();
        timeval connectTimeout = Milliseconds(settings.connectTimeoutMs);
        context = redisConnectWithTimeout(settings.host.c_str(), settings.port, connectTimeout);
        if (context == nullptr) throw std::runtime_error("Redis cloud store: out of memory");
        if (context->err != 0) Fail("could not connect");
        // Set before AUTH, so that the sign-in is bound by the command timeout as well.
        if (redisSetTimeout(context, Milliseconds(settings.commandTimeoutMs)) != REDIS_OK) Fail("could not set a timeout");
        if (!settings.password.empty()) {
            std::string user = settings.UserFor(player);
            // An empty user selects the password-only form of AUTH; an empty password skips AUTH
            // altogether.
            Reply reply = user.empty() ? Command({"AUTH", settings.password}) : Command({"AUTH", user, settings.password});
            if (reply->type == REDIS_REPLY_ERROR) {
                Close();
                // The server's text for a refused AUTH names neither the user nor the password.
                throw std::runtime_error("Redis cloud store: sign-in refused: " + ReplyText(reply.get()));
            }
        }
        signedInAs = player;
    }
};

// Nothing connects here. Jobs share ownership of connection_, and worker_ is the last member, so
// it is destroyed before the others.
RedisCloudSave::RedisCloudSave(engine::core::World& world, RedisSettings settings, PlayerIdProvider player)
    : player_(std::move(player)), connection_(std::make_shared<Connection>()), worker_(world, "redis cloud store") {
    connection_->settings = std::move(settings);
}

RedisCloudSave::~RedisCloudSave() = default;

// A valid player id holds no ':', so the id's end in the key is unambiguous even when the item key
// has colons.
std::string RedisCloudSave::ItemKey(const std::string& playerId, const std::string& key) {
    return IndexKey(playerId) + ":" + key;
}

std::string RedisCloudSave::IndexKey(const std::string& playerId) { return "tarvix:player:" + playerId; }

engine::core::Task<CloudItems> RedisCloudSave::LoadAllItems() {
    std::string error;
    std::optional<std::string> signedIn = SignedInPlayer(player_, error);
    if (!signedIn) return engine::core::Task<CloudItems>::FromError(error);
    // The job gets a copy of the id, so a sign-out or player change after this point does not
    // redirect it.
    const std::string player = *signedIn;
    return worker_.Run<CloudItems>([connection = connection_, player] {
        connection->Ensure(player);
        Reply members = connection->Command({"SMEMBERS", IndexKey(player)});
        if (members->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis cloud store: " + ReplyText(members.get()));
        if (members->type != REDIS_REPLY_ARRAY)
            connection->Fail("unexpected answer to SMEMBERS");
        CloudItems items;
        if (members->elements == 0) return items;
        std::vector<std::string> keys;
        std::vector<std::string> command{"MGET"};
        for (size_t i = 0; i < members->elements; ++i) {
            const redisReply* m = members->element[i];
            // keys and the MGET arguments grow together, so value i belongs to keys[i]; this is
            // why the answer is checked against keys.size().
            if (m->type != REDIS_REPLY_STRING) continue;
            keys.push_back(ReplyText(m));
            command.push_back(ItemKey(player, keys.back()));
        }
        Reply values = connection->Command(command);
        if (values->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis cloud store: " + ReplyText(values.get()));
        if (values->type != REDIS_REPLY_ARRAY || values->elements != keys.size())
            connection->Fail("unexpected answer to MGET");
        // A listed key with no string value answers nil and is left out of the result.
        for (size_t i = 0; i < keys.size(); ++i)
            if (values->element[i]->type == REDIS_REPLY_STRING) items[keys[i]] = ReplyText(values->element[i]);
        return items;
    });
}

engine::core::Task<void> RedisCloudSave::SaveItems(CloudItems items) {
    std::string error;
    std::optional<std::string> signedIn = SignedInPlayer(player_, error);
    if (!signedIn) return engine::core::Task<void>::FromError(error);
    const std::string player = *signedIn;
    return worker_.Run<void>([connection = connection_, player, items = std::move(items)] {
        // Returns before connecting; SADD without a member would be refused by the server.
        if (items.empty()) return;
        connection->Ensure(player);
        // One round trip: the whole transaction is sent, then its answers are read in order.
        std::vector<std::string> index{"SADD", IndexKey(player)};
        connection->Append({"MULTI"});
        for (const auto& [key, value] : items) {
            connection->Append({"SET", ItemKey(player, key), value});
            index.push_back(key);
        }
        // The names join the set in the same transaction as the values, since LoadAllItems finds
        // only items that are listed there.
        connection->Append(index);
        connection->Append({"EXEC"});
        std::string refused;
        // The 2 stands for MULTI and SADD: three items give five answers here, and the sixth is
        // EXEC's. All are read before anything is thrown, otherwise leftovers would be taken for
        // answers to the next operation. The first refusal is kept because it names the cause,
        // while EXEC only reports the abort.
        for (size_t i = 0; i < items.size() + 2; ++i) {
            Reply queued = connection->Next();
            if (queued->type == REDIS_REPLY_ERROR && refused.empty()) refused = ReplyText(queued.get());
        }
        Reply done = connection->Next();
        // A command refused while queueing (a key outside the user's patterns) aborts the whole transaction.
        if (!refused.empty()) throw std::runtime_error("Redis cloud store: " + refused);
        if (done->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis cloud store: " + ReplyText(done.get()));
        if (done->type != REDIS_REPLY_ARRAY) connection->Fail("the save transaction was not run");
        // A command can be queued and still fail when run; its error then sits inside EXEC's
        // array.
        for (size_t i = 0; i < done->elements; ++i)
            if (done->element[i]->type == REDIS_REPLY_ERROR)
                throw std::runtime_error("Redis cloud store: " + ReplyText(done->element[i]));
    });
}

}  // namespace engine::platform::services
