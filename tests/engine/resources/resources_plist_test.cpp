/*
 * Feeds text to three kinds of reader: property lists, geometry strings such as "{1,2}", and
 * decimal numbers. A plist is parsed into a tree of PlistValue, and the result holds either that
 * tree or an error text, so the tests check it before they touch the value. The geometry parsers
 * answer with an empty optional and give no reason. The decimal readers return the place where
 * they stopped and an error code. Much of the testing is about refusals: numbers that don't fit,
 * wrong types, stray text and input that breaks off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/decimal.h"
#include "engine/resources/geometry_string.h"
#include "engine/resources/plist.h"
#include "resources_test_support.h"

namespace {

using eng::parsePlist;
using eng::PlistValue;
using restest::plistDocument;

TEST(PlistReader, ReadsEveryValueType) {
    // Numbers may have spaces around them while a string keeps its own, and line breaks inside
    // data are skipped. The big and small entries are the two ends of the 64-bit range, which must
    // still fit.
    const std::string xml = plistDocument(R"(
<dict>
  <key>name</key><string>fish &amp; chips</string>
  <key>blank</key><string>   </string>
  <key>empty</key><string/>
  <key>count</key><integer> -42 </integer>
  <key>hex</key><integer>0x1F</integer>
  <key>big</key><integer>9223372036854775807</integer>
  <key>small</key><integer>-9223372036854775808</integer>
  <key>ratio</key><real>-2.5e-1</real>
  <key>whole</key><real>3</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>blob</key><data>
    SGVs
    bG8=
  </data>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>list</key><array><integer>1</integer><dict/><array/></array>
  <key>name</key><string>last wins</string>
</dict>)");
    auto result = parsePlist(xml);
    ASSERT_TRUE(result) << result.error;
    // root, and the list and blob pointers taken from it, point into result, which has to outlive
    // them.
    const PlistValue& root = *result.value;
    ASSERT_TRUE(root.isDict());

    EXPECT_EQ(*root.find("name")->string(), "last wins");
    EXPECT_EQ(*root.find("blank")->string(), "   ");
    EXPECT_EQ(*root.find("empty")->string(), "");
    EXPECT_EQ(root.find("count")->integer(), -42);
    EXPECT_EQ(root.find("hex")->integer(), 31);
    EXPECT_EQ(root.find("big")->integer(), INT64_MAX);
    EXPECT_EQ(root.find("small")->integer(), INT64_MIN);
    // -0.25 is exact in binary, so plain equality is enough.
    EXPECT_EQ(root.find("ratio")->real(), -0.25);
    // number() takes real and integer elements alike and gives a double, whereas real() refuses an
    // integer.
    EXPECT_EQ(root.find("whole")->number(), 3.0);
    EXPECT_EQ(root.find("count")->number(), -42.0);
    EXPECT_EQ(root.find("yes")->boolean(), true);
    EXPECT_EQ(root.find("no")->boolean(), false);
    const auto* blob = root.find("blob")->data();
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(std::string(blob->begin(), blob->end()), "Hello");
    EXPECT_EQ(root.find("when")->type(), PlistValue::Type::Date);
    EXPECT_EQ(*root.find("when")->string(), "2024-01-02T03:04:05Z");

    const PlistValue* list = root.find("list");
    ASSERT_TRUE(list->isArray());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->items()[0].integer(), 1);
    EXPECT_TRUE(list->items()[1].isDict());
    EXPECT_TRUE(list->items()[2].isArray());

    // File order is kept, and a repeated key is listed once.
    const std::vector<std::string> expectedKeys = {"name", "blank", "empty", "count", "hex",
                                                   "big",  "small", "ratio", "whole", "yes",
                                                   "no",   "blob",  "when",  "list"};
    // Fifteen entries give fourteen keys: name keeps its first place although its value comes from
    // the last entry.
    EXPECT_EQ(root.keys(), expectedKeys);
}

// No read converts: the string 7 is not an integer, the integer 7 is not a real, and true is not a
// number. The answer is then an empty optional, or null from string() and find(), so a caller has
// to test it before use.
TEST(PlistReader, TypedReadsRefuseOtherTypes) {
    auto result = parsePlist(plistDocument("<array><string>7</string><integer>7</integer><true/></array>"));
    ASSERT_TRUE(result) << result.error;
    const auto& items = result.value->items();
    EXPECT_FALSE(items[0].integer());
    EXPECT_FALSE(items[0].number());
    EXPECT_EQ(items[1].string(), nullptr);
    EXPECT_FALSE(items[1].real());
    EXPECT_FALSE(items[1].boolean());
    EXPECT_FALSE(items[2].number());
    EXPECT_EQ(items[2].find("x"), nullptr);
}

TEST(PlistReader, RefusesMalformedDocumentsWithAReason) {
    struct Case {
        std::string xml;
        // A part of the message is enough to show that a document was refused for its own reason
        // and not for another one.
        std::string errorPart;
    };
    // -9223372036854775809 is one below the 64-bit minimum, and 1e999 is beyond the largest
    // double, about 1.8e308. The base64 cases have a character outside the alphabet, padding in
    // the middle, and a lone character, whose 6 bits don't fill a byte.
    const Case cases[] = {
        {"", "not XML"},
        {"just text", "not XML"},
        {"<plist><dict><key>a</key>", "not XML"},
        {"<dict><key>a</key><string>b</string></dict>", "root element is <dict>"},
        {plistDocument(""), "empty"},
        {plistDocument("<string>a</string><string>b</string>"), "more than one value"},
        {plistDocument("loose text"), "text outside a value"},
        {plistDocument("<dict><key>a</key></dict>"), "without a value"},
        {plistDocument("<dict><string>a</string></dict>"), "without a <key>"},
        {plistDocument("<dict><key>a</key><integer>1</integer> stray </dict>"), "text outside a value"},
        {plistDocument("<array>1</array>"), "text outside a value"},
        {plistDocument("<set/>"), "unknown element <set>"},
        {plistDocument("<integer>99999999999999999999</integer>"), "integer"},
        {plistDocument("<integer>-9223372036854775809</integer>"), "integer"},
        {plistDocument("<integer>12abc</integer>"), "integer"},
        {plistDocument("<integer></integer>"), "integer"},
        {plistDocument("<integer>0x</integer>"), "integer"},
        {plistDocument("<real>1e999</real>"), "real"},
        {plistDocument("<real>1.5.2</real>"), "real"},
        {plistDocument("<real>--1</real>"), "real"},
        {plistDocument("<data>SGVsbG8*</data>"), "base64"},
        {plistDocument("<data>SGVsb=G8</data>"), "base64"},
        {plistDocument("<data>S</data>"), "base64"},
        {plistDocument("<string>a<b/>c</string>"), "element inside <string>"},
        {plistDocument("<true>yes</true>"), "must be empty"},
    };
    for (const Case& c : cases) {
        auto result = parsePlist(c.xml);
        EXPECT_FALSE(result) << c.xml;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.xml << "\n  error: " << result.error << "\n  expected to contain: " << c.errorPart;
    }
}

// Puts depth arrays one inside the other, with the innermost empty. Loops build the text, so even
// a depth of 200000, about 3 million characters, needs no recursion on this side.
std::string nestedArrays(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return plistDocument(xml);
}

TEST(PlistReader, LimitsNesting) {
    // The limit itself is still accepted, so the plist element around the arrays doesn't count as
    // a level.
    EXPECT_TRUE(parsePlist(nestedArrays(eng::kPlistMaxDepth)));
    auto tooDeep = parsePlist(nestedArrays(eng::kPlistMaxDepth + 1));
    EXPECT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error.find("nesting"), std::string::npos) << tooDeep.error;
    // Far deeper than any stack would take if the reader recursed without a limit.
    EXPECT_FALSE(parsePlist(nestedArrays(200000)));
}

TEST(PlistReader, DoesNotExpandEntitiesFromTheDocumentType) {
    // Entities that refer to one another can blow a tiny file up to gigabytes, which is why those
    // declared in the document stay unexpanded. The document is still accepted. Only the
    // replacement text in capitals must be absent, so a lower-case reference left as it stands
    // would pass.
    const std::string xml = R"(<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY boom "BOOMBOOMBOOM">]>
<plist><string>&boom;</string></plist>)";
    auto result = parsePlist(xml);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value->string()->find("BOOM"), std::string::npos) << *result.value->string();
}

class PlistFileTest : public restest::ScratchFolderTest {};

TEST_F(PlistFileTest, ReadsAFileAndReportsAMissingOne) {
    write("a.plist", plistDocument("<dict><key>k</key><integer>5</integer></dict>"));
    auto read = eng::parsePlistFile((dir / "a.plist").string());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->find("k")->integer(), 5);

    // A file that can't be read is reported through the same result type as a parse error, with a
    // message, so callers need only one check.
    auto missing = eng::parsePlistFile((dir / "none.plist").string());
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_FALSE(eng::parsePlistFile(dir.string()));  // a folder is not a file
}

TEST(GeometryStrings, PointsAndSizes) {
    struct Case {
        const char* text;
        std::optional<eng::Vec2> point;
        // Kept apart from point because a size can't be negative: "{-3.5,+4e1}" is the point
        // (-3.5, 40) but not a size.
        bool validSize;
    };
    // One leading plus is allowed, but "+-1" is not. 1e39 is over the largest float, about 3.4e38,
    // and is refused instead of becoming infinity; nan and inf are refused as well. White space
    // may stand around the parts, but nothing else may follow the closing brace.
    const Case cases[] = {
        {"{1,2}", eng::Vec2{1, 2}, true},
        {"{ 1 , 2 }", eng::Vec2{1, 2}, true},
        {"  {\t-3.5,+4e1}\n", eng::Vec2{-3.5f, 40}, false},
        {"{0,0}", eng::Vec2{0, 0}, true},
        {"{1,2", std::nullopt, false},
        {"1,2}", std::nullopt, false},
        {"{1 2}", std::nullopt, false},
        {"{1,2}x", std::nullopt, false},
        {"{1,2,3}", std::nullopt, false},
        {"{,2}", std::nullopt, false},
        {"{a,b}", std::nullopt, false},
        {"{1e39,0}", std::nullopt, false},
        {"{nan,0}", std::nullopt, false},
        {"{inf,0}", std::nullopt, false},
        {"{+-1,0}", std::nullopt, false},
        {"{{1,2}}", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::parsePoint(c.text), c.point) << c.text;
        auto size = eng::parseSize(c.text);
        EXPECT_EQ(size.has_value(), c.validSize) << c.text;
        // x becomes the width and y the height.
        if (size && c.point) {
            EXPECT_EQ(*size, (eng::Size{c.point->x, c.point->y})) << c.text;
        }
    }
}

TEST(GeometryStrings, Rects) {
    struct Case {
        const char* text;
        std::optional<eng::Rect> rect;
    };
    // The origin may be negative, the width and height may not, though zero is fine:
    // "{{-1.5,2},{0,0.25}}" passes and "{{1,2},{-3,4}}" fails. The comma between the pairs and the
    // outer braces are required.
    const Case cases[] = {
        {"{{1,2},{3,4}}", eng::Rect{1, 2, 3, 4}},
        {" { { 1 , 2 } , { 3 , 4 } } ", eng::Rect{1, 2, 3, 4}},
        {"{{-1.5,2},{0,0.25}}", eng::Rect{-1.5f, 2, 0, 0.25f}},
        {"{{1,2},{-3,4}}", std::nullopt},
        {"{{1,2},{3,4}", std::nullopt},
        {"{{1,2}{3,4}}", std::nullopt},
        {"{{1,2},{3,4}} trailing", std::nullopt},
        {"{1,2,3,4}", std::nullopt},
        {"{{1,2},{3,4},{5,6}}", std::nullopt},
        {"{{1,2},3}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::parseRect(c.text), c.rect) << c.text;
}

}  // namespace

// The browser build's standard library has no floating-point from_chars; its stand-in must read
// exactly what the standard one reads and stop where it stops.
TEST(DecimalFromChars, ReadsAsTheStandardDoes) {
    // used is the number of characters the reader took, from which a caller can read on: "-2e3,"
    // stops after 4, at the comma.
    struct Case {
        std::string text;
        bool ok;
        double value;
        size_t used;
    };
    // Several cases are those where strtod alone would differ: it skips leading spaces, takes a
    // plus, and reads 0x1p3 as hexadecimal 8. from_chars refuses the first two and reads only the
    // 0 before the x. 1e999 fails because of its size.
    const std::vector<Case> cases = {
        {"1.5", true, 1.5, 3},  {"-2e3,", true, -2000, 4},  {"0x1p3", true, 0, 1},  {"+1", false, 0, 0},
        {" 1", false, 0, 0},    {"", false, 0, 0},          {".5}", true, 0.5, 2},  {"e5", false, 0, 0},
        {"1e999", false, 0, 5}, {"inf", true, HUGE_VAL, 3}, {"12abc", true, 12, 2},
    };
    // Both functions have the same signature, so one loop holds them to the same answers wherever
    // the tests run.
    for (auto* parse : {&eng::decimalFromChars, &eng::decimalFromCharsWithStrtod}) {
        for (const auto& c : cases) {
            double value = 0;
            const auto [end, ec] = parse(c.text.data(), c.text.data() + c.text.size(), value);
            EXPECT_EQ(ec == std::errc(), c.ok) << c.text;
            // from_chars leaves value untouched on failure, so only a success has a number to
            // compare.
            if (c.ok) {
                EXPECT_EQ(value, c.value) << c.text;
            }
            // The end counts for failures too: "+1" uses no characters, whereas 1e999 uses all
            // five although its value doesn't fit.
            EXPECT_EQ(static_cast<size_t>(end - c.text.data()), c.used) << c.text;
        }
    }
}
