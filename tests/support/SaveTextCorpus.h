/*
 * SaveTextCorpus builds its labelled texts mostly from one well-formed record, GoodSaveText: short
 * odd texts come first, then edits of the record, then deep or very large texts, and random ones
 * last. The edits find their place by searching for exact pieces of that record, so its spelling
 * and spacing are tied to the tables in SaveTextCorpus.
 */
#pragma once

// Saved-record texts that must never crash a reader nor pass for a good record: truncations, wrong types, huge
// numbers, deep nesting, random bytes, flipped bytes, invalid UTF-8, empty and blank texts. Generated from a fixed
// seed, so every run feeds the same corpus.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Tarvix::Test {

struct SaveText {
    std::string label;
    std::string text;
};

// Change this text together with the pieces searched for below: a piece that is not found gives
// npos, and replace or insert then throws std::out_of_range. The static keeps the returned
// reference valid between calls.
inline const std::string& GoodSaveText() {
    static const std::string text = R"({
  "DailyTimeData": {
    "LastUpdatedTime": "2024-05-01 10:20:30"
  },
  "MinuteTimeData": {
    "LastUpdatedTime": "2024-05-01T10:20:30.1234567+02:00"
  },
  "EnergyCount": 17,
  "GoldCount": 4321,
  "AvailableAdsCount": 6,
  "SavedUpgradeLevels": [
    {
      "level": 3,
      "cardId": 101
    },
    {
      "level": 1,
      "cardId": 202
    }
  ],
  "GameModel": {
    "Stage": 12,
    "Seed": 987654
  }
})";
    return text;
}

inline std::vector<SaveText> SaveTextCorpus(std::size_t randomCount = 1500) {
    const std::string& good = GoodSaveText();
    std::vector<SaveText> corpus;
    corpus.push_back({"empty", ""});
    corpus.push_back({"blank", " \n\t "});
    corpus.push_back({"null", "null"});
    corpus.push_back({"list", "[]"});
    corpus.push_back({"number", "42"});
    // Runs from one character to all but the last, so every cut lacks at least the closing brace.
    for (std::size_t n = 1; n < good.size(); ++n) corpus.push_back({"truncated at " + std::to_string(n), good.substr(0, n)});

    // Among these, 1e400 is beyond a double, the row of nines is beyond 64 bits, and -2147483649
    // is one below the smallest 32-bit integer. Twelve values in seven members give 84 texts.
    const char* values[] = {"\"x\"",  "1.5",  "-1.0e400", "1e400", "99999999999999999999", "-2147483649",
                            "null",   "true", "[]",       "{}",    "[[[[1]]]]",            "\"\\u0000\""};
    const char* members[] = {"\"EnergyCount\": 17", "\"GoldCount\": 4321", "\"AvailableAdsCount\": 6",
                             "\"level\": 3",        "\"cardId\": 202",    "\"Stage\": 12",
                             "\"Seed\": 987654"};
    for (const char* member : members) {
        std::string m = member;
        // Keeps the name, the colon and the space: "Stage": 12 has its colon at 7, so nine
        // characters stay and the new value follows them.
        std::string key = m.substr(0, m.find(':') + 2);
        for (const char* v : values) {
            std::string text = good;
            text.replace(text.find(m), m.size(), key + v);
            corpus.push_back({"wrong value " + key + v, text});
        }
    }
    for (const char* whole : {"\"MinuteTimeData\": {\n    \"LastUpdatedTime\": \"2024-05-01T10:20:30.1234567+02:00\"\n  }",
                              "\"SavedUpgradeLevels\": [", "\"GameModel\": {"}) {
        std::string w = whole;
        std::string key = w.substr(0, w.find(':') + 2);
        for (const char* v : {"5", "\"text\"", "null", "[1, 2]", "{\"level\": \"x\"}"}) {
            std::string text = good;
            std::size_t at = text.find(w);
            // A piece that ends in an opening bracket leaves its contents behind, so a new opening
            // is added for them. GameModel with 5 becomes "GameModel": 5, "X": { and the old Stage
            // and Seed now belong to X.
            text.replace(at, w.size(), key + v + (w.back() == '[' ? std::string(", [") : w.back() == '{' ? ", \"X\": {" : ""));
            corpus.push_back({"wrong object " + key + v, text});
        }
    }
    // Depth 64 comes with both neighbours, so a reader with its limit there is tried on either
    // side. Depth 2 would give {"GameModel":{"GameModel":1}} for the objects.
    for (int depth : {10, 63, 64, 65, 1000, 100000}) {
        corpus.push_back({"nested lists " + std::to_string(depth), std::string(depth, '[') + std::string(depth, ']')});
        std::string objects;
        for (int i = 0; i < depth; ++i) objects += "{\"GameModel\":";
        objects += "1" + std::string(depth, '}');
        corpus.push_back({"nested objects " + std::to_string(depth), objects});
    }
    // Never closed, so a reader meets the end of the text while 200000 lists are open.
    corpus.push_back({"open lists", std::string(200000, '[')});
    corpus.push_back({"huge text value", "{\"MinuteTimeData\": {\"LastUpdatedTime\": \"" + std::string(1 << 20, '9') + "\"}}"});
    corpus.push_back({"huge list", "{\"SavedUpgradeLevels\": [" + [] {
                          std::string s;
                          for (int i = 0; i < 20000; ++i) s += (i ? "," : "") + std::string("{\"level\":1,\"cardId\":") + std::to_string(i) + "}";
                          return s;
                      }() + "]}"});
    for (const char* bad : {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\x80"}) {
        std::string text = good;
        // The space in the searched text picks the daily time, as the other one has a T there. The
        // bad bytes thus land inside a quoted value, where the syntax around them stays intact.
        text.insert(text.find("2024-05-01 10"), bad);
        corpus.push_back({"invalid UTF-8", text});
    }
    // The text itself is plain ASCII; only decoding the escape yields half of a surrogate pair.
    corpus.push_back({"escaped surrogate", "{\"DailyTimeData\": {\"LastUpdatedTime\": \"\\ud800\"}}"});

    // One generator feeds both loops, so another randomCount changes the flipped texts too, not
    // just their number.
    std::mt19937 random(20241224);
    for (std::size_t i = 0; i < randomCount; ++i) {
        std::string text(random() % 300, '\0');
        for (char& c : text) c = static_cast<char>(random() & 0xFF);
        corpus.push_back({"random bytes " + std::to_string(i), text});
    }
    for (std::size_t i = 0; i < randomCount; ++i) {
        std::string text = good;
        int flips = 1 + static_cast<int>(random() % 5);
        // Places may repeat and a new byte may equal the old one, so fewer bytes than flips can
        // differ.
        for (int f = 0; f < flips; ++f) text[random() % text.size()] = static_cast<char>(random() & 0xFF);
        corpus.push_back({"flipped bytes " + std::to_string(i), text});
    }
    return corpus;
}

}  // namespace Tarvix::Test
