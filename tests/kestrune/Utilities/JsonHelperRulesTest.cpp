// The helper's member rules on small records of its own: engine members never written or read, the reuse marker
// honoured only on engine-managed records, and the plain settings throwing where the helper logs.
#include <gtest/gtest.h>

#include "kestrune/Utilities/JsonContract.h"
#include "kestrune/Utilities/JsonHelper.h"

using namespace Kestrune::Utilities;

namespace {

// The nested record that Outer holds. CreateEmpty hands out a fresh one with value 0, so 3 or 4 in
// a test can only have come from the JSON.
struct Inner : IJsonRecord {
    int value = 0;
    const JsonContract& Contract() const override {
        // Built on the first call and shared by all instances afterwards. The lambdas therefore
        // capture nothing and get the record they work on as an argument.
        static const JsonContract c = JsonContractBuilder<Inner>()
                                          .Int("value", [](const Inner& i) { return i.value; }, [](Inner& i, int v) { i.value = v; })
                                          .Build();
        return c;
    }
    std::unique_ptr<IJsonRecord> CreateEmpty() const override { return std::make_unique<Inner>(); }
};

// A record with the engine's own members beside its data; `managed` says whether it is an engine asset.
template <bool MANAGED>
struct Outer : IJsonRecord {
    // The starting values differ from those in the test's JSON ("renamed", 61), so a member that
    // was read by mistake would show.
    std::string name = "asset name";
    int hideFlags = 0;
    std::shared_ptr<Inner> inner = std::make_shared<Inner>();
    const JsonContract& Contract() const override {
        // Outer<true> and Outer<false> are separate types, each with its own static contract, so
        // the flag given to the builder for one never reaches the other. Everything else in the
        // two contracts is the same.
        static const JsonContract c =
            JsonContractBuilder<Outer>(MANAGED)
                .Text("name", [](const Outer& o) { return o.name; }, [](Outer& o, std::string v) { o.name = std::move(v); })
                .Int("hideFlags", [](const Outer& o) { return o.hideFlags; }, [](Outer& o, int v) { o.hideFlags = v; })
                .template Object<Inner>(
                    "inner", [](const Outer& o) { return o.inner; },
                    [](Outer& o, std::shared_ptr<Inner> v) { o.inner = std::move(v); }, ReuseAttribute{})
                .Build();
        return c;
    }
    std::unique_ptr<IJsonRecord> CreateEmpty() const override { return std::make_unique<Outer>(); }
};

TEST(JsonHelperRules, EngineManagedRecordsNeitherWriteNorReadNameAndHideFlags) {
    Outer<true> asset;
    std::string text = JsonHelper::ToJson(asset);
    // Searched with its quotes, so the key is meant.
    EXPECT_EQ(text.find("\"name\""), std::string::npos);
    EXPECT_EQ(text.find("hideFlags"), std::string::npos);
    JsonHelper::FromJson(R"({"name":"renamed","hideFlags":61,"inner":{"value":3}})", asset);
    EXPECT_EQ(asset.name, "asset name");
    EXPECT_EQ(asset.hideFlags, 0);
    Outer<false> plain;
    EXPECT_NE(JsonHelper::ToJson(plain).find("\"name\""), std::string::npos) << "other records keep their members";
}

TEST(JsonHelperRules, TheReuseMarkerCountsOnlyOnEngineManagedRecords) {
    Outer<true> asset;
    // A second owner of the old Inner. The same pointer afterwards, now with value 3, shows that
    // the object was filled in place.
    auto kept = asset.inner;
    JsonHelper::FromJson(R"({"inner":{"value":3}})", asset);
    EXPECT_EQ(asset.inner, kept);
    EXPECT_EQ(kept->value, 3);
    Outer<false> plain;
    // Holding the old Inner keeps it alive, so a new one cannot land at the same address and make
    // the comparison below fail by chance.
    auto replaced = plain.inner;
    JsonHelper::FromJson(R"({"inner":{"value":4}})", plain);
    EXPECT_NE(plain.inner, replaced);
    EXPECT_EQ(plain.inner->value, 4);
}

TEST(JsonHelperRules, ThePlainSettingsOfCloneObjectToLetAFailureThrough) {
    struct Odd : IJsonRecord {
        const JsonContract& Contract() const override {
            static const JsonContract c =
                JsonContractBuilder<Odd>()
                    .Custom("x", [](const Odd&) { return nlohmann::ordered_json("text"); },
                            [](Odd&, const nlohmann::json& v, ObjectCreationHandling, JsonPopulator&) { (void)JsonValue::ToInt32(v); })
                    .Build();
            return c;
        }
        std::unique_ptr<IJsonRecord> CreateEmpty() const override { return std::make_unique<Odd>(); }
    };
    Odd source, target;
    // Without a list for problems the exception from the read lambda reaches the caller.
    EXPECT_THROW(JsonHelper::CloneObjectTo(source, target), std::invalid_argument);
    std::vector<std::string> problems;
    // The same round trip with a list: nothing is thrown, and the failure becomes one entry that
    // carries the member's name before the exception's message.
    JsonHelper::FromJson(JsonHelper::ToJson(source), target, &problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"Error serializing property x: expected a whole number, got a text"}));
}

}  // namespace
