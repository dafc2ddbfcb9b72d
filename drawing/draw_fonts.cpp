// Text for the page painter. Each (family, bold, italic) resolves once through Pango and fontconfig
// to a font face; a per-face table maps code points to glyphs and advances, so a run of plain text
// costs an array read per character and one cairo_show_text_glyphs. Runs that need shaping (scripts
// with joining or marks, characters the face lacks, control characters) go through one reused
// Pango layout, which brings fontconfig's fallback fonts.
#include <cairo.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "drawing/drawing.h"

namespace {

// The size fonts are loaded at for their metrics; everything is kept per pixel of font size.
constexpr double kReferenceSize = 1000;
// Code points below this sit in a flat table; the rest in a map.
constexpr uint32_t kFlatGlyphs = 0x3000;
constexpr uint32_t kUnknownGlyph = 0xffffffff;

struct GlyphInfo {
    uint32_t index = kUnknownGlyph;  // 0: the face has no glyph for it
    float advance = 0;               // per px of font size
};

// The families reports name, mapped to the metric-compatible fonts the layout measures with.
const char* installedFamily(std::string_view family) {
    if (family == "Arial" || family.empty()) return "Liberation Sans";
    if (family == "Times New Roman") return "Liberation Serif";
    if (family == "Courier New") return "Liberation Mono";
    return nullptr;
}

bool needsShaping(uint32_t cp) {
    if (cp < 0x20 || cp == 0x7f) return true;
    if (cp < 0x300) return false;
    if (cp <= 0x36f) return true;                    // combining marks
    if (cp >= 0x590 && cp <= 0x10ff) return true;    // Hebrew, Arabic, Indic, Thai, Tibetan, Myanmar ...
    if (cp >= 0x1100 && cp <= 0x11ff) return true;   // Hangul jamo
    if (cp >= 0x1780 && cp <= 0x18af) return true;   // Khmer, Mongolian
    if (cp >= 0x1a00 && cp <= 0x1dff) return true;   // Buginese .. combining supplement
    if (cp >= 0x200b && cp <= 0x200f) return true;   // zero-width and direction marks
    if (cp >= 0x202a && cp <= 0x202e) return true;
    if (cp >= 0x2066 && cp <= 0x2069) return true;
    if (cp >= 0x20d0 && cp <= 0x20ff) return true;
    if (cp >= 0xa800 && cp <= 0xabff) return true;
    if (cp >= 0xd800 && cp <= 0xdfff) return true;
    if (cp >= 0xfb1d && cp <= 0xfdff) return true;
    if (cp >= 0xfe00 && cp <= 0xfe2f) return true;   // variation selectors, half marks
    if (cp >= 0xfe70 && cp <= 0xfeff) return true;
    return cp >= 0x10000;                            // emoji and the other planes
}

// The next code point of valid UTF-8 (nlohmann has checked it), and its length.
uint32_t nextCodePoint(std::string_view text, size_t i, size_t& length) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return length = 1, c;
    length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
    if (i + length > text.size()) return length = 1, 0xfffd;
    uint32_t cp = c & (0x3f >> (length - 1));
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    return cp;
}

}  // namespace

struct DrawFont {
    PangoFont* pango = nullptr;
    PangoFontDescription* description = nullptr;  // without a size; the Pango path sets it per run
    cairo_font_face_t* face = nullptr;
    hb_font_t* hb = nullptr;                      // owned by the Pango font
    double hbScale = 1;
    double ascent = 0, descent = 0;               // per px of font size
    double underlinePosition = 0, underlineThickness = 0;  // below the baseline, per px
    std::vector<GlyphInfo> flat;
    std::unordered_map<uint32_t, GlyphInfo> others;
};

// Glyph runs waiting to be shown together.
struct TextBatch {
    DrawFont* font = nullptr;
    double size = 0;
    DrawColor colour;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
};

struct TextFonts {
    TextBatch batch;
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    std::map<std::string, std::unique_ptr<DrawFont>> fonts;
};

namespace {

GlyphInfo& glyphOf(DrawFont& font, uint32_t cp) {
    GlyphInfo& info = cp < kFlatGlyphs ? font.flat[cp] : font.others[cp];
    if (info.index != kUnknownGlyph) return info;
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font.hb, cp, &glyph)) glyph = 0;
    info.index = glyph;
    info.advance = static_cast<float>(hb_font_get_glyph_h_advance(font.hb, glyph) / font.hbScale);
    return info;
}

