/*
 * Builds one small report of four stages and checks how it comes out as CSV, as an SVG chart and
 * as plain text. The CSV and SVG output is parsed back by readers written here, so those tests
 * compare cells, elements and coordinates, while the text tests compare the output itself.
 * FourStages supplies the shared figures, which are small enough to work out by hand. For the
 * chart, ReadSvg turns the output into an Element tree, and the tests hold pointers into that
 * tree, so it must stay alive and unchanged while they are used.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/balance/BalanceReport.h"
#include "tests/app/tools/BalanceTestLine.h"
#include "app/tools/balance/ReportCsv.h"
#include "app/tools/balance/ReportSvg.h"
#include "app/tools/balance/ReportText.h"
#include "app/tools/balance/TextTable.h"

namespace Tarvix::App::Balance {
namespace {

// Stages 1..4: stage 1 won twice, stage 2 won once and lost once, stage 3 not reached, stage 4 lost.
BalanceReport FourStages(const std::string& secondSkill = "Fire Ring") {
    // The range alone brings stage 3 into the output: no line is added for it, yet the writers
    // must still give it a row or an axis label.
    BalanceReport report(StageRange{1, 4});
    // The skill name is pasted into the JSON as it is, so a caller must pass it already escaped
    // for JSON. The damage of 750 and 250 gives shares of 75 % and 25 %.
    const std::string stageOne = R"({"stage":1,"result":"win","destroyed":10,"gold":10,"gold_earned":10,"level":3,)"
                                 R"("sim_seconds":10,"damage":{"Sling Stones":750,")" + secondSkill + R"(":250}})";
    report.Add(TestLine(stageOne), 0);
    report.Add(TestLine(stageOne), 1);
    // The two attempts at stage 2 differ in every figure but the damage, so each median is the
    // mean of two numbers: 15 and 25 s give 20, levels 4 and 3 give 3.5. Gold held (34 and 50,
    // median 42) and gold earned (24 and 16, median 20) stay apart, so mixing them up would show.
    report.Add(TestLine(R"({"stage":2,"result":"win","destroyed":12,"gold":34,"gold_earned":24,"level":4,)"
                        R"("sim_seconds":15,"damage":{"Sling Stones":100}})"),
               2);
    report.Add(TestLine(R"({"stage":2,"result":"lose","destroyed":8,"gold":50,"gold_earned":16,"level":3,)"
                        R"("sim_seconds":25,"damage":{"Sling Stones":100}})"),
               3);
    // Gold, level and damage are left out on purpose: these columns must come out empty or as a
    // dash, not as 0.
    report.Add(TestLine(R"({"stage":4,"result":"lose","destroyed":3,"sim_seconds":40})"), 6);
    return report;
}

// --- CSV -----------------------------------------------------------------------------------------------

// Reads CSV text back: rows of cells, quoted cells with doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    // Starts with one open row, and each line break closes a row and opens the next. Text that
    // ends properly therefore leaves one empty row, which is checked and dropped at the end.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote must be tested before the closing one, and the extra step of i
            // consumes its second half. The cell "a""b" is read as a"b; without the look-ahead,
            // the first inner quote would end the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
            else if (c == '"') quoted = false;
            else cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted cell is not closed";
    // If the last line break is missing, the final row still holds cells or the cell still holds
    // text. That is reported here, because the pop below would drop those cells silently.
    EXPECT_TRUE(rows.back().empty() && cell.empty()) << "the last row has no line break";
    rows.pop_back();
    return rows;
}

TEST(BalanceCsv, OneRowPerStageWithTheFiguresAndTwoColumnsPerSkill) {
    std::ostringstream out;
    ReportCsv::Write(FourStages(), out);
    std::vector<std::vector<std::string>> rows = ReadCsv(out.str());
    // One header row and four stage rows, so rows[n] is stage n. This has to be an ASSERT, since
    // the rows are indexed below.
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> header{"stage", "runs", "attempts", "wins", "losses", "out_of_time", "win_rate_percent",
                                          "median_seconds", "median_seconds_win", "median_seconds_lose", "median_destroyed",
                                          "median_segments", "median_gold_earned", "median_gold_held", "median_level",
                                          "damage_total",
                                          "damage: Sling Stones", "damage: Fire Ring", "share %: Sling Stones",
                                          "share %: Fire Ring"};
    EXPECT_EQ(rows[0], header);
    // Figures are looked up by column name, so the checks below don't depend on positions. The
    // call to at throws if the row is shorter than the header.
    std::map<std::string, std::string> two;
    for (std::size_t c = 0; c < header.size(); ++c) two[header[c]] = rows[2].at(c);
    EXPECT_EQ(two["stage"], "2");
    EXPECT_EQ(two["attempts"], "2");
    EXPECT_EQ(two["win_rate_percent"], "50");
    EXPECT_EQ(two["median_seconds"], "20");
    EXPECT_EQ(two["median_seconds_win"], "15");
    EXPECT_EQ(two["median_seconds_lose"], "25");
    EXPECT_EQ(two["median_gold_earned"], "20");
    EXPECT_EQ(two["median_gold_held"], "42");
    EXPECT_EQ(two["median_level"], "3.5");
    // The test lines carry no segments figure, and a median of nothing is an empty cell.
    EXPECT_EQ(two["median_segments"], "");
    EXPECT_EQ(two["share %: Sling Stones"], "100");
    // Stage 2 has damage but none from this skill, so the share is a real 0. Stage 3 below has no
    // damage to divide by, so its shares are empty.
    EXPECT_EQ(two["share %: Fire Ring"], "0");
    // The last column is the second skill's share: 250 of 1000 in stage 1.
    EXPECT_EQ(rows[1][header.size() - 1], "25");
    // The stage nobody reached: counts of 0 and empty figures.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"3", "0", "0", "0", "0", "0", "", "", "", "", "", "", "", "", "", "0",
                                                 "0", "0", "", ""}));
}

TEST(BalanceCsv, ASkillNameWithCommasAndQuotesStaysOneCell) {
    std::ostringstream out;
    ReportCsv::Write(FourStages(R"(Fire, \"Ring\")"), out);
    std::vector<std::vector<std::string>> rows = ReadCsv(out.str());
    ASSERT_FALSE(rows.empty());
    // Still 16 fixed columns plus two for each of the two skills; an unquoted comma in the name
    // would add cells. The second skill's damage column has index 17, after the fixed ones and the
    // first skill's.
    EXPECT_EQ(rows[0].size(), 20u);
    EXPECT_EQ(rows[0][17], R"(damage: Fire, "Ring")");
    EXPECT_EQ(ReportCsv::Cell("plain"), "plain");
    // A line break inside a cell needs the quotes as well, or a reader would take it for the end
    // of the row.
    EXPECT_EQ(ReportCsv::Cell("a\nb"), "\"a\nb\"");
}

// --- SVG -----------------------------------------------------------------------------------------------

// A small XML reader that refuses what a browser's XML parser refuses: unbalanced or crossed tags,
// unquoted attributes, a raw '<' or a stray '&' in text, more than one root.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    // A vector may hold the type that is still being defined (since C++17); not every standard
    // container promises that.
    std::vector<Element> children;
    // Joins the character data directly inside this element, before, between and after its
    // children. Text inside a child stays with the child.
    std::string text;

    // Collects matches at every depth in document order, a parent before its descendants, without
    // the element itself. The pointers lead into the children vectors, so copying the tree doesn't
    // carry them over, and changing it can leave them dangling.
    std::vector<const Element*> All(const std::string& tag) const {
        std::vector<const Element*> found;
        for (const Element& child : children) {
            if (child.name == tag) found.push_back(&child);
            for (const Element* deeper : child.All(tag)) found.push_back(deeper);
        }
        return found;
    }
    // Finds the first g whose whole class attribute equals cls; a list of several classes would
    // not match. Returns null if there is none.
    const Element* Group(const std::string& cls) const {
        for (const Element* g : All("g"))
            if (g->attributes.count("class") && g->attributes.at("class") == cls) return g;
        return nullptr;
    }
};

// A recursive descent reader with a single cursor, at_, which every method moves forward and none
// moves back. One reader therefore parses one document, once.
class XmlReader {
public:
    explicit XmlReader(std::string text) : text_(std::move(text)) {}

    std::optional<Element> Document() {
        Skip();
        if (text_.compare(at_, 5, "<?xml") == 0) {
            std::size_t end = text_.find("?>", at_);
            if (end == std::string::npos) return Fail("the declaration is not closed");
            at_ = end + 2;
        }
        Skip();
        std::optional<Element> root = Read();
        Skip();
        // Only white space may follow the root, which is how a second root is refused. If the root
        // itself failed, its own message is kept and the empty result is passed on.
        if (root && at_ != text_.size()) return Fail("something after the root element");
        return root;
    }
    std::string error;

private:
    std::optional<Element> Fail(const std::string& why) {
        // The first message wins, as it is nearest to the cause. The position is that of the
        // cursor at the moment of failure.
        if (error.empty()) error = why + " at byte " + std::to_string(at_);
        return std::nullopt;
    }
    // The cast is needed because isspace is undefined for negative values, which the bytes of
    // UTF-8 text become where char is signed.
    void Skip() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Returns an empty string, without moving, if no name starts here; the callers treat that as
    // an error.
    std::string Name() {
        std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                      text_[at_] == ':' || text_[at_] == '_'))
            ++at_;
        return text_.substr(start, at_ - start);
    }
    // Character data with its entity references resolved; nothing on a raw '<' or a broken reference.
    std::optional<std::string> Chars(std::size_t end) {
        std::string out;
        static const std::map<std::string, char> ENTITIES{{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (; at_ < end; ++at_) {
            // This catches a raw '<' in attribute values only. For text, the caller passes the
            // next '<' as the end, so a stray one there is met by Read, which finds no name after
            // it.
            if (text_[at_] == '<') return std::nullopt;
            if (text_[at_] != '&') {
                out += text_[at_];
                continue;
            }
            std::size_t semi = text_.find(';', at_);
            // The semicolon must come before the end of this stretch, or a later one would
            // complete a stray '&'. Only the five names in the map are known, so a numeric
            // reference such as &#10; is refused too.
            if (semi == std::string::npos || semi > end || !ENTITIES.count(text_.substr(at_ + 1, semi - at_ - 1)))
                return std::nullopt;
            out += ENTITIES.at(text_.substr(at_ + 1, semi - at_ - 1));
            // Stops on the semicolon, and the loop's own step goes past it. For "&amp;" at 0, semi
            // is 4, the name is the 3 characters from 1, and reading goes on at 5.
            at_ = semi;
        }
        return out;
    }
    // Reads one element from its '<' to the end of its closing tag, calling itself for each child.
    // Comments and DOCTYPE lines are not supported: they fail as an element without a name.
    std::optional<Element> Read() {
        if (at_ >= text_.size() || text_[at_] != '<') return Fail("no element");
        ++at_;
        Element element;
        element.name = Name();
        if (element.name.empty()) return Fail("an element without a name");
        for (;;) {
            Skip();
            // Comparing at the very end of the text is allowed and simply doesn't match; compare
            // throws only beyond the end, where the cursor never gets.
            if (text_.compare(at_, 2, "/>") == 0) {
                at_ += 2;
                return element;
            }
            if (at_ < text_.size() && text_[at_] == '>') {
                ++at_;
                break;
            }
            std::string attribute = Name();
            if (attribute.empty() || at_ + 1 >= text_.size() || text_[at_] != '=' || (text_[at_ + 1] != '"' && text_[at_ + 1] != '\''))
                return Fail("a malformed attribute in <" + element.name + ">");
            const char quote = text_[at_ + 1];
            at_ += 2;
            std::size_t close = text_.find(quote, at_);
            if (close == std::string::npos) return Fail("an attribute is not closed");
            std::optional<std::string> value = Chars(close);
            if (!value) return Fail("a raw '<' or a stray '&' in an attribute");
            // emplace leaves an existing entry alone and reports it, which is how a repeated
            // attribute is noticed.
            if (!element.attributes.emplace(attribute, *value).second) return Fail("an attribute given twice");
            at_ = close + 1;
        }
        for (;;) {
            std::size_t next = text_.find('<', at_);
            if (next == std::string::npos) return Fail("<" + element.name + "> is not closed");
            // On success the cursor stands on the '<' at next, so the code below only has to tell
            // a closing tag from a child.
            std::optional<std::string> chars = Chars(next);
            if (!chars) return Fail("a stray '&' in text");
            element.text += *chars;
            if (text_.compare(at_, 2, "</") == 0) {
                at_ += 2;
                // Name moves the cursor past the closing name, so it must be evaluated before the
                // checks that look for the '>' after it.
                if (Name() != element.name || at_ >= text_.size() || text_[at_] != '>')
                    return Fail("</...> does not close <" + element.name + ">");
                ++at_;
                return element;
            }
            std::optional<Element> child = Read();
            // The child has already recorded its error, so nothing is added here.
            if (!child) return std::nullopt;
            element.children.push_back(std::move(*child));
        }
    }

    std::string text_;
    std::size_t at_ = 0;
};

Element ReadSvg(const BalanceReport& report, const std::string& title) {
    std::ostringstream out;
    ReportSvg::Write(report, title, "4 runs per stage", out);
    XmlReader reader(out.str());
    std::optional<Element> root = reader.Document();
    EXPECT_TRUE(root.has_value()) << reader.error << "\n" << out.str();
    // A chart that can't be parsed has failed the test above; the empty element lets the caller go
    // on without reading an empty optional.
    return root.value_or(Element{});
}

// A missing group gives an empty list, so a comparison fails with a readable difference instead of
// a crash.
std::vector<std::string> Texts(const Element* group) {
    std::vector<std::string> texts;
    if (group != nullptr)
        for (const Element* text : group->All("text")) texts.push_back(text->text);
    return texts;
}

// A missing attribute or one that doesn't start with a number throws, which fails the test.
double Number(const Element* element, const char* attribute) { return std::stod(element->attributes.at(attribute)); }

// Checks the reader itself first: the chart tests prove well-formed output only as far as the
// reader refuses bad input.
TEST(BalanceSvg, TheXmlReaderRefusesWhatABrowserRefuses) {
    for (const char* bad : {"<svg><g></svg></g>", "<svg a=1/>", "<svg>a & b</svg>", "<svg>a < b</svg>", "<svg/><svg/>",
                            "<svg>", "<svg a=\"1\" a=\"2\"/>"}) {
        XmlReader reader(bad);
        EXPECT_FALSE(reader.Document().has_value()) << bad;
    }
    XmlReader good("<?xml version=\"1.0\"?>\n<svg a='x &amp; y'><g/>t &lt; u</svg>\n");
    std::optional<Element> root = good.Document();
    ASSERT_TRUE(root.has_value()) << good.error;
    EXPECT_EQ(root->attributes.at("a"), "x & y");
    EXPECT_EQ(root->text, "t < u");
}

TEST(BalanceSvg, AWellFormedChartWithTitleAxesAndLegend) {
    Element svg = ReadSvg(FourStages(), "Balance <1..4> & more");
    EXPECT_EQ(svg.name, "svg");
    EXPECT_EQ(svg.attributes["xmlns"], "http://www.w3.org/2000/svg");
    // The tree is not const, so [] turns a missing attribute into an empty string and the
    // comparison fails rather than throws.
    EXPECT_EQ(svg.attributes["viewBox"], "0 0 960 540");
    ASSERT_FALSE(svg.All("title").empty());
    // The title holds '<', '>' and '&'. It reads back unchanged only if the writer escaped it,
    // since the reader refuses a raw '<' or '&'.
    EXPECT_EQ(svg.All("title")[0]->text, "Balance <1..4> & more");

    EXPECT_EQ(Texts(svg.Group("win-rate-axis")),
              (std::vector<std::string>{"0", "20", "40", "60", "80", "100", "win rate (%)"}));
    // The longest median is 40 s: the right axis runs to 40 in steps of 10.
    EXPECT_EQ(Texts(svg.Group("time-axis")), (std::vector<std::string>{"0", "10", "20", "30", "40", "median stage time (s)"}));
    EXPECT_EQ(Texts(svg.Group("stage-axis")), (std::vector<std::string>{"1", "2", "3", "4", "stage"}));
    EXPECT_EQ(Texts(svg.Group("legend")),
              (std::vector<std::string>{"win rate (%), left axis", "median stage time (s), right axis"}));
}

TEST(BalanceSvg, BarsFollowTheWinRateAndTheLineTheMedianTime) {
    Element svg = ReadSvg(FourStages(), "t");
    ASSERT_NE(svg.Group("win-rate"), nullptr);
    ASSERT_NE(svg.Group("stage-time"), nullptr);
    // A bar for each stage with attempts: 100 %, 50 % and 0 %; stage 3 has none.
    std::vector<const Element*> bars = svg.Group("win-rate")->All("rect");
    ASSERT_EQ(bars.size(), 3u);
    const double full = Number(bars[0], "height");
    // Makes sure that the bars have a real height, out of 540 for the whole picture; with a height
    // of 0 the comparisons below would hold for nothing.
    EXPECT_GT(full, 300);
    EXPECT_DOUBLE_EQ(Number(bars[1], "height"), full / 2);
    EXPECT_DOUBLE_EQ(Number(bars[2], "height"), 0);
    // In SVG, y grows downwards, so y plus height is the foot of a bar. Both bars must stand on
    // the same line.
    EXPECT_DOUBLE_EQ(Number(bars[0], "y") + full, Number(bars[1], "y") + full / 2);
    EXPECT_LT(Number(bars[0], "x"), Number(bars[1], "x"));
    EXPECT_EQ(bars[1]->All("title").at(0)->text, "stage 2: win rate 50.0 % (1 of 2 attempts)");

    // Points at 10, 20 and 40 s on a scale to 40; the line breaks at stage 3, which has no time.
    std::vector<const Element*> points = svg.Group("stage-time")->All("circle");
    ASSERT_EQ(points.size(), 3u);
    // The time scale is measured from the foot of the bars, its 0, up to the 40 s point, its top.
    // 10 s must then lie at a quarter of that height and 20 s at half.
    const double bottom = Number(bars[0], "y") + full;
    const double top = Number(points[2], "cy");
    EXPECT_DOUBLE_EQ(bottom - Number(points[0], "cy"), (bottom - top) / 4);
    EXPECT_DOUBLE_EQ(bottom - Number(points[1], "cy"), (bottom - top) / 2);
    // Ties the two axes together: 40 s on the right is as high as 100 % on the left.
    EXPECT_DOUBLE_EQ(top, Number(bars[0], "y"));
    const std::string path = svg.Group("stage-time")->All("path").at(0)->attributes.at("d");
    // Each M starts a piece and each L joins a point to the one before: one piece runs from stage
    // 1 to 2, another is stage 4 alone. A line drawn across the gap would give one M and two L.
    EXPECT_EQ(std::count(path.begin(), path.end(), 'M'), 2) << path;
    EXPECT_EQ(std::count(path.begin(), path.end(), 'L'), 1) << path;
}

TEST(BalanceSvg, AReportWithoutAttemptsStillDrawsItsAxes) {
    // The range starts at 5 to show that the labels are stage numbers and not positions.
    Element svg = ReadSvg(BalanceReport(StageRange{5, 7}), "empty");
    EXPECT_TRUE(svg.Group("win-rate")->All("rect").empty());
    EXPECT_TRUE(svg.Group("stage-time")->All("path").empty());
    EXPECT_EQ(Texts(svg.Group("stage-axis")), (std::vector<std::string>{"5", "6", "7", "stage"}));
}

TEST(BalanceSvg, ManyStagesAreLabelledEveryFewStages) {
    Element svg = ReadSvg(BalanceReport(StageRange{1, 100}), "wide");
    std::vector<std::string> labels = Texts(svg.Group("stage-axis"));
    // 25 stage labels and the axis name. A label on every fourth stage from 1 gives 1, 5, 9 and so
    // on to 97, which is 25.
    EXPECT_EQ(labels.size(), 26u);
    EXPECT_EQ(labels[1], "5");
}

// --- Text ----------------------------------------------------------------------------------------------

TEST(BalanceTextTable, FirstColumnLeftTheOthersRightEachAsWideAsItsWidestCell) {
    TextTable table({"skill", "1", "22"});
    table.AddRow({"Sling Stones", "100%", "7%"});
    // The escape byte must come out as a question mark, so that a name can't send control
    // sequences to the terminal. It still counts as one column.
    table.AddRow({"Frost\x1b[2J", "-", "12345"});
    // The accented letter takes two bytes in UTF-8 but one column, so padding by bytes would shift
    // this row. The empty last cell must leave no blanks at the end of the line.
    table.AddRow({"Éclair", "5%", ""});
    std::ostringstream out;
    table.Write(out);
    EXPECT_EQ(out.str(),
              "skill            1     22\n"
              "Sling Stones  100%     7%\n"
              "Frost?[2J        -  12345\n"
              "Éclair          5%\n");
}

TEST(BalanceReportText, ARowPerStageAndTheDamageShares) {
    std::ostringstream out;
    ReportText::Write(FourStages(), out);
    // The gold column shows 20 for stage 2, the median earned, not the 42 held. A dash marks
    // figures without data, while 0.0 % and 0% are real results: stage 4 was tried and lost, and
    // the second skill did nothing in stage 2.
    EXPECT_EQ(out.str(),
              "stage  runs  attempts  wins  win rate  time (s)  destroyed  gold  level\n"
              "1         2         2     2   100.0 %      10.0         10    10      3\n"
              "2         2         2     1    50.0 %      20.0         10    20    3.5\n"
              "3         0         0     0         -         -          -     -      -\n"
              "4         1         1     0     0.0 %      40.0          3     -      -\n"
              "time, destroyed, gold, level: medians over the stage's attempts (time: simulated seconds of the attempts "
              "won or lost; gold: earned in the attempt)\n"
              "\n"
              "damage share per skill (% of the stage's damage)\n"
              "skill           1     2  3  4\n"
              "Sling Stones  75%  100%  -  -\n"
              "Fire Ring     25%    0%  -  -\n");
}

TEST(BalanceReportText, AStageOutOfTimeGetsItsColumn) {
    BalanceReport report(StageRange{1, 1});
    // This attempt was neither won nor lost, which brings in the extra column that the table above
    // does without. It has no damage either, so a notice must appear about that.
    report.Add(TestLine(R"({"stage":1,"result":"running","destroyed":3,"seconds":600})"), 0);
    std::ostringstream out;
    ReportText::Write(report, out);
    EXPECT_NE(out.str().find("win rate  out of time  time (s)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no damage figures"), std::string::npos);
}

}  // namespace
}  // namespace Tarvix::App::Balance
