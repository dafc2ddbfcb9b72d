// PDF files checked with the real readers: qpdf, pdfinfo, pdftotext, pdffonts, and a barcode read
// back by zbarimg from pdftoppm's raster of the page.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "drawing/draw_fixtures.h"
#include "drawing/drawing.h"
#include "support/shell_process.h"

namespace {

// One page with every op kind, a landscape second page, an outline and both kinds of asset.
std::string everyOpBody() {
    // Builds a 230 x 42 px EAN-13 raster (2 px modules with a 10-module quiet zone), a 2 x 1 red
    // and blue PNG, and a 16 x 8 green JPEG.
    std::string barcode = ean13Png("5901234123457", 2, 10);
    std::string logo = pngOf(2, 1, {0xff0000, 0x0000ff});
    std::string photo = jpegOf(16, 8, 0x00a000);
    // The C++ text holds \", so the JSON title reads Quarterly & "final", and pdfinfo must print
    // it back that way. Across both pages there are six texts and four figure ops, one of them
    // pointing at an asset id that is in no list. The outline puts Oslo at level 2 under North.
    return drawBody(
        "Quarterly & \\\"final\\\"",
        {R"({"width":793.7,"height":1122.52,"ops":[
            {"op":"text","x":0,"y":0,"w":793.7,"h":1122.52,"text":"DRAFT","family":"Arial","size":96,"bold":true,
             "italic":false,"color":"#808080","halign":"center","valign":"middle","rotation":-45,"opacity":0.3},
            {"op":"rect","x":40,"y":40,"w":300,"h":40,"fill":"#eeeeff","stroke":"navy","strokeWidth":2,"radius":6},
            {"op":"text","x":50,"y":50,"w":280,"h":20,"text":"Alpha heading","family":"Arial","size":16,"bold":true,
             "color":"#000000","halign":"left","valign":"middle","lineHeight":1.2},
            {"op":"text","x":50,"y":100,"w":0,"h":20,"text":"Beta serif line","family":"Times New Roman","size":12,
             "italic":true,"underline":true,"color":"#333","halign":"left","valign":"top","lineHeight":1.2},
            {"op":"text","x":50,"y":130,"w":300,"h":20,"text":"Gamma mono 12.50","family":"Courier New","size":12,
             "color":"black","halign":"right","valign":"bottom","lineHeight":1.2},
            {"op":"ellipse","x":400,"y":40,"w":80,"h":40,"fill":"gold","stroke":"#000","strokeWidth":1},
            {"op":"line","x1":40,"y1":180,"x2":500,"y2":180,"color":"#999","thickness":1,"dash":[4,3]},
            {"op":"line","x1":40,"y1":190,"x2":200,"y2":260,"color":"#c00","thickness":2},
            {"op":"image","x":40,"y":280,"w":100,"h":100,"assetId":"logo","fit":"contain","alt":"Company logo"},
            {"op":"image","x":160,"y":280,"w":100,"h":100,"assetId":"photo","fit":"cover"},
            {"op":"image","x":280,"y":280,"w":100,"h":100,"assetId":"nowhere","fit":"fill"},
            {"op":"barcode","x":40,"y":420,"w":380,"h":90,"assetId":"ra1","alt":"5901234123457"},
            {"op":"text","x":40,"y":520,"w":200,"h":14,"text":"Delta footer","family":"Arial","size":10,
             "color":"#000","halign":"left","valign":"top"}]})",
         R"({"width":1122.52,"height":793.7,"ops":[
            {"op":"text","x":40,"y":40,"w":300,"h":20,"text":"Epsilon landscape","family":"Arial","size":12,
             "color":"#000","halign":"left","valign":"top","lineHeight":1.2}]})"},
        R"([{"id":"ra1","mime":"image/png","data":")" + base64(barcode) + R"("}])",
        R"([{"id":"logo","mime":"image/png","data":")" + base64(logo) + R"("},{"id":"photo","mime":"image/jpeg","data":")" +
            base64(photo) + R"("}])",
        R"([{"level":1,"text":"North","page":1,"y":40},{"level":2,"text":"Oslo","page":2,"y":40},
            {"level":1,"text":"South","page":2,"y":400}])");
}

// Reads, then writes. && stops at the first failure, and that step's message stays in err.
bool writeBody(const std::string& body, const std::string& path, DrawReport& report, std::string& err) {
    DrawInput input;
    return readDrawInput(body, input, err) && writePdfFile(input, path, report, err);
}

