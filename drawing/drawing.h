// Drawing: pages of render ops (the layout engine's render result) drawn with cairo,
// text through Pango and fontconfig, into a PDF file or one PNG image per page. Plain
// data in, files or bytes out; nothing here touches ShellState, so a worker thread
// may call it with data of its own.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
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

enum class OpKind : unsigned char { Text, Rect, Ellipse, Line, Image, Barcode, Path };

// One drawing op, compact: a 1,000-page report holds about 440,000 of them. Texts that repeat
// (colours, families, alignments, fits, asset ids) are indexes into DrawInput::strings; 0 = absent.
struct DrawOp {
    OpKind kind = OpKind::Rect;
    bool bold = false, italic = false, underline = false;
    bool hasRotation = false, hasOpacity = false, hasStrokeWidth = false;
    bool closed = false;                     // path: joins its last point to its first
    float x = 0, y = 0, w = 0, h = 0;        // the box; a line's ends are (x, y) and (w, h)
    float size = 0, lineHeight = 1.2f;       // text
    float rotation = 0, opacity = 1;         // watermark text
    float strokeWidth = 1, radius = 0;       // rect, ellipse
    float thickness = 1;                     // line
    unsigned family = 0, color = 0, halign = 0, valign = 0;  // text; line uses color
    unsigned fill = 0, stroke = 0;           // rect, ellipse, path
    unsigned assetId = 0, fit = 0;           // image, barcode
    unsigned dash = 0;                       // line: index into DrawInput::dashes + 1; 0 = solid
    unsigned path = 0;                       // path: index into DrawInput::paths + 1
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
    std::vector<std::vector<float>> paths;                   // points of path ops: x0, y0, x1, y1, ...
    std::vector<DrawOutlineEntry> outline;                   // may be empty
    std::unordered_map<std::string, DrawImage> generated;    // barcode op assetId -> PNG
    std::unordered_map<std::string, DrawImage> document;     // image op assetId -> the document's image
    std::vector<std::string> warnings;                       // what reading skipped (unknown op kinds, ...)
};

// What a write did besides writing, for the answer's "warnings" (after DrawInput::warnings, which
// the writers do not repeat here).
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
// cairo 1.16 spends about 25 us and 100 bytes per structure element, so a PDF with more text, image
// and barcode ops than this is written without structure tags (and says so in the warnings).
constexpr size_t kMaxTaggedOps = 20000;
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

// What follows is shared between this folder's files: the page painter both writers use.

/* css_color.cpp */
struct DrawColor {
    double r = 0, g = 0, b = 0, a = 1;
};
// #rgb, #rgba, #rrggbb, #rrggbbaa, CSS colour names, rgb()/rgba()/hsl()/hsla() of plain numbers;
// false for anything a browser would refuse.
bool parseCssColor(std::string_view text, DrawColor& colour);

/* draw_fonts.cpp */
struct TextFonts;  // the font map, one face per (family, bold, italic) with its glyph table
struct DrawFont;
// One line of text ready to draw: its width and the glyphs at x 0 (or, when it needs shaping or
// fallback fonts, the Pango layout of TextFonts holds it until the next run is prepared).
struct TextRun {
    DrawFont* font = nullptr;
    std::string_view text;
    double size = 0, width = 0;
    double ascent = 0, descent = 0;                        // whole px, as CSS places lines
    double underlinePosition = 0, underlineThickness = 0;  // px below the baseline
    bool viaPango = false;
    double pangoBaseline = 0;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
};
// Unhinted outlines and metrics, grey antialiasing: text where the layout put it, at any scale.
cairo_font_options_t* createDrawingFontOptions();
TextFonts* createTextFonts();
void destroyTextFonts(TextFonts* fonts);
// Never null while fontconfig has any font; an unknown family gets fontconfig's fallback.
DrawFont* fontFor(TextFonts& fonts, std::string_view family, bool bold, bool italic);
void prepareTextRun(TextFonts& fonts, DrawFont& font, std::string_view text, double size, TextRun& run);
// Draws the run prepared last with its left end at x on the baseline. Glyph runs may wait in a
// batch until flushText, which the painter calls before it draws anything else.
void showTextRun(TextFonts& fonts, cairo_t* cr, TextRun& run, double x, double baseline, const DrawColor& colour);
void flushText(TextFonts& fonts, cairo_t* cr);

/* draw_images.cpp */
// Largest image decoded: wider, taller or more pixels than this draws as a placeholder.
constexpr int kMaxImageSide = 20000;
constexpr long long kMaxImagePixels = 40000000;
// The image as a cairo image surface, or nullptr when it does not decode or is too large. With
// keepJpeg, a JPEG keeps its own bytes attached (the PDF embeds them as they are); they must
// outlive the surface.
cairo_surface_t* decodeDrawImage(const DrawImage& image, bool keepJpeg);
// Width and height from a PNG, JPEG or GIF header; false for other formats or a damaged header.
bool peekImageSize(std::string_view bytes, int& width, int& height);

/* pdf_alt_text.cpp */
// Gives the Figure structure elements of the PDF at path their /Alt texts, in order, by appending an
// incremental update (cairo 1.16 cannot write them). Nothing is appended when every text is empty.
bool addFigureAltTexts(const std::string& path, const std::vector<std::string>& altTexts, std::string& err);

/* page_painter.cpp */
struct PagePainter;  // fonts, decoded images and parsed colours, kept from page to page
PagePainter* createPagePainter(const DrawInput& input, bool forPdf, bool tagged);
void destroyPagePainter(PagePainter* painter);
// Draws one page's ops onto cr, whose user space is the page in px. Structure tags (P, Figure) are
// written when the painter is for a tagged PDF.
void paintPage(PagePainter& painter, cairo_t* cr, const DrawPage& page);
// The alt texts of the Figure tags written so far, in order (empty where an op has none).
const std::vector<std::string>& figureAltTexts(const PagePainter& painter);
// The page size actually drawn: 1..20000 px; the pages to draw: one empty A4 page when there are none.
void clampedPageSize(const DrawPage& page, double& width, double& height);
const std::vector<DrawPage>& pagesToDraw(const DrawInput& input);
