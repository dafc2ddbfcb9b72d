// PNG pages looked at pixel by pixel: text placed as the print document's flex box places it, and
// shapes, lines and images covering the pixels their HTML boxes cover.
#include <gtest/gtest.h>

#include "drawing/draw_fixtures.h"
#include "drawing/drawing.h"

namespace {

// Draws one page of the given ops at `dpi`, answering its pixels.
Pixels drawPage(const std::string& ops, const std::string& documentAssets = "[]", double dpi = 96) {
    DrawInput input;
    std::string err;
    std::string page = R"({"width":300,"height":200,"ops":[)" + ops + "]}";
    EXPECT_TRUE(readDrawInput(drawBody("t", {page}, "[]", documentAssets), input, err)) << err;
    Pixels pixels;
    DrawReport report;
    writePngPages(input, dpi, [&](int, const std::string& png) { return decodePng(png, pixels); }, report, err);
    return pixels;
}

std::string textOp(double x, double y, double w, double h, const char* halign, const char* valign) {
    char op[400];
    std::snprintf(op, sizeof op,
                  R"({"op":"text","x":%g,"y":%g,"w":%g,"h":%g,"text":"HHHH","family":"Arial","size":20,)"
                  R"("color":"#000","halign":"%s","valign":"%s","lineHeight":1.2})",
                  x, y, w, h, halign, valign);
    return op;
}

bool dark(unsigned rgb) {
    return (rgb >> 16 & 255) < 100 && (rgb >> 8 & 255) < 100 && (rgb & 255) < 100;
}

}  // namespace

// Liberation Sans at 20 px: ascent 18 and descent 4 after rounding, a 24 px line box, so the
// baseline sits 1 + 18 px below the line box's top and a capital H's ink spans rows +5 to +18.
TEST(PngPages, TextSitsWhereTheFlexBoxPutsIt) {
    struct Case {
        const char* halign;
        const char* valign;
        double x, w;      // the box (y 20, h 100)
        double centreX;   // where the ink's middle must be
        double lineTop;   // the line box's top
    };
    const double inkWidth = 4 * 20 * 1479.0 / 2048 - 2 * 20 * 164.0 / 2048;  // four H advances less the side bearings
    const Case cases[] = {
        {"left", "top", 20, 200, 20 + 4 * 20 * 1479.0 / 2048 / 2, 20},
        {"center", "middle", 20, 200, 120, 20 + (100 - 24) / 2.0},
        {"right", "bottom", 20, 200, 220 - 4 * 20 * 1479.0 / 2048 / 2, 20 + 100 - 24},
        {"center", "top", 100, 20, 110, 20},                                  // wider than its box: overflows both sides
        {"right", "top", 20, 0, 20 + 4 * 20 * 1479.0 / 2048 / 2, 20},         // w 0 is the text's own width
    };
    for (const Case& c : cases) {
        Pixels page = drawPage(textOp(c.x, 20, c.w, 100, c.halign, c.valign));
        int left, top, right, bottom;
        ASSERT_TRUE(inkBox(page, 0, 0, 300, 200, left, top, right, bottom)) << c.halign << " " << c.valign;
        std::string label = std::string(c.halign) + "/" + c.valign;
        EXPECT_NEAR((left + right + 1) / 2.0, c.centreX, 1.0) << label;
        EXPECT_NEAR(right + 1 - left, inkWidth, 1.5) << label;
        EXPECT_NEAR(top, c.lineTop + 5, 1.0) << label;
        EXPECT_NEAR(bottom, c.lineTop + 18, 1.0) << label;
    }
}