// Each test gets its own temporary folder, which is removed afterwards. SOURCE_DATE_EPOCH is
// pinned so the creation date inside the file is fixed, which the date check and the byte
// comparison both rely on.
class PdfWriter : public ::testing::Test {
protected:
    std::string dir = makeTempDir();
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "1700000000", 1); }
    void TearDown() override {
        unsetenv("SOURCE_DATE_EPOCH");
        removeTree(dir);
    }
};

}  // namespace

TEST_F(PdfWriter, EveryOpKindReadsBackThroughRealTools) {
    std::string pdf = dir + "every.pdf";
    DrawReport report;
    std::string err;
    ASSERT_TRUE(writeBody(everyOpBody(), pdf, report, err)) << err;
    EXPECT_EQ(report.pages, 2);
    // Even the image whose asset id "nowhere" appears in no list is expected to give no warning.
    EXPECT_TRUE(report.warnings.empty());

    // qpdf --check exits with 0 only when it finds neither errors nor warnings.
    ToolRun check = runTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.output;

    ToolRun info = runTool({"pdfinfo", pdf});
    EXPECT_NE(info.output.find("Title:           Quarterly & \"final\""), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Creator:         Corvana"), std::string::npos);
    EXPECT_NE(info.output.find("CreationDate:    Tue Nov 14 22:13:20 2023 UTC"), std::string::npos);
    EXPECT_NE(info.output.find("Tagged:          yes"), std::string::npos);
    EXPECT_NE(info.output.find("Pages:           2"), std::string::npos);
    ToolRun sizes = runTool({"pdfinfo", "-f", "1", "-l", "2", pdf});
    // Sizes are px times 0.75: 793.7 x 0.75 = 595.275 and 1122.52 x 0.75 = 841.89 pt, which
    // pdfinfo names A4. The second page swaps the two.
    EXPECT_NE(sizes.output.find("Page    1 size:  595.275 x 841.89 pts (A4)"), std::string::npos) << sizes.output;
    EXPECT_NE(sizes.output.find("Page    2 size:  841.89 x 595.275 pts"), std::string::npos);

    // Text stays text, in reading order, and every line of the ops comes back whole.
    ToolRun text = runTool({"pdftotext", "-layout", pdf, "-"});
    // Each search starts where the previous line was found, so the lines must come back in this
    // order. A missing line leaves the start where it was.
    size_t at = 0;
    for (const char* line : {"Alpha heading", "Beta serif line", "Gamma mono 12.50", "Delta footer", "Epsilon landscape"}) {
        size_t found = text.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in\n" << text.output;
        if (found != std::string::npos) at = found;
    }

    ToolRun fonts = runTool({"pdffonts", pdf});
    // Arial, Times New Roman and Courier New come out as the Liberation families. The + marks a
    // subset name, and the trailing space stops "LiberationSans " from matching the Bold face.
    for (const char* face : {"+LiberationSans-Bold ", "+LiberationSerif-Italic ", "+LiberationMono ", "+LiberationSans "})
        EXPECT_NE(fonts.output.find(face), std::string::npos) << face << " in\n" << fonts.output;
    // In pdffonts output, a "no" in the emb or sub column would mark a font that is not embedded
    // or not subset.
    EXPECT_EQ(fonts.output.find(" no  "), std::string::npos) << "every font embedded and subset:\n" << fonts.output;

    // The structure: Document, a P per text, a Figure per image and barcode with its alt text.
    ToolRun structure = runTool({"pdfinfo", "-struct", pdf});
    // rfind at position 0 only tests whether the output starts with Document.
    EXPECT_EQ(structure.output.rfind("Document", 0), 0u) << structure.output;
    size_t paragraphs = 0, figures = 0;
    // Six texts over both pages give six P elements. Three images plus the barcode give four
    // Figure elements, including the one with the missing asset.
    for (size_t i = 0; (i = structure.output.find("  P", i)) != std::string::npos; ++i) ++paragraphs;
    for (size_t i = 0; (i = structure.output.find("  Figure", i)) != std::string::npos; ++i) ++figures;
    EXPECT_EQ(paragraphs, 6u);
    EXPECT_EQ(figures, 4u);
    // --qdf with object streams disabled writes every object uncompressed, so a plain search can
    // find the alt text entry, which is written as a hex string.
    ToolRun objects = runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, "-"});
    EXPECT_NE(objects.output.find("/Alt <feff0043006f006d00700061006e00790020006c006f0067006f>"), std::string::npos);

    // Bookmarks nested by level, each pointing at its page and height (y px x 0.75 from the top).
    ToolRun outlineJson = runTool({"qpdf", "--json", "--json-key=outlines", pdf});
    nlohmann::json outline = nlohmann::json::parse(outlineJson.output, nullptr, false)["outlines"];
    // There are two top-level entries: North with Oslo as its only kid, then South.
    ASSERT_EQ(outline.size(), 2u) << outlineJson.output;
    EXPECT_EQ(outline[0]["title"], "North");
    EXPECT_EQ(outline[0]["destpageposfrom1"], 1);
    // dest[3] is the top of the view in points from the bottom of the page. On page one that is
    // 841.89 − 40 x 0.75 = 811.89; on page two it is 595.275 − 400 x 0.75 = 295.275.
    EXPECT_NEAR(outline[0]["dest"][3].get<double>(), 841.89 - 30, 0.01);
    ASSERT_EQ(outline[0]["kids"].size(), 1u);
    EXPECT_EQ(outline[0]["kids"][0]["title"], "Oslo");
    EXPECT_EQ(outline[0]["kids"][0]["destpageposfrom1"], 2);
    EXPECT_EQ(outline[1]["title"], "South");
    EXPECT_NEAR(outline[1]["dest"][3].get<double>(), 595.275 - 300, 0.01);

    // pdftoppm names the raster of page 1 page-1.png after the given prefix. At 150 dpi the 380 px
    // wide barcode op (285 pt) spans about 594 pixels.
    ToolRun raster = runTool({"pdftoppm", "-r", "150", "-f", "1", "-l", "1", "-png", pdf, dir + "page"});
    ASSERT_EQ(raster.exitCode, 0) << raster.output;
    ToolRun barcode = runTool({"zbarimg", "--quiet", dir + "page-1.png"});
    // Reading the digits back shows the barcode survived scaling into the PDF and being rasterised
    // again.
    EXPECT_NE(barcode.output.find("EAN-13:5901234123457"), std::string::npos) << barcode.output;
}