std::unique_ptr<DrawFont> loadFont(TextFonts& fonts, std::string_view family, bool bold, bool italic) {
    auto font = std::make_unique<DrawFont>();
    font->description = pango_font_description_new();
    const char* installed = installedFamily(family);
    std::string name = installed ? installed : std::string(family);
    pango_font_description_set_family(font->description, name.c_str());
    pango_font_description_set_weight(font->description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font->description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoFontDescription* sized = pango_font_description_copy(font->description);
    pango_font_description_set_absolute_size(sized, kReferenceSize * PANGO_SCALE);
    font->pango = pango_font_map_load_font(fonts.fontMap, fonts.context, sized);
    pango_font_description_free(sized);
    if (!font->pango) return nullptr;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font->pango));
    if (!scaled) return nullptr;
    font->face = cairo_font_face_reference(cairo_scaled_font_get_font_face(scaled));
    font->hb = pango_font_get_hb_font(font->pango);
    if (!font->hb) return nullptr;
    int xScale = 0, yScale = 0;
    hb_font_get_scale(font->hb, &xScale, &yScale);
    font->hbScale = xScale > 0 ? xScale : 1;
    PangoFontMetrics* metrics = pango_font_get_metrics(font->pango, nullptr);
    double unit = kReferenceSize * PANGO_SCALE;
    font->ascent = pango_font_metrics_get_ascent(metrics) / unit;
    font->descent = pango_font_metrics_get_descent(metrics) / unit;
    font->underlinePosition = -pango_font_metrics_get_underline_position(metrics) / unit;
    font->underlineThickness = pango_font_metrics_get_underline_thickness(metrics) / unit;
    pango_font_metrics_unref(metrics);
    font->flat.resize(kFlatGlyphs);
    return font;
}

void freeFont(DrawFont& font) {
    if (font.face) cairo_font_face_destroy(font.face);
    if (font.pango) g_object_unref(font.pango);
    if (font.description) pango_font_description_free(font.description);
}

bool runViaGlyphs(DrawFont& font, std::string_view text, double size, TextRun& run) {
    run.glyphs.clear();
    run.clusters.clear();
    double x = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        uint32_t cp = nextCodePoint(text, i, length);
        if (needsShaping(cp)) return false;
        const GlyphInfo& glyph = glyphOf(font, cp);
        if (glyph.index == 0) return false;
        run.glyphs.push_back(cairo_glyph_t{glyph.index, x, 0});
        run.clusters.push_back(cairo_text_cluster_t{static_cast<int>(length), 1});
        x += glyph.advance * size;
        i += length;
    }
    run.width = x;
    return true;
}

void runViaPango(TextFonts& fonts, DrawFont& font, std::string_view text, double size, TextRun& run) {
    pango_font_description_set_absolute_size(font.description, size * PANGO_SCALE);
    pango_layout_set_font_description(fonts.layout, font.description);
    pango_layout_set_text(fonts.layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(fonts.layout, nullptr, &logical);
    run.width = logical.width / double(PANGO_SCALE);
    run.pangoBaseline = pango_layout_get_baseline(fonts.layout) / double(PANGO_SCALE);
}

}  // namespace

cairo_font_options_t* createDrawingFontOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    return options;
}

static TextFonts* newTextFonts() {
    auto* fonts = new TextFonts;
    fonts->fontMap = pango_cairo_font_map_new();
    fonts->context = pango_font_map_create_context(fonts->fontMap);
    cairo_font_options_t* options = createDrawingFontOptions();
    pango_cairo_context_set_font_options(fonts->context, options);
    cairo_font_options_destroy(options);
    fonts->layout = pango_layout_new(fonts->context);
    pango_layout_set_auto_dir(fonts->layout, FALSE);  // CSS paragraphs are left to right unless told
    return fonts;
}

static void freeTextFonts(TextFonts* fonts) {
    if (!fonts) return;
    for (auto& entry : fonts->fonts)
        if (entry.second) freeFont(*entry.second);
    g_object_unref(fonts->layout);
    g_object_unref(fonts->context);
    g_object_unref(fonts->fontMap);
    delete fonts;
}