TEST(PngPages, ShapesLinesAndImagesCoverTheirBoxes) {
    std::string assets = R"([{"id":"pair","mime":"image/png","data":")" + base64(pngOf(2, 1, {0xff0000, 0x0000ff})) + R"("}])";
    Pixels page = drawPage(R"J(
        {"op":"rect","x":10,"y":120,"w":40,"h":30,"stroke":"#000","strokeWidth":4},
        {"op":"ellipse","x":60,"y":120,"w":40,"h":30,"fill":"black"},
        {"op":"line","x1":200,"y1":130,"x2":110,"y2":130,"color":"#000","thickness":2,"dash":[4,3]},
        {"op":"image","x":210,"y":120,"w":40,"h":40,"assetId":"pair","fit":"contain"},
        {"op":"image","x":255,"y":120,"w":40,"h":40,"assetId":"pair","fit":"cover"},
        {"op":"image","x":10,"y":160,"w":30,"h":30,"assetId":"gone","fit":"contain"},
        {"op":"rect","x":120,"y":150,"w":20,"h":20,"fill":"bogus(1)"})J", assets);
    ASSERT_EQ(page.width, 300);

    // The border lies inside the box (border-box), 4 px wide.
    EXPECT_TRUE(dark(page.at(10, 120)));
    EXPECT_TRUE(dark(page.at(13, 135)));
    EXPECT_FALSE(dark(page.at(14, 135)));
    EXPECT_FALSE(dark(page.at(30, 135)));
    EXPECT_FALSE(dark(page.at(9, 135)));
    EXPECT_TRUE(dark(page.at(49, 135)));
    EXPECT_FALSE(dark(page.at(50, 135)));

    EXPECT_TRUE(dark(page.at(80, 135)));
    EXPECT_FALSE(dark(page.at(61, 121)));

    // Dashes run from the left end: 4 px of colour, 3 px of nothing, the box 2 px thick.
    for (int x = 110; x < 124; ++x) EXPECT_EQ(dark(page.at(x, 130)), (x - 110) % 7 < 4) << x;
    EXPECT_TRUE(dark(page.at(110, 131)));
    EXPECT_FALSE(dark(page.at(110, 132)));

    // contain: a 40 x 20 band in the middle of the box; cover: the box filled, the sides cut off.
    // The two pixels blend in the middle as a browser smooths them; their outer parts keep their colour.
    EXPECT_EQ(page.at(215, 129), 0xffffffu);
    EXPECT_EQ(page.at(211, 130), 0xff0000u);
    EXPECT_EQ(page.at(211, 149), 0xff0000u);
    EXPECT_EQ(page.at(211, 150), 0xffffffu);
    EXPECT_EQ(page.at(249, 140), 0x0000ffu);
    EXPECT_GE(page.at(255, 122) >> 16, 0xf0u);  // the cut-off sides leave the blended middle
    EXPECT_GE(page.at(294, 159) & 0xff, 0xf0u);
    EXPECT_EQ(page.at(254, 140), 0xffffffu);

    // A missing asset is the dashed grey placeholder; a refused colour draws nothing.
    int greys = 0;
    for (int y = 160; y < 190; ++y) greys += page.at(10, y) != 0xffffffu;
    EXPECT_GT(greys, 8);
    EXPECT_LT(greys, 25);
    EXPECT_EQ(page.at(25, 175), 0xffffffu);
    EXPECT_EQ(page.at(130, 160), 0xffffffu);
}

TEST(PngPages, DpiScalesThePage) {
    Pixels page = drawPage(R"({"op":"rect","x":10,"y":10,"w":10,"h":10,"fill":"#000"})", "[]", 192);
    EXPECT_EQ(page.width, 600);
    EXPECT_EQ(page.height, 400);
    EXPECT_TRUE(dark(page.at(20, 20)));
    EXPECT_TRUE(dark(page.at(39, 39)));
    EXPECT_FALSE(dark(page.at(40, 40)));
}

// Chart slices and lines: a closed path is filled, then stroked on its outline; an open one is only
// stroked, never filled; a path without two whole points is left out with a warning.
TEST(PngPages, PathsFillPolygonsAndStrokePolylines) {
    DrawInput input;
    std::string err;
    std::string page = R"J({"width":300,"height":200,"ops":[
        {"op":"path","points":[20,20,120,20,20,120],"closed":true,"fill":"#ff0000","stroke":"#000000","strokeWidth":4},
        {"op":"path","points":[150,20,250,20,250,120],"closed":false,"fill":"#0000ff","stroke":"#000000","strokeWidth":2},
        {"op":"path","points":[10,10,20],"closed":true,"fill":"#000000"},
        {"op":"path","points":[10,"x",20,20],"closed":true,"fill":"#000000"}]})J";
    ASSERT_TRUE(readDrawInput(drawBody("t", {page}, "[]", "[]"), input, err)) << err;
    ASSERT_EQ(input.pages[0].ops.size(), 2u);
    EXPECT_EQ(input.pages[0].ops[0].kind, OpKind::Path);
    EXPECT_TRUE(input.pages[0].ops[0].closed);
    EXPECT_FALSE(input.pages[0].ops[1].closed);
    EXPECT_EQ(input.paths[1], (std::vector<float>{150, 20, 250, 20, 250, 120}));
    EXPECT_EQ(input.warnings, (std::vector<std::string>{"skipped a path op without a list of at least two points"}));

    Pixels pixels;
    DrawReport report;
    writePngPages(input, 96, [&](int, const std::string& png) { return decodePng(png, pixels); }, report, err);
    EXPECT_EQ(pixels.at(40, 40), 0xff0000u);        // inside the triangle
    EXPECT_EQ(pixels.at(100, 100), 0xffffffu);      // beyond its long side
    EXPECT_TRUE(dark(pixels.at(60, 20)));           // the stroke on the top edge
    EXPECT_TRUE(dark(pixels.at(200, 20)));          // the polyline
    EXPECT_TRUE(dark(pixels.at(250, 70)));
    EXPECT_EQ(pixels.at(230, 40), 0xffffffu);       // an open path is not filled
    EXPECT_EQ(pixels.at(12, 12), 0xffffffu);        // the broken paths drew nothing
}
