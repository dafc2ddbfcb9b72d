// The request body read into pages of compact ops, and the colours the painter accepts.
#include <gtest/gtest.h>

#include "drawing/draw_fixtures.h"
#include "drawing/drawing.h"

namespace {

// Ops keep strings as indices into input.strings. at() throws on a bad index, which fails the test
// instead of reading past the table.
const std::string& text(const DrawInput& input, unsigned index) {
    return input.strings.at(index);
}

}  // namespace

TEST(DrawInput, ReadsPagesOpsOutlineAndAssets) {
    std::string body = drawBody(
        "Sales \\u00e9",
        {R"({"width":793.7,"height":1122.52,"ops":[
            {"op":"text","x":1.5,"y":2,"w":30,"h":12,"text":"Hi","family":"Arial","size":10,"bold":true,
             "underline":true,"color":"#123","halign":"right","valign":"middle","lineHeight":1.5},
            {"op":"line","x1":1,"y1":2,"x2":3,"y2":4,"color":"red","thickness":2,"dash":[4,3]},
            {"op":"line","x1":0,"y1":0,"x2":9,"y2":0,"color":"red","thickness":1,"dash":[4,3]},
            {"op":"hexagon","x":1},{"op":"hexagon"},{"op":"spiral"},
            {"op":"image","x":0,"y":0,"w":10,"h":10,"assetId":"logo","fit":"cover","alt":"Our logo"},
            {"op":"rect","x":1e300,"y":-1e300,"w":5,"h":5,"fill":"#fff","strokeWidth":3},
            {"op":"text","x":0,"y":0,"w":0,"h":0,"text":42,"size":9,"rotation":-45,"opacity":0.3}]})",
         R"({"width":100,"height":50})"},
        R"([{"id":"ra1","mime":"image/png","data":")" + base64("PNGBYTES") + R"("}])",
        R"([{"id":"logo","mime":"image/jpeg","data":")" + base64("JPG") + R"("},{"id":"bad","mime":"image/png","data":"!!"}])",
        R"([{"level":2,"text":"Group B","page":3,"y":120.5}])");
    DrawInput input;
    std::string err;
    ASSERT_TRUE(readDrawInput(body, input, err)) << err;
    EXPECT_EQ(input.title, "Sales \xc3\xa9");
    ASSERT_EQ(input.pages.size(), 2u);
    EXPECT_FLOAT_EQ(input.pages[0].width, 793.7f);
    EXPECT_TRUE(input.pages[1].ops.empty());
    const std::vector<DrawOp>& ops = input.pages[0].ops;
    // Nine ops minus the three skipped ones leaves six.
    ASSERT_EQ(ops.size(), 6u);

    const DrawOp& t = ops[0];
    EXPECT_EQ(t.kind, OpKind::Text);
    EXPECT_EQ(t.text, "Hi");
    EXPECT_FLOAT_EQ(t.x, 1.5f);
    // Rotation and opacity are absent from this op, so their has-flags stay false.
    EXPECT_TRUE(t.bold && t.underline && !t.italic && !t.hasRotation && !t.hasOpacity);
    EXPECT_EQ(text(input, t.family), "Arial");
    EXPECT_EQ(text(input, t.color), "#123");
    EXPECT_EQ(text(input, t.halign), "right");
    EXPECT_FLOAT_EQ(t.lineHeight, 1.5f);

    // A line's ends go into (x, y) and (w, h); equal dash lists share one entry.
    EXPECT_EQ(ops[1].kind, OpKind::Line);
    EXPECT_FLOAT_EQ(ops[1].w, 3);
    EXPECT_FLOAT_EQ(ops[1].h, 4);
    EXPECT_FLOAT_EQ(ops[1].thickness, 2);
    // Two lines with the same [4,3] list give one shared entry. dash is 1 for the only entry,
    // dashes[0], so the stored index is one past its position.
    ASSERT_EQ(input.dashes.size(), 1u);
    EXPECT_EQ(ops[1].dash, 1u);
    EXPECT_EQ(ops[2].dash, 1u);
    EXPECT_EQ(input.dashes[0], (std::vector<float>{4, 3}));

    EXPECT_EQ(ops[3].kind, OpKind::Image);
    EXPECT_EQ(ops[3].text, "Our logo");
    // assetId and fit go into the string table like family and colour, while alt goes into text.
    EXPECT_EQ(text(input, ops[3].assetId), "logo");
    EXPECT_EQ(text(input, ops[3].fit), "cover");

    // Far-away coordinates are clamped, a stroke width is remembered as given.
    EXPECT_FLOAT_EQ(ops[4].x, 100000);
    EXPECT_FLOAT_EQ(ops[4].y, -100000);
    EXPECT_TRUE(ops[4].hasStrokeWidth);
    // The rect gives no stroke, so stroke stays 0.
    EXPECT_EQ(ops[4].stroke, 0u);

    // Absent lineHeight is 1.2; a number as text prints as the browser prints it.
    EXPECT_EQ(ops[5].text, "42");
    EXPECT_FLOAT_EQ(ops[5].lineHeight, 1.2f);
    EXPECT_TRUE(ops[5].hasRotation && ops[5].hasOpacity);
    EXPECT_FLOAT_EQ(ops[5].rotation, -45);

    // Outline entries are kept as given. page 3 is accepted even though the input has only two
    // pages.
    ASSERT_EQ(input.outline.size(), 1u);
    EXPECT_EQ(input.outline[0].level, 2);
    EXPECT_EQ(input.outline[0].text, "Group B");
    EXPECT_EQ(input.outline[0].page, 3);
    EXPECT_DOUBLE_EQ(input.outline[0].y, 120.5);

    EXPECT_EQ(input.generated.at("ra1").bytes, "PNGBYTES");
    EXPECT_EQ(input.document.at("logo").bytes, "JPG");
    EXPECT_EQ(input.document.at("logo").mime, "image/jpeg");
    // "!!" is not base64, so the asset is kept with empty bytes and a warning is added.
    EXPECT_TRUE(input.document.at("bad").bytes.empty());
    // The two hexagon ops give one warning, so each unknown kind is reported once, in the order
    // first seen.
    EXPECT_EQ(input.warnings, (std::vector<std::string>{"skipped op kind 'hexagon'", "skipped op kind 'spiral'",
                                                        "asset 'bad' is not base64; drawn as a placeholder"}));
}

