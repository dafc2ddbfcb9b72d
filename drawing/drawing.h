// Drawing: pages of render ops (the layout engine's render result) drawn with cairo,
// text through Pango and fontconfig, into a PDF file or one PNG image per page. Plain
// data in, files or bytes out; nothing here touches ShellState, so a worker thread
// may call it with data of its own.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>


// An image by asset id: its MIME type and its raw (decoded) bytes.
struct DrawImage {
    std::string mime;
    std::string bytes;
};

// One outline (bookmark) entry: a group header occurrence.
struct DrawOutlineEntry {
    int level = 1;        // 1 = outermost group
    std::string text;     // the group key as printed
    int page = 1;         // 1-based page number
    double y = 0;         // px from the page's top
};

enum class OpKind : unsigned char { Text, Rect, Ellipse, Line, Image, Barcode };

// One drawing op, compact: a 1,000-page report holds about 440,000 of them. Texts that repeat
// (colours, families, alignments, fits, asset ids) are indexes into DrawInput::strings; 0 = absent.
struct DrawOp {
    OpKind kind = OpKind::Rect;
    bool bold = false, italic = false, underline = false;
    bool hasRotation = false, hasOpacity = false, hasStrokeWidth = false;
    float x = 0, y = 0, w = 0, h = 0;        // the box; a line's ends are (x, y) and (w, h)
    float size = 0, lineHeight = 1.2f;       // text
    float rotation = 0, opacity = 1;         // watermark text
    float strokeWidth = 1, radius = 0;       // rect, ellipse
    float thickness = 1;                     // line
    unsigned family = 0, color = 0, halign = 0, valign = 0;  // text; line uses color
    unsigned fill = 0, stroke = 0;           // rect, ellipse
    unsigned assetId = 0, fit = 0;           // image, barcode
    unsigned dash = 0;                       // line: index into DrawInput::dashes + 1; 0 = solid
    std::string text;                        // text: the line; image, barcode: the alt text
};

struct DrawPage {
    float width = 0, height = 0;  // px
    std::vector<DrawOp> ops;
};

// What the writers draw: the render result's pages and the images its ops name.
struct DrawInput {
    std::string title;                                       // the report's name; PDF metadata
    std::vector<DrawPage> pages;
    std::vector<std::string> strings{""};                    // interned texts; strings[0] = ""
    std::vector<std::vector<float>> dashes;                  // dash lists of line ops
    std::vector<DrawOutlineEntry> outline;                   // may be empty
    std::unordered_map<std::string, DrawImage> generated;    // barcode op assetId -> PNG
    std::unordered_map<std::string, DrawImage> document;     // image op assetId -> the document's image
    std::vector<std::string> warnings;                       // what reading skipped (unknown op kinds, ...)
};

// What a write did besides writing: skipped op kinds and the like, for the answer's "warnings".
struct DrawReport {
    int pages = 0;
    std::vector<std::string> warnings;
};

/* draw_input.cpp */
// Reads the body of POST /api/pdf: {"title", "result": {"manifest", "pages": {"schemaVersion",
// "pages", "outline"?}, "assets": [{"id","mime","data"(base64)}]}, "assets": [{"id","mime","data"}]}.
// Parsed with nlohmann's SAX interface, so no document tree of the pages is ever held.
// false with a clear English message in err when the shape is wrong.
bool readDrawInput(const std::string& body, DrawInput& input, std::string& err);

/* pdf_writer.cpp */
// Writes the PDF to `path` (the caller writes to a temporary name and renames). The creation
// date is SOURCE_DATE_EPOCH when set, else now. false with a message in err when the file
// cannot be written; bad ops never fail the write, they are skipped and reported.
bool writePdfFile(const DrawInput& input, const std::string& path, DrawReport& report, std::string& err);

/* png_writer.cpp */
// Draws every page at `dpi` (96 = one pixel per px) and hands each page's PNG bytes to `sink`
// (page index from 0); a sink answering false stops the run with err set by the sink's caller.
bool writePngPages(const DrawInput& input, double dpi,
                   const std::function<bool(int page, const std::string& png)>& sink,
                   DrawReport& report, std::string& err);