// The same report serves both writes, and only the file bytes are compared. The size check stops
// two empty files from passing.
TEST_F(PdfWriter, SameInputAndEpochGiveTheSameBytes) {
    DrawReport report;
    std::string err;
    ASSERT_TRUE(writeBody(everyOpBody(), dir + "a.pdf", report, err)) << err;
    ASSERT_TRUE(writeBody(everyOpBody(), dir + "b.pdf", report, err)) << err;
    std::string a = readFile(dir + "a.pdf");
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == readFile(dir + "b.pdf"));
}

TEST_F(PdfWriter, BadInputsStillWriteAValidFile) {
    // The explicit length of 33 keeps the embedded zero bytes that would otherwise end a C string.
    // There are three assets: a PNG header with no image data, bytes marked as JPEG that are not
    // one, and an SVG type.
    std::string huge = R"([{"id":"big","mime":"image/png","data":")" +
                       base64(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\1\0\0\0\1\0\0\x08\x06\0\0\0", 33)) + R"("},
        {"id":"junk","mime":"image/jpeg","data":")" + base64("\xff\xd8\xff\xe0 not really a jpeg") + R"("},
        {"id":"svg","mime":"image/svg+xml","data":")" + base64("<svg") + R"("}])";
    struct Case {
        const char* name;
        std::string page;
        std::string assets;
        int pages;
    };
    // Each case must still read, write a file qpdf accepts, and rasterise to the expected page
    // count. "no pages at all" is expected to give one page.
    const std::vector<Case> cases = {
        {"unknown kinds", R"({"width":100,"height":100,"ops":[{"op":"blob"},{"op":7},{},[],3,{"op":"text"}]})", "[]", 1},
        {"huge coordinates", R"({"width":100,"height":100,"ops":[{"op":"rect","x":1e308,"y":-1e308,"w":1e308,"h":1e308,
            "fill":"red","stroke":"blue","strokeWidth":1e308,"radius":1e308},
            {"op":"line","x1":-1e308,"y1":0,"x2":1e308,"y2":1e-308,"color":"#000","thickness":1e308,"dash":[1e-9,1e-9]},
            {"op":"text","x":1e308,"y":1e308,"w":-5,"h":-5,"text":"far","size":1e308,"color":"#000"}]})", "[]", 1},
        {"zero and negative sizes", R"({"width":0,"height":-10,"ops":[{"op":"ellipse","x":0,"y":0,"w":-1,"h":0,
            "stroke":"#000","strokeWidth":-3},{"op":"text","x":0,"y":0,"w":0,"h":0,"text":"x","size":0}]})", "[]", 1},
        {"an opaque fill over the whole page between texts", R"({"width":100,"height":100,"ops":[
            {"op":"text","x":1,"y":1,"w":50,"h":12,"text":"under","size":10,"color":"#000"},
            {"op":"rect","x":-5,"y":-5,"w":110,"h":110,"fill":"#fff"},
            {"op":"text","x":1,"y":1,"w":50,"h":12,"text":"over","size":10,"color":"#000"}]})", "[]", 1},
        {"enormous page", R"({"width":1e9,"height":1e9,"ops":[]})", "[]", 1},
        {"no pages at all", "", "[]", 1},
        {"odd fonts and colours", R"J({"width":100,"height":100,"ops":[{"op":"text","x":0,"y":0,"w":90,"h":20,
            "text":"\u05e9\u05dc\u05d5\u05dd e\u0301 \ud83d\ude00 \t tab","family":"No Such Family 9","size":12,
            "color":"url(javascript:x)","halign":"sideways","valign":"nowhere","lineHeight":-2},
            {"op":"rect","x":0,"y":0,"w":5,"h":5,"fill":"expression(1)","stroke":"#zzz"}]})J", "[]", 1},
        {"images that do not decode", R"({"width":100,"height":100,"ops":[
            {"op":"image","x":0,"y":0,"w":50,"h":50,"assetId":"big","fit":"contain"},
            {"op":"image","x":0,"y":0,"w":50,"h":50,"assetId":"junk","fit":"weird"},
            {"op":"image","x":0,"y":0,"w":50,"h":50,"assetId":"svg"},
            {"op":"barcode","x":0,"y":0,"w":50,"h":50,"assetId":"big"}]})", huge, 1},
        {"empty pages", R"({"width":100,"height":100,"ops":[]},{"width":200,"height":50})", "[]", 2},
    };
    for (const Case& c : cases) {
        // The same list serves as both generated and document assets, so the image and barcode
        // lookups can both find "big".
        std::string body = drawBody("t", c.page.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.page},
                                    c.assets, c.assets);
        DrawInput input;
        std::string err;
        ASSERT_TRUE(readDrawInput(body, input, err)) << c.name << ": " << err;
        std::string pdf = dir + "bad.pdf";
        DrawReport report;
        ASSERT_TRUE(writePdfFile(input, pdf, report, err)) << c.name << ": " << err;
        EXPECT_EQ(report.pages, c.pages) << c.name;
        ToolRun check = runTool({"qpdf", "--check", pdf});
        EXPECT_EQ(check.exitCode, 0) << c.name << "\n" << check.output;
        int images = 0;
        // A low dpi keeps the 20000 px page quick; the clamping is the same at every scale.
        ASSERT_TRUE(writePngPages(input, 12, [&](int, const std::string& png) { return ++images, !png.empty(); }, report, err))
            << c.name << ": " << err;
        EXPECT_EQ(images, c.pages) << c.name;
    }
}