// Each case names the first shape error met on the way from body to result to pages to each page.
// Only the prefix of the message is compared, since a parse error also carries a position. A
// failed read must leave pages empty.
TEST(DrawInput, WrongShapesFailWithAClearMessage) {
    struct Case {
        std::string body, error;
    };
    const Case cases[] = {
        {"", "body is not valid JSON (at byte 1)"},
        {"{\"result\":", "body is not valid JSON"},
        {"[1,2]", "body must be a JSON object"},
        {"\"text\"", "body must be a JSON object"},
        {"{}", "result missing"},
        {"{\"result\":[]}", "result must be an object"},
        {"{\"result\":7}", "result must be an object"},
        {"{\"result\":{}}", "result.pages missing"},
        {"{\"result\":{\"pages\":[]}}", "result.pages must be an object"},
        {"{\"result\":{\"pages\":{}}}", "result.pages.pages missing"},
        {"{\"result\":{\"pages\":{\"pages\":{}}}}", "result.pages.pages must be a list"},
        {"{\"result\":{\"pages\":{\"pages\":[3]}}}", "every page must be an object"},
        {"{\"result\":{\"pages\":{\"pages\":[[]]}}}", "every page must be an object"},
    };
    for (const Case& c : cases) {
        DrawInput input;
        std::string err;
        EXPECT_FALSE(readDrawInput(c.body, input, err)) << c.body;
        EXPECT_EQ(err.substr(0, c.error.size()), c.error) << c.body << " -> " << err;
        EXPECT_TRUE(input.pages.empty());
    }
    DrawInput input;
    std::string err;
    // An empty pages list is not an error.
    EXPECT_TRUE(readDrawInput("{\"result\":{\"pages\":{\"pages\":[]}}}", input, err)) << err;
}

TEST(DrawColor, AcceptsWhatABrowserAcceptsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        unsigned rgb;   // 0xRRGGBB when ok
        double alpha;
    };
    // "#1234" doubles each digit, giving 0x112233 with alpha 0x44 / 255. "transparent" is black
    // with alpha 0, and hsl(120, 100%, 50%) is pure green. Names match regardless of case and
    // surrounding spaces. Anything other than one colour value, such as var(), url() or a trailing
    // declaration, is refused.
    const Case cases[] = {
        {"#000", true, 0x000000, 1},          {"#F0a", true, 0xff00aa, 1},
        {"#11223344", true, 0x112233, 0x44 / 255.0}, {"#1234", true, 0x112233, 0x44 / 255.0},
        {" navy ", true, 0x000080, 1},        {"RebeccaPurple", true, 0x663399, 1},
        {"transparent", true, 0, 0},          {"rgb(255, 0, 128)", true, 0xff0080, 1},
        {"rgba(0,0,255,0.5)", true, 0x0000ff, 0.5}, {"rgb(100% 0% 0% / 50%)", true, 0xff0000, 0.5},
        {"hsl(120, 100%, 50%)", true, 0x00ff00, 1}, {"hsla(240deg 100% 50% / 0.25)", true, 0x0000ff, 0.25},
        {"#12", false, 0, 0},                 {"#ggg", false, 0, 0},
        {"notacolour", false, 0, 0},          {"url(x)", false, 0, 0},
        {"rgb(1,2)", false, 0, 0},            {"rgb(1,2,3,4,5)", false, 0, 0},
        {"var(--x)", false, 0, 0},            {"", false, 0, 0},
        {"red;background:url(x)", false, 0, 0},
    };
    for (const Case& c : cases) {
        DrawColor colour;
        ASSERT_EQ(parseCssColor(c.text, colour), c.ok) << c.text;
        if (!c.ok) continue;
        // The 0.003 tolerance is below one step of 1/255 ≈ 0.0039, so a channel that is off by one
        // fails.
        EXPECT_NEAR(colour.r, (c.rgb >> 16 & 255) / 255.0, 0.003) << c.text;
        EXPECT_NEAR(colour.g, (c.rgb >> 8 & 255) / 255.0, 0.003) << c.text;
        EXPECT_NEAR(colour.b, (c.rgb & 255) / 255.0, 0.003) << c.text;
        EXPECT_NEAR(colour.a, c.alpha, 0.003) << c.text;
    }
}