// A font map and its faces cost fontconfig's lookups each time they are built, and a burst
// writes one file per part: each thread keeps the set its last write used for the next one.
struct SpareTextFonts {
    TextFonts* fonts = nullptr;
    ~SpareTextFonts() { freeTextFonts(fonts); }
};
static thread_local SpareTextFonts spareFonts;

TextFonts* createTextFonts() {
    TextFonts* fonts = spareFonts.fonts;
    spareFonts.fonts = nullptr;
    return fonts ? fonts : newTextFonts();
}

void destroyTextFonts(TextFonts* fonts) {
    if (!fonts) return;
    if (spareFonts.fonts) return freeTextFonts(fonts);
    fonts->batch = TextBatch{};  // nothing of one write's text carries into the next
    spareFonts.fonts = fonts;
}

DrawFont* fontFor(TextFonts& fonts, std::string_view family, bool bold, bool italic) {
    std::string key = std::string(family) + (bold ? "\x01" "b" : "\x01") + (italic ? "i" : "");
    auto found = fonts.fonts.find(key);
    if (found != fonts.fonts.end()) return found->second.get();
    std::unique_ptr<DrawFont> font = loadFont(fonts, family, bold, italic);
    // A family fontconfig cannot place at all falls back to the default sans face.
    if (!font && installedFamily(family) == nullptr) return fontFor(fonts, "Arial", bold, italic);
    return (fonts.fonts[key] = std::move(font)).get();
}

void prepareTextRun(TextFonts& fonts, DrawFont& font, std::string_view text, double size, TextRun& run) {
    run.font = &font;
    run.size = size;
    run.text = text;
    // CSS rounds the font's ascent and descent to whole pixels before it places the baseline.
    run.ascent = std::round(font.ascent * size);
    run.descent = std::round(font.descent * size);
    run.underlinePosition = font.underlinePosition * size;
    run.underlineThickness = std::max(1.0, font.underlineThickness * size);
    run.viaPango = !runViaGlyphs(font, text, size, run);
    if (run.viaPango) runViaPango(fonts, font, text, size, run);
}

void showTextRun(TextFonts& fonts, cairo_t* cr, TextRun& run, double x, double baseline, const DrawColor& colour) {
    if (run.text.empty()) return;
    TextBatch& batch = fonts.batch;
    if (run.viaPango) {
        flushText(fonts, cr);
        // The layout was last set to this run's text in prepareTextRun.
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_move_to(cr, x, baseline - run.pangoBaseline);
        pango_cairo_show_layout(cr, fonts.layout);
        return;
    }
    bool sameLook = batch.font == run.font && batch.size == run.size && batch.colour.r == colour.r &&
                    batch.colour.g == colour.g && batch.colour.b == colour.b && batch.colour.a == colour.a;
    if (!sameLook) {
        flushText(fonts, cr);
        batch.font = run.font;
        batch.size = run.size;
        batch.colour = colour;
    }
    for (const cairo_glyph_t& glyph : run.glyphs) batch.glyphs.push_back(cairo_glyph_t{glyph.index, glyph.x + x, baseline});
    batch.clusters.insert(batch.clusters.end(), run.clusters.begin(), run.clusters.end());
    batch.text.append(run.text);
}

// Consecutive runs in one face, size and colour go out as one glyph run: far fewer text operators
// in the PDF, and far less work for cairo, than one call per op.
void flushText(TextFonts& fonts, cairo_t* cr) {
    TextBatch& batch = fonts.batch;
    if (batch.glyphs.empty()) return;
    cairo_set_source_rgba(cr, batch.colour.r, batch.colour.g, batch.colour.b, batch.colour.a);
    cairo_set_font_face(cr, batch.font->face);
    cairo_set_font_size(cr, batch.size);
    cairo_show_text_glyphs(cr, batch.text.data(), static_cast<int>(batch.text.size()), batch.glyphs.data(),
                           static_cast<int>(batch.glyphs.size()), batch.clusters.data(),
                           static_cast<int>(batch.clusters.size()), static_cast<cairo_text_cluster_flags_t>(0));
    batch.glyphs.clear();
    batch.clusters.clear();
    batch.text.clear();
}