// An empty input written into a folder that does not exist must fail, and err must mention the
// failed write.
TEST_F(PdfWriter, AFolderThatIsNotThereFailsTheWrite) {
    DrawInput input;
    DrawReport report;
    std::string err;
    EXPECT_FALSE(writePdfFile(input, dir + "missing/out.pdf", report, err));
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
}

TEST_F(PdfWriter, ManyTextsAreWrittenWithoutStructureTags) {
    std::string ops;
    // i runs from 0 to kMaxTaggedOps inclusive, so the page holds one text more than the limit.
    for (size_t i = 0; i <= kMaxTaggedOps; ++i)
        ops += std::string(i ? "," : "") + R"({"op":"text","x":1,"y":1,"w":9,"h":9,"text":"x","size":4,"color":"#000"})";
    DrawReport report;
    std::string err;
    ASSERT_TRUE(writeBody(drawBody("many", {R"({"width":100,"height":100,"ops":[)" + ops + "]}"}), dir + "many.pdf", report, err))
        << err;
    // The whole file is written untagged with a single warning, and pdfinfo reports it as not
    // tagged.
    EXPECT_EQ(report.warnings, (std::vector<std::string>{"more than 20000 texts and images: written without structure tags"}));
    ToolRun info = runTool({"pdfinfo", dir + "many.pdf"});
    EXPECT_NE(info.output.find("Tagged:          no"), std::string::npos) << info.output;
}
